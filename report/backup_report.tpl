# The backup log: every backup made (automatic, per invoice, manual and at
# exit), oldest first, as the manual backup window's print button shows it.
title Backup report
page a4-landscape
source backup_d order srno
total backups = count

[report header]
center large: Backup Report
center: Printed {today:dd/mm/yyyy}
blank

[page header]
left: No     Kind      What        Date        Time      User        File             Folder
rule

[detail]
left: {srno:<5}  {backup_w:<8}  {backup_u:<10}  {date:dd/mm/yyyy}  {time:hh:mm:ss}  {username:<10}  {file_name:<15}  {path}

[report footer]
rule
left: Backups: {backups}

[page footer]
right: Page {page}

# Log-ins and log-outs between two dates ("In Out Report" on the settings
# window). The window selects the dates with {in_out.date} and passes them
# as fdate and ldate ("yyyy/mm/dd").
title In out report
page a4
source in_out order srno
formula fdate
formula ldate
total moves = count

[report header]
center large: In Out Report
center: From {fdate} To {ldate}
blank

[page header]
left: No     User        In/Out  Date        Time
rule

[detail]
left: {srno:<5}  {username:<10}  {in_out:<6}  {date:dd/mm/yyyy}  {time:hh:mm:ss}

[report footer]
rule
left: Entries: {moves}

[page footer]
right: Page {page}

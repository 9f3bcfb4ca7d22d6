# The action log, oldest first, as the settings window's "Sys Date After"
# button shows it: every main-window action taken while the stock-value
# warning was shown (the system date had been set back).
title System date after
page a4
source sec_log order srno
total actions = count

[report header]
center large: Actions While The Date Warning Showed
center: Printed {today:dd/mm/yyyy}
blank

[page header]
left: No     Date        Time      Action
rule

[detail]
left: {srno:<5}  {date:dd/mm/yyyy}  {time:hh:mm:ss}  {name}

[report footer]
rule
left: Actions: {actions}

[page footer]
right: Page {page}

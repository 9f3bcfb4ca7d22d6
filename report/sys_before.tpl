# The daily stock-value snapshots, oldest first, as the settings window's
# "Sys Date Before" button shows them: one row per day the main window was
# first opened, dated the day before, with the stock totals of that moment.
# A snapshot dated today or later means the system date was set back.
title System date before
page a4
source total_cost order srno
total days = count

[report header]
center large: Stock Value Snapshots
center: Printed {today:dd/mm/yyyy}
blank

[page header]
left: No     Date        Time          Quantity       Cost value       Sell value
rule

[detail]
left: {srno:<5}  {date:dd/mm/yyyy}  {time:hh:mm:ss}  {total_qty:>12}  {tatal_cost1:>15 #,##0.00}  {total_sel_cost:>15 #,##0.00}

[report footer]
rule
left: Snapshots: {days}

[page footer]
right: Page {page}

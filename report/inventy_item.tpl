# The inventory report: the inventory window's list as it was shown, copied
# into report_inventy_item for the run. The window passes the shop name
# (fcname) and the code range (frange).
title Inventry Items
page a4-landscape
source report_inventy_item order srno
formula fcname
formula frange
total items = count

[report header]
center large: {fcname}
center bold: Inventry Items Report
center: {frange}
blank

[page header]
left: Code    Item                      SIH Qty   Sell Rate   Last Cost   Avrg Cost  Last Pur    Last Sold   Lock   SIH Value   ROL Qty
rule

[detail]
left: {Code:<6}  {Item:<24}  {SIH Qty:>7}  {Sell Rate:>10 #,###.00}  {Last Cost:>10 #,###.00}  {Avrg Cost:>10 #,###.00}  {Last Date Pur:<10 dd/mm/yyyy}  {Last Date Sold:<10 dd/mm/yyyy}  {Avrg Qty Sold PM:>4}  {SIH Cost Value:>10 #,###.00}  {ROL Qty:>8}

[report footer]
rule
left: Items: {items}

[page footer]
right: Page {page}

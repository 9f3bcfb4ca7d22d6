# The inventory report: the inventory window's list as it was shown, copied
# into report_inventy_item for the run. The window passes the shop name
# (fcname) and the code range (frange).
title Inventry Items
page a4-landscape
columns 171
source report_inventy_item order srno
formula fcname
formula frange
total items = count
total t_qty = sum [SIH Qty]
total t_value = sum [SIH Cost Value]

[report header]
center large: {fcname}
center bold: Inventry Items Report
center: {frange}
blank

[page header]
left: Code    Item                                          SIH Qty       Sell Rate       Last Cost       Avrg Cost  Last Pur    Last Sold   Lock          SIH Value      ROL Qty
rule

[detail]
left: {Code:<6}  {Item:<40}  {SIH Qty:>11}  {Sell Rate:>14 #,###.00}  {Last Cost:>14 #,###.00}  {Avrg Cost:>14 #,###.00}  {Last Date Pur:<10 dd/mm/yyyy}  {Last Date Sold:<10 dd/mm/yyyy}  {Avrg Qty Sold PM:>4}  {SIH Cost Value:>17 #,###.00}  {ROL Qty:>11}

[report footer]
rule
left: Items: {items:<41}  {t_qty:>11}                                                                                {t_value:>17 #,###.00}

[page footer]
right: Page {page}

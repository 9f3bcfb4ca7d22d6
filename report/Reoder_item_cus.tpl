# The reorder report, view "Re Order Items (one supplier)": the reorder window's list as it was
# shown, copied into Report_reoder_qty for the run, with the shop name
# (fnaame) and the supplier's name (frange).
title Re Order Items (one supplier)
page a4-landscape
source Report_reoder_qty order Srno
formula fnaame
formula frange
total items = count
total t_amount = sum Amount

[report header]
center large: {fnaame}
center bold: Re Order Items Report
center: {frange}
blank

[page header]
left: Code      Item                          Last Supplier             SIH Qty  Last Pur    Pur Qty   Pur Rate       Amount
rule

[detail]
left: {Item_Code:<8}  {Item:<28}  {Supplier:<24}  {SIH_Qty:>7}  {Last_Pur_Date:<10}  {Last_Pur_Qty:>7}  {Last_Pur_Rate:>9 #,###.00}  {Amount:>11 #,###.00}

[report footer]
rule
left: Items: {items:<99} {t_amount:>11 #,###.00}

[page footer]
right: Page {page}

# The suppliers report: the list of the suppliers report window as it was
# shown, copied into report_supply for the run. The window passes the shop
# name (fname) and the range (frange).
title Suppliers Report
page a4-landscape
columns 156
source report_supply order srno
formula fname
formula frange
total suppliers = count

[report header]
center large: {fname}
center bold: Suppliers Report
center: {frange}
blank

[page header]
left: Code      Supplier                              Address                         City              Tel No               Total Pur     Avrg Pur PM  Last Pur
rule

[detail]
left: {Code:<8}  {Supplier:<36}  {Address:<30}  {City:<16}  {Tel_No:<14}  {Total_Pur:>14 #,###.00}  {Avrg_Pur_PM:>14 #,###.00}  {Last_Date_Pur:<10}

[report footer]
rule
left: Suppliers: {suppliers}

[page footer]
right: Page {page}

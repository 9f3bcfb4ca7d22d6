# The customers report: the list of the customers report window as it was
# shown, copied into report_custam for the run. The window passes the shop
# name (fname) and the range (frange).
title Customers Report
page a4-landscape
columns 156
source report_custam order srno
formula fname
formula frange
total customers = count

[report header]
center large: {fname}
center bold: Customers Report
center: {frange}
blank

[page header]
left: Code      Customer                              Address                         City              Tel No             Total Sales   Avrg Sales PM  Last Sold
rule

[detail]
left: {Code:<8}  {Customer:<36}  {Address:<30}  {City:<16}  {Tel No:<14}  {Total Sales:>14 #,###.00}  {Avrg Sales PM:>14 #,###.00}  {Last Date Sold:<10}

[report footer]
rule
left: Customers: {customers}

[page footer]
right: Page {page}

# One item's purchase lines, oldest first ("Item FIFO Sys" on the settings
# window): the window selects the item with {purchase.item_code}. Sales take
# the stock of these purchases first in, first out.
title Item FIFO
page a4
source purchase order srno
lookup new_item where Item_code = item_code
formula item = ''
total lines = count
total bought = sum pur_qty

[report header]
center large: Item FIFO
left: Item: {item} {new_item.New_item}
center: Printed {today:dd/mm/yyyy}
blank

[page header]
left: Purchase  Supplier  Date        Time      Quantity      Cost      Sell   In hand
rule

[detail]
left: {purchse_code:<8}  {suplier_code:<8}  {date:dd/mm/yyyy}  {time:hh:mm:ss}  {pur_qty:>8}  {pur_cost:>8 #,##0.00}  {sell_cost:>8 #,##0.00}  {sih:>8}

[report footer]
rule
left: Purchases: {lines}    Quantity bought: {bought}

[page footer]
right: Page {page}

# The non-inventory items sold on one day. The window selects the day with
# {sale_invoice.date}; an item is listed when it has a non_item row (stock
# items have none). cname, cadd, ccite and ctelephon are the shop, fordate
# the day and its weekday name, noday the invoices no day holds, as the
# window says it (empty for none).
title Non inventory items report
page a4
columns 101
source sale_invoice order item, srno
# the invoices' own rows: a figure left empty (NULL) is unknown, never 0
empty unknown
lookup non_item where item_code = item
formula cname
formula cadd
formula ccite
formula ctelephon
formula fordate
formula noday = ''
calc line_amount = sale_qty * sale_rate
group item
total item_qty = sum sale_qty per item
total item_amount = sum line_amount per item
total day_amount = sum line_amount when non_item.item

[report header]
center large: {cname}
center: {cadd}
center: {ccite}
center: {ctelephon}
blank
center bold: Non Inventry Items Report
center: {fordate}
blank

[page header]
left: Item Code   Item Name                         Invoice               Qty           Rate         Amount
rule

[detail]
when non_item.item left: {item:<10}  {non_item.item:<32}  {sales_invoice:<13} {sale_qty:>11} {sale_rate:>14 #,###.00} {line_amount:>14 #,###.00}

[group footer item]
when non_item.item left: {item:<10}  {non_item.item:<32}  Item quantity {item_qty:>11}                {item_amount:>14 #,###.00}
when non_item.item blank

[report footer]
rule
left: Total                                                                                  {day_amount:>14 #,###.00}
when noday left: {noday}

[page footer]
right: Page {page}

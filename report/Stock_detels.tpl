# One item's cost batches that still hold stock, oldest first (the stock
# details button of the item transaction window selects the item with
# {stock_replas1.item_code}).
title Stock Details
page a4
source stock_replas1 order srno
lookup new_item where Item_code = item_code
total batches = count
total left = sum pur_qty

[report header]
center large: Stock Details
left: Item: {item_code} {new_item.New_item}
center: Printed {today:dd/mm/yyyy}
blank

[page header]
left: Purchase    Quantity left        Cost        Sell
rule

[detail]
left: {puchase_code:<10}  {pur_qty:>13}  {pur_cost:>10 #,##0.00}  {sell_cost:>10 #,##0.00}

[report footer]
rule
left: Batches: {batches}    Quantity in stock: {left}

[page footer]
right: Page {page}

# One purchase (double-click on the purchase list): the window selects the
# purchase with {purchase.purchse_code}.
title Purchase
page a4
source purchase order srno
lookup new_item where Item_code = item_code
lookup supplier1 where supplier_code = suplier_code
total lines = count
total bought = sum pur_qty

[report header]
center large: Purchase Supply
left: Purchase: {purchse_code}    Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Supplier: {suplier_code} {supplier1.supplier_name}
blank

[page header]
left: Item      Name                              Qty        Cost        Sell   In hand
rule

[detail]
left: {item_code:<8}  {new_item.New_item:<30} {pur_qty:>6} {pur_cost:>11 #,##0.00} {sell_cost:>11 #,##0.00} {sih:>9}

[report footer]
rule
left: Lines: {lines}    Quantity: {bought}    Total: {Total_amount:#,##0.00}

[page footer]
right: Page {page}

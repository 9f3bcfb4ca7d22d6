# A purchase (goods received) for a supplier without an address: the same
# document as purchase.tpl without the supplier's address lines.
title Purchase Supply
page a4
source purchase order srno
lookup supplier1 where supplier_code = suplier_code
lookup new_item where Item_code = item_code
formula com_name
formula com_add
formula con_cite
formula com_tel
calc line_amount = pur_qty * pur_cost

[report header]
center large: {com_name}
center: {com_add}
center: {con_cite}
center: Tel {com_tel}
blank
center bold: Purchase Supply
blank
split: Purchase No: {purchse_code} || Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Supplier: {suplier_code}  {supplier1.supplier_name}
blank
left: Item     Name                              Quantity         Cost           Amount
rule

[detail]
left: {item_code:<8} {new_item.New_item:<32} {pur_qty:>9} {pur_cost:>12 #,##0.00} {line_amount:>16 #,##0.00}

[report footer]
rule
split: Total quantity: {total_qty} || Total amount: {Total_amount:#,##0.00}
blank
left: Received by: {user}

[page footer]
right: Page {page}

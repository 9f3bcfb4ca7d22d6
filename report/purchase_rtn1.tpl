# A purchase return for a supplier without an address: the same document
# as purchase_rtn.tpl without the supplier's address lines.
title Purchase Return
page a4
source puchase_return order srno
lookup supplier1 where supplier_code = suppli_code
lookup new_item where Item_code = itemcode
formula com_name
formula com_add
formula con_cite
formula com_tel
calc adjustment = total_amount - net_amount
# A row prints what it sends back (rtn_amount, as its posting computed it:
# the rows add up to the total); a row stored without it, quantity x rate.
calc line_amount = rtn_qty * Rtn_rate

[report header]
center large: {com_name}
center: {com_add}
center: {con_cite}
center: Tel {com_tel}
blank
center bold: Purchase Return
blank
split: Return No: {puchase_return_code} || Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Supplier: {suppli_code}  {supplier1.supplier_name}
blank
left: Item     Name                       Purchase   Quantity        Rate           Amount
rule

[detail]
when rtn_amount left: {itemcode:<8} {new_item.New_item:<26} {pur_supply:<9} {rtn_qty:>9} {Rtn_rate:>11 #,##0.00} {rtn_amount:>16 #,##0.00}
when not rtn_amount left: {itemcode:<8} {new_item.New_item:<26} {pur_supply:<9} {rtn_qty:>9} {Rtn_rate:>11 #,##0.00} {line_amount:>16 #,##0.00}

[report footer]
rule
split: Total quantity: {total_qty} || Total amount: {total_amount:#,##0.00}
right: Adjustment: {adjustment:#,##0.00}
right: Net amount: {net_amount:#,##0.00}
blank
left: Returned by: {user}

[page footer]
right: Page {page}

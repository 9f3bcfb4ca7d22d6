# One purchase return (double-click on the purchase-return list): the window
# selects the return with {puchase_return.puchase_return_code}.
title Purchase return
page a4
source puchase_return order srno
lookup new_item where Item_code = itemcode
lookup supplier1 where supplier_code = suppli_code
total lines = count
total returned = sum rtn_qty

[report header]
center large: Purchase Return
left: Return: {puchase_return_code}    Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Supplier: {suppli_code} {supplier1.supplier_name}    Purchase: {pur_supply}
blank

[page header]
left: Item      Name                              Qty        Rate    Avg cost
rule

[detail]
left: {itemcode:<8}  {new_item.New_item:<30} {rtn_qty:>6} {Rtn_rate:>11 #,##0.00} {avg:>11 #,##0.00}

[report footer]
rule
left: Lines: {lines}    Quantity: {returned}
left: Refund: {total_amount:#,##0.00}    Adjustment: {returnmoney:#,##0.00}    Net: {net_amount:#,##0.00}

[page footer]
right: Page {page}

# One sales return (double-click on the sales-return list): the window
# selects the return with {seles_return.seles_return_code}.
title Sales return
page a4
source seles_return order srno
lookup new_item where Item_code = item_code
lookup new_custem1 where custem_code = cus_code
total lines = count
total returned = sum rtn_qty

[report header]
center large: Sales Return
left: Return: {seles_return_code}    Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Customer: {cus_code} {new_custem1.newcustem}    Invoice: {Sold_code}
blank

[page header]
left: Item      Name                              Qty        Rate    Avg cost   Last cost
rule

[detail]
left: {item_code:<8}  {new_item.New_item:<30} {rtn_qty:>6} {ret_rate:>11 #,##0.00} {avg12:>11 #,##0.00} {last12:>11 #,##0.00}

[report footer]
rule
left: Lines: {lines}    Quantity: {returned}
left: Refund: {Total_amount:#,##0.00}    Adjustment: {Adjustment:#,##0.00}    Net: {net_amount:#,##0.00}

[page footer]
right: Page {page}

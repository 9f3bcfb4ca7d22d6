# A sales return for a customer with an address, on the POS roll: the
# sales-return window and the sales-return history select it with
# {seles_return.seles_return_code} and pass the shop's details.
title Sales Return
page roll80
source seles_return order srno
lookup new_custem1 where custem_code = cus_code
lookup new_item where Item_code = item_code
formula com_name
formula com_add
formula con_cite
formula com_tel
# A line prints what it gave back (rtn_amount: the lines add up to the
# Total); a line stored without it, as quantity x rate.
calc line_amount = rtn_qty * ret_rate

[report header]
center large: {com_name}
center: {com_add}
center: {con_cite}
center: Tel {com_tel}
rule
center bold: Sales Return
split: No {seles_return_code} || {date:dd/mm/yyyy} {time:hh:mm:ss}
left: Customer {cus_code} {new_custem1.newcustem}
left: {new_custem1.address}
left: {new_custem1.cite}
rule
left: Item       Inv        Qty        Amount

[detail]
left: {item_code:<8} {new_item.New_item}
when rtn_amount split: {Sold_code:<9} {rtn_qty:>6} || {rtn_amount:>10 #,##0.00}
when not rtn_amount split: {Sold_code:<9} {rtn_qty:>6} x {ret_rate:#,##0.00} || {line_amount:>10 #,##0.00}

[report footer]
rule
split: Total qty || {total_qty}
split: Total || {Total_amount:#,##0.00}
split: Adjustment || {Adjustment:#,##0.00}
split: Net || {net_amount:#,##0.00}
rule
left: By {user}

# One sales invoice with its cost (double-click on the sales invoice list):
# the window selects the invoice with {sale_invoice.sales_invoice}.
title Sales invoice cost
page a4
columns 108
source sale_invoice order srno
lookup new_item where Item_code = item
lookup new_custem1 where custem_code = cu_code
calc line_amount = sale_qty * sale_rate
calc line_cost = sale_qty * avg_cost
total lines = count
total sold = sum sale_qty

[report header]
center large: Sales Invoice Cost
left: Invoice: {sales_invoice}    Date: {date:dd/mm/yyyy}  {time:hh:mm:ss}
left: Customer: {cu_code} {new_custem1.newcustem}
blank

[page header]
left: Item      Name                            Qty        Rate       Amount    Avg cost    Last cost        Cost
rule

[detail]
left: {item:<8}  {new_item.New_item:<28} {sale_qty:>6} {sale_rate:>11 #,##0.00} {line_amount:>12 #,##0.00} {avg_cost:>11 #,##0.00} {last_cost:>12 #,##0.00} {line_cost:>11 #,##0.00}

[report footer]
rule
left: Lines: {lines}    Quantity: {sold}
left: Net invoice amount: {net_sale_amount:#,##0.00}    Tax: {tex_amount:#,##0.00}    Discount: {less_discount:#,##0.00}

[page footer]
right: Page {page}

# The gross profit report for one customer (view 3): one line per
# invoice from Report_Gross_frofit, which the gross profit window fills from
# its list for the run and empties afterwards. fname is the shop, frange
# what was listed.
title Gross profit report
page a4-landscape
columns 150
source Report_Gross_frofit order srno
formula fname
formula frange
total t_total = sum Total_Amount
total t_tax = sum Tax_Amount
total t_gross = sum Gross_Amount
total t_discount = sum Discount
total t_net = sum Net_Amoun
total t_returns = sum Sales_Returns
total t_cost = sum Total_Cost
total t_profit = sum Gross_Frofit
total invoices = count

[report header]
center large: {fname}
center bold: Gross Frofit Report
center: {frange}
blank

[page header]
left: Invoice  Customer                           Date         Total Amt    Tax Amt  Gross Amt   Discount    Net Amt  Sal Rtrn Amt  Total Cost  Gross Frofit
rule

[detail]
left: {Invoice:<8} {Customer:<34} {Date:<10 dd/mm/yyyy} {Total_Amount:>11 #,###.00} {Tax_Amount:>10 #,###.00} {Gross_Amount:>10 #,###.00} {Discount:>10 #,###.00} {Net_Amoun:>10 #,###.00} {Sales_Returns:>13 #,###.00} {Total_Cost:>11 #,###.00} {Gross_Frofit:>13 #,###.00}

[report footer]
rule
left: Invoices: {invoices:<44} {t_total:>11 #,###.00} {t_tax:>10 #,###.00} {t_gross:>10 #,###.00} {t_discount:>10 #,###.00} {t_net:>10 #,###.00} {t_returns:>13 #,###.00} {t_cost:>11 #,###.00} {t_profit:>13 #,###.00}

[page footer]
right: Page {page}

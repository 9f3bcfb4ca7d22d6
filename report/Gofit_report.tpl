# The gross profit report for the invoice-number range or the date range (views 1 and 2): one line per
# invoice from Report_Gross_frofit, which the gross profit window fills from
# its list for the run and empties afterwards. fname is the shop, frange
# what was listed, the totals as the window shows them, noday the invoices
# no date range holds, as the window says it (empty for none).
title Gross profit report
page a4-landscape
columns 183
source Report_Gross_frofit order srno
formula fname
formula frange
formula t_total
formula t_tax
formula t_gross
formula t_discount
formula t_net
formula t_returns
formula t_cost
formula t_profit
formula noday = ''
total invoices = count

[report header]
center large: {fname}
center bold: Gross Frofit Report
center: {frange}
blank

[page header]
left: Invoice  Customer                           Date             Total Amt         Tax Amt       Gross Amt        Discount         Net Amt    Sal Rtrn Amt       Total Cost    Gross Frofit
rule

[detail]
left: {Invoice:<8} {Customer:<34} {Date:<10 dd/mm/yyyy} {Total_Amount:>15 #,###.00} {Tax_Amount:>15 #,###.00} {Gross_Amount:>15 #,###.00} {Discount:>15 #,###.00} {Net_Amoun:>15 #,###.00} {Sales_Returns:>15 #,###.00} {Total_Cost:>16 #,###.00} {Gross_Frofit:>15 #,###.00}

[report footer]
rule
left: Invoices: {invoices:<44} {t_total:>15 #,###.00} {t_tax:>15 #,###.00} {t_gross:>15 #,###.00} {t_discount:>15 #,###.00} {t_net:>15 #,###.00} {t_returns:>15 #,###.00} {t_cost:>16 #,###.00} {t_profit:>15 #,###.00}
when noday left: {noday}

[page footer]
right: Page {page}

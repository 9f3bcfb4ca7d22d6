# The month-end report: one line per listed day from Report_Month, which the
# month-end window fills from its list for the run and empties afterwards.
# fname is the shop, range the listed month or dates, fscvt the stock value
# at cost of the last listed day as the window shows it, and the totals as
# the window shows them (marked "(incomplete)" where they left a figure out);
# noday what no listed day holds, as the window says it (empty for nothing).
title Month end report
page a4-landscape
columns 190
source Report_Month order srno
formula fname
formula range
formula fscvt
formula t_sales
formula t_sale_rtn
formula t_purchase
formula t_pur_rtn
formula t_invoice
formula t_sel_rtn
formula t_pur_inv
formula t_pur_rtn_inv
formula t_sel_qty
formula t_sel_rtn_qty
formula t_pur_qty
formula t_pur_rtn_qty
formula t_tax
formula t_disc
formula t_actual_sales
formula t_actual_pur
formula noday = ''

[report header]
center large: {fname}
center bold: Month End Report
center: {range}
blank

[page header]
left: Date              Sales    Sales Rtn     Purchase      Pur Rtn  Inv  SRt  Pur  PRt  Sal Qty  SRt Qty  Pur Qty  PRt Qty        Tax   Discount  Actual Sales    Actual Pur  SIH Cost Value
rule

[detail]
left: {date:dd/mm/yyyy} {Sales:>12 #,###.00} {Sale_Rtn:>12 #,###.00} {Purchase:>12 #,###.00} {Pur_Rtn:>12 #,###.00} {Invoice:>4 0} {Sel_Rtn:>4 0} {Pur_inv:>4 0} {Pur_Rtn_inv:>4 0} {Sel_Qty:>8} {Sel_Rtn_Qty:>8} {Pur_Qty:>8} {Pur_Rtn_Qty:>8} {Tax_Amt:>10 #,###.00} {Disc_Given:>10 #,###.00} {Actual_Sales:>13 #,###.00} {Actual_Pur:>13 #,###.00} {SIH_Cost_Value:>15 #,###.00}

[report footer]
rule
left: Total      {t_sales:>12 #,###.00} {t_sale_rtn:>12 #,###.00} {t_purchase:>12 #,###.00} {t_pur_rtn:>12 #,###.00} {t_invoice:>4 0} {t_sel_rtn:>4 0} {t_pur_inv:>4 0} {t_pur_rtn_inv:>4 0} {t_sel_qty:>8} {t_sel_rtn_qty:>8} {t_pur_qty:>8} {t_pur_rtn_qty:>8} {t_tax:>10 #,###.00} {t_disc:>10 #,###.00} {t_actual_sales:>13 #,###.00} {t_actual_pur:>13 #,###.00}
blank
left: Stock value at cost: {fscvt}
when noday left: {noday}

[page footer]
right: Page {page}

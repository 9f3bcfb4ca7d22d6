# The item transaction report: the movement list of the item transaction
# window as it was shown, copied into Report_item_trn for the run, with the
# window's column totals as formulas.
title Item Transactions
page a4-landscape
columns 156
source Report_item_trn order srno
formula fname
formula frange
formula fsr
formula srr
formula pr
formula prr
formula sq
formula srq
formula pq
formula prq
formula scq
formula ac
formula stv

[report header]
center large: {fname}
center bold: Item Transaction Report
center: {frange}
blank

[page header]
left: Date        Time      Sale   S.Rtn  Pur    P.Rtn   Sell Rate  SRtn Rate   Pur Rate  PRtn Rate Sell Q SRtn Q  Pur Q PRtn Q   SIH Qty   Avrg Cost  SIH Value
rule

[detail]
left: {Date:dd/mm/yyyy}  {time:hh:mm:ss}  {Sales_Inv:<5}  {Sales_Rtn:<5}  {Pur_Sup:<5}  {Pur_Rtn:<5}  {Sell_Rate:>10 #,###.00} {Sales_Rtn_Rate:>10 #,###.00} {Pur_Sup_Rate:>10 #,###.00} {Pur_Rtn_Rate:>10 #,###.00} {Sell_Qty:>6} {Sales_Rtn_Qty:>6} {Pur_Sup_Qty:>6} {Pur_Rtn_Qty:>6} {Bal_SIH_Qty:>9} {Avrg_Cost:>11 #,###.00} {SIH_Cost_Value:>10 #,###.00}

[report footer]
rule
left: Totals                                            {fsr:>10} {srr:>10} {pr:>10} {prr:>10} {sq:>6} {srq:>6} {pq:>6} {prq:>6} {scq:>9} {ac:>11} {stv:>10}

[page footer]
right: Page {page}

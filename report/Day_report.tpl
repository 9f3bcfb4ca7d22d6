# The day end figures on the POS printer. The day end window passes the
# shop details, the seventeen figures as it shows them and the day (FNAME),
# and what no day's figures hold, as it says it (noday; empty for nothing).
title Day end report
page roll80
formula com_name
formula com_add
formula con_cite
formula com_tel
formula se
formula ser
formula pur
formula purr
formula ns
formula nsr
formula np
formula npr
formula qs
formula qsr
formula qp
formula qpr
formula ta
formula dg
formula AS
formula AP
formula BSV
formula FNAME
formula noday = ''

[report header]
center large: {com_name}
center: {com_add}
center: {con_cite}
center: {com_tel}
rule =
center bold: Day End Report
center: {FNAME}
rule

[report footer]
split: Sales || {se}
split: Sales Return || {ser}
split: Purchase || {pur}
split: Purchase Return || {purr}
blank
split: No of Sales Invoices || {ns}
split: No of Sales Returns || {nsr}
split: No of Purchase Supply || {np}
split: No of Purchase Returns || {npr}
blank
split: No of Sales Qty || {qs}
split: No of Sales Return Qty || {qsr}
split: No of Purchase Qty || {qp}
split: No of Purchase Return Qty || {qpr}
blank
split: Tax Amount || {ta}
split: Discounts Given || {dg}
blank
split: Actual Sales || {AS}
split: Actual Purchase || {AP}
split: Balance Stock Value || {BSV}
when noday blank
when noday left: {noday}
rule =
center: Printed {today:dd/mm/yyyy}

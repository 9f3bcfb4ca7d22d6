# Sales returns by number: frmsales_return_report passes the shop name (fname) and finv.
title Sales returns by number
formula finv
include seles_rtn.inc

[report header]
center large: {fname}
center large: Sales Return Report
center: Return numbers holding {finv}
blank

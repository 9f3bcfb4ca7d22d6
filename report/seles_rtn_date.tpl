# Sales returns by date: frmsales_return_report passes the shop name (fname) and fdate.
title Sales returns by date
formula fdate
include seles_rtn.inc

[report header]
center large: {fname}
center large: Sales Return Report
center: Dates {fdate}
blank

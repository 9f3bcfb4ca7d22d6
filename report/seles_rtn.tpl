# Sales returns: frmsales_return_report passes the shop name (fname) and frange.
title Sales returns
formula frange
include seles_rtn.inc

[report header]
center large: {fname}
center large: Sales Return Report
center: Returns {frange}
blank

# Purchases by date: frmpuchase_report passes the shop name (fname) and fdate.
title Purchases by date
formula fdate
include puchase.inc

[report header]
center large: {fname}
center large: Purchase Supply Report
center: Dates {fdate}
blank

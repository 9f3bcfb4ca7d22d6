# Purchases: frmpuchase_report passes the shop name (fname) and frange.
title Purchases
formula frange
include puchase.inc

[report header]
center large: {fname}
center large: Purchase Supply Report
center: Purchases {frange}
blank

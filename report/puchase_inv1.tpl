# Purchases by number: frmpuchase_report passes the shop name (fname) and finv.
title Purchases by number
formula finv
include puchase.inc

[report header]
center large: {fname}
center large: Purchase Supply Report
center: Purchase numbers holding {finv}
blank

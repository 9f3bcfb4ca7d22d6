# Purchases of a supplier: frmpuchase_report passes the shop name (fname) and fsupply.
title Purchases of a supplier
formula fsupply
include puchase.inc

[report header]
center large: {fname}
center large: Purchase Supply Report
center: Supplier {fsupply}
blank

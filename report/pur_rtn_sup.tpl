# Purchase returns of a supplier: frmpur_rtn_report passes the shop name (fname) and frange.
title Purchase returns of a supplier

include pur_rtn.inc

[report header]
center large: {fname}
center large: Purchase Return Report
center: Supplier {frange}
blank

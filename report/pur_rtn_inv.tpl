# Purchase returns by number: frmpur_rtn_report passes the shop name (fname) and frange.
title Purchase returns by number

include pur_rtn.inc

[report header]
center large: {fname}
center large: Purchase Return Report
center: Return numbers holding {frange}
blank

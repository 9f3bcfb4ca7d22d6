# Purchase returns by date: frmpur_rtn_report passes the shop name (fname) and frange.
title Purchase returns by date

include pur_rtn.inc

[report header]
center large: {fname}
center large: Purchase Return Report
center: Dates {frange}
blank

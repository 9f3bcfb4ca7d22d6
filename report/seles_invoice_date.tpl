# The sales invoice list by date range or one date: frmseles_invoice_report passes the shop
# name (fname) and fdate.
title Sales invoices by date
formula fdate
include seles_invoice.inc

[report header]
center large: {fname}
center large: Sales Invoice Report
center: Dates {fdate}
blank

# The sales invoice list by number pattern: frmseles_invoice_report passes the shop
# name (fname) and finv.
title Sales invoices by number
formula finv
include seles_invoice.inc

[report header]
center large: {fname}
center large: Sales Invoice Report
center: Invoice numbers holding {finv}
blank

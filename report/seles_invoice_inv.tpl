# The sales invoice list by number (all invoices or a number range): frmseles_invoice_report passes the shop
# name (fname) and frange.
title Sales invoices
formula frange
include seles_invoice.inc

[report header]
center large: {fname}
center large: Sales Invoice Report
center: Invoices {frange}
blank

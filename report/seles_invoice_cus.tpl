# The sales invoice list by customer: frmseles_invoice_report passes the shop
# name (fname) and fcus.
title Sales invoices of a customer
formula fcus
include seles_invoice.inc

[report header]
center large: {fname}
center large: Sales Invoice Report
center: Customer {fcus}
blank

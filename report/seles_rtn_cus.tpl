# Sales returns of a customer: frmsales_return_report passes the shop name (fname) and fcus.
title Sales returns of a customer
formula fcus
include seles_rtn.inc

[report header]
center large: {fname}
center large: Sales Return Report
center: Customer {fcus}
blank

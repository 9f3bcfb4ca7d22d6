# selesm1: sales receipt, layout 1, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set address money
include receipt.inc

# selesma4: sales receipt, layout 20, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set tax discount money
include receipt.inc

# selesma6: sales receipt, layout 22, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set footer2 discount money
include receipt.inc

# selesma16: sales receipt, layout 32, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set footer1 footer2 tax discount money
include receipt.inc

# selesma14: sales receipt, layout 30, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set footer1 footer2 discount money
include receipt.inc

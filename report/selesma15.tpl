# selesma15: sales receipt, layout 31, paid through the cash-tender window.
# Written by make-receipts; the receipt itself is receipt.inc.
lookup seles_money where seles_invoice = sales_invoice
set footer1 footer2 tax money
include receipt.inc

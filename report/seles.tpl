# seles: sales receipt, layout 16.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 footer2 tax discount
include receipt.inc

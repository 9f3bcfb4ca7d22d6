# seles8: sales receipt, layout 8.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer2 tax discount
include receipt.inc

# seles5: sales receipt, layout 5.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer2
include receipt.inc

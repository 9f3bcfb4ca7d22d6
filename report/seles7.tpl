# seles7: sales receipt, layout 7.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer2 tax
include receipt.inc

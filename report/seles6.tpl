# seles6: sales receipt, layout 6.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer2 discount
include receipt.inc

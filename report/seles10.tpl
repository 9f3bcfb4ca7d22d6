# seles10: sales receipt, layout 10.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 discount
include receipt.inc

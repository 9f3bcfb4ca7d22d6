# seles14: sales receipt, layout 14.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 footer2 discount
include receipt.inc

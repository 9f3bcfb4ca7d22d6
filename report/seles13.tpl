# seles13: sales receipt, layout 13.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 footer2
include receipt.inc

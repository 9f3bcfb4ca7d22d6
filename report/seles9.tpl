# seles9: sales receipt, layout 9.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1
include receipt.inc

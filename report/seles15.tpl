# seles15: sales receipt, layout 15.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 footer2 tax
include receipt.inc

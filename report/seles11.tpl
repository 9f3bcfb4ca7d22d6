# seles11: sales receipt, layout 11.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 tax
include receipt.inc

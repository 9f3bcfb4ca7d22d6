# seles1: sales receipt, layout 1.
# Written by make-receipts; the receipt itself is receipt.inc.
set address
include receipt.inc

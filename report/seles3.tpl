# seles3: sales receipt, layout 3.
# Written by make-receipts; the receipt itself is receipt.inc.
set address tax
include receipt.inc

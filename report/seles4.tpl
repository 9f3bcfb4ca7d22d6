# seles4: sales receipt, layout 4.
# Written by make-receipts; the receipt itself is receipt.inc.
set address tax discount
include receipt.inc

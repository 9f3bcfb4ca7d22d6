# seles2: sales receipt, layout 2.
# Written by make-receipts; the receipt itself is receipt.inc.
set address discount
include receipt.inc

# seles12: sales receipt, layout 12.
# Written by make-receipts; the receipt itself is receipt.inc.
set address footer1 tax discount
include receipt.inc

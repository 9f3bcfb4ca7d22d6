# selesa4: sales receipt, layout 20.
# Written by make-receipts; the receipt itself is receipt.inc.
set tax discount
include receipt.inc

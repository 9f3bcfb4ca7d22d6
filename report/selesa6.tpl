# selesa6: sales receipt, layout 22.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer2 discount
include receipt.inc

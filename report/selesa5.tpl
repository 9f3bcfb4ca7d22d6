# selesa5: sales receipt, layout 21.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer2
include receipt.inc

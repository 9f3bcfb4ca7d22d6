# selesa8: sales receipt, layout 24.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer2 tax discount
include receipt.inc

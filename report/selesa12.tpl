# selesa12: sales receipt, layout 28.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 tax discount
include receipt.inc

# selesa16: sales receipt, layout 32.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 footer2 tax discount
include receipt.inc

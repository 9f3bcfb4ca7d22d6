# selesa14: sales receipt, layout 30.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 footer2 discount
include receipt.inc

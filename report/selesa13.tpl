# selesa13: sales receipt, layout 29.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 footer2
include receipt.inc

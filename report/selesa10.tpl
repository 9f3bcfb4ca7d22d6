# selesa10: sales receipt, layout 26.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 discount
include receipt.inc

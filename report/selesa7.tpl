# selesa7: sales receipt, layout 23.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer2 tax
include receipt.inc

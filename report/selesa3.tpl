# selesa3: sales receipt, layout 19.
# Written by make-receipts; the receipt itself is receipt.inc.
set tax
include receipt.inc

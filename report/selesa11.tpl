# selesa11: sales receipt, layout 27.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 tax
include receipt.inc

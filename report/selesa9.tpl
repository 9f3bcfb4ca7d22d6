# selesa9: sales receipt, layout 25.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1
include receipt.inc

# selesa2: sales receipt, layout 18.
# Written by make-receipts; the receipt itself is receipt.inc.
set discount
include receipt.inc

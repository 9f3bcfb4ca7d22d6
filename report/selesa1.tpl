# selesa1: sales receipt, layout 17.
# Written by make-receipts; the receipt itself is receipt.inc.
include receipt.inc

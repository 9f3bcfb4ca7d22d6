# selesa15: sales receipt, layout 31.
# Written by make-receipts; the receipt itself is receipt.inc.
set footer1 footer2 tax
include receipt.inc

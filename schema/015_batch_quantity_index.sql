-- The stock-unbalance list the main window loads at every log-in adds up
-- each item's cost batches: their quantities are read from this index alone
-- (code and quantity), not from each batch's row. The index on the code
-- alone stays: the sale reads an item's batches oldest first through it.
CREATE INDEX stock_replas_item_code_qty ON stock_replas(item_code, pur_qty);

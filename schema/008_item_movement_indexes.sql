-- The item transaction list reads each document table by item and date
-- range, and the item's newest row before a date.
CREATE INDEX sale_invoice_item_date ON sale_invoice(item, [date]);
CREATE INDEX purchase_item_code_date ON purchase(item_code, [date]);
CREATE INDEX puchase_return_itemcode_date ON puchase_return(itemcode, [date]);
CREATE INDEX seles_return_item_code_date ON seles_return(item_code, [date]);

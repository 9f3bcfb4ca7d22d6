-- The document lines stored without a date (NULL, as an import may leave
-- them) are in no day: the period reports say how many documents they
-- are. Neither index of a date holds them (the condition of each is NULL
-- for them), so each table keeps an index of those lines alone, of the
-- columns that tell their documents apart: a report counts them without
-- reading every line.
CREATE INDEX sale_invoice_no_date ON sale_invoice(sales_invoice) WHERE [date] IS NULL;
CREATE INDEX purchase_no_date ON purchase(purchse_code) WHERE [date] IS NULL;
CREATE INDEX seles_return_no_date ON seles_return(seles_return_code, Sold_code) WHERE [date] IS NULL;
CREATE INDEX puchase_return_no_date ON puchase_return(puchase_return_code, pur_supply) WHERE [date] IS NULL;

-- The sale counter: invoice lines, invoice cost, cash record and the held
-- sale.
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Invoice lines: one row per cart line; the invoice's header and totals repeat
-- on every row.
CREATE TABLE sale_invoice (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    sales_invoice TEXT COLLATE NOCASE CHECK (length(sales_invoice) <= 50),
    cu_code TEXT COLLATE NOCASE CHECK (length(cu_code) <= 50),
    item TEXT COLLATE NOCASE CHECK (length(item) <= 50),
    sale_qty NUMERIC,
    sale_rate NUMERIC,
    amount NUMERIC,
    less_discount NUMERIC,
    tex_amount NUMERIC,
    gross_sell NUMERIC,
    total_qty NUMERIC,
    net_sale_amount NUMERIC,
    sih NUMERIC,
    avg_cost NUMERIC,
    last_cost NUMERIC,
    report TEXT COLLATE NOCASE CHECK (length(report) <= 10),
    wfrom TEXT COLLATE NOCASE CHECK (length(wfrom) <= 50),
    [date] DATE,
    [time] TIME,
    user_name TEXT COLLATE NOCASE CHECK (length(user_name) <= 50)
);

CREATE TRIGGER sale_invoice_numbers_insert AFTER INSERT ON sale_invoice
WHEN typeof(NEW.sale_qty) = 'text'
     OR typeof(NEW.sale_rate) = 'text'
     OR typeof(NEW.amount) = 'text'
     OR typeof(NEW.less_discount) = 'text'
     OR typeof(NEW.tex_amount) = 'text'
     OR typeof(NEW.gross_sell) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.net_sale_amount) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg_cost) = 'text'
     OR typeof(NEW.last_cost) = 'text'
BEGIN
    UPDATE sale_invoice
       SET sale_qty = CASE WHEN typeof(sale_qty) = 'text' AND replace(replace(sale_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sale_qty, ',', ''), ' ', '') AS NUMERIC) ELSE sale_qty END,
           sale_rate = CASE WHEN typeof(sale_rate) = 'text' AND replace(replace(sale_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sale_rate, ',', ''), ' ', '') AS NUMERIC) ELSE sale_rate END,
           amount = CASE WHEN typeof(amount) = 'text' AND replace(replace(amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(amount, ',', ''), ' ', '') AS NUMERIC) ELSE amount END,
           less_discount = CASE WHEN typeof(less_discount) = 'text' AND replace(replace(less_discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(less_discount, ',', ''), ' ', '') AS NUMERIC) ELSE less_discount END,
           tex_amount = CASE WHEN typeof(tex_amount) = 'text' AND replace(replace(tex_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tex_amount, ',', ''), ' ', '') AS NUMERIC) ELSE tex_amount END,
           gross_sell = CASE WHEN typeof(gross_sell) = 'text' AND replace(replace(gross_sell, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(gross_sell, ',', ''), ' ', '') AS NUMERIC) ELSE gross_sell END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           net_sale_amount = CASE WHEN typeof(net_sale_amount) = 'text' AND replace(replace(net_sale_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_sale_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_sale_amount END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg_cost = CASE WHEN typeof(avg_cost) = 'text' AND replace(replace(avg_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg_cost, ',', ''), ' ', '') AS NUMERIC) ELSE avg_cost END,
           last_cost = CASE WHEN typeof(last_cost) = 'text' AND replace(replace(last_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(last_cost, ',', ''), ' ', '') AS NUMERIC) ELSE last_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER sale_invoice_numbers_update AFTER UPDATE OF sale_qty, sale_rate, amount, less_discount, tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost ON sale_invoice
WHEN typeof(NEW.sale_qty) = 'text'
     OR typeof(NEW.sale_rate) = 'text'
     OR typeof(NEW.amount) = 'text'
     OR typeof(NEW.less_discount) = 'text'
     OR typeof(NEW.tex_amount) = 'text'
     OR typeof(NEW.gross_sell) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.net_sale_amount) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg_cost) = 'text'
     OR typeof(NEW.last_cost) = 'text'
BEGIN
    UPDATE sale_invoice
       SET sale_qty = CASE WHEN typeof(sale_qty) = 'text' AND replace(replace(sale_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sale_qty, ',', ''), ' ', '') AS NUMERIC) ELSE sale_qty END,
           sale_rate = CASE WHEN typeof(sale_rate) = 'text' AND replace(replace(sale_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sale_rate, ',', ''), ' ', '') AS NUMERIC) ELSE sale_rate END,
           amount = CASE WHEN typeof(amount) = 'text' AND replace(replace(amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(amount, ',', ''), ' ', '') AS NUMERIC) ELSE amount END,
           less_discount = CASE WHEN typeof(less_discount) = 'text' AND replace(replace(less_discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(less_discount, ',', ''), ' ', '') AS NUMERIC) ELSE less_discount END,
           tex_amount = CASE WHEN typeof(tex_amount) = 'text' AND replace(replace(tex_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tex_amount, ',', ''), ' ', '') AS NUMERIC) ELSE tex_amount END,
           gross_sell = CASE WHEN typeof(gross_sell) = 'text' AND replace(replace(gross_sell, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(gross_sell, ',', ''), ' ', '') AS NUMERIC) ELSE gross_sell END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           net_sale_amount = CASE WHEN typeof(net_sale_amount) = 'text' AND replace(replace(net_sale_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_sale_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_sale_amount END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg_cost = CASE WHEN typeof(avg_cost) = 'text' AND replace(replace(avg_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg_cost, ',', ''), ' ', '') AS NUMERIC) ELSE avg_cost END,
           last_cost = CASE WHEN typeof(last_cost) = 'text' AND replace(replace(last_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(last_cost, ',', ''), ' ', '') AS NUMERIC) ELSE last_cost END
     WHERE rowid = NEW.rowid;
END;

-- Invoice cost: one row per invoice, the cost of the batches its stock lines
-- consumed.
CREATE TABLE cost_total (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    sales_no TEXT COLLATE NOCASE CHECK (length(sales_no) <= 50),
    totoa_pur NUMERIC,
    pur_qty NUMERIC,
    pur_cost NUMERIC
);

CREATE TRIGGER cost_total_numbers_insert AFTER INSERT ON cost_total
WHEN typeof(NEW.totoa_pur) = 'text'
     OR typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
BEGIN
    UPDATE cost_total
       SET totoa_pur = CASE WHEN typeof(totoa_pur) = 'text' AND replace(replace(totoa_pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(totoa_pur, ',', ''), ' ', '') AS NUMERIC) ELSE totoa_pur END,
           pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER cost_total_numbers_update AFTER UPDATE OF totoa_pur, pur_qty, pur_cost ON cost_total
WHEN typeof(NEW.totoa_pur) = 'text'
     OR typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
BEGIN
    UPDATE cost_total
       SET totoa_pur = CASE WHEN typeof(totoa_pur) = 'text' AND replace(replace(totoa_pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(totoa_pur, ',', ''), ' ', '') AS NUMERIC) ELSE totoa_pur END,
           pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END
     WHERE rowid = NEW.rowid;
END;

-- Cash record of a sale paid through the cash-tender window, with the count of
-- each note.
CREATE TABLE seles_money (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    seles_invoice TEXT COLLATE NOCASE CHECK (length(seles_invoice) <= 50),
    cash NUMERIC,
    balance NUMERIC,
    total_item NUMERIC,
    total_qty NUMERIC,
    [5000] NUMERIC,
    [2000] NUMERIC,
    [1000] NUMERIC,
    [500] NUMERIC,
    [100] NUMERIC,
    [50] NUMERIC,
    [20] NUMERIC,
    [10] NUMERIC,
    [5] NUMERIC,
    [2] NUMERIC,
    [1] NUMERIC,
    [0.5] NUMERIC
);

CREATE TRIGGER seles_money_numbers_insert AFTER INSERT ON seles_money
WHEN typeof(NEW.cash) = 'text'
     OR typeof(NEW.balance) = 'text'
     OR typeof(NEW.total_item) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.[5000]) = 'text'
     OR typeof(NEW.[2000]) = 'text'
     OR typeof(NEW.[1000]) = 'text'
     OR typeof(NEW.[500]) = 'text'
     OR typeof(NEW.[100]) = 'text'
     OR typeof(NEW.[50]) = 'text'
     OR typeof(NEW.[20]) = 'text'
     OR typeof(NEW.[10]) = 'text'
     OR typeof(NEW.[5]) = 'text'
     OR typeof(NEW.[2]) = 'text'
     OR typeof(NEW.[1]) = 'text'
     OR typeof(NEW.[0.5]) = 'text'
BEGIN
    UPDATE seles_money
       SET cash = CASE WHEN typeof(cash) = 'text' AND replace(replace(cash, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cash, ',', ''), ' ', '') AS NUMERIC) ELSE cash END,
           balance = CASE WHEN typeof(balance) = 'text' AND replace(replace(balance, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(balance, ',', ''), ' ', '') AS NUMERIC) ELSE balance END,
           total_item = CASE WHEN typeof(total_item) = 'text' AND replace(replace(total_item, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_item, ',', ''), ' ', '') AS NUMERIC) ELSE total_item END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           [5000] = CASE WHEN typeof([5000]) = 'text' AND replace(replace([5000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([5000], ',', ''), ' ', '') AS NUMERIC) ELSE [5000] END,
           [2000] = CASE WHEN typeof([2000]) = 'text' AND replace(replace([2000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([2000], ',', ''), ' ', '') AS NUMERIC) ELSE [2000] END,
           [1000] = CASE WHEN typeof([1000]) = 'text' AND replace(replace([1000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([1000], ',', ''), ' ', '') AS NUMERIC) ELSE [1000] END,
           [500] = CASE WHEN typeof([500]) = 'text' AND replace(replace([500], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([500], ',', ''), ' ', '') AS NUMERIC) ELSE [500] END,
           [100] = CASE WHEN typeof([100]) = 'text' AND replace(replace([100], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([100], ',', ''), ' ', '') AS NUMERIC) ELSE [100] END,
           [50] = CASE WHEN typeof([50]) = 'text' AND replace(replace([50], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([50], ',', ''), ' ', '') AS NUMERIC) ELSE [50] END,
           [20] = CASE WHEN typeof([20]) = 'text' AND replace(replace([20], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([20], ',', ''), ' ', '') AS NUMERIC) ELSE [20] END,
           [10] = CASE WHEN typeof([10]) = 'text' AND replace(replace([10], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([10], ',', ''), ' ', '') AS NUMERIC) ELSE [10] END,
           [5] = CASE WHEN typeof([5]) = 'text' AND replace(replace([5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([5], ',', ''), ' ', '') AS NUMERIC) ELSE [5] END,
           [2] = CASE WHEN typeof([2]) = 'text' AND replace(replace([2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([2], ',', ''), ' ', '') AS NUMERIC) ELSE [2] END,
           [1] = CASE WHEN typeof([1]) = 'text' AND replace(replace([1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([1], ',', ''), ' ', '') AS NUMERIC) ELSE [1] END,
           [0.5] = CASE WHEN typeof([0.5]) = 'text' AND replace(replace([0.5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([0.5], ',', ''), ' ', '') AS NUMERIC) ELSE [0.5] END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER seles_money_numbers_update AFTER UPDATE OF cash, balance, total_item, total_qty, [5000], [2000], [1000], [500], [100], [50], [20], [10], [5], [2], [1], [0.5] ON seles_money
WHEN typeof(NEW.cash) = 'text'
     OR typeof(NEW.balance) = 'text'
     OR typeof(NEW.total_item) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.[5000]) = 'text'
     OR typeof(NEW.[2000]) = 'text'
     OR typeof(NEW.[1000]) = 'text'
     OR typeof(NEW.[500]) = 'text'
     OR typeof(NEW.[100]) = 'text'
     OR typeof(NEW.[50]) = 'text'
     OR typeof(NEW.[20]) = 'text'
     OR typeof(NEW.[10]) = 'text'
     OR typeof(NEW.[5]) = 'text'
     OR typeof(NEW.[2]) = 'text'
     OR typeof(NEW.[1]) = 'text'
     OR typeof(NEW.[0.5]) = 'text'
BEGIN
    UPDATE seles_money
       SET cash = CASE WHEN typeof(cash) = 'text' AND replace(replace(cash, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cash, ',', ''), ' ', '') AS NUMERIC) ELSE cash END,
           balance = CASE WHEN typeof(balance) = 'text' AND replace(replace(balance, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(balance, ',', ''), ' ', '') AS NUMERIC) ELSE balance END,
           total_item = CASE WHEN typeof(total_item) = 'text' AND replace(replace(total_item, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_item, ',', ''), ' ', '') AS NUMERIC) ELSE total_item END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           [5000] = CASE WHEN typeof([5000]) = 'text' AND replace(replace([5000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([5000], ',', ''), ' ', '') AS NUMERIC) ELSE [5000] END,
           [2000] = CASE WHEN typeof([2000]) = 'text' AND replace(replace([2000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([2000], ',', ''), ' ', '') AS NUMERIC) ELSE [2000] END,
           [1000] = CASE WHEN typeof([1000]) = 'text' AND replace(replace([1000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([1000], ',', ''), ' ', '') AS NUMERIC) ELSE [1000] END,
           [500] = CASE WHEN typeof([500]) = 'text' AND replace(replace([500], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([500], ',', ''), ' ', '') AS NUMERIC) ELSE [500] END,
           [100] = CASE WHEN typeof([100]) = 'text' AND replace(replace([100], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([100], ',', ''), ' ', '') AS NUMERIC) ELSE [100] END,
           [50] = CASE WHEN typeof([50]) = 'text' AND replace(replace([50], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([50], ',', ''), ' ', '') AS NUMERIC) ELSE [50] END,
           [20] = CASE WHEN typeof([20]) = 'text' AND replace(replace([20], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([20], ',', ''), ' ', '') AS NUMERIC) ELSE [20] END,
           [10] = CASE WHEN typeof([10]) = 'text' AND replace(replace([10], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([10], ',', ''), ' ', '') AS NUMERIC) ELSE [10] END,
           [5] = CASE WHEN typeof([5]) = 'text' AND replace(replace([5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([5], ',', ''), ' ', '') AS NUMERIC) ELSE [5] END,
           [2] = CASE WHEN typeof([2]) = 'text' AND replace(replace([2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([2], ',', ''), ' ', '') AS NUMERIC) ELSE [2] END,
           [1] = CASE WHEN typeof([1]) = 'text' AND replace(replace([1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([1], ',', ''), ' ', '') AS NUMERIC) ELSE [1] END,
           [0.5] = CASE WHEN typeof([0.5]) = 'text' AND replace(replace([0.5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([0.5], ',', ''), ' ', '') AS NUMERIC) ELSE [0.5] END
     WHERE rowid = NEW.rowid;
END;

-- The held sale: the cart put aside, every value kept as the screen showed it
-- (restored onto the screen as it was).
CREATE TABLE tempry_save_sales (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    seles_inv TEXT COLLATE NOCASE CHECK (length(seles_inv) <= 50),
    code TEXT COLLATE NOCASE CHECK (length(code) <= 50),
    custem TEXT COLLATE NOCASE CHECK (length(custem) <= 150),
    addere TEXT COLLATE NOCASE CHECK (length(addere) <= 400),
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    item_name TEXT COLLATE NOCASE CHECK (length(item_name) <= 150),
    seles_qty TEXT COLLATE NOCASE CHECK (length(seles_qty) <= 50),
    seles_rate TEXT COLLATE NOCASE CHECK (length(seles_rate) <= 50),
    amount TEXT COLLATE NOCASE CHECK (length(amount) <= 50),
    avrg TEXT COLLATE NOCASE CHECK (length(avrg) <= 50),
    last_cost TEXT COLLATE NOCASE CHECK (length(last_cost) <= 50),
    tota_sele_amt TEXT COLLATE NOCASE CHECK (length(tota_sele_amt) <= 50),
    tex TEXT COLLATE NOCASE CHECK (length(tex) <= 50),
    gorss TEXT COLLATE NOCASE CHECK (length(gorss) <= 50),
    discoun TEXT COLLATE NOCASE CHECK (length(discoun) <= 50),
    net_amount TEXT COLLATE NOCASE CHECK (length(net_amount) <= 50)
);

-- The look-ups the windows make.
CREATE INDEX sale_invoice_sales_invoice ON sale_invoice(sales_invoice);
CREATE INDEX sale_invoice_cu_code ON sale_invoice(cu_code);
CREATE INDEX sale_invoice_item ON sale_invoice(item);
CREATE INDEX sale_invoice_date_time ON sale_invoice(date, time);
CREATE INDEX cost_total_sales_no ON cost_total(sales_no);
CREATE INDEX seles_money_seles_invoice ON seles_money(seles_invoice);

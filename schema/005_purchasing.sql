-- Purchases, their cost batches and the parked purchase.
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Purchase lines: one row per line; the purchase's header and totals repeat on
-- every row.
CREATE TABLE purchase (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    purchse_code TEXT COLLATE NOCASE CHECK (length(purchse_code) <= 50),
    suplier_code TEXT COLLATE NOCASE CHECK (length(suplier_code) <= 50),
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    cost_code TEXT COLLATE NOCASE CHECK (length(cost_code) <= 50),
    pur_qty NUMERIC,
    pur_cost NUMERIC,
    sell_cost NUMERIC,
    Total_amount NUMERIC,
    total_qty NUMERIC,
    sih NUMERIC,
    avg NUMERIC,
    [date] DATE,
    [time] TIME,
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50)
);

CREATE TRIGGER purchase_numbers_insert AFTER INSERT ON purchase
WHEN typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
     OR typeof(NEW.sell_cost) = 'text'
     OR typeof(NEW.Total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg) = 'text'
BEGIN
    UPDATE purchase
       SET pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END,
           sell_cost = CASE WHEN typeof(sell_cost) = 'text' AND replace(replace(sell_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_cost, ',', ''), ' ', '') AS NUMERIC) ELSE sell_cost END,
           Total_amount = CASE WHEN typeof(Total_amount) = 'text' AND replace(replace(Total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg = CASE WHEN typeof(avg) = 'text' AND replace(replace(avg, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg, ',', ''), ' ', '') AS NUMERIC) ELSE avg END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER purchase_numbers_update AFTER UPDATE OF pur_qty, pur_cost, sell_cost, Total_amount, total_qty, sih, avg ON purchase
WHEN typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
     OR typeof(NEW.sell_cost) = 'text'
     OR typeof(NEW.Total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg) = 'text'
BEGIN
    UPDATE purchase
       SET pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END,
           sell_cost = CASE WHEN typeof(sell_cost) = 'text' AND replace(replace(sell_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_cost, ',', ''), ' ', '') AS NUMERIC) ELSE sell_cost END,
           Total_amount = CASE WHEN typeof(Total_amount) = 'text' AND replace(replace(Total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg = CASE WHEN typeof(avg) = 'text' AND replace(replace(avg, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg, ',', ''), ' ', '') AS NUMERIC) ELSE avg END
     WHERE rowid = NEW.rowid;
END;

-- Cost batches: one per purchase line, pur_qty being what of it is still in
-- stock; a smaller srno is an older batch.
CREATE TABLE stock_replas (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    puchase_code TEXT COLLATE NOCASE CHECK (length(puchase_code) <= 50),
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    pur_qty NUMERIC,
    pur_cost NUMERIC,
    sell_cost NUMERIC
);

CREATE TRIGGER stock_replas_numbers_insert AFTER INSERT ON stock_replas
WHEN typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
     OR typeof(NEW.sell_cost) = 'text'
BEGIN
    UPDATE stock_replas
       SET pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END,
           sell_cost = CASE WHEN typeof(sell_cost) = 'text' AND replace(replace(sell_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_cost, ',', ''), ' ', '') AS NUMERIC) ELSE sell_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER stock_replas_numbers_update AFTER UPDATE OF pur_qty, pur_cost, sell_cost ON stock_replas
WHEN typeof(NEW.pur_qty) = 'text'
     OR typeof(NEW.pur_cost) = 'text'
     OR typeof(NEW.sell_cost) = 'text'
BEGIN
    UPDATE stock_replas
       SET pur_qty = CASE WHEN typeof(pur_qty) = 'text' AND replace(replace(pur_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_qty, ',', ''), ' ', '') AS NUMERIC) ELSE pur_qty END,
           pur_cost = CASE WHEN typeof(pur_cost) = 'text' AND replace(replace(pur_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(pur_cost, ',', ''), ' ', '') AS NUMERIC) ELSE pur_cost END,
           sell_cost = CASE WHEN typeof(sell_cost) = 'text' AND replace(replace(sell_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_cost, ',', ''), ' ', '') AS NUMERIC) ELSE sell_cost END
     WHERE rowid = NEW.rowid;
END;

-- The parked purchase: its lines kept as the screen showed them.
CREATE TABLE temparli_purchse (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    purchse_code TEXT COLLATE NOCASE CHECK (length(purchse_code) <= 50),
    suplier_code TEXT COLLATE NOCASE CHECK (length(suplier_code) <= 50),
    supplier_name TEXT COLLATE NOCASE CHECK (length(supplier_name) <= 150),
    supplier_add TEXT COLLATE NOCASE CHECK (length(supplier_add) <= 400),
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    item_name TEXT COLLATE NOCASE CHECK (length(item_name) <= 150),
    cost_code TEXT COLLATE NOCASE CHECK (length(cost_code) <= 50),
    pur_qty TEXT COLLATE NOCASE CHECK (length(pur_qty) <= 50),
    pur_cost TEXT COLLATE NOCASE CHECK (length(pur_cost) <= 50),
    sell_cost TEXT COLLATE NOCASE CHECK (length(sell_cost) <= 50),
    avg TEXT COLLATE NOCASE CHECK (length(avg) <= 50),
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50)
);

-- Every purchase line, oldest first.
CREATE VIEW purchase1 AS
    SELECT srno, purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, sell_cost,
           Total_amount, total_qty, sih, avg, [date], [time], [user]
    FROM purchase ORDER BY srno;

-- The batches that still hold stock, oldest first. Writing pur_qty (or any
-- other batch column) through it lands on the batch of the same srno.
CREATE VIEW stock_replas1 AS
    SELECT srno, puchase_code, item_code, pur_qty, pur_cost, sell_cost
    FROM stock_replas WHERE pur_qty > 0 ORDER BY srno;

CREATE TRIGGER stock_replas1_update INSTEAD OF UPDATE ON stock_replas1
BEGIN
    UPDATE stock_replas
       SET puchase_code = NEW.puchase_code, item_code = NEW.item_code, pur_qty = NEW.pur_qty,
           pur_cost = NEW.pur_cost, sell_cost = NEW.sell_cost
     WHERE srno = OLD.srno;
END;

-- The look-ups the windows make.
CREATE INDEX purchase_purchse_code ON purchase(purchse_code);
CREATE INDEX purchase_suplier_code ON purchase(suplier_code);
CREATE INDEX purchase_item_code ON purchase(item_code);
CREATE INDEX purchase_date_time ON purchase(date, time);
CREATE INDEX stock_replas_item_code ON stock_replas(item_code);

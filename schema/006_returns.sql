-- Sales returns with their cost, and purchase returns.
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Sales-return lines: one row per line; the return's header and totals repeat
-- on every row.
CREATE TABLE seles_return (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    seles_return_code TEXT COLLATE NOCASE CHECK (length(seles_return_code) <= 50),
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    Sold_code TEXT COLLATE NOCASE CHECK (length(Sold_code) <= 50),
    rtn_qty NUMERIC,
    cus_code TEXT COLLATE NOCASE CHECK (length(cus_code) <= 50),
    ret_rate NUMERIC,
    Adjustment NUMERIC,
    net_amount NUMERIC,
    Total_amount NUMERIC,
    total_qty NUMERIC,
    sih NUMERIC,
    avg12 NUMERIC,
    last12 NUMERIC,
    [date] DATE,
    [time] TIME,
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50)
);

CREATE TRIGGER seles_return_numbers_insert AFTER INSERT ON seles_return
WHEN typeof(NEW.rtn_qty) = 'text'
     OR typeof(NEW.ret_rate) = 'text'
     OR typeof(NEW.Adjustment) = 'text'
     OR typeof(NEW.net_amount) = 'text'
     OR typeof(NEW.Total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg12) = 'text'
     OR typeof(NEW.last12) = 'text'
BEGIN
    UPDATE seles_return
       SET rtn_qty = CASE WHEN typeof(rtn_qty) = 'text' AND replace(replace(rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_qty END,
           ret_rate = CASE WHEN typeof(ret_rate) = 'text' AND replace(replace(ret_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(ret_rate, ',', ''), ' ', '') AS NUMERIC) ELSE ret_rate END,
           Adjustment = CASE WHEN typeof(Adjustment) = 'text' AND replace(replace(Adjustment, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Adjustment, ',', ''), ' ', '') AS NUMERIC) ELSE Adjustment END,
           net_amount = CASE WHEN typeof(net_amount) = 'text' AND replace(replace(net_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_amount END,
           Total_amount = CASE WHEN typeof(Total_amount) = 'text' AND replace(replace(Total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg12 = CASE WHEN typeof(avg12) = 'text' AND replace(replace(avg12, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg12, ',', ''), ' ', '') AS NUMERIC) ELSE avg12 END,
           last12 = CASE WHEN typeof(last12) = 'text' AND replace(replace(last12, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(last12, ',', ''), ' ', '') AS NUMERIC) ELSE last12 END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER seles_return_numbers_update AFTER UPDATE OF rtn_qty, ret_rate, Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12 ON seles_return
WHEN typeof(NEW.rtn_qty) = 'text'
     OR typeof(NEW.ret_rate) = 'text'
     OR typeof(NEW.Adjustment) = 'text'
     OR typeof(NEW.net_amount) = 'text'
     OR typeof(NEW.Total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg12) = 'text'
     OR typeof(NEW.last12) = 'text'
BEGIN
    UPDATE seles_return
       SET rtn_qty = CASE WHEN typeof(rtn_qty) = 'text' AND replace(replace(rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_qty END,
           ret_rate = CASE WHEN typeof(ret_rate) = 'text' AND replace(replace(ret_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(ret_rate, ',', ''), ' ', '') AS NUMERIC) ELSE ret_rate END,
           Adjustment = CASE WHEN typeof(Adjustment) = 'text' AND replace(replace(Adjustment, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Adjustment, ',', ''), ' ', '') AS NUMERIC) ELSE Adjustment END,
           net_amount = CASE WHEN typeof(net_amount) = 'text' AND replace(replace(net_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_amount END,
           Total_amount = CASE WHEN typeof(Total_amount) = 'text' AND replace(replace(Total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg12 = CASE WHEN typeof(avg12) = 'text' AND replace(replace(avg12, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg12, ',', ''), ' ', '') AS NUMERIC) ELSE avg12 END,
           last12 = CASE WHEN typeof(last12) = 'text' AND replace(replace(last12, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(last12, ',', ''), ' ', '') AS NUMERIC) ELSE last12 END
     WHERE rowid = NEW.rowid;
END;

-- Cost of the goods of each sales-return line, found by the invoice that sold
-- them.
CREATE TABLE sales_rtn_cost (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    sel_no TEXT COLLATE NOCASE CHECK (length(sel_no) <= 50),
    sel_rtn_no TEXT COLLATE NOCASE CHECK (length(sel_rtn_no) <= 50),
    total_qty NUMERIC,
    total_cost NUMERIC,
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50)
);

CREATE TRIGGER sales_rtn_cost_numbers_insert AFTER INSERT ON sales_rtn_cost
WHEN typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.total_cost) = 'text'
BEGIN
    UPDATE sales_rtn_cost
       SET total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           total_cost = CASE WHEN typeof(total_cost) = 'text' AND replace(replace(total_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_cost, ',', ''), ' ', '') AS NUMERIC) ELSE total_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER sales_rtn_cost_numbers_update AFTER UPDATE OF total_qty, total_cost ON sales_rtn_cost
WHEN typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.total_cost) = 'text'
BEGIN
    UPDATE sales_rtn_cost
       SET total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           total_cost = CASE WHEN typeof(total_cost) = 'text' AND replace(replace(total_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_cost, ',', ''), ' ', '') AS NUMERIC) ELSE total_cost END
     WHERE rowid = NEW.rowid;
END;

-- Purchase-return lines: one row per line; the return's header and totals
-- repeat on every row.
CREATE TABLE puchase_return (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    puchase_return_code TEXT COLLATE NOCASE CHECK (length(puchase_return_code) <= 50),
    itemcode TEXT COLLATE NOCASE CHECK (length(itemcode) <= 50),
    pur_supply TEXT COLLATE NOCASE CHECK (length(pur_supply) <= 50),
    rtn_qty NUMERIC,
    returnmoney NUMERIC,
    suppli_code TEXT COLLATE NOCASE CHECK (length(suppli_code) <= 50),
    Rtn_rate NUMERIC,
    total_amount NUMERIC,
    total_qty NUMERIC,
    net_amount NUMERIC,
    sih NUMERIC,
    avg NUMERIC,
    [last] NUMERIC,
    [date] DATE,
    [time] TIME,
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50)
);

CREATE TRIGGER puchase_return_numbers_insert AFTER INSERT ON puchase_return
WHEN typeof(NEW.rtn_qty) = 'text'
     OR typeof(NEW.returnmoney) = 'text'
     OR typeof(NEW.Rtn_rate) = 'text'
     OR typeof(NEW.total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.net_amount) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg) = 'text'
     OR typeof(NEW.[last]) = 'text'
BEGIN
    UPDATE puchase_return
       SET rtn_qty = CASE WHEN typeof(rtn_qty) = 'text' AND replace(replace(rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_qty END,
           returnmoney = CASE WHEN typeof(returnmoney) = 'text' AND replace(replace(returnmoney, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(returnmoney, ',', ''), ' ', '') AS NUMERIC) ELSE returnmoney END,
           Rtn_rate = CASE WHEN typeof(Rtn_rate) = 'text' AND replace(replace(Rtn_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Rtn_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Rtn_rate END,
           total_amount = CASE WHEN typeof(total_amount) = 'text' AND replace(replace(total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           net_amount = CASE WHEN typeof(net_amount) = 'text' AND replace(replace(net_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_amount END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg = CASE WHEN typeof(avg) = 'text' AND replace(replace(avg, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg, ',', ''), ' ', '') AS NUMERIC) ELSE avg END,
           [last] = CASE WHEN typeof([last]) = 'text' AND replace(replace([last], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([last], ',', ''), ' ', '') AS NUMERIC) ELSE [last] END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER puchase_return_numbers_update AFTER UPDATE OF rtn_qty, returnmoney, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last] ON puchase_return
WHEN typeof(NEW.rtn_qty) = 'text'
     OR typeof(NEW.returnmoney) = 'text'
     OR typeof(NEW.Rtn_rate) = 'text'
     OR typeof(NEW.total_amount) = 'text'
     OR typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.net_amount) = 'text'
     OR typeof(NEW.sih) = 'text'
     OR typeof(NEW.avg) = 'text'
     OR typeof(NEW.[last]) = 'text'
BEGIN
    UPDATE puchase_return
       SET rtn_qty = CASE WHEN typeof(rtn_qty) = 'text' AND replace(replace(rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_qty END,
           returnmoney = CASE WHEN typeof(returnmoney) = 'text' AND replace(replace(returnmoney, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(returnmoney, ',', ''), ' ', '') AS NUMERIC) ELSE returnmoney END,
           Rtn_rate = CASE WHEN typeof(Rtn_rate) = 'text' AND replace(replace(Rtn_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Rtn_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Rtn_rate END,
           total_amount = CASE WHEN typeof(total_amount) = 'text' AND replace(replace(total_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_amount, ',', ''), ' ', '') AS NUMERIC) ELSE total_amount END,
           total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           net_amount = CASE WHEN typeof(net_amount) = 'text' AND replace(replace(net_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(net_amount, ',', ''), ' ', '') AS NUMERIC) ELSE net_amount END,
           sih = CASE WHEN typeof(sih) = 'text' AND replace(replace(sih, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sih, ',', ''), ' ', '') AS NUMERIC) ELSE sih END,
           avg = CASE WHEN typeof(avg) = 'text' AND replace(replace(avg, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(avg, ',', ''), ' ', '') AS NUMERIC) ELSE avg END,
           [last] = CASE WHEN typeof([last]) = 'text' AND replace(replace([last], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([last], ',', ''), ' ', '') AS NUMERIC) ELSE [last] END
     WHERE rowid = NEW.rowid;
END;

-- Every purchase-return line, oldest first.
CREATE VIEW puchase_return1 AS
    SELECT srno, puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, suppli_code, Rtn_rate,
           total_amount, total_qty, net_amount, sih, avg, last, [date], [time], [user]
    FROM puchase_return ORDER BY srno;

-- The look-ups the windows make.
CREATE INDEX seles_return_seles_return_code ON seles_return(seles_return_code);
CREATE INDEX seles_return_item_code ON seles_return(item_code);
CREATE INDEX seles_return_Sold_code ON seles_return(Sold_code);
CREATE INDEX seles_return_cus_code ON seles_return(cus_code);
CREATE INDEX seles_return_date_time ON seles_return(date, time);
CREATE INDEX sales_rtn_cost_sel_no ON sales_rtn_cost(sel_no);
CREATE INDEX puchase_return_puchase_return_code ON puchase_return(puchase_return_code);
CREATE INDEX puchase_return_itemcode_pur_supply ON puchase_return(itemcode, pur_supply);
CREATE INDEX puchase_return_pur_supply ON puchase_return(pur_supply);
CREATE INDEX puchase_return_suppli_code ON puchase_return(suppli_code);
CREATE INDEX puchase_return_date_time ON puchase_return(date, time);

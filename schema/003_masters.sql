-- Item, stock, customer and supplier masters and the views the windows read
-- them through.
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Item master: one row per item, stock items (codes above 100) and non-
-- inventory items (1 to 100).
CREATE TABLE new_item1 (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    Item_code TEXT COLLATE NOCASE CHECK (length(Item_code) <= 50),
    New_item TEXT COLLATE NOCASE CHECK (length(New_item) <= 150),
    ROL_Qty NUMERIC,
    Ro_Qty NUMERIC,
    Cost_rate NUMERIC,
    lock TEXT COLLATE NOCASE CHECK (length(lock) <= 10),
    Sell_rate NUMERIC,
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50),
    [Date] DATE,
    [time] TIME
);

CREATE TRIGGER new_item1_numbers_insert AFTER INSERT ON new_item1
WHEN typeof(NEW.ROL_Qty) = 'text'
     OR typeof(NEW.Ro_Qty) = 'text'
     OR typeof(NEW.Cost_rate) = 'text'
     OR typeof(NEW.Sell_rate) = 'text'
BEGIN
    UPDATE new_item1
       SET ROL_Qty = CASE WHEN typeof(ROL_Qty) = 'text' AND replace(replace(ROL_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(ROL_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE ROL_Qty END,
           Ro_Qty = CASE WHEN typeof(Ro_Qty) = 'text' AND replace(replace(Ro_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Ro_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Ro_Qty END,
           Cost_rate = CASE WHEN typeof(Cost_rate) = 'text' AND replace(replace(Cost_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Cost_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Cost_rate END,
           Sell_rate = CASE WHEN typeof(Sell_rate) = 'text' AND replace(replace(Sell_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_rate END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER new_item1_numbers_update AFTER UPDATE OF ROL_Qty, Ro_Qty, Cost_rate, Sell_rate ON new_item1
WHEN typeof(NEW.ROL_Qty) = 'text'
     OR typeof(NEW.Ro_Qty) = 'text'
     OR typeof(NEW.Cost_rate) = 'text'
     OR typeof(NEW.Sell_rate) = 'text'
BEGIN
    UPDATE new_item1
       SET ROL_Qty = CASE WHEN typeof(ROL_Qty) = 'text' AND replace(replace(ROL_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(ROL_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE ROL_Qty END,
           Ro_Qty = CASE WHEN typeof(Ro_Qty) = 'text' AND replace(replace(Ro_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Ro_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Ro_Qty END,
           Cost_rate = CASE WHEN typeof(Cost_rate) = 'text' AND replace(replace(Cost_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Cost_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Cost_rate END,
           Sell_rate = CASE WHEN typeof(Sell_rate) = 'text' AND replace(replace(Sell_rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_rate END
     WHERE rowid = NEW.rowid;
END;

-- Stock rows: quantity in hand and current prices of each stock item.
CREATE TABLE stock1 (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    Item_code TEXT COLLATE NOCASE CHECK (length(Item_code) <= 50),
    new_item TEXT COLLATE NOCASE CHECK (length(new_item) <= 150),
    Qty NUMERIC,
    lochs TEXT COLLATE NOCASE CHECK (length(lochs) <= 10),
    sell_price NUMERIC,
    cost_price NUMERIC
);

CREATE TRIGGER stock1_numbers_insert AFTER INSERT ON stock1
WHEN typeof(NEW.Qty) = 'text'
     OR typeof(NEW.sell_price) = 'text'
     OR typeof(NEW.cost_price) = 'text'
BEGIN
    UPDATE stock1
       SET Qty = CASE WHEN typeof(Qty) = 'text' AND replace(replace(Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Qty END,
           sell_price = CASE WHEN typeof(sell_price) = 'text' AND replace(replace(sell_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_price, ',', ''), ' ', '') AS NUMERIC) ELSE sell_price END,
           cost_price = CASE WHEN typeof(cost_price) = 'text' AND replace(replace(cost_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cost_price, ',', ''), ' ', '') AS NUMERIC) ELSE cost_price END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER stock1_numbers_update AFTER UPDATE OF Qty, sell_price, cost_price ON stock1
WHEN typeof(NEW.Qty) = 'text'
     OR typeof(NEW.sell_price) = 'text'
     OR typeof(NEW.cost_price) = 'text'
BEGIN
    UPDATE stock1
       SET Qty = CASE WHEN typeof(Qty) = 'text' AND replace(replace(Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Qty END,
           sell_price = CASE WHEN typeof(sell_price) = 'text' AND replace(replace(sell_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_price, ',', ''), ' ', '') AS NUMERIC) ELSE sell_price END,
           cost_price = CASE WHEN typeof(cost_price) = 'text' AND replace(replace(cost_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cost_price, ',', ''), ' ', '') AS NUMERIC) ELSE cost_price END
     WHERE rowid = NEW.rowid;
END;

-- Customers.
CREATE TABLE new_custem1 (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    srno1 TEXT COLLATE NOCASE CHECK (length(srno1) <= 50),
    custem_code TEXT COLLATE NOCASE CHECK (length(custem_code) <= 50),
    newcustem TEXT COLLATE NOCASE CHECK (length(newcustem) <= 150),
    address TEXT COLLATE NOCASE CHECK (length(address) <= 200),
    cite TEXT COLLATE NOCASE CHECK (length(cite) <= 100),
    telephone TEXT COLLATE NOCASE CHECK (length(telephone) <= 50),
    chack TEXT COLLATE NOCASE CHECK (length(chack) <= 10),
    useaname TEXT COLLATE NOCASE CHECK (length(useaname) <= 50),
    [date] DATE,
    [time] TIME
);

-- Suppliers.
CREATE TABLE supplier1 (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    supplier_code TEXT COLLATE NOCASE CHECK (length(supplier_code) <= 50),
    supplier_name TEXT COLLATE NOCASE CHECK (length(supplier_name) <= 150),
    address TEXT COLLATE NOCASE CHECK (length(address) <= 200),
    cite TEXT COLLATE NOCASE CHECK (length(cite) <= 100),
    telephon TEXT COLLATE NOCASE CHECK (length(telephon) <= 50),
    chack TEXT COLLATE NOCASE CHECK (length(chack) <= 10),
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50),
    [date] DATE,
    [time] TIME
);

-- Every item, oldest first.
CREATE VIEW new_item AS
    SELECT srno, Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], [Date], [time]
    FROM new_item1 ORDER BY srno;

-- One row per stock item with its quantity in hand and prices, oldest first.
CREATE VIEW stock AS
    SELECT srno, Item_code, new_item, Qty, lochs, sell_price, cost_price
    FROM stock1 ORDER BY srno;

-- Every customer, oldest first.
CREATE VIEW new_custem AS
    SELECT srno, srno1, custem_code, newcustem, address, cite, telephone, chack, useaname, [date], [time]
    FROM new_custem1 ORDER BY srno;

-- Every supplier (locked ones included), oldest first.
CREATE VIEW supplier AS
    SELECT srno, supplier_code, supplier_name, address, cite, telephon, chack, username, [date], [time]
    FROM supplier1 ORDER BY srno;

-- The look-ups the windows make.
CREATE INDEX new_item1_Item_code ON new_item1(Item_code);
CREATE INDEX stock1_Item_code ON stock1(Item_code);
CREATE INDEX new_custem1_custem_code ON new_custem1(custem_code);
CREATE INDEX new_custem1_newcustem ON new_custem1(newcustem);
CREATE INDEX supplier1_supplier_code ON supplier1(supplier_code);
CREATE INDEX supplier1_supplier_name ON supplier1(supplier_name);

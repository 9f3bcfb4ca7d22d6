-- Start-up, log-in, users and rights, the settings tables and the backup log.
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Log-in log: an "in" row per log-in, an "Out" row per log-out.
CREATE TABLE in_out (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50),
    in_out TEXT COLLATE NOCASE CHECK (length(in_out) <= 10),
    [date] DATE,
    [time] TIME
);

-- Kept for the change-password window, which looks a user name up here;
-- nothing writes it.
CREATE TABLE pass (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50)
);

-- Action log: one row per main-window action while the stock-value warning
-- shows.
CREATE TABLE sec_log (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    [date] DATE,
    [time] TIME,
    name TEXT COLLATE NOCASE CHECK (length(name) <= 100)
);

-- Stock-value snapshots, at most one a day, dated the day before.
CREATE TABLE total_cost (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    [date] DATE,
    [time] TIME,
    total_qty NUMERIC,
    tatal_cost1 NUMERIC,
    total_sel_cost NUMERIC,
    total_balan_volus NUMERIC
);

CREATE TRIGGER total_cost_numbers_insert AFTER INSERT ON total_cost
WHEN typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.tatal_cost1) = 'text'
     OR typeof(NEW.total_sel_cost) = 'text'
     OR typeof(NEW.total_balan_volus) = 'text'
BEGIN
    UPDATE total_cost
       SET total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           tatal_cost1 = CASE WHEN typeof(tatal_cost1) = 'text' AND replace(replace(tatal_cost1, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tatal_cost1, ',', ''), ' ', '') AS NUMERIC) ELSE tatal_cost1 END,
           total_sel_cost = CASE WHEN typeof(total_sel_cost) = 'text' AND replace(replace(total_sel_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_sel_cost, ',', ''), ' ', '') AS NUMERIC) ELSE total_sel_cost END,
           total_balan_volus = CASE WHEN typeof(total_balan_volus) = 'text' AND replace(replace(total_balan_volus, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_balan_volus, ',', ''), ' ', '') AS NUMERIC) ELSE total_balan_volus END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER total_cost_numbers_update AFTER UPDATE OF total_qty, tatal_cost1, total_sel_cost, total_balan_volus ON total_cost
WHEN typeof(NEW.total_qty) = 'text'
     OR typeof(NEW.tatal_cost1) = 'text'
     OR typeof(NEW.total_sel_cost) = 'text'
     OR typeof(NEW.total_balan_volus) = 'text'
BEGIN
    UPDATE total_cost
       SET total_qty = CASE WHEN typeof(total_qty) = 'text' AND replace(replace(total_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_qty, ',', ''), ' ', '') AS NUMERIC) ELSE total_qty END,
           tatal_cost1 = CASE WHEN typeof(tatal_cost1) = 'text' AND replace(replace(tatal_cost1, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tatal_cost1, ',', ''), ' ', '') AS NUMERIC) ELSE tatal_cost1 END,
           total_sel_cost = CASE WHEN typeof(total_sel_cost) = 'text' AND replace(replace(total_sel_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_sel_cost, ',', ''), ' ', '') AS NUMERIC) ELSE total_sel_cost END,
           total_balan_volus = CASE WHEN typeof(total_balan_volus) = 'text' AND replace(replace(total_balan_volus, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_balan_volus, ',', ''), ' ', '') AS NUMERIC) ELSE total_balan_volus END
     WHERE rowid = NEW.rowid;
END;

-- The shop's details: one row, changed in place.
CREATE TABLE Setting_detals (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT COLLATE NOCASE CHECK (length(Code) <= 50),
    Name TEXT COLLATE NOCASE CHECK (length(Name) <= 150),
    Address1 TEXT COLLATE NOCASE CHECK (length(Address1) <= 200),
    Address2 TEXT COLLATE NOCASE CHECK (length(Address2) <= 200),
    T_No TEXT COLLATE NOCASE CHECK (length(T_No) <= 50),
    Fax TEXT COLLATE NOCASE CHECK (length(Fax) <= 50),
    Email TEXT COLLATE NOCASE CHECK (length(Email) <= 150),
    web TEXT COLLATE NOCASE CHECK (length(web) <= 200)
);

-- Tax settings; every save adds a row, the newest by srno is in force.
CREATE TABLE setting_tax (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    tax_vaile NUMERIC,
    tax1 NUMERIC,
    tax2 NUMERIC,
    tax3 NUMERIC,
    total_tax NUMERIC
);

CREATE TRIGGER setting_tax_numbers_insert AFTER INSERT ON setting_tax
WHEN typeof(NEW.tax_vaile) = 'text'
     OR typeof(NEW.tax1) = 'text'
     OR typeof(NEW.tax2) = 'text'
     OR typeof(NEW.tax3) = 'text'
     OR typeof(NEW.total_tax) = 'text'
BEGIN
    UPDATE setting_tax
       SET tax_vaile = CASE WHEN typeof(tax_vaile) = 'text' AND replace(replace(tax_vaile, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax_vaile, ',', ''), ' ', '') AS NUMERIC) ELSE tax_vaile END,
           tax1 = CASE WHEN typeof(tax1) = 'text' AND replace(replace(tax1, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax1, ',', ''), ' ', '') AS NUMERIC) ELSE tax1 END,
           tax2 = CASE WHEN typeof(tax2) = 'text' AND replace(replace(tax2, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax2, ',', ''), ' ', '') AS NUMERIC) ELSE tax2 END,
           tax3 = CASE WHEN typeof(tax3) = 'text' AND replace(replace(tax3, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax3, ',', ''), ' ', '') AS NUMERIC) ELSE tax3 END,
           total_tax = CASE WHEN typeof(total_tax) = 'text' AND replace(replace(total_tax, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_tax, ',', ''), ' ', '') AS NUMERIC) ELSE total_tax END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER setting_tax_numbers_update AFTER UPDATE OF tax_vaile, tax1, tax2, tax3, total_tax ON setting_tax
WHEN typeof(NEW.tax_vaile) = 'text'
     OR typeof(NEW.tax1) = 'text'
     OR typeof(NEW.tax2) = 'text'
     OR typeof(NEW.tax3) = 'text'
     OR typeof(NEW.total_tax) = 'text'
BEGIN
    UPDATE setting_tax
       SET tax_vaile = CASE WHEN typeof(tax_vaile) = 'text' AND replace(replace(tax_vaile, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax_vaile, ',', ''), ' ', '') AS NUMERIC) ELSE tax_vaile END,
           tax1 = CASE WHEN typeof(tax1) = 'text' AND replace(replace(tax1, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax1, ',', ''), ' ', '') AS NUMERIC) ELSE tax1 END,
           tax2 = CASE WHEN typeof(tax2) = 'text' AND replace(replace(tax2, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax2, ',', ''), ' ', '') AS NUMERIC) ELSE tax2 END,
           tax3 = CASE WHEN typeof(tax3) = 'text' AND replace(replace(tax3, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(tax3, ',', ''), ' ', '') AS NUMERIC) ELSE tax3 END,
           total_tax = CASE WHEN typeof(total_tax) = 'text' AND replace(replace(total_tax, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(total_tax, ',', ''), ' ', '') AS NUMERIC) ELSE total_tax END
     WHERE rowid = NEW.rowid;
END;

-- Printer settings (device names); newest row in force.
CREATE TABLE setting_print (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    pos TEXT COLLATE NOCASE CHECK (length(pos) <= 255),
    report TEXT COLLATE NOCASE CHECK (length(report) <= 255),
    cash TEXT COLLATE NOCASE CHECK (length(cash) <= 255)
);

-- General options: cash-window switch and receipt footer lines; newest row in
-- force.
CREATE TABLE setting_genaral (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    sele_money TEXT COLLATE NOCASE CHECK (length(sele_money) <= 10),
    line1 TEXT COLLATE NOCASE CHECK (length(line1) <= 100),
    line2 TEXT COLLATE NOCASE CHECK (length(line2) <= 100)
);

-- Backup options; newest row in force.
CREATE TABLE setting_backup (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    Backup1 TEXT COLLATE NOCASE CHECK (length(Backup1) <= 255),
    backup2 TEXT COLLATE NOCASE CHECK (length(backup2) <= 255),
    ens_ask TEXT COLLATE NOCASE CHECK (length(ens_ask) <= 20),
    sell_inv TEXT COLLATE NOCASE CHECK (length(sell_inv) <= 20),
    file_qty TEXT COLLATE NOCASE CHECK (length(file_qty) <= 10),
    datapath TEXT COLLATE NOCASE CHECK (length(datapath) <= 255),
    Auto_bak TEXT COLLATE NOCASE CHECK (length(Auto_bak) <= 20),
    auto_time TIME,
    Auto_file TEXT COLLATE NOCASE CHECK (length(Auto_file) <= 10)
);

-- Cost-code letters, one column per digit; newest row in force.
CREATE TABLE setting_Charcter (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    [0] TEXT COLLATE NOCASE CHECK (length([0]) <= 50),
    [1] TEXT COLLATE NOCASE CHECK (length([1]) <= 50),
    [2] TEXT COLLATE NOCASE CHECK (length([2]) <= 50),
    [3] TEXT COLLATE NOCASE CHECK (length([3]) <= 50),
    [4] TEXT COLLATE NOCASE CHECK (length([4]) <= 50),
    [5] TEXT COLLATE NOCASE CHECK (length([5]) <= 50),
    [6] TEXT COLLATE NOCASE CHECK (length([6]) <= 50),
    [7] TEXT COLLATE NOCASE CHECK (length([7]) <= 50),
    [8] TEXT COLLATE NOCASE CHECK (length([8]) <= 50),
    [9] TEXT COLLATE NOCASE CHECK (length([9]) <= 50),
    [date] DATE,
    [time] TIME
);

-- Start numbers of the documents and codes, as typed (leading zeros kept);
-- newest row in force.
CREATE TABLE setting_numer (
    Srno INTEGER PRIMARY KEY AUTOINCREMENT,
    [Sales Invoice] TEXT COLLATE NOCASE CHECK (length([Sales Invoice]) <= 50),
    [Sales Return] TEXT COLLATE NOCASE CHECK (length([Sales Return]) <= 50),
    [Purcheses Supply] TEXT COLLATE NOCASE CHECK (length([Purcheses Supply]) <= 50),
    [Purcheses Return] TEXT COLLATE NOCASE CHECK (length([Purcheses Return]) <= 50),
    [Inventry Item] TEXT COLLATE NOCASE CHECK (length([Inventry Item]) <= 50),
    [Customer Code] TEXT COLLATE NOCASE CHECK (length([Customer Code]) <= 50),
    [Supplyer Code] TEXT COLLATE NOCASE CHECK (length([Supplyer Code]) <= 50)
);

-- Non-inventory items (codes 1 to 100).
CREATE TABLE non_item (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    item TEXT COLLATE NOCASE CHECK (length(item) <= 150),
    cost_price NUMERIC,
    sell_price NUMERIC,
    [user] TEXT COLLATE NOCASE CHECK (length([user]) <= 50),
    [date] DATE,
    [time] TIME
);

CREATE TRIGGER non_item_numbers_insert AFTER INSERT ON non_item
WHEN typeof(NEW.cost_price) = 'text'
     OR typeof(NEW.sell_price) = 'text'
BEGIN
    UPDATE non_item
       SET cost_price = CASE WHEN typeof(cost_price) = 'text' AND replace(replace(cost_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cost_price, ',', ''), ' ', '') AS NUMERIC) ELSE cost_price END,
           sell_price = CASE WHEN typeof(sell_price) = 'text' AND replace(replace(sell_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_price, ',', ''), ' ', '') AS NUMERIC) ELSE sell_price END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER non_item_numbers_update AFTER UPDATE OF cost_price, sell_price ON non_item
WHEN typeof(NEW.cost_price) = 'text'
     OR typeof(NEW.sell_price) = 'text'
BEGIN
    UPDATE non_item
       SET cost_price = CASE WHEN typeof(cost_price) = 'text' AND replace(replace(cost_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(cost_price, ',', ''), ' ', '') AS NUMERIC) ELSE cost_price END,
           sell_price = CASE WHEN typeof(sell_price) = 'text' AND replace(replace(sell_price, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(sell_price, ',', ''), ' ', '') AS NUMERIC) ELSE sell_price END
     WHERE rowid = NEW.rowid;
END;

-- Users: one row per user name; passwords are salted slow hashes.
CREATE TABLE setting_username (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50),
    password TEXT COLLATE NOCASE CHECK (length(password) <= 255),
    password1 TEXT COLLATE NOCASE CHECK (length(password1) <= 255),
    name TEXT COLLATE NOCASE CHECK (length(name) <= 150)
);

-- Display and save rights: one row per save of a user's rights; Srno is the
-- save number the program gives.
CREATE TABLE pre_dis (
    Srno INTEGER,
    se TEXT COLLATE NOCASE CHECK (length(se) <= 20),
    sr TEXT COLLATE NOCASE CHECK (length(sr) <= 20),
    pur TEXT COLLATE NOCASE CHECK (length(pur) <= 20),
    purr TEXT COLLATE NOCASE CHECK (length(purr) <= 20),
    ni TEXT COLLATE NOCASE CHECK (length(ni) <= 20),
    nc TEXT COLLATE NOCASE CHECK (length(nc) <= 20),
    ns TEXT COLLATE NOCASE CHECK (length(ns) <= 20),
    rde TEXT COLLATE NOCASE CHECK (length(rde) <= 20),
    rme TEXT COLLATE NOCASE CHECK (length(rme) <= 20),
    ri TEXT COLLATE NOCASE CHECK (length(ri) <= 20),
    rc TEXT COLLATE NOCASE CHECK (length(rc) <= 20),
    rs TEXT COLLATE NOCASE CHECK (length(rs) <= 20),
    rsel TEXT COLLATE NOCASE CHECK (length(rsel) <= 20),
    rsr TEXT COLLATE NOCASE CHECK (length(rsr) <= 20),
    rpur TEXT COLLATE NOCASE CHECK (length(rpur) <= 20),
    rpr TEXT COLLATE NOCASE CHECK (length(rpr) <= 20),
    rroi TEXT COLLATE NOCASE CHECK (length(rroi) <= 20),
    rit TEXT COLLATE NOCASE CHECK (length(rit) <= 20),
    rgp TEXT COLLATE NOCASE CHECK (length(rgp) <= 20),
    sett TEXT COLLATE NOCASE CHECK (length(sett) <= 20),
    back TEXT COLLATE NOCASE CHECK (length(back) <= 20),
    [date] DATE,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50)
);

-- Print rights, one row per save (same srno as the save's pre_dis row).
CREATE TABLE pre_print (
    srno INTEGER,
    se TEXT COLLATE NOCASE CHECK (length(se) <= 20),
    sr TEXT COLLATE NOCASE CHECK (length(sr) <= 20),
    pur TEXT COLLATE NOCASE CHECK (length(pur) <= 20),
    pr TEXT COLLATE NOCASE CHECK (length(pr) <= 20),
    rde TEXT COLLATE NOCASE CHECK (length(rde) <= 20),
    rme TEXT COLLATE NOCASE CHECK (length(rme) <= 20),
    ri TEXT COLLATE NOCASE CHECK (length(ri) <= 20),
    rc TEXT COLLATE NOCASE CHECK (length(rc) <= 20),
    rs TEXT COLLATE NOCASE CHECK (length(rs) <= 20),
    rsel TEXT COLLATE NOCASE CHECK (length(rsel) <= 20),
    rse TEXT COLLATE NOCASE CHECK (length(rse) <= 20),
    rpur TEXT COLLATE NOCASE CHECK (length(rpur) <= 20),
    rpr TEXT COLLATE NOCASE CHECK (length(rpr) <= 20),
    rroi TEXT COLLATE NOCASE CHECK (length(rroi) <= 20),
    rit TEXT COLLATE NOCASE CHECK (length(rit) <= 20),
    rgp TEXT COLLATE NOCASE CHECK (length(rgp) <= 20),
    [date] DATE,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50)
);

-- Edit rights, one row per save (same srno as the save's pre_dis row).
CREATE TABLE pre_edit (
    srno INTEGER,
    ri TEXT COLLATE NOCASE CHECK (length(ri) <= 20),
    rc TEXT COLLATE NOCASE CHECK (length(rc) <= 20),
    rs TEXT COLLATE NOCASE CHECK (length(rs) <= 20),
    [date] DATE,
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50)
);

-- Backup log: one row per backup of any kind (blanks inside the values are
-- kept).
CREATE TABLE backup_d (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    backup_w TEXT COLLATE NOCASE CHECK (length(backup_w) <= 50),
    backup_u TEXT COLLATE NOCASE CHECK (length(backup_u) <= 50),
    [date] DATE,
    [time] TIME,
    path TEXT COLLATE NOCASE CHECK (length(path) <= 255),
    file_name TEXT COLLATE NOCASE CHECK (length(file_name) <= 255),
    username TEXT COLLATE NOCASE CHECK (length(username) <= 50)
);

-- Automatic backups: srno numbers the backup file of the row.
CREATE TABLE backup_coun (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    bbb TIME,
    [date] DATE
);

-- The non-inventory items as the settings tab lists them, in the order they
-- were saved.
CREATE VIEW non_item1 AS
    SELECT srno, item_code AS Item_code, item, cost_price, sell_price, [user], [date], [time]
    FROM non_item ORDER BY srno;

-- The look-ups the windows make.
CREATE INDEX in_out_date ON in_out(date);
CREATE INDEX total_cost_date ON total_cost(date);
CREATE INDEX non_item_item_code ON non_item(item_code);
CREATE INDEX setting_username_username ON setting_username(username);
CREATE INDEX pre_dis_username_Srno ON pre_dis(username, Srno);
CREATE INDEX pre_print_username_srno ON pre_print(username, srno);
CREATE INDEX pre_edit_username_srno ON pre_edit(username, srno);
CREATE INDEX backup_coun_date ON backup_coun(date);

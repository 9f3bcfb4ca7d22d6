-- Several tills on one shop.
--
-- doc_number: every document number and master code that has been given,
-- once per kind. A save takes its number here inside its own transaction;
-- the unique key keeps two saves from ever writing the same number, on any
-- database engine. Filled from the documents and masters a shop already
-- holds.
CREATE TABLE doc_number (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT COLLATE NOCASE CHECK (length(kind) <= 50),
    number TEXT COLLATE NOCASE CHECK (length(number) <= 50),
    UNIQUE (kind, number)
);

INSERT INTO doc_number (kind, number)
    SELECT 'invoice', sales_invoice FROM sale_invoice WHERE sales_invoice IS NOT NULL
    GROUP BY sales_invoice ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'sales return', seles_return_code FROM seles_return WHERE seles_return_code IS NOT NULL
    GROUP BY seles_return_code ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'purchase', purchse_code FROM purchase WHERE purchse_code IS NOT NULL
    GROUP BY purchse_code ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'purchase return', puchase_return_code FROM puchase_return WHERE puchase_return_code IS NOT NULL
    GROUP BY puchase_return_code ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'item', Item_code FROM new_item1 WHERE Item_code IS NOT NULL
    GROUP BY Item_code ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'customer', custem_code FROM new_custem1 WHERE custem_code IS NOT NULL
    GROUP BY custem_code ORDER BY min(srno);
INSERT INTO doc_number (kind, number)
    SELECT 'supplier', supplier_code FROM supplier1 WHERE supplier_code IS NOT NULL
    GROUP BY supplier_code ORDER BY min(srno);

-- save_turn: one row. Every document save writes it first, so saves from
-- several tills take their turns one after the other and each reads the
-- stock, batches and numbers as the previous save left them.
CREATE TABLE save_turn (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    turn INTEGER NOT NULL DEFAULT 0
);
INSERT INTO save_turn (turn) VALUES (0);

-- The till (and user) a held sale or parked purchase was put aside at. Rows held
-- before a shop had tills carry none and come back to the first till that
-- opens the window.
ALTER TABLE tempry_save_sales ADD COLUMN till TEXT COLLATE NOCASE CHECK (length(till) <= 100);
ALTER TABLE tempry_save_sales ADD COLUMN user_name TEXT COLLATE NOCASE CHECK (length(user_name) <= 50);
ALTER TABLE temparli_purchse ADD COLUMN till TEXT COLLATE NOCASE CHECK (length(till) <= 100);

-- The reorder list and the report tables a print fills from the list on screen
-- (empty between prints; srno is the row's place in the list).
-- Amount and quantity columns are NUMERIC; the triggers after each table turn
-- a shown amount written into them ("1,250.00 ", ".50", "") into its number.

-- Inventory report.
CREATE TABLE report_inventy_item (
    srno INTEGER,
    Code TEXT COLLATE NOCASE CHECK (length(Code) <= 50),
    Item TEXT COLLATE NOCASE CHECK (length(Item) <= 150),
    [SIH Qty] NUMERIC,
    [Sell Rate] NUMERIC,
    [Last Cost] NUMERIC,
    [Avrg Cost] NUMERIC,
    [Last Date Pur] DATE,
    [Last Date Sold] DATE,
    [Avrg Qty Sold PM] NUMERIC,
    [SIH Cost Value] NUMERIC,
    [ROL Qty] NUMERIC
);

CREATE TRIGGER report_inventy_item_numbers_insert AFTER INSERT ON report_inventy_item
WHEN typeof(NEW.[SIH Qty]) = 'text'
     OR typeof(NEW.[Sell Rate]) = 'text'
     OR typeof(NEW.[Last Cost]) = 'text'
     OR typeof(NEW.[Avrg Cost]) = 'text'
     OR typeof(NEW.[Avrg Qty Sold PM]) = 'text'
     OR typeof(NEW.[SIH Cost Value]) = 'text'
     OR typeof(NEW.[ROL Qty]) = 'text'
BEGIN
    UPDATE report_inventy_item
       SET [SIH Qty] = CASE WHEN typeof([SIH Qty]) = 'text' AND replace(replace([SIH Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([SIH Qty], ',', ''), ' ', '') AS NUMERIC) ELSE [SIH Qty] END,
           [Sell Rate] = CASE WHEN typeof([Sell Rate]) = 'text' AND replace(replace([Sell Rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Sell Rate], ',', ''), ' ', '') AS NUMERIC) ELSE [Sell Rate] END,
           [Last Cost] = CASE WHEN typeof([Last Cost]) = 'text' AND replace(replace([Last Cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Last Cost], ',', ''), ' ', '') AS NUMERIC) ELSE [Last Cost] END,
           [Avrg Cost] = CASE WHEN typeof([Avrg Cost]) = 'text' AND replace(replace([Avrg Cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Cost], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Cost] END,
           [Avrg Qty Sold PM] = CASE WHEN typeof([Avrg Qty Sold PM]) = 'text' AND replace(replace([Avrg Qty Sold PM], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Qty Sold PM], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Qty Sold PM] END,
           [SIH Cost Value] = CASE WHEN typeof([SIH Cost Value]) = 'text' AND replace(replace([SIH Cost Value], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([SIH Cost Value], ',', ''), ' ', '') AS NUMERIC) ELSE [SIH Cost Value] END,
           [ROL Qty] = CASE WHEN typeof([ROL Qty]) = 'text' AND replace(replace([ROL Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([ROL Qty], ',', ''), ' ', '') AS NUMERIC) ELSE [ROL Qty] END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_inventy_item_numbers_update AFTER UPDATE OF [SIH Qty], [Sell Rate], [Last Cost], [Avrg Cost], [Avrg Qty Sold PM], [SIH Cost Value], [ROL Qty] ON report_inventy_item
WHEN typeof(NEW.[SIH Qty]) = 'text'
     OR typeof(NEW.[Sell Rate]) = 'text'
     OR typeof(NEW.[Last Cost]) = 'text'
     OR typeof(NEW.[Avrg Cost]) = 'text'
     OR typeof(NEW.[Avrg Qty Sold PM]) = 'text'
     OR typeof(NEW.[SIH Cost Value]) = 'text'
     OR typeof(NEW.[ROL Qty]) = 'text'
BEGIN
    UPDATE report_inventy_item
       SET [SIH Qty] = CASE WHEN typeof([SIH Qty]) = 'text' AND replace(replace([SIH Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([SIH Qty], ',', ''), ' ', '') AS NUMERIC) ELSE [SIH Qty] END,
           [Sell Rate] = CASE WHEN typeof([Sell Rate]) = 'text' AND replace(replace([Sell Rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Sell Rate], ',', ''), ' ', '') AS NUMERIC) ELSE [Sell Rate] END,
           [Last Cost] = CASE WHEN typeof([Last Cost]) = 'text' AND replace(replace([Last Cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Last Cost], ',', ''), ' ', '') AS NUMERIC) ELSE [Last Cost] END,
           [Avrg Cost] = CASE WHEN typeof([Avrg Cost]) = 'text' AND replace(replace([Avrg Cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Cost], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Cost] END,
           [Avrg Qty Sold PM] = CASE WHEN typeof([Avrg Qty Sold PM]) = 'text' AND replace(replace([Avrg Qty Sold PM], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Qty Sold PM], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Qty Sold PM] END,
           [SIH Cost Value] = CASE WHEN typeof([SIH Cost Value]) = 'text' AND replace(replace([SIH Cost Value], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([SIH Cost Value], ',', ''), ' ', '') AS NUMERIC) ELSE [SIH Cost Value] END,
           [ROL Qty] = CASE WHEN typeof([ROL Qty]) = 'text' AND replace(replace([ROL Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([ROL Qty], ',', ''), ' ', '') AS NUMERIC) ELSE [ROL Qty] END
     WHERE rowid = NEW.rowid;
END;

-- Reorder report (the purchase date as the list shows it).
CREATE TABLE Report_reoder_qty (
    Srno INTEGER,
    Item_Code TEXT COLLATE NOCASE CHECK (length(Item_Code) <= 50),
    Item TEXT COLLATE NOCASE CHECK (length(Item) <= 150),
    Supplier TEXT COLLATE NOCASE CHECK (length(Supplier) <= 150),
    SIH_Qty NUMERIC,
    Last_Pur_Date TEXT COLLATE NOCASE CHECK (length(Last_Pur_Date) <= 50),
    Last_Pur_Qty NUMERIC,
    Last_Pur_Rate NUMERIC,
    Amount NUMERIC
);

CREATE TRIGGER Report_reoder_qty_numbers_insert AFTER INSERT ON Report_reoder_qty
WHEN typeof(NEW.SIH_Qty) = 'text'
     OR typeof(NEW.Last_Pur_Qty) = 'text'
     OR typeof(NEW.Last_Pur_Rate) = 'text'
     OR typeof(NEW.Amount) = 'text'
BEGIN
    UPDATE Report_reoder_qty
       SET SIH_Qty = CASE WHEN typeof(SIH_Qty) = 'text' AND replace(replace(SIH_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Qty END,
           Last_Pur_Qty = CASE WHEN typeof(Last_Pur_Qty) = 'text' AND replace(replace(Last_Pur_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Last_Pur_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Last_Pur_Qty END,
           Last_Pur_Rate = CASE WHEN typeof(Last_Pur_Rate) = 'text' AND replace(replace(Last_Pur_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Last_Pur_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Last_Pur_Rate END,
           Amount = CASE WHEN typeof(Amount) = 'text' AND replace(replace(Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Amount END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Report_reoder_qty_numbers_update AFTER UPDATE OF SIH_Qty, Last_Pur_Qty, Last_Pur_Rate, Amount ON Report_reoder_qty
WHEN typeof(NEW.SIH_Qty) = 'text'
     OR typeof(NEW.Last_Pur_Qty) = 'text'
     OR typeof(NEW.Last_Pur_Rate) = 'text'
     OR typeof(NEW.Amount) = 'text'
BEGIN
    UPDATE Report_reoder_qty
       SET SIH_Qty = CASE WHEN typeof(SIH_Qty) = 'text' AND replace(replace(SIH_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Qty END,
           Last_Pur_Qty = CASE WHEN typeof(Last_Pur_Qty) = 'text' AND replace(replace(Last_Pur_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Last_Pur_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Last_Pur_Qty END,
           Last_Pur_Rate = CASE WHEN typeof(Last_Pur_Rate) = 'text' AND replace(replace(Last_Pur_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Last_Pur_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Last_Pur_Rate END,
           Amount = CASE WHEN typeof(Amount) = 'text' AND replace(replace(Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Amount END
     WHERE rowid = NEW.rowid;
END;

-- Invoice list report.
CREATE TABLE report_seles_invoice (
    Srno INTEGER,
    Invoice TEXT COLLATE NOCASE CHECK (length(Invoice) <= 50),
    Customer TEXT COLLATE NOCASE CHECK (length(Customer) <= 150),
    [Date] DATE,
    Total_Amount NUMERIC,
    Tax_Amount NUMERIC,
    Gross_Amount NUMERIC,
    Discount NUMERIC,
    Net_Amount NUMERIC,
    Sales_Rtn_Amt NUMERIC
);

CREATE TRIGGER report_seles_invoice_numbers_insert AFTER INSERT ON report_seles_invoice
WHEN typeof(NEW.Total_Amount) = 'text'
     OR typeof(NEW.Tax_Amount) = 'text'
     OR typeof(NEW.Gross_Amount) = 'text'
     OR typeof(NEW.Discount) = 'text'
     OR typeof(NEW.Net_Amount) = 'text'
     OR typeof(NEW.Sales_Rtn_Amt) = 'text'
BEGIN
    UPDATE report_seles_invoice
       SET Total_Amount = CASE WHEN typeof(Total_Amount) = 'text' AND replace(replace(Total_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Amount END,
           Tax_Amount = CASE WHEN typeof(Tax_Amount) = 'text' AND replace(replace(Tax_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amount END,
           Gross_Amount = CASE WHEN typeof(Gross_Amount) = 'text' AND replace(replace(Gross_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Amount END,
           Discount = CASE WHEN typeof(Discount) = 'text' AND replace(replace(Discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Discount, ',', ''), ' ', '') AS NUMERIC) ELSE Discount END,
           Net_Amount = CASE WHEN typeof(Net_Amount) = 'text' AND replace(replace(Net_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Net_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Net_Amount END,
           Sales_Rtn_Amt = CASE WHEN typeof(Sales_Rtn_Amt) = 'text' AND replace(replace(Sales_Rtn_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Amt END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_seles_invoice_numbers_update AFTER UPDATE OF Total_Amount, Tax_Amount, Gross_Amount, Discount, Net_Amount, Sales_Rtn_Amt ON report_seles_invoice
WHEN typeof(NEW.Total_Amount) = 'text'
     OR typeof(NEW.Tax_Amount) = 'text'
     OR typeof(NEW.Gross_Amount) = 'text'
     OR typeof(NEW.Discount) = 'text'
     OR typeof(NEW.Net_Amount) = 'text'
     OR typeof(NEW.Sales_Rtn_Amt) = 'text'
BEGIN
    UPDATE report_seles_invoice
       SET Total_Amount = CASE WHEN typeof(Total_Amount) = 'text' AND replace(replace(Total_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Amount END,
           Tax_Amount = CASE WHEN typeof(Tax_Amount) = 'text' AND replace(replace(Tax_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amount END,
           Gross_Amount = CASE WHEN typeof(Gross_Amount) = 'text' AND replace(replace(Gross_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Amount END,
           Discount = CASE WHEN typeof(Discount) = 'text' AND replace(replace(Discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Discount, ',', ''), ' ', '') AS NUMERIC) ELSE Discount END,
           Net_Amount = CASE WHEN typeof(Net_Amount) = 'text' AND replace(replace(Net_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Net_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Net_Amount END,
           Sales_Rtn_Amt = CASE WHEN typeof(Sales_Rtn_Amt) = 'text' AND replace(replace(Sales_Rtn_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Amt END
     WHERE rowid = NEW.rowid;
END;

-- Sales-return list report.
CREATE TABLE report_seles_Rtn (
    Srno INTEGER,
    Sales_Rtn TEXT COLLATE NOCASE CHECK (length(Sales_Rtn) <= 50),
    Customer TEXT COLLATE NOCASE CHECK (length(Customer) <= 150),
    [Date] DATE,
    Total_Refund_Am NUMERIC,
    Total_Rtn_Qty NUMERIC,
    Sales_Inv TEXT COLLATE NOCASE CHECK (length(Sales_Inv) <= 50),
    Sales_Inv_Date DATE,
    Sales_Inv_Amt NUMERIC,
    Sales_Inv_Qty NUMERIC
);

CREATE TRIGGER report_seles_Rtn_numbers_insert AFTER INSERT ON report_seles_Rtn
WHEN typeof(NEW.Total_Refund_Am) = 'text'
     OR typeof(NEW.Total_Rtn_Qty) = 'text'
     OR typeof(NEW.Sales_Inv_Amt) = 'text'
     OR typeof(NEW.Sales_Inv_Qty) = 'text'
BEGIN
    UPDATE report_seles_Rtn
       SET Total_Refund_Am = CASE WHEN typeof(Total_Refund_Am) = 'text' AND replace(replace(Total_Refund_Am, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Refund_Am, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Refund_Am END,
           Total_Rtn_Qty = CASE WHEN typeof(Total_Rtn_Qty) = 'text' AND replace(replace(Total_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Rtn_Qty END,
           Sales_Inv_Amt = CASE WHEN typeof(Sales_Inv_Amt) = 'text' AND replace(replace(Sales_Inv_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Inv_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Inv_Amt END,
           Sales_Inv_Qty = CASE WHEN typeof(Sales_Inv_Qty) = 'text' AND replace(replace(Sales_Inv_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Inv_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Inv_Qty END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_seles_Rtn_numbers_update AFTER UPDATE OF Total_Refund_Am, Total_Rtn_Qty, Sales_Inv_Amt, Sales_Inv_Qty ON report_seles_Rtn
WHEN typeof(NEW.Total_Refund_Am) = 'text'
     OR typeof(NEW.Total_Rtn_Qty) = 'text'
     OR typeof(NEW.Sales_Inv_Amt) = 'text'
     OR typeof(NEW.Sales_Inv_Qty) = 'text'
BEGIN
    UPDATE report_seles_Rtn
       SET Total_Refund_Am = CASE WHEN typeof(Total_Refund_Am) = 'text' AND replace(replace(Total_Refund_Am, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Refund_Am, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Refund_Am END,
           Total_Rtn_Qty = CASE WHEN typeof(Total_Rtn_Qty) = 'text' AND replace(replace(Total_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Rtn_Qty END,
           Sales_Inv_Amt = CASE WHEN typeof(Sales_Inv_Amt) = 'text' AND replace(replace(Sales_Inv_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Inv_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Inv_Amt END,
           Sales_Inv_Qty = CASE WHEN typeof(Sales_Inv_Qty) = 'text' AND replace(replace(Sales_Inv_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Inv_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Inv_Qty END
     WHERE rowid = NEW.rowid;
END;

-- Purchase list report (the return date as the list shows it).
CREATE TABLE report_pur_supplier (
    srno INTEGER,
    Pur_Supply TEXT COLLATE NOCASE CHECK (length(Pur_Supply) <= 50),
    Supplier TEXT COLLATE NOCASE CHECK (length(Supplier) <= 150),
    [Date] DATE,
    Pur_Supply_Amt NUMERIC,
    Pur_Suppy_Qty NUMERIC,
    Pur_Return TEXT COLLATE NOCASE CHECK (length(Pur_Return) <= 50),
    Pur_Return_Date TEXT COLLATE NOCASE CHECK (length(Pur_Return_Date) <= 50),
    Pur_Return_Amt NUMERIC,
    Pur_Return_Qty NUMERIC
);

CREATE TRIGGER report_pur_supplier_numbers_insert AFTER INSERT ON report_pur_supplier
WHEN typeof(NEW.Pur_Supply_Amt) = 'text'
     OR typeof(NEW.Pur_Suppy_Qty) = 'text'
     OR typeof(NEW.Pur_Return_Amt) = 'text'
     OR typeof(NEW.Pur_Return_Qty) = 'text'
BEGIN
    UPDATE report_pur_supplier
       SET Pur_Supply_Amt = CASE WHEN typeof(Pur_Supply_Amt) = 'text' AND replace(replace(Pur_Supply_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Supply_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Supply_Amt END,
           Pur_Suppy_Qty = CASE WHEN typeof(Pur_Suppy_Qty) = 'text' AND replace(replace(Pur_Suppy_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Suppy_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Suppy_Qty END,
           Pur_Return_Amt = CASE WHEN typeof(Pur_Return_Amt) = 'text' AND replace(replace(Pur_Return_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Return_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Return_Amt END,
           Pur_Return_Qty = CASE WHEN typeof(Pur_Return_Qty) = 'text' AND replace(replace(Pur_Return_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Return_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Return_Qty END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_pur_supplier_numbers_update AFTER UPDATE OF Pur_Supply_Amt, Pur_Suppy_Qty, Pur_Return_Amt, Pur_Return_Qty ON report_pur_supplier
WHEN typeof(NEW.Pur_Supply_Amt) = 'text'
     OR typeof(NEW.Pur_Suppy_Qty) = 'text'
     OR typeof(NEW.Pur_Return_Amt) = 'text'
     OR typeof(NEW.Pur_Return_Qty) = 'text'
BEGIN
    UPDATE report_pur_supplier
       SET Pur_Supply_Amt = CASE WHEN typeof(Pur_Supply_Amt) = 'text' AND replace(replace(Pur_Supply_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Supply_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Supply_Amt END,
           Pur_Suppy_Qty = CASE WHEN typeof(Pur_Suppy_Qty) = 'text' AND replace(replace(Pur_Suppy_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Suppy_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Suppy_Qty END,
           Pur_Return_Amt = CASE WHEN typeof(Pur_Return_Amt) = 'text' AND replace(replace(Pur_Return_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Return_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Return_Amt END,
           Pur_Return_Qty = CASE WHEN typeof(Pur_Return_Qty) = 'text' AND replace(replace(Pur_Return_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Return_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Return_Qty END
     WHERE rowid = NEW.rowid;
END;

-- Purchase-return list report.
CREATE TABLE Report_pur_ren (
    srno INTEGER,
    Pur_Rtn TEXT COLLATE NOCASE CHECK (length(Pur_Rtn) <= 50),
    Supplier TEXT COLLATE NOCASE CHECK (length(Supplier) <= 150),
    [date] DATE,
    Total_refund_Amt NUMERIC,
    Total_rtn_qty NUMERIC,
    Pur_supply TEXT COLLATE NOCASE CHECK (length(Pur_supply) <= 50),
    Pur_sub_date DATE,
    Pur_sub_Amt NUMERIC,
    Pur_sup_Qty NUMERIC
);

CREATE TRIGGER Report_pur_ren_numbers_insert AFTER INSERT ON Report_pur_ren
WHEN typeof(NEW.Total_refund_Amt) = 'text'
     OR typeof(NEW.Total_rtn_qty) = 'text'
     OR typeof(NEW.Pur_sub_Amt) = 'text'
     OR typeof(NEW.Pur_sup_Qty) = 'text'
BEGIN
    UPDATE Report_pur_ren
       SET Total_refund_Amt = CASE WHEN typeof(Total_refund_Amt) = 'text' AND replace(replace(Total_refund_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_refund_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Total_refund_Amt END,
           Total_rtn_qty = CASE WHEN typeof(Total_rtn_qty) = 'text' AND replace(replace(Total_rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE Total_rtn_qty END,
           Pur_sub_Amt = CASE WHEN typeof(Pur_sub_Amt) = 'text' AND replace(replace(Pur_sub_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_sub_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_sub_Amt END,
           Pur_sup_Qty = CASE WHEN typeof(Pur_sup_Qty) = 'text' AND replace(replace(Pur_sup_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_sup_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_sup_Qty END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Report_pur_ren_numbers_update AFTER UPDATE OF Total_refund_Amt, Total_rtn_qty, Pur_sub_Amt, Pur_sup_Qty ON Report_pur_ren
WHEN typeof(NEW.Total_refund_Amt) = 'text'
     OR typeof(NEW.Total_rtn_qty) = 'text'
     OR typeof(NEW.Pur_sub_Amt) = 'text'
     OR typeof(NEW.Pur_sup_Qty) = 'text'
BEGIN
    UPDATE Report_pur_ren
       SET Total_refund_Amt = CASE WHEN typeof(Total_refund_Amt) = 'text' AND replace(replace(Total_refund_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_refund_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Total_refund_Amt END,
           Total_rtn_qty = CASE WHEN typeof(Total_rtn_qty) = 'text' AND replace(replace(Total_rtn_qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_rtn_qty, ',', ''), ' ', '') AS NUMERIC) ELSE Total_rtn_qty END,
           Pur_sub_Amt = CASE WHEN typeof(Pur_sub_Amt) = 'text' AND replace(replace(Pur_sub_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_sub_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_sub_Amt END,
           Pur_sup_Qty = CASE WHEN typeof(Pur_sup_Qty) = 'text' AND replace(replace(Pur_sup_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_sup_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_sup_Qty END
     WHERE rowid = NEW.rowid;
END;

-- Customers report (the last date as the list shows it).
CREATE TABLE report_custam (
    srno INTEGER,
    Code TEXT COLLATE NOCASE CHECK (length(Code) <= 50),
    Customer TEXT COLLATE NOCASE CHECK (length(Customer) <= 150),
    Address TEXT COLLATE NOCASE CHECK (length(Address) <= 200),
    City TEXT COLLATE NOCASE CHECK (length(City) <= 100),
    [Tel No] TEXT COLLATE NOCASE CHECK (length([Tel No]) <= 50),
    [Total Sales] NUMERIC,
    [Avrg Sales PM] NUMERIC,
    [Last Date Sold] TEXT COLLATE NOCASE CHECK (length([Last Date Sold]) <= 50)
);

CREATE TRIGGER report_custam_numbers_insert AFTER INSERT ON report_custam
WHEN typeof(NEW.[Total Sales]) = 'text'
     OR typeof(NEW.[Avrg Sales PM]) = 'text'
BEGIN
    UPDATE report_custam
       SET [Total Sales] = CASE WHEN typeof([Total Sales]) = 'text' AND replace(replace([Total Sales], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Total Sales], ',', ''), ' ', '') AS NUMERIC) ELSE [Total Sales] END,
           [Avrg Sales PM] = CASE WHEN typeof([Avrg Sales PM]) = 'text' AND replace(replace([Avrg Sales PM], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Sales PM], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Sales PM] END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_custam_numbers_update AFTER UPDATE OF [Total Sales], [Avrg Sales PM] ON report_custam
WHEN typeof(NEW.[Total Sales]) = 'text'
     OR typeof(NEW.[Avrg Sales PM]) = 'text'
BEGIN
    UPDATE report_custam
       SET [Total Sales] = CASE WHEN typeof([Total Sales]) = 'text' AND replace(replace([Total Sales], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Total Sales], ',', ''), ' ', '') AS NUMERIC) ELSE [Total Sales] END,
           [Avrg Sales PM] = CASE WHEN typeof([Avrg Sales PM]) = 'text' AND replace(replace([Avrg Sales PM], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace([Avrg Sales PM], ',', ''), ' ', '') AS NUMERIC) ELSE [Avrg Sales PM] END
     WHERE rowid = NEW.rowid;
END;

-- Suppliers report (the last date as the list shows it).
CREATE TABLE report_supply (
    srno INTEGER,
    Code TEXT COLLATE NOCASE CHECK (length(Code) <= 50),
    Supplier TEXT COLLATE NOCASE CHECK (length(Supplier) <= 150),
    Address TEXT COLLATE NOCASE CHECK (length(Address) <= 200),
    City TEXT COLLATE NOCASE CHECK (length(City) <= 100),
    Tel_No TEXT COLLATE NOCASE CHECK (length(Tel_No) <= 50),
    Total_Pur NUMERIC,
    Avrg_Pur_PM NUMERIC,
    Last_Date_Pur TEXT COLLATE NOCASE CHECK (length(Last_Date_Pur) <= 50)
);

CREATE TRIGGER report_supply_numbers_insert AFTER INSERT ON report_supply
WHEN typeof(NEW.Total_Pur) = 'text'
     OR typeof(NEW.Avrg_Pur_PM) = 'text'
BEGIN
    UPDATE report_supply
       SET Total_Pur = CASE WHEN typeof(Total_Pur) = 'text' AND replace(replace(Total_Pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Pur, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Pur END,
           Avrg_Pur_PM = CASE WHEN typeof(Avrg_Pur_PM) = 'text' AND replace(replace(Avrg_Pur_PM, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Avrg_Pur_PM, ',', ''), ' ', '') AS NUMERIC) ELSE Avrg_Pur_PM END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER report_supply_numbers_update AFTER UPDATE OF Total_Pur, Avrg_Pur_PM ON report_supply
WHEN typeof(NEW.Total_Pur) = 'text'
     OR typeof(NEW.Avrg_Pur_PM) = 'text'
BEGIN
    UPDATE report_supply
       SET Total_Pur = CASE WHEN typeof(Total_Pur) = 'text' AND replace(replace(Total_Pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Pur, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Pur END,
           Avrg_Pur_PM = CASE WHEN typeof(Avrg_Pur_PM) = 'text' AND replace(replace(Avrg_Pur_PM, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Avrg_Pur_PM, ',', ''), ' ', '') AS NUMERIC) ELSE Avrg_Pur_PM END
     WHERE rowid = NEW.rowid;
END;

-- Item transaction report.
CREATE TABLE Report_item_trn (
    srno INTEGER,
    [Date] DATE,
    [time] TIME,
    Sales_Inv TEXT COLLATE NOCASE CHECK (length(Sales_Inv) <= 50),
    Sales_Rtn TEXT COLLATE NOCASE CHECK (length(Sales_Rtn) <= 50),
    Pur_Sup TEXT COLLATE NOCASE CHECK (length(Pur_Sup) <= 50),
    Pur_Rtn TEXT COLLATE NOCASE CHECK (length(Pur_Rtn) <= 50),
    Sell_Rate NUMERIC,
    Sales_Rtn_Rate NUMERIC,
    Pur_Sup_Rate NUMERIC,
    Pur_Rtn_Rate NUMERIC,
    Sell_Qty NUMERIC,
    Sales_Rtn_Qty NUMERIC,
    Pur_Sup_Qty NUMERIC,
    Pur_Rtn_Qty NUMERIC,
    Bal_SIH_Qty NUMERIC,
    Avrg_Cost NUMERIC,
    SIH_Cost_Value NUMERIC
);

CREATE TRIGGER Report_item_trn_numbers_insert AFTER INSERT ON Report_item_trn
WHEN typeof(NEW.Sell_Rate) = 'text'
     OR typeof(NEW.Sales_Rtn_Rate) = 'text'
     OR typeof(NEW.Pur_Sup_Rate) = 'text'
     OR typeof(NEW.Pur_Rtn_Rate) = 'text'
     OR typeof(NEW.Sell_Qty) = 'text'
     OR typeof(NEW.Sales_Rtn_Qty) = 'text'
     OR typeof(NEW.Pur_Sup_Qty) = 'text'
     OR typeof(NEW.Pur_Rtn_Qty) = 'text'
     OR typeof(NEW.Bal_SIH_Qty) = 'text'
     OR typeof(NEW.Avrg_Cost) = 'text'
     OR typeof(NEW.SIH_Cost_Value) = 'text'
BEGIN
    UPDATE Report_item_trn
       SET Sell_Rate = CASE WHEN typeof(Sell_Rate) = 'text' AND replace(replace(Sell_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_Rate END,
           Sales_Rtn_Rate = CASE WHEN typeof(Sales_Rtn_Rate) = 'text' AND replace(replace(Sales_Rtn_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Rate END,
           Pur_Sup_Rate = CASE WHEN typeof(Pur_Sup_Rate) = 'text' AND replace(replace(Pur_Sup_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Sup_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Sup_Rate END,
           Pur_Rtn_Rate = CASE WHEN typeof(Pur_Rtn_Rate) = 'text' AND replace(replace(Pur_Rtn_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Rate END,
           Sell_Qty = CASE WHEN typeof(Sell_Qty) = 'text' AND replace(replace(Sell_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_Qty END,
           Sales_Rtn_Qty = CASE WHEN typeof(Sales_Rtn_Qty) = 'text' AND replace(replace(Sales_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Qty END,
           Pur_Sup_Qty = CASE WHEN typeof(Pur_Sup_Qty) = 'text' AND replace(replace(Pur_Sup_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Sup_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Sup_Qty END,
           Pur_Rtn_Qty = CASE WHEN typeof(Pur_Rtn_Qty) = 'text' AND replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Qty END,
           Bal_SIH_Qty = CASE WHEN typeof(Bal_SIH_Qty) = 'text' AND replace(replace(Bal_SIH_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Bal_SIH_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Bal_SIH_Qty END,
           Avrg_Cost = CASE WHEN typeof(Avrg_Cost) = 'text' AND replace(replace(Avrg_Cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Avrg_Cost, ',', ''), ' ', '') AS NUMERIC) ELSE Avrg_Cost END,
           SIH_Cost_Value = CASE WHEN typeof(SIH_Cost_Value) = 'text' AND replace(replace(SIH_Cost_Value, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Cost_Value, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Cost_Value END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Report_item_trn_numbers_update AFTER UPDATE OF Sell_Rate, Sales_Rtn_Rate, Pur_Sup_Rate, Pur_Rtn_Rate, Sell_Qty, Sales_Rtn_Qty, Pur_Sup_Qty, Pur_Rtn_Qty, Bal_SIH_Qty, Avrg_Cost, SIH_Cost_Value ON Report_item_trn
WHEN typeof(NEW.Sell_Rate) = 'text'
     OR typeof(NEW.Sales_Rtn_Rate) = 'text'
     OR typeof(NEW.Pur_Sup_Rate) = 'text'
     OR typeof(NEW.Pur_Rtn_Rate) = 'text'
     OR typeof(NEW.Sell_Qty) = 'text'
     OR typeof(NEW.Sales_Rtn_Qty) = 'text'
     OR typeof(NEW.Pur_Sup_Qty) = 'text'
     OR typeof(NEW.Pur_Rtn_Qty) = 'text'
     OR typeof(NEW.Bal_SIH_Qty) = 'text'
     OR typeof(NEW.Avrg_Cost) = 'text'
     OR typeof(NEW.SIH_Cost_Value) = 'text'
BEGIN
    UPDATE Report_item_trn
       SET Sell_Rate = CASE WHEN typeof(Sell_Rate) = 'text' AND replace(replace(Sell_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_Rate END,
           Sales_Rtn_Rate = CASE WHEN typeof(Sales_Rtn_Rate) = 'text' AND replace(replace(Sales_Rtn_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Rate END,
           Pur_Sup_Rate = CASE WHEN typeof(Pur_Sup_Rate) = 'text' AND replace(replace(Pur_Sup_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Sup_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Sup_Rate END,
           Pur_Rtn_Rate = CASE WHEN typeof(Pur_Rtn_Rate) = 'text' AND replace(replace(Pur_Rtn_Rate, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Rate, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Rate END,
           Sell_Qty = CASE WHEN typeof(Sell_Qty) = 'text' AND replace(replace(Sell_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sell_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sell_Qty END,
           Sales_Rtn_Qty = CASE WHEN typeof(Sales_Rtn_Qty) = 'text' AND replace(replace(Sales_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Rtn_Qty END,
           Pur_Sup_Qty = CASE WHEN typeof(Pur_Sup_Qty) = 'text' AND replace(replace(Pur_Sup_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Sup_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Sup_Qty END,
           Pur_Rtn_Qty = CASE WHEN typeof(Pur_Rtn_Qty) = 'text' AND replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Qty END,
           Bal_SIH_Qty = CASE WHEN typeof(Bal_SIH_Qty) = 'text' AND replace(replace(Bal_SIH_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Bal_SIH_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Bal_SIH_Qty END,
           Avrg_Cost = CASE WHEN typeof(Avrg_Cost) = 'text' AND replace(replace(Avrg_Cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Avrg_Cost, ',', ''), ' ', '') AS NUMERIC) ELSE Avrg_Cost END,
           SIH_Cost_Value = CASE WHEN typeof(SIH_Cost_Value) = 'text' AND replace(replace(SIH_Cost_Value, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Cost_Value, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Cost_Value END
     WHERE rowid = NEW.rowid;
END;

-- Month-end report.
CREATE TABLE Report_Month (
    srno INTEGER,
    [date] DATE,
    Sales NUMERIC,
    Sale_Rtn NUMERIC,
    Purchase NUMERIC,
    Pur_Rtn NUMERIC,
    Invoice NUMERIC,
    Sel_Rtn NUMERIC,
    Pur_inv NUMERIC,
    Pur_Rtn_inv NUMERIC,
    Sel_Qty NUMERIC,
    Sel_Rtn_Qty NUMERIC,
    Pur_Qty NUMERIC,
    Pur_Rtn_Qty NUMERIC,
    Tax_Amt NUMERIC,
    Disc_Given NUMERIC,
    Actual_Sales NUMERIC,
    Actual_Pur NUMERIC,
    SIH_Cost_Value NUMERIC
);

CREATE TRIGGER Report_Month_numbers_insert AFTER INSERT ON Report_Month
WHEN typeof(NEW.Sales) = 'text'
     OR typeof(NEW.Sale_Rtn) = 'text'
     OR typeof(NEW.Purchase) = 'text'
     OR typeof(NEW.Pur_Rtn) = 'text'
     OR typeof(NEW.Invoice) = 'text'
     OR typeof(NEW.Sel_Rtn) = 'text'
     OR typeof(NEW.Pur_inv) = 'text'
     OR typeof(NEW.Pur_Rtn_inv) = 'text'
     OR typeof(NEW.Sel_Qty) = 'text'
     OR typeof(NEW.Sel_Rtn_Qty) = 'text'
     OR typeof(NEW.Pur_Qty) = 'text'
     OR typeof(NEW.Pur_Rtn_Qty) = 'text'
     OR typeof(NEW.Tax_Amt) = 'text'
     OR typeof(NEW.Disc_Given) = 'text'
     OR typeof(NEW.Actual_Sales) = 'text'
     OR typeof(NEW.Actual_Pur) = 'text'
     OR typeof(NEW.SIH_Cost_Value) = 'text'
BEGIN
    UPDATE Report_Month
       SET Sales = CASE WHEN typeof(Sales) = 'text' AND replace(replace(Sales, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales, ',', ''), ' ', '') AS NUMERIC) ELSE Sales END,
           Sale_Rtn = CASE WHEN typeof(Sale_Rtn) = 'text' AND replace(replace(Sale_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sale_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Sale_Rtn END,
           Purchase = CASE WHEN typeof(Purchase) = 'text' AND replace(replace(Purchase, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Purchase, ',', ''), ' ', '') AS NUMERIC) ELSE Purchase END,
           Pur_Rtn = CASE WHEN typeof(Pur_Rtn) = 'text' AND replace(replace(Pur_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn END,
           Invoice = CASE WHEN typeof(Invoice) = 'text' AND replace(replace(Invoice, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Invoice, ',', ''), ' ', '') AS NUMERIC) ELSE Invoice END,
           Sel_Rtn = CASE WHEN typeof(Sel_Rtn) = 'text' AND replace(replace(Sel_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Rtn END,
           Pur_inv = CASE WHEN typeof(Pur_inv) = 'text' AND replace(replace(Pur_inv, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_inv, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_inv END,
           Pur_Rtn_inv = CASE WHEN typeof(Pur_Rtn_inv) = 'text' AND replace(replace(Pur_Rtn_inv, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_inv, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_inv END,
           Sel_Qty = CASE WHEN typeof(Sel_Qty) = 'text' AND replace(replace(Sel_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Qty END,
           Sel_Rtn_Qty = CASE WHEN typeof(Sel_Rtn_Qty) = 'text' AND replace(replace(Sel_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Rtn_Qty END,
           Pur_Qty = CASE WHEN typeof(Pur_Qty) = 'text' AND replace(replace(Pur_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Qty END,
           Pur_Rtn_Qty = CASE WHEN typeof(Pur_Rtn_Qty) = 'text' AND replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Qty END,
           Tax_Amt = CASE WHEN typeof(Tax_Amt) = 'text' AND replace(replace(Tax_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amt END,
           Disc_Given = CASE WHEN typeof(Disc_Given) = 'text' AND replace(replace(Disc_Given, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Disc_Given, ',', ''), ' ', '') AS NUMERIC) ELSE Disc_Given END,
           Actual_Sales = CASE WHEN typeof(Actual_Sales) = 'text' AND replace(replace(Actual_Sales, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Actual_Sales, ',', ''), ' ', '') AS NUMERIC) ELSE Actual_Sales END,
           Actual_Pur = CASE WHEN typeof(Actual_Pur) = 'text' AND replace(replace(Actual_Pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Actual_Pur, ',', ''), ' ', '') AS NUMERIC) ELSE Actual_Pur END,
           SIH_Cost_Value = CASE WHEN typeof(SIH_Cost_Value) = 'text' AND replace(replace(SIH_Cost_Value, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Cost_Value, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Cost_Value END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Report_Month_numbers_update AFTER UPDATE OF Sales, Sale_Rtn, Purchase, Pur_Rtn, Invoice, Sel_Rtn, Pur_inv, Pur_Rtn_inv, Sel_Qty, Sel_Rtn_Qty, Pur_Qty, Pur_Rtn_Qty, Tax_Amt, Disc_Given, Actual_Sales, Actual_Pur, SIH_Cost_Value ON Report_Month
WHEN typeof(NEW.Sales) = 'text'
     OR typeof(NEW.Sale_Rtn) = 'text'
     OR typeof(NEW.Purchase) = 'text'
     OR typeof(NEW.Pur_Rtn) = 'text'
     OR typeof(NEW.Invoice) = 'text'
     OR typeof(NEW.Sel_Rtn) = 'text'
     OR typeof(NEW.Pur_inv) = 'text'
     OR typeof(NEW.Pur_Rtn_inv) = 'text'
     OR typeof(NEW.Sel_Qty) = 'text'
     OR typeof(NEW.Sel_Rtn_Qty) = 'text'
     OR typeof(NEW.Pur_Qty) = 'text'
     OR typeof(NEW.Pur_Rtn_Qty) = 'text'
     OR typeof(NEW.Tax_Amt) = 'text'
     OR typeof(NEW.Disc_Given) = 'text'
     OR typeof(NEW.Actual_Sales) = 'text'
     OR typeof(NEW.Actual_Pur) = 'text'
     OR typeof(NEW.SIH_Cost_Value) = 'text'
BEGIN
    UPDATE Report_Month
       SET Sales = CASE WHEN typeof(Sales) = 'text' AND replace(replace(Sales, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales, ',', ''), ' ', '') AS NUMERIC) ELSE Sales END,
           Sale_Rtn = CASE WHEN typeof(Sale_Rtn) = 'text' AND replace(replace(Sale_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sale_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Sale_Rtn END,
           Purchase = CASE WHEN typeof(Purchase) = 'text' AND replace(replace(Purchase, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Purchase, ',', ''), ' ', '') AS NUMERIC) ELSE Purchase END,
           Pur_Rtn = CASE WHEN typeof(Pur_Rtn) = 'text' AND replace(replace(Pur_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn END,
           Invoice = CASE WHEN typeof(Invoice) = 'text' AND replace(replace(Invoice, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Invoice, ',', ''), ' ', '') AS NUMERIC) ELSE Invoice END,
           Sel_Rtn = CASE WHEN typeof(Sel_Rtn) = 'text' AND replace(replace(Sel_Rtn, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Rtn, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Rtn END,
           Pur_inv = CASE WHEN typeof(Pur_inv) = 'text' AND replace(replace(Pur_inv, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_inv, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_inv END,
           Pur_Rtn_inv = CASE WHEN typeof(Pur_Rtn_inv) = 'text' AND replace(replace(Pur_Rtn_inv, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_inv, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_inv END,
           Sel_Qty = CASE WHEN typeof(Sel_Qty) = 'text' AND replace(replace(Sel_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Qty END,
           Sel_Rtn_Qty = CASE WHEN typeof(Sel_Rtn_Qty) = 'text' AND replace(replace(Sel_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sel_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Sel_Rtn_Qty END,
           Pur_Qty = CASE WHEN typeof(Pur_Qty) = 'text' AND replace(replace(Pur_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Qty END,
           Pur_Rtn_Qty = CASE WHEN typeof(Pur_Rtn_Qty) = 'text' AND replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Pur_Rtn_Qty, ',', ''), ' ', '') AS NUMERIC) ELSE Pur_Rtn_Qty END,
           Tax_Amt = CASE WHEN typeof(Tax_Amt) = 'text' AND replace(replace(Tax_Amt, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amt, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amt END,
           Disc_Given = CASE WHEN typeof(Disc_Given) = 'text' AND replace(replace(Disc_Given, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Disc_Given, ',', ''), ' ', '') AS NUMERIC) ELSE Disc_Given END,
           Actual_Sales = CASE WHEN typeof(Actual_Sales) = 'text' AND replace(replace(Actual_Sales, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Actual_Sales, ',', ''), ' ', '') AS NUMERIC) ELSE Actual_Sales END,
           Actual_Pur = CASE WHEN typeof(Actual_Pur) = 'text' AND replace(replace(Actual_Pur, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Actual_Pur, ',', ''), ' ', '') AS NUMERIC) ELSE Actual_Pur END,
           SIH_Cost_Value = CASE WHEN typeof(SIH_Cost_Value) = 'text' AND replace(replace(SIH_Cost_Value, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(SIH_Cost_Value, ',', ''), ' ', '') AS NUMERIC) ELSE SIH_Cost_Value END
     WHERE rowid = NEW.rowid;
END;

-- Gross profit report.
CREATE TABLE Report_Gross_frofit (
    srno INTEGER,
    Invoice TEXT COLLATE NOCASE CHECK (length(Invoice) <= 50),
    Customer TEXT COLLATE NOCASE CHECK (length(Customer) <= 150),
    [Date] DATE,
    Total_Amount NUMERIC,
    Tax_Amount NUMERIC,
    Gross_Amount NUMERIC,
    Discount NUMERIC,
    Net_Amoun NUMERIC,
    Sales_Returns NUMERIC,
    Total_Cost NUMERIC,
    Gross_Frofit NUMERIC
);

CREATE TRIGGER Report_Gross_frofit_numbers_insert AFTER INSERT ON Report_Gross_frofit
WHEN typeof(NEW.Total_Amount) = 'text'
     OR typeof(NEW.Tax_Amount) = 'text'
     OR typeof(NEW.Gross_Amount) = 'text'
     OR typeof(NEW.Discount) = 'text'
     OR typeof(NEW.Net_Amoun) = 'text'
     OR typeof(NEW.Sales_Returns) = 'text'
     OR typeof(NEW.Total_Cost) = 'text'
     OR typeof(NEW.Gross_Frofit) = 'text'
BEGIN
    UPDATE Report_Gross_frofit
       SET Total_Amount = CASE WHEN typeof(Total_Amount) = 'text' AND replace(replace(Total_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Amount END,
           Tax_Amount = CASE WHEN typeof(Tax_Amount) = 'text' AND replace(replace(Tax_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amount END,
           Gross_Amount = CASE WHEN typeof(Gross_Amount) = 'text' AND replace(replace(Gross_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Amount END,
           Discount = CASE WHEN typeof(Discount) = 'text' AND replace(replace(Discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Discount, ',', ''), ' ', '') AS NUMERIC) ELSE Discount END,
           Net_Amoun = CASE WHEN typeof(Net_Amoun) = 'text' AND replace(replace(Net_Amoun, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Net_Amoun, ',', ''), ' ', '') AS NUMERIC) ELSE Net_Amoun END,
           Sales_Returns = CASE WHEN typeof(Sales_Returns) = 'text' AND replace(replace(Sales_Returns, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Returns, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Returns END,
           Total_Cost = CASE WHEN typeof(Total_Cost) = 'text' AND replace(replace(Total_Cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Cost, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Cost END,
           Gross_Frofit = CASE WHEN typeof(Gross_Frofit) = 'text' AND replace(replace(Gross_Frofit, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Frofit, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Frofit END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Report_Gross_frofit_numbers_update AFTER UPDATE OF Total_Amount, Tax_Amount, Gross_Amount, Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit ON Report_Gross_frofit
WHEN typeof(NEW.Total_Amount) = 'text'
     OR typeof(NEW.Tax_Amount) = 'text'
     OR typeof(NEW.Gross_Amount) = 'text'
     OR typeof(NEW.Discount) = 'text'
     OR typeof(NEW.Net_Amoun) = 'text'
     OR typeof(NEW.Sales_Returns) = 'text'
     OR typeof(NEW.Total_Cost) = 'text'
     OR typeof(NEW.Gross_Frofit) = 'text'
BEGIN
    UPDATE Report_Gross_frofit
       SET Total_Amount = CASE WHEN typeof(Total_Amount) = 'text' AND replace(replace(Total_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Amount END,
           Tax_Amount = CASE WHEN typeof(Tax_Amount) = 'text' AND replace(replace(Tax_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Tax_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Tax_Amount END,
           Gross_Amount = CASE WHEN typeof(Gross_Amount) = 'text' AND replace(replace(Gross_Amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Amount, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Amount END,
           Discount = CASE WHEN typeof(Discount) = 'text' AND replace(replace(Discount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Discount, ',', ''), ' ', '') AS NUMERIC) ELSE Discount END,
           Net_Amoun = CASE WHEN typeof(Net_Amoun) = 'text' AND replace(replace(Net_Amoun, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Net_Amoun, ',', ''), ' ', '') AS NUMERIC) ELSE Net_Amoun END,
           Sales_Returns = CASE WHEN typeof(Sales_Returns) = 'text' AND replace(replace(Sales_Returns, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Sales_Returns, ',', ''), ' ', '') AS NUMERIC) ELSE Sales_Returns END,
           Total_Cost = CASE WHEN typeof(Total_Cost) = 'text' AND replace(replace(Total_Cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Total_Cost, ',', ''), ' ', '') AS NUMERIC) ELSE Total_Cost END,
           Gross_Frofit = CASE WHEN typeof(Gross_Frofit) = 'text' AND replace(replace(Gross_Frofit, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(Gross_Frofit, ',', ''), ' ', '') AS NUMERIC) ELSE Gross_Frofit END
     WHERE rowid = NEW.rowid;
END;

-- The stock items due to be ordered again: stock in hand below the reorder
-- level. One row per item, oldest item first.
CREATE VIEW reoder AS
    SELECT n.srno, n.Item_code, n.New_item, s.Qty AS qty, n.ROL_Qty, n.Ro_Qty, n.Cost_rate, n.Sell_rate
    FROM new_item1 n JOIN stock1 s ON s.Item_code = n.Item_code
    WHERE s.Qty < n.ROL_Qty
    ORDER BY n.srno;

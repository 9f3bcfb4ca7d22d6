-- Money and quantity columns hold finite numbers within what the program can
-- compute with: an amount below 1e13 either way, a quantity below 1e10 either
-- way (stock in hand and batch remainders may be negative). A shown amount
-- ("1,250.00 ", ".50", "") is judged by the number the conversion triggers
-- make of it; text that is no number, an infinity or a figure past its bound
-- is refused with "not a number the shop can hold: <table>.<column>" and
-- nothing of the statement is written. An update checks only the columns it
-- changes, so a row stored before these checks can still be mended.
-- The held sale and parked purchase keep the screen's texts and the report
-- tables are refilled from the checked tables: they are not checked here.

CREATE TRIGGER total_cost_number_bounds_insert BEFORE INSERT ON total_cost
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.tatal_cost1')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tatal_cost1]) = 'text' AND replace(replace(NEW.[tatal_cost1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tatal_cost1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tatal_cost1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_sel_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_sel_cost]) = 'text' AND replace(replace(NEW.[total_sel_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_sel_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_sel_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_balan_volus')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_balan_volus]) = 'text' AND replace(replace(NEW.[total_balan_volus], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_balan_volus], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_balan_volus] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER total_cost_number_bounds_update BEFORE UPDATE OF [total_qty], [tatal_cost1], [total_sel_cost], [total_balan_volus] ON total_cost
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.tatal_cost1')
     WHERE NEW.[tatal_cost1] IS NOT OLD.[tatal_cost1] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tatal_cost1]) = 'text' AND replace(replace(NEW.[tatal_cost1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tatal_cost1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tatal_cost1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_sel_cost')
     WHERE NEW.[total_sel_cost] IS NOT OLD.[total_sel_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_sel_cost]) = 'text' AND replace(replace(NEW.[total_sel_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_sel_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_sel_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: total_cost.total_balan_volus')
     WHERE NEW.[total_balan_volus] IS NOT OLD.[total_balan_volus] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_balan_volus]) = 'text' AND replace(replace(NEW.[total_balan_volus], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_balan_volus], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_balan_volus] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER setting_tax_number_bounds_insert BEFORE INSERT ON setting_tax
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax_vaile')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax_vaile]) = 'text' AND replace(replace(NEW.[tax_vaile], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax_vaile], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax_vaile] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax1')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax1]) = 'text' AND replace(replace(NEW.[tax1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax2')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax2]) = 'text' AND replace(replace(NEW.[tax2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax2], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax2] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax3')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax3]) = 'text' AND replace(replace(NEW.[tax3], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax3], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax3] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.total_tax')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_tax]) = 'text' AND replace(replace(NEW.[total_tax], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_tax], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_tax] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER setting_tax_number_bounds_update BEFORE UPDATE OF [tax_vaile], [tax1], [tax2], [tax3], [total_tax] ON setting_tax
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax_vaile')
     WHERE NEW.[tax_vaile] IS NOT OLD.[tax_vaile] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax_vaile]) = 'text' AND replace(replace(NEW.[tax_vaile], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax_vaile], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax_vaile] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax1')
     WHERE NEW.[tax1] IS NOT OLD.[tax1] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax1]) = 'text' AND replace(replace(NEW.[tax1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax2')
     WHERE NEW.[tax2] IS NOT OLD.[tax2] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax2]) = 'text' AND replace(replace(NEW.[tax2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax2], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax2] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax3')
     WHERE NEW.[tax3] IS NOT OLD.[tax3] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tax3]) = 'text' AND replace(replace(NEW.[tax3], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tax3], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tax3] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: setting_tax.total_tax')
     WHERE NEW.[total_tax] IS NOT OLD.[total_tax] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_tax]) = 'text' AND replace(replace(NEW.[total_tax], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_tax], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_tax] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER non_item_number_bounds_insert BEFORE INSERT ON non_item
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: non_item.cost_price')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cost_price]) = 'text' AND replace(replace(NEW.[cost_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cost_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cost_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: non_item.sell_price')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_price]) = 'text' AND replace(replace(NEW.[sell_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER non_item_number_bounds_update BEFORE UPDATE OF [cost_price], [sell_price] ON non_item
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: non_item.cost_price')
     WHERE NEW.[cost_price] IS NOT OLD.[cost_price] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cost_price]) = 'text' AND replace(replace(NEW.[cost_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cost_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cost_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: non_item.sell_price')
     WHERE NEW.[sell_price] IS NOT OLD.[sell_price] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_price]) = 'text' AND replace(replace(NEW.[sell_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER new_item1_number_bounds_insert BEFORE INSERT ON new_item1
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.ROL_Qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[ROL_Qty]) = 'text' AND replace(replace(NEW.[ROL_Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[ROL_Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[ROL_Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Ro_Qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Ro_Qty]) = 'text' AND replace(replace(NEW.[Ro_Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Ro_Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Ro_Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Cost_rate')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Cost_rate]) = 'text' AND replace(replace(NEW.[Cost_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Cost_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Cost_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Sell_rate')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Sell_rate]) = 'text' AND replace(replace(NEW.[Sell_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Sell_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Sell_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER new_item1_number_bounds_update BEFORE UPDATE OF [ROL_Qty], [Ro_Qty], [Cost_rate], [Sell_rate] ON new_item1
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.ROL_Qty')
     WHERE NEW.[ROL_Qty] IS NOT OLD.[ROL_Qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[ROL_Qty]) = 'text' AND replace(replace(NEW.[ROL_Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[ROL_Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[ROL_Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Ro_Qty')
     WHERE NEW.[Ro_Qty] IS NOT OLD.[Ro_Qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Ro_Qty]) = 'text' AND replace(replace(NEW.[Ro_Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Ro_Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Ro_Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Cost_rate')
     WHERE NEW.[Cost_rate] IS NOT OLD.[Cost_rate] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Cost_rate]) = 'text' AND replace(replace(NEW.[Cost_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Cost_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Cost_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: new_item1.Sell_rate')
     WHERE NEW.[Sell_rate] IS NOT OLD.[Sell_rate] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Sell_rate]) = 'text' AND replace(replace(NEW.[Sell_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Sell_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Sell_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER stock1_number_bounds_insert BEFORE INSERT ON stock1
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.Qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Qty]) = 'text' AND replace(replace(NEW.[Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.sell_price')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_price]) = 'text' AND replace(replace(NEW.[sell_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.cost_price')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cost_price]) = 'text' AND replace(replace(NEW.[cost_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cost_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cost_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER stock1_number_bounds_update BEFORE UPDATE OF [Qty], [sell_price], [cost_price] ON stock1
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.Qty')
     WHERE NEW.[Qty] IS NOT OLD.[Qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Qty]) = 'text' AND replace(replace(NEW.[Qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.sell_price')
     WHERE NEW.[sell_price] IS NOT OLD.[sell_price] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_price]) = 'text' AND replace(replace(NEW.[sell_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock1.cost_price')
     WHERE NEW.[cost_price] IS NOT OLD.[cost_price] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cost_price]) = 'text' AND replace(replace(NEW.[cost_price], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cost_price], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cost_price] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER sale_invoice_number_bounds_insert BEFORE INSERT ON sale_invoice
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sale_qty]) = 'text' AND replace(replace(NEW.[sale_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sale_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sale_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_rate')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sale_rate]) = 'text' AND replace(replace(NEW.[sale_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sale_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sale_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[amount]) = 'text' AND replace(replace(NEW.[amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.less_discount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[less_discount]) = 'text' AND replace(replace(NEW.[less_discount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[less_discount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[less_discount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.tex_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tex_amount]) = 'text' AND replace(replace(NEW.[tex_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tex_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tex_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.gross_sell')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[gross_sell]) = 'text' AND replace(replace(NEW.[gross_sell], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[gross_sell], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[gross_sell] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.net_sale_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_sale_amount]) = 'text' AND replace(replace(NEW.[net_sale_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_sale_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_sale_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sih')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.avg_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg_cost]) = 'text' AND replace(replace(NEW.[avg_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.last_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last_cost]) = 'text' AND replace(replace(NEW.[last_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER sale_invoice_number_bounds_update BEFORE UPDATE OF [sale_qty], [sale_rate], [amount], [less_discount], [tex_amount], [gross_sell], [total_qty], [net_sale_amount], [sih], [avg_cost], [last_cost] ON sale_invoice
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_qty')
     WHERE NEW.[sale_qty] IS NOT OLD.[sale_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sale_qty]) = 'text' AND replace(replace(NEW.[sale_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sale_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sale_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_rate')
     WHERE NEW.[sale_rate] IS NOT OLD.[sale_rate] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sale_rate]) = 'text' AND replace(replace(NEW.[sale_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sale_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sale_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.amount')
     WHERE NEW.[amount] IS NOT OLD.[amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[amount]) = 'text' AND replace(replace(NEW.[amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.less_discount')
     WHERE NEW.[less_discount] IS NOT OLD.[less_discount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[less_discount]) = 'text' AND replace(replace(NEW.[less_discount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[less_discount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[less_discount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.tex_amount')
     WHERE NEW.[tex_amount] IS NOT OLD.[tex_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[tex_amount]) = 'text' AND replace(replace(NEW.[tex_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[tex_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[tex_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.gross_sell')
     WHERE NEW.[gross_sell] IS NOT OLD.[gross_sell] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[gross_sell]) = 'text' AND replace(replace(NEW.[gross_sell], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[gross_sell], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[gross_sell] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.net_sale_amount')
     WHERE NEW.[net_sale_amount] IS NOT OLD.[net_sale_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_sale_amount]) = 'text' AND replace(replace(NEW.[net_sale_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_sale_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_sale_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sih')
     WHERE NEW.[sih] IS NOT OLD.[sih] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.avg_cost')
     WHERE NEW.[avg_cost] IS NOT OLD.[avg_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg_cost]) = 'text' AND replace(replace(NEW.[avg_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sale_invoice.last_cost')
     WHERE NEW.[last_cost] IS NOT OLD.[last_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last_cost]) = 'text' AND replace(replace(NEW.[last_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER cost_total_number_bounds_insert BEFORE INSERT ON cost_total
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.totoa_pur')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[totoa_pur]) = 'text' AND replace(replace(NEW.[totoa_pur], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[totoa_pur], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[totoa_pur] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER cost_total_number_bounds_update BEFORE UPDATE OF [totoa_pur], [pur_qty], [pur_cost] ON cost_total
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.totoa_pur')
     WHERE NEW.[totoa_pur] IS NOT OLD.[totoa_pur] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[totoa_pur]) = 'text' AND replace(replace(NEW.[totoa_pur], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[totoa_pur], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[totoa_pur] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_qty')
     WHERE NEW.[pur_qty] IS NOT OLD.[pur_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_cost')
     WHERE NEW.[pur_cost] IS NOT OLD.[pur_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER seles_money_number_bounds_insert BEFORE INSERT ON seles_money
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.cash')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cash]) = 'text' AND replace(replace(NEW.[cash], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cash], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cash] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.balance')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[balance]) = 'text' AND replace(replace(NEW.[balance], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[balance], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[balance] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.total_item')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_item]) = 'text' AND replace(replace(NEW.[total_item], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_item], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_item] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.5000')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[5000]) = 'text' AND replace(replace(NEW.[5000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[5000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[5000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.2000')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[2000]) = 'text' AND replace(replace(NEW.[2000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[2000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[2000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.1000')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[1000]) = 'text' AND replace(replace(NEW.[1000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[1000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[1000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.500')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[500]) = 'text' AND replace(replace(NEW.[500], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[500], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[500] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.100')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[100]) = 'text' AND replace(replace(NEW.[100], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[100], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[100] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.50')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[50]) = 'text' AND replace(replace(NEW.[50], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[50], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[50] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.20')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[20]) = 'text' AND replace(replace(NEW.[20], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[20], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[20] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.10')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[10]) = 'text' AND replace(replace(NEW.[10], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[10], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[10] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.5')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[5]) = 'text' AND replace(replace(NEW.[5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[5], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[5] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.2')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[2]) = 'text' AND replace(replace(NEW.[2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[2], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[2] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.1')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[1]) = 'text' AND replace(replace(NEW.[1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.0.5')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[0.5]) = 'text' AND replace(replace(NEW.[0.5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[0.5], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[0.5] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
END;

CREATE TRIGGER seles_money_number_bounds_update BEFORE UPDATE OF [cash], [balance], [total_item], [total_qty], [5000], [2000], [1000], [500], [100], [50], [20], [10], [5], [2], [1], [0.5] ON seles_money
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.cash')
     WHERE NEW.[cash] IS NOT OLD.[cash] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[cash]) = 'text' AND replace(replace(NEW.[cash], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[cash], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[cash] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.balance')
     WHERE NEW.[balance] IS NOT OLD.[balance] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[balance]) = 'text' AND replace(replace(NEW.[balance], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[balance], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[balance] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.total_item')
     WHERE NEW.[total_item] IS NOT OLD.[total_item] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_item]) = 'text' AND replace(replace(NEW.[total_item], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_item], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_item] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.5000')
     WHERE NEW.[5000] IS NOT OLD.[5000] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[5000]) = 'text' AND replace(replace(NEW.[5000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[5000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[5000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.2000')
     WHERE NEW.[2000] IS NOT OLD.[2000] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[2000]) = 'text' AND replace(replace(NEW.[2000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[2000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[2000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.1000')
     WHERE NEW.[1000] IS NOT OLD.[1000] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[1000]) = 'text' AND replace(replace(NEW.[1000], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[1000], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[1000] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.500')
     WHERE NEW.[500] IS NOT OLD.[500] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[500]) = 'text' AND replace(replace(NEW.[500], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[500], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[500] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.100')
     WHERE NEW.[100] IS NOT OLD.[100] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[100]) = 'text' AND replace(replace(NEW.[100], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[100], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[100] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.50')
     WHERE NEW.[50] IS NOT OLD.[50] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[50]) = 'text' AND replace(replace(NEW.[50], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[50], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[50] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.20')
     WHERE NEW.[20] IS NOT OLD.[20] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[20]) = 'text' AND replace(replace(NEW.[20], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[20], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[20] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.10')
     WHERE NEW.[10] IS NOT OLD.[10] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[10]) = 'text' AND replace(replace(NEW.[10], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[10], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[10] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.5')
     WHERE NEW.[5] IS NOT OLD.[5] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[5]) = 'text' AND replace(replace(NEW.[5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[5], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[5] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.2')
     WHERE NEW.[2] IS NOT OLD.[2] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[2]) = 'text' AND replace(replace(NEW.[2], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[2], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[2] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.1')
     WHERE NEW.[1] IS NOT OLD.[1] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[1]) = 'text' AND replace(replace(NEW.[1], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[1], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[1] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_money.0.5')
     WHERE NEW.[0.5] IS NOT OLD.[0.5] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[0.5]) = 'text' AND replace(replace(NEW.[0.5], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[0.5], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[0.5] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
END;

CREATE TRIGGER purchase_number_bounds_insert BEFORE INSERT ON purchase
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.pur_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.pur_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.sell_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_cost]) = 'text' AND replace(replace(NEW.[sell_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.Total_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Total_amount]) = 'text' AND replace(replace(NEW.[Total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.sih')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.avg')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg]) = 'text' AND replace(replace(NEW.[avg], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER purchase_number_bounds_update BEFORE UPDATE OF [pur_qty], [pur_cost], [sell_cost], [Total_amount], [total_qty], [sih], [avg] ON purchase
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.pur_qty')
     WHERE NEW.[pur_qty] IS NOT OLD.[pur_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.pur_cost')
     WHERE NEW.[pur_cost] IS NOT OLD.[pur_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.sell_cost')
     WHERE NEW.[sell_cost] IS NOT OLD.[sell_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_cost]) = 'text' AND replace(replace(NEW.[sell_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.Total_amount')
     WHERE NEW.[Total_amount] IS NOT OLD.[Total_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Total_amount]) = 'text' AND replace(replace(NEW.[Total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.sih')
     WHERE NEW.[sih] IS NOT OLD.[sih] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: purchase.avg')
     WHERE NEW.[avg] IS NOT OLD.[avg] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg]) = 'text' AND replace(replace(NEW.[avg], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER stock_replas_number_bounds_insert BEFORE INSERT ON stock_replas
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.sell_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_cost]) = 'text' AND replace(replace(NEW.[sell_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER stock_replas_number_bounds_update BEFORE UPDATE OF [pur_qty], [pur_cost], [sell_cost] ON stock_replas
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_qty')
     WHERE NEW.[pur_qty] IS NOT OLD.[pur_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_qty]) = 'text' AND replace(replace(NEW.[pur_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_cost')
     WHERE NEW.[pur_cost] IS NOT OLD.[pur_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[pur_cost]) = 'text' AND replace(replace(NEW.[pur_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[pur_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[pur_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: stock_replas.sell_cost')
     WHERE NEW.[sell_cost] IS NOT OLD.[sell_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sell_cost]) = 'text' AND replace(replace(NEW.[sell_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sell_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sell_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER seles_return_number_bounds_insert BEFORE INSERT ON seles_return
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[rtn_qty]) = 'text' AND replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[rtn_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.ret_rate')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[ret_rate]) = 'text' AND replace(replace(NEW.[ret_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[ret_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[ret_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.Adjustment')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Adjustment]) = 'text' AND replace(replace(NEW.[Adjustment], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Adjustment], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Adjustment] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.net_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_amount]) = 'text' AND replace(replace(NEW.[net_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.Total_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Total_amount]) = 'text' AND replace(replace(NEW.[Total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.sih')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.avg12')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg12]) = 'text' AND replace(replace(NEW.[avg12], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg12], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg12] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.last12')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last12]) = 'text' AND replace(replace(NEW.[last12], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last12], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last12] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER seles_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [ret_rate], [Adjustment], [net_amount], [Total_amount], [total_qty], [sih], [avg12], [last12] ON seles_return
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_qty')
     WHERE NEW.[rtn_qty] IS NOT OLD.[rtn_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[rtn_qty]) = 'text' AND replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[rtn_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.ret_rate')
     WHERE NEW.[ret_rate] IS NOT OLD.[ret_rate] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[ret_rate]) = 'text' AND replace(replace(NEW.[ret_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[ret_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[ret_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.Adjustment')
     WHERE NEW.[Adjustment] IS NOT OLD.[Adjustment] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Adjustment]) = 'text' AND replace(replace(NEW.[Adjustment], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Adjustment], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Adjustment] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.net_amount')
     WHERE NEW.[net_amount] IS NOT OLD.[net_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_amount]) = 'text' AND replace(replace(NEW.[net_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.Total_amount')
     WHERE NEW.[Total_amount] IS NOT OLD.[Total_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Total_amount]) = 'text' AND replace(replace(NEW.[Total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.sih')
     WHERE NEW.[sih] IS NOT OLD.[sih] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.avg12')
     WHERE NEW.[avg12] IS NOT OLD.[avg12] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg12]) = 'text' AND replace(replace(NEW.[avg12], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg12], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg12] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: seles_return.last12')
     WHERE NEW.[last12] IS NOT OLD.[last12] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last12]) = 'text' AND replace(replace(NEW.[last12], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last12], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last12] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER sales_rtn_cost_number_bounds_insert BEFORE INSERT ON sales_rtn_cost
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_cost')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_cost]) = 'text' AND replace(replace(NEW.[total_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER sales_rtn_cost_number_bounds_update BEFORE UPDATE OF [total_qty], [total_cost] ON sales_rtn_cost
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_cost')
     WHERE NEW.[total_cost] IS NOT OLD.[total_cost] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_cost]) = 'text' AND replace(replace(NEW.[total_cost], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_cost], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_cost] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER puchase_return_number_bounds_insert BEFORE INSERT ON puchase_return
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[rtn_qty]) = 'text' AND replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[rtn_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.returnmoney')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[returnmoney]) = 'text' AND replace(replace(NEW.[returnmoney], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[returnmoney], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[returnmoney] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.Rtn_rate')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Rtn_rate]) = 'text' AND replace(replace(NEW.[Rtn_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Rtn_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Rtn_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_amount]) = 'text' AND replace(replace(NEW.[total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_qty')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.net_amount')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_amount]) = 'text' AND replace(replace(NEW.[net_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.sih')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.avg')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg]) = 'text' AND replace(replace(NEW.[avg], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.last')
     WHERE NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last]) = 'text' AND replace(replace(NEW.[last], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

CREATE TRIGGER puchase_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [returnmoney], [Rtn_rate], [total_amount], [total_qty], [net_amount], [sih], [avg], [last] ON puchase_return
BEGIN
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_qty')
     WHERE NEW.[rtn_qty] IS NOT OLD.[rtn_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[rtn_qty]) = 'text' AND replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[rtn_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[rtn_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.returnmoney')
     WHERE NEW.[returnmoney] IS NOT OLD.[returnmoney] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[returnmoney]) = 'text' AND replace(replace(NEW.[returnmoney], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[returnmoney], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[returnmoney] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.Rtn_rate')
     WHERE NEW.[Rtn_rate] IS NOT OLD.[Rtn_rate] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[Rtn_rate]) = 'text' AND replace(replace(NEW.[Rtn_rate], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[Rtn_rate], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[Rtn_rate] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_amount')
     WHERE NEW.[total_amount] IS NOT OLD.[total_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_amount]) = 'text' AND replace(replace(NEW.[total_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_qty')
     WHERE NEW.[total_qty] IS NOT OLD.[total_qty] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[total_qty]) = 'text' AND replace(replace(NEW.[total_qty], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[total_qty], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[total_qty] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.net_amount')
     WHERE NEW.[net_amount] IS NOT OLD.[net_amount] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[net_amount]) = 'text' AND replace(replace(NEW.[net_amount], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[net_amount], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[net_amount] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.sih')
     WHERE NEW.[sih] IS NOT OLD.[sih] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[sih]) = 'text' AND replace(replace(NEW.[sih], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[sih], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[sih] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e10 AND v < 1e10));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.avg')
     WHERE NEW.[avg] IS NOT OLD.[avg] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[avg]) = 'text' AND replace(replace(NEW.[avg], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[avg], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[avg] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
    SELECT RAISE(ABORT, 'not a number the shop can hold: puchase_return.last')
     WHERE NEW.[last] IS NOT OLD.[last] AND NOT EXISTS (SELECT 1 FROM (SELECT CASE WHEN typeof(NEW.[last]) = 'text' AND replace(replace(NEW.[last], ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*' THEN CAST(replace(replace(NEW.[last], ',', ''), ' ', '') AS NUMERIC) ELSE NEW.[last] END AS v)
                       WHERE v IS NULL OR (typeof(v) IN ('integer', 'real') AND v > -1e13 AND v < 1e13));
END;

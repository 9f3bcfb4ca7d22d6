-- The number checks once more, each trigger still one statement without a
-- sub-select: a text that is not a well-formed number is refused instead of
-- cast ('e', '--5', '+-', '1.2.3', ' 1 2 ', '12,50', '1e5e5' were stored as 0,
-- 1.2, 12, 1250 or 100000).
-- A text the column takes as a number ('12.5', ' 12 ', '.50', '-5', '1e5')
-- reaches the check as that number and is judged by its bound as before.
-- What is still text passes only as an empty box ('' or blanks, stored as 0)
-- or as a shown amount: blanks around, '-' or no sign, the whole part in
-- groups of three digits divided by commas exactly as printf('%,d') writes
-- it, then nothing or a point and digits ('1,250.00 ', '-1,234.56'). Its bound
-- is checked when the conversion trigger writes its number (an update of the
-- column, checked by the update trigger). Same columns, order and messages.

DROP TRIGGER total_cost_number_bounds_insert;
CREATE TRIGGER total_cost_number_bounds_insert BEFORE INSERT ON total_cost
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_qty')
        WHEN CASE typeof(NEW.[tatal_cost1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tatal_cost1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tatal_cost1], 1, instr(rtrim(NEW.[tatal_cost1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tatal_cost1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tatal_cost1], instr(rtrim(NEW.[tatal_cost1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tatal_cost1] > -1e13 AND NEW.[tatal_cost1] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.tatal_cost1')
        WHEN CASE typeof(NEW.[total_sel_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_sel_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_sel_cost], 1, instr(rtrim(NEW.[total_sel_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_sel_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_sel_cost], instr(rtrim(NEW.[total_sel_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_sel_cost] > -1e13 AND NEW.[total_sel_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_sel_cost')
        WHEN CASE typeof(NEW.[total_balan_volus]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_balan_volus] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_balan_volus], 1, instr(rtrim(NEW.[total_balan_volus]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_balan_volus], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_balan_volus], instr(rtrim(NEW.[total_balan_volus]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_balan_volus] > -1e13 AND NEW.[total_balan_volus] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_balan_volus')
    END;
END;

DROP TRIGGER total_cost_number_bounds_update;
CREATE TRIGGER total_cost_number_bounds_update BEFORE UPDATE OF [total_qty], [tatal_cost1], [total_sel_cost], [total_balan_volus] ON total_cost
BEGIN
    SELECT CASE
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_qty')
        WHEN NEW.[tatal_cost1] IS NOT OLD.[tatal_cost1] AND CASE typeof(NEW.[tatal_cost1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tatal_cost1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tatal_cost1], 1, instr(rtrim(NEW.[tatal_cost1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tatal_cost1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tatal_cost1], instr(rtrim(NEW.[tatal_cost1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tatal_cost1] > -1e13 AND NEW.[tatal_cost1] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.tatal_cost1')
        WHEN NEW.[total_sel_cost] IS NOT OLD.[total_sel_cost] AND CASE typeof(NEW.[total_sel_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_sel_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_sel_cost], 1, instr(rtrim(NEW.[total_sel_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_sel_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_sel_cost], instr(rtrim(NEW.[total_sel_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_sel_cost] > -1e13 AND NEW.[total_sel_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_sel_cost')
        WHEN NEW.[total_balan_volus] IS NOT OLD.[total_balan_volus] AND CASE typeof(NEW.[total_balan_volus]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_balan_volus] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_balan_volus], 1, instr(rtrim(NEW.[total_balan_volus]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_balan_volus], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_balan_volus], instr(rtrim(NEW.[total_balan_volus]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_balan_volus] > -1e13 AND NEW.[total_balan_volus] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: total_cost.total_balan_volus')
    END;
END;

DROP TRIGGER setting_tax_number_bounds_insert;
CREATE TRIGGER setting_tax_number_bounds_insert BEFORE INSERT ON setting_tax
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[tax_vaile]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax_vaile] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax_vaile], 1, instr(rtrim(NEW.[tax_vaile]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax_vaile], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax_vaile], instr(rtrim(NEW.[tax_vaile]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax_vaile] > -1e13 AND NEW.[tax_vaile] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax_vaile')
        WHEN CASE typeof(NEW.[tax1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax1], 1, instr(rtrim(NEW.[tax1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax1], instr(rtrim(NEW.[tax1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax1] > -1e13 AND NEW.[tax1] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax1')
        WHEN CASE typeof(NEW.[tax2]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax2] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax2], 1, instr(rtrim(NEW.[tax2]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax2], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax2], instr(rtrim(NEW.[tax2]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax2] > -1e13 AND NEW.[tax2] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax2')
        WHEN CASE typeof(NEW.[tax3]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax3] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax3], 1, instr(rtrim(NEW.[tax3]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax3], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax3], instr(rtrim(NEW.[tax3]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax3] > -1e13 AND NEW.[tax3] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax3')
        WHEN CASE typeof(NEW.[total_tax]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_tax] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_tax], 1, instr(rtrim(NEW.[total_tax]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_tax], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_tax], instr(rtrim(NEW.[total_tax]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_tax] > -1e13 AND NEW.[total_tax] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.total_tax')
    END;
END;

DROP TRIGGER setting_tax_number_bounds_update;
CREATE TRIGGER setting_tax_number_bounds_update BEFORE UPDATE OF [tax_vaile], [tax1], [tax2], [tax3], [total_tax] ON setting_tax
BEGIN
    SELECT CASE
        WHEN NEW.[tax_vaile] IS NOT OLD.[tax_vaile] AND CASE typeof(NEW.[tax_vaile]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax_vaile] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax_vaile], 1, instr(rtrim(NEW.[tax_vaile]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax_vaile], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax_vaile], instr(rtrim(NEW.[tax_vaile]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax_vaile] > -1e13 AND NEW.[tax_vaile] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax_vaile')
        WHEN NEW.[tax1] IS NOT OLD.[tax1] AND CASE typeof(NEW.[tax1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax1], 1, instr(rtrim(NEW.[tax1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax1], instr(rtrim(NEW.[tax1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax1] > -1e13 AND NEW.[tax1] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax1')
        WHEN NEW.[tax2] IS NOT OLD.[tax2] AND CASE typeof(NEW.[tax2]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax2] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax2], 1, instr(rtrim(NEW.[tax2]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax2], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax2], instr(rtrim(NEW.[tax2]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax2] > -1e13 AND NEW.[tax2] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax2')
        WHEN NEW.[tax3] IS NOT OLD.[tax3] AND CASE typeof(NEW.[tax3]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tax3] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tax3], 1, instr(rtrim(NEW.[tax3]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tax3], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tax3], instr(rtrim(NEW.[tax3]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tax3] > -1e13 AND NEW.[tax3] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.tax3')
        WHEN NEW.[total_tax] IS NOT OLD.[total_tax] AND CASE typeof(NEW.[total_tax]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_tax] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_tax], 1, instr(rtrim(NEW.[total_tax]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_tax], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_tax], instr(rtrim(NEW.[total_tax]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_tax] > -1e13 AND NEW.[total_tax] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: setting_tax.total_tax')
    END;
END;

DROP TRIGGER non_item_number_bounds_insert;
CREATE TRIGGER non_item_number_bounds_insert BEFORE INSERT ON non_item
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[cost_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cost_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cost_price], 1, instr(rtrim(NEW.[cost_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cost_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cost_price], instr(rtrim(NEW.[cost_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cost_price] > -1e13 AND NEW.[cost_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: non_item.cost_price')
        WHEN CASE typeof(NEW.[sell_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_price], 1, instr(rtrim(NEW.[sell_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_price], instr(rtrim(NEW.[sell_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_price] > -1e13 AND NEW.[sell_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: non_item.sell_price')
    END;
END;

DROP TRIGGER non_item_number_bounds_update;
CREATE TRIGGER non_item_number_bounds_update BEFORE UPDATE OF [cost_price], [sell_price] ON non_item
BEGIN
    SELECT CASE
        WHEN NEW.[cost_price] IS NOT OLD.[cost_price] AND CASE typeof(NEW.[cost_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cost_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cost_price], 1, instr(rtrim(NEW.[cost_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cost_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cost_price], instr(rtrim(NEW.[cost_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cost_price] > -1e13 AND NEW.[cost_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: non_item.cost_price')
        WHEN NEW.[sell_price] IS NOT OLD.[sell_price] AND CASE typeof(NEW.[sell_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_price], 1, instr(rtrim(NEW.[sell_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_price], instr(rtrim(NEW.[sell_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_price] > -1e13 AND NEW.[sell_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: non_item.sell_price')
    END;
END;

DROP TRIGGER new_item1_number_bounds_insert;
CREATE TRIGGER new_item1_number_bounds_insert BEFORE INSERT ON new_item1
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[ROL_Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[ROL_Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[ROL_Qty], 1, instr(rtrim(NEW.[ROL_Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[ROL_Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[ROL_Qty], instr(rtrim(NEW.[ROL_Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[ROL_Qty] > -1e10 AND NEW.[ROL_Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.ROL_Qty')
        WHEN CASE typeof(NEW.[Ro_Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Ro_Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Ro_Qty], 1, instr(rtrim(NEW.[Ro_Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Ro_Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Ro_Qty], instr(rtrim(NEW.[Ro_Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Ro_Qty] > -1e10 AND NEW.[Ro_Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Ro_Qty')
        WHEN CASE typeof(NEW.[Cost_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Cost_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Cost_rate], 1, instr(rtrim(NEW.[Cost_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Cost_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Cost_rate], instr(rtrim(NEW.[Cost_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Cost_rate] > -1e13 AND NEW.[Cost_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Cost_rate')
        WHEN CASE typeof(NEW.[Sell_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Sell_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Sell_rate], 1, instr(rtrim(NEW.[Sell_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Sell_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Sell_rate], instr(rtrim(NEW.[Sell_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Sell_rate] > -1e13 AND NEW.[Sell_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Sell_rate')
    END;
END;

DROP TRIGGER new_item1_number_bounds_update;
CREATE TRIGGER new_item1_number_bounds_update BEFORE UPDATE OF [ROL_Qty], [Ro_Qty], [Cost_rate], [Sell_rate] ON new_item1
BEGIN
    SELECT CASE
        WHEN NEW.[ROL_Qty] IS NOT OLD.[ROL_Qty] AND CASE typeof(NEW.[ROL_Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[ROL_Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[ROL_Qty], 1, instr(rtrim(NEW.[ROL_Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[ROL_Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[ROL_Qty], instr(rtrim(NEW.[ROL_Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[ROL_Qty] > -1e10 AND NEW.[ROL_Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.ROL_Qty')
        WHEN NEW.[Ro_Qty] IS NOT OLD.[Ro_Qty] AND CASE typeof(NEW.[Ro_Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Ro_Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Ro_Qty], 1, instr(rtrim(NEW.[Ro_Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Ro_Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Ro_Qty], instr(rtrim(NEW.[Ro_Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Ro_Qty] > -1e10 AND NEW.[Ro_Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Ro_Qty')
        WHEN NEW.[Cost_rate] IS NOT OLD.[Cost_rate] AND CASE typeof(NEW.[Cost_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Cost_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Cost_rate], 1, instr(rtrim(NEW.[Cost_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Cost_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Cost_rate], instr(rtrim(NEW.[Cost_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Cost_rate] > -1e13 AND NEW.[Cost_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Cost_rate')
        WHEN NEW.[Sell_rate] IS NOT OLD.[Sell_rate] AND CASE typeof(NEW.[Sell_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Sell_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Sell_rate], 1, instr(rtrim(NEW.[Sell_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Sell_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Sell_rate], instr(rtrim(NEW.[Sell_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Sell_rate] > -1e13 AND NEW.[Sell_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: new_item1.Sell_rate')
    END;
END;

DROP TRIGGER stock1_number_bounds_insert;
CREATE TRIGGER stock1_number_bounds_insert BEFORE INSERT ON stock1
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Qty], 1, instr(rtrim(NEW.[Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Qty], instr(rtrim(NEW.[Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Qty] > -1e10 AND NEW.[Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.Qty')
        WHEN CASE typeof(NEW.[sell_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_price], 1, instr(rtrim(NEW.[sell_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_price], instr(rtrim(NEW.[sell_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_price] > -1e13 AND NEW.[sell_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.sell_price')
        WHEN CASE typeof(NEW.[cost_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cost_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cost_price], 1, instr(rtrim(NEW.[cost_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cost_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cost_price], instr(rtrim(NEW.[cost_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cost_price] > -1e13 AND NEW.[cost_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.cost_price')
    END;
END;

DROP TRIGGER stock1_number_bounds_update;
CREATE TRIGGER stock1_number_bounds_update BEFORE UPDATE OF [Qty], [sell_price], [cost_price] ON stock1
BEGIN
    SELECT CASE
        WHEN NEW.[Qty] IS NOT OLD.[Qty] AND CASE typeof(NEW.[Qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Qty], 1, instr(rtrim(NEW.[Qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Qty], instr(rtrim(NEW.[Qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Qty] > -1e10 AND NEW.[Qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.Qty')
        WHEN NEW.[sell_price] IS NOT OLD.[sell_price] AND CASE typeof(NEW.[sell_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_price], 1, instr(rtrim(NEW.[sell_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_price], instr(rtrim(NEW.[sell_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_price] > -1e13 AND NEW.[sell_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.sell_price')
        WHEN NEW.[cost_price] IS NOT OLD.[cost_price] AND CASE typeof(NEW.[cost_price]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cost_price] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cost_price], 1, instr(rtrim(NEW.[cost_price]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cost_price], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cost_price], instr(rtrim(NEW.[cost_price]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cost_price] > -1e13 AND NEW.[cost_price] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock1.cost_price')
    END;
END;

DROP TRIGGER sale_invoice_number_bounds_insert;
CREATE TRIGGER sale_invoice_number_bounds_insert BEFORE INSERT ON sale_invoice
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[sale_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sale_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sale_qty], 1, instr(rtrim(NEW.[sale_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sale_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sale_qty], instr(rtrim(NEW.[sale_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sale_qty] > -1e10 AND NEW.[sale_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_qty')
        WHEN CASE typeof(NEW.[sale_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sale_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sale_rate], 1, instr(rtrim(NEW.[sale_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sale_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sale_rate], instr(rtrim(NEW.[sale_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sale_rate] > -1e13 AND NEW.[sale_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_rate')
        WHEN CASE typeof(NEW.[amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[amount], 1, instr(rtrim(NEW.[amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[amount], instr(rtrim(NEW.[amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[amount] > -1e13 AND NEW.[amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.amount')
        WHEN CASE typeof(NEW.[less_discount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[less_discount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[less_discount], 1, instr(rtrim(NEW.[less_discount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[less_discount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[less_discount], instr(rtrim(NEW.[less_discount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[less_discount] > -1e13 AND NEW.[less_discount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.less_discount')
        WHEN CASE typeof(NEW.[tex_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tex_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tex_amount], 1, instr(rtrim(NEW.[tex_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tex_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tex_amount], instr(rtrim(NEW.[tex_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tex_amount] > -1e13 AND NEW.[tex_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.tex_amount')
        WHEN CASE typeof(NEW.[gross_sell]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[gross_sell] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[gross_sell], 1, instr(rtrim(NEW.[gross_sell]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[gross_sell], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[gross_sell], instr(rtrim(NEW.[gross_sell]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[gross_sell] > -1e13 AND NEW.[gross_sell] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.gross_sell')
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.total_qty')
        WHEN CASE typeof(NEW.[net_sale_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_sale_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_sale_amount], 1, instr(rtrim(NEW.[net_sale_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_sale_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_sale_amount], instr(rtrim(NEW.[net_sale_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_sale_amount] > -1e13 AND NEW.[net_sale_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.net_sale_amount')
        WHEN CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sih')
        WHEN CASE typeof(NEW.[avg_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg_cost], 1, instr(rtrim(NEW.[avg_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg_cost], instr(rtrim(NEW.[avg_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg_cost] > -1e13 AND NEW.[avg_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.avg_cost')
        WHEN CASE typeof(NEW.[last_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last_cost], 1, instr(rtrim(NEW.[last_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last_cost], instr(rtrim(NEW.[last_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last_cost] > -1e13 AND NEW.[last_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.last_cost')
    END;
END;

DROP TRIGGER sale_invoice_number_bounds_update;
CREATE TRIGGER sale_invoice_number_bounds_update BEFORE UPDATE OF [sale_qty], [sale_rate], [amount], [less_discount], [tex_amount], [gross_sell], [total_qty], [net_sale_amount], [sih], [avg_cost], [last_cost] ON sale_invoice
BEGIN
    SELECT CASE
        WHEN NEW.[sale_qty] IS NOT OLD.[sale_qty] AND CASE typeof(NEW.[sale_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sale_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sale_qty], 1, instr(rtrim(NEW.[sale_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sale_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sale_qty], instr(rtrim(NEW.[sale_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sale_qty] > -1e10 AND NEW.[sale_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_qty')
        WHEN NEW.[sale_rate] IS NOT OLD.[sale_rate] AND CASE typeof(NEW.[sale_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sale_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sale_rate], 1, instr(rtrim(NEW.[sale_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sale_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sale_rate], instr(rtrim(NEW.[sale_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sale_rate] > -1e13 AND NEW.[sale_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sale_rate')
        WHEN NEW.[amount] IS NOT OLD.[amount] AND CASE typeof(NEW.[amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[amount], 1, instr(rtrim(NEW.[amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[amount], instr(rtrim(NEW.[amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[amount] > -1e13 AND NEW.[amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.amount')
        WHEN NEW.[less_discount] IS NOT OLD.[less_discount] AND CASE typeof(NEW.[less_discount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[less_discount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[less_discount], 1, instr(rtrim(NEW.[less_discount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[less_discount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[less_discount], instr(rtrim(NEW.[less_discount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[less_discount] > -1e13 AND NEW.[less_discount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.less_discount')
        WHEN NEW.[tex_amount] IS NOT OLD.[tex_amount] AND CASE typeof(NEW.[tex_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[tex_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[tex_amount], 1, instr(rtrim(NEW.[tex_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[tex_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[tex_amount], instr(rtrim(NEW.[tex_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[tex_amount] > -1e13 AND NEW.[tex_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.tex_amount')
        WHEN NEW.[gross_sell] IS NOT OLD.[gross_sell] AND CASE typeof(NEW.[gross_sell]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[gross_sell] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[gross_sell], 1, instr(rtrim(NEW.[gross_sell]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[gross_sell], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[gross_sell], instr(rtrim(NEW.[gross_sell]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[gross_sell] > -1e13 AND NEW.[gross_sell] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.gross_sell')
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.total_qty')
        WHEN NEW.[net_sale_amount] IS NOT OLD.[net_sale_amount] AND CASE typeof(NEW.[net_sale_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_sale_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_sale_amount], 1, instr(rtrim(NEW.[net_sale_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_sale_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_sale_amount], instr(rtrim(NEW.[net_sale_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_sale_amount] > -1e13 AND NEW.[net_sale_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.net_sale_amount')
        WHEN NEW.[sih] IS NOT OLD.[sih] AND CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.sih')
        WHEN NEW.[avg_cost] IS NOT OLD.[avg_cost] AND CASE typeof(NEW.[avg_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg_cost], 1, instr(rtrim(NEW.[avg_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg_cost], instr(rtrim(NEW.[avg_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg_cost] > -1e13 AND NEW.[avg_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.avg_cost')
        WHEN NEW.[last_cost] IS NOT OLD.[last_cost] AND CASE typeof(NEW.[last_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last_cost], 1, instr(rtrim(NEW.[last_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last_cost], instr(rtrim(NEW.[last_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last_cost] > -1e13 AND NEW.[last_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_invoice.last_cost')
    END;
END;

DROP TRIGGER cost_total_number_bounds_insert;
CREATE TRIGGER cost_total_number_bounds_insert BEFORE INSERT ON cost_total
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[totoa_pur]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[totoa_pur] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[totoa_pur], 1, instr(rtrim(NEW.[totoa_pur]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[totoa_pur], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[totoa_pur], instr(rtrim(NEW.[totoa_pur]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[totoa_pur] > -1e13 AND NEW.[totoa_pur] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.totoa_pur')
        WHEN CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_qty')
        WHEN CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_cost')
    END;
END;

DROP TRIGGER cost_total_number_bounds_update;
CREATE TRIGGER cost_total_number_bounds_update BEFORE UPDATE OF [totoa_pur], [pur_qty], [pur_cost] ON cost_total
BEGIN
    SELECT CASE
        WHEN NEW.[totoa_pur] IS NOT OLD.[totoa_pur] AND CASE typeof(NEW.[totoa_pur]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[totoa_pur] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[totoa_pur], 1, instr(rtrim(NEW.[totoa_pur]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[totoa_pur], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[totoa_pur], instr(rtrim(NEW.[totoa_pur]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[totoa_pur] > -1e13 AND NEW.[totoa_pur] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.totoa_pur')
        WHEN NEW.[pur_qty] IS NOT OLD.[pur_qty] AND CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_qty')
        WHEN NEW.[pur_cost] IS NOT OLD.[pur_cost] AND CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: cost_total.pur_cost')
    END;
END;

DROP TRIGGER seles_money_number_bounds_insert;
CREATE TRIGGER seles_money_number_bounds_insert BEFORE INSERT ON seles_money
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[cash]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cash] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cash], 1, instr(rtrim(NEW.[cash]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cash], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cash], instr(rtrim(NEW.[cash]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cash] > -1e13 AND NEW.[cash] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.cash')
        WHEN CASE typeof(NEW.[balance]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[balance] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[balance], 1, instr(rtrim(NEW.[balance]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[balance], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[balance], instr(rtrim(NEW.[balance]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[balance] > -1e13 AND NEW.[balance] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.balance')
        WHEN CASE typeof(NEW.[total_item]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_item] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_item], 1, instr(rtrim(NEW.[total_item]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_item], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_item], instr(rtrim(NEW.[total_item]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_item] > -1e10 AND NEW.[total_item] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.total_item')
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.total_qty')
        WHEN CASE typeof(NEW.[5000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[5000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[5000], 1, instr(rtrim(NEW.[5000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[5000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[5000], instr(rtrim(NEW.[5000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[5000] > -1e10 AND NEW.[5000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.5000')
        WHEN CASE typeof(NEW.[2000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[2000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[2000], 1, instr(rtrim(NEW.[2000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[2000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[2000], instr(rtrim(NEW.[2000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[2000] > -1e10 AND NEW.[2000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.2000')
        WHEN CASE typeof(NEW.[1000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[1000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[1000], 1, instr(rtrim(NEW.[1000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[1000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[1000], instr(rtrim(NEW.[1000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[1000] > -1e10 AND NEW.[1000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.1000')
        WHEN CASE typeof(NEW.[500]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[500] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[500], 1, instr(rtrim(NEW.[500]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[500], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[500], instr(rtrim(NEW.[500]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[500] > -1e10 AND NEW.[500] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.500')
        WHEN CASE typeof(NEW.[100]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[100] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[100], 1, instr(rtrim(NEW.[100]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[100], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[100], instr(rtrim(NEW.[100]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[100] > -1e10 AND NEW.[100] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.100')
        WHEN CASE typeof(NEW.[50]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[50] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[50], 1, instr(rtrim(NEW.[50]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[50], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[50], instr(rtrim(NEW.[50]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[50] > -1e10 AND NEW.[50] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.50')
        WHEN CASE typeof(NEW.[20]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[20] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[20], 1, instr(rtrim(NEW.[20]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[20], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[20], instr(rtrim(NEW.[20]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[20] > -1e10 AND NEW.[20] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.20')
        WHEN CASE typeof(NEW.[10]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[10] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[10], 1, instr(rtrim(NEW.[10]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[10], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[10], instr(rtrim(NEW.[10]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[10] > -1e10 AND NEW.[10] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.10')
        WHEN CASE typeof(NEW.[5]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[5] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[5], 1, instr(rtrim(NEW.[5]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[5], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[5], instr(rtrim(NEW.[5]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[5] > -1e10 AND NEW.[5] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.5')
        WHEN CASE typeof(NEW.[2]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[2] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[2], 1, instr(rtrim(NEW.[2]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[2], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[2], instr(rtrim(NEW.[2]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[2] > -1e10 AND NEW.[2] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.2')
        WHEN CASE typeof(NEW.[1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[1], 1, instr(rtrim(NEW.[1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[1], instr(rtrim(NEW.[1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[1] > -1e10 AND NEW.[1] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.1')
        WHEN CASE typeof(NEW.[0.5]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[0.5] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[0.5], 1, instr(rtrim(NEW.[0.5]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[0.5], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[0.5], instr(rtrim(NEW.[0.5]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[0.5] > -1e10 AND NEW.[0.5] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.0.5')
    END;
END;

DROP TRIGGER seles_money_number_bounds_update;
CREATE TRIGGER seles_money_number_bounds_update BEFORE UPDATE OF [cash], [balance], [total_item], [total_qty], [5000], [2000], [1000], [500], [100], [50], [20], [10], [5], [2], [1], [0.5] ON seles_money
BEGIN
    SELECT CASE
        WHEN NEW.[cash] IS NOT OLD.[cash] AND CASE typeof(NEW.[cash]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[cash] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[cash], 1, instr(rtrim(NEW.[cash]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[cash], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[cash], instr(rtrim(NEW.[cash]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[cash] > -1e13 AND NEW.[cash] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.cash')
        WHEN NEW.[balance] IS NOT OLD.[balance] AND CASE typeof(NEW.[balance]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[balance] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[balance], 1, instr(rtrim(NEW.[balance]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[balance], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[balance], instr(rtrim(NEW.[balance]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[balance] > -1e13 AND NEW.[balance] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.balance')
        WHEN NEW.[total_item] IS NOT OLD.[total_item] AND CASE typeof(NEW.[total_item]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_item] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_item], 1, instr(rtrim(NEW.[total_item]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_item], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_item], instr(rtrim(NEW.[total_item]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_item] > -1e10 AND NEW.[total_item] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.total_item')
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.total_qty')
        WHEN NEW.[5000] IS NOT OLD.[5000] AND CASE typeof(NEW.[5000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[5000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[5000], 1, instr(rtrim(NEW.[5000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[5000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[5000], instr(rtrim(NEW.[5000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[5000] > -1e10 AND NEW.[5000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.5000')
        WHEN NEW.[2000] IS NOT OLD.[2000] AND CASE typeof(NEW.[2000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[2000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[2000], 1, instr(rtrim(NEW.[2000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[2000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[2000], instr(rtrim(NEW.[2000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[2000] > -1e10 AND NEW.[2000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.2000')
        WHEN NEW.[1000] IS NOT OLD.[1000] AND CASE typeof(NEW.[1000]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[1000] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[1000], 1, instr(rtrim(NEW.[1000]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[1000], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[1000], instr(rtrim(NEW.[1000]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[1000] > -1e10 AND NEW.[1000] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.1000')
        WHEN NEW.[500] IS NOT OLD.[500] AND CASE typeof(NEW.[500]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[500] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[500], 1, instr(rtrim(NEW.[500]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[500], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[500], instr(rtrim(NEW.[500]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[500] > -1e10 AND NEW.[500] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.500')
        WHEN NEW.[100] IS NOT OLD.[100] AND CASE typeof(NEW.[100]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[100] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[100], 1, instr(rtrim(NEW.[100]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[100], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[100], instr(rtrim(NEW.[100]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[100] > -1e10 AND NEW.[100] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.100')
        WHEN NEW.[50] IS NOT OLD.[50] AND CASE typeof(NEW.[50]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[50] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[50], 1, instr(rtrim(NEW.[50]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[50], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[50], instr(rtrim(NEW.[50]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[50] > -1e10 AND NEW.[50] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.50')
        WHEN NEW.[20] IS NOT OLD.[20] AND CASE typeof(NEW.[20]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[20] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[20], 1, instr(rtrim(NEW.[20]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[20], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[20], instr(rtrim(NEW.[20]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[20] > -1e10 AND NEW.[20] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.20')
        WHEN NEW.[10] IS NOT OLD.[10] AND CASE typeof(NEW.[10]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[10] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[10], 1, instr(rtrim(NEW.[10]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[10], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[10], instr(rtrim(NEW.[10]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[10] > -1e10 AND NEW.[10] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.10')
        WHEN NEW.[5] IS NOT OLD.[5] AND CASE typeof(NEW.[5]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[5] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[5], 1, instr(rtrim(NEW.[5]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[5], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[5], instr(rtrim(NEW.[5]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[5] > -1e10 AND NEW.[5] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.5')
        WHEN NEW.[2] IS NOT OLD.[2] AND CASE typeof(NEW.[2]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[2] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[2], 1, instr(rtrim(NEW.[2]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[2], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[2], instr(rtrim(NEW.[2]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[2] > -1e10 AND NEW.[2] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.2')
        WHEN NEW.[1] IS NOT OLD.[1] AND CASE typeof(NEW.[1]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[1] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[1], 1, instr(rtrim(NEW.[1]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[1], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[1], instr(rtrim(NEW.[1]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[1] > -1e10 AND NEW.[1] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.1')
        WHEN NEW.[0.5] IS NOT OLD.[0.5] AND CASE typeof(NEW.[0.5]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[0.5] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[0.5], 1, instr(rtrim(NEW.[0.5]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[0.5], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[0.5], instr(rtrim(NEW.[0.5]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[0.5] > -1e10 AND NEW.[0.5] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_money.0.5')
    END;
END;

DROP TRIGGER purchase_number_bounds_insert;
CREATE TRIGGER purchase_number_bounds_insert BEFORE INSERT ON purchase
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.pur_qty')
        WHEN CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.pur_cost')
        WHEN CASE typeof(NEW.[sell_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_cost], 1, instr(rtrim(NEW.[sell_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_cost], instr(rtrim(NEW.[sell_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_cost] > -1e13 AND NEW.[sell_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.sell_cost')
        WHEN CASE typeof(NEW.[Total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Total_amount], 1, instr(rtrim(NEW.[Total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Total_amount], instr(rtrim(NEW.[Total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Total_amount] > -1e13 AND NEW.[Total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.Total_amount')
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.total_qty')
        WHEN CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.sih')
        WHEN CASE typeof(NEW.[avg]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg], 1, instr(rtrim(NEW.[avg]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg], instr(rtrim(NEW.[avg]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg] > -1e13 AND NEW.[avg] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.avg')
    END;
END;

DROP TRIGGER purchase_number_bounds_update;
CREATE TRIGGER purchase_number_bounds_update BEFORE UPDATE OF [pur_qty], [pur_cost], [sell_cost], [Total_amount], [total_qty], [sih], [avg] ON purchase
BEGIN
    SELECT CASE
        WHEN NEW.[pur_qty] IS NOT OLD.[pur_qty] AND CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.pur_qty')
        WHEN NEW.[pur_cost] IS NOT OLD.[pur_cost] AND CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.pur_cost')
        WHEN NEW.[sell_cost] IS NOT OLD.[sell_cost] AND CASE typeof(NEW.[sell_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_cost], 1, instr(rtrim(NEW.[sell_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_cost], instr(rtrim(NEW.[sell_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_cost] > -1e13 AND NEW.[sell_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.sell_cost')
        WHEN NEW.[Total_amount] IS NOT OLD.[Total_amount] AND CASE typeof(NEW.[Total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Total_amount], 1, instr(rtrim(NEW.[Total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Total_amount], instr(rtrim(NEW.[Total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Total_amount] > -1e13 AND NEW.[Total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.Total_amount')
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.total_qty')
        WHEN NEW.[sih] IS NOT OLD.[sih] AND CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.sih')
        WHEN NEW.[avg] IS NOT OLD.[avg] AND CASE typeof(NEW.[avg]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg], 1, instr(rtrim(NEW.[avg]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg], instr(rtrim(NEW.[avg]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg] > -1e13 AND NEW.[avg] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: purchase.avg')
    END;
END;

DROP TRIGGER stock_replas_number_bounds_insert;
CREATE TRIGGER stock_replas_number_bounds_insert BEFORE INSERT ON stock_replas
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_qty')
        WHEN CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_cost')
        WHEN CASE typeof(NEW.[sell_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_cost], 1, instr(rtrim(NEW.[sell_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_cost], instr(rtrim(NEW.[sell_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_cost] > -1e13 AND NEW.[sell_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.sell_cost')
    END;
END;

DROP TRIGGER stock_replas_number_bounds_update;
CREATE TRIGGER stock_replas_number_bounds_update BEFORE UPDATE OF [pur_qty], [pur_cost], [sell_cost] ON stock_replas
BEGIN
    SELECT CASE
        WHEN NEW.[pur_qty] IS NOT OLD.[pur_qty] AND CASE typeof(NEW.[pur_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_qty], 1, instr(rtrim(NEW.[pur_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_qty], instr(rtrim(NEW.[pur_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_qty] > -1e10 AND NEW.[pur_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_qty')
        WHEN NEW.[pur_cost] IS NOT OLD.[pur_cost] AND CASE typeof(NEW.[pur_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[pur_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[pur_cost], 1, instr(rtrim(NEW.[pur_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[pur_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[pur_cost], instr(rtrim(NEW.[pur_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[pur_cost] > -1e13 AND NEW.[pur_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.pur_cost')
        WHEN NEW.[sell_cost] IS NOT OLD.[sell_cost] AND CASE typeof(NEW.[sell_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sell_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sell_cost], 1, instr(rtrim(NEW.[sell_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sell_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sell_cost], instr(rtrim(NEW.[sell_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sell_cost] > -1e13 AND NEW.[sell_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: stock_replas.sell_cost')
    END;
END;

DROP TRIGGER seles_return_number_bounds_insert;
CREATE TRIGGER seles_return_number_bounds_insert BEFORE INSERT ON seles_return
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[rtn_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_qty], 1, instr(rtrim(NEW.[rtn_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_qty], instr(rtrim(NEW.[rtn_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_qty] > -1e10 AND NEW.[rtn_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_qty')
        WHEN CASE typeof(NEW.[ret_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[ret_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[ret_rate], 1, instr(rtrim(NEW.[ret_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[ret_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[ret_rate], instr(rtrim(NEW.[ret_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[ret_rate] > -1e13 AND NEW.[ret_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.ret_rate')
        WHEN CASE typeof(NEW.[Adjustment]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Adjustment] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Adjustment], 1, instr(rtrim(NEW.[Adjustment]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Adjustment], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Adjustment], instr(rtrim(NEW.[Adjustment]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Adjustment] > -1e13 AND NEW.[Adjustment] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.Adjustment')
        WHEN CASE typeof(NEW.[net_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_amount], 1, instr(rtrim(NEW.[net_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_amount], instr(rtrim(NEW.[net_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_amount] > -1e13 AND NEW.[net_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.net_amount')
        WHEN CASE typeof(NEW.[Total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Total_amount], 1, instr(rtrim(NEW.[Total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Total_amount], instr(rtrim(NEW.[Total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Total_amount] > -1e13 AND NEW.[Total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.Total_amount')
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.total_qty')
        WHEN CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.sih')
        WHEN CASE typeof(NEW.[avg12]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg12] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg12], 1, instr(rtrim(NEW.[avg12]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg12], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg12], instr(rtrim(NEW.[avg12]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg12] > -1e13 AND NEW.[avg12] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.avg12')
        WHEN CASE typeof(NEW.[last12]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last12] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last12], 1, instr(rtrim(NEW.[last12]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last12], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last12], instr(rtrim(NEW.[last12]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last12] > -1e13 AND NEW.[last12] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.last12')
    END;
END;

DROP TRIGGER seles_return_number_bounds_update;
CREATE TRIGGER seles_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [ret_rate], [Adjustment], [net_amount], [Total_amount], [total_qty], [sih], [avg12], [last12] ON seles_return
BEGIN
    SELECT CASE
        WHEN NEW.[rtn_qty] IS NOT OLD.[rtn_qty] AND CASE typeof(NEW.[rtn_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_qty], 1, instr(rtrim(NEW.[rtn_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_qty], instr(rtrim(NEW.[rtn_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_qty] > -1e10 AND NEW.[rtn_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_qty')
        WHEN NEW.[ret_rate] IS NOT OLD.[ret_rate] AND CASE typeof(NEW.[ret_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[ret_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[ret_rate], 1, instr(rtrim(NEW.[ret_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[ret_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[ret_rate], instr(rtrim(NEW.[ret_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[ret_rate] > -1e13 AND NEW.[ret_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.ret_rate')
        WHEN NEW.[Adjustment] IS NOT OLD.[Adjustment] AND CASE typeof(NEW.[Adjustment]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Adjustment] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Adjustment], 1, instr(rtrim(NEW.[Adjustment]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Adjustment], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Adjustment], instr(rtrim(NEW.[Adjustment]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Adjustment] > -1e13 AND NEW.[Adjustment] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.Adjustment')
        WHEN NEW.[net_amount] IS NOT OLD.[net_amount] AND CASE typeof(NEW.[net_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_amount], 1, instr(rtrim(NEW.[net_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_amount], instr(rtrim(NEW.[net_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_amount] > -1e13 AND NEW.[net_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.net_amount')
        WHEN NEW.[Total_amount] IS NOT OLD.[Total_amount] AND CASE typeof(NEW.[Total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Total_amount], 1, instr(rtrim(NEW.[Total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Total_amount], instr(rtrim(NEW.[Total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Total_amount] > -1e13 AND NEW.[Total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.Total_amount')
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.total_qty')
        WHEN NEW.[sih] IS NOT OLD.[sih] AND CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.sih')
        WHEN NEW.[avg12] IS NOT OLD.[avg12] AND CASE typeof(NEW.[avg12]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg12] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg12], 1, instr(rtrim(NEW.[avg12]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg12], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg12], instr(rtrim(NEW.[avg12]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg12] > -1e13 AND NEW.[avg12] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.avg12')
        WHEN NEW.[last12] IS NOT OLD.[last12] AND CASE typeof(NEW.[last12]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last12] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last12], 1, instr(rtrim(NEW.[last12]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last12], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last12], instr(rtrim(NEW.[last12]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last12] > -1e13 AND NEW.[last12] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.last12')
    END;
END;

DROP TRIGGER sales_rtn_cost_number_bounds_insert;
CREATE TRIGGER sales_rtn_cost_number_bounds_insert BEFORE INSERT ON sales_rtn_cost
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_qty')
        WHEN CASE typeof(NEW.[total_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_cost], 1, instr(rtrim(NEW.[total_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_cost], instr(rtrim(NEW.[total_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_cost] > -1e13 AND NEW.[total_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_cost')
    END;
END;

DROP TRIGGER sales_rtn_cost_number_bounds_update;
CREATE TRIGGER sales_rtn_cost_number_bounds_update BEFORE UPDATE OF [total_qty], [total_cost] ON sales_rtn_cost
BEGIN
    SELECT CASE
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_qty')
        WHEN NEW.[total_cost] IS NOT OLD.[total_cost] AND CASE typeof(NEW.[total_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_cost], 1, instr(rtrim(NEW.[total_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_cost], instr(rtrim(NEW.[total_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_cost] > -1e13 AND NEW.[total_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sales_rtn_cost.total_cost')
    END;
END;

DROP TRIGGER puchase_return_number_bounds_insert;
CREATE TRIGGER puchase_return_number_bounds_insert BEFORE INSERT ON puchase_return
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[rtn_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_qty], 1, instr(rtrim(NEW.[rtn_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_qty], instr(rtrim(NEW.[rtn_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_qty] > -1e10 AND NEW.[rtn_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_qty')
        WHEN CASE typeof(NEW.[returnmoney]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[returnmoney] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[returnmoney], 1, instr(rtrim(NEW.[returnmoney]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[returnmoney], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[returnmoney], instr(rtrim(NEW.[returnmoney]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[returnmoney] > -1e13 AND NEW.[returnmoney] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.returnmoney')
        WHEN CASE typeof(NEW.[Rtn_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Rtn_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Rtn_rate], 1, instr(rtrim(NEW.[Rtn_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Rtn_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Rtn_rate], instr(rtrim(NEW.[Rtn_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Rtn_rate] > -1e13 AND NEW.[Rtn_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.Rtn_rate')
        WHEN CASE typeof(NEW.[total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_amount], 1, instr(rtrim(NEW.[total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_amount], instr(rtrim(NEW.[total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_amount] > -1e13 AND NEW.[total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_amount')
        WHEN CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_qty')
        WHEN CASE typeof(NEW.[net_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_amount], 1, instr(rtrim(NEW.[net_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_amount], instr(rtrim(NEW.[net_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_amount] > -1e13 AND NEW.[net_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.net_amount')
        WHEN CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.sih')
        WHEN CASE typeof(NEW.[avg]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg], 1, instr(rtrim(NEW.[avg]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg], instr(rtrim(NEW.[avg]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg] > -1e13 AND NEW.[avg] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.avg')
        WHEN CASE typeof(NEW.[last]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last], 1, instr(rtrim(NEW.[last]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last], instr(rtrim(NEW.[last]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last] > -1e13 AND NEW.[last] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.last')
    END;
END;

DROP TRIGGER puchase_return_number_bounds_update;
CREATE TRIGGER puchase_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [returnmoney], [Rtn_rate], [total_amount], [total_qty], [net_amount], [sih], [avg], [last] ON puchase_return
BEGIN
    SELECT CASE
        WHEN NEW.[rtn_qty] IS NOT OLD.[rtn_qty] AND CASE typeof(NEW.[rtn_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_qty], 1, instr(rtrim(NEW.[rtn_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_qty], instr(rtrim(NEW.[rtn_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_qty] > -1e10 AND NEW.[rtn_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_qty')
        WHEN NEW.[returnmoney] IS NOT OLD.[returnmoney] AND CASE typeof(NEW.[returnmoney]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[returnmoney] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[returnmoney], 1, instr(rtrim(NEW.[returnmoney]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[returnmoney], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[returnmoney], instr(rtrim(NEW.[returnmoney]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[returnmoney] > -1e13 AND NEW.[returnmoney] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.returnmoney')
        WHEN NEW.[Rtn_rate] IS NOT OLD.[Rtn_rate] AND CASE typeof(NEW.[Rtn_rate]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[Rtn_rate] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[Rtn_rate], 1, instr(rtrim(NEW.[Rtn_rate]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[Rtn_rate], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[Rtn_rate], instr(rtrim(NEW.[Rtn_rate]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[Rtn_rate] > -1e13 AND NEW.[Rtn_rate] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.Rtn_rate')
        WHEN NEW.[total_amount] IS NOT OLD.[total_amount] AND CASE typeof(NEW.[total_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_amount], 1, instr(rtrim(NEW.[total_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_amount], instr(rtrim(NEW.[total_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_amount] > -1e13 AND NEW.[total_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_amount')
        WHEN NEW.[total_qty] IS NOT OLD.[total_qty] AND CASE typeof(NEW.[total_qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[total_qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[total_qty], 1, instr(rtrim(NEW.[total_qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[total_qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[total_qty], instr(rtrim(NEW.[total_qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[total_qty] > -1e10 AND NEW.[total_qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.total_qty')
        WHEN NEW.[net_amount] IS NOT OLD.[net_amount] AND CASE typeof(NEW.[net_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[net_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[net_amount], 1, instr(rtrim(NEW.[net_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[net_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[net_amount], instr(rtrim(NEW.[net_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[net_amount] > -1e13 AND NEW.[net_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.net_amount')
        WHEN NEW.[sih] IS NOT OLD.[sih] AND CASE typeof(NEW.[sih]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[sih] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[sih], 1, instr(rtrim(NEW.[sih]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[sih], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[sih], instr(rtrim(NEW.[sih]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[sih] > -1e10 AND NEW.[sih] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.sih')
        WHEN NEW.[avg] IS NOT OLD.[avg] AND CASE typeof(NEW.[avg]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[avg] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[avg], 1, instr(rtrim(NEW.[avg]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[avg], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[avg], instr(rtrim(NEW.[avg]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[avg] > -1e13 AND NEW.[avg] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.avg')
        WHEN NEW.[last] IS NOT OLD.[last] AND CASE typeof(NEW.[last]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[last] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[last], 1, instr(rtrim(NEW.[last]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[last], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[last], instr(rtrim(NEW.[last]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[last] > -1e13 AND NEW.[last] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.last')
    END;
END;


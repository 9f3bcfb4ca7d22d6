-- A purchase return's row keeps what it sends back.
--
-- `puchase_return.rtn_amount`: what the row's units send back to the
-- supplier, as its posting computed it (the units at their batch's cost,
-- after what went back of the purchase at that cost before, each to the
-- cent: the rows add up to the return's total_amount). The printed return
-- prints it, so that its rows add up to its total and show what the window
-- listed. Rows stored before keep none: the print shows them as it did,
-- quantity x rate.
ALTER TABLE puchase_return ADD COLUMN rtn_amount NUMERIC;

CREATE TRIGGER puchase_return_amount_numbers_insert AFTER INSERT ON puchase_return
WHEN typeof(NEW.rtn_amount) = 'text'
BEGIN
    UPDATE puchase_return
       SET rtn_amount = CASE WHEN typeof(rtn_amount) = 'text' AND replace(replace(rtn_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_amount, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_amount END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER puchase_return_amount_numbers_update AFTER UPDATE OF rtn_amount ON puchase_return
WHEN typeof(NEW.rtn_amount) = 'text'
BEGIN
    UPDATE puchase_return
       SET rtn_amount = CASE WHEN typeof(rtn_amount) = 'text' AND replace(replace(rtn_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_amount, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_amount END
     WHERE rowid = NEW.rowid;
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
        WHEN CASE typeof(NEW.[rtn_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_amount], 1, instr(rtrim(NEW.[rtn_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_amount], instr(rtrim(NEW.[rtn_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_amount] > -1e13 AND NEW.[rtn_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_amount')
    END;
END;

DROP TRIGGER puchase_return_number_bounds_update;
CREATE TRIGGER puchase_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [returnmoney], [Rtn_rate], [total_amount], [total_qty], [net_amount], [sih], [avg], [last], [rtn_amount] ON puchase_return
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
        WHEN NEW.[rtn_amount] IS NOT OLD.[rtn_amount] AND CASE typeof(NEW.[rtn_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_amount], 1, instr(rtrim(NEW.[rtn_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_amount], instr(rtrim(NEW.[rtn_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_amount] > -1e13 AND NEW.[rtn_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: puchase_return.rtn_amount')
    END;
END;

-- A return undoes its sale.
--
-- `sale_draw`: what each stock line of a sale took from the cost batches,
-- written in the sale's own transaction. One row for every batch the line
-- drew on, in the order drawn: the batch's own row (`batch`, the srno of
-- `stock_replas`), how many units and at what unit cost; and, where the
-- batches held fewer units than the line sold, a last row without a batch
-- for the units no batch held. A line is named by its invoice and its place
-- on it (`line_no`, 1 for the invoice's first row in srno order). A sales
-- return puts a line's units back where they came from, the last drawn
-- first; an invoice without rows here (sold before the table existed) is
-- returned by the older rule.
CREATE TABLE sale_draw (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    sales_invoice TEXT COLLATE NOCASE CHECK (length(sales_invoice) <= 50),
    line_no INTEGER,
    item_code TEXT COLLATE NOCASE CHECK (length(item_code) <= 50),
    batch INTEGER,
    qty NUMERIC,
    unit_cost NUMERIC
);

CREATE INDEX sale_draw_invoice ON sale_draw(sales_invoice);

CREATE TRIGGER sale_draw_numbers_insert AFTER INSERT ON sale_draw
WHEN typeof(NEW.qty) = 'text'
     OR typeof(NEW.unit_cost) = 'text'
BEGIN
    UPDATE sale_draw
       SET qty = CASE WHEN typeof(qty) = 'text' AND replace(replace(qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(qty, ',', ''), ' ', '') AS NUMERIC) ELSE qty END,
           unit_cost = CASE WHEN typeof(unit_cost) = 'text' AND replace(replace(unit_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(unit_cost, ',', ''), ' ', '') AS NUMERIC) ELSE unit_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER sale_draw_numbers_update AFTER UPDATE OF qty, unit_cost ON sale_draw
WHEN typeof(NEW.qty) = 'text'
     OR typeof(NEW.unit_cost) = 'text'
BEGIN
    UPDATE sale_draw
       SET qty = CASE WHEN typeof(qty) = 'text' AND replace(replace(qty, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(qty, ',', ''), ' ', '') AS NUMERIC) ELSE qty END,
           unit_cost = CASE WHEN typeof(unit_cost) = 'text' AND replace(replace(unit_cost, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(unit_cost, ',', ''), ' ', '') AS NUMERIC) ELSE unit_cost END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER sale_draw_number_bounds_insert BEFORE INSERT ON sale_draw
BEGIN
    SELECT CASE
        WHEN CASE typeof(NEW.[qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[qty], 1, instr(rtrim(NEW.[qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[qty], instr(rtrim(NEW.[qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[qty] > -1e10 AND NEW.[qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_draw.qty')
        WHEN CASE typeof(NEW.[unit_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[unit_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[unit_cost], 1, instr(rtrim(NEW.[unit_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[unit_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[unit_cost], instr(rtrim(NEW.[unit_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[unit_cost] > -1e13 AND NEW.[unit_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_draw.unit_cost')
    END;
END;

CREATE TRIGGER sale_draw_number_bounds_update BEFORE UPDATE OF [qty], [unit_cost] ON sale_draw
BEGIN
    SELECT CASE
        WHEN NEW.[qty] IS NOT OLD.[qty] AND CASE typeof(NEW.[qty]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[qty] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[qty], 1, instr(rtrim(NEW.[qty]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[qty], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[qty], instr(rtrim(NEW.[qty]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[qty] > -1e10 AND NEW.[qty] < 1e10) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_draw.qty')
        WHEN NEW.[unit_cost] IS NOT OLD.[unit_cost] AND CASE typeof(NEW.[unit_cost]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[unit_cost] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[unit_cost], 1, instr(rtrim(NEW.[unit_cost]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[unit_cost], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[unit_cost], instr(rtrim(NEW.[unit_cost]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[unit_cost] > -1e13 AND NEW.[unit_cost] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: sale_draw.unit_cost')
    END;
END;

-- `seles_return`: what each line of a return gave back (`rtn_amount`, the
-- line's refund: the lines add up to the return's Total_amount) and its
-- share of the return's net after the adjustment (`rtn_net`: the lines add
-- up to net_amount), so that a list or a report sums an invoice's returns
-- line by line, each once, and the printed return shows what each line
-- refunded.
ALTER TABLE seles_return ADD COLUMN rtn_amount NUMERIC;
ALTER TABLE seles_return ADD COLUMN rtn_net NUMERIC;

CREATE TRIGGER seles_return_refund_numbers_insert AFTER INSERT ON seles_return
WHEN typeof(NEW.rtn_amount) = 'text'
     OR typeof(NEW.rtn_net) = 'text'
BEGIN
    UPDATE seles_return
       SET rtn_amount = CASE WHEN typeof(rtn_amount) = 'text' AND replace(replace(rtn_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_amount, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_amount END,
           rtn_net = CASE WHEN typeof(rtn_net) = 'text' AND replace(replace(rtn_net, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_net, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_net END
     WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER seles_return_refund_numbers_update AFTER UPDATE OF rtn_amount, rtn_net ON seles_return
WHEN typeof(NEW.rtn_amount) = 'text'
     OR typeof(NEW.rtn_net) = 'text'
BEGIN
    UPDATE seles_return
       SET rtn_amount = CASE WHEN typeof(rtn_amount) = 'text' AND replace(replace(rtn_amount, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_amount, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_amount END,
           rtn_net = CASE WHEN typeof(rtn_net) = 'text' AND replace(replace(rtn_net, ',', ''), ' ', '') NOT GLOB '*[^0-9.eE+-]*'
                THEN CAST(replace(replace(rtn_net, ',', ''), ' ', '') AS NUMERIC) ELSE rtn_net END
     WHERE rowid = NEW.rowid;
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
        WHEN CASE typeof(NEW.[rtn_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_amount], 1, instr(rtrim(NEW.[rtn_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_amount], instr(rtrim(NEW.[rtn_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_amount] > -1e13 AND NEW.[rtn_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_amount')
        WHEN CASE typeof(NEW.[rtn_net]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_net] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_net], 1, instr(rtrim(NEW.[rtn_net]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_net], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_net], instr(rtrim(NEW.[rtn_net]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_net] > -1e13 AND NEW.[rtn_net] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_net')
    END;
END;

DROP TRIGGER seles_return_number_bounds_update;
CREATE TRIGGER seles_return_number_bounds_update BEFORE UPDATE OF [rtn_qty], [ret_rate], [Adjustment], [net_amount], [Total_amount], [total_qty], [sih], [avg12], [last12], [rtn_amount], [rtn_net] ON seles_return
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
        WHEN NEW.[rtn_amount] IS NOT OLD.[rtn_amount] AND CASE typeof(NEW.[rtn_amount]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_amount] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_amount], 1, instr(rtrim(NEW.[rtn_amount]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_amount], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_amount], instr(rtrim(NEW.[rtn_amount]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_amount] > -1e13 AND NEW.[rtn_amount] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_amount')
        WHEN NEW.[rtn_net] IS NOT OLD.[rtn_net] AND CASE typeof(NEW.[rtn_net]) WHEN 'null' THEN 0 WHEN 'text' THEN NOT (NEW.[rtn_net] NOT GLOB '*[^ ]*' OR ltrim(substr(NEW.[rtn_net], 1, instr(rtrim(NEW.[rtn_net]) || '.', '.') - 1)) = printf('%,d', CAST(replace(NEW.[rtn_net], ',', '') AS INTEGER)) AND rtrim(substr(NEW.[rtn_net], instr(rtrim(NEW.[rtn_net]) || '.', '.') + 1)) NOT GLOB '*[^0-9]*') WHEN 'blob' THEN 1 ELSE NOT (NEW.[rtn_net] > -1e13 AND NEW.[rtn_net] < 1e13) END
        THEN RAISE(ABORT, 'not a number the shop can hold: seles_return.rtn_net')
    END;
END;

-- Returns stored before: each line's amount as it was printed (quantity x
-- rate, to the cent), and the return's net on the first line of each of
-- its invoices (a return of several invoices shares it by those amounts).
-- A row whose figures are no numbers is left without them: the reports
-- then say what they could not count.
UPDATE seles_return
   SET rtn_amount = round(rtn_qty * ret_rate, 2)
 WHERE typeof(rtn_qty) IN ('integer', 'real') AND typeof(ret_rate) IN ('integer', 'real')
   AND abs(round(rtn_qty * ret_rate, 2)) < 1e13;

UPDATE seles_return
   SET rtn_net = 0
 WHERE typeof(net_amount) IN ('integer', 'real')
   AND srno <> (SELECT min(f.srno) FROM seles_return f
                 WHERE f.seles_return_code = seles_return.seles_return_code
                   AND f.Sold_code IS seles_return.Sold_code);

UPDATE seles_return
   SET rtn_net = CASE
       WHEN (SELECT count(DISTINCT o.Sold_code) FROM seles_return o
              WHERE o.seles_return_code = seles_return.seles_return_code) <= 1 THEN net_amount
       ELSE coalesce(round(net_amount
                * (SELECT sum(g.rtn_amount) FROM seles_return g
                    WHERE g.seles_return_code = seles_return.seles_return_code AND g.Sold_code IS seles_return.Sold_code)
                / nullif((SELECT sum(a.rtn_amount) FROM seles_return a
                           WHERE a.seles_return_code = seles_return.seles_return_code), 0), 2), 0)
       END
 WHERE typeof(net_amount) IN ('integer', 'real')
   AND srno = (SELECT min(f.srno) FROM seles_return f
                WHERE f.seles_return_code = seles_return.seles_return_code
                  AND f.Sold_code IS seles_return.Sold_code);

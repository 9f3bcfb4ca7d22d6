-- Items due to be ordered again: the stock items (codes above 100) whose
-- stock in hand is at or below their reorder level, in item-master order.
DROP VIEW IF EXISTS reoder;
CREATE VIEW reoder AS
    SELECT n.srno, n.Item_code, n.New_item, s.Qty AS qty, n.ROL_Qty, n.Ro_Qty, n.Cost_rate, n.Sell_rate
    FROM new_item1 n JOIN stock1 s ON s.Item_code = n.Item_code
    WHERE CAST(n.Item_code AS NUMERIC) > 100 AND s.Qty <= n.ROL_Qty
    ORDER BY n.srno;

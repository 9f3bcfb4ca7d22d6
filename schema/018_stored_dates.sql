-- A stored date is read one way in every filter, order and maximum: the
-- program's own form "yyyy/mm/dd" as text, any other form another tool
-- wrote ("2026-12-05", "5/12/2026 13:00") by its reading
-- (platform/db/stored_dates.h). So that the program's own rows keep their
-- index and the others are found without reading every row, each index of
-- a date is now two: one of the rows in the program's own form naming a
-- day of the calendar, one of every other row (few in any shop). A
-- statement names the condition of the index it reads; the condition is
-- written exactly as platform/db/stored_dates.cpp writes it (own_day_sql),
-- or the statements would not find the index.

-- The period reports and the document lists: a day or a range of days.
DROP INDEX sale_invoice_date_time;
CREATE INDEX sale_invoice_own_day ON sale_invoice([date], [time])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX sale_invoice_other_day ON sale_invoice([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX purchase_date_time;
CREATE INDEX purchase_own_day ON purchase([date], [time])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX purchase_other_day ON purchase([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX seles_return_date_time;
CREATE INDEX seles_return_own_day ON seles_return([date], [time])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX seles_return_other_day ON seles_return([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX puchase_return_date_time;
CREATE INDEX puchase_return_own_day ON puchase_return([date], [time])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX puchase_return_other_day ON puchase_return([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));

-- The item transactions: an item's lines by day, and its newest before a day.
DROP INDEX sale_invoice_item_date;
CREATE INDEX sale_invoice_item_own_day ON sale_invoice(item, [date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX sale_invoice_item_other_day ON sale_invoice(item, [date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX purchase_item_code_date;
CREATE INDEX purchase_item_code_own_day ON purchase(item_code, [date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX purchase_item_code_other_day ON purchase(item_code, [date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX puchase_return_itemcode_date;
CREATE INDEX puchase_return_itemcode_own_day ON puchase_return(itemcode, [date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX puchase_return_itemcode_other_day ON puchase_return(itemcode, [date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX seles_return_item_code_date;
CREATE INDEX seles_return_item_code_own_day ON seles_return(item_code, [date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX seles_return_item_code_other_day ON seles_return(item_code, [date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));

-- The stock-value snapshots by day, and the log-in log's report by days.
DROP INDEX total_cost_date;
CREATE INDEX total_cost_own_day ON total_cost([date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX total_cost_other_day ON total_cost([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
DROP INDEX in_out_date;
CREATE INDEX in_out_own_day ON in_out([date])
    WHERE ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));
CREATE INDEX in_out_other_day ON in_out([date])
    WHERE NOT ([date] GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND [date] NOT GLOB '00*' AND date(replace([date], '/', '-'), '+0 days') = replace([date], '/', '-'));

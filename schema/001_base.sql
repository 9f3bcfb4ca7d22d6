-- Base objects every database has.
CREATE TABLE IF NOT EXISTS schema_probe (
    srno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT COLLATE NOCASE CHECK (length(name) <= 20),
    amount NUMERIC,
    [date] DATE,
    [time] TIME
);

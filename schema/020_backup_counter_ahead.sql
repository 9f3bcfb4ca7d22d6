-- An automatic backup's counter row keeps whether it was read while dated
-- ahead.
--
-- `backup_coun.seen_ahead`: the day ("yyyy/mm/dd") on which a program first
-- read the row while the row was dated after that day: the clock of the PC
-- that wrote it was ahead (or another tool dated it so). Such a row counts
-- as the backup of no day, also once the day it names has come: that day
-- gets a backup of its own, on every till. Rows stored before and rows
-- another tool writes hold none until a program reads them ahead.
ALTER TABLE backup_coun ADD COLUMN seen_ahead DATE;

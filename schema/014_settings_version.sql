-- The shop's settings version: one row whose number every change of a
-- settings table the program keeps in memory moves (the shop's details, the
-- receipt's lines and the cash-tender option, the printers, the tax, the
-- cost-code letters: what form/domain/shop.cpp reads), on any till. A
-- program asks this row (one keyed read) before it uses the shop it read
-- and reads the shop again only when the number moved; a sale or any other
-- write leaves it as it is.
CREATE TABLE settings_version (
    srno INTEGER PRIMARY KEY CHECK (srno = 1),
    version INTEGER NOT NULL DEFAULT 0
);
INSERT INTO settings_version (srno, version) VALUES (1, 0);

CREATE TRIGGER Setting_detals_moves_settings_version_insert AFTER INSERT ON Setting_detals
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER Setting_detals_moves_settings_version_update AFTER UPDATE ON Setting_detals
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER Setting_detals_moves_settings_version_delete AFTER DELETE ON Setting_detals
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_genaral_moves_settings_version_insert AFTER INSERT ON setting_genaral
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_genaral_moves_settings_version_update AFTER UPDATE ON setting_genaral
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_genaral_moves_settings_version_delete AFTER DELETE ON setting_genaral
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_print_moves_settings_version_insert AFTER INSERT ON setting_print
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_print_moves_settings_version_update AFTER UPDATE ON setting_print
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_print_moves_settings_version_delete AFTER DELETE ON setting_print
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_tax_moves_settings_version_insert AFTER INSERT ON setting_tax
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_tax_moves_settings_version_update AFTER UPDATE ON setting_tax
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_tax_moves_settings_version_delete AFTER DELETE ON setting_tax
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_Charcter_moves_settings_version_insert AFTER INSERT ON setting_Charcter
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_Charcter_moves_settings_version_update AFTER UPDATE ON setting_Charcter
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

CREATE TRIGGER setting_Charcter_moves_settings_version_delete AFTER DELETE ON setting_Charcter
BEGIN
    UPDATE settings_version SET version = version + 1 WHERE srno = 1;
END;

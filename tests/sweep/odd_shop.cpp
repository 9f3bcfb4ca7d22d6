/*
 * Builds a small working shop in the test database and then adds copies of its records, in each of
 * which one column holds an awkward text. The families say which tables hold one kind of record
 * and under which key. base_shop() writes the good record of each family, and build() notes the
 * last srno of each table before odd_rows() makes the copies. These are prepared as SQL through
 * the shop's own connection and written afterwards through a second one, with the number triggers
 * lifted. What the database took ends in rows_ and what it refused in refused_, so keys() gives
 * just the records that exist.
 */
#include "odd_shop.h"

#include <sqlite3.h>

#include <memory>
#include <regex>
#include <set>

#include "form/domain/database.h"
#include "form/domain/posting.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/domain/session_rows.h"
#include "form/domain/shop.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"

using rt::Currency;

namespace sweep_test {

// The second text of an entry is an SQL expression that odd_rows() pastes into a SELECT list as it
// stands. The quotes therefore belong to it: NULL without quotes is a real null, while '' is an
// empty text. The last entry is 400 letters between two quotes.
const std::vector<OddText>& odd_texts() {
    static const std::vector<OddText> list = {
        {"NULL", "NULL"},
        {"''", "''"},
        {"'abc'", "'abc'"},
        {"'12abc'", "'12abc'"},
        {"'1.5E2'", "'1.5E2'"},
        {"'25:00'", "'25:00'"},
        {"'7:5'", "'7:5'"},
        {"'1:05 PM'", "'1:05 PM'"},
        {"'31/02/2026'", "'31/02/2026'"},
        {"'12/2026'", "'12/2026'"},
        {"'05.12.2026'", "'05.12.2026'"},
        {"400 characters", std::string("'").append(400, 'W').append("'")},
    };
    return list;
}

// An entry holds the family's name, the key of its good record, the width its keys are filled to,
// and its tables with their key columns. A table marked false is copied along with the record but
// its own columns are not swept under that family. An empty key means that the first row of the
// table is the pattern.
const std::vector<Family>& families() {
    // The key columns are compared with the table's column names letter for letter, so their case
    // must be the table's own (Item_code in one, item_code in another). A spelling that differs
    // would leave the base record's key in the copies.
    static const std::vector<Family> list = {
        {"item", "00101", 5, {{"new_item1", "Item_code"}, {"stock1", "Item_code"}, {"stock_replas", "item_code"}}},
        // the settings save a non-inventory item into both lists
        {"non-inventory item", "5", 1, {{"non_item", "item_code"}, {"new_item1", "Item_code", false}}},
        {"customer", "00001", 5, {{"new_custem1", "custem_code"}}},
        {"supplier", "00001", 5, {{"supplier1", "supplier_code"}}},
        {"invoice",
         "00001",
         5,
         {{"sale_invoice", "sales_invoice"},
          {"cost_total", "sales_no"},
          {"sale_draw", "sales_invoice"},
          {"seles_money", "seles_invoice"}}},
        {"sales return", "00001", 5, {{"seles_return", "seles_return_code"}, {"sales_rtn_cost", "sel_rtn_no"}}},
        {"purchase", "00001", 5, {{"purchase", "purchse_code"}, {"stock_replas", "puchase_code", false}}},
        {"purchase return", "00001", 5, {{"puchase_return", "puchase_return_code"}}},
        {"snapshot", "", 0, {{"total_cost", ""}}},
        {"log-in", "", 0, {{"in_out", ""}}},
        {"action", "", 0, {{"sec_log", ""}}},
    };
    return list;
}

// The names here answer unplaced_tables(), which looks at the name alone; the second text tells a
// reader why no family sweeps the table.
const std::map<std::string, std::string>& tables_left_alone() {
    static const std::map<std::string, std::string> list = {
        {"schema_probe", "the data layer's own test table"},
        {"sqlite_sequence", "the database's own"},
        {"pass", "nothing writes or reads it"},
        {"doc_number", "numbers the program gives; never shown"},
        {"save_turn", "the turn a save takes; never shown"},
        {"settings_version", "a counter the program moves; never shown"},
        // one row of these is in force (the newest, or the only one): a
        // row per text cannot hold each text at once; their stored values
        // are the settings' and the rights' own tests
        {"Setting_detals", "one row in force"},
        {"setting_tax", "one row in force"},
        {"setting_print", "one row in force"},
        {"setting_genaral", "one row in force"},
        {"setting_backup", "one row in force"},
        {"setting_Charcter", "one row in force"},
        {"setting_numer", "one row in force"},
        {"setting_username", "a user's row: the log-in's own"},
        {"pre_dis", "one rights row in force for each user"},
        {"pre_print", "one rights row in force for each user"},
        {"pre_edit", "one rights row in force for each user"},
        {"backup_d", "the backup's log, read by the backup alone"},
        {"backup_coun", "the backup's counter, read by its clock alone"},
        // kept as the screen showed them, to put a screen back
        {"tempry_save_sales", "a held sale, text as shown"},
        {"temparli_purchse", "a parked purchase, text as shown"},
        // scratch tables a print fills and empties
        {"report_inventy_item", "a print's scratch table"},
        {"Report_reoder_qty", "a print's scratch table"},
        {"report_seles_invoice", "a print's scratch table"},
        {"report_seles_Rtn", "a print's scratch table"},
        {"report_pur_supplier", "a print's scratch table"},
        {"Report_pur_ren", "a print's scratch table"},
        {"report_custam", "a print's scratch table"},
        {"report_supply", "a print's scratch table"},
        {"Report_item_trn", "a print's scratch table"},
        {"Report_Month", "a print's scratch table"},
        {"Report_Gross_frofit", "a print's scratch table"},
    };
    return list;
}

std::string OddRow::where() const { return table + "." + column + " = " + text; }

void OddShop::SetUp() {
    // The base fixture is set up first. The printer installed below bears the name that
    // base_shop() writes into setting_print, so the two must change together.
    UiTest::SetUp();
    ui::set_screen_size(1366, 768);
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "pos driver", "usb://pos"}});
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    connect();
}

void OddShop::TearDown() {
    // The windows go first, while the printers and the base fixture they were opened under are
    // still in place.
    ui::reset_forms();
    devices::set_installed_printers(std::nullopt);
    UiTest::TearDown();
}

void OddShop::build() {
    base_shop();
    // The marks are read between the two steps: after the good records are in and before the first
    // copy. odd_rows() takes its patterns from rows up to the mark. An empty table gives 0, which
    // matches no row numbered from 1.
    for (const Family& f : families())
        for (const Member& m : f.members)
            base_last_srno_[m.table] = value(std::string("SELECT coalesce(max(srno), 0) FROM ") + m.table);
    odd_rows();
}

// Refused rows are not in rows_, so the keys may have gaps. Rows of a family without a key all
// carry an empty key, and as equal neighbours are merged the result is then a single empty text.
std::vector<std::string> OddShop::keys(const std::string& family) const {
    std::vector<std::string> out;
    for (const OddRow& r : rows_)
        if (r.family == family && (out.empty() || out.back() != r.key)) out.push_back(r.key);
    return out;
}

// A table must stand in a family or in tables_left_alone(), spelled as the database spells it; one
// in neither is returned. A table added to the schema thus shows up here until somebody decides
// where it belongs.
std::vector<std::string> OddShop::unplaced_tables() {
    std::set<std::string> placed;
    for (const Family& f : families())
        for (const Member& m : f.members) placed.insert(m.table);
    std::vector<std::string> out;
    for (const std::string& t : column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        if (!placed.count(t) && !tables_left_alone().count(t)) out.push_back(t);
    return out;
}

// The names are read once for a table and kept, as odd_rows() asks for them again for each record
// it prepares. srno is left out in both its spellings, so a copy does not carry the number of the
// row it was made from.
std::vector<std::string> OddShop::columns_of(const std::string& table) {
    auto [it, added] = columns_.try_emplace(table);
    if (added)
        for (const std::string& c : column("SELECT name FROM pragma_table_info('" + table + "')"))
            if (c != "srno" && c != "Srno") it->second.push_back(c);
    return it->second;
}

// The columns the sweep fills, each with its kind: 'F' a figure (NUMERIC),
// 'D' a date, 'T' a time, 'N' a name (TEXT wider than the 50 characters of
// a code, a user's name or a telephone number).
std::vector<std::pair<std::string, char>> OddShop::swept_columns(const std::string& table) {
    std::vector<std::pair<std::string, char>> out;
    const std::string created = value("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'");
    // Name and type travel in one column, joined by a bar and split at the first one. The type is
    // put in capitals here and must then match exactly: a type with a width in brackets, for
    // example, is not swept.
    for (const std::string& row : column("SELECT name || '|' || upper(type) FROM pragma_table_info('" + table + "')")) {
        const auto bar = row.find('|');
        const std::string name = row.substr(0, bar), type = row.substr(bar + 1);
        if (type == "NUMERIC") out.emplace_back(name, 'F');
        else if (type == "DATE") out.emplace_back(name, 'D');
        else if (type == "TIME") out.emplace_back(name, 'T');
        else if (type == "TEXT") {
            std::smatch width;
            // The width is read from the length check in the table's own CREATE statement, with or
            // without brackets round the name. "length([address]) <= 100" would make address a
            // name; a limit of 50, or no such check, leaves a TEXT column out.
            const std::regex check("length\\(\\[?" + name + "\\]?\\) <= ([0-9]+)");
            if (std::regex_search(created, width, check) && std::stoi(width[1]) > 50) out.emplace_back(name, 'N');
        }
    }
    return out;
}

// Each family needs its good record here under the key that families() gives. A copy is an INSERT
// from a SELECT, and one that finds no pattern inserts nothing without an error, yet would be
// noted as written.
void OddShop::base_shop() {
    auto& c = database::conn();
    c.exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
           "VALUES ('1', 'Corner Shop', 'Main Street 1', 'Town', '0123 456', '', '', '')");
    c.exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    c.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '0')");
    c.exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', '', '')");
    c.exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
           "[Inventry Item], [Customer Code], [Supplyer Code]) "
           "VALUES ('00001', '00001', '00001', '00001', '00101', '00001', '00001')");
    c.execute("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
              "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
    const std::string& hash = testing_support::password_hash("secret");
    c.exec("INSERT INTO setting_username (username, password, password1) VALUES ('Admin', ?, ?)", hash, hash);
    // every window, save and print
    static const char* const kShows[] = {"se", "sr",  "pur", "purr", "ni",  "nc",  "ns",   "rde", "rme", "ri", "rc",
                                         "rs", "rsel", "rsr", "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"};
    static const char* const kPrints[] = {"se",  "sr",   "pur", "pr",  "rde", "rme",  "ri",   "rc",
                                          "rs",  "rsel", "rse", "rpur", "rpr", "rroi", "rit", "rgp"};
    std::string cols = "Srno, username", vals = "1, 'Admin'";
    // Column and value are added in the same step, so the two lists stay equally long: "Srno,
    // username, se, sr" goes with "1, 'Admin', '3 - Save', '3 - Save'".
    for (const char* s : kShows) cols.append(", ").append(s), vals += ", '3 - Save'";
    c.execute("INSERT INTO pre_dis (" + cols + ") VALUES (" + vals + ")");
    cols = "srno, username", vals = "1, 'Admin'";
    for (const char* p : kPrints) cols.append(", ").append(p), vals += ", '1 - Yes'";
    c.execute("INSERT INTO pre_print (" + cols + ") VALUES (" + vals + ")");
    c.exec("INSERT INTO pre_edit (srno, ri, rc, rs, username) VALUES (1, '1 - Yes', '1 - Yes', '1 - Yes', 'Admin')");
    // The settings above were written with plain SQL, so the shop reads them again before the
    // documents below are posted.
    shop::reread_shop();

    c.exec("INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone, chack, useaname, [date], "
           "[time]) VALUES ('00001', 'Ann', 'A Road', 'Town', '1', '0', 'Admin', '2026/12/01', '09:00:00')");
    c.exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack, username, [date], "
           "[time]) VALUES ('00001', 'Mills', 'C Road', 'Town', '3', '0', 'Admin', '2026/12/01', '09:00:00')");
    c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], "
           "[Date], [time]) VALUES ('00101', 'Soap', 1000, 5, 6, '0', 9, 'Admin', '2026/12/01', '09:00:00')");
    c.exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
           "VALUES ('00101', 'Soap', 0, '0', 9, 6)");
    // Code 5 goes into non_item here and into new_item1 just below, because the non-inventory
    // family copies its record from both tables.
    c.exec("INSERT INTO non_item (item_code, item, cost_price, sell_price, [user], [date], [time]) "
           "VALUES ('5', 'Carrier bag', 1, 2, 'Admin', '2026/12/01', '09:00:00')");
    c.exec("INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], [Date], "
           "[time]) VALUES ('5', 'Carrier bag', 0, 0, 1, '0', 2, 'Admin', '2026/12/01', '09:00:00')");
    // The figures agree with the item's prices: 10 pieces at a cost of 6 make 60, and at a selling
    // price of 9 make 90.
    c.exec("INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
           "VALUES ('2026/12/11', '09:00:00', 10, 60, 90, 60)");
    // The log-in and action families have no key and copy the row with the lowest srno, so one of
    // each is recorded as their pattern.
    session_rows::log_in(c, "Admin", rt::DateTime{{2026, 12, 11}, {9, 0, 0}});
    session_rows::log_action(c, "Sales Invoice", rt::DateTime{{2026, 12, 11}, {9, 1, 0}});

    // The documents follow one another through the day: the purchase at 8:00 brings in the 1000
    // pieces, the sale at 9:00 takes 400 of them, and the two returns, at 9:30 and 10:00, come
    // after the documents they send goods back from.
    const rt::Date day{2026, 12, 12};
    posting::PurchaseHeader bought;
    bought.number = "00001";
    bought.supplier = "00001";
    bought.date = day;
    bought.time = {8, 0, 0};
    bought.user = "Admin";
    posting::post_purchase(c, bought, {{"00101", "G", Currency::parse("1000"), Currency::parse("6"),
                                        Currency::parse("9"), ""}});

    sale_posting::SaleDocument sold;
    sold.number = "00001";
    sold.customer = "00001";
    sold.discount = "0";
    sold.layout = "16";
    sold.tag = "sales1_money_print";
    sold.user = "Admin";
    sold.date = day;
    sold.time = {9, 0, 0};
    // 400 at 9 and 1 at 2 come to 3602, which the 4000 in cash below covers. The second line puts
    // the non-inventory item on the invoice too.
    sold.lines = {{"00101", "400", "9", "", ""}, {"5", "1", "2", "", ""}};
    sale_posting::CashTender cash;
    cash.cash = Currency::parse("4000");
    cash.counts[1] = Currency::parse("2");  // two 2000 notes, as counted
    {
        // The sale is posted inside a transaction opened here, and the block ends it before the
        // sales return is posted.
        db::Transaction tx(c);
        sale_posting::post_cash_sale(c, sold, cash);
        tx.commit();
    }
    sales_return::Header back;
    back.number = "00001";
    back.customer = "00001";
    back.date = day;
    back.time = {9, 30, 0};
    back.user = "Admin";
    sales_return::post(c, back, {{"00101", "00001", Currency::parse("1"), Currency::parse("9"), "", ""}});
    posting::ReturnHeader sent;
    sent.number = "00001";
    sent.supplier = "00001";
    sent.date = day;
    sent.time = {10, 0, 0};
    sent.user = "Admin";
    posting::post_purchase_return(c, sent, {{"00101", "00001", Currency::parse("1"), Currency::parse("6"), "", ""}});
}

// Makes one record for each swept column and each odd text, so a record differs from the good one
// in its key and that one column. Nothing is written until the end: the column lists are read
// through the shop's connection, and the writing is done through another.
void OddShop::odd_rows() {
    std::vector<std::pair<OddRow, std::string>> pending;
    for (const Family& f : families()) {
        // The number runs on through all columns and tables of the family, so no key is given
        // twice. For items it starts at 102: the first column's twelve texts take 00102 to 00113
        // and the next column begins at 00114.
        int next = *f.base ? std::stoi(f.base) + 1 : 0;
        for (const Member& swept : f.members) {
            if (!swept.swept) continue;
            for (const auto& [col, kind] : swept_columns(swept.table)) {
                for (const OddText& t : odd_texts()) {
                    std::string key;
                    if (*f.base) {
                        key = std::to_string(next++);
                        // Zeros are added up to the family's width and never cut: "102" becomes
                        // "00102" at width 5, while at width 1 both "6" and "10" stay as they are.
                        key.insert(0, std::size_t(std::max(0, f.width - int(key.size()))), '0');
                    }
                    std::string sql;
                    // All keyed tables of the family get their copy under the new key, those not
                    // swept as well, so that an invoice, say, is still found in each of its
                    // tables. A table without a key cannot be tied to the record and is copied
                    // when it is itself the swept one.
                    for (const Member& m : f.members) {
                        if (!*m.key && m.table != std::string(swept.table)) continue;
                        std::string names, picks;
                        for (const std::string& n : columns_of(m.table)) {
                            // The later choice wins: a column is copied from the base row, unless
                            // it is the key, unless it is the swept column of the swept table. If
                            // the key itself were swept, the odd text would stand in its place.
                            std::string pick = "[" + n + "]";
                            if (*m.key && n == m.key) pick = "'" + key + "'";
                            if (m.table == std::string(swept.table) && n == col) pick = t.sql;
                            names += (names.empty() ? "[" : ", [") + n + "]";
                            picks += (picks.empty() ? "" : ", ") + pick;
                        }
                        const std::string base_rows = "srno <= " + base_last_srno_[m.table];
                        // A keyed pattern may be several rows, such as the lines of a document;
                        // all are copied in their order, and in the swept table each gets the odd
                        // text. Without a key, the first row alone is the pattern.
                        const std::string where = *m.key ? base_rows + " AND [" + m.key + "] = '" + f.base + "'"
                                                         : "srno = (SELECT min(srno) FROM " + std::string(m.table) + ")";
                        sql += "INSERT INTO " + std::string(m.table) + " (" + names + ") SELECT " + picks + " FROM " +
                               m.table + " WHERE " + where + " ORDER BY srno;";
                    }
                    pending.push_back({{f.what, key, swept.table, col, t.name}, sql});
                }
            }
        }
    }
    write_as_another_tool(pending);
}

// Each row's statements as another tool runs them on the shop's file. The
// number checks of the figure columns are lifted meanwhile: a shop made
// before the database had them holds any text in a figure column (its
// rows were kept when it was brought up to date). The length checks of the
// text columns were there from the first: a text longer than its column
// is what the database itself refuses, and that row is left out.
void OddShop::write_as_another_tool(const std::vector<std::pair<OddRow, std::string>>& pending) {
    sqlite3* h = nullptr;
    const int opened = sqlite3_open(db_file_.c_str(), &h);
    // Set up before the first check, so the connection is closed on any return. Closing it inside
    // an open transaction rolls that back, and the dropped triggers are then still there.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(h, sqlite3_close);
    ASSERT_EQ(opened, SQLITE_OK) << db_file_;
    // Gives an empty text on success and the database's message on failure, so a failed check
    // prints the reason. The message is copied before SQLite's own buffer is freed.
    const auto run = [h](const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "refused";
        sqlite3_free(err);
        return rc == SQLITE_OK ? std::string() : message;
    };
    std::vector<std::pair<std::string, std::string>> checks;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE '%number_bounds%'",
                       -1, &st, nullptr);
    // The texts are copied at once, since SQLite's pointers last only until the next step. The
    // CREATE statements are kept to put the triggers back later.
    while (sqlite3_step(st) == SQLITE_ROW)
        checks.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    // Dropping the triggers, writing the rows and restoring the triggers form one transaction, so
    // no other connection sees the file without its checks.
    ASSERT_EQ(run("BEGIN IMMEDIATE"), "");
    for (const auto& [name, sql] : checks) ASSERT_EQ(run("DROP TRIGGER " + name), "");
    for (const auto& [row, sql] : pending) {
        // A record may be several INSERTs, and running stops at the first that fails. The
        // savepoint takes back those before it, so a record is there whole or not at all, and the
        // records already written stay.
        ASSERT_EQ(run("SAVEPOINT odd_row"), "");
        const std::string refusal = run(sql);
        if (refusal.empty()) {
            rows_.push_back(row);
        } else {
            ASSERT_EQ(run("ROLLBACK TO odd_row"), "");
            refused_.emplace_back(row, refusal);
        }
        // Needed on both ways: rolling back to a savepoint undoes the work but leaves the
        // savepoint open.
        ASSERT_EQ(run("RELEASE odd_row"), "");
    }
    // Creating a trigger does not test the rows already there, so the odd figures stay while later
    // writes are checked again.
    for (const auto& [name, sql] : checks) ASSERT_EQ(run(sql), "");
    ASSERT_EQ(run("COMMIT"), "");
}

}  // namespace sweep_test

/*
 * Shared groundwork for the document list tests: it prepares the database and windows, stores
 * documents and parties through plain inserts, and reads back what a print produced. The inserts
 * follow the table named in a Spec, so one test body can run over invoices, purchases and both
 * kinds of return. Printed rows are read in two ways: capture must be called before the print so
 * that seen can return the rows written to the report table, while printed_by and printed_line
 * work on the text of the printed job.
 */
#include "doclist_support.h"

#include "form/core/frmmen.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"

namespace doclist_test {

// Gives -1 when no column comes from that source, so check the result before using it as an index.
int first_column(const doclist::Spec& s, doclist::From from) {
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].from == from) return int(c);
    return -1;
}

// A total with a non-empty format is taken as money and one with an empty format as a quantity,
// which is how the same source can have both, such as "19.00" and "6". Gives -1 when there is
// none.
int total_of(const doclist::Spec& s, doclist::From from, bool money) {
    for (std::size_t t = 0; t < s.totals.size(); ++t)
        if (s.totals[t].from == from && (std::string(s.totals[t].format).empty() != money)) return int(t);
    return -1;
}

void DocListTest::SetUp() {
    UiTest::SetUp();
    ui::set_screen_size(1366, 768);
    connect();
    ui::clear_modal_scripts();
    ui::modal_log().clear();
    // the folder named as one literal: GCC 12 at -O2 took the copy of a
    // literal appended to a string temporary for one past its end
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
}

// Forms are reset first, while what UiTest set up is still there.
void DocListTest::TearDown() {
    ui::reset_forms();
    UiTest::TearDown();
}

// Stores one line of a document. Calling it twice with the same number, party and moment makes a
// document of two lines, each carrying the full total and quantity. Values are bound by position,
// so a column added to a list needs its value at the same place. Invoices and purchases do not
// store link, and purchases do not store extra either.
void DocListTest::add(const doclist::Spec& s, const Line& l) {
    const std::string t = s.table;
    if (t == "sale_invoice") {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, tex_amount, "
            "gross_sell, less_discount, net_sale_amount, total_qty, avg_cost, last_cost, [date], [time]) "
            "VALUES (?, ?, '00101', 1, 10, ?, ?, ?, 0, ?, ?, 5, 5, ?, ?)",
            l.number, l.party, l.amount, l.extra, l.amount, l.amount, l.qty, l.date, l.time);
    } else if (t == "seles_return") {
        database::conn().exec(
            "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, Adjustment, "
            "net_amount, Total_amount, total_qty, [date], [time]) VALUES (?, '00101', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            l.number, l.link, l.qty, l.party, l.extra, l.amount, l.amount, l.qty, l.date, l.time);
    } else if (t == "purchase") {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, "
            "Total_amount, total_qty, [date], [time]) VALUES (?, ?, '00101', 1, 5, 10, ?, ?, ?, ?)",
            l.number, l.party, l.amount, l.qty, l.date, l.time);
    } else {
        // Reached for a table not named above, so a new kind of document needs a branch of its own
        // before this one. The quantity goes to total_qty only; rtn_qty stays 1.
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
            "suppli_code, total_amount, total_qty, net_amount, [date], [time]) "
            "VALUES (?, '00101', ?, 1, ?, ?, ?, ?, ?, ?, ?)",
            l.number, l.link, l.extra, l.party, l.amount, l.qty, l.amount, l.date, l.time);
    }
}

void DocListTest::add_customer(const std::string& code, const std::string& name) {
    database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES (?, ?)", code, name);
}

void DocListTest::add_supplier(const std::string& code, const std::string& name) {
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES (?, ?)", code, name);
}

void DocListTest::add_party(const doclist::Spec& s, const std::string& code, const std::string& name) {
    if (std::string(s.party.table) == "new_custem1") add_customer(code, name);
    else add_supplier(code, name);
}

// Adds a row for the user in which the named right holds value and the other three hold "1 - Yes".
// A column outside the four is not reported: the row then grants them all.
void DocListTest::print_right(const std::string& user, const std::string& column, const std::string& value) {
    const long long srno = count("pre_print") + 1;
    std::string cols = "srno, username", marks = "?, ?";
    db::Params p{db::param(srno), db::param(user)};
    for (const char* c : {"rsel", "rse", "rpur", "rpr"}) {
        cols += std::string(", ") + c;
        marks += ", ?";
        // The text "NULL" stands for a database null, so a test can store a right that was never
        // filled in.
        if (column == c) p.push_back(value == "NULL" ? db::Param(nullptr) : db::param(value));
        else p.push_back(db::param("1 - Yes"));
    }
    database::conn().execute("INSERT INTO pre_print (" + cols + ") VALUES (" + marks + ")", p);
}

void DocListTest::open_main(const std::string& user, const std::string& shop) {
    frmmen().Show();
    testing_support::start_session(user);
    name_shop(shop);
    testing_support::settle();
    // Drops boxes shown while opening, so that a later check on boxes sees only what the test
    // itself caused.
    ui::clear_shown_boxes();
}

// Copies each row inserted from now on into a second table, through a trigger, so the rows can
// still be read after the report table is emptied. Call it once per table, since creating the copy
// a second time fails. The copy's columns are TEXT, so a number comes back as text.
void DocListTest::capture(const std::string& table) {
    std::vector<std::string> cols = column("SELECT name FROM pragma_table_info('" + table + "')");
    std::string defs, news;
    for (const auto& c : cols) {
        defs += (defs.empty() ? "" : ", ") + ("[" + c + "] TEXT");
        news += (news.empty() ? "" : ", ") + ("NEW.[" + c + "]");
    }
    database::conn().exec("CREATE TABLE " + table + "_seen (" + defs + ")");
    database::conn().exec("CREATE TRIGGER " + table + "_capture AFTER INSERT ON " + table + " BEGIN INSERT INTO " +
                          table + "_seen VALUES (" + news + "); END");
}

// Rows come in the order they were inserted, over all prints since capture. Give the column name
// without brackets, as they are added here.
std::vector<std::string> DocListTest::seen(const std::string& table, const std::string& column_name) {
    return column("SELECT [" + column_name + "] FROM " + table + "_seen ORDER BY rowid");
}

std::string printed_by(ui::CommandButton& print) {
    // Cleared first so that the job read below can only come from this click; with several jobs
    // the last one is returned, with none an empty string.
    report::clear_printed_jobs();
    testing_support::click(print);
    testing_support::close_previews();
    return report::printed_jobs().empty() ? std::string() : report::printed_jobs().back().text;
}

std::string printed_line(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    if (at == std::string::npos) return std::string();
    // On the first line rfind finds no line break and gives npos, which plus 1 wraps to 0, the
    // start of the text. On a last line without a break, substr stops at the end of the text.
    const auto start = text.rfind('\n', at) + 1;
    std::string l = text.substr(start, text.find('\n', at) - start);
    // Cuts trailing spaces only: "Ann  12.50  " becomes "Ann  12.50", with the inner spacing kept.
    return l.erase(l.find_last_not_of(' ') + 1);
}

}  // namespace doclist_test

/*
 * Gives report tests a database they can print receipts from, and a way to read the finished PDF
 * back as text. Setup runs first, creating what the inserts need and installing the templates; a
 * test then adds the sample sales or writes a template of its own. The PDF helpers stand apart
 * from the fixture and share only the path of the pdftotext program.
 */
#include "report_support.h"

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "platform/db/database.h"
#include "platform/report/template.h"

namespace report_tests {

void ReportTest::SetUp() {
    DbTest::SetUp();
    // Must come before the loop below, which runs its statements on database::conn().
    connect();
    // the tables a receipt reads, for a schema that does not have them yet
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS sale_invoice (srno INTEGER PRIMARY KEY AUTOINCREMENT, sales_invoice TEXT, "
             "cu_code TEXT, item TEXT, sale_qty NUMERIC, sale_rate NUMERIC, amount NUMERIC, less_discount NUMERIC, "
             "tex_amount NUMERIC, gross_sell NUMERIC, total_qty NUMERIC, net_sale_amount NUMERIC, sih NUMERIC, "
             "avg_cost NUMERIC, last_cost NUMERIC, report TEXT, wfrom TEXT, [date] DATE, [time] TIME, user_name TEXT)",
             "CREATE TABLE IF NOT EXISTS new_item1 (srno INTEGER PRIMARY KEY AUTOINCREMENT, Item_code TEXT, "
             "New_item TEXT, Sell_rate NUMERIC)",
             "CREATE VIEW IF NOT EXISTS new_item AS SELECT * FROM new_item1",
             "CREATE TABLE IF NOT EXISTS new_custem1 (srno INTEGER PRIMARY KEY AUTOINCREMENT, custem_code TEXT, "
             "newcustem TEXT, address TEXT, cite TEXT, telephone TEXT)",
             "CREATE VIEW IF NOT EXISTS new_custem AS SELECT * FROM new_custem1",
             "CREATE TABLE IF NOT EXISTS seles_money (srno INTEGER PRIMARY KEY AUTOINCREMENT, seles_invoice TEXT, "
             "cash NUMERIC, balance NUMERIC, total_item NUMERIC, total_qty NUMERIC)",
         })
        database::conn().execute(sql);
    // the folder named as one literal: GCC 12 at -O2 took the copy of a
    // literal appended to a string temporary for one past its end
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
}

void ReportTest::add_sales() {
    // The values are bound, so the apostrophe in the name needs no escaping. Code 00007 is the one
    // the sale lines carry in cu_code.
    database::conn().exec(
        "INSERT INTO new_custem1 (custem_code, newcustem, address, cite, telephone) VALUES (?,?,?,?,?)", "00007",
        "Ann O'Neil", "12 Harbour Road", "Kandy", "081 223 4455");
    for (auto [code, name] : {std::pair{"00101", "Basmati Rice 5kg"}, {"00102", "Coconut Oil 1L"},
                              {"00103", "Sugar 1kg"}, {"00104", "Tea Leaves 400g"}})
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES (?,?)", code, name);
    // Only item, qty and rate belong to the single line; amount and the figures after it are
    // totals of the whole invoice, repeated on each of its rows.
    auto line = [&](const char* inv, const char* item, double qty, double rate, double amount, double disc,
                    double tax, double gross, double total_qty, double net) {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
            "tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, report, wfrom, [date], "
            "[time], user_name) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            inv, "00007", item, qty, rate, amount, disc, tax, gross, total_qty, net, 10, 1, 1, "16",
            "sales1_print", "2026/12/12", "10:30:05", "User1");
    };
    // The figures agree with each other: 2 x 1250 + 450 + 225 = 3175, plus tax 158.75 is 3333.75,
    // less discount 50 is 3283.75. Change one and the rest must follow, on all three rows.
    line("00001", "00101", 2, 1250, 3175, 50, 158.75, 3333.75, 4, 3283.75);
    line("00001", "00102", 1, 450, 3175, 50, 158.75, 3333.75, 4, 3283.75);
    line("00001", "00103", 1, 225, 3175, 50, 158.75, 3333.75, 4, 3283.75);
    line("00002", "00104", 3, 600, 1800, 0, 0, 1800, 3, 1800);
    // Cash 3500 less the net 3283.75 leaves the balance 216.25. Invoice 00002 gets no row here.
    database::conn().exec(
        "INSERT INTO seles_money (seles_invoice, cash, balance, total_item, total_qty) VALUES (?,?,?,?,?)", "00001",
        3500, 216.25, 3, 4);
}

void ReportTest::write_template(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(report_dir());
    // The stream is a temporary, so the file is flushed and closed when the statement ends. An
    // existing file of that name is overwritten.
    std::ofstream(report_dir() + "/" + name) << text;
}

std::string ReportTest::report_dir() const { return db::report_dir(); }

bool have_pdftotext() { return std::filesystem::exists("/usr/bin/pdftotext"); }

std::string pdf_text(const std::string& pdf) {
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // False on a timeout of 20 seconds and also when the program could not start, so both give an
    // empty string.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(1000);
        return "";
    }
    return p.readAllStandardOutput().toStdString();
}

}  // namespace report_tests

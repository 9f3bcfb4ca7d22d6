#include "shop_generator.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/db/database.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

void exec(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* h, const char* sql) {
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h));
    }
    ~Stmt() { sqlite3_finalize(s); }
    void text(int i, const std::string& v) { sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT); }
    void real(int i, double v) { sqlite3_bind_double(s, i, v); }
    void step() {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
        sqlite3_reset(s);
    }
};

std::string zero_padded(int n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

}  // namespace

std::string GeneratedShop::item_code(int n) { return zero_padded(n + 1, 5); }

GeneratedShop::GeneratedShop(const ShopSize& size) : size_(size) {
    dir_ = (fs::temp_directory_path() / ("tavrin-bench-" + std::to_string(getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ + "/data/tavrin.db";
    db::create_database(file_, std::string(TAVRIN_SOURCE_DIR) + "/schema");

    sqlite3* h = nullptr;
    if (sqlite3_open(file_.c_str(), &h) != SQLITE_OK) throw std::runtime_error("cannot open " + file_);
    exec(h, "PRAGMA synchronous = OFF; BEGIN");
    {
        Stmt item(h, "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, [user], [Date], [time]) "
                     "VALUES (?, ?, 10, 20, ?, 'No', ?, 'Admin', '2026/01/02', '09:00:00')");
        for (int i = 0; i < size_.items; ++i) {
            item.text(1, item_code(i));
            item.text(2, "Item number " + std::to_string(i + 1));
            item.real(3, 50 + i % 400);
            item.real(4, 60 + i % 450);
            item.step();
        }
        Stmt line(h, "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
                     "tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, report, wfrom, [date], [time], user_name) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 100, 50, 50, 'cash', 'seles', ?, ?, 'Admin')");
        for (int i = 0; i < size_.invoice_lines; ++i) {
            int invoice = i / size_.lines_per_invoice + 1;
            int day = invoice * 365 / (size_.invoice_lines / size_.lines_per_invoice + 1);
            int month = day / 31 + 1, dom = day % 28 + 1;
            double qty = 1 + i % 5, rate = 60 + i % 450;
            line.text(1, zero_padded(invoice, 6));
            line.text(2, zero_padded(1 + invoice % size_.customers, 5));
            line.text(3, item_code((i * 7919) % size_.items));
            line.real(4, qty);
            line.real(5, rate);
            line.real(6, qty * rate);
            line.real(7, qty * rate);
            line.real(8, qty);
            line.real(9, qty * rate);
            line.text(10, "2026/" + zero_padded(month > 12 ? 12 : month, 2) + "/" + zero_padded(dom, 2));
            line.text(11, zero_padded(8 + i % 12, 2) + ":" + zero_padded(i % 60, 2) + ":00");
            line.step();
        }
    }
    exec(h, "COMMIT; PRAGMA synchronous = NORMAL; ANALYZE");
    sqlite3_close(h);

    const std::string ini = dir_ + "/odbc.ini";
    db::register_dsn(ini, "tavrin", file_);
    setenv("ODBCINI", ini.c_str(), 1);
}

GeneratedShop::~GeneratedShop() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

}  // namespace bench

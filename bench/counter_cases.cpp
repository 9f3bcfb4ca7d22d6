// What the cashier waits for: the program's start to the login window, an
// item looked up at the counter (code + Enter), a line added (code, Enter,
// quantity, Enter), a 10-line invoice saved (rows, stock, batches, cost row)
// and the same saved through the cash-tender window. The sale window is
// driven as the tests drive it; the bare side runs the statements the same
// result needs, prepared once, through platform/db.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/domain/till.h"
#include "form/core/frmmen.h"
#include "form/domain/doc_number.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_counter.h"
#include "form/stock/frmunbalance.h"
#include "platform/rt/number.h"
#include "support/ui_harness.h"

using namespace testing_support;

extern char** environ;

namespace {

// ---- the items the cashier scans ----------------------------------------------

// Stock items in the proportions they sell in (the generator's popularity
// order), each once, with stock enough for a line of 1.
std::vector<std::string>& scanned_codes(bench::Context& ctx) {
    static std::vector<std::string> chosen;
    if (!chosen.empty()) return chosen;
    std::vector<std::string> codes;
    std::uint64_t s = 12345;
    auto next = [&s] {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    const int n = ctx.size.items;
    auto stock = database::conn().prepare("select Qty from stock1 where Item_code=?");
    for (int tries = 0; tries < 20000 && codes.size() < 400; ++tries) {
        const double u = double(next() >> 11) / double(1ULL << 53);
        const int rank = int(n * u * u);
        const std::string code = bench::GeneratedShop::item_code(int((std::uint64_t(rank) * 7919) % n));
        bool seen = false;
        for (const auto& c : codes) seen |= c == code;
        if (seen) continue;
        auto rs = stock.query(db::params(code));
        if (!rs.eof() && rs.field("Qty").number() >= (ctx.tiny ? 4 : 20)) codes.push_back(code);
    }
    if (codes.size() < 12) throw std::runtime_error("the shop has too few items in stock to scan");
    chosen = std::move(codes);
    return chosen;
}

std::string code_of_run(bench::Context& ctx, int offset = 0) {
    auto& codes = scanned_codes(ctx);
    return codes[std::size_t(ctx.run + 1000 + offset) % codes.size()];
}

// ---- the sale window ----------------------------------------------------------------

// The main window as after Admin's login, and the sale window on it.
class ::frmseles& open_sale_window() {
    if (!frmseles_loaded() || !frmseles().Visible()) {
        frmmen();
        session::start(database::conn(), "Admin", till::till_name());
        frmmen().labusername.setCaption("Admin");
        settle();
        frmseles().Show();  // the main window shows it modally; the bench drives it step by step
        settle();
    }
    return frmseles();
}

void close_windows() {
    ui::reset_forms();
    ui::clear_shown_boxes();
}

// What the lookup put on the screen: name, stock in hand, last and average cost.
std::string shown_item(class ::frmseles& f) {
    return f.txtitem.Caption().substr(1) + "|" + f.LABSIH_QTY.Caption() + "|" + f.lablast12.Caption() + "|" +
           f.labavg12.Caption();
}

// ---- bare statements ----------------------------------------------------------------

struct Bare {
    db::Statement item = database::conn().prepare("select New_item, Sell_rate from new_item1 where Item_code=?");
    db::Statement stock = database::conn().prepare("select Qty from stock1 where Item_code=?");
    db::Statement last =
        database::conn().prepare("select pur_cost from purchase where item_code=? ORDER BY srno DESC LIMIT 1");
    db::Statement average = database::conn().prepare(
        "select sum(pur_qty * pur_cost), sum(pur_qty) from stock_replas where item_code=? and pur_qty > 0");
    // the shop's cost letters, read once as the sale window has them from
    // its load (the shop read at the login), not at every lookup
    std::vector<std::string> letters = [] {
        std::vector<std::string> out;
        auto rs = database::conn().read_first(
            "select [0], [1], [2], [3], [4], [5], [6], [7], [8], [9] from setting_Charcter ORDER BY srno DESC");
        if (!rs.eof())
            for (std::size_t digit = 0; digit < 10; ++digit) out.push_back(rs.field(digit).text_or(""));
        return out;
    }();
    db::Statement batches = database::conn().prepare(
        "select srno, pur_qty, pur_cost from stock_replas where item_code=? and pur_qty > 0 ORDER BY srno");
    db::Statement cost = database::conn().prepare(
        "INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES (?,?,?,?)");
    db::Statement cash = database::conn().prepare(
        "INSERT INTO seles_money (seles_invoice, cash, balance, total_item, total_qty, [5000], [2000], [1000], [500], "
        "[100], [50], [20], [10], [5], [2], [1], [0.5]) VALUES (?,?,?,?,?,0,0,0,0,0,0,0,0,0,0,0,0)");
};
std::optional<Bare> g_bare;

Bare& bare() {
    if (!g_bare) g_bare.emplace();
    return *g_bare;
}

// The lookup's result by the minimal reads: the same four figures.
std::string bare_lookup(const std::string& code, rt::Currency* sell = nullptr) {
    Bare& b = bare();
    std::string name, qty, last = "0.00", avg = "0.00";
    {
        auto rs = b.item.query(db::params(code));
        if (rs.eof()) throw std::runtime_error("no item " + code);
        name = rs.field("New_item").text_or("");
        if (sell) *sell = rs.field("Sell_rate").currency();
    }
    {
        auto rs = b.stock.query(db::params(code));
        qty = rs.field("Qty").text();
    }
    {
        auto rs = b.last.query(db::params(code));
        if (!rs.eof()) last = rs.field("pur_cost").text_or("0");
    }
    {
        auto rs = b.average.query(db::params(code));
        const db::Value value = rs.field(std::size_t(0)), units = rs.field(std::size_t(1));
        if (!units.is_null() && units.number() != 0)
            avg = rt::format_number(rt::Currency::from_double(value.number() / units.number()), "#.00");
    }
    if (avg != "0.00") {
        // the average is shown in the shop's cost letters
        if (b.letters.empty()) throw std::runtime_error("the shop has no cost letters");
        std::string shown;
        for (char ch : rt::format_number(rt::Currency::parse(avg), "#,###.00"))
            shown += ch >= '0' && ch <= '9' ? b.letters[std::size_t(ch - '0')] : std::string(1, ch);
        if (shown.empty()) return "";
    }
    return name + "|" + qty + "|" + last + "|" + avg;
}

// The lines of the bare save: the codes and their selling rates, read
// before the save is timed (the real save takes them from its cart).
struct BareLine {
    std::string code;
    rt::Currency rate;
};
std::vector<BareLine> g_bare_cart;

// Writes a 10-line invoice of 1 each the way the real save writes it: the
// turn and the number taken, per line the stock and the batches read, then
// set-based writes (the rows in one statement, the stock and the batch
// remainders in one each, as UPDATE .. CASE key WHEN .. END), the cost row
// (and the cash record when `cash`). The statements' texts are the same at
// every run, so they stay compiled on the connection as the real save's do.
void bare_save(const std::vector<BareLine>& cart, bool cash) {
    Bare& b = bare();
    db::Transaction t(database::conn());
    database::conn().exec("UPDATE save_turn SET turn = turn + 1");
    std::string newest;
    {
        auto rs = database::conn().read_first("select sales_invoice from sale_invoice ORDER BY srno DESC");
        newest = rs.eof() ? "00000" : rs.field(std::size_t(0)).text();
    }
    const std::string number = doc_number::document_successor(newest);
    database::conn().exec("INSERT INTO doc_number (kind, number) VALUES ('invoice', ?)", number);
    const rt::DateTime now = rt::now();
    const std::string date = rt::format_date(now.date, "yyyy/mm/dd"), time = rt::format_time(now.time, "hh:mm:ss");
    rt::Currency total;
    for (const BareLine& c : cart) total += c.rate;
    const rt::Currency one(1), count(std::int64_t(cart.size()));
    rt::Currency cost, last_cost;
    bool taken = false;
    std::string rows_sql =
        "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, less_discount, "
        "tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, report, wfrom, [date], [time], "
        "user_name) VALUES ";
    std::string stock_sql = "UPDATE stock1 SET Qty = CASE Item_code", stock_keys;
    std::string batch_sql = "UPDATE stock_replas SET pur_qty = CASE srno", batch_keys;
    // what each line drew from the batches, as a sale records it for its returns
    std::string draw_sql = "INSERT INTO sale_draw (sales_invoice, line_no, item_code, batch, qty, unit_cost) VALUES ";
    db::Params rows, stock, stock_in, batch, batch_in, draws;
    std::int64_t line_no = 0;
    for (const BareLine& l : cart) {
        ++line_no;
        rt::Currency in_hand;
        {
            auto rs = b.stock.query(db::params(l.code));
            in_hand = rs.field("Qty").currency();
        }
        // the item's costs the row stores: its last purchase's and its
        // batches' average, read before the sale takes from them
        std::string last = "0";
        {
            auto rs = b.last.query(db::params(l.code));
            if (!rs.eof()) last = rs.field("pur_cost").currency().text();
        }
        struct Held {
            db::Param srno;
            rt::Currency qty, cost;
        };
        std::vector<Held> held;
        rt::Currency units, value;
        for (auto rs = b.batches.query(db::params(l.code)); !rs.eof(); rs.move_next()) {
            held.push_back({rs.field("srno").integer(), rs.field("pur_qty").currency(), rs.field("pur_cost").currency()});
            units += held.back().qty;
            value += held.back().qty * held.back().cost;
        }
        const std::string avg = units == rt::Currency() ? std::string("0") : (value / units).text();
        rows_sql += rows.empty() ? "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        for (const std::string& v : {number, std::string("00001"), l.code, std::string("1"), l.rate.text(), total.text(),
                                     std::string("0"), std::string("0"), total.text(), count.text(), total.text(),
                                     in_hand.text(), avg, last, std::string("1"),
                                     std::string(cash ? "sales1_money_save" : "sales1_save"), date, time,
                                     std::string("Admin")})
            rows.push_back(v);
        stock_sql += " WHEN ? THEN ?";
        stock_keys += stock_in.empty() ? "?" : ",?";
        stock.push_back(l.code);
        stock.push_back((in_hand - one).text());
        stock_in.push_back(l.code);
        rt::Currency rest = one;
        for (auto h = held.begin(); h != held.end() && rest > rt::Currency(); ++h) {
            const rt::Currency q = h->qty, c = h->cost;
            const rt::Currency take = rest < q ? rest : q;
            cost += take * c;
            last_cost = c;
            taken = true;
            const db::Param srno = h->srno;
            batch_sql += " WHEN ? THEN ?";
            batch_keys += batch_in.empty() ? "?" : ",?";
            batch.push_back(srno);
            batch.push_back((q - take).text());
            batch_in.push_back(srno);
            draw_sql += draws.empty() ? "(?,?,?,?,?,?)" : ",(?,?,?,?,?,?)";
            for (const db::Param& v : {db::Param(number), db::Param(line_no), db::Param(l.code), srno,
                                       db::Param(take.text()), db::Param(c.text())})
                draws.push_back(v);
            rest -= take;
        }
    }
    database::conn().execute(rows_sql, rows);
    if (!draws.empty()) database::conn().execute(draw_sql, draws);
    stock.insert(stock.end(), stock_in.begin(), stock_in.end());
    database::conn().execute(stock_sql + " END WHERE Item_code IN (" + stock_keys + ")", stock);
    if (!batch_in.empty()) {
        batch.insert(batch.end(), batch_in.begin(), batch_in.end());
        database::conn().execute(batch_sql + " END WHERE srno IN (" + batch_keys + ")", batch);
    }
    b.cost.run(number, taken ? cost.text() : std::string("0"), count.text(),
               std::to_string(last_cost.round_whole().raw() / 10000));
    if (cash) b.cash.run(number, std::string("1000000"), (rt::Currency(1000000) - total).text(), count.text(), count.text());
    t.commit();
}

// A button pressed as click() presses it, the clock stopping at the
// handler's return: the harness's click goes on with what the event loop
// does next (the closed cash-tender window deleted, the sale window
// active again), which the runner counts in the till answers.
void press(ui::CommandButton& b) {
    if (!b.form().Visible() || !b.usable() || !b.form().Enabled())
        throw std::runtime_error(b.Name() + " cannot be pressed");
    b.user_click();
}

// The codes of a 10-line invoice for this run.
std::vector<std::string> invoice_codes(bench::Context& ctx) {
    std::vector<std::string> codes;
    for (int i = 0; i < 10; ++i) codes.push_back(code_of_run(ctx, 37 * (ctx.run + 1000) + i));
    return codes;
}

// Fills the sale window's cart with a 10-line invoice (untimed).
std::string g_pending;
void fill_cart(bench::Context& ctx) {
    auto& f = open_sale_window();
    if (f.lvseles.Count() > 0) {
        f.lvseles.Clear();
        f.labcon_qty.setCaption("0");
    }
    // the bare side wrote an invoice since the window proposed its number
    f.labseles_invoice.setCaption(sale_posting::next_invoice_number());
    g_pending = f.labseles_invoice.Caption();
    for (const auto& code : invoice_codes(ctx)) {
        type(f.txtitemcode, code);
        enter(f);
        type(f.txtsell_qty, "1");
        enter(f);
    }
    if (f.lvseles.Count() != 10) throw std::runtime_error("the cart holds " + std::to_string(f.lvseles.Count()) + " lines");
}

// The saved invoice is all there: 10 rows and its cost row.
void check_saved(const std::string& number) {
    const auto rows =
        database::conn().scalar("select count(*) from sale_invoice where sales_invoice=?", number).integer();
    const auto cost = database::conn().scalar("select count(*) from cost_total where sales_no=?", number).integer();
    if (rows != 10 || cost != 1)
        throw std::runtime_error("invoice " + number + " was saved with " + std::to_string(rows) + " rows and " +
                                 std::to_string(cost) + " cost rows");
}

// ---- the program's start ----------------------------------------------------------

// Starts a program that exits as soon as its first window for the user is
// shown and says so ("login <peak kB> <ms>"): the built program with
// --until-login (its login window; the ms are its splash window's wait on
// its timer, at most its four ticks' 400 ms, which does not count) or the
// bare Qt program with one label.
// The time is taken when it says so; the child's peak memory goes to
// ctx.peak_kb.
void start_program(bench::Context& ctx, const std::string& program, bool until_login) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);  // Qt's remarks on the offscreen screen
        close(out[0]);
        close(out[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (until_login) execl(program.c_str(), program.c_str(), "--until-login", static_cast<char*>(nullptr));
        else execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buf[256];
    ssize_t n;
    while (said.find('\n') == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0) said.append(buf, n);
    const auto t1 = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    struct rusage ru {};
    wait4(pid, &status, 0, &ru);
    (void)ru;  // its peak counts the copy of this process it began as: the program says its own
    if (said.rfind("login", 0) != 0)
        throw std::runtime_error("the program did not reach its first window (" + program + ", status " +
                                 std::to_string(status) + ")");
    char* rest = nullptr;
    const long kb = std::strtol(said.c_str() + 5, &rest, 10);
    const double waited = rest ? rt::val(rest) : 0.0;
    ctx.peak_kb = std::max(ctx.peak_kb, kb);
    // the clock stops at the window, not at the exit after it
    ctx.measured_ms = std::chrono::duration<double, std::milli>(t1 - t0).count() - waited;
}

// The bare Qt program beside the benchmark runner.
std::string bare_qt_program() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, std::size_t(n)) : std::string("./x");
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/tavrin_bare_start";
}

}  // namespace

// The group is named so that it runs after the report cases (groups run in
// name order): its saves add today's invoices, which the reports should
// not find in the shop they read.
TAVRIN_BENCH_CASES(till) {
    const int ctx_runs_small = 5;  // a case of seconds on the full shop
    {
        bench::Case c;
        c.name = "start";
        c.runs = 0;
        c.external_peak = true;
        // the program to its login window, without the splash window's wait
        // on its timer, against a bare Qt Widgets program showing one label
        c.real = [](bench::Context& ctx) {
            start_program(ctx, ctx.program, true);
            return std::string();
        };
        c.bare = [](bench::Context& ctx) {
            const long kb = ctx.peak_kb;
            start_program(ctx, bare_qt_program(), false);
            ctx.peak_kb = kb;  // the case's peak is the program's
            return std::string();
        };
        bench::add(std::move(c));
    }
    {
        // After the login: the main window as the login shows it, with the
        // audit and stock-unbalance lists it loads hidden at start-up.
        bench::Case c;
        c.name = "start_main";
        c.runs = ctx_runs_small;
        // the report cases before it leave the main window loaded (their
        // windows take its pictures): every run makes it anew
        c.setup = [](bench::Context&) { close_windows(); };
        c.real = [](bench::Context&) {
            if (frmmen_loaded()) throw std::runtime_error("the main window was loaded before the run");
            frmmen();
            session::start(database::conn(), "Admin", till::till_name());
            frmmen().labusername.setCaption("Admin");
            settle();
            return std::to_string(frmunbalance().lvunbalance.Count());
        };
        c.after = [](bench::Context& ctx) {
            if (!ctx.bare_side) close_windows();
        };
        // bare: the shop's name, the audit rows of the last days and the
        // unbalanced items by one set-based read
        c.bare = [](bench::Context&) {
            { auto rs = database::conn().read("select Name from Setting_detals"); }
            {
                auto rs = database::conn().read("select count(*) from total_cost where [date] >= ?",
                                                rt::format_date(rt::today(), "yyyy/mm/dd"));
            }
            auto rs = database::conn().read(
                "select count(*) from new_item1 n join stock1 s on s.srno = (select min(srno) from stock1 where "
                "Item_code = n.Item_code) where CAST(n.Item_code AS NUMERIC) > 100 and s.Qty <> "
                "(select total(pur_qty) from stock_replas b where b.item_code = n.Item_code)");
            return rs.field(std::size_t(0)).text();
        };
        bench::add(std::move(c));
    }
    {
        bench::Case c;
        c.name = "lookup";
        // the key to the item's name, stock and costs painted, the event
        // loop idle: the till answers the next key
        c.till_answers = true;
        c.setup = [](bench::Context& ctx) {
            scanned_codes(ctx);
            open_sale_window();
            bare();
        };
        c.real = [](bench::Context& ctx) {
            auto& f = frmseles();
            type(f.txtitemcode, code_of_run(ctx));
            enter(f);  // the lookup runs, the quantity box takes the focus
            return shown_item(f);
        };
        c.after = [](bench::Context& ctx) {
            if (!ctx.bare_side) focus(frmseles().txtitemcode);  // back to an empty code box
        };
        c.bare = [](bench::Context& ctx) { return bare_lookup(code_of_run(ctx)); };
        c.teardown = [](bench::Context&) {
            close_windows();
            g_bare.reset();
        };
        bench::add(std::move(c));
    }
    {
        bench::Case c;
        c.name = "add_line";
        // the event loop runs between keys, as at the till: the cart laid
        // out and painted before the next item is typed; the till answers
        // when the line and the totals are painted and the loop is idle
        c.till_answers = true;
        c.setup = [](bench::Context& ctx) {
            scanned_codes(ctx);
            open_sale_window();
            bare();
        };
        c.before = [](bench::Context& ctx) {
            auto& f = frmseles();
            if (!ctx.bare_side && f.lvseles.Count() >= 10) {  // a new customer
                f.lvseles.Clear();
                f.labcon_qty.setCaption("0");
                focus(f.txtitemcode);
            }
        };
        c.real = [](bench::Context& ctx) {
            auto& f = frmseles();
            const int lines = f.lvseles.Count();
            type(f.txtitemcode, code_of_run(ctx, 500));
            enter(f);
            type(f.txtsell_qty, "1");
            enter(f);  // the line goes into the cart, the totals follow
            if (f.lvseles.Count() != lines + 1) throw std::runtime_error("the line was not added");
            return std::string();
        };
        c.bare = [](bench::Context& ctx) {
            bare_lookup(code_of_run(ctx, 500));
            return std::string();
        };
        c.teardown = [](bench::Context&) {
            close_windows();
            g_bare.reset();
        };
        bench::add(std::move(c));
    }
    {
        // A long cart: a line added at every run to a cart of up to 200
        // lines (a week's shopping), the till answering each within a
        // frame however many lines are above it; figures by 50 lines.
        constexpr int kLines = 200;
        bench::Case c;
        c.name = "add_line_long";
        c.till_answers = true;
        c.runs = kLines;
        c.bucket = 50;
        c.setup = [](bench::Context& ctx) {
            // every line of a cart its own item (an item entered again asks
            // whether to add to its line)
            if (!ctx.tiny && scanned_codes(ctx).size() <= std::size_t(kLines))
                throw std::runtime_error("the shop has too few items in stock for a cart of " +
                                         std::to_string(kLines) + " lines");
            open_sale_window();
            bare();
        };
        c.before = [](bench::Context& ctx) {
            auto& f = frmseles();
            // the warm-up's line goes, the first timed run starts the cart
            if (!ctx.bare_side && (ctx.run == 0 || f.lvseles.Count() >= kLines)) {
                f.lvseles.Clear();
                f.labcon_qty.setCaption("0");
                focus(f.txtitemcode);
            }
        };
        auto code = [](bench::Context& ctx) {
            auto& codes = scanned_codes(ctx);
            return codes[std::size_t(ctx.run + 1) % codes.size()];
        };
        c.real = [code](bench::Context& ctx) {
            auto& f = frmseles();
            const int lines = f.lvseles.Count();
            type(f.txtitemcode, code(ctx));
            enter(f);
            type(f.txtsell_qty, "1");
            enter(f);
            if (f.lvseles.Count() != lines + 1) throw std::runtime_error("the line was not added");
            return std::string();
        };
        c.bare = [code](bench::Context& ctx) {
            bare_lookup(code(ctx));
            return std::string();
        };
        c.teardown = [](bench::Context&) {
            close_windows();
            g_bare.reset();
        };
        bench::add(std::move(c));
    }
    for (bool cash : {false, true}) {
        bench::Case c;
        c.name = cash ? "cash_save" : "save_invoice";
        c.idle_between = true;  // the shop's log is copied into its file between customers
        c.till_answers = true;  // save pressed to the sale window ready for the next item
        c.setup = [cash](bench::Context& ctx) {
            scanned_codes(ctx);
            if (cash)
                database::conn().exec(
                    "INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('YES', 'Thank you', 'Come again')");
            open_sale_window();
            bare();
        };
        c.before = [cash](bench::Context& ctx) {
            if (ctx.bare_side) {
                g_bare_cart.clear();
                for (const auto& code : invoice_codes(ctx)) {
                    BareLine l{code, {}};
                    bare_lookup(code, &l.rate);
                    g_bare_cart.push_back(l);
                }
                return;
            }
            fill_cart(ctx);
            if (cash)
                when_modal("frmmoney", [](ui::Form&) {
                    type(frmmoney().txtcash, "1000000");
                    click(frmmoney().cmdsave);
                });
        };
        c.real = [](bench::Context&) {
            press(frmseles().cmdsave);
            return std::string();
        };
        c.after = [cash](bench::Context& ctx) {
            if (ctx.bare_side) return;
            check_saved(g_pending);
            if (cash && database::conn()
                                .scalar("select count(*) from seles_money where seles_invoice=?", g_pending)
                                .integer() != 1)
                throw std::runtime_error("no cash record for " + g_pending);
        };
        c.bare = [cash](bench::Context& ctx) {
            (void)ctx;
            bare_save(g_bare_cart, cash);
            return std::string();
        };
        c.teardown = [cash](bench::Context&) {
            close_windows();
            if (cash)
                database::conn().exec(
                    "INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thank you', 'Come again')");
            g_bare.reset();
        };
        bench::add(std::move(c));
    }
}

/*
 * Builds a shop database with an invented trading history and gives the benchmark a private copy.
 * generate_shop plans invoices, then purchases timed ahead of the sales they cover, and replays
 * both day by day, tracking stock and batches in memory while it writes the documents; masters,
 * stock and batch rows come last, from the state the replay ends in. The random choices come from
 * one seeded generator, so changing the order of draws changes what follows. GeneratedShop caches
 * the finished file under a key made from size, seed, schema and generator source, copies it for
 * the process and points the environment at the copy.
 */
#include "shop_generator.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/shop.h"

namespace fs = std::filesystem;

namespace bench {

// ---- sizes -----------------------------------------------------------------

ShopSize ShopSize::full() { return ShopSize{"full"}; }

// The number of days is not set here and keeps the value ShopSize gives it.
ShopSize ShopSize::quick() {
    ShopSize s{"quick"};
    s.items = 5000;
    s.customers = 200;
    s.suppliers = 30;
    s.purchase_lines = 10000;
    s.invoice_lines = 100000;
    s.sales_return_lines = 2000;
    s.purchase_return_lines = 500;
    return s;
}

// More purchase lines than items are asked for, so that after the one purchase each item gets
// there are still 200 to share out among the sellers.
ShopSize ShopSize::tiny() {
    ShopSize s{"tiny"};
    s.items = 200;
    s.customers = 20;
    s.suppliers = 5;
    s.purchase_lines = 400;
    s.invoice_lines = 3000;
    s.sales_return_lines = 40;
    s.purchase_return_lines = 10;
    s.days = 90;
    return s;
}

namespace {

// ---- calendar ----------------------------------------------------------------

// Days since 1970-01-01 of a civil date, and back.
long days_from_civil(int y, unsigned m, unsigned d) {
    // The year is made to begin in March, so January and February belong to the year before and
    // the leap day falls at the very end, where it shifts no other month.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March. For 11 December the month index is 9, (153 * 9 + 2) / 5 = 275, and 275 +
    // 11 - 1 = 285. Adding -3 to the unsigned month wraps round to the right result.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years, and 719468 the distance from 1 March of
    // year 0 to 1 January 1970.
    return era * 146097 + long(doe) - 719468;
}

std::string civil_text(long z) {
    // Undoes days_from_civil step by step. The result has fixed width with the year first, so
    // comparing the texts compares the dates.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365; without these corrections the last days of a
    // cycle would slip into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y0 = long(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Back from day of year to month: 285 gives (5 * 285 + 2) / 153 = 9, then day 285 - 275 + 1 =
    // 11, and index 9 is December.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long y = y0 + (m <= 2);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04ld/%02u/%02u", y, m, d);
    return buf;
}

// A fixed day and not today's, so that a shop made from the same seed carries the same dates
// whenever it is generated.
const long kLastDay = days_from_civil(2026, 12, 11);

// Seconds since midnight: 29700 becomes "08:15:00".
std::string time_text(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// The width is a minimum: 7 at width 5 gives "00007", while 123456 is written in full and not cut.
std::string zero_padded(long n, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, n);
    return buf;
}

// ---- numbers -----------------------------------------------------------------

// A deterministic generator (splitmix64): the same seed gives the same shop
// on every machine and library.
struct Rng {
    // The whole state. A copy of the generator would repeat the same numbers, which is why one
    // object serves the entire generation.
    std::uint64_t s;
    std::uint64_t next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // n must be above zero, as it is a divisor; the result lies between 0 and n - 1.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result can be 0 but does
    // not reach 1.
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // Uses up one draw whatever the outcome; chance(70) is true for draws 0 to 69.
    bool chance(int percent) { return below(100) < percent; }
};

// Amounts are kept in cents; bound as doubles they are stored as the
// program stores them (a whole amount as an integer, 12.5 as a real).
double money(std::int64_t cents) { return double(cents) / 100.0; }

// Rounds value/qty to cents, halves away from zero.
std::int64_t cents_of_ratio(std::int64_t value_cents, std::int64_t qty) {
    // An item without stock has average 0 and no division takes place. Adding half the divisor
    // rounds in whole numbers: 1000 over 3 gives 2003 / 6 = 333, and 1001 over 2 gives 2004 / 4 =
    // 501.
    if (qty == 0) return 0;
    return (2 * value_cents + qty) / (2 * qty);
}

// A cost in the shop's letters (A to J for 0 to 9), formatted "#,###.00"
// first, as the purchase window shows it.
std::string cost_letters(std::int64_t cents) {
    // 123450 cents are first "1,234.50" and then "B,CDE.FA".
    std::string digits = std::to_string(cents / 100);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come make whole groups of three.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    // The "#" in the format shows no digit for zero, so 50 cents become ".50" and then ".FA".
    if (grouped == "0") grouped.clear();
    grouped += '.';
    grouped += zero_padded(cents % 100, 2);
    for (char& c : grouped)
        if (c >= '0' && c <= '9') c = char('A' + (c - '0'));
    return grouped;
}

// ---- sqlite ------------------------------------------------------------------

void exec(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite and is copied before it is freed, since the exception
        // needs the text afterwards.
        std::string m = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error(m + " in: " + sql);
    }
}

// A prepared insert; values are bound in order with add() and written by
// run().
class Insert {
public:
    // On failure SQLite leaves the statement null, so nothing is lost although the destructor does
    // not run for an object whose constructor threw.
    Insert(sqlite3* h, const std::string& sql) : h_(h) {
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(h)) + " in: " + sql);
    }
    // Has to happen before the database is closed: sqlite3_close refuses while a prepared
    // statement exists.
    ~Insert() { sqlite3_finalize(s_); }
    Insert& add(const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, because callers pass temporaries
        // that are gone before run(). Parameters count from 1, hence the increment before use.
        sqlite3_bind_text(s_, ++n_, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& add(const char* v) { return add(std::string(v)); }
    Insert& add(double v) {
        sqlite3_bind_double(s_, ++n_, v);
        return *this;
    }
    Insert& add(std::int64_t v) {
        sqlite3_bind_int64(s_, ++n_, v);
        return *this;
    }
    // Without this overload a plain int would fit the double and the 64-bit version equally well
    // and the call would not compile.
    Insert& add(int v) { return add(std::int64_t(v)); }
    void run() {
        if (sqlite3_step(s_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(h_));
        // A reset readies the statement for the next row but keeps the old bindings, so a row has
        // to add a value for each parameter; one left out would silently repeat the previous row's
        // value.
        sqlite3_reset(s_);
        n_ = 0;
    }

private:
    sqlite3* h_;
    sqlite3_stmt* s_ = nullptr;
    int n_ = 0;
};

// ---- the shop's history ----------------------------------------------------------

constexpr int kNonItems = 20;  // non-inventory items "1" to "20"

// The state of one item during the replay. The quantity and value of its batches are updated
// together with each change to a batch, so the average cost needs no walk over them. Batches are
// named by their index in the shared list, which stays valid because that list only grows.
struct Item {
    std::int64_t base_cents = 0;  // cost before the first purchase
    std::int64_t cost_cents = 0;  // item master's cost rate (last purchase)
    std::int64_t sell_cents = 0;  // item master's sell rate (last purchase)
    std::int64_t stock = 0;       // quantity in hand
    std::int64_t batch_qty = 0;   // units in the batches that hold stock
    std::int64_t batch_value = 0; // their value in cents
    std::vector<int> batches;     // the item's batches, oldest first
    std::size_t first_full = 0;   // no batch before this position holds stock
    int purchases = 0;            // purchase lines so far
    std::int64_t last_purchase_cents = -1;  // pur_cost of the newest purchase line
};

// Its position lets a sales return move the item's first_full back when an emptied batch is filled
// again.
struct Batch {
    int item;
    int purchase_doc;
    std::size_t pos;  // place among its item's batches
    std::int64_t qty, cost_cents, sell_cents;
};

// chunk counts the item's purchases from 0 and sets the price, which rises by 3 percent of the
// base cost per step.
struct PlannedPurchase {
    int item, day, chunk;
    std::int64_t qty;
};

// The sign tells the two kinds apart: -1 stands for code "1" and the first price, -20 for code
// "20" and the last.
struct SaleLine {
    int item;  // >= 0 stock item; < 0 non-inventory item -1 .. -20
    int qty;
};

// The lines are a run in the shared list of sale lines, given by its first index and length; day
// and second are filled in once the planning of lines is finished.
struct Invoice {
    int first_line, lines;
    int day, second;
    int customer;
    int kind;  // 0 save, 1 save and print, 2 cash window
    bool discount;
};

// A recently sold stock line that a customer may bring back.
struct Sold {
    std::string invoice;
    int customer;
    int item;
    std::int64_t qty, rate_cents;
    int batch;  // the last batch it took from (-1 none)
};

// A recent purchase line a shop may send back.
struct Bought {
    std::string purchase;
    int supplier;
    int batch;
};

// The number at the end keeps names distinct although kind and size repeat.
std::string item_name(int n, Rng& rng) {
    static const char* kinds[] = {"Soap", "Tea", "Rice", "Sugar", "Flour", "Oil", "Salt", "Milk Powder", "Biscuits",
                                  "Noodles", "Shampoo", "Toothpaste", "Candles", "Matches", "Batteries", "Bulb",
                                  "Pen", "Exercise Book", "Detergent", "Coffee", "Lentils", "Spices", "Jam", "Sauce"};
    static const char* sizes[] = {"100g", "250g", "400g", "500g", "1kg", "2kg", "5kg", "small", "medium", "large",
                                  "pack of 6", "1l", "2l"};
    return std::string(kinds[rng.below(int(std::size(kinds)))]) + " " + sizes[rng.below(int(std::size(sizes)))] +
           " #" + std::to_string(n + 1);
}

}  // namespace

// Both ends count: with 90 days the first is 89 days before the last, 2026/09/13.
std::string history_first_day(const ShopSize& size) { return civil_text(kLastDay - size.days + 1); }

// Starts at "00101", clear of the codes 1 to 20 that the non-inventory items use, and in step with
// the start number written to the settings.
std::string GeneratedShop::item_code(int n) { return zero_padded(n + 101, 5); }
std::string GeneratedShop::customer_code(int n) { return zero_padded(n + 1, 5); }
std::string GeneratedShop::supplier_code(int n) { return zero_padded(n + 1, 5); }

// The work runs in a fixed order: schema, plan, settings and masters of customers and suppliers,
// the daily replay, then items and stock. The plan must be finished first because purchases are
// sized from sales that come later in the calendar.
void generate_shop(const ShopSize& size, std::uint64_t seed, const std::string& file) {
    fs::create_directories(fs::path(file).parent_path());
    db::create_shop(file, GeneratedShop::admin_password(), std::string(TAVRIN_SOURCE_DIR "/schema"));

    Rng rng{seed};
    const int days = size.days;
    const long first_day = kLastDay - days + 1;
    std::vector<std::string> day_text(days);
    for (int d = 0; d < days; ++d) day_text[d] = civil_text(first_day + d);
    const std::string before_history = civil_text(first_day - 1);
    const int n_items = size.items;

    // ---- the invoices, planned before anything is written ----
    std::vector<SaleLine> lines;
    lines.reserve(size.invoice_lines);
    std::vector<Invoice> invoices;
    invoices.reserve(size.invoice_lines / 3 + 16);
    // The weights add up to 100. A pick of 45 passes 22 and 20, leaving 3, which is below 16, so
    // the invoice gets 3 lines.
    static const int kSizeWeights[] = {22, 20, 16, 12, 9, 7, 5, 4, 3, 2};  // 1 to 10 lines
    // Being prime, it spreads the ranks over different items as long as the number of items is not
    // a multiple of it; with 200 items, rank 1 falls on item 119.
    const std::uint64_t perm = 7919;  // item popularity order: a permutation of the items
    while (int(lines.size()) < size.invoice_lines) {
        int pick = rng.below(100), n = 1;
        for (int w : kSizeWeights) {
            if (pick < w) break;
            pick -= w;
            ++n;
        }
        // The last invoice is cut short so that the plan holds exactly the number of lines asked
        // for.
        n = std::min(n, size.invoice_lines - int(lines.size()));
        Invoice inv{};
        inv.first_line = int(lines.size());
        inv.lines = n;
        // Customer 0 is the cash customer and gets 70 percent of the invoices. The max keeps the
        // divisor above zero in a shop with a single customer.
        inv.customer = rng.chance(70) ? 0 : 1 + rng.below(std::max(1, size.customers - 1));
        const int k = rng.below(10);
        inv.kind = k < 6 ? 0 : k < 8 ? 1 : 2;
        inv.discount = rng.chance(10);
        for (int i = 0; i < n; ++i) {
            SaleLine l{};
            // After 20 failed tries a repeated item is left in the plan; the replay drops it when
            // it fills the cart.
            for (int tries = 0; tries < 20; ++tries) {
                if (rng.chance(2)) {
                    l.item = -1 - rng.below(kNonItems);
                } else {
                    // Squaring favours low ranks: a draw of 0.5 gives a quarter of the way down,
                    // so half of the draws land on the first quarter of the ranks.
                    const double u = rng.unit();
                    const int rank = int(n_items * u * u);  // a few items sell much more than most
                    l.item = int((std::uint64_t(rank) * perm) % std::uint64_t(n_items));
                }
                bool repeated = false;  // the cart holds each code once
                for (int j = inv.first_line; j < int(lines.size()); ++j) repeated |= lines[j].item == l.item;
                if (!repeated) break;
            }
            const int q = rng.below(100);
            l.qty = q < 60 ? 1 : q < 85 ? 2 : 3 + rng.below(3);
            lines.push_back(l);
        }
        invoices.push_back(inv);
    }
    // days and times: the lines spread evenly over the days, shop hours 08:00 to 20:00
    std::vector<int> day_first_line(days + 1);
    for (int d = 0; d <= days; ++d) day_first_line[d] = int(std::int64_t(d) * size.invoice_lines / days);
    {
        int d = 0;
        // Invoices are in line order, so the day only moves forward. An invoice belongs whole to
        // the day its first line falls in.
        for (Invoice& inv : invoices) {
            while (d + 1 < days && inv.first_line >= day_first_line[d + 1]) ++d;
            inv.day = d;
            // At least 1, so a day without lines does not lead to a division by zero.
            const int span = std::max(1, day_first_line[d + 1] - day_first_line[d]);
            inv.second = 8 * 3600 + int(std::int64_t(inv.first_line - day_first_line[d]) * 12 * 3600 / span);
        }
    }
    std::vector<int> line_day(lines.size());
    for (const Invoice& inv : invoices)
        for (int i = 0; i < inv.lines; ++i) line_day[inv.first_line + i] = inv.day;

    // ---- the purchases: each item's sales in runs, a purchase ahead of each run ----
    std::vector<std::vector<int>> sold_lines(n_items);
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].item >= 0) sold_lines[lines[i].item].push_back(i);
    // Starts at one so that an item that is not sold at all still has stock and a cost.
    std::vector<int> purchases_of(n_items, 1);
    {
        // When no more purchase lines are asked for than there are items, this is zero or less and
        // the total becomes one per item.
        long extra = long(size.purchase_lines) - n_items;
        const long sold_total = std::max<long>(1, long(lines.size()));
        long given = 0;
        if (extra > 0) {
            for (int i = 0; i < n_items; ++i) {
                // A share in proportion to sales, rounded down: 30 of 3000 sale lines with 200
                // extra purchases give 2. The divisor counts non-inventory lines too, so the
                // shares cannot exceed the extra.
                const int e = int(long(sold_lines[i].size()) * extra / sold_total);
                purchases_of[i] += e;
                given += e;
            }
            // What rounding left over goes out one at a time in the order of popularity, starting
            // with the best seller.
            for (int r = 0; given < extra; ++r, ++given) purchases_of[(std::uint64_t(r) * perm) % n_items] += 1;
        }
    }
    std::vector<PlannedPurchase> planned;
    planned.reserve(size.purchase_lines + 16);
    for (int i = 0; i < n_items; ++i) {
        const auto& sl = sold_lines[i];
        const int k = purchases_of[i];
        for (int j = 0; j < k; ++j) {
            PlannedPurchase p{i, 0, j, 0};
            // Cuts the item's sales into k runs without gap or overlap: 10 sales in 3 purchases
            // become 0-3, 3-6 and 6-10. With fewer sales than purchases some runs are empty.
            const std::size_t a = sl.size() * j / k, b = sl.size() * (j + 1) / k;
            std::int64_t qty = 0;
            for (std::size_t x = a; x < b; ++x) qty += lines[sl[x]].qty;
            if (a < b) {
                // One to six days before the first sale of the run, but not before the history
                // begins. On day 0 itself the goods still arrive in time, since the replay books
                // purchases first.
                p.day = std::max(0, line_day[sl[a]] - 1 - rng.below(6));
            } else {
                // Nothing is sold from this run: a first purchase is put on day 0, a later one on
                // a random day.
                p.day = j == 0 ? 0 : rng.below(days);
            }
            // Ten percent and 3 to 10 units above what the run sells: sales of 20 lead to a
            // purchase of 25 to 32. The surplus leaves room for purchase returns.
            p.qty = qty + qty / 10 + 3 + rng.below(8);
            planned.push_back(p);
        }
    }
    // A stable sort keeps the planned order within a day. An ordinary sort may order equal days
    // differently from library to library, and the shop would no longer depend on the seed alone.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const PlannedPurchase& a, const PlannedPurchase& b) { return a.day < b.day; });

    // ---- writing ----
    sqlite3* h = nullptr;
    if (sqlite3_open(file.c_str(), &h) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
    // One large transaction without journal or syncing, for speed. It gives up rollback and crash
    // recovery, which the caller makes up for by building under a temporary path and deleting it
    // on failure.
    exec(h, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -400000; BEGIN");

    // settings: start numbers, general options, tax, cost letters, the shop
    exec(h, "INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
            "[Inventry Item], [Customer Code], [Supplyer Code]) "
            "VALUES ('00001', '00001', '00001', '00001', '00101', '00001', '00001')");
    exec(h, "INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thank you', 'Come again')");
    // The same name the runner gives the printer it installs.
    exec(h, "INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    exec(h, "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (1, 0, 0, 0, 0)");
    exec(h, "INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
            "VALUES ('1', 'Bench Shop', '1 Market Street', 'Town', '011 234 5678', '', '', '')");
    {
        // The same letters that cost_letters writes into the purchases; the two have to agree. The
        // inner block finalises the statement as soon as the row is in.
        Insert letters(h, "INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                          "VALUES ('A','B','C','D','E','F','G','H','I','J',?,'09:00:00')");
        letters.add(before_history).run();
    }

    {
        Insert c(h, "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack, "
                    "useaname, [date], [time]) VALUES (?, ?, ?, ?, ?, ?, 0, 'Admin', ?, '09:00:00')");
        for (int i = 0; i < size.customers; ++i) {
            c.add(std::to_string(i + 1)).add(GeneratedShop::customer_code(i));
            // Has to stay at index 0, where the plan sends the invoices without a named customer.
            if (i == 0) c.add("Cash Customer").add("").add("").add("");
            else
                c.add("Customer " + std::to_string(i + 1))
                    .add(std::to_string(1 + rng.below(300)) + " Main Street")
                    .add("Town " + std::to_string(1 + rng.below(40)))
                    .add("07" + zero_padded(rng.below(100000000), 8));
            c.add(before_history).run();
        }
        Insert s(h, "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack, username, "
                    "[date], [time]) VALUES (?, ?, ?, ?, ?, '0', 'Admin', ?, '09:00:00')");
        for (int i = 0; i < size.suppliers; ++i)
            s.add(GeneratedShop::supplier_code(i))
                .add("Supplier " + std::to_string(i + 1))
                .add(std::to_string(1 + rng.below(300)) + " Harbour Road")
                .add("City " + std::to_string(1 + rng.below(20)))
                .add("01" + zero_padded(rng.below(100000000), 8))
                .add(before_history)
                .run();
    }

    std::vector<Item> items(n_items);
    std::vector<std::string> names(n_items);
    for (int i = 0; i < n_items; ++i) {
        // Between 5.00 and 1504.99; six in ten are then cut down to a whole amount.
        items[i].base_cents = 500 + std::int64_t(rng.below(150000));
        if (rng.chance(60)) items[i].base_cents -= items[i].base_cents % 100;
        items[i].cost_cents = items[i].base_cents;
        // Thirty percent on top, rounded to a whole amount: 1234 cents give 1604, then 1654 / 100
        // = 16, so 16.00. The purchases below use the same rule.
        items[i].sell_cents = (items[i].base_cents * 13 / 10 + 50) / 100 * 100;
        names[i] = item_name(i, rng);
    }
    std::vector<std::int64_t> non_item_price(kNonItems);
    for (int i = 0; i < kNonItems; ++i) non_item_price[i] = (5 + rng.below(200)) * 100;

    std::vector<Batch> batches;
    batches.reserve(planned.size());
    {  // the prepared inserts live until the commit

    Insert purchase_row(h, "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
                           "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Admin')");
    Insert sale_row(h, "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                       "less_discount, tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, "
                       "report, wfrom, [date], [time], user_name) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, 'Admin')");
    Insert cost_row(h, "INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES (?, ?, ?, ?)");
    Insert money_row(h, "INSERT INTO seles_money (seles_invoice, cash, balance, total_item, total_qty, [5000], [2000], "
                        "[1000], [500], [100], [50], [20], [10], [5], [2], [1], [0.5]) "
                        "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    // each line with what it gave back (rtn_amount) and its share of the
    // return's net (rtn_net), as the return's posting stores them
    Insert return_row(h, "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, "
                         "ret_rate, Adjustment, net_amount, Total_amount, total_qty, sih, avg12, last12, [date], "
                         "[time], [user], rtn_amount, rtn_net) "
                         "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 'Admin', ?, ?)");
    Insert return_cost_row(h, "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                              "VALUES (?, ?, ?, ?, ?)");
    Insert preturn_row(h, "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, "
                          "returnmoney, suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], "
                          "[date], [time], [user]) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Admin')");

    auto average_cents = [&](const Item& it) { return cents_of_ratio(it.batch_value, it.batch_qty); };

    // FIFO consumption as the sale posting does it: every batch that holds
    // stock is visited oldest first; one that holds no more than what is
    // still needed is emptied, the next is taken from in part and ends the
    // walk. Returns the cost in cents; `last_cents` the last visited batch's
    // cost, `taken_from` the last batch anything was taken from.
    auto consume = [&](Item& it, std::int64_t qty, std::int64_t& last_cents, int& taken_from, bool& touched) {
        // With batches of 3 at 1.00 and 5 at 1.20, a sale of 4 empties the first for 3.00 and
        // takes one from the second for 1.20: the cost is 4.20 and the last cost 1.20.
        std::int64_t cost = 0, rest = qty;
        for (std::size_t p = it.first_full; p < it.batches.size(); ++p) {
            Batch& b = batches[it.batches[p]];
            if (b.qty <= 0) continue;
            touched = true;
            last_cents = b.cost_cents;
            // When the need is met exactly by emptying a batch, the walk goes on to the next one
            // with stock and takes 0 from it. That batch then sets last_cents, but taken_from
            // still names the one really used.
            const std::int64_t take = rest >= b.qty ? b.qty : rest;
            cost += take * b.cost_cents;
            b.qty -= take;
            it.batch_qty -= take;
            it.batch_value -= take * b.cost_cents;
            if (take > 0) taken_from = it.batches[p];
            rest -= take;
            if (b.qty > 0) break;
        }
        while (it.first_full < it.batches.size() && batches[it.batches[it.first_full]].qty <= 0) ++it.first_full;
        return cost;
    };

    std::vector<Sold> sold_ring;  // recent stock lines
    std::size_t sold_next = 0;
    // Keeps about the last half percent of the sale lines, but at least 50, so that returns refer
    // to recent sales: 500 entries for 100000 lines.
    const std::size_t sold_keep = std::max<std::size_t>(50, std::size_t(size.invoice_lines) / 200);
    std::vector<Bought> bought_ring;
    std::size_t bought_next = 0;
    const std::size_t bought_keep = std::max<std::size_t>(20, std::size_t(size.purchase_lines) / 30);

    std::size_t next_planned = 0, next_invoice = 0;
    int purchase_docs = 0, sales_returns = 0, purchase_returns = 0;
    long return_lines_done = 0, preturn_lines_done = 0;
    constexpr int kPurchaseDocLines = 10;

    // The order within a day matters: goods arrive before the sales that need them, and returns
    // follow the sales. The stock and average written to a row are those from before its own
    // posting.
    for (int d = 0; d < days; ++d) {
        const std::string& date = day_text[d];
        // -- goods received before the shop opens --
        int doc_of_day = 0;
        while (next_planned < planned.size() && planned[next_planned].day <= d) {
            // A document is opened when its first line is due and then filled up to ten from the
            // queue, even with lines planned for later days. Goods may thus come early but not
            // late.
            const std::size_t end = std::min(planned.size(), next_planned + kPurchaseDocLines);
            const std::string number = zero_padded(++purchase_docs, 5);
            const int supplier = rng.below(size.suppliers);
            // Documents are 45 seconds apart from 07:00 on and held at 07:59:59 at the latest,
            // before the first sale.
            const std::string time = time_text(std::min(7 * 3600 + 59 * 60 + 59, 7 * 3600 + doc_of_day++ * 45));
            std::int64_t total_cents = 0, total_qty = 0;
            // A separate pass, because each row repeats the totals of the whole document. The cost
            // must be worked out exactly as in the loop below: a base of 10.00 and chunk 2 give
            // 10.60.
            for (std::size_t x = next_planned; x < end; ++x) {
                const PlannedPurchase& p = planned[x];
                const std::int64_t cost = items[p.item].base_cents * (100 + 3 * p.chunk) / 100;
                total_cents += cost * p.qty;
                total_qty += p.qty;
            }
            for (std::size_t x = next_planned; x < end; ++x) {
                const PlannedPurchase& p = planned[x];
                Item& it = items[p.item];
                const std::int64_t cost = it.base_cents * (100 + 3 * p.chunk) / 100;
                const std::int64_t sell = (cost * 13 / 10 + 50) / 100 * 100;
                purchase_row.add(number)
                    .add(GeneratedShop::supplier_code(supplier))
                    .add(GeneratedShop::item_code(p.item))
                    .add(cost_letters(cost))
                    .add(p.qty)
                    .add(money(cost))
                    .add(money(sell))
                    .add(money(total_cents))
                    .add(total_qty)
                    .add(it.stock)
                    .add(money(it.batch_qty > 0 ? average_cents(it) : 0))
                    .add(date)
                    .add(time)
                    .run();
                // The item changes after its row is written, so the row shows the stock and
                // average before the goods arrived.
                it.cost_cents = cost;
                it.sell_cents = sell;
                it.last_purchase_cents = cost;
                ++it.purchases;
                const int b = int(batches.size());
                // The position is read before the batch is appended to the item's list, and so
                // equals the index it gets there.
                batches.push_back({p.item, purchase_docs, it.batches.size(), p.qty, cost, sell});
                it.batches.push_back(b);
                it.batch_qty += p.qty;
                it.batch_value += p.qty * cost;
                it.stock += p.qty;
                // Grows until full, then overwrites the oldest entry. Lines of one purchase remain
                // neighbours, which the search for a second return line uses.
                if (bought_ring.size() < bought_keep) bought_ring.push_back({number, supplier, b});
                else bought_ring[bought_next++ % bought_keep] = {number, supplier, b};
            }
            next_planned = end;
        }

        // -- the day's invoices --
        while (next_invoice < invoices.size() && invoices[next_invoice].day == d) {
            const Invoice& inv = invoices[next_invoice++];
            // The counter was already moved on, so the first invoice is "00001".
            const std::string number = zero_padded(long(next_invoice), 5);
            const std::string time = time_text(inv.second);
            const std::string customer = GeneratedShop::customer_code(inv.customer);
            // what the cart holds: a line the stock cannot cover is refused
            // by the window, so the line sells what there is, or a bag
            struct CartLine {
                std::string code;
                int item;
                std::int64_t qty, rate_cents;
            };
            std::vector<CartLine> cart;
            std::int64_t total_cents = 0, total_qty = 0;
            for (int i = 0; i < inv.lines; ++i) {
                SaleLine l = lines[inv.first_line + i];
                // A line the stock cannot fill is cut to what is left, or replaced by a
                // non-inventory item chosen from the line's index. No random number is drawn here,
                // so shortages leave the random sequence alone.
                if (l.item >= 0 && items[l.item].stock < l.qty) {
                    if (items[l.item].stock > 0) l.qty = int(items[l.item].stock);
                    else l.item = -1 - (inv.first_line + i) % kNonItems;
                }
                // Checked again because the replacement above may bring in an item the cart has
                // already, and the plan itself may hold a repeat. Such a line is left out and the
                // invoice gets shorter.
                bool repeated = false;
                for (const CartLine& c : cart) repeated |= c.item == l.item;
                if (repeated) continue;
                CartLine c{};
                c.item = l.item;
                c.qty = l.qty;
                if (l.item >= 0) {
                    c.code = GeneratedShop::item_code(l.item);
                    c.rate_cents = items[l.item].sell_cents;
                } else {
                    c.code = std::to_string(-l.item);
                    c.rate_cents = non_item_price[-l.item - 1];
                }
                total_cents += c.qty * c.rate_cents;
                total_qty += c.qty;
                cart.push_back(c);
            }
            // Five percent, cut to a whole amount: a total of 1234.00 gives 61.70 and so 61.00.
            std::int64_t discount = inv.discount ? total_cents / 20 / 100 * 100 : 0;
            const std::int64_t net = total_cents - discount;
            const char* tag = inv.kind == 0 ? "sales1_save" : inv.kind == 1 ? "sales1_print" : "sales1_money_save";
            if (inv.kind == 2) {
                // The cash window's customer pays in hundreds, rounded up: for 234.50 the cash is
                // 300.00 and the balance 65.50.
                const std::int64_t cash = (net + 9999) / 10000 * 10000;
                money_row.add(number)
                    .add(money(cash))
                    .add(money(cash - net))
                    .add(std::int64_t(cart.size()))
                    .add(total_qty)
                    .run();
            }
            bool touched = false, stock_line = false;
            std::int64_t cost = 0, cost_qty = 0, last_cents = 0;
            for (const CartLine& c : cart) {
                // Non-inventory lines keep these zeros. For a stock item they are read before the
                // sale lowers the stock.
                std::int64_t avg = 0, last = 0, sih = 0;
                if (c.item >= 0) {
                    Item& it = items[c.item];
                    sih = it.stock;
                    last = it.last_purchase_cents < 0 ? 0 : it.last_purchase_cents;
                    avg = it.last_purchase_cents < 0 ? 0 : average_cents(it);
                }
                sale_row.add(number)
                    .add(customer)
                    .add(c.code)
                    .add(c.qty)
                    .add(money(c.rate_cents))
                    .add(money(total_cents))
                    .add(money(discount))
                    .add(money(total_cents))
                    .add(total_qty)
                    .add(money(net))
                    .add(sih)
                    .add(money(avg))
                    .add(money(last))
                    .add(tag)
                    .add(date)
                    .add(time)
                    .run();
                // Items without stock have no batches, so they add nothing to the cost and are not
                // remembered for returns.
                if (c.item < 0) continue;
                Item& it = items[c.item];
                it.stock -= c.qty;
                stock_line = true;
                cost_qty += c.qty;
                int taken_from = -1;
                cost += consume(it, c.qty, last_cents, taken_from, touched);
                // Remembers the batch last taken from, so that a return can put the goods back
                // there.
                Sold s{number, inv.customer, c.item, c.qty, c.rate_cents, taken_from};
                if (sold_ring.size() < sold_keep) sold_ring.push_back(s);
                else sold_ring[sold_next++ % sold_keep] = s;
            }
            // pur_cost: the last batch's cost rounded half to even
            std::int64_t whole = last_cents / 100, frac = last_cents % 100;
            // 12.50 becomes 12, 13.50 becomes 14 and 12.51 becomes 13.
            if (frac > 50 || (frac == 50 && whole % 2 == 1)) ++whole;
            cost_row.add(number);
            // A cost row is written for each invoice, with zeros when it holds non-inventory items
            // alone.
            if (touched) cost_row.add(money(cost));
            else cost_row.add(std::int64_t(0));
            if (stock_line) cost_row.add(cost_qty);
            else cost_row.add(std::int64_t(0));
            cost_row.add(whole).run();
        }

        // -- sales returns after closing --
        const long returns_due = long(std::int64_t(size.sales_return_lines) * (d + 1) / days);
        int second = 20 * 3600 + 600;
        // The target is a running total over the days, so it comes to the full number on the last
        // one. With 40 lines in 90 days the first is due on the third day. While nothing has been
        // sold yet the debt waits for a later day.
        while (return_lines_done < returns_due && !sold_ring.empty()) {
            const int n = int(std::min<long>(returns_due - return_lines_done, rng.chance(60) ? 1 : 2));
            const std::size_t at = std::size_t(rng.below(int(sold_ring.size())));
            const Sold first = sold_ring[at];
            auto sold_ring_near = [&](const Sold&) {
                std::vector<Sold> near;
                // The ring's size is added so that the window can wrap past the start: place 3 of
                // 50 with k = -10 gives 43.
                for (int k = -10; k <= 10; ++k)
                    if (k != 0) near.push_back(sold_ring[(at + sold_ring.size() + k) % sold_ring.size()]);
                return near;
            };
            std::vector<Sold> picked{first};
            if (n == 2) {
                // A random partner seldom shares the invoice; the neighbours are then searched,
                // and if none fits the return keeps its one line.
                const Sold other = sold_ring[rng.below(int(sold_ring.size()))];
                if (other.invoice == first.invoice && other.item != first.item) picked.push_back(other);
                else {
                    // a second line of the same invoice when there is one
                    // (its lines lie next to each other in the ring)
                    for (const Sold& s : sold_ring_near(first))
                        if (s.invoice == first.invoice && s.item != first.item) {
                            picked.push_back(s);
                            break;
                        }
                }
            }
            const std::string number = zero_padded(++sales_returns, 5);
            const std::string time = time_text(std::min(second, 23 * 3600));
            second += 60;
            std::int64_t total_cents = 0, total_qty = 0;
            // Quantities are drawn first and kept, because each row needs the total over both
            // lines before any is written.
            std::vector<std::int64_t> qtys;
            for (const Sold& s : picked) {
                const std::int64_t q = 1 + rng.below(int(s.qty));
                qtys.push_back(q);
                total_cents += q * s.rate_cents;
                total_qty += q;
            }
            for (std::size_t x = 0; x < picked.size(); ++x) {
                const Sold& s = picked[x];
                Item& it = items[s.item];
                const std::int64_t q = qtys[x];
                return_row.add(number)
                    .add(GeneratedShop::item_code(s.item))
                    .add(s.invoice)
                    .add(q)
                    .add(GeneratedShop::customer_code(s.customer))
                    .add(money(s.rate_cents))
                    .add(money(total_cents))
                    .add(money(total_cents))
                    .add(total_qty)
                    .add(it.stock)
                    .add(money(average_cents(it)))
                    .add(money(it.last_purchase_cents < 0 ? 0 : it.last_purchase_cents))
                    .add(date)
                    .add(time)
                    .add(money(q * s.rate_cents))  // no adjustment: the line's share is its refund
                    .add(money(q * s.rate_cents))
                    .run();
                it.stock += q;
                std::int64_t refill = 0;
                // The goods go back to the batch the sale last drew on, at that batch's cost,
                // whatever the item costs now.
                if (s.batch >= 0) {
                    Batch& b = batches[s.batch];
                    b.qty += q;
                    it.batch_qty += q;
                    it.batch_value += q * b.cost_cents;
                    refill = q * b.cost_cents;
                    // The batch may have been empty and passed over; without stepping back, later
                    // sales would not look at it again.
                    it.first_full = std::min(it.first_full, b.pos);
                }
                return_cost_row.add(s.invoice)
                    .add(number)
                    .add(q)
                    .add(money(refill))
                    .add(GeneratedShop::item_code(s.item))
                    .run();
                ++return_lines_done;
            }
        }

        // -- purchase returns --
        const long preturns_due = long(std::int64_t(size.purchase_return_lines) * (d + 1) / days);
        second = 20 * 3600 + 1800;
        // The guard ends the search after 1000 picks when the recent batches hold too little.
        // Lines not reached are still due the next day, as the target is a running total.
        for (int guard = 0; preturn_lines_done < preturns_due && !bought_ring.empty() && guard < 1000; ++guard) {
            const std::size_t at = std::size_t(rng.below(int(bought_ring.size())));
            const Bought first = bought_ring[at];
            // At most 2 units go back per line, so a batch of 4 or more cannot be overdrawn and
            // keeps at least 2.
            if (batches[first.batch].qty < 4) continue;
            std::vector<Bought> picked{first};
            if (preturns_due - preturn_lines_done > 1 && rng.chance(25)) {
                // another line of the same purchase (they lie next to each other)
                for (int k = 1; k <= 9; ++k) {
                    // Nine steps are enough, since a purchase has at most ten lines.
                    const Bought& o = bought_ring[(at + k) % bought_ring.size()];
                    if (o.purchase == first.purchase && o.batch != first.batch && batches[o.batch].qty >= 4) {
                        picked.push_back(o);
                        break;
                    }
                }
            }
            const std::string number = zero_padded(++purchase_returns, 5);
            const std::string time = time_text(std::min(second, 23 * 3600));
            second += 60;
            std::int64_t total_cents = 0, total_qty = 0;
            std::vector<std::int64_t> qtys;
            for (const Bought& b : picked) {
                const std::int64_t q = 1 + rng.below(2);
                qtys.push_back(q);
                total_cents += q * batches[b.batch].cost_cents;
                total_qty += q;
            }
            for (std::size_t x = 0; x < picked.size(); ++x) {
                Batch& b = batches[picked[x].batch];
                Item& it = items[b.item];
                const std::int64_t q = qtys[x];
                preturn_row.add(number)
                    .add(GeneratedShop::item_code(b.item))
                    .add(picked[x].purchase)
                    .add(q)
                    .add(GeneratedShop::supplier_code(picked[x].supplier))
                    .add(money(b.cost_cents))
                    .add(money(total_cents))
                    .add(total_qty)
                    .add(money(total_cents))
                    .add(it.stock)
                    .add(money(average_cents(it)))
                    .add(money(it.last_purchase_cents < 0 ? 0 : it.last_purchase_cents))
                    .add(date)
                    .add(time)
                    .run();
                // The batch still holds stock afterwards, so first_full need not move.
                b.qty -= q;
                it.batch_qty -= q;
                it.batch_value -= q * b.cost_cents;
                it.stock -= q;
                ++preturn_lines_done;
            }
        }
    }

    // ---- what the history left: masters, stock rows and batches ----
    {
        // Non-inventory items are entered twice, here and in the item master with zero levels and
        // cost, but get no stock row.
        Insert non_item(h, "INSERT INTO non_item (item_code, item, cost_price, sell_price, [user], [date], [time]) "
                           "VALUES (?, ?, 0, ?, 'Admin', ?, '09:00:00')");
        Insert item(h, "INSERT INTO new_item1 (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock, Sell_rate, "
                       "[user], [Date], [time]) VALUES (?, ?, ?, ?, ?, '0', ?, 'Admin', ?, '09:00:00')");
        static const char* kNonItemNames[] = {"Carrier Bag", "Gift Wrap", "Delivery", "Repair", "Photocopy"};
        for (int i = 0; i < kNonItems; ++i) {
            const std::string name =
                std::string(kNonItemNames[i % std::size(kNonItemNames)]) + " " + std::to_string(i + 1);
            non_item.add(std::to_string(i + 1)).add(name).add(money(non_item_price[i])).add(before_history).run();
            item.add(std::to_string(i + 1)).add(name).add(0).add(0).add(0.0).add(money(non_item_price[i]))
                .add(before_history).run();
        }
        Insert stock(h, "INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                        "VALUES (?, ?, ?, '0', ?, ?)");
        for (int i = 0; i < n_items; ++i) {
            const Item& it = items[i];
            // Between 2 and 11 and worked out from the index without a random draw: item 5 gets
            // 155 % 10 + 2 = 7, and three times that, 21, in the next column.
            const int rol = 2 + int((std::uint64_t(i) * 31) % 10);
            item.add(GeneratedShop::item_code(i)).add(names[i]).add(rol).add(rol * 3).add(money(it.cost_cents))
                .add(money(it.sell_cents)).add(before_history).run();
            stock.add(GeneratedShop::item_code(i)).add(names[i]).add(it.stock).add(money(it.sell_cents))
                .add(money(it.cost_cents)).run();
        }
        Insert batch(h, "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                        "VALUES (?, ?, ?, ?, ?)");
        // Emptied batches are written too, with quantity 0, in the order in which they were
        // bought.
        for (const Batch& b : batches)
            batch.add(zero_padded(b.purchase_doc, 5)).add(GeneratedShop::item_code(b.item)).add(b.qty)
                .add(money(b.cost_cents)).add(money(b.sell_cents)).run();
    }
    // Still inside the block that owns the inserts; they are finalised at its end, before the
    // close below, which would otherwise be refused.
    exec(h, "COMMIT");
    }
    if (sqlite3_close(h) != SQLITE_OK) throw std::runtime_error("the generated shop did not close");
    // as the program leaves it: write-ahead log on
    db::exec_file_sql(file, "PRAGMA journal_mode = WAL");
}

namespace {

// The running hash is passed in and returned, so several texts can be chained; their order affects
// the result.
std::uint64_t fnv(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    return h;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string shop_cache_key(const ShopSize& size, std::uint64_t seed) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    // Directory order is not fixed, so the schema files are sorted before hashing. File names
    // count along with the contents.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(std::string(TAVRIN_SOURCE_DIR "/schema")))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) h = fnv(fnv(h, f.filename().string()), read_file(f));
    // The generator's own source is part of the key: an edit here, even to a comment, leads to a
    // new shop being built.
    h = fnv(h, read_file(std::string(TAVRIN_SOURCE_DIR "/bench/shop_generator.cpp")));
    std::ostringstream key;
    // For the tiny size with seed 35 the key begins "tiny-200i-3000l-90d-seed35-" and ends with
    // the hash in hexadecimal.
    key << size.name << "-" << size.items << "i-" << size.invoice_lines << "l-" << size.days << "d-seed" << seed << "-"
        << std::hex << h;
    return key.str();
}

GeneratedShop::GeneratedShop(const ShopSize& size, std::uint64_t seed, const std::string& cache_dir) : size_(size) {
    fs::create_directories(cache_dir);
    cached_ = cache_dir + "/shop-" + shop_cache_key(size, seed) + ".db";
    if (!fs::exists(cached_)) {
        const auto t0 = std::chrono::steady_clock::now();
        // built beside the cache under a temporary name, then renamed: a
        // run broken off, or a second run at the same time, never sees half
        // a shop
        const std::string part = cached_ + ".part-" + std::to_string(getpid());
        const std::string part_file = part + "/tavrin.db";
        // Clears what an earlier process with the same number may have left behind.
        fs::remove_all(part);
        try {
            generate_shop(size, seed, part_file);
            // Source and target lie in the same cache directory, so the finished file appears
            // under its name in one step.
            fs::rename(part_file, cached_);
        } catch (...) {
            // The form with an error code does not throw, so a failed cleanup cannot take the
            // place of the error that is passed on.
            std::error_code ec;
            fs::remove_all(part, ec);
            throw;
        }
        fs::remove_all(part);
        // a shop of the same size made for an older schema or generator is
        // never used again: leave only the new one (each is hundreds of MB)
        const std::string prefix = "shop-" + size.name + "-";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(cache_dir, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".db" && e.path() != fs::path(cached_))
                fs::remove(e.path(), ec);
        }
        generated_now_ = true;
        generate_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The cases work on a copy of their own per process; what they change does not reach the
    // cached file.
    dir_ = (fs::temp_directory_path() / ("tavrin-bench-" + std::to_string(getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/data");
    file_ = dir_ + "/data/tavrin.db";
    fs::copy_file(cached_, file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    const std::string ini = dir_ + "/odbc.ini";
    db::register_dsn(ini, "tavrin", file_);
    // Both variables have to be set before the program opens its connection, which is why the
    // runner makes the shop first.
    setenv("ODBCINI", ini.c_str(), 1);
    setenv("TAVRIN_ROOT", dir_.c_str(), 1);
}

GeneratedShop::~GeneratedShop() {
    // A destructor must not throw, so a directory that cannot be removed is passed over in
    // silence.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

}  // namespace bench

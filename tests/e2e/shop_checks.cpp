#include "e2e/shop_checks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

#include "platform/rt/number.h"

namespace shop_checks {

namespace {

using rt::Currency;

// ---- reading the file -------------------------------------------------------

struct Row {
    std::map<std::string, std::optional<std::string>> cells;  // column (lower case) -> text, nullopt for NULL
    std::string operator[](const std::string& column) const {
        std::string k = column;
        std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto it = cells.find(k);
        if (it == cells.end()) throw std::runtime_error("no column " + column);
        return it->second.value_or("");
    }
};

class File {
public:
    explicit File(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw std::runtime_error("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    ~File() { sqlite3_close(db_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::vector<Row> rows(const std::string& sql) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
        std::vector<Row> out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                std::string name = sqlite3_column_name(st, i);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                if (sqlite3_column_type(st, i) == SQLITE_NULL) r.cells[name] = std::nullopt;
                else r.cells[name] = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            }
            out.push_back(std::move(r));
        }
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
        return out;
    }

    // Every row of a table, each as the texts of its columns, in srno order.
    std::vector<std::vector<std::string>> raw_rows(const std::string& table, std::vector<std::string>* columns) const {
        const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(st, sqlite3_finalize);
        if (columns) {
            columns->clear();
            for (int i = 0; i < sqlite3_column_count(st); ++i) columns->push_back(sqlite3_column_name(st, i));
        }
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int type = sqlite3_column_type(st, i);
                if (type == SQLITE_NULL) r.push_back("NULL");
                else {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(st, i));
                    const int n = sqlite3_column_bytes(st, i);
                    r.push_back(std::string(1, char('0' + type)) + ":" + std::string(p ? p : "", std::size_t(n)));
                }
            }
            out.push_back(std::move(r));
        }
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// ---- figures ----------------------------------------------------------------

// A stored or shown figure as an exact number: blanks and thousands
// separators ignored, "" is 0. A text that is no number is nullopt.
std::optional<Currency> number(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != ',' && c != '\t') s += c;
    if (s.empty()) return Currency();
    try {
        return Currency::parse(s);
    } catch (...) {
        return std::nullopt;
    }
}

Currency num(const std::string& text) { return number(text).value_or(Currency()); }

// To the cent, half away from zero.
Currency cents(Currency v) {
    const std::int64_t raw = v.raw() < 0 ? -v.raw() : v.raw();
    const std::int64_t c = (raw + 50) / 100 * 100;
    return Currency::from_raw(v.raw() < 0 ? -c : c);
}

// a x b / c to the cent, half away from zero, in 128 bits (0 when c is not
// above 0).
Currency share(Currency a, Currency b, Currency c) {
    if (!(c > Currency())) return Currency();
    const __int128 n = __int128(a.raw()) * b.raw(), d = __int128(c.raw()) * 100;
    const __int128 m = n < 0 ? -n : n;
    const __int128 q = (2 * m + d) / (2 * d) * 100;
    return Currency::from_raw(std::int64_t(n < 0 ? -q : q));
}

// A cost summed exactly (ten-thousandths x ten-thousandths) to the cent,
// half away from zero.
Currency exact_cents(__int128 e) {
    const __int128 m = e < 0 ? -e : e;
    const __int128 c = (m + 500000) / 1000000 * 100;
    return Currency::from_raw(std::int64_t(e < 0 ? -c : c));
}

std::string show(Currency v) { return v.text(); }

// "#,##0.00", rounded half away from zero at the cents.
std::string money(Currency v) {
    std::int64_t raw = v.raw();
    const bool neg = raw < 0;
    if (neg) raw = -raw;
    std::int64_t cents = (raw + 50) / 100;
    std::string whole = std::to_string(cents / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    char frac[4];
    std::snprintf(frac, sizeof frac, "%02d", int(cents % 100));
    return (neg ? "-" : "") + grouped + "." + frac;
}

// Two amounts that agree to the cent (the screens keep two decimals).
bool same_money(Currency a, Currency b) {
    const std::int64_t d = a.raw() - b.raw();
    return d < 100 && d > -100;
}

bool is_stock_code(const std::string& code) {
    const auto v = number(code);
    return v && *v > Currency(100);
}

// Codes of one item, as the database compares them (case ignored).
std::string key(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// ---- the replay -------------------------------------------------------------

struct Batch {
    std::int64_t srno = 0;
    std::string purchase, item;
    Currency cost;        // unit cost
    Currency qty;         // what the replay says it holds
    Currency bought, sold, refilled, sent_back;  // what moved it
};

// A line of an invoice as the replay sold it: its item, quantity and what it
// drew, oldest batch first (a batch's place in the replay's batches, or none
// for units no batch held).
struct SoldLine {
    std::string item;
    Currency qty;
    struct Drawn {
        std::optional<std::size_t> batch;
        Currency qty;
    };
    std::vector<Drawn> drawn;
};

struct ItemMoves {
    std::string code;
    Currency received, sold, returned_in, returned_out;
};

struct Event {
    std::string date, time;
    int kind = 0;  // 0 purchase, 1 sale, 2 sales return, 3 purchase return: same moment, that order
    std::int64_t srno = 0;
    Row row;
};

struct Replay {
    std::map<std::string, ItemMoves> items;            // by key(code)
    std::vector<Batch> batches;                        // in srno order of stock_replas
    std::map<std::string, Currency> invoice_cost;      // by invoice number: cost its lines took
    std::map<std::string, Currency> invoice_qty;       // by invoice number: stock-line quantity
    // seles_return srno -> what its units cost by the invoice's record;
    // none for a line the record does not cover (by the cost row's share)
    std::map<std::int64_t, std::optional<Currency>> return_line_cost;
    // Items some of whose units came back by value (a line the invoice's
    // record does not cover): which of their batches the units went into
    // the replay does not work out, only how many (`unplaced`, by
    // key(code)), so it compares their batches' total alone from then on,
    // and does not imply the cost of an invoice that drew on them after.
    std::map<std::string, Currency> unplaced;
    std::set<std::string> uncosted;  // by key(invoice number)
    Problems problems;
};

// Purchase lines (first by srno) and what went back to suppliers, as the
// replay has seen them so far.
struct PurchaseBook {
    std::map<std::pair<std::string, std::string>, Currency> sent_back;
    std::map<std::pair<std::string, std::string>, Currency> bought;  // every line of the item and purchase
};

// The draw rows each invoice line stored: (invoice, line) -> the items they
// name, their quantity, what they cost (quantity x unit cost, exactly), and
// whether every one holds figures (a quantity above 0, a unit cost with its
// batch and none without one).
struct StoredDraws {
    std::set<std::string> items;
    Currency qty;
    __int128 exact = 0;
    bool figures = true;
    // each row as stored: the batch's srno (0: a batch of the return's own),
    // units, unit cost (none for NULL: units no batch held)
    std::vector<std::tuple<std::optional<std::int64_t>, Currency, std::optional<Currency>>> rows;
};

// An invoice's record as a return finds it: which stock lines its stored
// draw rows decide (they fit the line and are believed: the fitting lines'
// records add up to no more than the cost row, to exactly it where every
// stock line fits; without a cost row they are believed), and what the
// draw rows of the lines before each cost, exactly.
struct Record {
    std::vector<bool> by_draws;
    std::vector<__int128> base;
};

Replay replay(const File& f) {
    Replay r;
    PurchaseBook book;
    std::vector<Event> events;
    auto add = [&](int kind, const char* sql) {
        for (Row& row : f.rows(sql))
            events.push_back({row["date"], row["time"], kind, std::stoll(row["srno"]), std::move(row)});
    };
    add(0, "SELECT * FROM purchase ORDER BY srno");
    add(1, "SELECT * FROM sale_invoice ORDER BY srno");
    add(2, "SELECT * FROM seles_return ORDER BY srno");
    add(3, "SELECT * FROM puchase_return ORDER BY srno");
    // the stored date and time as the program writes them ("yyyy/mm/dd",
    // "hh:mm:ss") sort in the order things happened
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.time != b.time) return a.time < b.time;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.srno < b.srno;
    });

    // The batches the purchases made, matched in order to the stored ones.
    const std::vector<Row> stored = f.rows("SELECT * FROM stock_replas ORDER BY srno");
    std::size_t next_batch = 0;

    auto moves = [&](const std::string& code) -> ItemMoves& {
        ItemMoves& m = r.items[key(code)];
        if (m.code.empty()) m.code = code;
        return m;
    };
    // The item's batches, by their place in r.batches (which grows).
    auto item_batches = [&](const std::string& code) {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < r.batches.size(); ++i)
            if (key(r.batches[i].item) == key(code)) out.push_back(i);
        return out;
    };
    // What each invoice's lines drew, and what came back of its items.
    std::map<std::string, std::vector<SoldLine>> sold;  // by key(invoice), every line in order
    std::map<std::pair<std::string, std::string>, Currency> returned_of;  // (invoice, item)

    // What the purchases of an item under one number brought in, less what
    // went back to the supplier, less what their batches hold now: the room
    // left (none known without a purchase line).
    auto room_of = [&](const std::string& code, const std::string& purchase) -> std::optional<Currency> {
        const auto bought = book.bought.find({key(code), key(purchase)});
        if (bought == book.bought.end()) return std::nullopt;
        Currency room = bought->second;
        if (auto b = book.sent_back.find({key(code), key(purchase)}); b != book.sent_back.end()) room -= b->second;
        for (const Batch& b : r.batches)
            if (key(b.item) == key(code) && key(b.purchase) == key(purchase)) room -= b.qty;
        return room < Currency() ? Currency() : room;
    };
    // A batch a return makes of its own ("Rtn " and the return's number):
    // the return's units of an item at one unit cost share one, made with
    // its first units, matched to the next stored batch.
    auto own_batch = [&](const Row& row, const std::string& code, Currency qty, Currency unit) {
        if (!(qty > Currency())) return;
        const std::string name = "Rtn " + row["seles_return_code"];
        for (Batch& b : r.batches)
            if (key(b.purchase) == key(name) && key(b.item) == key(code) && b.cost == unit) {
                b.qty += qty;
                b.refilled += qty;
                return;
            }
        Batch b;
        b.purchase = name;
        b.item = code;
        b.cost = unit;
        b.qty = b.refilled = qty;
        if (next_batch < stored.size() && key(stored[next_batch]["item_code"]) == key(code) &&
            key(stored[next_batch]["puchase_code"]) == key(name)) {
            b.srno = std::stoll(stored[next_batch]["srno"]);
            ++next_batch;
        } else {
            r.problems.push_back("sales return " + row["seles_return_code"] + " item " + code +
                                 ": no batch of its own in stock_replas for " + show(qty) + " @ " + show(unit));
        }
        r.batches.push_back(b);
    };
    std::map<std::pair<std::string, std::int64_t>, StoredDraws> stored_draws;
    for (Row& row : f.rows("SELECT sales_invoice, line_no, item_code, batch, qty, unit_cost FROM sale_draw "
                           "ORDER BY srno")) {
        StoredDraws& d = stored_draws[{key(row["sales_invoice"]), std::stoll(row["line_no"])}];
        d.items.insert(key(row["item_code"]));
        const auto qty = shop_checks::number(row["qty"]);
        const bool batch = row.cells.at("batch").has_value(), costed = row.cells.at("unit_cost").has_value();
        const auto unit = costed ? shop_checks::number(row["unit_cost"]) : std::optional<Currency>(Currency());
        if (!qty || !(*qty > Currency()) || !unit || batch != costed || (batch && !shop_checks::number(row["batch"]))) {
            d.figures = false;
            continue;
        }
        d.rows.push_back({batch ? std::optional<std::int64_t>(shop_checks::number(row["batch"])->raw() / 10000)
                                : std::nullopt,
                          *qty, costed ? unit : std::nullopt});
        d.qty += *qty;
        d.exact += __int128(qty->raw()) * unit->raw();
    }
    // Each invoice's cost row as stored (the first by srno): what it booked.
    std::map<std::string, Currency> cost_rows;
    for (Row& row : f.rows("SELECT sales_no, totoa_pur FROM cost_total ORDER BY srno"))
        cost_rows.emplace(key(row["sales_no"]), num(row["totoa_pur"]));

    // An invoice's record as its returns find it (its draw rows are written
    // at the sale, or rebuilt at its first return, and never after).
    std::map<std::string, Record> records;
    auto record_of = [&](const std::string& invoice, const std::vector<SoldLine>& ls) -> const Record& {
        if (const auto at = records.find(key(invoice)); at != records.end()) return at->second;
        const std::size_t n = ls.size();
        Record c;
        c.by_draws.assign(n, false);
        c.base.assign(n, 0);
        __int128 before = 0;
        Currency drawn;
        bool all_fit = true;
        for (std::size_t i = 0; i < n; ++i) {
            c.base[i] = before;
            const auto d = stored_draws.find({key(invoice), std::int64_t(i + 1)});
            if (d != stored_draws.end()) before += d->second.exact;
            if (!is_stock_code(ls[i].item) || !(ls[i].qty > Currency())) continue;
            c.by_draws[i] = d != stored_draws.end() && d->second.figures &&
                            d->second.items == std::set<std::string>{ls[i].item} && d->second.qty == ls[i].qty;
            if (c.by_draws[i]) drawn += exact_cents(before) - exact_cents(c.base[i]);
            else all_fit = false;
        }
        const auto booked = cost_rows.find(key(invoice));
        if (booked != cost_rows.end() && (drawn > booked->second || (all_fit && drawn != booked->second)))
            c.by_draws.assign(n, false);
        return records.emplace(key(invoice), std::move(c)).first->second;
    };

    for (const Event& e : events) {
        const Row& row = e.row;
        if (e.kind == 0) {
            const std::string code = row["item_code"], number = row["purchse_code"];
            const Currency qty = num(row["pur_qty"]);
            book.bought[{key(code), key(number)}] += qty;
            if (is_stock_code(code)) moves(code).received += qty;
            Batch b;
            b.purchase = number;
            b.item = code;
            b.cost = num(row["pur_cost"]);
            b.qty = b.bought = qty;
            // The stored batch of this line: the next one in srno order, if it is of this item and purchase.
            if (next_batch < stored.size() && key(stored[next_batch]["item_code"]) == key(code) &&
                key(stored[next_batch]["puchase_code"]) == key(number)) {
                b.srno = std::stoll(stored[next_batch]["srno"]);
                ++next_batch;
            } else {
                r.problems.push_back("purchase " + number + " line of item " + code + " (purchase srno " +
                                     std::to_string(e.srno) + "): no cost batch in stock_replas for it");
            }
            r.batches.push_back(b);
        } else if (e.kind == 1) {
            const std::string code = row["item"], number = row["sales_invoice"];
            r.invoice_cost[number];  // every invoice has a cost, stock lines or not
            std::vector<SoldLine>& lines = sold[key(number)];
            lines.push_back({key(code), num(row["sale_qty"]), {}});
            if (!is_stock_code(code)) continue;
            SoldLine& line = lines.back();
            const Currency qty = line.qty;
            moves(code).sold += qty;
            r.invoice_qty[number] += qty;
            // Oldest batch first; a batch holding no more than what is still
            // needed is emptied, the next one is taken from in part; the line
            // keeps what it drew, the units no batch held last.
            Currency remaining = qty, cost;
            for (std::size_t at : item_batches(code)) {
                Batch* b = &r.batches[at];
                if (b->qty <= Currency()) continue;
                const Currency taken = remaining >= b->qty ? b->qty : remaining;
                if (taken > Currency()) line.drawn.push_back({at, taken});
                cost += taken * b->cost;
                b->sold += taken;
                b->qty -= taken;
                remaining -= taken;
                if (remaining <= Currency()) break;
            }
            if (const auto out = r.unplaced.find(key(code)); out != r.unplaced.end()) {
                // units the replay does not place were there to take too,
                // and which batches the sale took is not worked out
                const Currency taken = remaining < out->second ? remaining : out->second;
                out->second -= taken;
                remaining -= taken;
                r.uncosted.insert(key(number));
            }
            if (remaining > Currency()) line.drawn.push_back({std::nullopt, remaining});
            r.invoice_cost[number] += cost;
        } else if (e.kind == 2) {
            const std::string code = row["item_code"], invoice = row["Sold_code"];
            const std::int64_t srno = e.srno;
            r.return_line_cost[srno] = Currency();
            if (!is_stock_code(code)) continue;
            const Currency qty = num(row["rtn_qty"]);
            moves(code).returned_in += qty;
            Currency& returned = returned_of[{key(invoice), key(code)}];
            const Currency before = returned;
            returned += qty;
            const auto lines = sold.find(key(invoice));
            if (lines == sold.end()) {
                r.problems.push_back("sales return " + row["seles_return_code"] + " item " + code + ": invoice " +
                                     invoice + " sold nothing before it");
                continue;
            }
            const std::vector<SoldLine>& ls = lines->second;
            const Record& rec = record_of(invoice, ls);
            // Each of the invoice's lines of the item in turn, after what
            // earlier returns took of them (whatever they gave back).
            Currency left_before = before, left = qty, cost;
            bool by_value = false;
            for (std::size_t i = 0; i < ls.size(); ++i) {
                const SoldLine& l = ls[i];
                if (l.item != key(code)) continue;
                const Currency was = left_before < l.qty ? left_before : l.qty;
                left_before -= was;
                const Currency room = l.qty - was;
                const Currency now = left < room ? left : room;
                left -= now;
                if (!(now > Currency())) continue;
                if (!rec.by_draws[i]) {
                    // by the cost row's share: into batches the replay does
                    // not work out
                    r.unplaced[key(code)] += now;
                    by_value = true;
                    continue;
                }
                // the units back as the record drew them, the last drawn
                // first, each into its batch while that is the item's, costs
                // what the unit went out at and its purchase leaves room, the
                // rest into a batch of the return's own; the cost what they
                // went out at
                const auto& drawn = stored_draws.at({key(invoice), std::int64_t(i + 1)}).rows;
                __int128 skipped_exact = 0, now_exact = 0;
                Currency skip = was, want = now;
                for (auto dr = drawn.rbegin(); dr != drawn.rend() && want > Currency(); ++dr) {
                    const auto& [batch, units, unit_cost] = *dr;
                    Currency here = units;
                    const Currency skipped = skip < here ? skip : here;
                    skip -= skipped;
                    here -= skipped;
                    const Currency unit = unit_cost.value_or(Currency());
                    skipped_exact += __int128(skipped.raw()) * unit.raw();
                    const Currency put = want < here ? want : here;
                    if (!(put > Currency())) continue;
                    want -= put;
                    now_exact += __int128(put.raw()) * unit.raw();
                    if (!batch) continue;  // no batch held them at the sale
                    if (const auto out = r.unplaced.find(key(code)); out != r.unplaced.end()) {
                        out->second += put;  // which batch takes them is not worked out for the item
                        continue;
                    }
                    Batch* b = nullptr;
                    for (std::size_t at : item_batches(code))
                        if (*batch != 0 && r.batches[at].srno == *batch && r.batches[at].cost == unit)
                            b = &r.batches[at];
                    const auto free = b ? room_of(b->item, b->purchase) : std::nullopt;
                    const Currency taken = !b ? Currency() : free && *free < put ? *free : put;
                    if (b) {
                        b->qty += taken;
                        b->refilled += taken;
                    }
                    own_batch(row, code, put - taken, unit);
                }
                const __int128 base = rec.base[i] + skipped_exact;
                cost += exact_cents(base + now_exact) - exact_cents(base);
            }
            // what a line by value gave back is the books' to check
            if (by_value) r.return_line_cost[srno].reset();
            else r.return_line_cost[srno] = cost;
            if (r.unplaced.count(key(code))) {
                // the batches of its own the return made for the item come
                // next, their units among those not placed
                const std::string name = "Rtn " + row["seles_return_code"];
                while (next_batch < stored.size() && key(stored[next_batch]["item_code"]) == key(code) &&
                       key(stored[next_batch]["puchase_code"]) == key(name)) {
                    Batch b;
                    b.srno = std::stoll(stored[next_batch]["srno"]);
                    b.purchase = name;
                    b.item = code;
                    b.cost = num(stored[next_batch]["pur_cost"]);
                    r.batches.push_back(b);
                    ++next_batch;
                }
            }
        } else {
            const std::string code = row["itemcode"], purchase = row["pur_supply"];
            const Currency qty = num(row["rtn_qty"]);
            if (is_stock_code(code)) moves(code).returned_out += qty;
            book.sent_back[{key(code), key(purchase)}] += qty;
            Batch* batch = nullptr;
            for (std::size_t at : item_batches(code))
                if (key(r.batches[at].purchase) == key(purchase)) {
                    batch = &r.batches[at];
                    break;
                }
            if (!batch) {
                r.problems.push_back("purchase return " + row["puchase_return_code"] + " item " + code +
                                     ": purchase " + purchase + " made no batch of it");
                continue;
            }
            batch->qty -= qty;
            batch->sent_back += qty;
        }
    }
    for (; next_batch < stored.size(); ++next_batch)
        r.problems.push_back("cost batch srno " + stored[next_batch]["srno"] + " (item " +
                             stored[next_batch]["item_code"] + ", purchase " + stored[next_batch]["puchase_code"] +
                             ", qty " + stored[next_batch]["pur_qty"] + "): no purchase line made it");

    // Units go home where the history adds up: an invoice whose lines drew,
    // by the documents before it in the order they happened (customers'
    // returns among them, their units back where the invoice's record put
    // them), what its cost row booked to the cent keeps that as its draw
    // rows (written at the sale, or rebuilt from the history at its first
    // return), line by line; not where an item came back by value.
    for (const auto& [invoice, ls] : sold) {
        const auto booked = cost_rows.find(invoice);
        if (booked == cost_rows.end() || r.uncosted.count(invoice)) continue;
        __int128 worth = 0;
        bool told = true;
        for (const SoldLine& l : ls) {
            if (!is_stock_code(l.item) || !(l.qty > Currency())) continue;
            for (const auto& d : l.drawn)
                if (d.batch) worth += __int128(d.qty.raw()) * r.batches[*d.batch].cost.raw();
            told = told && !r.unplaced.count(l.item);
        }
        if (!told || exact_cents(worth) != booked->second) continue;
        for (std::size_t i = 0; i < ls.size(); ++i) {
            const SoldLine& l = ls[i];
            if (!is_stock_code(l.item) || !(l.qty > Currency())) continue;
            const auto d = stored_draws.find({invoice, std::int64_t(i + 1)});
            if (d == stored_draws.end()) continue;  // not returned yet, or another check names it
            std::vector<std::tuple<std::optional<std::int64_t>, Currency, std::optional<Currency>>> history;
            for (const auto& x : l.drawn) {
                if (x.batch) history.push_back({r.batches[*x.batch].srno, x.qty, r.batches[*x.batch].cost});
                else history.push_back({std::nullopt, x.qty, std::nullopt});
            }
            if (d->second.rows == history) continue;
            const auto text = [](const auto& rows) {
                std::string out;
                for (const auto& [batch, units, unit] : rows)
                    out += (out.empty() ? "" : ", ") + show(units) + " @ " + (unit ? show(*unit) : "none") +
                           " from batch " + (batch ? std::to_string(*batch) : "none");
                return out;
            };
            r.problems.push_back("invoice " + invoice + " line " + std::to_string(i + 1) + ": draw rows (sale_draw) " +
                                 text(d->second.rows) + ", its history says " + text(history));
        }
    }
    return r;
}

// ---- documents --------------------------------------------------------------

struct Series {
    const char* what;
    const char* table;
    const char* number;
};

constexpr Series kSeries[] = {
    {"invoice", "sale_invoice", "sales_invoice"},
    {"sales return", "seles_return", "seles_return_code"},
    {"purchase", "purchase", "purchse_code"},
    {"purchase return", "puchase_return", "puchase_return_code"},
};

// A document: its rows in srno order.
struct Doc {
    std::string number;
    std::vector<Row> rows;
};

// The documents of a table in the order they were saved; a number whose
// rows are not one run is reported.
std::vector<Doc> documents(const File& f, const Series& s, Problems& p) {
    std::vector<Doc> docs;
    std::map<std::string, std::size_t> seen;
    for (Row& row : f.rows(std::string("SELECT * FROM ") + s.table + " ORDER BY srno")) {
        const std::string n = row[s.number];
        if (!docs.empty() && docs.back().number == n) {
            docs.back().rows.push_back(std::move(row));
            continue;
        }
        if (seen.count(key(n)))
            p.push_back(std::string(s.what) + " " + n + ": number used twice (its rows are not one run; again at " +
                        s.table + " srno " + row["srno"] + ")");
        seen[key(n)] = docs.size();
        docs.push_back({n, {std::move(row)}});
    }
    return docs;
}

void check_numbers(const Series& s, const std::vector<Doc>& docs, Problems& p) {
    std::optional<std::int64_t> previous;
    std::string previous_text;
    for (const Doc& d : docs) {
        std::int64_t n = 0;
        try {
            std::size_t used = 0;
            n = std::stoll(d.number, &used);
            if (used != d.number.size()) throw std::invalid_argument("");
        } catch (...) {
            p.push_back(std::string(s.what) + " " + d.number + ": number is not a number");
            continue;
        }
        if (previous && n != *previous + 1)
            p.push_back(std::string(s.what) + " " + d.number + ": number follows " + previous_text +
                        (n <= *previous ? " (out of order or repeated)" : " (gap of " + std::to_string(n - *previous - 1) +
                                                                             ")"));
        previous = n;
        previous_text = d.number;
    }
}

// Two stored figures alike: as numbers when both are numbers, else as texts
// (codes and dates; case ignored as the database compares them).
bool same_figure(const std::string& a, const std::string& b) {
    const auto x = number(a), y = number(b);
    if (x && y && !a.empty() && !b.empty()) return *x == *y;
    return key(a) == key(b);
}

// Every row of a document carries the same header figure.
void same_on_every_row(const char* what, const Doc& d, std::initializer_list<const char*> columns, Problems& p) {
    for (const char* c : columns)
        for (const Row& row : d.rows)
            if (!same_figure(row[c], d.rows.front()[c])) {
                p.push_back(std::string(what) + " " + d.number + ": " + c + " " + row[c] + " on row srno " +
                            row["srno"] + ", " + d.rows.front()[c] + " on its first row");
                break;
            }
}

void expect_money(const std::string& doc, const char* figure, const std::string& stored, Currency implied,
                  const std::string& how, Problems& p) {
    const auto v = number(stored);
    if (!v || !same_money(*v, implied))
        p.push_back(doc + ": " + figure + " " + stored + " stored, " + show(implied) + " implied (" + how + ")");
}

void expect_qty(const std::string& doc, const char* figure, const std::string& stored, Currency implied,
                const std::string& how, Problems& p) {
    const auto v = number(stored);
    if (!v || *v != implied)
        p.push_back(doc + ": " + figure + " " + stored + " stored, " + show(implied) + " implied (" + how + ")");
}

void check_invoice(const Doc& d, Problems& p) {
    const std::string doc = "invoice " + d.number;
    same_on_every_row("invoice", d,
                      {"cu_code", "amount", "less_discount", "tex_amount", "gross_sell", "total_qty",
                       "net_sale_amount", "date", "time"},
                      p);
    Currency lines, qty;
    for (const Row& row : d.rows) {
        lines += num(row["sale_qty"]) * num(row["sale_rate"]);
        qty += num(row["sale_qty"]);  // every line, non-inventory ones too
    }
    const Row& h = d.rows.front();
    expect_money(doc, "total amount", h["amount"], lines, "sum of quantity x rate over its lines", p);
    expect_qty(doc, "total quantity", h["total_qty"], qty, "sum of its lines' quantities", p);
    const Currency total = num(h["amount"]), tax = num(h["tex_amount"]), gross = num(h["gross_sell"]);
    // The tax is added on top, or the rates include it.
    if (!same_money(gross, total + tax) && !same_money(gross, total))
        p.push_back(doc + ": gross amount " + h["gross_sell"] + " stored, " + show(total + tax) +
                    " (total + tax) or " + show(total) + " (rates with tax) implied");
    expect_money(doc, "net amount", h["net_sale_amount"], gross - num(h["less_discount"]), "gross - discount", p);
}

// What the returns seen so far took back of each invoice line, and the
// invoices' rows: a return line gives back its share of what the line was
// paid (its share of the invoice's net by its amount, the lines' shares
// given out in order), by the quantity returned so far over the quantity sold.
struct Refunds {
    std::map<std::string, const Doc*> invoices;                        // by number
    std::map<std::pair<std::string, std::string>, Currency> returned;  // (item, invoice)
    Currency refund(const Row& line) {
        const std::string item = key(line["item_code"]), invoice = key(line["Sold_code"]);
        const Currency qty = num(line["rtn_qty"]);
        Currency& before = returned[{item, invoice}];
        const auto it = invoices.find(invoice);
        Currency out;
        if (it != invoices.end()) {
            const Row& h = it->second->rows.front();
            const Currency total = num(h["amount"]), net = num(h["net_sale_amount"]);
            Currency earlier;
            for (const Row& r : it->second->rows) {
                const Currency amount = cents(num(r["sale_qty"]) * num(r["sale_rate"]));
                if (key(r["item"]) == item) {
                    const Currency paid = share(net, earlier + amount, total) - share(net, earlier, total);
                    const Currency sold = num(r["sale_qty"]);
                    out = share(paid, before + qty, sold) - share(paid, before, sold);
                    break;
                }
                earlier += amount;
            }
        }
        before += qty;
        return out;
    }
};

void check_sales_return(const Doc& d, Refunds& refunds, Problems& p) {
    const std::string doc = "sales return " + d.number;
    same_on_every_row("sales return", d,
                      {"cus_code", "Adjustment", "net_amount", "Total_amount", "total_qty", "date", "time"}, p);
    Currency lines, qty;
    for (const Row& row : d.rows) {
        lines += refunds.refund(row);
        qty += num(row["rtn_qty"]);
    }
    const Row& h = d.rows.front();
    expect_money(doc, "total amount", h["Total_amount"], lines,
                 "sum of its lines' shares of what their invoice lines were paid", p);
    expect_qty(doc, "total quantity", h["total_qty"], qty, "sum of its lines' quantities", p);
    expect_money(doc, "net amount", h["net_amount"], num(h["Total_amount"]) - num(h["Adjustment"]),
                 "total - adjustment", p);
}

void check_purchase(const Doc& d, Problems& p) {
    const std::string doc = "purchase " + d.number;
    same_on_every_row("purchase", d, {"suplier_code", "Total_amount", "total_qty", "date", "time"}, p);
    Currency lines, qty;
    for (const Row& row : d.rows) {
        lines += num(row["pur_qty"]) * num(row["pur_cost"]);
        qty += num(row["pur_qty"]);
    }
    const Row& h = d.rows.front();
    expect_money(doc, "total amount", h["Total_amount"], lines, "sum of quantity x cost over its lines", p);
    expect_qty(doc, "total quantity", h["total_qty"], qty, "sum of its lines' quantities", p);
}

void check_purchase_return(const Doc& d, Problems& p) {
    const std::string doc = "purchase return " + d.number;
    same_on_every_row("purchase return", d,
                      {"suppli_code", "returnmoney", "total_amount", "total_qty", "net_amount", "date", "time"}, p);
    Currency lines, qty;
    for (const Row& row : d.rows) {
        lines += num(row["rtn_qty"]) * num(row["Rtn_rate"]);
        qty += num(row["rtn_qty"]);
    }
    const Row& h = d.rows.front();
    expect_money(doc, "total amount", h["total_amount"], lines, "sum of quantity x return rate over its lines", p);
    expect_qty(doc, "total quantity", h["total_qty"], qty, "sum of its lines' quantities", p);
    expect_money(doc, "net amount", h["net_amount"], num(h["total_amount"]) - num(h["returnmoney"]),
                 "total - adjustment", p);
}

void append(Problems& to, Problems&& from) {
    for (std::string& s : from) to.push_back(std::move(s));
}

// What must hold of the stored rows whatever the documents were, however
// each return placed its units:
// - the books: bought - sent back to suppliers - cost of sales + cost
//   given back = the value of the batches (quantity x unit cost, exactly),
//   to the half cent each sale's cost row may carry and the cent each
//   return's part may (the difference of two cumulative roundings);
// - each purchase's batches of an item hold no more than it leaves room
//   for: its lines' units less what went back to the supplier.
Problems kept_books(const File& f) {
    Problems p;
    const auto exact = [](const Row& row, const char* qty, const char* unit) -> std::optional<__int128> {
        const auto q = number(row[qty]), u = number(row[unit]);
        if (!q || !u) return std::nullopt;
        return __int128(q->raw()) * u->raw();
    };
    std::optional<__int128> bought = 0, sent = 0, sales = 0, back = 0, value = 0;
    __int128 allowed = 0;
    const auto add = [](std::optional<__int128>& to, std::optional<__int128> v) {
        to = to && v ? std::optional<__int128>(*to + *v) : std::nullopt;
    };
    std::map<std::pair<std::string, std::string>, Currency> room;  // (item, purchase): bought less sent back
    for (const Row& row : f.rows("SELECT * FROM purchase ORDER BY srno")) {
        add(bought, exact(row, "pur_qty", "pur_cost"));
        room[{key(row["item_code"]), key(row["purchse_code"])}] += num(row["pur_qty"]);
    }
    for (const Row& row : f.rows("SELECT * FROM puchase_return ORDER BY srno")) {
        add(sent, exact(row, "rtn_qty", "Rtn_rate"));
        room[{key(row["itemcode"]), key(row["pur_supply"])}] -= num(row["rtn_qty"]);
    }
    for (const Row& row : f.rows("SELECT totoa_pur FROM cost_total ORDER BY srno")) {
        const auto v = row["totoa_pur"].find_first_not_of(' ') == std::string::npos ? std::optional<Currency>(Currency())
                                                                                      : number(row["totoa_pur"]);
        add(sales, v ? std::optional<__int128>(__int128(v->raw()) * 10000) : std::nullopt);
        allowed += __int128(50) * 10000;
    }
    for (const Row& row : f.rows("SELECT total_cost FROM sales_rtn_cost ORDER BY srno")) {
        const auto v = number(row["total_cost"]);
        add(back, v ? std::optional<__int128>(__int128(v->raw()) * 10000) : std::nullopt);
        allowed += __int128(100) * 10000;
    }
    std::map<std::pair<std::string, std::string>, Currency> held;
    for (const Row& row : f.rows("SELECT * FROM stock_replas ORDER BY srno")) {
        add(value, exact(row, "pur_qty", "pur_cost"));
        held[{key(row["item_code"]), key(row["puchase_code"])}] += num(row["pur_qty"]);
    }
    if (bought && sent && sales && back && value) {
        const __int128 gap = *bought - *sent - *sales + *back - *value;
        const auto money = [](__int128 e) { return show(Currency::from_raw(std::int64_t(e / 10000))); };
        if (gap > allowed || gap < -allowed)
            p.push_back("the books: bought " + money(*bought) + " - sent back " + money(*sent) + " - cost of sales " +
                        money(*sales) + " + given back " + money(*back) + " = " +
                        money(*bought - *sent - *sales + *back) + ", the batches are worth " + money(*value));
    }
    for (const auto& [k, units] : held) {
        const auto limit = room.find(k);
        if (limit != room.end() && units > limit->second)
            p.push_back("item " + k.first + ": the batches of purchase " + k.second + " hold " + show(units) +
                        ", more than its " + show(limit->second) + " bought less sent back");
    }
    return p;
}

// Runs a check, turning a failure to read into a message.
template <class F>
Problems guarded(const char* what, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        return {std::string(what) + ": " + e.what()};
    }
}

}  // namespace

Problems check_stock(const std::string& db_file) {
    return guarded("stock check", [&] {
        File f(db_file);
        Replay r = replay(f);
        Problems p = std::move(r.problems);
        // Quantities in hand.
        std::map<std::string, Row> stock;
        for (Row& row : f.rows("SELECT * FROM stock1 ORDER BY srno")) {
            const std::string k = key(row["Item_code"]);
            if (stock.count(k)) p.push_back("item " + row["Item_code"] + ": two stock rows in stock1");
            stock.emplace(k, std::move(row));
        }
        for (const auto& [k, m] : r.items) {
            const Currency implied = m.received - m.sold + m.returned_in - m.returned_out;
            const std::string how = " implied by documents (received " + show(m.received) + ", sold " +
                                    show(m.sold) + ", returned " + show(m.returned_in) + " by customers, " +
                                    show(m.returned_out) + " to suppliers)";
            const auto s = stock.find(k);
            if (s == stock.end()) {
                p.push_back("item " + m.code + ": no stock row in stock1, " + show(implied) + how);
                continue;
            }
            const auto q = number(s->second["Qty"]);
            if (!q || *q != implied) p.push_back("item " + m.code + ": stock " + s->second["Qty"] + " in stock1, " +
                                                 show(implied) + how);
        }
        for (const auto& [k, row] : stock)
            if (!r.items.count(k)) {
                const auto q = number(row["Qty"]);
                if (!q || *q != Currency())
                    p.push_back("item " + row["Item_code"] + ": stock " + row["Qty"] +
                                " in stock1, 0 implied by documents (none moved it)");
            }
        // What each cost batch still holds; of an item some of whose units
        // came back by value, what its batches hold in all.
        std::map<std::int64_t, Row> stored;
        for (Row& row : f.rows("SELECT * FROM stock_replas ORDER BY srno"))
            stored.emplace(std::stoll(row["srno"]), std::move(row));
        std::map<std::string, std::pair<Currency, Currency>> totals;  // by item: stored, implied
        for (const auto& [k, units] : r.unplaced) totals[k].second = units;
        for (const auto& [srno, row] : stored)
            if (const auto at = totals.find(key(row["item_code"])); at != totals.end())
                at->second.first += num(row["pur_qty"]);
        for (const Batch& b : r.batches) {
            const auto s = stored.find(b.srno);
            if (const auto at = totals.find(key(b.item)); at != totals.end()) at->second.second += b.qty;
            if (b.srno == 0 || s == stored.end()) continue;  // reported by the replay
            const auto q = number(s->second["pur_qty"]);
            if (!totals.count(key(b.item)) && (!q || *q != b.qty))
                p.push_back("item " + b.item + ": cost batch of purchase " + b.purchase + " (stock_replas srno " +
                            std::to_string(b.srno) + ") holds " + s->second["pur_qty"] + ", " + show(b.qty) +
                            " implied by documents, oldest batch first (bought " + show(b.bought) + ", taken by sales " +
                            show(b.sold) + ", put back by sales returns " + show(b.refilled) + ", " +
                            show(b.sent_back) + " to the supplier)");
            const auto c = number(s->second["pur_cost"]);
            if (!c || *c != b.cost)
                p.push_back("item " + b.item + ": cost batch of purchase " + b.purchase + " (stock_replas srno " +
                            std::to_string(b.srno) + ") unit cost " + s->second["pur_cost"] + ", " + show(b.cost) +
                            " on its purchase line");
        }
        for (const auto& [k, held] : totals)
            if (held.first != held.second)
                p.push_back("item " + r.items[k].code + ": its cost batches hold " + show(held.first) + " in all, " +
                            show(held.second) + " implied by documents (units came back by value)");
        append(p, kept_books(f));
        return p;
    });
}

Problems check_documents(const std::string& db_file) {
    return guarded("document check", [&] {
        File f(db_file);
        Problems p;
        std::vector<Doc> docs[4];
        for (int i = 0; i < 4; ++i) {
            docs[i] = documents(f, kSeries[i], p);
            check_numbers(kSeries[i], docs[i], p);
        }
        for (const Doc& d : docs[0]) check_invoice(d, p);
        Refunds refunds;
        for (const Doc& d : docs[0]) refunds.invoices[key(d.number)] = &d;
        for (const Doc& d : docs[1]) check_sales_return(d, refunds, p);
        for (const Doc& d : docs[2]) check_purchase(d, p);
        for (const Doc& d : docs[3]) check_purchase_return(d, p);

        // Cost rows against what the replay says the documents consumed.
        Replay r = replay(f);
        std::map<std::string, std::vector<Row>> cost_rows;
        for (Row& row : f.rows("SELECT * FROM cost_total ORDER BY srno")) cost_rows[key(row["sales_no"])].push_back(row);
        for (const Doc& d : docs[0]) {
            const auto rows = cost_rows.find(key(d.number));
            if (rows == cost_rows.end()) {
                p.push_back("invoice " + d.number + ": no cost row in cost_total");
                continue;
            }
            if (rows->second.size() > 1)
                p.push_back("invoice " + d.number + ": " + std::to_string(rows->second.size()) +
                            " cost rows in cost_total");
            const Row& c = rows->second.front();
            const Currency cost = r.invoice_cost[d.number];
            const auto stored = number(c["totoa_pur"]);
            if (!r.uncosted.count(key(d.number)) && (!stored || *stored != cost))
                p.push_back("invoice " + d.number + ": cost " + c["totoa_pur"] + " in cost_total, " + show(cost) +
                            " implied by the cost batches its lines took, oldest first");
            const Currency qty = r.invoice_qty[d.number];
            const auto stored_qty = number(c["pur_qty"]);
            if (!stored_qty || *stored_qty != qty)
                p.push_back("invoice " + d.number + ": costed quantity " + c["pur_qty"] + " in cost_total, " +
                            show(qty) + " sold of stock items");
            cost_rows.erase(rows);
        }
        for (const auto& [k, rows] : cost_rows)
            p.push_back("cost_total row srno " + rows.front()["srno"] + ": invoice " + rows.front()["sales_no"] +
                        " does not exist");

        // The cost row of each sales-return line.
        const std::vector<Row> ret_costs = f.rows("SELECT * FROM sales_rtn_cost ORDER BY srno");
        std::size_t i = 0;
        for (const Doc& d : docs[1])
            for (const Row& line : d.rows) {
                const std::string what = "sales return " + d.number + " item " + line["item_code"];
                if (i >= ret_costs.size()) {
                    p.push_back(what + ": no cost row in sales_rtn_cost");
                    continue;
                }
                const Row& c = ret_costs[i++];
                if (key(c["sel_rtn_no"]) != key(d.number) || key(c["item_code"]) != key(line["item_code"]) ||
                    key(c["sel_no"]) != key(line["Sold_code"])) {
                    p.push_back(what + ": cost row srno " + c["srno"] + " is of return " + c["sel_rtn_no"] + " item " +
                                c["item_code"] + " invoice " + c["sel_no"] + " (expected invoice " +
                                line["Sold_code"] + ")");
                    continue;
                }
                expect_qty(what, "returned quantity in sales_rtn_cost", c["total_qty"], num(line["rtn_qty"]),
                           "its line", p);
                const std::optional<Currency> cost = r.return_line_cost[std::stoll(line["srno"])];
                if (cost)
                    expect_qty(what, "cost in sales_rtn_cost", c["total_cost"], *cost,
                               "its units by the invoice's record, each at the cost it went out at, to the cent", p);
            }
        for (; i < ret_costs.size(); ++i)
            p.push_back("sales_rtn_cost row srno " + ret_costs[i]["srno"] + ": no sales-return line of it");
        return p;
    });
}

Problems check_database(const std::string& db_file) {
    Problems p = check_stock(db_file);
    append(p, check_documents(db_file));
    return p;
}

namespace {

struct PeriodSums {
    std::int64_t count = 0;
    Currency amount, qty, tax, discount;
};

// Sums of one document table over [from, to]: per day and document number
// the first row's amount (and tax and discount), every line's quantity.
PeriodSums period_sums(const File& f, const char* table, const char* number, const char* amount, const char* qty,
                       bool sales, const PeriodShown& p, bool qty_per_document = false) {
    PeriodSums s;
    std::map<std::pair<std::string, std::string>, bool> seen;
    for (const Row& row : f.rows(std::string("SELECT * FROM ") + table + " ORDER BY srno")) {
        const std::string date = row["date"], time = row["time"];
        if (date < p.from || date > p.to) continue;
        if (!p.time_from.empty() && time < p.time_from) continue;
        if (!p.time_to.empty() && time >= p.time_to) continue;
        if (!qty_per_document) s.qty += num(row[qty]);
        if (!seen.emplace(std::make_pair(date, key(row[number])), true).second) continue;
        if (qty_per_document) s.qty += num(row["total_qty"]);
        ++s.count;
        s.amount += num(row[amount]);
        if (sales) {
            s.tax += num(row["tex_amount"]);
            s.discount += num(row["less_discount"]);
        }
    }
    return s;
}

void compare(const std::string& where, const char* figure, const std::string& shown, Currency computed,
             const std::string& from_rows, Problems& p) {
    if (shown.empty()) return;
    const auto v = number(shown);
    if (!v || !same_money(*v, computed))
        p.push_back(where + ": " + figure + " shown " + shown + ", " + show(computed) + " from the rows (" +
                    from_rows + ")");
}

void compare_count(const std::string& where, const char* figure, const std::string& shown, std::int64_t computed,
                   const std::string& from_rows, Problems& p) {
    if (shown.empty()) return;
    const auto v = number(shown);
    if (!v || *v != Currency(computed))
        p.push_back(where + ": " + figure + " shown " + shown + ", " + std::to_string(computed) + " from the rows (" +
                    from_rows + ")");
}

}  // namespace

Problems check_period(const std::string& db_file, const PeriodShown& s) {
    return guarded("period check", [&] {
        File f(db_file);
        Problems p;
        std::string where = s.from == s.to ? "day " + s.from : "period " + s.from + " to " + s.to;
        if (!s.time_from.empty() || !s.time_to.empty())
            where += " from " + (s.time_from.empty() ? std::string("00:00:00") : s.time_from) + " to " +
                     (s.time_to.empty() ? std::string("24:00:00") : s.time_to);
        const PeriodSums sales = period_sums(f, "sale_invoice", "sales_invoice", "net_sale_amount", "sale_qty", true, s);
        const PeriodSums sr = period_sums(f, "seles_return", "seles_return_code", "net_amount", "rtn_qty", false, s);
        const PeriodSums pu = period_sums(f, "purchase", "purchse_code", "Total_amount", "pur_qty", false, s);
        const PeriodSums pr = period_sums(f, "puchase_return", "puchase_return_code", "net_amount", "rtn_qty", false, s,
                                          s.purchase_return_qty_per_return);
        compare(where, "sales", s.sales, sales.amount, "net amount once per invoice", p);
        compare(where, "sales returns", s.sales_returns, sr.amount, "net amount once per return", p);
        compare(where, "purchases", s.purchases, pu.amount, "total amount once per purchase", p);
        compare(where, "purchase returns", s.purchase_returns, pr.amount, "net amount once per return", p);
        compare_count(where, "invoices", s.n_sales, sales.count, "invoice numbers", p);
        compare_count(where, "sales returns count", s.n_sales_returns, sr.count, "return numbers", p);
        compare_count(where, "purchases count", s.n_purchases, pu.count, "purchase numbers", p);
        compare_count(where, "purchase returns count", s.n_purchase_returns, pr.count, "return numbers", p);
        compare(where, "quantity sold", s.q_sales, sales.qty, "every invoice line", p);
        compare(where, "quantity returned by customers", s.q_sales_returns, sr.qty, "every return line", p);
        compare(where, "quantity purchased", s.q_purchases, pu.qty, "every purchase line", p);
        compare(where, "quantity returned to suppliers", s.q_purchase_returns, pr.qty,
                s.purchase_return_qty_per_return ? "total quantity once per return" : "every return line", p);
        compare(where, "tax", s.tax, sales.tax, "once per invoice", p);
        compare(where, "discount", s.discount, sales.discount, "once per invoice", p);
        compare(where, "actual sales", s.actual_sales, sales.amount - sr.amount, "sales - sales returns", p);
        compare(where, "actual purchases", s.actual_purchases, pu.amount - pr.amount, "purchases - purchase returns",
                p);
        return p;
    });
}

namespace {

std::string kept(const Shown& shown, const std::string& name) {
    const auto it = shown.find(name);
    return it == shown.end() ? std::string() : it->second;
}

}  // namespace

PeriodShown day_end_shown(const Shown& m, const std::string& day) {
    auto k = [&](const char* c) { return kept(m, std::string("frmday_end.") + c); };
    return {day,         day,         "",          "",          k("labs"),    k("labsr"),   k("labp"),
            k("labpr"),  k("labns"),  k("labnsr"), k("labnp"),  k("labnpr"),  k("labnsq"),  k("labnsrq"),
            k("labnpq"), k("labnprq"), k("labta"), k("labdg"),  k("labas"),   k("labap"),   false};
}

PeriodShown month_end_shown(const Shown& m, const std::string& from, const std::string& to) {
    auto k = [&](const char* c) { return kept(m, std::string("frmmonth.") + c); };
    return {from,       to,         "",         "",          k("labs"),   k("labsr"),  k("labp"),
            k("labpr"), k("labns"), k("labnsr"), k("labnp"), k("labnpr"), k("labqs"),  k("labqsr"),
            k("labqp"), k("labqpr"), k("labta"), k("labdg"), k("labas"),  k("labap"),  false};
}

PeriodShown hourly_shown(const Shown& m, const std::string& day, const std::string& slot) {
    static const std::pair<const char*, const char*> slot_bounds[] = {
        {"12a", "00:00:00"}, {"6a", "06:00:00"}, {"8a", "08:00:00"},  {"10a", "10:00:00"}, {"12p", "12:00:00"},
        {"2p", "14:00:00"},  {"4p", "16:00:00"}, {"6p", "18:00:00"}, {"8p", "20:00:00"}};
    PeriodShown p;
    p.from = p.to = day;
    for (std::size_t i = 0; i < std::size(slot_bounds); ++i)
        if (slot == slot_bounds[i].first) {
            p.time_from = slot_bounds[i].second;
            if (i + 1 < std::size(slot_bounds)) p.time_to = slot_bounds[i + 1].second;
        }
    if (p.time_from.empty()) throw std::invalid_argument("no hourly slot " + slot);
    auto k = [&](const std::string& c) {
        // the one cell named apart from the rest
        if (c == "labnprq" && slot == "2p") return kept(m, "frmhouly.labnprq2");
        return kept(m, "frmhouly." + c + slot);
    };
    p.sales = k("labs");
    p.sales_returns = k("labsr");
    p.purchases = k("labp");
    p.purchase_returns = k("labpr");
    p.n_sales = k("labns");
    p.n_sales_returns = k("labnsr");
    p.n_purchases = k("labnp");
    p.n_purchase_returns = k("labnpr");
    p.q_sales = k("labnsq");
    p.q_sales_returns = k("labnsrq");
    p.q_purchases = k("labnpq");
    p.q_purchase_returns = k("labnprq");
    p.tax = k("labta");
    p.discount = k("labdg");
    p.actual_sales = k("labas");
    p.actual_purchases = k("labap");
    p.purchase_return_qty_per_return = true;
    return p;
}

GrossProfitShown gross_profit_shown(const Shown& m) {
    auto k = [&](const char* c) { return kept(m, std::string("frmGross_Frofit_Report.") + c); };
    return {{},
            k("labTotalAmount"),
            k("labTaxAmount"),
            k("labGrossAmount"),
            k("labDiscount"),
            k("labNetAmount"),
            k("labSalesReturnAmt"),
            k("labTotalCost"),
            k("labGrossFrofit")};
}

Problems check_gross_profit(const std::string& db_file, const GrossProfitShown& s) {
    return guarded("gross profit check", [&] {
        File f(db_file);
        Problems p;
        // Invoices in the order saved, first row each.
        std::vector<Row> invoices;
        std::map<std::string, bool> seen;
        for (Row& row : f.rows("SELECT * FROM sale_invoice ORDER BY srno"))
            if (seen.emplace(key(row["sales_invoice"]), true).second) invoices.push_back(std::move(row));
        std::map<std::string, bool> wanted;
        for (const std::string& n : s.invoices) wanted[key(n)] = true;
        // Returns: each line's share of its return's net (a line stored
        // without one: the return's net once per return and invoice).
        std::map<std::string, Currency> returns;
        std::map<std::pair<std::string, std::string>, bool> counted;
        for (const Row& row : f.rows("SELECT * FROM seles_return ORDER BY srno")) {
            const bool first =
                counted.emplace(std::make_pair(key(row["seles_return_code"]), key(row["Sold_code"])), true).second;
            if (row["rtn_net"] != "NULL" && !row["rtn_net"].empty()) returns[key(row["Sold_code"])] += num(row["rtn_net"]);
            else if (first) returns[key(row["Sold_code"])] += num(row["net_amount"]);
        }
        std::map<std::string, Currency> cost, returned_cost;
        for (const Row& row : f.rows("SELECT * FROM cost_total ORDER BY srno"))
            if (!cost.count(key(row["sales_no"]))) cost[key(row["sales_no"])] = num(row["totoa_pur"]);
        for (const Row& row : f.rows("SELECT * FROM sales_rtn_cost ORDER BY srno"))
            returned_cost[key(row["sel_no"])] += num(row["total_cost"]);
        Currency total, tax, gross, discount, net, ret, cst, profit;
        std::size_t listed = 0;
        for (const Row& row : invoices) {
            const std::string k = key(row["sales_invoice"]);
            if (!wanted.empty() && !wanted.count(k)) continue;
            ++listed;
            total += num(row["amount"]);
            tax += num(row["tex_amount"]);
            gross += num(row["gross_sell"]);
            discount += num(row["less_discount"]);
            net += num(row["net_sale_amount"]);
            // what was paid less its tax is earned, in both tax modes; a
            // refund takes back its share of it
            const Currency paid = num(row["net_sale_amount"]), earned = paid - num(row["tex_amount"]);
            const Currency returned = share(returns[k], earned, paid);
            ret += returned;
            cst += cost[k];
            profit += (earned - returned) - (cost[k] - returned_cost[k]);
        }
        if (listed < wanted.size()) p.push_back("gross profit: some invoices listed do not exist");
        const std::string where = "gross profit of " + std::to_string(listed) + " invoices";
        compare(where, "total amount", s.total, total, "first line of each invoice", p);
        compare(where, "tax", s.tax, tax, "first line of each invoice", p);
        compare(where, "gross amount", s.gross, gross, "first line of each invoice", p);
        compare(where, "discount", s.discount, discount, "first line of each invoice", p);
        compare(where, "net amount", s.net, net, "first line of each invoice", p);
        compare(where, "sales returns", s.returns, ret, "refunds against them, as their share of net - tax", p);
        compare(where, "cost", s.cost, cst, "cost_total of each invoice", p);
        compare(where, "gross profit", s.gross_profit, profit,
                "(net - tax - returns) - (cost - cost of the goods returned)", p);
        return p;
    });
}

Problems check_backup(const std::string& live_file, const std::string& backup_file, const BackupTables& which) {
    const std::set<std::string>& skip = which.skip;
    return guarded("backup check", [&] {
        File live(live_file);
        std::optional<File> backup;
        try {
            backup.emplace(backup_file);
        } catch (const std::exception& e) {
            return Problems{"backup " + backup_file + ": does not open as a database (" + e.what() + ")"};
        }
        Problems p;
        auto tables = [](const File& f) {
            std::vector<std::string> out;
            for (const Row& row : f.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                         "'sqlite_%' ORDER BY name"))
                out.push_back(row["name"]);
            return out;
        };
        std::vector<std::string> a, b;
        try {
            a = tables(live);
            b = tables(*backup);
        } catch (const std::exception& e) {
            return Problems{"backup " + backup_file + ": does not open as a database (" + e.what() + ")"};
        }
        std::set<std::string> in_backup(b.begin(), b.end());
        for (const std::string& t : b)
            if (std::find(a.begin(), a.end(), t) == a.end() && !skip.count(t))
                p.push_back("backup table " + t + ": not in the live database");
        for (const std::string& t : a) {
            if (skip.count(t)) continue;
            if (!in_backup.count(t)) {
                p.push_back("backup table " + t + ": missing");
                continue;
            }
            std::vector<std::string> ca, cb;
            const auto ra = live.raw_rows(t, &ca), rb = backup->raw_rows(t, &cb);
            auto hash = [](const std::vector<std::vector<std::string>>& rows) {
                std::uint64_t h = 14695981039346656037ull;
                for (const auto& r : rows)
                    for (const std::string& cell : r) {
                        for (unsigned char c : cell) h = (h ^ c) * 1099511628211ull;
                        h = (h ^ 0x1f) * 1099511628211ull;
                    }
                return h;
            };
            if (ca != cb) {
                p.push_back("backup table " + t + ": columns differ");
                continue;
            }
            if (which.logs.count(t) && ra.size() > rb.size()) {
                // a log that grew since the copy: the backup holds its first rows
                const std::vector<std::vector<std::string>> first(ra.begin(), ra.begin() + std::ptrdiff_t(rb.size()));
                if (first != rb) p.push_back("backup table " + t + ": the backup's " + std::to_string(rb.size()) +
                                             " rows are not the first rows of the live table");
                continue;
            }
            if (ra.size() != rb.size()) {
                p.push_back("backup table " + t + ": " + std::to_string(rb.size()) + " rows in the backup, " +
                            std::to_string(ra.size()) + " in the live database");
                continue;
            }
            const std::uint64_t ha = hash(ra), hb = hash(rb);
            if (ha != hb) {
                std::size_t i = 0;
                while (i < ra.size() && ra[i] == rb[i]) ++i;
                std::size_t col = 0;
                while (i < ra.size() && col < ra[i].size() && ra[i][col] == rb[i][col]) ++col;
                char hx[40];
                std::snprintf(hx, sizeof hx, "%016llx, %016llx", (unsigned long long)hb, (unsigned long long)ha);
                std::string detail;
                if (i < ra.size() && col < ra[i].size())
                    detail = "; row " + std::to_string(i + 1) + " column " + ca[col] + ": " + rb[i][col].substr(2) +
                             " in the backup, " + ra[i][col].substr(2) + " live";
                p.push_back("backup table " + t + ": content hash " + hx + " (backup, live) differ" + detail);
            }
        }
        return p;
    });
}

Problems check_receipt(const std::string& db_file, const report::PrintJob& job, const std::string& invoice) {
    return guarded("receipt check", [&] {
        File f(db_file);
        Problems p;
        const std::string what = "receipt of invoice " + invoice;
        if (job.selection_formula.find("'" + invoice + "'") == std::string::npos &&
            job.selection_formula.find("\"" + invoice + "\"") == std::string::npos)
            p.push_back(what + ": the print job selects " + job.selection_formula);
        std::vector<Row> lines;
        for (Row& row : f.rows("SELECT * FROM sale_invoice ORDER BY srno"))
            if (key(row["sales_invoice"]) == key(invoice)) lines.push_back(std::move(row));
        if (lines.empty()) return Problems{what + ": no such invoice in sale_invoice"};
        const std::string& text = job.text;
        if (text.find(invoice) == std::string::npos) p.push_back(what + ": the invoice number is not printed");
        // The printed text, line by line.
        std::vector<std::string> printed;
        for (std::size_t a = 0; a <= text.size();) {
            const std::size_t b = std::min(text.find('\n', a), text.size());
            printed.push_back(text.substr(a, b - a));
            a = b + 1;
        }
        auto printed_with = [&](std::initializer_list<std::string> parts) {
            for (const std::string& l : printed) {
                bool all = true;
                std::size_t at = 0;
                for (const std::string& part : parts) {
                    const std::size_t found = l.find(part, at);
                    if (found == std::string::npos) {
                        all = false;
                        break;
                    }
                    at = found + part.size();
                }
                if (all) return true;
            }
            return false;
        };
        for (const Row& row : lines) {
            const Currency qty = num(row["sale_qty"]), rate = num(row["sale_rate"]);
            if (!printed_with({row["item"]}))
                p.push_back(what + ": item " + row["item"] + " is not printed");
            if (!printed_with({show(qty) + " x " + money(rate), money(qty * rate)}))
                p.push_back(what + ": the line of item " + row["item"] + " (" + show(qty) + " x " + money(rate) +
                            " = " + money(qty * rate) + ") is not printed");
        }
        const Row& h = lines.front();
        if (!printed_with({"Total", money(num(h["amount"]))}))
            p.push_back(what + ": total " + money(num(h["amount"])) + " is not printed");
        if (!printed_with({"NET AMOUNT", money(num(h["net_sale_amount"]))}))
            p.push_back(what + ": net amount " + money(num(h["net_sale_amount"])) + " is not printed");
        if (!printed_with({"Items: " + std::to_string(lines.size()), "Quantity: " + show(num(h["total_qty"]))}))
            p.push_back(what + ": the count of lines " + std::to_string(lines.size()) + " and quantity " +
                        show(num(h["total_qty"])) + " are not printed");
        // Tax, gross, discount, cash and balance show on the layouts that
        // carry them; where shown they must be the invoice's.
        std::map<std::string, Currency> figures{{"Tax", num(h["tex_amount"])},
                                                {"Gross", num(h["gross_sell"])},
                                                {"Discount", num(h["less_discount"])}};
        std::vector<Row> cash;
        for (Row& row : f.rows("SELECT * FROM seles_money ORDER BY srno"))
            if (key(row["seles_invoice"]) == key(invoice)) cash.push_back(std::move(row));
        if (!cash.empty()) {
            figures["Cash"] = num(cash.front()["cash"]);
            figures["Balance"] = num(cash.front()["balance"]);
            if (!same_money(num(cash.front()["balance"]), num(cash.front()["cash"]) - num(h["net_sale_amount"])))
                p.push_back("invoice " + invoice + ": balance " + cash.front()["balance"] + " in seles_money, " +
                            show(num(cash.front()["cash"]) - num(h["net_sale_amount"])) + " implied (cash " +
                            cash.front()["cash"] + " - net " + h["net_sale_amount"] + ")");
        }
        for (const std::string& l : printed)
            for (const char* label : {"Tax", "Gross", "Discount", "Cash", "Balance"}) {
                if (l.rfind(std::string(label) + " ", 0) != 0) continue;
                const auto it = figures.find(label);
                if (it == figures.end())
                    p.push_back(what + ": '" + l + "' printed, the invoice has no cash record");
                else if (l.find(money(it->second)) == std::string::npos)
                    p.push_back(what + ": " + key(label) + " printed as '" + l + "', the invoice holds " +
                                money(it->second));
            }
        return p;
    });
}

std::string join(const Problems& problems) {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

}  // namespace shop_checks

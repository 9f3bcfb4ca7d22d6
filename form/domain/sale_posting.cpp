#include "form/domain/sale_posting.h"

#include <cassert>
#include <map>

#include "form/domain/session.h"
#include "form/domain/stock_item.h"
#include "form/domain/books.h"
#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/document_figures.h"
#include "form/domain/rights.h"
#include "form/domain/doc_number.h"
#include "form/domain/named_rows.h"
#include "form/domain/receipt_layout.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace sale_posting {

namespace {

// An item's cost batches with stock left (as `stock_replas1` lists them),
// oldest first, read once in a save; the save's lines take from them here.
// Their figures as a posting reads them (an empty one 0, none where the
// stored text is no figure): a batch that cannot be read refuses the sale
// only where a line reaches it.
struct Batch {
    std::int64_t srno = 0;
    std::string purchase;
    std::optional<rt::Currency> qty, cost;
};

// What a save changes of an item: its stock in hand and its batches, read at
// the item's first line and kept up to date by the lines after it.
struct ItemState {
    bool has_stock = false;
    rt::Currency in_hand;
    bool batches_read = false;
    std::vector<Batch> batches;
    // what its rows store as its average and last cost: the counter's
    // figures, read as the save found them (item_costs)
    std::string avg = "0", last = "0";
};

// The value a statement sets on each key, in the order first set; a key set
// again keeps its place and takes the newer value.
struct KeyedValues {
    std::vector<std::pair<db::Param, std::string>> entries;
    std::map<std::string, std::size_t> at;
    void set(const std::string& key, db::Param param, std::string value) {
        auto [it, fresh] = at.emplace(key, entries.size());
        if (fresh) entries.emplace_back(std::move(param), std::move(value));
        else entries[it->second].second = std::move(value);
    }
};

// UPDATE <table> SET <column> = CASE <key> WHEN .. THEN .. END WHERE <key> IN
// (..): one statement for all of a save's rows, run once; a cart of the same
// number of lines finds it compiled on the connection (triggers and all).
constexpr std::size_t kKeysAtOnce = 200;

void update_by_key(db::Connection& c, const char* table, const char* column, const char* key,
                   const KeyedValues& values) {
    for (std::size_t from = 0; from < values.entries.size(); from += kKeysAtOnce) {
        const std::size_t to = std::min(values.entries.size(), from + kKeysAtOnce);
        std::string sql = std::string("UPDATE ") + table + " SET " + column + " = CASE " + key;
        db::Params p;
        for (std::size_t i = from; i < to; ++i) {
            sql += " WHEN ? THEN ?";
            p.push_back(values.entries[i].first);
            p.push_back(values.entries[i].second);
        }
        sql += std::string(" END WHERE ") + key + " IN (";
        for (std::size_t i = from; i < to; ++i) {
            sql += i == from ? "?" : ",?";
            p.push_back(values.entries[i].first);
        }
        sql += ")";
        c.execute(sql, p);
    }
}

// What a line drew from one batch (or, without a batch, the units no batch
// held), as the sale records it for its returns.
struct Draw {
    std::optional<std::int64_t> batch;
    rt::Currency qty, cost;
};

// A batch's figure a line needs and cannot read: the sale is refused naming
// the item, the purchase and the figure ("The cost of purchase 00012's
// batch of item 00102 cannot be read"), and nothing is written.
refusal::SaveRefused unreadable_batch(const std::string& what, const Batch& b, const std::string& code) {
    return refusal::missing_row("The " + what + " purchase " + b.purchase + "'s batch of item " + code +
                                " cannot be read");
}

// Takes `qty` of an item (`code`) out of its cost batches, oldest first,
// adding to the running cost (`exact`: units x unit cost in
// ten-thousandths squared, summed wide, rounded to the cent once at the
// end). A batch holding no more than what is still needed is emptied; the
// next is taken from in part and ends the walk. The new remainders go into
// `taken` by srno; what the line drew from each batch, in order, into
// `draws`, with the units no batch held last. A batch the walk reaches
// while units are still wanted whose quantity left or cost cannot be read
// refuses the sale; one past where the walk ends is not needed.
void consume_batches(std::vector<Batch>& batches, const std::string& code, rt::Currency qty, SaleCost& cost,
                     __int128& exact, KeyedValues& taken, std::vector<Draw>& draws) {
    rt::Currency remaining = qty;
    for (Batch& b : batches) {
        if (!b.qty || !b.cost) {
            if (!(remaining > rt::Currency())) break;  // the line is whole: not needed
            throw unreadable_batch(b.qty ? "cost of" : "quantity left in", b, code);
        }
        if (!(*b.qty > rt::Currency())) continue;  // emptied by an earlier line
        const rt::Currency held = *b.qty, unit = *b.cost;
        cost.batch_taken = true;
        cost.last_cost = unit;
        if (remaining >= held) {
            remaining -= held;
            exact += __int128(held.raw()) * unit.raw();
            draws.push_back({b.srno, held, unit});
            if (cost.used_up_batch_costs_nothing) cost.last_cost = rt::Currency();
            b.qty = rt::Currency();
            taken.set(std::to_string(b.srno), b.srno, "0");
            continue;
        }
        exact += __int128(remaining.raw()) * unit.raw();
        if (remaining > rt::Currency()) draws.push_back({b.srno, remaining, unit});
        b.qty = held - remaining;
        taken.set(std::to_string(b.srno), b.srno, b.qty->text());
        remaining = rt::Currency();
        break;
    }
    if (remaining > rt::Currency()) draws.push_back({std::nullopt, remaining, rt::Currency()});
}

// The draw rows of a sale go in together, up to kDrawsAtOnce rows a
// statement.
constexpr std::size_t kDrawsAtOnce = 50;
constexpr std::size_t kDrawFields = 6;

// Rows that go in as one statement: `head` (the INSERT up to VALUES), then a
// group of `fields` markers for each row of `values`, which is emptied.
void insert_together(db::Connection& c, const std::string& head, std::size_t fields, db::Params& values) {
    const std::size_t rows = values.size() / fields;
    if (rows == 0) return;
    std::string group = "(?";
    for (std::size_t f = 1; f < fields; ++f) group += ",?";
    group += ")";
    std::string sql = head;
    for (std::size_t r = 0; r < rows; ++r) sql += r == 0 ? group : "," + group;
    c.execute(sql, values);
    values.clear();
}

void insert_draws(db::Connection& c, db::Params& values) {
    insert_together(c, "INSERT INTO sale_draw (sales_invoice, line_no, item_code, batch, qty, unit_cost) VALUES ",
                    kDrawFields, values);
}

// The average cost of the batches as read (units x cost summed, over the
// units), or none while they hold no units, a figure of them cannot be
// read or a sum cannot be held.
std::optional<rt::Currency> batch_average(const std::vector<Batch>& batches) {
    rt::Currency units, value;
    for (const Batch& b : batches) {
        if (!b.qty || !b.cost) return std::nullopt;
        const auto line = rt::checked_amount(*b.qty, *b.cost);
        const auto sum_v = line ? rt::checked_sum(value, *line) : std::nullopt;
        const auto sum_q = rt::checked_sum(units, *b.qty);
        if (!sum_v || !sum_q) return std::nullopt;
        value = *sum_v;
        units = *sum_q;
    }
    if (units == rt::Currency()) return std::nullopt;
    return value / units;
}

// The cost of the item's newest purchase line as stored (its figure and its
// code), or none before its first purchase.
struct LastPurchase {
    db::Value cost;
    std::string letters;
};
std::optional<LastPurchase> last_purchase(db::Connection& c, const std::string& code) {
    // the last purchase alone (the driver would hold every purchase of the item)
    auto rs = c.read("select cost_code, pur_cost from purchase where item_code=? ORDER BY srno DESC LIMIT 1", code);
    if (rs.eof()) return std::nullopt;
    return LastPurchase{rs.field("pur_cost"), rs.field("cost_code").text_or("")};
}

// The costs a stock item's rows store, as the counter shows them (stock_costs):
// before its first purchase both are 0; then the last purchase's cost and the
// batches' average to the cent (0 while they hold no units). A figure that
// cannot be read is stored as 0, as the counter shows it.
void item_costs(db::Connection& c, const std::string& code, ItemState& item) {
    const auto last = last_purchase(c, code);
    if (!last) return;
    if (const auto cost = db::posting_figure(last->cost)) item.last = cost->text();
    if (const auto avg = batch_average(item.batches)) item.avg = rt::document_cents(*avg).text();
}

}  // namespace

namespace {
// A figure as the invoice row stores it. The amount columns are NUMERIC and
// the table's triggers turn a shown figure ("1,250.00 ", blank) into its
// number by writing the row a second time, with the number checks on that
// write as well. A blank and a well-formed shown figure (thousands in
// groups of three, below 1e13) go in as the plain number text the column
// takes at once: the number the triggers would make of them, one write.
// Anything else goes in as shown, for the triggers and checks to judge.
std::string stored_figure(const std::string& shown) {
    const std::size_t from = shown.find_first_not_of(' ');
    if (from == std::string::npos) return "0";
    const std::string t = shown.substr(from, shown.find_last_not_of(' ') + 1 - from);
    const bool minus = t[0] == '-';
    const std::size_t point = t.find('.');
    const std::string whole = t.substr(minus, point == std::string::npos ? std::string::npos : point - minus);
    const std::string fraction = point == std::string::npos ? std::string() : t.substr(point + 1);
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (whole.find(',') == std::string::npos) return shown;  // the column reads it as it is
    if (point != std::string::npos && (fraction.empty() || !digits(fraction))) return shown;
    // a leading group of one to three digits, not starting with 0, then
    // groups of three after a comma each
    std::string plain;
    std::size_t group = 0;
    for (std::size_t at = 0;; ++group) {
        const std::size_t comma = whole.find(',', at);
        const std::string g = whole.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!digits(g) || g.empty() || (group == 0 ? g.size() > 3 || g[0] == '0' : g.size() != 3)) return shown;
        plain += g;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (plain.size() > 13) return shown;
    return (minus ? "-" : "") + plain + (point == std::string::npos ? std::string() : "." + fraction);
}

// The invoice rows go in together, a statement of up to kRowsAtOnce rows,
// kept compiled on the connection for the next cart of as many lines.
constexpr std::size_t kRowsAtOnce = 50;
constexpr std::size_t kRowFields = 19;

void insert_rows(db::Connection& c, db::Params& values) {
    insert_together(c,
                    "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                    "less_discount, tex_amount, gross_sell, total_qty, net_sale_amount, sih, avg_cost, last_cost, "
                    "report, wfrom, [date], [time], user_name) VALUES ",
                    kRowFields, values);
}
}  // namespace

namespace {


refusal::SaveRefused refused(std::string message) {
    return refusal::SaveRefused(refusal::RefusalKind::Invalid, std::move(message));
}

// Two rules that charge the same tax the same way.
bool same_rule(const shop::TaxRule& a, const shop::TaxRule& b) { return a.rate == b.rate && a.on_top == b.on_top; }

std::string rule_text(const shop::TaxRule& r) {
    return rt::shown_number(r.rate, "#,##0.00") + (r.on_top ? " % on top" : " % included");
}

}  // namespace

rt::Currency sale_tax(rt::Currency total, const shop::TaxRule& rule) {
    // in ten-thousandths: total x rate / 100 = total x rate / 10^6 added on
    // top; total - total x 100 / (100 + rate) = total x rate / (10^6 + rate)
    // included
    const __int128 product = __int128(total.raw()) * rule.rate.raw();
    if (rule.on_top) return rt::document_cents_of(product, 1'000'000);
    const __int128 base = __int128(1'000'000) + rule.rate.raw();
    return base <= 0 ? rt::Currency() : rt::document_cents_of(product, base);
}

std::optional<SaleFigures> sale_totals(rt::Currency total, rt::Currency qty, rt::Currency discount,
                                       const shop::TaxRule& rule) {
    if (total > rt::max_amount || total < -rt::max_amount) return std::nullopt;
    SaleFigures f;
    f.total = rt::document_cents(total);
    f.qty = qty;
    f.tax = sale_tax(f.total, rule);
    if (rule.on_top) {
        const auto gross = rt::checked_sum(f.total, f.tax);
        if (!gross) return std::nullopt;
        f.gross = *gross;
    } else {
        f.gross = f.total;
    }
    f.net = f.gross - rt::document_cents(discount);
    return f;
}

std::optional<SaleFigures> sale_figures(const std::vector<SaleLine>& lines, rt::Currency discount,
                                        const shop::TaxRule& rule) {
    document_figures::LineSums sums;
    for (const SaleLine& line : lines) {
        const auto qty = document_figures::listed_figure(line.qty), rate = document_figures::listed_figure(line.rate);
        if (!qty || !rate || !sums.add(*qty, *rate)) return std::nullopt;
    }
    return sale_totals(sums.amount, sums.qty, discount, rule);
}

std::string net_changed_message(const std::string& shown, rt::Currency net) {
    return document_figures::net_differs("sale", shown, net).description;
}

shop::TaxRule tax_in_force(db::Connection& c) { return shop::read_tax_rule(c); }

refusal::SaveRefused tax_changed(const shop::TaxRule& shown, const shop::TaxRule& in_force) {
    return refusal::SaveRefused(refusal::RefusalKind::Changed,
                                "The tax shown (" + rule_text(shown) + ") is not the tax in force (" +
                                    rule_text(in_force) + "): nothing was saved; check the figures and save again.");
}

namespace {

// The sale's checks and writes; `tender` (when given) is checked against
// the sale's figures before anything of the sale is written. `found`: the
// batches as the sale found them after its turn, for its books' check.
SaleCost write_sale(db::Connection& c, const SaleDocument& d, const CashTender* tender, books::Batches& found) {
    if (d.lines.empty()) throw refused("The sale has no lines: nothing was saved");
    const auto discount = document_figures::listed_figure(d.discount);
    if (!discount || *discount < rt::Currency()) throw refused("Discount Amount Not Vailed");
    SaleCost cost;
    cost.used_up_batch_costs_nothing = d.used_up_batch_costs_nothing;
    // the turn first: the rule, the parties and the stock are then read as
    // the save before this one left them, and stay so until the commit
    doc_number::wait_turn(c);
    found = books::read(c, d.lines);
    const shop::TaxRule tax = tax_in_force(c);
    const auto figures = sale_figures(d.lines, *discount, tax);
    if (!figures) throw refused("The sale is too large to be saved");
    if (figures->net < rt::Currency()) throw refused("Discount Amount Not Vailed");
    // a net that changed says the new net; a rule that changed and left the
    // net as it was (a rate included in the prices) is refused all the same
    if (d.shown_net) {
        const auto shown = document_figures::listed_figure(*d.shown_net);
        if (!shown || *shown != figures->net) throw document_figures::net_differs("sale", *d.shown_net, figures->net);
    }
    if (d.shown_tax && !same_rule(*d.shown_tax, tax)) throw tax_changed(*d.shown_tax, tax);
    // the rows store the figures as the window showed them, each to the cent
    cost.figures = *figures;
    if (tender && tender->cash < cost.figures.net)
        throw refusal::SaveRefused(refusal::RefusalKind::CashShort, "Cash Is Less Than The Net Amount");
    // the receipt shows the tax and the discount the rows store
    cost.layout = receipt_layout::receipt_layout(d.layout, cost.figures.tax, rt::document_cents(*discount));
    named_rows::require_party(c, named_rows::Party::Customer, d.customer);
    // a non-inventory code is checked where the counter looked it up
    named_rows::require_line_items(c, d.lines, named_rows::ItemList::Counter);
    const std::string total = cost.figures.total.text(), disc = rt::document_cents(*discount).text(),
                      tax_amount = cost.figures.tax.text(), gross = cost.figures.gross.text(),
                      total_qty = cost.figures.qty.text(), net = cost.figures.net.text();
    cost.number = doc_number::take(c, doc_number::Kind::SalesInvoice, d.number);
    const std::string date = rt::format_date(d.date, "yyyy/mm/dd");
    const std::string time = rt::format_time(d.time, "hh:mm:ss");
    db::Params rows;  // the invoice rows in cart order, each line's stock in hand before it
    std::map<std::string, ItemState> items;
    KeyedValues stock, batches;  // the new stock in hand by code, the batch remainders by srno
    __int128 exact_cost = 0;     // the units taken x their batch's cost, exactly
    db::Params draw_rows;        // what each stock line drew, for its returns
    std::int64_t line_no = 0;
    for (const SaleLine& line : d.lines) {
        ++line_no;
        const rt::Currency qty = rt::Currency::parse(line.qty);  // no number: 13, nothing kept
        const std::string key = stock_item::code_key(line.code);
        auto [at, first] = items.try_emplace(key);
        ItemState& item = at->second;
        if (first) {
            {
                auto rs = c.read("select Qty from stock where Item_code=?", line.code);
                if (!rs.eof()) {
                    item.has_stock = true;
                    const auto in_hand = db::posting_figure(rs.field("Qty"));
                    if (!in_hand) throw refusal::missing_row(refusal::unreadable_stock(line.code));
                    item.in_hand = *in_hand;
                }
            }
            // its batches as this save found them: what its lines take from,
            // and its average cost before it
            if (stock_item::is_stock_code(line.code) && item.has_stock) {
                auto rs = c.read(
                    "select srno, puchase_code, pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno",
                    line.code);
                for (; !rs.eof(); rs.move_next())
                    item.batches.push_back({db::own_whole_number(rs.field("srno")),
                                            rs.field("puchase_code").text_or(""),
                                            db::posting_figure(rs.field("pur_qty")),
                                            db::posting_figure(rs.field("pur_cost"))});
                item.batches_read = true;
                item_costs(c, line.code, item);
            }
        }
        const std::string sih = item.has_stock ? item.in_hand.text() : std::string("0");
        if (stock_item::is_stock_code(line.code) && item.has_stock && item.in_hand < qty) {
            if (item.in_hand == rt::Currency())
                throw refusal::SaveRefused(refusal::RefusalKind::StockShort, "Stock Ziro");
            throw refusal::SaveRefused(refusal::RefusalKind::StockShort,
                                       "Minimum Stock Qty ='" + item.in_hand.text() + "'");
        }
        using Texts = std::initializer_list<const std::string*>;
        for (const std::string* v : Texts{&cost.number, &d.customer, &line.code}) rows.push_back(*v);
        for (const std::string* v : Texts{&line.qty, &line.rate, &total, &disc, &tax_amount, &gross, &total_qty,
                                          &net, &sih, &item.avg, &item.last})
            rows.push_back(stored_figure(*v));
        for (const std::string* v : Texts{&cost.layout, &d.tag, &date, &time, &d.user}) rows.push_back(*v);
        if (rows.size() == kRowsAtOnce * kRowFields) insert_rows(c, rows);
        if (!stock_item::is_stock_code(line.code)) continue;
        if (!item.has_stock)
            throw refusal::missing_row(refusal::no_stock_row(line.code));  // its stock in hand is unknown
        item.in_hand = item.in_hand - qty;
        assert(!(item.in_hand < rt::Currency()) && "a sale never takes the stock below nothing");
        stock.set(key, line.code, item.in_hand.text());
        cost.stock_line = true;
        cost.qty += qty;
        assert(item.batches_read && "a stock line's batches are read at its item's first line");
        std::vector<Draw> draws;
        consume_batches(item.batches, line.code, qty, cost, exact_cost, batches, draws);
        for (const Draw& dr : draws) {
            draw_rows.push_back(cost.number);
            draw_rows.push_back(line_no);
            draw_rows.push_back(line.code);
            draw_rows.push_back(dr.batch ? db::Param(*dr.batch) : db::Param());
            draw_rows.push_back(dr.qty.text());
            draw_rows.push_back(dr.batch ? db::Param(dr.cost.text()) : db::Param());
            if (draw_rows.size() == kDrawsAtOnce * kDrawFields) insert_draws(c, draw_rows);
        }
    }
    // the cost of the units taken, to the cent; one past what a figure
    // holds refuses the sale in words rather than storing a cut figure
    if (exact_cost > __int128(rt::max_amount.raw()) * 10000 || exact_cost < -__int128(rt::max_amount.raw()) * 10000)
        throw refusal::SaveRefused(refusal::RefusalKind::Invalid,
                                   "The cost of the goods sold is past what the shop can hold: nothing was saved");
    cost.cost = rt::document_cents_of(exact_cost, 10000);
    insert_rows(c, rows);
    insert_draws(c, draw_rows);
    update_by_key(c, "stock1", "Qty", "Item_code", stock);
    update_by_key(c, "stock_replas", "pur_qty", "srno", batches);
    c.exec("INSERT INTO cost_total (sales_no, totoa_pur, pur_qty, pur_cost) VALUES (?,?,?,?)", cost.number,
           cost.batch_taken ? cost.cost.text() : std::string(), cost.stock_line ? cost.qty.text() : std::string(),
           cost.last_cost.text());
    delete_held(c, d.held_rows);
    return cost;
}

// A count of notes the record can hold: a whole number, none below 0.
bool whole_count(rt::Currency n) { return !(n < rt::Currency()) && n.round_whole() == n && n <= rt::max_amount; }

}  // namespace

SaleCost post_sale(db::Connection& c, const SaleDocument& d) {
    db::Transaction t(c);  // the caller's, when it opened one
    books::Batches found;
    SaleCost cost = write_sale(c, d, nullptr, found);
    books::sale_kept(c, found, cost.number);
    t.commit();
    return cost;
}

rt::Currency cash_balance(rt::Currency cash, rt::Currency net) { return cash - rt::document_cents(net); }

CashSalePosted post_cash_sale(db::Connection& c, const SaleDocument& d, const CashTender& tender) {
    if (tender.cash < rt::Currency() || tender.cash > rt::max_amount)
        throw refused("The cash is no amount the shop can hold");
    for (std::size_t i = 0; i < tender.counts.size(); ++i)
        if (!whole_count(tender.counts[i]))
            throw refused(std::string("The count of ") + kCashFaces[i] + " is no whole number the shop can hold");
    CashSalePosted posted;
    db::Transaction t(c);  // the caller's, when it opened one
    books::Batches found;
    posted.sale = write_sale(c, d, &tender, found);
    CashRecord& r = posted.cash;
    r.cash = tender.cash;
    r.balance = cash_balance(tender.cash, posted.sale.figures.net);
    r.items = std::int64_t(d.lines.size());
    r.qty = posted.sale.figures.qty;
    r.counts = tender.counts;
    assert(!(r.balance < rt::Currency()) && "the cash covers the net");
    // the balance the cashier hands back is the one stored
    if (tender.shown_balance) {
        const auto shown = document_figures::listed_figure(*tender.shown_balance);
        if (!shown || *shown != r.balance) {
            const std::string was = rt::as_shown(rt::trim(*tender.shown_balance));
            throw refusal::SaveRefused(refusal::RefusalKind::Changed,
                                       "The balance shown (" + (was.empty() ? std::string("none") : was) +
                                           ") is not this sale's balance by its cash and net (" +
                                           rt::shown_number(r.balance, "#,##0.00") +
                                           "): nothing was saved; check the figures and save again.");
        }
    }
    db::Params row = {posted.sale.number, r.cash.text(), r.balance.text(), std::to_string(r.items), r.qty.text()};
    for (const rt::Currency& n : r.counts) row.push_back(n.text());
    c.execute("INSERT INTO seles_money (seles_invoice, cash, balance, total_item, total_qty, [5000], [2000], "
              "[1000], [500], [100], [50], [20], [10], [5], [2], [1], [0.5]) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
              row);
    books::sale_kept(c, found, posted.sale.number);
    t.commit();
    return posted;
}

void claim_unowned_held(db::Connection& c, const std::string& till, const std::string& user) {
    if (c.read("select srno from tempry_save_sales where till IS NULL").eof()) return;
    db::Transaction t(c);
    c.exec("UPDATE tempry_save_sales SET till = ?, user_name = ? WHERE till IS NULL", till, user);
    t.commit();
}

db::Recordset read_held(db::Connection& c, const std::string& till) {
    return c.read("select * from tempry_save_sales where till = ? ORDER BY srno", till);
}

void delete_held(db::Connection& c, const std::vector<std::int64_t>& rows) {
    for (std::int64_t srno : rows) c.exec("DELETE FROM tempry_save_sales WHERE srno = ?", srno);
}

std::string next_invoice_number() { return doc_number::next_number(database::conn(), doc_number::Kind::SalesInvoice); }

bool customer_exists(const std::string& code) {
    if (code.empty()) return false;
    auto rs = database::conn().read("select custem_code from new_custem where custem_code=?", code);
    return !rs.eof();
}

StockCosts stock_costs(const std::string& code) {
    StockCosts s;
    {
        auto stock = database::conn().read("select Qty from stock where Item_code=?", code);
        if (stock.eof()) throw refusal::missing_row(refusal::no_stock_row(code) + ": its stock cannot be read");
        const auto qty = db::known_figure(stock.field("Qty"));
        if (!qty) throw refusal::missing_row(refusal::unreadable_stock(code));
        s.qty = qty->text();
    }
    {
        const auto last = last_purchase(database::conn(), code);
        if (!last) return s;
        s.purchased = true;
        s.last_letters = last->letters;
        s.last_cost = last->cost.text_or("0");
    }
    rt::Currency amount, qty;
    db::FigureTally unknown;  // a batch figure no reader can use leaves the average unknown
    auto batches =
        database::conn().read("select pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno", code);
    for (; !batches.eof(); batches.move_next()) {
        const rt::Currency q = db::known_figure_or_zero(batches.field("pur_qty"));
        amount = db::checked_plus(amount, db::checked_times(db::known_figure_or_zero(batches.field("pur_cost")), q));
        qty = db::checked_plus(qty, q);
    }
    if (qty != rt::Currency() && !unknown.incomplete()) s.avg = amount / qty;
    return s;
}

SaleRights sale_rights(const session::Session& s) {
    SaleRights r;
    const auto dis = rights::newest(s, "pre_dis", "se");
    const auto print = rights::newest(s, "pre_print", "se");
    if (!dis || !print) return r;  // both rows are needed
    const std::string d = dis->text_or("");
    const std::string p = print->text_or("");
    r.save = !d.empty() && d[0] == '3';
    r.print = r.save && !p.empty() && p[0] == '1';
    return r;
}

}  // namespace sale_posting

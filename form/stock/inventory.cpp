#include "form/stock/inventory.h"

#include <optional>
#include <unordered_map>

#include "form/domain/stock_item.h"
#include "form/common/connection_and_errors.h"
#include "form/common/masters_common.h"
#include "form/domain/amounts.h"
#include "form/domain/master_rows.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace inventory {

std::int64_t item_count() { return master_rows::item_count(database::conn()); }

namespace {

// A field's text (text_or) into `out`, its room kept: a stored text or
// number as stored, without a string of its own.
void put_text(std::string& out, const db::Value& v) {
    switch (v.kind()) {
    case db::Value::Kind::Null: out.clear(); break;
    case db::Value::Kind::Text:
    case db::Value::Kind::Integer:
    case db::Value::Kind::Real: out.assign(v.raw()); break;
    default: out = v.text_or("");
    }
}

// A stored date as a report table takes it (Row::pur_day) into `out`.
void put_day(std::string& out, const db::Value& v) {
    if (const auto day = db::stored_date(v)) out = rt::format_date(*day, "yyyy/mm/dd");
    else put_text(out, v);
}

// Quantity, cost and sell sums of an item's cost batches that still hold
// stock; a batch's figure that could not be used leaves no averages.
struct BatchSums {
    amounts::Total qty, cost_sum, sell_sum;
    bool usable() const { return !qty.incomplete && !cost_sum.incomplete && !sell_sum.incomplete; }
};

}  // namespace

Totals build(Listing which, const std::string& filter, const std::string& from, const std::string& to,
             const std::function<void(const Row&)>& on_row) {
    auto& c = database::conn();
    // One statement for the listed items: each item-master row with its first
    // stock row, its last purchase (highest number, then newest row) and its
    // newest sale line, looked up inside the database; `found` tells which
    // of the three it found (1 the stock row, 2 the purchase, 4 the sale),
    // one column for the three where each costs the driver a value a row.
    const std::string head =
        "SELECT n.Item_code, n.New_item, n.Sell_rate, n.ROL_Qty, n.lock, s.Qty AS st_qty, "
        "p.pur_cost AS lp_cost, p.[date] AS lp_date, l.[date] AS ls_date, "
        "(s.srno IS NOT NULL) + 2 * (p.srno IS NOT NULL) + 4 * (l.srno IS NOT NULL) AS found "
        "FROM new_item1 n "
        "LEFT JOIN stock1 s ON s.srno = (SELECT min(s2.srno) FROM stock1 s2 WHERE s2.Item_code = n.Item_code) "
        "LEFT JOIN purchase p ON p.srno = (SELECT p2.srno FROM purchase p2 WHERE p2.item_code = n.Item_code "
        "ORDER BY p2.purchse_code DESC, p2.srno DESC LIMIT 1) "
        "LEFT JOIN sale_invoice l ON l.srno = (SELECT max(l2.srno) FROM sale_invoice l2 WHERE l2.item = n.Item_code)";
    auto open = [&]() {
        switch (which) {
        case Listing::Filter:
            return c.read_long(head + " WHERE n.Item_code LIKE ? ESCAPE '\\' ORDER BY n.srno",
                          masters::like_containing(rt::trim(filter)));
        case Listing::Range: {
            auto rs = c.read_long(head + " WHERE n.Item_code >= ? AND n.Item_code <= ? ORDER BY n.srno", from, to);
            if (rs.eof()) rt::raise(rt::ErrNoCurrentRecord);  // an empty range
            return rs;
        }
        case Listing::All: break;
        }
        return c.read(head + " ORDER BY n.srno");
    };
    auto items = open();
    // the columns found once, then read by their places at every row
    const std::size_t c_code = items.column("Item_code"), c_name = items.column("New_item"),
                      c_sell = items.column("Sell_rate"), c_rol = items.column("ROL_Qty"),
                      c_lock = items.column("lock"), c_qty = items.column("st_qty"),
                      c_cost = items.column("lp_cost"), c_pur = items.column("lp_date"),
                      c_sold = items.column("ls_date"), c_found = items.column("found");
    Totals t;
    if (!items.eof()) t.first_code = items.field(c_code).text_or();

    // The cost batches that hold stock, summed per item in one read (only
    // when there is an item to list).
    std::unordered_map<std::string, BatchSums> batches;
    if (!items.eof()) {
        auto b = c.read("SELECT item_code, pur_qty, pur_cost, sell_cost FROM stock_replas1");
        const std::size_t b_code = b.column("item_code"), b_qty = b.column("pur_qty"), b_cost = b.column("pur_cost"),
                          b_sell = b.column("sell_cost");
        for (; !b.eof(); b.move_next()) {
            BatchSums& sums = batches[masters::code_key(b.field(b_code).text_or())];
            const auto q = db::known_figure(b.field(b_qty));
            const auto cost = db::known_figure(b.field(b_cost)), sell = db::known_figure(b.field(b_sell));
            sums.qty.add(q);
            sums.cost_sum.add(amounts::product(q, cost));
            sums.sell_sum.add(amounts::product(q, sell));
        }
    }

    // each total says "(incomplete)" for a figure of its own left out, the
    // others not
    amounts::Total reorder_items, reorder_value, stock_value;
    bool any = false, any_value = false;
    Row r;  // each row's, its texts' room kept for the next
    for (; !items.eof(); items.move_next()) {
        const std::string code = items.field(c_code).text_or();
        if (!stock_item::is_stock_code(code)) continue;  // an empty or lettered code keeps no stock
        any = true;
        const std::int64_t found = db::own_whole_number(items.field(c_found));
        for (std::string* cell : {&r.sih, &r.last_cost, &r.avg_cost, &r.last_pur, &r.last_sold, &r.avg_sell, &r.value,
                                  &r.pur_day, &r.sold_day})
            cell->clear();
        r.code = code;
        put_text(r.name, items.field(c_name));
        put_text(r.sell_rate, items.field(c_sell));
        put_text(r.rol, items.field(c_rol));
        put_text(r.lock, items.field(c_lock));
        const auto rol = db::known_figure(items.field(c_rol));
        reorder_items.add(rol);
        t.last_code = code;
        // an item without its stock row is listed with its stock unknown
        const bool stock_row = found & 1;
        if (stock_row) put_text(r.sih, items.field(c_qty));
        if (found & 2) {
            put_text(r.last_cost, items.field(c_cost));
            put_text(r.last_pur, items.field(c_pur));
            put_day(r.pur_day, items.field(c_pur));
            reorder_value.add(amounts::product(rol, db::known_figure(items.field(c_cost))));
            any_value = true;
        }
        if (auto b = batches.find(masters::code_key(code));
            b != batches.end() && b->second.usable() && b->second.qty.sum != rt::Currency()) {
            // batches that hold nothing leave both averages empty
            r.avg_cost = rt::format_number(b->second.cost_sum.sum / b->second.qty.sum, "#.00");
            r.avg_sell = rt::format_number(b->second.sell_sum.sum / b->second.qty.sum, "#.00");
        }
        if (found & 4) {
            put_text(r.last_sold, items.field(c_sold));
            put_day(r.sold_day, items.field(c_sold));
        }
        const auto sih = stock_row ? db::known_figure(items.field(c_qty)) : std::nullopt;
        // (an item never bought has no cost and a value of 0; a purchase
        // whose cost is empty, NULL, an unknown one)
        const auto last_cost = found & 2 ? db::known_figure(items.field(c_cost)) : db::figure(r.last_cost);
        if (const auto value = amounts::product(sih, last_cost)) {
            r.value = rt::format_number(*value, "#.00");
            stock_value.add(db::figure(r.value));  // the value as listed, to the cent
        } else {
            stock_value.incomplete = true;
        }
        ++t.items;
        const auto locked = db::flag(r.lock);
        if (!locked) ++t.unknown_flags;
        else if (*locked) ++t.locked;
        else ++t.active;
        on_row(r);
    }
    if (any) t.reorder_items = reorder_items.shown(reorder_items.sum.text());
    if (any_value) t.reorder_value = reorder_value.shown(reorder_value.sum.text());
    if (any || which != Listing::All) t.stock_value = stock_value.shown(stock_value.sum.text());
    return t;
}

}  // namespace inventory

#include "form/stock/inventory.h"

#include <optional>

#include "form/core/Module1.h"
#include "form/masters/masters_common.h"
#include "form/reports/amounts.h"
#include "platform/db/connection.h"
#include "platform/rt/error.h"

namespace inventory {

using amounts::lenient;

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::int64_t item_count() { return conn().scalar("select count(*) from new_item1").integer(); }

Totals build(Listing which, const std::string& filter, const std::string& from, const std::string& to,
             const std::function<void(const Row&)>& on_row) {
    auto& c = conn();
    auto open = [&]() {
        switch (which) {
        case Listing::Filter:
            return c.read("SELECT * FROM new_item1 WHERE Item_code LIKE ? ESCAPE '\\' ORDER BY srno",
                          "%" + masters::like_literal(trim(filter)) + "%");
        case Listing::Range: {
            auto rs = c.read("select * from new_item1 WHERE Item_code >= ? AND Item_code <= ? ORDER BY srno", from, to);
            if (rs.eof()) rt::raise(rt::ErrNoCurrentRecord);  // an empty range
            return rs;
        }
        case Listing::All: break;
        }
        return c.read("select * from new_item1 ORDER BY srno");
    };
    auto items = open();
    Totals t;
    if (!items.eof()) t.first_code = items.field("Item_code").text_or();

    auto stock = c.prepare("select * from stock1 where Item_code = ?");
    auto last_purchase =
        c.prepare("select * from purchase where item_code = ? ORDER BY purchse_code DESC, srno DESC LIMIT 1");
    auto batches = c.prepare("select * from stock_replas1 where item_code = ?");
    auto last_sale = c.prepare("select * from sale_invoice where item = ? ORDER BY srno DESC LIMIT 1");

    rt::Currency reorder_items, reorder_value, stock_value;
    bool any = false, any_value = false;
    for (; !items.eof(); items.move_next()) {
        const std::string code = items.field("Item_code").text_or();
        if (!(rt::cdbl(code) > 100)) continue;  // codes up to 100 are non-inventory items
        any = true;
        Row r;
        r.code = code;
        r.name = items.field("New_item").text_or();
        r.sell_rate = items.field("Sell_rate").text_or();
        r.rol = items.field("ROL_Qty").text_or();
        r.lock = items.field("lock").text_or();
        const rt::Currency rol = lenient(items.field("ROL_Qty"));
        reorder_items += rol;
        t.last_code = code;
        {
            auto s = stock.query({db::param(code)});
            r.sih = s.field("qty").text_or();  // no stock row: 3021
        }
        rt::Currency cost;
        {
            auto p = last_purchase.query({db::param(code)});
            if (!p.eof()) {
                r.last_cost = p.field("pur_cost").text_or();
                r.last_pur = p.field("date").text_or();
                cost = lenient(p.field("pur_cost"));
                reorder_value += rol * cost;
                any_value = true;
            }
        }
        {
            auto b = batches.query({db::param(code)});
            rt::Currency qty, cost_sum, sell_sum;
            for (; !b.eof(); b.move_next()) {
                const rt::Currency q = lenient(b.field("pur_qty"));
                qty += q;
                cost_sum += q * lenient(b.field("pur_cost"));
                sell_sum += q * lenient(b.field("sell_cost"));
            }
            // batches that hold nothing leave both averages empty
            if (qty != rt::Currency()) {
                r.avg_cost = rt::format_number(cost_sum / qty, "#.00");
                r.avg_sell = rt::format_number(sell_sum / qty, "#.00");
            }
        }
        {
            auto s = last_sale.query({db::param(code)});
            if (!s.eof()) r.last_sold = s.field("date").text_or();
        }
        r.value = rt::format_number(lenient(r.sih) * lenient(r.last_cost), "#.00");
        stock_value += lenient(r.value);
        ++t.items;
        if (rt::cdbl(r.lock) == 1) ++t.locked;
        else ++t.active;
        on_row(r);
    }
    if (any) t.reorder_items = reorder_items.text();
    if (any_value) t.reorder_value = reorder_value.text();
    if (any || which != Listing::All) t.stock_value = stock_value.text();
    return t;
}

}  // namespace inventory

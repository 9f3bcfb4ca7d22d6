/*
 * Builds the reorder list as display-ready text. One read picks the candidate items, a second
 * statement run per item fetches its newest purchase, and each pair becomes a Row whose figures
 * also go into running totals. When the loop ends, the supplier names are gathered from the
 * finished rows and the totals are turned into text. The view decides which items stay, and how
 * amounts are padded and rounded.
 */
#include "form/stock/reorder.h"

#include <algorithm>
#include <cctype>

#include "form/domain/stock_item.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/amounts.h"
#include "form/domain/master_rows.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/rounding.h"

namespace reorder {


namespace {

// Lowers byte by byte, for comparison only. The cast matters because tolower is undefined for a
// negative char, which bytes above 127 can be.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

List build(View view, const std::string& from, const std::string& to, const std::string& supplier_code) {
    auto& c = database::conn();
    // the items due (the reoder view's rows), and those without a stock row
    // or whose stock or reorder level is no figure a reader can use (or left
    // empty, NULL): whether
    // they are due is unknown, so they are listed with those cells as stored
    // (or empty) and the totals incomplete
    const std::string due = "SELECT n.srno, n.Item_code, n.New_item, s.srno AS st_srno, s.Qty AS qty, n.ROL_Qty, "
                            "n.Ro_Qty, n.Cost_rate, n.Sell_rate FROM new_item1 n LEFT JOIN stock1 s ON s.Item_code = n.Item_code "
                            "WHERE " + stock_item::stock_code_sql("n.Item_code") +
                            " AND (s.srno IS NULL OR s.Qty <= n.ROL_Qty OR NOT " +
                            db::usable_sql("s.Qty", db::Figure::Quantity) + " OR NOT " +
                            db::usable_sql("n.ROL_Qty", db::Figure::Quantity) + ")";
    // Only the range view narrows the read itself; the supplier view reads every candidate and
    // drops rows in the loop. Codes compare as text, so a range of 150 to 200 also takes 1500.
    auto source = view == View::Range
                      ? c.read(due + " AND n.Item_code >= ? AND n.Item_code <= ? ORDER BY n.srno", from, to)
                      : c.read(due + " ORDER BY n.srno");
    // Prepared once and run again for each item. Newest means the highest srno, not the latest
    // date.
    auto newest = c.prepare("select * from purchase where item_code = ? ORDER BY srno DESC LIMIT 1");
    List out;
    // each total says "(incomplete)" when it left out a figure of its own
    // column, the others not
    amounts::Total sih, pur_qty, rate, ro_qty, amount;
    bool any_purchase = false;
    for (; !source.eof(); source.move_next()) {
        const std::string code = source.field("Item_code").text_or();
        auto p = newest.query({db::param(code)});
        // Must come before anything is added, so that a skipped item leaves no trace in the
        // totals. An item never purchased does not appear in the supplier view.
        if (view == View::Supplier && (p.eof() || p.field("suplier_code").text_or() != supplier_code)) continue;
        Row r;
        r.cells[0] = "  " + code;
        r.cells[1] = "  " + source.field("New_item").text_or();
        const db::Value qty = source.field("qty"), roq = source.field("Ro_Qty");
        r.cells[3] = qty.text_or() + "     ";
        if (source.field("st_srno").is_null()) {
            r.cells[3].clear();
            sih.incomplete = true;
        }
        sih.add(db::known_figure(qty));
        r.cells[7] = roq.text_or() + "     ";
        const auto reorder_qty = db::known_figure(roq);
        ro_qty.add(reorder_qty);
        // The rate used for the amount: the newest purchase's cost, or the item's own Cost_rate
        // when it was never purchased. It stays empty if that figure is unusable.
        std::optional<rt::Currency> unit;
        if (p.eof()) {
            const db::Value cost = source.field("Cost_rate");
            r.cells[6] = cost.text_or() + (view == View::All ? "  " : "");
            unit = db::known_figure(cost);
        } else {
            r.purchased = true;
            any_purchase = true;
            const auto s = master_rows::newest_supplier_by_code(c, p.field("suplier_code").text_or());
            r.supplier = s ? s->name : std::string();  // a supplier gone: no name
            r.cells[2] = "  " + r.supplier;
            r.cells[4] = p.field("date").text_or();
            r.cells[5] = p.field("pur_qty").text_or() + "     ";
            // Added only for purchased items, so one never purchased does not mark this total
            // incomplete.
            pur_qty.add(db::known_figure(p.field("pur_qty")));
            r.cells[6] = p.field("pur_cost").text_or() + "  ";
            unit = db::known_figure(p.field("pur_cost"));
        }
        rate.add(unit);
        // the reorder quantity at that rate: unknown where either is
        auto product = amounts::product(reorder_qty, unit);
        // The supplier view shows and adds the exact product; the others show two decimals and add
        // the amount rounded to cents. For 3 at 0.4444, that is 1.3332 against 1.33.
        if (view == View::Supplier) {
            r.cells[8] = product ? product->text() : "";
        } else {
            r.cells[8] = product ? rt::format_number(*product, "#.00") + "   " : "";
            if (product) product = rt::document_cents(*product);
        }
        amount.add(product);
        out.rows.push_back(std::move(r));
    }
    for (const Row& r : out.rows) {
        const std::string name = r.cells[2];
        // A row without a purchase never had its supplier cell filled.
        if (name.empty()) continue;
        const bool seen = std::any_of(out.suppliers.begin(), out.suppliers.end(),
                                      [&](const std::string& s) { return lower(s) == lower(name); });
        if (!seen) out.suppliers.push_back(name);
    }
    // With no rows the totals stay empty instead of showing zero, and so does the purchase
    // quantity when no listed item was ever purchased.
    if (!out.rows.empty()) {
        out.sih = sih.shown(sih.sum.text());
        out.last_pur_qty = any_purchase ? pur_qty.shown(pur_qty.sum.text()) : "";
        out.last_pur_rate = rate.shown(rt::format_number(rate.sum, "#,###.00"));
        out.ro_qty = ro_qty.shown(ro_qty.sum.text());
        out.amount = amount.shown(amount.sum.text());
    }
    return out;
}

}  // namespace reorder

/*
 * Writes purchases and purchase returns to the database and works out the stock and batch figures
 * around them. Each posting runs in one transaction and handles its lines in order: stock is read,
 * the document row is written with the stock as it was, then batch and stock change. Commit is the
 * last step, so an error raised part way leaves it uncalled. Document totals come ready from the
 * caller and are repeated on each line's row.
 */
#include "form/purchasing/posting.h"

#include "form/core/Module1.h"

namespace purchasing {

namespace {

// With the year first and padded parts, the stored texts sort in date order: 2024/03/09 comes
// before 2024/11/01.
std::string date_text(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }
std::string time_text(const rt::Time& t) { return rt::format_time(t, "hh:mm:ss"); }

// A shown figure ("6.50", ".50", "") as the number it stands for; a text
// that is no number stays as written.
std::string figure(const std::string& shown) {
    // Empty and all-space texts both end here, so a blank caption is stored as 0.
    if (shown.find_first_not_of(' ') == std::string::npos) return "0";
    if (rt::is_numeric(shown)) return rt::Currency::parse(shown).text();
    return shown;
}

}  // namespace

// The code is compared as a number: 100 is not a stock item, 101 is.
bool is_stock_item(std::string_view code) { return rt::val(code) > 100; }

// No row gives nullopt, while a row with a null Qty gives zero; post_purchase_return relies on the
// difference.
std::optional<rt::Currency> stock_in_hand(const std::string& code) {
    auto rs = conn().read("select Qty from stock where Item_code=? ORDER BY srno", code);
    if (rs.eof()) return std::nullopt;
    const db::Value q = rs.field("Qty");
    if (q.is_null()) return rt::Currency();
    return q.currency();
}

// Weighted by quantity: 10 at 5.00 and 30 at 7.00 give 260 / 40 = 6.50. A zero quantity has no
// average, which also avoids dividing by zero.
std::optional<rt::Currency> BatchTotals::average() const {
    if (qty == rt::Currency()) return std::nullopt;
    return value / qty;
}

BatchTotals batch_totals(const std::string& code) {
    BatchTotals t;
    auto rs = conn().read("select pur_qty, pur_cost from stock_replas1 where item_code=? ORDER BY srno", code);
    for (; !rs.eof(); rs.move_next()) {
        const db::Value q = rs.field("pur_qty"), c = rs.field("pur_cost");
        // A null counts as zero but its batch is still counted. A batch with a quantity and no
        // cost therefore lowers the average.
        const rt::Currency qty = q.is_null() ? rt::Currency() : q.currency();
        const rt::Currency cost = c.is_null() ? rt::Currency() : c.currency();
        t.qty += qty;
        t.value += qty * cost;
        ++t.batches;
    }
    return t;
}

std::string like_contains(std::string_view text) {
    std::string p = "%";
    for (char c : text) {
        // The backslash is escaped as well, or a typed one would act as the escape mark. The text
        // 5%_a becomes %5\%\_a%, and an empty text becomes %%, which matches any number.
        if (c == '%' || c == '_' || c == '\\') p += '\\';
        p += c;
    }
    return p + "%";
}

void post_purchase(const PurchaseHeader& h, const std::vector<PurchaseLine>& lines) {
    db::Connection& c = conn();
    db::Transaction tx(c);
    for (const PurchaseLine& l : lines) {
        // Read before this line changes the stock: with 12 in hand and 5 bought, the row records
        // 12 and the stock is set to 17.
        const rt::Currency sih = stock_in_hand(l.code).value_or(rt::Currency());
        c.exec("INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
               "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               h.number, h.supplier, l.code, l.cost_code, l.qty.text(), l.cost.text(), l.sell.text(),
               h.total_amount.text(), h.total_qty.text(), sih.text(), figure(l.avg), date_text(h.date),
               time_text(h.time), h.user);
        // The item takes the rates of the line posted last, so with two lines for one item the
        // second one's rates remain.
        c.exec("UPDATE new_item1 SET Cost_rate = ?, Sell_rate = ? WHERE Item_code = ?", l.cost.text(),
               l.sell.text(), l.code);
        c.exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
               "VALUES (?, ?, ?, ?, ?)",
               h.number, l.code, l.qty.text(), l.cost.text(), l.sell.text());
        // Other codes still get their purchase row, rates and batch, but no stock change.
        if (is_stock_item(l.code)) {
            const rt::Currency now = stock_in_hand(l.code).value_or(rt::Currency());
            c.exec("UPDATE stock1 SET Qty = ?, sell_price = ?, cost_price = ? WHERE Item_code = ?",
                   (now + l.qty).text(), l.sell.text(), l.cost.text(), l.code);
        }
    }
    tx.commit();
}

void post_purchase_return(const ReturnHeader& h, const std::vector<ReturnLine>& lines) {
    db::Connection& c = conn();
    db::Transaction tx(c);
    for (const ReturnLine& l : lines) {
        // A missing stock row stops the return, whereas post_purchase counts it as zero.
        const auto sih = stock_in_hand(l.code);
        if (!sih) rt::raise(rt::ErrNoCurrentRecord, "Item " + l.code + " has no stock row", "tavrin");
        // If the purchase has several batches of the item, the one with the lowest srno is used,
        // and srno later picks out that row alone.
        auto batch = c.read("select srno, pur_qty from stock_replas where item_code = ? and puchase_code = ? "
                            "ORDER BY srno",
                            l.code, l.purchase);
        if (batch.eof())
            rt::raise(rt::ErrNoCurrentRecord, "Purchase " + l.purchase + " has no batch of item " + l.code, "tavrin");
        const std::int64_t srno = batch.field("srno").integer();
        const db::Value left = batch.field("pur_qty");
        const rt::Currency remainder = left.is_null() ? rt::Currency() : left.currency();
        batch.close();
        c.exec("INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
               "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], "
               "[user]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               h.number, l.code, l.purchase, l.qty.text(), h.adjustment.text(), h.supplier, l.rate.text(),
               h.total_amount.text(), h.total_qty.text(), h.net_amount.text(), sih->text(), figure(l.avg),
               figure(l.last), date_text(h.date), time_text(h.time), h.user);
        // Only the batch read for the line falls.
        c.exec("UPDATE stock_replas SET pur_qty = ? WHERE srno = ?", (remainder - l.qty).text(), srno);
        // Both falls are plain subtractions, so the caller must already have held the quantity to
        // the batch and the stock.
        c.exec("UPDATE stock1 SET Qty = ? WHERE Item_code = ?", (*sih - l.qty).text(), l.code);
    }
    tx.commit();
}

}  // namespace purchasing

#pragma once
// The shop of the return-cost tests: its books, each purchase's batches
// against the room it leaves and its stock against its batches, read from
// the stored rows, and sequences of documents checked after every step
// (ReturnCost::run).
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/domain/database.h"
#include "form/domain/document_figures.h"
#include "form/domain/refusal.h"
#include "form/domain/return_cost.h"
#include "platform/db/number_bounds.h"
#include "platform/db/shop.h"
#include "return_shop.h"

namespace return_cost_test {

using rt::Currency;
using Strings = std::vector<std::string>;
using return_shop::cur;

// b: a delivery (purchase, item, qty, unit cost); s: a sale at 25.00 a unit
// (name, item, qty); m: a sale of several lines at 25.00 a unit (name,
// "item qty, item qty, ..."); r: a return (sale, item, qty, the cost it
// gives back); p: a return to the supplier (purchase, item, qty, what it
// sends back: its total, its lines' quantity x rate adding up to it), the
// window handing over its purchase line's cost; n: one refused for want of
// units (purchase, item, qty, what it says); f: the sale forgets its draw
// record, as a sale stored before it; x: damage or an older version's
// writes (SQL statements, "{S1}" the invoice of sale S1; what it leaves the
// books off by, when it does); g: the gross profit of a sale (name,
// figure); d: the documents from now on dated (yyyy/mm/dd) from a time
// (hh:mm:ss) on; e: the end of an older sale's case (name): the soap's batches,
// what the supplier returns stored and what the sales returns gave back,
// the same as where the case ended under that name before (one sale
// returned whole and in parts ends alike); o: the end of a case of
// several sales (name): each sale's record (its draw rows: line, the
// batch's purchase, or "batch 0", or "none", units @ unit cost) and what its
// returns gave back in all, and the soap's batches (a return's own batch
// named after the sale that came back into it), in order: as listed (when
// listed) and the same as where the case ended under that name before (the
// sales returned in another order or in other parts end alike). After the
// step the soap's
// batches stand as listed (when listed), the books balance, no purchase's
// batches hold more than it leaves room for, the stock is what its batches
// hold, and tavrin-setup --check passes, or lists what the step's damage left (given
// with the damage, or with a step after it; kept until a later step says
// otherwise).
struct Step {
    Step(char w, std::string a_ = "", std::string b_ = "", std::string c_ = "", std::string d_ = "", Strings listed = {},
         std::optional<Strings> checked_ = std::nullopt)
        : what(w), a(std::move(a_)), b(std::move(b_)), c(std::move(c_)), d(std::move(d_)), batches(std::move(listed)),
          checked(std::move(checked_)) {}
    char what;
    std::string a, b, c, d;
    Strings batches;
    std::optional<Strings> checked;
};
struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// The shop's books and its stock against its batches, read from the stored
// rows.
class ReturnCost : public return_shop::ReturnShop {
protected:
    // Units x unit costs in ten-thousandths squared.
    static __int128 exact(const std::string& qty, const std::string& unit) {
        return __int128(cur(qty).raw()) * cur(unit).raw();
    }
    static __int128 exact(const std::string& money) { return __int128(cur(money).raw()) * 10000; }
    static std::string shown(__int128 e) {
        const std::string figure = Currency::from_raw(std::int64_t((e < 0 ? -e : e) / 10000)).text();
        return e < 0 ? std::string("-").append(figure) : figure;
    }

    // The books, read from the stored rows: "" when they balance (by
    // `off`, what damage to the rows left them off by), else what each side
    // holds.
    std::string books(const std::string& off = "0") {
        __int128 bought = 0, sent = 0, sales = 0, back = 0, value = 0;
        for (const auto& r : column("SELECT pur_qty || '|' || pur_cost FROM purchase"))
            bought += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        // what the supplier returns say went back: each line's quantity at
        // its rate
        for (const auto& r : column("SELECT rtn_qty || '|' || Rtn_rate FROM puchase_return"))
            sent += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        const Strings sale_rows = column("SELECT coalesce(nullif(totoa_pur, ''), 0) FROM cost_total");
        for (const auto& r : sale_rows) sales += exact(r);
        const Strings return_rows = column("SELECT total_cost FROM sales_rtn_cost");
        for (const auto& r : return_rows) back += exact(r);
        for (const auto& r : column("SELECT pur_qty || '|' || pur_cost FROM stock_replas"))
            value += exact(r.substr(0, r.find('|')), r.substr(r.find('|') + 1));
        const __int128 gap = bought - sent - sales + back - value - exact(off);
        const __int128 allowed = __int128(50) * 10000 * std::int64_t(sale_rows.size() + return_rows.size());
        if (gap <= allowed && gap >= -allowed) return "";
        return "bought " + shown(bought) + " - sent back " + shown(sent) + " - cost of sales " + shown(sales) +
               " + given back " + shown(back) + " = " + shown(bought - sent - sales + back) + ", batches worth " +
               shown(value) + (off == "0" ? "" : ", off by " + off + " before");
    }
    // What tavrin-setup --check lists (its rows, db::stored_unusable), each
    // as it prints it without its srno (the rows of earlier sequences took
    // theirs); none when it passes.
    // (the older return these steps plant by hand carries no date, as such
    // a row may: the check names it, which is no matter of the books here,
    // and its date would move it among the invoice's returns)
    Strings checked() {
        Strings listed;
        // (a date stored in another form than the program's is a note,
        // nothing wrong: the check passes with it)
        for (const db::UnusableRow& r : db::stored_unusable(db::shop_database_file()))
            if (!r.note && !(r.table == "seles_return" && r.key == "seles_return_code OLD" && r.column == "date"))
                listed.push_back(r.table + "\tsrno\t" + r.key + "\t" + r.column + "\t" + r.value +
                                 (r.why.empty() ? "" : "\t" + r.why));
        return listed;
    }
    // Each purchase's batches of an item against the room it leaves: its
    // units less what went back to the supplier.
    std::string past_room() {
        std::string out;
        for (const auto& r : column(
                 "SELECT b.item_code || ' ' || b.puchase_code || ': ' || sum(b.pur_qty) || ' of ' || "
                 "(SELECT sum(p.pur_qty) FROM purchase p WHERE p.item_code = b.item_code AND p.purchse_code = "
                 "b.puchase_code) - coalesce((SELECT sum(x.rtn_qty) FROM puchase_return x WHERE x.itemcode = "
                 "b.item_code AND x.pur_supply = b.puchase_code), 0) FROM stock_replas b "
                 "WHERE EXISTS (SELECT 1 FROM purchase p WHERE p.item_code = b.item_code AND p.purchse_code = "
                 "b.puchase_code) GROUP BY b.item_code, b.puchase_code "
                 "HAVING sum(b.pur_qty) > (SELECT sum(p.pur_qty) FROM purchase p WHERE p.item_code = b.item_code "
                 "AND p.purchse_code = b.puchase_code) - coalesce((SELECT sum(x.rtn_qty) FROM puchase_return x "
                 "WHERE x.itemcode = b.item_code AND x.pur_supply = b.puchase_code), 0) + 1e-9"))
            out += r + "; ";
        return out;
    }
    // Each item's stock against what its batches hold.
    std::string stock_against_batches() {
        std::string out;
        for (const char* code : {"101", "102"}) {
            const std::string stock = value("SELECT Qty FROM stock1 WHERE Item_code = '" + std::string(code) + "'");
            const std::string held = value("SELECT coalesce(sum(pur_qty), 0) FROM stock_replas WHERE item_code = '" +
                                           std::string(code) + "'");
            if (cur(stock) != cur(held)) out += std::string(code) + ": stock " + stock + ", batches " + held + "; ";
        }
        return out;
    }
    // Where the sales `sale` (by name: invoice) ended, for an 'o' step.
    Strings order_end(const std::map<std::string, std::string>& sale) {
        Strings end;
        std::map<std::string, std::string> name_of;  // by invoice
        for (const auto& [name, invoice] : sale) {
            name_of[invoice] = name;
            for (const auto& r : column("SELECT d.line_no || ' ' || coalesce(b.puchase_code, CASE WHEN d.batch IS "
                                        "NULL THEN 'none' ELSE 'batch ' || d.batch END) || ' ' || d.qty || ' @ ' || "
                                        "coalesce(d.unit_cost, 0) FROM sale_draw d LEFT JOIN stock_replas b ON "
                                        "b.srno = d.batch WHERE d.sales_invoice = '" + invoice + "' ORDER BY d.srno"))
                end.push_back(name + " drew " + r);
            end.push_back(name + " given back " +
                          cur(value("SELECT coalesce(sum(total_cost), 0) FROM sales_rtn_cost WHERE sel_no = '" +
                                    invoice + "'")).text());
        }
        std::map<std::string, Currency> held;  // by batch and unit cost: units
        const std::string own = return_cost::own_batch_name("");
        for (const auto& r : column("SELECT puchase_code || '|' || pur_qty || '|' || pur_cost FROM stock_replas "
                                    "WHERE item_code = '101' ORDER BY srno")) {
            std::string batch = r.substr(0, r.find('|'));
            const std::string qty = r.substr(batch.size() + 1, r.rfind('|') - batch.size() - 1);
            if (batch.compare(0, own.size(), own) == 0)
                batch = "Rtn of " + name_of[value("SELECT Sold_code FROM seles_return WHERE seles_return_code = '" +
                                                  batch.substr(own.size()) + "'")];
            held[batch + " @ " + r.substr(r.rfind('|') + 1)] += cur(qty);
        }
        for (const auto& [batch, qty] : held) {
            const std::string at = batch.substr(batch.find(" @ "));
            end.push_back(batch.substr(0, batch.size() - at.size()) + " " + qty.text() + at);
        }
        return end;
    }

    // Runs each sequence in a shop of its own making, checking after every
    // step what Step says.
    void run(const std::vector<Sequence>& sequences) {
        std::map<std::string, Strings> ends;  // by case: where it ended
        for (const Sequence& q : sequences) {
            SCOPED_TRACE(q.name);
            trade_on({2026, 12, 12}, {9, 0, 0});
            // each sequence in a shop of its own making
            for (const char* table : {"stock_replas", "purchase", "puchase_return", "sale_invoice", "cost_total",
                                      "sale_draw", "seles_return", "sales_rtn_cost", "doc_number"})
                database::conn().exec(std::string("DELETE FROM ") + table);
            database::conn().exec("UPDATE stock1 SET Qty = 0");
            std::map<std::string, std::string> sale;  // by name: invoice
            std::string off = "0";  // what damage left the books off by
            Strings listed;         // what damage left for --check to list
            int n = 0;
            for (const Step& s : q.steps) {
                SCOPED_TRACE("step " + std::to_string(++n) + ": " + s.what + " " + s.a + " " + s.b + " " + s.c);
                // a step that throws fails its sequence, and the next sequence runs
                const auto step = [&] {
                    switch (s.what) {
                    case 'b': buy(s.a, s.b, s.c, s.d); break;
                    case 's': sale[s.a] = sell(s.b, s.c); break;
                    case 'm': {
                        std::vector<sale_posting::SaleLine> lines;
                        for (std::size_t from = 0; from < s.b.size();) {
                            const std::size_t end = std::min(s.b.find(',', from), s.b.size());
                            const std::size_t start = s.b.find_first_not_of(' ', from);
                            const std::string line = s.b.substr(start, end - start);
                            const std::string code = line.substr(0, line.find(' '));
                            lines.push_back({code, line.substr(line.find(' ') + 1), "25", "", ""});
                            from = end + 1;
                        }
                        sale[s.a] = sell(lines);
                        break;
                    }
                    case 'f':
                        database::conn().exec("DELETE FROM sale_draw WHERE sales_invoice = ?", sale.at(s.a));
                        break;
                    case 'd': {
                        const auto day = rt::parse_datetime(s.a);
                        const auto at = rt::parse_time(s.b);
                        ASSERT_TRUE(day && at);
                        trade_on(day->date, *at);
                        break;
                    }
                    case 'p': {
                        to_supplier(s.a, s.b, s.c,
                                    value("SELECT pur_cost FROM purchase WHERE purchse_code = '" + s.a + "' AND item_code = '" +
                                          s.b + "' ORDER BY srno"));
                        if (s.d.empty()) break;
                        const std::string number =
                            value("SELECT puchase_return_code FROM puchase_return ORDER BY srno DESC LIMIT 1");
                        const std::string where = " FROM puchase_return WHERE puchase_return_code = '" + number + "'";
                        Currency lines;
                        for (const auto& r : column("SELECT rtn_qty || '|' || Rtn_rate" + where))
                            lines += *document_figures::line_amount(cur(r.substr(0, r.find('|'))),
                                                                    cur(r.substr(r.find('|') + 1)));
                        EXPECT_EQ(cur(value("SELECT DISTINCT total_amount" + where)), cur(s.d));
                        EXPECT_EQ(lines, cur(s.d));
                        break;
                    }
                    case 'n':
                        try {
                            to_supplier(s.a, s.b, s.c, "0");
                            ADD_FAILURE() << "refused: " << s.d;
                        } catch (const refusal::SaveRefused& e) {
                            EXPECT_EQ(e.description, s.d);
                        }
                        break;
                    case 'x': {
                        if (!s.d.empty()) off = s.d;
                        std::string sql = s.a;
                        for (const auto& [name, invoice] : sale)
                            for (std::size_t at; (at = sql.find("{" + name + "}")) != std::string::npos;)
                                sql.replace(at, name.size() + 2, invoice);
                        for (std::size_t from = 0; from < sql.size();) {
                            const std::size_t end = std::min(sql.find(';', from), sql.size());
                            database::conn().exec(sql.substr(from, end - from));
                            from = end + 1;
                        }
                        break;
                    }
                    case 'r': {
                        const std::string number = give_back(sale.at(s.a), s.b, s.c);
                        EXPECT_EQ(cur(value("SELECT total_cost FROM sales_rtn_cost WHERE sel_rtn_no = '" + number + "'")),
                                  cur(s.d));
                        break;
                    }
                    case 'e': {
                        Strings end = batches("101");
                        for (const auto& r : column("SELECT pur_supply || ' ' || rtn_qty || ' @ ' || Rtn_rate || ': ' || "
                                                    "rtn_amount FROM puchase_return ORDER BY srno"))
                            end.push_back("sent back " + r);
                        end.push_back("given back " +
                                      cur(value("SELECT coalesce(sum(total_cost), 0) FROM sales_rtn_cost")).text());
                        const auto [at, first] = ends.emplace(s.a, end);
                        if (!first) {
                            EXPECT_EQ(end, at->second);
                        }
                        break;
                    }
                    case 'o': {
                        Strings end = order_end(sale);
                        if (!s.batches.empty()) {
                            EXPECT_EQ(end, s.batches);
                        }
                        const auto [at, first] = ends.emplace(s.a, end);
                        if (!first) {
                            EXPECT_EQ(end, at->second);
                        }
                        break;
                    }
                    case 'g': {
                        const auto profit = profit_of(sale.at(s.a));
                        ASSERT_TRUE(profit);
                        EXPECT_EQ(*profit, cur(s.b));
                        break;
                    }
                    }
                };
                try {
                    step();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
                if (!s.batches.empty() && s.what != 'o') {
                    EXPECT_EQ(batches("101"), s.batches);
                }
                if (s.checked) listed = *s.checked;
                EXPECT_EQ(books(off), "");
                EXPECT_EQ(stock_against_batches(), "");
                EXPECT_EQ(past_room(), "");
                // a step that writes no row of the shop's (the clock, a report,
                // a look at where a case ended) leaves what the check lists
                // as the step before it did
                if (std::string("dgeo").find(s.what) == std::string::npos || s.checked) {
                    EXPECT_EQ(checked(), listed);
                }
            }
        }
    }
};

// Purchase P1 as an older version or an import stored it: Soap on two
// lines, 2 @ 20 and 3 @ 22, a batch of each.
inline const char* const kTwoLinePurchase =
    "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_qty, pur_cost, sell_cost, Total_amount, "
    "total_qty, [date], [time]) VALUES ('P1', '00001', '101', 2, 20, 30, 106, 5, '2026/12/12', '08:00:00'), "
    "('P1', '00001', '101', 3, 22, 30, 106, 5, '2026/12/12', '08:00:00');"
    "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES "
    "('P1', '101', 2, 20, 30), ('P1', '101', 3, 22, 30);"
    "UPDATE stock1 SET Qty = Qty + 5 WHERE Item_code = '101'";

// An older version's return of one soap of sale S1 (25.00) that gave back
// `cost`: its rows, and its unit in a batch of its own at that cost.
inline std::string older_return(const std::string& cost) {
    return "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, Total_amount, "
           "Adjustment, net_amount, total_qty) VALUES ('OLD', '101', '{S1}', 1, '00001', 25, 0, 25, 1);"
           "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
           "VALUES ('{S1}', 'OLD', 1, " + cost + ", '101');"
           "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
           "VALUES ('OLD', '101', 1, " + cost + ", 30);"
           "UPDATE stock1 SET Qty = Qty + 1 WHERE Item_code = '101'";
}

// An older version's return of `qty` soaps of sale S1 written by hand: its
// row, the stock raised, and its units into P1 where it stored no cost row
// (`cost` ""), else into a batch of their own at `cost` a unit with its cost
// row.
inline std::string older_return(const std::string& qty, const std::string& cost) {
    std::string sql = "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, "
                      "Total_amount, Adjustment, net_amount, total_qty) "
                      "VALUES ('OLD', '101', '{S1}', " + qty + ", '00001', " + qty + " * 25, 0, " + qty + " * 25, " +
                      qty + ");"
                      "UPDATE stock1 SET Qty = Qty + " + qty + " WHERE Item_code = '101';";
    if (cost.empty()) return sql + "UPDATE stock_replas SET pur_qty = pur_qty + " + qty + " WHERE puchase_code = 'P1'";
    return sql + "INSERT INTO sales_rtn_cost (sel_no, sel_rtn_no, total_qty, total_cost, item_code) "
                 "VALUES ('{S1}', 'OLD', " + qty + ", " + qty + " * " + cost + ", '101');"
                 "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                 "VALUES ('OLD', '101', " + qty + ", " + cost + ", 30)";
}

// What --check lists of a delivery of soap at a cost past the cent, which
// goods received does not take (a hand-made or imported row).
inline Strings sub_cent(const std::string& cost) {
    return {"new_item1\tsrno\tItem_code 101\tCost_rate\t" + cost + "\tmore than two decimals",
            "stock1\tsrno\tItem_code 101\tcost_price\t" + cost + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P1\tpur_cost\t" + cost + "\tmore than two decimals"};
}
// The same of two such deliveries, P1 at `first` and P2 at `second`.
inline Strings sub_cent_two(const std::string& first, const std::string& second) {
    return {"new_item1\tsrno\tItem_code 101\tCost_rate\t" + second + "\tmore than two decimals",
            "stock1\tsrno\tItem_code 101\tcost_price\t" + second + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P1\tpur_cost\t" + first + "\tmore than two decimals",
            "purchase\tsrno\tpurchse_code P2\tpur_cost\t" + second + "\tmore than two decimals"};
}

}  // namespace return_cost_test

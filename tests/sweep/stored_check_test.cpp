// tavrin-setup --check, run in process as the command runs it, over the
// shop whose rows hold each odd text another tool may have stored, one to a
// row, in each figure, date, time and name column (odd_shop.h).
//
// Each odd value in a column the check reads is named with its table, row
// and column: a fault, or a note where nothing is wrong or nothing reads
// it. What the check leaves unnamed is listed here with why: a swept
// column it does not read, an empty figure it does not name, a text a
// figure column stores as a figure. So a new column is a decision, not a
// silent gap; and a line here the check now names is to be taken out.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "odd_shop.h"
#include "platform/db/database.h"
#include "platform/db/shop.h"
#include "platform/db/stored_check.h"

using namespace sweep_test;

namespace {

constexpr const char* kWhenMade = "when a master row was made: no window, list or report reads it";
constexpr const char* kFreeText = "any text: shown as stored";
constexpr const char* kActionLog = "the log of actions: printed whole, each value as stored";

// The swept columns the check does not read: no text there is named.
const std::map<std::string, const char*> kNotRead = {
    {"new_item1.Date", kWhenMade},
    {"new_item1.time", kWhenMade},
    {"non_item.date", kWhenMade},
    {"non_item.time", kWhenMade},
    {"new_custem1.date", kWhenMade},
    {"new_custem1.time", kWhenMade},
    {"supplier1.date", kWhenMade},
    {"supplier1.time", kWhenMade},
    {"new_custem1.address", kFreeText},
    {"new_custem1.cite", kFreeText},
    {"supplier1.address", kFreeText},
    {"supplier1.cite", kFreeText},
    {"stock1.new_item", "the stock row's copy of its item's name: the item is named by its master row"},
    {"sec_log.date", kActionLog},
    {"sec_log.time", kActionLog},
    {"sec_log.name", kActionLog},
    {"total_cost.time", "when a day's stock value was taken: printed as stored; its day is its date"},
};

constexpr const char* kNothingReads = "nothing reads it";
constexpr const char* kLineRecord =
    "what a line kept of its item then (stock in hand, average or last cost): the item transactions or the "
    "document's cost print show it unknown";
constexpr const char* kReturnLine = "a returned line's rate or amount: its print and the item transactions show it "
                                    "unknown";
constexpr const char* kItemFigure = "an item's own figure: its window, the inventory and the reorder list show it "
                                    "unknown";
constexpr const char* kNonItemPrice = "a non-inventory item's price: the settings' list shows it unknown";
constexpr const char* kBatchFigure = "a batch's quantity left or selling price: the inventory shows it unknown, a "
                                     "posting reads an empty quantity as none left";
constexpr const char* kCashRecord = "a sale's cash or change: a reprinted receipt shows it unknown";
constexpr const char* kSnapshotTotal = "a stock snapshot's other totals: the stock-value records show them unknown "
                                       "(the day's value is named)";

// The figure columns whose empty value (NULL) the check does not name.
const std::map<std::string, const char*> kEmptyNotNamed = {
    {"cost_total.pur_qty", kNothingReads},
    {"sales_rtn_cost.total_qty", kNothingReads},
    {"seles_money.total_item", kNothingReads},
    {"seles_money.total_qty", kNothingReads},
    {"seles_money.5000", kNothingReads},
    {"seles_money.2000", kNothingReads},
    {"seles_money.1000", kNothingReads},
    {"seles_money.500", kNothingReads},
    {"seles_money.100", kNothingReads},
    {"seles_money.50", kNothingReads},
    {"seles_money.20", kNothingReads},
    {"seles_money.10", kNothingReads},
    {"seles_money.5", kNothingReads},
    {"seles_money.2", kNothingReads},
    {"seles_money.1", kNothingReads},
    {"seles_money.0.5", kNothingReads},
    {"seles_return.rtn_net", "an older version's return line keeps none: its refund is read from its return's "
                             "net amount"},
    {"sale_draw.qty", "a return takes the line's draw record as unfit and shares out the sale's cost row"},
    {"sale_invoice.sih", kLineRecord},
    {"sale_invoice.avg_cost", kLineRecord},
    {"sale_invoice.last_cost", kLineRecord},
    {"seles_return.sih", kLineRecord},
    {"seles_return.avg12", kLineRecord},
    {"seles_return.last12", kLineRecord},
    {"purchase.sih", kLineRecord},
    {"purchase.avg", kLineRecord},
    {"puchase_return.sih", kLineRecord},
    {"puchase_return.avg", kLineRecord},
    {"puchase_return.last", kLineRecord},
    {"seles_return.ret_rate", kReturnLine},
    {"seles_return.rtn_amount", kReturnLine},
    {"puchase_return.Rtn_rate", kReturnLine},
    {"puchase_return.rtn_amount", kReturnLine},
    {"purchase.sell_cost", "a purchase line's selling price: its cost prints show it unknown"},
    {"new_item1.ROL_Qty", kItemFigure},
    {"new_item1.Ro_Qty", kItemFigure},
    {"new_item1.Cost_rate", kItemFigure},
    {"new_item1.Sell_rate", kItemFigure},
    {"non_item.cost_price", kNonItemPrice},
    {"non_item.sell_price", kNonItemPrice},
    {"stock_replas.pur_qty", kBatchFigure},
    {"stock_replas.sell_cost", kBatchFigure},
    {"seles_money.cash", kCashRecord},
    {"seles_money.balance", kCashRecord},
    {"total_cost.total_qty", kSnapshotTotal},
    {"total_cost.tatal_cost1", kSnapshotTotal},
    {"total_cost.total_sel_cost", kSnapshotTotal},
};

// The figure columns whose empty value is named as a note.
const std::set<std::string> kEmptyNotes = {"cost_total.pur_cost"};

// The odd texts a figure column stores as a figure: a figure, not named.
const std::map<std::string, const char*> kStoredAsFigures = {
    {"''", "blanks read 0"},
    {"'1.5E2'", "a number: the column keeps 150"},
    {"'05.12.2026'", "the database's own reading of a shown amount keeps 5.12 (a shop from before the number "
                     "checks)"},
};

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class StoredCheckSweep : public OddShop {
protected:
    // The rows of the copy that holds the odd text: by the family's number,
    // or (a table whose rows stand alone) by the text in its column.
    std::vector<std::string> srnos_of(const OddRow& row) {
        for (const Family& f : families())
            for (const Member& m : f.members)
                if (row.family == f.what && row.table == m.table && *m.key)
                    return column("SELECT srno FROM " + row.table + " WHERE [" + m.key + "] = '" + row.key + "'");
        const auto text = std::find_if(odd_texts().begin(), odd_texts().end(),
                                       [&](const OddText& t) { return row.text == t.name; });
        return column("SELECT srno FROM " + row.table + " WHERE [" + row.column + "] IS " + text->sql +
                      " AND srno > (SELECT min(srno) FROM " + row.table + ")");
    }
    // "NUMERIC", "DATE", "TIME" or "TEXT"
    std::string type_of(const OddRow& row) {
        return value("SELECT upper(type) FROM pragma_table_info('" + row.table + "') WHERE name = '" + row.column +
                     "'");
    }
};

}  // namespace

TEST_F(StoredCheckSweep, TheCheckNamesEachOddStoredValueAsAFaultOrANote) {
    build();
    std::ostringstream out, err;
    EXPECT_EQ(db::check_command(out, err), 1) << err.str();
    const std::vector<db::UnusableRow> found = db::stored_unusable(db::shop_database_file());
    EXPECT_NE(err.str().find(" stored row(s) listed above: the program cannot use them"), std::string::npos)
        << err.str();
    const auto notes = std::count_if(found.begin(), found.end(), [](const db::UnusableRow& r) { return r.note; });
    EXPECT_NE(out.str().find("tavrin-setup: " + std::to_string(notes) + " value(s) listed above as \"(a note)\""),
              std::string::npos)
        << out.str().substr(out.str().size() - std::min<std::size_t>(out.str().size(), 600));

    std::multimap<std::tuple<std::string, std::string, long long>, const db::UnusableRow*> named;
    for (const db::UnusableRow& r : found) named.emplace(std::tuple{lower(r.table), lower(r.column), r.srno}, &r);
    std::set<std::string> listed_seen;
    for (const OddRow& row : rows()) {
        SCOPED_TRACE(row.where() + " (" + row.family + (row.key.empty() ? "" : " " + row.key) + ")");
        const std::string col = row.table + "." + row.column;
        const std::string type = type_of(row);
        bool fault = false, note = false;
        for (const std::string& srno : srnos_of(row)) {
            const auto [first, last] = named.equal_range({lower(row.table), lower(row.column), std::stoll(srno)});
            for (auto it = first; it != last; ++it) (it->second->note ? note : fault) = true;
        }
        // what the check leaves unnamed, and why
        const char* unnamed = nullptr;
        if (const auto it = kNotRead.find(col); it != kNotRead.end()) {
            unnamed = it->second;
            listed_seen.insert(col);
        } else if (type == "TEXT" && row.text != "NULL") {
            unnamed = "a name may be any text its column holds";
        } else if (type == "NUMERIC" && kStoredAsFigures.count(row.text)) {
            // (a rule over several rows may name it all the same: a draw
            // row's cost that is not its sale's)
            continue;
        } else if (type == "NUMERIC" && row.text == "NULL" && kEmptyNotNamed.count(col)) {
            unnamed = kEmptyNotNamed.at(col);
            listed_seen.insert(col);
        }
        if (unnamed) {
            EXPECT_FALSE(fault || note) << "named by the check, though listed here as not: " << unnamed;
            continue;
        }
        if (type == "NUMERIC" && row.text == "NULL" && kEmptyNotes.count(col)) {
            EXPECT_TRUE(note && !fault) << "not named as a note";
            listed_seen.insert(col);
        } else {
            EXPECT_TRUE(fault) << (note ? "named as a note, not as a fault" : "not named by the check");
        }
    }
    // every line of the lists names a column the sweep fills
    for (const auto* list : {&kNotRead, &kEmptyNotNamed})
        for (const auto& [col, why] : *list) EXPECT_TRUE(listed_seen.count(col)) << col << ": no odd row there";
    for (const std::string& col : kEmptyNotes) EXPECT_TRUE(listed_seen.count(col)) << col << ": no odd row there";
}

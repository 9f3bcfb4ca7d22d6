// The searches of tavrin-setup --check: one SQL statement for each rule a
// stored row may break, table by table.
#include "platform/db/stored_check_rules.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

namespace db {

bool no_figure(const std::string& stored, Figure kind) {
    const auto f = figure(stored);
    if (!f) return true;
    const std::int64_t bound = kind == Figure::Money ? 100'000'000'000'000'000 : 100'000'000'000'000;
    return f->raw() <= -bound || f->raw() >= bound;
}

std::string bracket(const std::string& name) { return "[" + name + "]"; }

const std::vector<SettingColumns>& settings_columns() {
    static const std::vector<SettingColumns> list = {
        {"Setting_detals", "Code", false, {"Code", "Name", "Address1", "Address2", "T_No", "Fax", "Email", "web"}},
        {"setting_tax", nullptr, true, {"tax_vaile", "tax1", "tax2", "tax3", "total_tax"}},
        {"setting_print", nullptr, true, {"pos", "report", "cash"}},
        {"setting_genaral", nullptr, true, {"sele_money", "line1", "line2"}},
        {"setting_backup", nullptr, true,
         {"Backup1", "backup2", "ens_ask", "sell_inv", "file_qty", "datapath", "Auto_bak", "auto_time", "Auto_file"}},
        {"setting_Charcter", nullptr, true, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"setting_numer", nullptr, true,
         {"Sales Invoice", "Sales Return", "Purcheses Supply", "Purcheses Return", "Inventry Item", "Customer Code",
          "Supplyer Code"}},
        {"setting_username", "username", false, {"username", "password", "name"}},
    };
    return list;
}

std::vector<Search> searches() {
    std::vector<Search> out;
    // figures no reader can use (the database would refuse them today), read
    // as the program reads them: a text another tool wrote ("1,250.00 ") is
    // the figure it reads as; SQL passes over the numbers a whole unit
    // inside the bound, whose text reads within it whatever its last digits
    for (const auto& c : number_columns()) {
        const std::string col = bracket(c.column);
        const std::string inside = c.kind == Figure::Money ? "9999999999999" : "9999999999";
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), '' FROM " + c.table +
                           " WHERE " + col + " IS NOT NULL AND NOT (typeof(" + col + ") IN ('integer', 'real') AND " +
                           col + " > -" + inside + " AND " + col + " < " + inside + ")",
                       c.kind});
    }
    // lock flags: 0 or 1 (or nothing)
    for (const auto& [table, column] : {std::pair<std::string, std::string>{"new_item1", "lock"}, {"stock1", "lochs"}})
        out.push_back({table, "Item_code", column,
                       "SELECT srno, Item_code, " + column + ", 'not 0 or 1' FROM " + table + " WHERE " + column +
                           " IS NOT NULL AND trim(" + column + ") NOT IN ('0', '1')"});
    // prices kept to the cent; a batch's unit cost to four decimals (a
    // sales return that gives back a value its units do not divide makes
    // its batches at costs a ten-thousandth apart)
    for (const auto& c : number_columns()) {
        static const char* const prices[] = {"new_item1.Cost_rate",  "new_item1.Sell_rate",  "stock1.sell_price",
                                             "stock1.cost_price",    "non_item.cost_price",  "non_item.sell_price",
                                             "sale_invoice.sale_rate", "purchase.pur_cost",  "purchase.sell_cost",
                                             "stock_replas.sell_cost"};
        const std::string name = std::string(c.table) + "." + c.column;
        const bool unit_cost = name == "stock_replas.pur_cost";
        if (!unit_cost && std::find(std::begin(prices), std::end(prices), name) == std::end(prices)) continue;
        const std::string col = bracket(c.column);
        const std::string scale = unit_cost ? "10000" : "100";
        // the product's own rounding grows with the figure: a figure near
        // 1e9 times 10000 is off by a thousandth, a digit too many by a tenth
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), 'more than " +
                           (unit_cost ? "four" : "two") + " decimals' FROM " + c.table + " WHERE typeof(" + col +
                           ") = 'real' AND abs(" + col + ") < 1e13 AND abs(" + col + " * " + scale + " - round(" +
                           col + " * " + scale + ")) > max(1e-6, abs(" + col + " * " + scale + ") * 1e-15)"});
    }
    // every other figure kept to four decimals, as the program reads it: a
    // fifth decimal (a real another tool wrote) is read rounded, half to
    // even, and named with the figure it is read as
    for (const auto& c : number_columns()) {
        static const char* const own_rule[] = {"new_item1.Cost_rate",  "new_item1.Sell_rate",  "stock1.sell_price",
                                               "stock1.cost_price",    "non_item.cost_price",  "non_item.sell_price",
                                               "sale_invoice.sale_rate", "purchase.pur_cost",  "purchase.sell_cost",
                                               "stock_replas.sell_cost", "stock_replas.pur_cost"};
        const std::string name = std::string(c.table) + "." + c.column;
        if (std::find(std::begin(own_rule), std::end(own_rule), name) != std::end(own_rule)) continue;
        const std::string col = bracket(c.column);
        const std::string bound = c.kind == Figure::Money ? "1e17" : "1e14";  // in ten-thousandths
        out.push_back({c.table, c.key, c.column,
                       "SELECT srno, " + bracket(c.key) + ", CAST(" + col + " AS TEXT), 'more than four decimals: "
                       "read as ' || units_text(figure_units(" + col + ")) FROM " + c.table + " WHERE typeof(" + col +
                           ") IN ('real', 'text') AND abs(figure_units(" + col + ")) < " + bound +
                           " AND dropped_decimals(" + col + ")"});
    }
    // stock: never below nothing, and what the item's open batches hold
    out.push_back({"stock1", "Item_code", "Qty",
                   "SELECT srno, Item_code, CAST(Qty AS TEXT), 'negative stock' FROM stock1 "
                   "WHERE typeof(Qty) IN ('integer', 'real') AND Qty < 0"});
    // A sales return puts its units back into the item's batches as far as
    // they have room and leaves the rest out of them: stock may exceed what
    // the open batches hold by at most what customers brought back, and a
    // sale takes the batches first, so it never falls below them.
    // (each figure read and summed exactly, in ten-thousandths: figure_units)
    out.push_back({"stock1", "Item_code", "Qty",
                   "SELECT s.srno, s.Item_code, CAST(s.Qty AS TEXT), "
                   "'open batches hold ' || units_text(coalesce(b.held, 0)) || "
                   "CASE WHEN coalesce(r.back, 0) > 0 THEN ', sales returns brought back ' || units_text(r.back) "
                   "ELSE '' END FROM stock1 s "
                   "LEFT JOIN (SELECT item_code, sum(figure_units(pur_qty)) AS held FROM stock_replas "
                   "WHERE figure_units(pur_qty) > 0 GROUP BY item_code) b "
                   "ON b.item_code = s.Item_code "
                   "LEFT JOIN (SELECT item_code, sum(figure_units(rtn_qty)) AS back FROM seles_return "
                   "WHERE figure_units(rtn_qty) > 0 GROUP BY item_code) r "
                   "ON r.item_code = s.Item_code "
                   "WHERE abs(figure_units(s.Qty)) < 1e14 "
                   "AND (figure_units(s.Qty) < coalesce(b.held, 0) "
                   "OR figure_units(s.Qty) - coalesce(b.held, 0) > coalesce(r.back, 0))"});
    // every stock item its stock row: the codes above 100, read as the
    // program reads a code (stock_item::stock_code_sql), keep stock
    const auto stock_code = [](const std::string& column) {
        return "CAST(replace(replace(replace(replace(" + column + ", ' ', ''), char(9), ''), char(10), ''), "
               "char(13), '') AS NUMERIC) > 100";
    };
    out.push_back({"new_item1", "Item_code", "Item_code",
                   "SELECT n.srno, n.Item_code, n.Item_code, 'no stock row' FROM new_item1 n WHERE " +
                       stock_code("n.Item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM stock1 s WHERE s.Item_code = n.Item_code)"});
    // every sale of stock its cost row: without it the sale's cost is
    // unknown, and its goods would come back at none
    out.push_back({"sale_invoice", "sales_invoice", "sales_invoice",
                   "SELECT min(d.srno), d.sales_invoice, d.sales_invoice, 'stock sold, no cost row (cost_total)' "
                   "FROM sale_invoice d WHERE coalesce(d.sales_invoice, '') <> '' AND " +
                       stock_code("d.item") +
                       " AND NOT EXISTS (SELECT 1 FROM cost_total t WHERE t.sales_no = d.sales_invoice) "
                       "GROUP BY d.sales_invoice"});
    // every sale's draw rows what its cost row booked: the sale stores the
    // cost of what its lines drew, to the cent; draw rows that cost more or
    // less (a hand edit, another invoice's rows) are not the sale's, and
    // its returns share the cost row instead
    // (in hundred-millionths: a quantity's ten-thousandths times a cost's;
    // the cost row's figure left empty is a cost nobody stored, named with
    // the other empty figures below)
    out.push_back({"sale_draw", "sales_invoice", "unit_cost",
                   "SELECT d.first, d.sales_invoice, printf('%.2f', d.cost / 1e8), "
                   "'the invoice''s draw rows cost ' || printf('%.2f', d.cost / 1e8) || ', its cost row (cost_total) ' "
                   "|| printf('%.2f', t.booked / 1e4) FROM "
                   "(SELECT min(srno) AS first, sales_invoice, "
                   "sum(figure_units(qty) * coalesce(figure_units(unit_cost), 0)) AS cost, "
                   "sum(figure_units(qty) IS NULL OR (unit_cost IS NOT NULL AND figure_units(unit_cost) IS NULL)) "
                   "AS unusable FROM sale_draw GROUP BY sales_invoice) d "
                   "JOIN (SELECT srno, figure_units(totoa_pur) AS booked FROM cost_total) t "
                   "ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = d.sales_invoice) "
                   "WHERE d.unusable = 0 AND t.booked IS NOT NULL AND abs(d.cost - t.booked * 10000) > 500000"});
    // every return of stock its cost row: a return that stored none took
    // its units back and booked nothing for them
    out.push_back({"seles_return", "seles_return_code", "item_code",
                   "SELECT r.srno, r.seles_return_code, r.item_code, 'stock returned, no cost row (sales_rtn_cost)' "
                   "FROM seles_return r WHERE coalesce(r.seles_return_code, '') <> '' "
                   "AND typeof(r.rtn_qty) IN ('integer', 'real') AND r.rtn_qty > 0 AND " +
                       stock_code("r.item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM sales_rtn_cost t WHERE t.sel_no = r.Sold_code "
                       "AND t.sel_rtn_no = r.seles_return_code AND t.item_code = r.item_code)"});
    // an invoice's returns give back no more than its cost row booked: more
    // is cost of sales given back twice
    // (from the invoices that were returned, each cost row found by its
    // invoice's index)
    out.push_back({"cost_total", "sales_no", "totoa_pur",
                   "SELECT t.srno, t.sales_no, printf('%.2f', figure_units(t.totoa_pur) / 1e4), "
                   "'the invoice''s returns give back ' || printf('%.2f', g.back / 1e4) || "
                   "' (sales_rtn_cost), more than its cost row' FROM "
                   "(SELECT sel_no, sum(figure_units(total_cost)) AS back, sum(figure_units(total_cost) IS NULL) "
                   "AS unusable FROM sales_rtn_cost GROUP BY sel_no) g "
                   "JOIN cost_total t ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = g.sel_no) "
                   "WHERE g.unusable = 0 AND figure_units(t.totoa_pur) IS NOT NULL "
                   "AND g.back > figure_units(t.totoa_pur) + 50"});
    // and, all it sold back, no less: an older version's return that gave
    // back less than its units' cost by the sale's record leaves the rest,
    // which comes back by that record, short of the cost row (a return of
    // it that stored no cost row is named above, and gave its units back
    // unbooked)
    out.push_back({"cost_total", "sales_no", "totoa_pur",
                   "SELECT t.srno, t.sales_no, printf('%.2f', figure_units(t.totoa_pur) / 1e4), "
                   "'the invoice''s returns give back ' || printf('%.2f', g.back / 1e4) || "
                   "' (sales_rtn_cost) for all it sold, less than its cost row' FROM "
                   "(SELECT sel_no, sum(figure_units(total_cost)) AS back, sum(figure_units(total_cost) IS NULL) "
                   "AS unusable FROM sales_rtn_cost GROUP BY sel_no) g "
                   "JOIN cost_total t ON t.srno = (SELECT min(t2.srno) FROM cost_total t2 WHERE t2.sales_no = g.sel_no) "
                   "WHERE g.unusable = 0 AND figure_units(t.totoa_pur) IS NOT NULL "
                   "AND g.back < figure_units(t.totoa_pur) - 50 "
                   "AND NOT EXISTS (SELECT 1 FROM sale_invoice d WHERE d.sales_invoice = t.sales_no AND " +
                       stock_code("d.item") + " AND (figure_units(d.sale_qty) IS NULL "
                       "OR (SELECT sum(figure_units(e.sale_qty)) FROM sale_invoice e "
                       "WHERE e.sales_invoice = d.sales_invoice AND e.item = d.item) > "
                       "coalesce((SELECT sum(figure_units(r.rtn_qty)) FROM seles_return r "
                       "WHERE r.Sold_code = d.sales_invoice AND r.item_code = d.item), 0))) "
                   "AND NOT EXISTS (SELECT 1 FROM seles_return r WHERE r.Sold_code = t.sales_no "
                       "AND figure_units(r.rtn_qty) > 0 AND " + stock_code("r.item_code") +
                       " AND NOT EXISTS (SELECT 1 FROM sales_rtn_cost k WHERE k.sel_no = r.Sold_code "
                       "AND k.sel_rtn_no = r.seles_return_code AND k.item_code = r.item_code))"});
    // documents: their party once per document, every line's item
    struct Party {
        const char *table, *key, *column, *parties, *code, *what;
    };
    for (const Party& p : {Party{"sale_invoice", "sales_invoice", "cu_code", "new_custem1", "custem_code", "customer"},
                           Party{"seles_return", "seles_return_code", "cus_code", "new_custem1", "custem_code",
                                 "customer"},
                           Party{"purchase", "purchse_code", "suplier_code", "supplier1", "supplier_code", "supplier"},
                           Party{"puchase_return", "puchase_return_code", "suppli_code", "supplier1", "supplier_code",
                                 "supplier"}}) {
        const std::string col = p.column;
        out.push_back({p.table, p.key, col,
                       "SELECT min(d.srno), d." + std::string(p.key) + ", d." + col + ", 'no such " + p.what +
                           "' FROM " + p.table + " d WHERE coalesce(d." + col + ", '') <> '' AND NOT EXISTS "
                           "(SELECT 1 FROM " + p.parties + " x WHERE x." + p.code + " = d." + col + ") GROUP BY d." +
                           p.key + ", d." + col});
    }
    // a figure the lists and reports read left empty (NULL, as another tool
    // may write it): they show it unknown and their totals incomplete.
    // A document's figures from its first line (an invoice's tax and
    // discount too: an empty one says nothing of what was charged), the
    // line quantities the period reports add up from every line, the cost
    // of every purchase line (the item transactions, the inventory's value
    // and the reorder list read it), every sale line's quantity and rate
    // (the reprints, receipts and item transactions read the rate), the
    // cost rows the gross profit reads (an invoice's first, every returned
    // line's), every cost batch's cost (the inventory's averages read it),
    // every stock row's quantity and prices (the log-in's stock value, the
    // day end's without it and the inventory read them), and each day's
    // stock value (the day end and the month end read it)
    struct Listed {
        const char* table;
        const char* key;
        std::vector<const char*> columns;
        bool every_row = false;
    };
    for (const Listed& d :
         {Listed{"sale_invoice", "sales_invoice",
                 {"amount", "tex_amount", "less_discount", "gross_sell", "net_sale_amount", "total_qty"}},
          Listed{"sale_invoice", "sales_invoice", {"sale_qty", "sale_rate"}, true},
          Listed{"seles_return", "seles_return_code", {"Total_amount", "Adjustment", "net_amount", "total_qty"}},
          Listed{"seles_return", "seles_return_code", {"rtn_qty"}, true},
          Listed{"purchase", "purchse_code", {"Total_amount", "total_qty"}},
          Listed{"purchase", "purchse_code", {"pur_qty", "pur_cost"}, true},
          Listed{"puchase_return", "puchase_return_code", {"Total_amount", "returnmoney", "net_amount", "total_qty"}},
          Listed{"puchase_return", "puchase_return_code", {"rtn_qty"}, true},
          Listed{"cost_total", "sales_no", {"totoa_pur"}},
          Listed{"sales_rtn_cost", "sel_rtn_no", {"total_cost"}, true},
          Listed{"stock_replas", "puchase_code", {"pur_cost"}, true},
          Listed{"stock1", "Item_code", {"Qty", "cost_price", "sell_price"}, true},
          Listed{"total_cost", "date", {"total_balan_volus"}, true}}) {
        const std::string key = d.key;
        // (the first row of its document: sought for the few rows left
        // empty alone, by the document's index)
        const std::string first = d.every_row ? std::string()
                                              : " AND NOT EXISTS (SELECT 1 FROM " + std::string(d.table) + " x WHERE x." +
                                                    key + " = d." + key + " AND x.srno < d.srno)";
        for (const char* column : d.columns)
            out.push_back({d.table, key, column,
                           "SELECT d.srno, d." + key + ", 'NULL', 'empty (NULL): the lists and reports show it "
                           "unknown' FROM " + d.table + " d WHERE d." + bracket(column) + " IS NULL AND d." + key +
                               " IS NOT NULL" + first});
    }
    // the last unit cost a sale's cost row keeps, left empty: nothing
    // reads it (the gross profit and the returns read the row's total), and
    // older versions' and imported cost rows leave it so: a note
    out.push_back({"cost_total", "sales_no", "pur_cost",
                   "SELECT srno, sales_no, 'NULL', 'empty (NULL): the last unit cost kept with the sale''s cost, "
                   "which nothing reads (a note)', 1 FROM cost_total WHERE pur_cost IS NULL AND sales_no IS NOT NULL"});
    // a sold or returned non-inventory item may be in `non_item` alone (the
    // counter sells it from there); goods received name the item master
    for (const auto& [table, key, column, non_items] :
         {std::tuple<std::string, std::string, std::string, bool>{"sale_invoice", "sales_invoice", "item", true},
          {"seles_return", "seles_return_code", "item_code", true},
          {"purchase", "purchse_code", "item_code", false},
          {"puchase_return", "puchase_return_code", "itemcode", false}})
        out.push_back({table, key, column,
                       "SELECT d.srno, d." + key + ", d." + column + ", 'no such item' FROM " + table +
                           " d WHERE coalesce(d." + column + ", '') <> '' AND NOT EXISTS "
                           "(SELECT 1 FROM new_item1 x WHERE x.Item_code = d." + column + ")" +
                           (non_items ? " AND NOT EXISTS (SELECT 1 FROM non_item n WHERE n.item_code = d." + column + ")"
                                      : std::string())});
    // a non-inventory item sells from its `non_item` row, but is received
    // and listed by its item-master row (the settings write both)
    out.push_back({"non_item", "item_code", "item_code",
                   "SELECT n.srno, n.item_code, n.item_code, 'no item-master row: it cannot be received' "
                   "FROM non_item n WHERE coalesce(n.item_code, '') <> '' AND NOT EXISTS "
                   "(SELECT 1 FROM new_item1 x WHERE x.Item_code = n.item_code)"});
    // a name left empty (NULL, as an import leaves it): every list shows
    // it as an empty name; named so that the owner can fill it in
    for (const auto& [table, key, column] :
         {std::tuple<const char*, const char*, const char*>{"new_custem1", "custem_code", "newcustem"},
          {"supplier1", "supplier_code", "supplier_name"},
          {"new_item1", "Item_code", "New_item"},
          {"non_item", "item_code", "item"}})
        out.push_back({table, key, column,
                       std::string("SELECT srno, ") + key + ", 'NULL', 'empty (NULL): listed with an empty name' "
                           "FROM " + table + " WHERE " + column + " IS NULL"});
    // a document line without a date (NULL): the document lists and the
    // item's history list it with an empty date, but no report of a day or
    // a date range holds it; one without a number (NULL) the document lists
    // show with an empty number, but nothing can look it up by its number
    for (const auto& [table, key] : {std::pair<const char*, const char*>{"sale_invoice", "sales_invoice"},
                                     {"seles_return", "seles_return_code"},
                                     {"purchase", "purchse_code"},
                                     {"puchase_return", "puchase_return_code"}}) {
        out.push_back({table, key, "date",
                       std::string("SELECT srno, ") + key + ", 'NULL', 'empty (NULL): listed with an empty date, "
                           "in no date range' FROM " + table + " WHERE [date] IS NULL"});
        out.push_back({table, key, key,
                       std::string("SELECT srno, 'NULL', 'NULL', 'empty (NULL): listed with an empty number, which "
                                   "no search, return or reprint finds' FROM ") +
                           table + " WHERE " + key + " IS NULL"});
    }
    // settings in force with a column left empty (NULL, as another tool may
    // write it): the program reads it as empty; named so that the owner can
    // fill it in the settings window
    for (const SettingColumns& t : settings_columns()) {
        const std::string in_force = t.versioned ? " AND srno = (SELECT max(srno) FROM " + std::string(t.table) + ")"
                                                 : std::string();
        const std::string key = t.key ? std::string("coalesce(") + bracket(t.key) + ", '')" : "'in force'";
        for (const char* column : t.columns)
            out.push_back({t.table, t.key ? t.key : "", column,
                           "SELECT srno, " + key + ", 'NULL', 'empty (NULL): read as empty' FROM " + t.table +
                               " WHERE " + bracket(column) + " IS NULL" + in_force});
    }
    return out;
}

}  // namespace db

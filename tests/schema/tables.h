/*
 * Describes a database layout as constant data and does no database work itself. Two accessor
 * functions each build a list on their first call and then hand out a read-only reference to that
 * same list. The first list goes down from table to column to a kind, which says what values the
 * column takes and who supplies them. The second covers views and holds column names only, so it
 * says nothing about types or widths. Neither function depends on the other, so they can be called
 * in any order.
 */
#pragma once
// Every table of the shop database with every column the windows name, as
// data: the tests check a fresh database against it, column by column.
#include <string>
#include <vector>

namespace schema_data {

// The enumerators are unscoped, so the long lists below can write plain Key or Text, and code
// outside the namespace writes schema_data::Key. The kinds describe how a value behaves, not an
// SQL type name. Code that switches over them needs a new case whenever a kind is added here.
enum Kind {
    // Where a table has a Key, it is the first column and the only one of this kind, though
    // setting_numer spells it "Srno". Increasing promises order, not an unbroken run: 1, 2, 5
    // still fits, so a row count can't stand in for the last number.
    Key,    // srno given by the database, increasing
    // Not limited to the leading column: sale_draw starts with a Key srno and then has two Row
    // columns, line_no and batch. Code must therefore not take Row to mean "the srno column" or
    // expect at most one in a table.
    Row,    // srno written by the program (rights saves, report rows)
    // Ignoring case means "ab1" and "AB1" count as the same value, so a lookup by code finds
    // either spelling. The kind decides, not the column's name: sale_qty in sale_invoice is Num,
    // while seles_qty in tempry_save_sales is Text and has to be converted before any arithmetic.
    Text,   // text, compared ignoring case, at most `width` characters
    // Compare these as numbers, not as strings: 12.5 and 12.50 are equal as amounts but differ as
    // text. The kind carries no precision or scale, so a column that needs a fixed number of
    // decimals can't say so here.
    Num,    // amount or quantity: reads back as a number
    // With the year first and fixed-width parts, text in this form sorts in date order:
    // "2024/02/10" comes before "2024/11/01". Dropping the leading zeros would break that. Some
    // date-like columns are Text instead, such as Last_Pur_Date in Report_reoder_qty, so they are
    // not bound to this form.
    Day,    // date written "yyyy/mm/dd"
    // Two digits per part keep text order equal to time order: "09:05:00" sorts before "10:00:00",
    // while "9:05:00" would sort after it. No date is included, so ordering events across days
    // needs the Day column as well.
    Clock,  // time of day written "hh:mm:ss"
};

// Filled by position from the braces in the list below, so the order of the members is part of the
// format. {"username", Text, 50} sets name, kind and width in turn; a new member belongs at the
// end, with a default, or the existing entries stop compiling or change meaning.
struct Column {
    // Points at a string literal, which lives as long as the program, so nothing here owns or
    // frees it. Some names need quoting in SQL because they start with a digit, hold a space or
    // hold a dot, such as "5000", "SIH Qty" and "0.5".
    const char* name;
    // Has no default of its own: an entry written with just a name would still compile and get the
    // zero value, which is Key. Always spell the kind out.
    Kind kind;
    // Counts only for Text, where the list gives values from 10 to 400; the other kinds leave it
    // out and keep 0. The compiler does not catch a Text entry without a width, which would read
    // as room for no characters at all.
    int width = 0;
};

// Pairs a table name with its columns. The names mix upper and lower case, as in "Report_Month"
// and "report_supply", so keep the exact spelling when adding or looking up an entry.
struct Table {
    const char* name;
    // Keeps the columns in the order they are listed, with the srno column first in each table.
    std::vector<Column> columns;
};

// Being inline lets several source files include this header without duplicate definitions at link
// time, and they all share one list.
inline const std::vector<Table>& tables() {
    // Static, so the nested vectors are built once, on the first call, and later calls cost next
    // to nothing. Since C++11 that first build is also safe when several threads arrive together.
    static const std::vector<Table> list = {
        {"in_out",
         {{"srno", Key}, {"username", Text, 50}, {"in_out", Text, 10}, {"date", Day}, {"time", Clock}}},
        {"pass",
         {{"srno", Key}, {"username", Text, 50}}},
        {"sec_log",
         {{"srno", Key}, {"date", Day}, {"time", Clock}, {"name", Text, 100}}},
        {"total_cost",
         {{"srno", Key}, {"date", Day}, {"time", Clock}, {"total_qty", Num}, {"tatal_cost1", Num},
          {"total_sel_cost", Num}, {"total_balan_volus", Num}}},
        {"Setting_detals",
         {{"srno", Key}, {"Code", Text, 50}, {"Name", Text, 150}, {"Address1", Text, 200},
          {"Address2", Text, 200}, {"T_No", Text, 50}, {"Fax", Text, 50}, {"Email", Text, 150},
          {"web", Text, 200}}},
        {"setting_tax",
         {{"srno", Key}, {"tax_vaile", Num}, {"tax1", Num}, {"tax2", Num}, {"tax3", Num},
          {"total_tax", Num}}},
        {"setting_print",
         {{"srno", Key}, {"pos", Text, 255}, {"report", Text, 255}, {"cash", Text, 255}}},
        {"setting_genaral",
         {{"srno", Key}, {"sele_money", Text, 10}, {"line1", Text, 100}, {"line2", Text, 100}}},
        {"setting_backup",
         {{"srno", Key}, {"Backup1", Text, 255}, {"backup2", Text, 255}, {"ens_ask", Text, 20},
          {"sell_inv", Text, 20}, {"file_qty", Text, 10}, {"datapath", Text, 255},
          {"Auto_bak", Text, 20}, {"auto_time", Clock}, {"Auto_file", Text, 10}}},
        {"setting_Charcter",
         {{"srno", Key}, {"0", Text, 50}, {"1", Text, 50}, {"2", Text, 50}, {"3", Text, 50},
          {"4", Text, 50}, {"5", Text, 50}, {"6", Text, 50}, {"7", Text, 50}, {"8", Text, 50},
          {"9", Text, 50}, {"date", Day}, {"time", Clock}}},
        {"setting_numer",
         {{"Srno", Key}, {"Sales Invoice", Text, 50}, {"Sales Return", Text, 50},
          {"Purcheses Supply", Text, 50}, {"Purcheses Return", Text, 50}, {"Inventry Item", Text, 50},
          {"Customer Code", Text, 50}, {"Supplyer Code", Text, 50}}},
        {"non_item",
         {{"srno", Key}, {"item_code", Text, 50}, {"item", Text, 150}, {"cost_price", Num},
          {"sell_price", Num}, {"user", Text, 50}, {"date", Day}, {"time", Clock}}},
        {"setting_username",
         {{"srno", Key}, {"username", Text, 50}, {"password", Text, 255}, {"password1", Text, 255},
          {"name", Text, 150}}},
        {"pre_dis",
         {{"Srno", Row}, {"se", Text, 20}, {"sr", Text, 20}, {"pur", Text, 20}, {"purr", Text, 20},
          {"ni", Text, 20}, {"nc", Text, 20}, {"ns", Text, 20}, {"rde", Text, 20}, {"rme", Text, 20},
          {"ri", Text, 20}, {"rc", Text, 20}, {"rs", Text, 20}, {"rsel", Text, 20}, {"rsr", Text, 20},
          {"rpur", Text, 20}, {"rpr", Text, 20}, {"rroi", Text, 20}, {"rit", Text, 20},
          {"rgp", Text, 20}, {"sett", Text, 20}, {"back", Text, 20}, {"date", Day},
          {"username", Text, 50}}},
        {"pre_print",
         {{"srno", Row}, {"se", Text, 20}, {"sr", Text, 20}, {"pur", Text, 20}, {"pr", Text, 20},
          {"rde", Text, 20}, {"rme", Text, 20}, {"ri", Text, 20}, {"rc", Text, 20}, {"rs", Text, 20},
          {"rsel", Text, 20}, {"rse", Text, 20}, {"rpur", Text, 20}, {"rpr", Text, 20},
          {"rroi", Text, 20}, {"rit", Text, 20}, {"rgp", Text, 20}, {"date", Day},
          {"username", Text, 50}}},
        {"pre_edit",
         {{"srno", Row}, {"ri", Text, 20}, {"rc", Text, 20}, {"rs", Text, 20}, {"date", Day},
          {"username", Text, 50}}},
        {"backup_d",
         {{"srno", Key}, {"backup_w", Text, 50}, {"backup_u", Text, 50}, {"date", Day}, {"time", Clock},
          {"path", Text, 255}, {"file_name", Text, 255}, {"username", Text, 50}}},
        {"backup_coun",
         {{"srno", Key}, {"bbb", Clock}, {"date", Day}, {"seen_ahead", Day}}},
        {"new_item1",
         {{"srno", Key}, {"Item_code", Text, 50}, {"New_item", Text, 150}, {"ROL_Qty", Num},
          {"Ro_Qty", Num}, {"Cost_rate", Num}, {"lock", Text, 10}, {"Sell_rate", Num},
          {"user", Text, 50}, {"Date", Day}, {"time", Clock}}},
        {"stock1",
         {{"srno", Key}, {"Item_code", Text, 50}, {"new_item", Text, 150}, {"Qty", Num},
          {"lochs", Text, 10}, {"sell_price", Num}, {"cost_price", Num}}},
        {"new_custem1",
         {{"srno", Key}, {"srno1", Text, 50}, {"custem_code", Text, 50}, {"newcustem", Text, 150},
          {"address", Text, 200}, {"cite", Text, 100}, {"telephone", Text, 50}, {"chack", Text, 10},
          {"useaname", Text, 50}, {"date", Day}, {"time", Clock}}},
        {"supplier1",
         {{"srno", Key}, {"supplier_code", Text, 50}, {"supplier_name", Text, 150},
          {"address", Text, 200}, {"cite", Text, 100}, {"telephon", Text, 50}, {"chack", Text, 10},
          {"username", Text, 50}, {"date", Day}, {"time", Clock}}},
        {"sale_invoice",
         {{"srno", Key}, {"sales_invoice", Text, 50}, {"cu_code", Text, 50}, {"item", Text, 50},
          {"sale_qty", Num}, {"sale_rate", Num}, {"amount", Num}, {"less_discount", Num},
          {"tex_amount", Num}, {"gross_sell", Num}, {"total_qty", Num}, {"net_sale_amount", Num},
          {"sih", Num}, {"avg_cost", Num}, {"last_cost", Num}, {"report", Text, 10}, {"wfrom", Text, 50},
          {"date", Day}, {"time", Clock}, {"user_name", Text, 50}}},
        {"cost_total",
         {{"srno", Key}, {"sales_no", Text, 50}, {"totoa_pur", Num}, {"pur_qty", Num}, {"pur_cost", Num}}},
        {"seles_money",
         {{"srno", Key}, {"seles_invoice", Text, 50}, {"cash", Num}, {"balance", Num},
          {"total_item", Num}, {"total_qty", Num}, {"5000", Num}, {"2000", Num}, {"1000", Num},
          {"500", Num}, {"100", Num}, {"50", Num}, {"20", Num}, {"10", Num}, {"5", Num}, {"2", Num},
          {"1", Num}, {"0.5", Num}}},
        {"tempry_save_sales",
         {{"srno", Key}, {"seles_inv", Text, 50}, {"code", Text, 50}, {"custem", Text, 150},
          {"addere", Text, 400}, {"item_code", Text, 50}, {"item_name", Text, 150},
          {"seles_qty", Text, 50}, {"seles_rate", Text, 50}, {"amount", Text, 50}, {"avrg", Text, 50},
          {"last_cost", Text, 50}, {"tota_sele_amt", Text, 50}, {"tex", Text, 50}, {"gorss", Text, 50},
          {"discoun", Text, 50}, {"net_amount", Text, 50}, {"till", Text, 100}, {"user_name", Text, 50}}},
        {"purchase",
         {{"srno", Key}, {"purchse_code", Text, 50}, {"suplier_code", Text, 50}, {"item_code", Text, 50},
          {"cost_code", Text, 50}, {"pur_qty", Num}, {"pur_cost", Num}, {"sell_cost", Num},
          {"Total_amount", Num}, {"total_qty", Num}, {"sih", Num}, {"avg", Num}, {"date", Day},
          {"time", Clock}, {"user", Text, 50}}},
        {"stock_replas",
         {{"srno", Key}, {"puchase_code", Text, 50}, {"item_code", Text, 50}, {"pur_qty", Num},
          {"pur_cost", Num}, {"sell_cost", Num}}},
        {"temparli_purchse",
         {{"srno", Key}, {"purchse_code", Text, 50}, {"suplier_code", Text, 50},
          {"supplier_name", Text, 150}, {"supplier_add", Text, 400}, {"item_code", Text, 50},
          {"item_name", Text, 150}, {"cost_code", Text, 50}, {"pur_qty", Text, 50},
          {"pur_cost", Text, 50}, {"sell_cost", Text, 50}, {"avg", Text, 50}, {"user", Text, 50},
          {"till", Text, 100}}},
        {"doc_number",
         {{"srno", Key}, {"kind", Text, 50}, {"number", Text, 50}}},
        {"seles_return",
         {{"srno", Key}, {"seles_return_code", Text, 50}, {"item_code", Text, 50},
          {"Sold_code", Text, 50}, {"rtn_qty", Num}, {"cus_code", Text, 50}, {"ret_rate", Num},
          {"Adjustment", Num}, {"net_amount", Num}, {"Total_amount", Num}, {"total_qty", Num},
          {"sih", Num}, {"avg12", Num}, {"last12", Num}, {"date", Day}, {"time", Clock},
          {"user", Text, 50}, {"rtn_amount", Num}, {"rtn_net", Num}}},
        {"sales_rtn_cost",
         {{"srno", Key}, {"sel_no", Text, 50}, {"sel_rtn_no", Text, 50}, {"total_qty", Num},
          {"total_cost", Num}, {"item_code", Text, 50}}},
        // line_no and batch are whole numbers the program writes (a line's
        // place on its invoice, a batch's srno)
        {"sale_draw",
         {{"srno", Key}, {"sales_invoice", Text, 50}, {"line_no", Row}, {"item_code", Text, 50},
          {"batch", Row}, {"qty", Num}, {"unit_cost", Num}}},
        {"puchase_return",
         {{"srno", Key}, {"puchase_return_code", Text, 50}, {"itemcode", Text, 50},
          {"pur_supply", Text, 50}, {"rtn_qty", Num}, {"returnmoney", Num}, {"suppli_code", Text, 50},
          {"Rtn_rate", Num}, {"total_amount", Num}, {"total_qty", Num}, {"net_amount", Num},
          {"sih", Num}, {"avg", Num}, {"last", Num}, {"date", Day}, {"time", Clock}, {"user", Text, 50},
          {"rtn_amount", Num}}},
        {"report_inventy_item",
         {{"srno", Row}, {"Code", Text, 50}, {"Item", Text, 150}, {"SIH Qty", Num}, {"Sell Rate", Num},
          {"Last Cost", Num}, {"Avrg Cost", Num}, {"Last Date Pur", Day}, {"Last Date Sold", Day},
          {"Avrg Qty Sold PM", Num}, {"SIH Cost Value", Num}, {"ROL Qty", Num}}},
        {"Report_reoder_qty",
         {{"Srno", Row}, {"Item_Code", Text, 50}, {"Item", Text, 150}, {"Supplier", Text, 150},
          {"SIH_Qty", Num}, {"Last_Pur_Date", Text, 50}, {"Last_Pur_Qty", Num}, {"Last_Pur_Rate", Num},
          {"Amount", Num}}},
        {"report_seles_invoice",
         {{"Srno", Row}, {"Invoice", Text, 50}, {"Customer", Text, 150}, {"Date", Day},
          {"Total_Amount", Num}, {"Tax_Amount", Num}, {"Gross_Amount", Num}, {"Discount", Num},
          {"Net_Amount", Num}, {"Sales_Rtn_Amt", Num}}},
        {"report_seles_Rtn",
         {{"Srno", Row}, {"Sales_Rtn", Text, 50}, {"Customer", Text, 150}, {"Date", Day},
          {"Total_Refund_Am", Num}, {"Total_Rtn_Qty", Num}, {"Sales_Inv", Text, 50},
          {"Sales_Inv_Date", Day}, {"Sales_Inv_Amt", Num}, {"Sales_Inv_Qty", Num}}},
        {"report_pur_supplier",
         {{"srno", Row}, {"Pur_Supply", Text, 50}, {"Supplier", Text, 150}, {"Date", Day},
          {"Pur_Supply_Amt", Num}, {"Pur_Suppy_Qty", Num}, {"Pur_Return", Text, 50},
          {"Pur_Return_Date", Text, 50}, {"Pur_Return_Amt", Num}, {"Pur_Return_Qty", Num}}},
        {"Report_pur_ren",
         {{"srno", Row}, {"Pur_Rtn", Text, 50}, {"Supplier", Text, 150}, {"date", Day},
          {"Total_refund_Amt", Num}, {"Total_rtn_qty", Num}, {"Pur_supply", Text, 50},
          {"Pur_sub_date", Day}, {"Pur_sub_Amt", Num}, {"Pur_sup_Qty", Num}}},
        {"report_custam",
         {{"srno", Row}, {"Code", Text, 50}, {"Customer", Text, 150}, {"Address", Text, 200},
          {"City", Text, 100}, {"Tel No", Text, 50}, {"Total Sales", Num}, {"Avrg Sales PM", Num},
          {"Last Date Sold", Text, 50}}},
        {"report_supply",
         {{"srno", Row}, {"Code", Text, 50}, {"Supplier", Text, 150}, {"Address", Text, 200},
          {"City", Text, 100}, {"Tel_No", Text, 50}, {"Total_Pur", Num}, {"Avrg_Pur_PM", Num},
          {"Last_Date_Pur", Text, 50}}},
        {"Report_item_trn",
         {{"srno", Row}, {"Date", Day}, {"time", Clock}, {"Sales_Inv", Text, 50},
          {"Sales_Rtn", Text, 50}, {"Pur_Sup", Text, 50}, {"Pur_Rtn", Text, 50}, {"Sell_Rate", Num},
          {"Sales_Rtn_Rate", Num}, {"Pur_Sup_Rate", Num}, {"Pur_Rtn_Rate", Num}, {"Sell_Qty", Num},
          {"Sales_Rtn_Qty", Num}, {"Pur_Sup_Qty", Num}, {"Pur_Rtn_Qty", Num}, {"Bal_SIH_Qty", Num},
          {"Avrg_Cost", Num}, {"SIH_Cost_Value", Num}}},
        {"Report_Month",
         {{"srno", Row}, {"date", Day}, {"Sales", Num}, {"Sale_Rtn", Num}, {"Purchase", Num},
          {"Pur_Rtn", Num}, {"Invoice", Num}, {"Sel_Rtn", Num}, {"Pur_inv", Num}, {"Pur_Rtn_inv", Num},
          {"Sel_Qty", Num}, {"Sel_Rtn_Qty", Num}, {"Pur_Qty", Num}, {"Pur_Rtn_Qty", Num},
          {"Tax_Amt", Num}, {"Disc_Given", Num}, {"Actual_Sales", Num}, {"Actual_Pur", Num},
          {"SIH_Cost_Value", Num}}},
        {"Report_Gross_frofit",
         {{"srno", Row}, {"Invoice", Text, 50}, {"Customer", Text, 150}, {"Date", Day},
          {"Total_Amount", Num}, {"Tax_Amount", Num}, {"Gross_Amount", Num}, {"Discount", Num},
          {"Net_Amoun", Num}, {"Sales_Returns", Num}, {"Total_Cost", Num}, {"Gross_Frofit", Num}}},
    };
    // The reference stays valid after the call because the list is not a local copy. Callers can
    // loop over it directly; binding it to a plain auto variable would copy every table.
    return list;
}

// Kept apart from Table because a view is described by names alone. A trailing "1" does not tell
// the two apart: new_item1 is a table and new_item a view, while purchase is a table and purchase1
// a view.
struct View {
    const char* name;
    // A minimum, so extra columns in the view are no mismatch and a test should look up each name
    // rather than compare counts. The entries are pointers: comparing two with == compares
    // addresses, so use strcmp or a std::string to compare the text.
    std::vector<const char*> columns;  // at least these
};

// Built and shared in the same way as the table list, but separate from it, so a loop over the
// tables never meets a view.
inline const std::vector<View>& views() {
    // The stock entry holds pairs that differ only in case, "new_item" with "New_item" and "Qty"
    // with "qty". A lookup that ignores case finds one column for both spellings, so the length of
    // this list is not a count of distinct columns.
    static const std::vector<View> list = {
        {"stock", {"srno", "Item_code", "new_item", "New_item", "Qty", "qty", "lochs", "sell_price", "cost_price"}},
        {"new_item", {"srno", "Item_code", "New_item", "ROL_Qty", "Ro_Qty", "Cost_rate", "lock", "Sell_rate",
                      "user", "Date", "time"}},
        {"new_custem", {"srno", "custem_code", "newcustem", "address", "cite", "telephone"}},
        {"supplier", {"srno", "supplier_code", "supplier_name", "address", "cite", "telephon"}},
        {"stock_replas1", {"srno", "puchase_code", "item_code", "pur_qty", "pur_cost", "sell_cost"}},
        {"purchase1", {"srno", "purchse_code", "item_code", "pur_qty", "pur_cost"}},
        {"puchase_return1", {"srno", "itemcode", "pur_supply", "rtn_qty"}},
        {"reoder", {"srno", "Item_code", "New_item", "qty", "Ro_Qty", "Cost_rate"}},
        {"non_item1", {"srno", "Item_code", "item", "cost_price", "sell_price"}},
    };
    return list;
}

}  // namespace schema_data

// The four members of the document lists, as data.
#include "form/reports/doclist.h"
#include "form/reports/return_sums.h"

namespace doclist {

namespace {
// Describes the four document lists (sales invoices, sales returns, purchases, purchase returns)
// as constant data: where each column and total comes from, what is printed, and which templates,
// captions and window options go with it. Each list is one Spec, built inside its own function on
// the first call and handed out by reference from then on. members() gathers the addresses of the
// four, and member_of_code() searches that list for a caller code. Inside a Spec, the print lists
// point at columns and totals by position, and the columns name database fields and sums by plain
// strings, so related entries have to be changed together.
constexpr int L = ui::lvwColumnLeft, R = ui::lvwColumnRight, C = ui::lvwColumnCenter;
// List::All in the form trim_in takes. The link of the sales returns and the party of the purchase
// returns use it; the other links and parties leave trim_in at its default.
constexpr unsigned kAll = bit(List::All);
// what every return of an invoice gave back and took back, each line once
constexpr LinkSum kReturnSums[] = {{"refunds", &return_sums::refund_units, &return_sums::refund_left},
                                   {"returned", &return_sums::qty_units, &return_sums::qty_left}};
// what every return of a purchase sent back, each return once
constexpr LinkSum kSupplierReturnSums[] = {
    {"sent_back", &return_sums::sent_back_units, &return_sums::sent_back_left},
    {"sent_back_qty", &return_sums::sent_back_qty_units, &return_sums::sent_back_qty_left}};
}  // namespace

// The link runs from an invoice to its returns: sales_invoice is matched with Sold_code in
// seles_return, and one invoice can have several. The return's number and date come From::Link, so
// from one return, while "refunds" and "returned" come From::LinkSum, over all of them: with
// returns of 100 and then 50, the row has the first return's number beside an amount of 150. Those
// two strings must be spelled as in kReturnSums, both in the columns and in the totals, and the
// compiler does not check this.
const Spec& invoices() {
    // print_columns, party_col and print_totals count from 0 into columns and totals. Column 0,
    // "a", holds the invoice number a second time, so "Invoice" is 1, party_col 2 is "Customer"
    // and Sales_Rtn_Amt at 12 is "Sal Rtn Amt"; t_returns at 5 is labseles_retun_amount. A column
    // added before these shifts them all by one and still compiles, so the numbers must be moved
    // by hand. The members must also stay in the order Spec declares them, as designated
    // initializers require.
    static const Spec s{
        .window = "frmseles_invoice_report",
        .caller_code = "1",
        .kind = documents::Kind::Sales,
        .table = documents::table(documents::Kind::Sales).name,
        .number = documents::table(documents::Kind::Sales).number,
        .party = {.doc_field = "cu_code", .table = "new_custem1", .key = "custem_code", .name = "newcustem"},
        // an invoice's returns: the first one's number and date, and what
        // every return of it gave back and took back, each line once
        .link = {.doc_field = "sales_invoice", .table = "seles_return", .key = "Sold_code", .few = true,
                 .sums = kReturnSums},
        .columns =
            {
                {"a", L, From::Doc, "sales_invoice"},
                {"Invoice", L, From::Doc, "sales_invoice"},
                {"Customer", L, From::Party, "newcustem"},
                {"Date", C, From::Doc, "date", Show::Date},
                {"Time", C, From::Doc, "time", Show::Time},
                {"Total Amount", R, From::Doc, "amount", Show::Figure},
                {"Tax Amt", R, From::Doc, "tex_amount", Show::Figure},
                {"Gross Amt", R, From::Doc, "gross_sell", Show::Figure},
                {"Discount", R, From::Doc, "less_discount", Show::Figure},
                {"Net Inv Amt", R, From::Doc, "net_sale_amount", Show::Figure},
                {"Sales Rtn", C, From::Link, "seles_return_code"},
                {"Sal Rtn Date", C, From::Link, "date", Show::Date},
                {.header = "Sal Rtn Amt", .align = R, .from = From::LinkSum, .field = "refunds",
                 .show_in_all = Show::Money},
                {.header = "Sal Rtn Qty", .align = C, .from = From::LinkSum, .field = "returned",
                 .show_in_all = Show::Number},
            },
        .totals =
            {
                {.label = "labtotal_amount", .from = From::Doc, .field = "amount", .format = "#,###.00"},
                {.label = "labtex_amount", .from = From::Doc, .field = "tex_amount", .format = "#,###.00"},
                {.label = "labgross_amount", .from = From::Doc, .field = "gross_sell", .format = "#,###.00",
                 .alt_list = List::Pattern, .alt_format = "#.00"},
                {.label = "labDiscount", .from = From::Doc, .field = "less_discount", .format = "#,###.00"},
                {.label = "labnet_inv_amount", .from = From::Doc, .field = "net_sale_amount", .format = "#,###.00"},
                {.label = "labseles_retun_amount", .from = From::LinkSum, .field = "refunds", .format = "#,###.00"},
                {.label = "labseles_retun_qty", .from = From::LinkSum, .field = "returned", .format = ""},
            },
        .procedures = {"sel_inv", "sel_short", "sel_date_short", "seles_date", "seles_in_renge", "seles_cut"},
        .print_right = "rsel",
        .print_table = "report_seles_invoice",
        .print_srno = "Srno",
        .print_columns =
            {
                {"Invoice", 1},
                {"Customer", 2},
                {"[Date]", 3, true},
                {"Total_Amount", 5},
                {"Tax_Amount", 6},
                {"Gross_Amount", 7},
                {"Discount", 8},
                {"Net_Amount", 9},
                {"Sales_Rtn_Amt", 12},
            },
        .print_totals = {{"t_amount", 0}, {"t_tax", 1}, {"t_gross", 2}, {"t_discount", 3}, {"t_net", 4},
                         {"t_returns", 5}},
        .templates = {"seles_invoice_inv.rpt", "seles_invoice_date.rpt", "seles_invoice_inv1.rpt",
                      "seles_invoice_cus.rpt"},
        .formula_names = {"frange", "fdate", "finv", "fcus"},
        .party_col = 2,
        .one_doc_template = "sel_cost.rpt",
        .one_doc_selection = "{sale_invoice.sales_invoice}  =",
        .range_caption = "Enter Sales Invoice Range",
        .range_from_caption = "Sales Inv # From",
        .range_to_caption = "Sales Inv # To",
    };
    // The object lives until the program ends, which is why members() can keep its address. It is
    // const and shared by all callers, so anything that varies from window to window has to be
    // held elsewhere.
    return s;
}

// The link of invoices() turned round: Sold_code of the return is matched with sales_invoice in
// sale_invoice, so several rows can lead to the same invoice. That is why the two invoice totals
// set once_per_link: an invoice of 500 with two returns listed adds 500 to labseles_inv_amount,
// not 1000, although both rows show 500. The totals over the return's own fields need no such
// mark, since they belong to the row itself.
const Spec& sales_returns() {
    // Not every total is printed: print_totals takes 0, 3, 4 and 5, leaving out the adjustment (1)
    // and the net amount (2), just as print_columns leaves out columns 5 and 6. Positions
    // therefore cannot be renumbered as a plain run. one_doc_selection ends at its equals sign and
    // is only the first half of a condition; it needs a document number after it. This is the only
    // one of the four that sets range_flag.
    static const Spec s{
        .window = "frmsales_return_report",
        .caller_code = "2",
        .kind = documents::Kind::SalesReturns,
        .table = documents::table(documents::Kind::SalesReturns).name,
        .number = documents::table(documents::Kind::SalesReturns).number,
        .party = {.doc_field = "cus_code", .table = "new_custem1", .key = "custem_code", .name = "newcustem"},
        .link = {.doc_field = "Sold_code", .table = "sale_invoice", .key = "sales_invoice", .trim_in = kAll},
        .columns =
            {
                {"Sales Rtn", L, From::Doc, "seles_return_code"},
                {"Customer", L, From::Party, "newcustem"},
                {"Date", C, From::Doc, "date", Show::Date},
                {"Time", C, From::Doc, "time", Show::Time},
                {"Total Ref Amt", R, From::Doc, "Total_amount", Show::Figure},
                {"Adjustment", R, From::Doc, "Adjustment", Show::Figure},
                {"Net Amt", R, From::Doc, "net_amount", Show::Figure},
                {"Total Rtn Qty", C, From::Doc, "total_qty", Show::Figure},
                {"Sal Inv ", C, From::Link, "sales_invoice"},
                {"Sal Inv Date", C, From::Link, "date", Show::Date},
                {"Sal Inv Amt", R, From::Link, "net_sale_amount", Show::Money},
                {"Sal Inv Qty", C, From::Link, "total_qty", Show::Number},
            },
        .totals =
            {
                {.label = "labtotal_return_amount", .from = From::Doc, .field = "Total_amount", .format = "#,###.00"},
                {.label = "labAdjustment", .from = From::Doc, .field = "Adjustment", .format = "#,###.00"},
                {.label = "labnet_amount", .from = From::Doc, .field = "net_amount", .format = "#,###.00"},
                {.label = "labsales_return_qty", .from = From::Doc, .field = "total_qty", .format = "",
                 .blank_unset = true},
                // each invoice once, however many returns of it are listed
                {.label = "labseles_inv_amount", .from = From::Link, .field = "net_sale_amount", .format = "#,###.00",
                 .once_per_link = true},
                {.label = "labseles_inv_qty", .from = From::Link, .field = "total_qty", .format = "",
                 .once_per_link = true},
            },
        .procedures = {"sales_rutn", "sales_rtn_in", "sales_rtn_date", "sales_retun_date", "sales_rnt_cha",
                       "sel_ret_cus"},
        .empty_all_clears_list = false,
        .all_sets_range_button = true,
        .print_right = "rse",
        .print_table = "report_seles_Rtn",
        .print_srno = "Srno",
        .print_columns =
            {
                {"Sales_Rtn", 0},
                {"Customer", 1},
                {"[Date]", 2, true},
                {"Total_Refund_Am", 4},
                {"Total_Rtn_Qty", 7},
                {"Sales_Inv", 8},
                {"Sales_Inv_Date", 9, true},
                {"Sales_Inv_Amt", 10},
                {"Sales_Inv_Qty", 11},
            },
        .print_totals = {{"refund", 0}, {"qty", 3}, {"invoiced", 4}, {"inv_qty", 5}},
        .templates = {"seles_rtn.rpt", "seles_rtn_date.rpt", "seles_rtn_inv.rpt", "seles_rtn_cus.rpt"},
        .formula_names = {"frange", "fdate", "finv", "fcus"},
        .party_col = 1,
        .one_doc_template = "Sel_rtn_cost.rpt",
        .one_doc_selection = "{seles_return.seles_return_code}  =",
        .range_caption = "Enter Sales Return Range",
        .range_from_caption = "Sales Rtn # From",
        .range_to_caption = "Sales Rtn # To",
        .range_flag = "labch",
    };
    return s;
}

// Linked like invoices(), from a purchase to its possibly several returns, but with sums_once_per
// set to PurchaseReturns. The sums here are figures of a whole return, not of its lines, so they
// must not be repeated for each line: a return of 90 with three lines adds 90, not 270. The
// invoice sums are taken line by line and leave this member unset.
const Spec& purchases() {
    // Three print columns hold dates or could seem to, yet only "[Date]" carries the true mark;
    // Pur_Return_Date must stay without it, because the templates expect the text as shown. The
    // columns for "sent_back" and "sent_back_qty" give Show::Money and Show::Number as their
    // ordinary form, whereas the matching invoice columns set only show_in_all. year_sets_to_today
    // and year_forward_shows_error are set in this list alone, so copying this block for a new
    // list brings those window habits along.
    static const Spec s{
        .window = "frmpuchase_report",
        .caller_code = "3",
        .kind = documents::Kind::Purchases,
        .table = documents::table(documents::Kind::Purchases).name,
        .number = documents::table(documents::Kind::Purchases).number,
        .party = {.doc_field = "suplier_code", .table = "supplier1", .key = "supplier_code",
                  .name = "supplier_name"},
        // a purchase's returns: the first one's number and date, and what
        // every return of it sent back, each return once
        .link = {.doc_field = "purchse_code", .table = "puchase_return", .key = "pur_supply", .few = true,
                 .sums = kSupplierReturnSums, .sums_once_per = documents::Kind::PurchaseReturns},
        .columns =
            {
                {"Pur Supply", L, From::Doc, "purchse_code"},
                {"Supplier", L, From::Party, "supplier_name"},
                {"Date", C, From::Doc, "Date", Show::Date},
                {"Time", C, From::Doc, "Time", Show::Time},
                {"Pur Supply Amt", R, From::Doc, "Total_amount", Show::Figure},
                {"Pur Qty", C, From::Doc, "total_qty", Show::Figure},
                {"Pur Rtn", R, From::Link, "puchase_return_code"},
                {" Rtn  Date", C, From::Link, "Date", Show::Date},
                {" Rtn Amt", R, From::LinkSum, "sent_back", Show::Money},
                {" Rtn Qty", C, From::LinkSum, "sent_back_qty", Show::Number},
            },
        .totals =
            {
                {.label = "labpuchase_amount", .from = From::Doc, .field = "Total_amount", .format = "#,###.00"},
                {.label = "labpuchase_qty", .from = From::Doc, .field = "total_qty", .format = "", .blank_unset = true},
                {.label = "labpuchase_rtn_amount", .from = From::LinkSum, .field = "sent_back", .format = "#,###.00"},
                {.label = "labpuchase_rtn_qty", .from = From::LinkSum, .field = "sent_back_qty", .format = ""},
            },
        .procedures = {"seles_pue", "puchase_inv", "pur_date", "purchase_set", "pur_inv_renge", "purcha_supply"},
        .empty_all_clears_list = true,
        .all_sets_range_button = false,
        .year_sets_to_today = false,
        .year_forward_shows_error = true,
        .print_right = "rpur",
        .print_table = "report_pur_supplier",
        .print_srno = "srno",
        .print_columns =
            {
                {"Pur_Supply", 0},
                {"Supplier", 1},
                {"[Date]", 2, true},
                {"Pur_Supply_Amt", 4},
                {"Pur_Suppy_Qty", 5},
                {"Pur_Return", 6},
                {"Pur_Return_Date", 7},  // as shown: the templates read it so
                {"Pur_Return_Amt", 8},
                {"Pur_Return_Qty", 9},
            },
        .print_totals = {{"amount", 0}, {"qty", 1}, {"returned", 2}, {"returned_qty", 3}},
        .templates = {"puchase_inv.rpt", "puchase_date.rpt", "puchase_inv1.rpt", "puchase_supply.rpt"},
        .formula_names = {"frange", "fdate", "finv", "fsupply"},
        .party_col = 1,
        .one_doc_template = "pur_inv_cost.rpt",
        .one_doc_selection = "{purchase.purchse_code} =",
        .range_caption = "Enter Pur Supply Range",
        .range_from_caption = "Pur Supply # From",
        .range_to_caption = "Pur Supply # To",
    };
    return s;
}

// The reverse of the purchases link: pur_supply of the return is matched with purchse_code in
// purchase, and the purchase totals again count each purchase once. The cells mix two forms: by
// put_figure(), a stored 1250.5 comes out through "#,###.00" as 1,250.50 in "Total Ref Amt" and
// "Net Amt" (Show::Money), but as 1250.5 in "Adjustment" (Show::Figure), with the desktop's marks
// in both.
const Spec& purchase_returns() {
    // Total_refund_Amt is filled from column 6, the net amount, and its total "refund" from totals
    // position 2, labnet_amount. The two must move together, or the printed total would no longer
    // be the sum of the column above it. The adjustment total has a second format for List::Date
    // without the thousands mark, so 12500.5 reads 12500.50 there and 12,500.50 in the other
    // lists. All four formula names are "frange", unlike the other members, which name four
    // different ones.
    static const Spec s{
        .window = "frmpur_rtn_report",
        .caller_code = "4",
        .kind = documents::Kind::PurchaseReturns,
        .table = documents::table(documents::Kind::PurchaseReturns).name,
        .number = documents::table(documents::Kind::PurchaseReturns).number,
        .party = {.doc_field = "suppli_code", .table = "supplier1", .key = "supplier_code",
                  .name = "supplier_name", .trim_in = kAll},
        .link = {.doc_field = "pur_supply", .table = "purchase", .key = "purchse_code"},
        .columns =
            {
                {"Pur Rtn", L, From::Doc, "puchase_return_code"},
                {"Supplier", L, From::Party, "supplier_name"},
                {"Date", C, From::Doc, "date", Show::Date},
                {"Time", C, From::Doc, "time", Show::Time},
                {"Total Ref Amt", R, From::Doc, "Total_amount", Show::Money},
                {"Adjustment", R, From::Doc, "returnmoney", Show::Figure},
                {"Net Amt", R, From::Doc, "net_amount", Show::Money},
                {"Total Rtn Qty", C, From::Doc, "total_qty", Show::Figure},
                {"Pur Sup", C, From::Link, "purchse_code"},
                {"Pur Sup Date", C, From::Link, "date", Show::Date},
                {"Pur Amt", R, From::Link, "Total_amount", Show::Money},
                {"Pur Qty", C, From::Link, "total_qty", Show::Number},
            },
        .totals =
            {
                {.label = "labretun_amoun", .from = From::Doc, .field = "Total_amount", .format = "#,###.00"},
                {.label = "labAdjustment", .from = From::Doc, .field = "returnmoney", .format = "#,###.00",
                 .alt_list = List::Date, .alt_format = "#.00"},
                {.label = "labnet_amount", .from = From::Doc, .field = "net_amount", .format = "#,###.00"},
                {.label = "labrutan_qty", .from = From::Doc, .field = "total_qty", .format = "", .blank_unset = true},
                // each purchase once, however many returns of it are listed
                {.label = "labpur_amount", .from = From::Link, .field = "Total_amount", .format = "#,###.00",
                 .once_per_link = true},
                {.label = "labpur_qty", .from = From::Link, .field = "total_qty", .format = "", .once_per_link = true},
            },
        .procedures = {"rtn_home", "rtn_inv", "rtn_date", "rtn_date_set", "rtn_inv_renge", "sel_ret_supp"},
        .empty_all_clears_list = true,
        .all_sets_range_button = true,
        .print_right = "rpr",
        .print_table = "Report_pur_ren",
        .print_srno = "srno",
        .print_columns =
            {
                {"Pur_Rtn", 0},
                {"Supplier", 1},
                {"[date]", 2, true},
                {"Total_refund_Amt", 6},  // the "Net Amt" column: the templates read it so
                {"Total_rtn_qty", 7},
                {"Pur_supply", 8},
                {"Pur_sub_date", 9, true},
                {"Pur_sub_Amt", 10},
                {"Pur_sup_Qty", 11},
            },
        .print_totals = {{"refund", 2}, {"qty", 3}, {"purchased", 4}, {"purchased_qty", 5}},
        .templates = {"pur_rtn.rpt", "pur_rtn_date.rpt", "pur_rtn_inv.rpt", "pur_rtn_sup.rpt"},
        .formula_names = {"frange", "frange", "frange", "frange"},
        .party_col = 1,
        .one_doc_template = "pur_rtn_inv_cost.rpt",
        .one_doc_selection = "{puchase_return.puchase_return_code} =",
        .range_caption = "Enter Purcheses Return Range",
        .range_from_caption = "Pur Rtn # From",
        .range_to_caption = "Pur Rtn # To",
    };
    return s;
}

// The one place that lists the members; a new Spec function is not found by member_of_code() until
// it is added here.
const std::vector<const Spec*>& members() {
    // The first call builds whichever of the four Specs do not exist yet. The vector holds plain
    // pointers and owns nothing; they stay valid because each points at a static object, and those
    // are finished before the vector is, so they are also destroyed after it.
    static const std::vector<const Spec*> all{&invoices(), &sales_returns(), &purchases(), &purchase_returns()};
    return all;
}

// Compares the whole text, so "3" passes over the first two members and returns purchases(), while
// "03" or "3 " matches nothing.
const Spec* member_of_code(const std::string& code) {
    // The first match wins, so caller codes must stay unique: a second member with the same code
    // would never be reached.
    for (const Spec* s : members())
        if (code == s->caller_code) return s;
    // An unknown or empty code ends here, so the result has to be tested before it is used.
    return nullptr;
}

}  // namespace doclist

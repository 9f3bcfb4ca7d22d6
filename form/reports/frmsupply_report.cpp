/*
 * Describes suppliers to the shared party report window, which does the listing, editing and
 * printing from this one table of names, widths and database columns; the constructor only passes
 * it on.
 */
#include "form/reports/frmsupply_report.h"

TAVRIN_FORM_DEFINE(frmsupply_report)

namespace {

// Entries go by position, so their order must follow PartyTwin. The column parts add up to the 11
// given before the headers (1 + 2 + 2 + 1 + 1 + 1.5 + 1.5 + 1 + 0), and the last column, the lock
// flag, has no width. Saving compares the table name with "supplier1"; under another name the
// edits would be saved as a customer's.
const party::PartyTwin suppliers{
    "frmsupply_report", "Suppliers Report", "lvsupply", "rs",
    "labsupply_inventry", "labsupply_inventry1", "Suppliers Report", "imgsupply", "imgsupply1",
    {"labtotall_supply", "labactive_supply", "lablocked_supply"},
    {"labtotall_supply1", "labactive_supply1", "lablocked_supply1"},
    {"Total Suppliers", "Active Suppliers", "Locked Suppliers"},
    "labsup_code", "Sup Code", "txtsup_code", "txtsupply_name", "labsupply_cod",
    "cmdsupply_history", "supplierb", "frmsuppl_histry", "Supplier History",
    "dtcha", "tt1", "tt2",
    50, 100, 200,
    /*caption_narrower=*/false, /*next_month_first=*/false, /*narrow_rule=*/false,
    11,
    {"Sup Code", "Supplier", "Address", "City", " Telephon N0", "Total Pur", "Avrg Pur PM", "Last Date Pur", "chack"},
    {{1, 0}, {2, -350}, {2, 0}, {1, 0}, {1, 0}, {1.5f, 0}, {1.5f, 0}, {1, 50}, {0, 0}},
    /*tick_year_message=*/true,
    "supplier1", "supplier_code", "supplier_name", "telephon",
    documents::Kind::Purchases, "suplier_code", "Total_amount",
    "report_supply",
    {"srno", "Code", "Supplier", "Address", "City", "Tel_No", "Total_Pur", "Avrg_Pur_PM", "Last_Date_Pur"},
    "D:\\tavrin\\Report\\supply_report.rpt",
};

}  // namespace

frmsupply_report::frmsupply_report() : PartyReportWindow(suppliers) {}

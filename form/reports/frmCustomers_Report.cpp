/*
 * Describes the customers' report window as data: one constant holds its control names, captions,
 * column widths, table and column names and report path, and the constructor only hands it to
 * PartyReportWindow.
 */
#include "form/reports/frmCustomers_Report.h"

TAVRIN_FORM_DEFINE(frmCustomers_Report)

namespace {

// Filled by position, and many neighbours are plain strings, so two swapped entries would still
// compile. The nine list headers pair with the nine widths after them; the last, "chack", has {0,
// 0}.
const party::PartyTwin customers{
    "frmCustomers_Report", "Customers Report", "lvcustam", "rc",
    "labcustem_inventry", "labcustem_inventry1", "Customers Report", "imgcus", "imgcus1",
    {"labtotall_custem", "labactive_Customers", "lablocked_Customers"},
    {"labtotall_custem1", "labactive_Customers1", "lablocked_Customers1"},
    {"Total Customers", "Active Customers", "Locked Customers"},
    "labcus_code", "Item", "txtcus_code", "txtcustam_name", "labcus_cod",
    "cmdCustomers_history", "customerb", "frmcustmer_histry", "Customer History",
    "dtc", "Timer1", "Timer2",
    150, 300, 300,
    /*caption_narrower=*/true, /*next_month_first=*/true, /*narrow_rule=*/true,
    12,
    {"Cus Code", "Customer", "Address", "City", " Telephon N0", "Total Sales", "Avrg Sales PM", "Last Date Sold",
     "chack"},
    {{1, 0}, {2, 0}, {2, 0}, {1, 400}, {1, 200}, {1.5f, 0}, {1.5f, 0}, {1, 250}, {0, 0}},
    /*tick_year_message=*/false,
    "new_custem1", "custem_code", "newcustem", "telephone",
    documents::Kind::Sales, "cu_code", "net_sale_amount",
    "report_custam",
    {"srno", "Code", "Customer", "Address", "City", "Tel No", "Total Sales", "Avrg Sales PM", "Last Date Sold"},
    "D:\\tavrin\\Report\\custam_report.rpt",
};

}  // namespace

frmCustomers_Report::frmCustomers_Report() : PartyReportWindow(customers) {}

/*
 * Holds the main window's menu as one fixed table and opens the windows it names. A press is meant
 * to go from the control's name through menu_entry to its row, whose action, right and window tell
 * the caller what to log, what to check and what to show. Nothing here writes the log or checks a
 * right: both are left to the caller, and show_menu_window opens whatever it is given.
 */
#include "form/common/menu.h"

#include "platform/ui/ui.h"

// The table is built on the first call and stays unchanged until the program ends, so references
// and pointers into it may be kept. Its strings are keys as much as words: control is what
// menu_entry compares, and window must be a registered name, or the press ends in the notice. The
// last four rows have an empty right and so ask for no check; of these only "Total value" still
// has an action to log. Only title is shown to the user here, and only in the notice.
const std::vector<MenuEntry>& menu_entries() {
    static const std::vector<MenuEntry> entries = {
        {.control = "Picture1", .action = "Sales Invoice", .right = "se",
         .window = "frmseles", .title = "Sales Invoice"},
        {.control = "Picture2", .action = "Sales Retun", .right = "sr",
         .window = "frmsell_return", .title = "Sales Return"},
        {.control = "Picture3", .action = "Purchase Supply", .right = "pur",
         .window = "frmPurchase_Supply", .title = "Purchase Supply"},
        {.control = "cmdpuchase_return", .action = "Purchase Return", .right = "purr",
         .window = "frmpuchase_return", .title = "Purchase Return"},
        {.control = "cmdinventry", .action = "New Item", .right = "ni",
         .window = "frmnew_item", .title = "New Item"},
        {.control = "cmdcustomer", .action = "New Customer", .right = "nc",
         .window = "frmcustem", .title = "New Customer"},
        {.control = "cmdsupplier", .action = "New Supplier", .right = "ns",
         .window = "frmSupplier", .title = "New Supplier"},
        {.control = "cmddayend", .action = "Day End Report", .right = "rde",
         .window = "frmday_end", .title = "Day End Report"},
        {.control = "cmdmonth_end", .action = "Month End Report", .right = "rme",
         .window = "frmmonth", .title = "Month End Report"},
        {.control = "cmdinventry_report", .action = "Inventry Item Report", .right = "ri",
         .window = "frmitem_inventry", .title = "Inventry Items"},
        {.control = "cmdcustomers_report", .action = "Customer Report", .right = "rc",
         .window = "frmCustomers_Report", .title = "Customers Report"},
        {.control = "cmdsuppliers_report", .action = "Suppliers Report", .right = "rs",
         .window = "frmsupply_report", .title = "Suppliers Report"},
        {.control = "cmdsales_invoices", .action = "Sales Invoice Report", .right = "rsel",
         .window = "frmseles_invoice_report", .title = "Sales Invoices Report"},
        {.control = "cmdsales_returns_report", .action = "Sales Rtn Report", .right = "rsr",
         .window = "frmsales_return_report", .title = "Sales Returns Report"},
        {.control = "cmdpuchase_supply_report", .action = "Purchase Supply Report", .right = "rpur",
         .window = "frmpuchase_report", .title = "Purchase Supply Report"},
        {.control = "cmdpuchase_returns_report", .action = "Purchase Rtn Report", .right = "rpr",
         .window = "frmpur_rtn_report", .title = "Purchase Returns Report"},
        {.control = "cmdreorder", .action = "Reorde Item Report", .right = "rroi",
         .window = "frmreoder_item", .title = "Re Order Items"},
        {.control = "cmditem_transactions", .action = "Item Trancetion Report", .right = "rit",
         .window = "frmitem_trance_report", .title = "Item Transactions"},
        {.control = "cmdgross_frofit", .action = "Gross Frofit", .right = "rgp",
         .window = "frmGross_Frofit_Report", .title = "Gross Frofit Report"},
        {.control = "labsetting", .action = "Setting", .right = "sett",
         .window = "frmsetting", .title = "Settings"},
        {.control = "CMDBACKUP", .action = "Backup", .right = "back",
         .window = "frmbackup", .title = "Backup"},
        {.control = "cmdtotal_value", .action = "Total value", .right = "",
         .window = "frmchack", .title = "Total Value"},
        {.control = "cmdreport", .action = "", .right = "",
         .window = "frmothe_report", .title = "Transactions Copy"},
        {.control = "cmdunbalance", .action = "", .right = "",
         .window = "frmunbalance", .title = "Stock UnBalance"},
        {.control = "cmdabout", .action = "", .right = "",
         .window = "frmdetel_qelm", .title = "About us"},
    };
    return entries;
}

// Compares the characters exactly, case included: "CMDBACKUP" finds its row, "cmdbackup" gives
// nullptr. The rows are searched from the top and the first match is returned, so a control listed
// twice would never reach its second row. The caller tests for nullptr before using the entry.
const MenuEntry* menu_entry(const std::string& control) {
    for (const MenuEntry& e : menu_entries())
        if (control == e.control) return &e;
    return nullptr;
}

// Takes a plain name and title rather than a MenuEntry, so windows outside the table can be opened
// the same way, as the item search and item history do for their notice.
void show_menu_window(const std::string& name, const std::string& title) {
    if (!ui::form_registered(name)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    ui::form_by_name(name).Show(ui::vbModal);
}

/*
 * Holds the main window's menu as a table and opens windows by name. Each row ties a control's
 * name to its texts and a form name; menu_entry finds the row for a control, and show_menu_window
 * shows a registered form or says that it is not built yet. Neither function calls the other, so a
 * caller has to carry the form name across.
 */
#include "form/core/menu.h"

#include "platform/ui/ui.h"

const std::vector<MenuEntry>& menu_entries() {
    // Built at the first call and constant afterwards, so references and pointers to its rows stay
    // valid while the program runs.
    static const std::vector<MenuEntry> entries = {
        {"Picture1", "Sales Invoice", "se", "frmseles", "Sales Invoice"},
        {"Picture2", "Sales Retun", "sr", "frmsell_return", "Sales Return"},
        {"Picture3", "Purchase Supply", "pur", "frmPurchase_Supply", "Purchase Supply"},
        {"cmdpuchase_return", "Purchase Return", "purr", "frmpuchase_return", "Purchase Return"},
        {"cmdinventry", "New Item", "ni", "frmnew_item", "New Item"},
        {"cmdcustomer", "New Customer", "nc", "frmcustem", "New Customer"},
        {"cmdsupplier", "New Supplier", "ns", "frmSupplier", "New Supplier"},
        {"cmddayend", "Day End Report", "rde", "frmday_end", "Day End Report"},
        {"cmdmonth_end", "Month End Report", "rme", "frmmonth", "Month End Report"},
        {"cmdinventry_report", "Inventry Item Report", "ri", "frmitem_inventry", "Inventry Items"},
        {"cmdcustomers_report", "Customer Report", "rc", "frmCustomers_Report", "Customers Report"},
        {"cmdsuppliers_report", "Suppliers Report", "rs", "frmsupply_report", "Suppliers Report"},
        {"cmdsales_invoices", "Sales Invoice Report", "rsel", "frmseles_invoice_report", "Sales Invoices Report"},
        {"cmdsales_returns_report", "Sales Rtn Report", "rsr", "frmsales_return_report", "Sales Returns Report"},
        {"cmdpuchase_supply_report", "Purchase Supply Report", "rpur", "frmpuchase_report", "Purchase Supply Report"},
        {"cmdpuchase_returns_report", "Purchase Rtn Report", "rpr", "frmpur_rtn_report", "Purchase Returns Report"},
        {"cmdreorder", "Reorde Item Report", "rroi", "frmreoder_item", "Re Order Items"},
        {"cmditem_transactions", "Item Trancetion Report", "rit", "frmitem_trance_report", "Item Transactions"},
        {"cmdgross_frofit", "Gross Frofit", "rgp", "frmGross_Frofit_Report", "Gross Frofit Report"},
        {"labsetting", "Setting", "sett", "frmsetting", "Settings"},
        {"CMDBACKUP", "Backup", "back", "frmbackup", "Backup"},
        {"cmdtotal_value", "Total value", "", "frmchack", "Total Value"},
        {"cmdreport", "", "", "frmothe_report", "Transactions Copy"},
        {"cmdunbalance", "", "", "frmunbalance", "Stock UnBalance"},
        {"cmdabout", "", "", "frmdetel_qelm", "About us"},
    };
    return entries;
}

// The whole name must match, case included: "CMDBACKUP" finds its row, "cmdbackup" does not. A
// control without a row, such as cmdexit, gives null, which callers must test for.
const MenuEntry* menu_entry(const std::string& control) {
    // Taken by reference, since the address of a copy would dangle after the return.
    for (const MenuEntry& e : menu_entries())
        if (control == e.control) return &e;
    return nullptr;
}

void show_menu_window(const std::string& name, const std::string& title) {
    // Tested first so that form_by_name is asked only for registered names; the title is used only
    // in this message.
    if (!ui::form_registered(name)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    ui::form_by_name(name).Show(ui::vbModal);
}

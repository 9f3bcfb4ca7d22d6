#pragma once
// The rights editor: the display/save, print and edit rights of the user
// chosen on the settings window's Security tab. A save appends one row to
// each of `pre_dis`, `pre_print` and `pre_edit`, the three carrying the same
// new number `Srno`; every reader takes the user's newest row and tests the
// first character of a column ("1", "2" or "3").
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "form/domain/settings_posting.h"
#include "platform/ui/ui.h"

class frmpermission final : public ui::Form {
public:
    frmpermission();

    ui::Label labtitle{this, "labtitle", "permission"};
    ui::Label labname{this, "labname"};
    ui::Label labuser{this, "labuser", "User"};
    ui::ComboBox cmbuser{this, "cmbuser"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labsr{this, "labsr"};  // the number of the next save (hidden)

    ui::Label labhead_app{this, "labhead_app", "Application"};
    ui::Label labhead_dis{this, "labhead_dis", "Display / Save"};
    ui::Label labhead_print{this, "labhead_print", "Print"};
    ui::Label labhead_edit{this, "labhead_edit", "Edit"};

    // Row labels, one per application row.
    ui::Label labapp1{this, "labapp1", " Transaction - Sales Invoice"};
    ui::Label labapp2{this, "labapp2", " Transaction - Sales Return"};
    ui::Label labapp3{this, "labapp3", " Transaction - Purcheses Supply"};
    ui::Label labapp4{this, "labapp4", " Transaction - Purcheses Return"};
    ui::Label labapp5{this, "labapp5", " New - Inventry Item"};
    ui::Label labapp6{this, "labapp6", " New - Customer"};
    ui::Label labapp7{this, "labapp7", " New - Supplier "};
    ui::Label labapp8{this, "labapp8", " Report - Day End Report"};
    ui::Label labapp9{this, "labapp9", " Report - Month End Report"};
    ui::Label labapp10{this, "labapp10", " Report - Inventry Items"};
    ui::Label labapp11{this, "labapp11", " Report - Customers"};
    ui::Label labapp12{this, "labapp12", " Report - Suppliers"};
    ui::Label labapp13{this, "labapp13", " Report - Sales Invoices"};
    ui::Label labapp14{this, "labapp14", " Report - Sales Returns"};
    ui::Label labapp15{this, "labapp15", " Report - Purcheses Supply"};
    ui::Label labapp16{this, "labapp16", " Report - Purcheses Returns"};
    ui::Label labapp17{this, "labapp17", " Report - Re Order Items"};
    ui::Label labapp18{this, "labapp18", " Report - Item Transactions"};
    ui::Label labapp19{this, "labapp19", " Report - Gross Profit"};
    ui::Label labapp20{this, "labapp20", " Settings"};
    ui::Label labapp21{this, "labapp21", " Backup"};

    // Display / save rights (pre_dis), row by row.
    ui::ComboBox cmbse{this, "cmbse", ui::vbComboDropdownList};
    ui::ComboBox cmbser{this, "cmbser", ui::vbComboDropdownList};
    ui::ComboBox cmbp{this, "cmbp", ui::vbComboDropdownList};
    ui::ComboBox cmbpr{this, "cmbpr", ui::vbComboDropdownList};
    ui::ComboBox cmbnii{this, "cmbnii", ui::vbComboDropdownList};
    ui::ComboBox cmbnc{this, "cmbnc", ui::vbComboDropdownList};
    ui::ComboBox cmbns{this, "cmbns", ui::vbComboDropdownList};
    ui::ComboBox cmbrde{this, "cmbrde", ui::vbComboDropdownList};
    ui::ComboBox cmbrme{this, "cmbrme", ui::vbComboDropdownList};
    ui::ComboBox cmbrii{this, "cmbrii", ui::vbComboDropdownList};
    ui::ComboBox cmbrc{this, "cmbrc", ui::vbComboDropdownList};
    ui::ComboBox cmbrs{this, "cmbrs", ui::vbComboDropdownList};
    ui::ComboBox cmbrsi{this, "cmbrsi", ui::vbComboDropdownList};
    ui::ComboBox cmbrsr{this, "cmbrsr", ui::vbComboDropdownList};
    ui::ComboBox cmbrps{this, "cmbrps", ui::vbComboDropdownList};
    ui::ComboBox cmbrpr{this, "cmbrpr", ui::vbComboDropdownList};
    ui::ComboBox cmbrroi{this, "cmbrroi", ui::vbComboDropdownList};
    ui::ComboBox cmbrit{this, "cmbrit", ui::vbComboDropdownList};
    ui::ComboBox cmbrgp{this, "cmbrgp", ui::vbComboDropdownList};
    ui::ComboBox cmbsetting{this, "cmbsetting", ui::vbComboDropdownList};
    ui::ComboBox cmbbackup{this, "cmbbackup", ui::vbComboDropdownList};

    // Print rights (pre_print).
    ui::ComboBox cmbse1{this, "cmbse1", ui::vbComboDropdownList};
    ui::ComboBox cmbser1{this, "cmbser1", ui::vbComboDropdownList};
    ui::ComboBox cmbp1{this, "cmbp1", ui::vbComboDropdownList};
    ui::ComboBox cmbpr1{this, "cmbpr1", ui::vbComboDropdownList};
    ui::ComboBox cmbrde1{this, "cmbrde1", ui::vbComboDropdownList};
    ui::ComboBox cmbrme1{this, "cmbrme1", ui::vbComboDropdownList};
    ui::ComboBox cmbrii1{this, "cmbrii1", ui::vbComboDropdownList};
    ui::ComboBox cmbrc1{this, "cmbrc1", ui::vbComboDropdownList};
    ui::ComboBox cmbrs1{this, "cmbrs1", ui::vbComboDropdownList};
    ui::ComboBox cmbrsi1{this, "cmbrsi1", ui::vbComboDropdownList};
    ui::ComboBox cmbrsr1{this, "cmbrsr1", ui::vbComboDropdownList};
    ui::ComboBox cmbrps1{this, "cmbrps1", ui::vbComboDropdownList};
    ui::ComboBox cmbrpr1{this, "cmbrpr1", ui::vbComboDropdownList};
    ui::ComboBox cmbrroi1{this, "cmbrroi1", ui::vbComboDropdownList};
    ui::ComboBox cmbrit1{this, "cmbrit1", ui::vbComboDropdownList};
    ui::ComboBox cmbrgp1{this, "cmbrgp1", ui::vbComboDropdownList};

    // Edit rights (pre_edit).
    ui::ComboBox cmbrii2{this, "cmbrii2", ui::vbComboDropdownList};
    ui::ComboBox cmbrc2{this, "cmbrc2", ui::vbComboDropdownList};
    ui::ComboBox cmbrs2{this, "cmbrs2", ui::vbComboDropdownList};

    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdend{this, "cmdend"};
    ui::Timer tt{this, "tt", 1000, true};

    // Puts the number of the next save into labsr: one more than the highest
    // Srno of pre_dis over all users, "1" for the first save.
    void fsrno();

private:
    void Form_Load() override;
    void cmdsave_Click();
    void cmdend_Click();
    void tt_Timer();

    // One right box: the box, its table and column.
    struct RightBox {
        ui::ComboBox* box;
        const char* column;
    };
    std::vector<RightBox> display_, print_, edit_;
    // The rights of the chosen user in force into the boxes; what a save
    // compares with. A stored value no box offers leaves its box unchosen
    // and is raised once every box is filled.
    void show_rights(const settings_posting::Rights& stored);
    static void show_right(ui::ComboBox& box, const std::string& stored);
    // The rights the boxes show, as a save stores them.
    settings_posting::Rights shown_rights() const;

    rt::Date opened_;  // the day the editor was opened: the date of its rows
    settings_posting::Rights stored_, shown_;
};
TAVRIN_FORM(frmpermission)

#pragma once
// Settings window: tax and printers tab (page 5). How sales are taxed (a
// mode and three rates) and which installed printers serve as POS, report
// and cash-drawer printer; both kept as histories (`setting_tax`,
// `setting_print`, newest row wins).
#include <array>

#include "form/domain/settings_posting.h"
#include "form/settings/setting_frame.h"

class SettingTaxTab : public SettingPart {
public:
    explicit SettingTaxTab(SettingFrame& frame);

    ui::Frame ftax{page_, "ftax", "Tax Details"};
    ui::OptionButton opttax_calculate{&ftax, "opttax_calculate", "Tax Calculate on Total Sales Invoice ?"};
    ui::OptionButton opttax_amount{&ftax, "opttax_amount", "Tax Amount Include for Total Amount ?"};
    ui::Label labtax_name{&ftax, "labtax_name", "Tax Name"};
    ui::Label labtax_counter{&ftax, "labtax_counter", "Tax %"};
    ui::Label labtax_total1{&ftax, "labtax_total1", "Total Tax"};
    ui::Label labtax1{&ftax, "labtax1", "Tax 1 : GST"};
    ui::ComboBox cmbtax1{&ftax, "cmbtax1", ui::vbComboDropdownList};
    ui::Label labtax2{&ftax, "labtax2", "Tax 2 : NDT"};
    ui::ComboBox cmbtax2{&ftax, "cmbtax2", ui::vbComboDropdownList};
    ui::Label labtax3{&ftax, "labtax3", "Tax 3 : BTT"};
    ui::ComboBox cmbtax3{&ftax, "cmbtax3", ui::vbComboDropdownList};
    ui::Label labtax_total{&ftax, "labtax_total"};
    ui::CommandButton cmdsave_tax{&ftax, "cmdsave_tax", "Save Tax"};

    ui::Frame fprinter{page_, "fprinter", "Hardware Connection Ports"};
    ui::Label labpos{&fprinter, "labpos", "POS  Printer   "};
    ui::ComboBox cmbpos{&fprinter, "cmbpos", ui::vbComboDropdownList};
    ui::Label Label24{&fprinter, "Label24", "Report Printer   "};
    ui::ComboBox cmbreport{&fprinter, "cmbreport", ui::vbComboDropdownList};
    ui::Label Label25{&fprinter, "Label25", "Cash Drawer "};
    ui::ComboBox cmbcash{&fprinter, "cmbcash", ui::vbComboDropdownList};
    ui::CommandButton cmdsave_print{&fprinter, "cmdsave_print", "Save Print"};

protected:
    void load();
    void tab_chosen();

private:
    std::array<ui::ComboBox*, 3> rates() { return {&cmbtax1, &cmbtax2, &cmbtax3}; }
    std::array<ui::ComboBox*, 3> printers() { return {&cmbpos, &cmbreport, &cmbcash}; }
    void show_rate(ui::ComboBox& box, const std::string& stored);
    void cmbtax_Click();
    void cmdsave_tax_Click();
    void cmdsave_print_Click();

    // The tax and the printers into the boxes; what a save compares with.
    void show_tax(const settings_posting::Tax& t);
    void show_printers(const settings_posting::Printers& p);
    settings_posting::Tax tax_boxes() const;
    settings_posting::Printers printer_boxes() const;
    settings_posting::Tax tax_stored_, tax_shown_;
    settings_posting::Printers printers_stored_, printers_shown_;
};

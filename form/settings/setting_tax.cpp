#include "form/settings/setting_tax.h"

#include "form/common/Module1.h"
#include "form/domain/shop.h"
#include "platform/devices/printers.h"
#include "platform/rt/number.h"

SettingTaxTab::SettingTaxTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageTaxPrinter) {
    ftax.Move(600, 600, 6800, 6200);
    opttax_calculate.Move(300, 400, 6200, 375);
    opttax_amount.Move(300, 900, 6200, 375);
    labtax_name.Move(300, 1700, 2600, 375);
    labtax_counter.Move(3000, 1700, 1500, 375);
    labtax_total1.Move(4800, 1700, 1500, 375);
    for (ui::Label* l : {&labtax_name, &labtax_counter, &labtax_total1}) l->setFontBold(true);
    ui::Label* names[] = {&labtax1, &labtax2, &labtax3};
    auto boxes = rates();
    for (int i = 0; i < 3; ++i) {
        names[i]->Move(300, 2340 + 600 * float(i), 2600, 375);
        boxes[std::size_t(i)]->Move(3000, 2300 + 600 * float(i), 1500, 375);
        boxes[std::size_t(i)]->on_Click(this, &SettingTaxTab::cmbtax_Click);
    }
    labtax_total.Place(4800, 2900, 1500, 375, ui::look::Caption.centred());
    cmdsave_tax.Move(2550, 5200, 1695, 495);

    fprinter.Move(7400, 600, 6800, 6200);
    ui::Label* labels[] = {&labpos, &Label24, &Label25};
    auto boxes2 = printers();
    for (int i = 0; i < 3; ++i) {
        labels[i]->Move(300, 740 + 700 * float(i), 2200, 375);
        boxes2[std::size_t(i)]->Move(2600, 700 + 700 * float(i), 3900, 375);
    }
    cmdsave_print.Move(2550, 5200, 1695, 495);

    cmdsave_tax.on_Click(this, &SettingTaxTab::cmdsave_tax_Click);
    cmdsave_print.on_Click(this, &SettingTaxTab::cmdsave_print_Click);
}

// The rate lists, the newest tax row, the installed printers and the newest
// printer row. A stored rate or printer a list cannot show leaves that list
// and the ones after it empty; the load goes on.
void SettingTaxTab::load() {
    for (ui::ComboBox* box : rates())
        for (int i = 0; i <= 100; ++i) box->AddItem(std::to_string(i));

    auto tax = conn().read("select * from setting_tax ORDER BY srno DESC");
    if (!tax.eof()) {
        if (tax["tax_vaile"].val() == 1)
            opttax_calculate.setValue(true);
        else
            opttax_amount.setValue(true);
        try {
            cmbtax1.setText(tax["tax1"].text());
            cmbtax2.setText(tax["tax2"].text());
            cmbtax3.setText(tax["tax3"].text());
        } catch (const rt::Error&) {
        }
    }
    tax.close();

    for (const devices::Printer& p : devices::installed_printers())
        for (ui::ComboBox* box : printers()) box->AddItem(p.device);

    auto print = conn().read("select * from setting_print ORDER BY srno DESC");
    try {
        cmbpos.setText(print["pos"].text());
        cmbreport.setText(print["report"].text());
        cmbcash.setText(print["cash"].text());
    } catch (const rt::Error&) {
    }
    print.close();
}

// The two frames meet at the middle of the page.
void SettingTaxTab::tab_chosen() {
    ftax.setLeft(frame_.sstab.Width() / 2 - ftax.Width());
    fprinter.setLeft(ftax.Left() + ftax.Width());
}

void SettingTaxTab::cmbtax_Click() {
    double total = 0;
    for (ui::ComboBox* box : rates()) total += rt::val(box->Text());
    labtax_total.setCaption(rt::num_text(total));
}

// One tax row per opening: the rates are locked after a save.
void SettingTaxTab::cmdsave_tax_Click() {
    if (!frame_.save_allowed()) return;
    const int mode = opttax_calculate.Value() ? 1 : 2;
    conn().exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (?, ?, ?, ?, ?)", mode,
                cmbtax1.Text(), cmbtax2.Text(), cmbtax3.Text(), labtax_total.Caption());
    reread_shop();
    for (ui::ComboBox* box : rates()) box->setEnabled(false);
    labtax_total.setEnabled(false);
    cmdsave_tax.setEnabled(false);
    frame_.say_saved();
}

// Without a POS printer chosen nothing is stored: the login would go on
// asking for one, and on a machine without printers it says where they come from.
void SettingTaxTab::cmdsave_print_Click() {
    if (!frame_.save_allowed()) return;
    if (cmbpos.Text().empty()) {
        ui::msgbox(cmbpos.ListCount() == 0
                       ? "No printer is installed on this computer: add one in the system's printer settings "
                         "(CUPS, http://localhost:631), then choose it here and press Save Print"
                       : "Choose the POS printer, then press Save Print",
                   ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, ?, ?)", cmbpos.Text(), cmbreport.Text(),
                cmbcash.Text());
    reread_shop();
    for (ui::ComboBox* box : printers()) box->setEnabled(false);
    frame_.say_saved();
}

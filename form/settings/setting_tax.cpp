#include "form/settings/setting_tax.h"

#include "form/common/Module1.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"
#include "platform/devices/printers.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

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
// printer row. A stored rate the lists cannot show (7.5, or a text another
// tool wrote) is shown as it is, as an entry of its own, and kept unless the
// owner picks another; an empty one (NULL) leaves its box without a choice.
// A stored printer that is not installed leaves that list and the ones after
// it empty; the load goes on.
void SettingTaxTab::load() {
    for (ui::ComboBox* box : rates())
        for (int i = 0; i <= 100; ++i) box->AddItem(std::to_string(i));

    auto tax = conn().read("select * from setting_tax ORDER BY srno DESC");
    if (!tax.eof()) {
        if (rt::val(tax["tax_vaile"].text_or()) == 1)
            opttax_calculate.setValue(true);
        else
            opttax_amount.setValue(true);
        const char* columns[] = {"tax1", "tax2", "tax3"};
        for (std::size_t i = 0; i < 3; ++i) show_rate(*rates()[i], tax[columns[i]].text_or());
    }
    tax.close();

    for (const devices::Printer& p : devices::installed_printers())
        for (ui::ComboBox* box : printers()) box->AddItem(p.device);

    auto print = conn().read("select * from setting_print ORDER BY srno DESC");
    try {
        for (auto [box, column] : {std::pair<ui::ComboBox*, const char*>{&cmbpos, "pos"},
                                   {&cmbreport, "report"}, {&cmbcash, "cash"}}) {
            const std::string stored = print[column].text_or();
            if (!stored.empty()) box->setText(stored);
        }
    } catch (const rt::Error&) {
    }
    print.close();
}

// A stored rate into its list: the entry of the same whole percentage, else
// the stored text itself as an entry at the list's end.
void SettingTaxTab::show_rate(ui::ComboBox& box, const std::string& stored) {
    const std::string text = rt::trim(stored);
    if (text.empty()) return;
    if (const auto rate = settings_posting::tax_rate(text); rate && *rate == rate->round_whole()) {
        box.setText(rate->text());
        return;
    }
    box.AddItem(rt::as_shown(text));  // with the desktop's marks, as every figure is shown
    box.setListIndex(box.ListCount() - 1);
}

// The two frames meet at the middle of the page.
void SettingTaxTab::tab_chosen() {
    ftax.setLeft(frame_.sstab.Width() / 2 - ftax.Width());
    fprinter.setLeft(ftax.Left() + ftax.Width());
}

// The total of the rates shown, exact; empty while a rate is no figure.
void SettingTaxTab::cmbtax_Click() {
    const auto total = settings_posting::shown_tax_total(
        {rt::as_c(cmbtax1.Text()), rt::as_c(cmbtax2.Text()), rt::as_c(cmbtax3.Text())});
    labtax_total.setCaption(total ? rt::shown_text(*total) : "");
}

// One tax row per opening: the rates are locked after a save. Every rate
// must be chosen (0 for none) and be a percentage; the total stored is
// their exact sum.
void SettingTaxTab::cmdsave_tax_Click() {
    if (!frame_.save_allowed()) return;
    rt::Currency total;
    try {
        // the rates in C form: the lists show them with the desktop's marks
        total = settings_posting::save_tax(
            conn(), {opttax_calculate.Value(), {rt::as_c(cmbtax1.Text()), rt::as_c(cmbtax2.Text()), rt::as_c(cmbtax3.Text())}});
    } catch (const SaveRefused& refused) {
        frame_.say_refused(refused);
        // the first rate that is not one takes the focus
        for (ui::ComboBox* box : rates()) {
            if (settings_posting::tax_rate(rt::as_c(box->Text()))) continue;
            box->SetFocus();
            break;
        }
        return;
    }
    labtax_total.setCaption(rt::shown_text(total));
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
    settings_posting::save_printers(conn(), {cmbpos.Text(), cmbreport.Text(), cmbcash.Text()});
    reread_shop();
    for (ui::ComboBox* box : printers()) box->setEnabled(false);
    frame_.say_saved();
}

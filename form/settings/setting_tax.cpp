#include "form/settings/setting_tax.h"

#include "form/common/connection_and_errors.h"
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
// printer row.
void SettingTaxTab::load() {
    for (ui::ComboBox* box : rates())
        for (int i = 0; i <= 100; ++i) box->AddItem(std::to_string(i));
    show_tax(settings_posting::read_tax(database::conn()));
    for (const devices::Printer& p : devices::installed_printers())
        for (ui::ComboBox* box : printers()) box->AddItem(p.device);
    show_printers(settings_posting::read_printers(database::conn()));
}

// A stored rate the lists cannot show (7.5, or a text another tool wrote) is
// shown as it is, as an entry of its own, and kept unless the owner picks
// another; an empty one (NULL) leaves its box without a choice.
void SettingTaxTab::show_tax(const settings_posting::Tax& t) {
    tax_stored_ = t;
    using settings_posting::TaxMode;
    if (t.mode == TaxMode::OnTop)
        opttax_calculate.setValue(true);
    else if (t.mode == TaxMode::Included)
        opttax_amount.setValue(true);
    bool none = true;
    for (std::size_t i = 0; i < 3; ++i) {
        show_rate(*rates()[i], t.rates[i]);
        none = none && rates()[i]->Text().empty();
    }
    // no rate shown, no total
    if (none)
        labtax_total.setCaption("");
    else
        cmbtax_Click();
    tax_shown_ = tax_boxes();
}

// A stored printer that is not installed leaves that list and the ones after
// it empty; the load goes on.
void SettingTaxTab::show_printers(const settings_posting::Printers& p) {
    printers_stored_ = p;
    bool gone = false;
    for (auto [box, stored] : {std::pair<ui::ComboBox*, const std::string*>{&cmbpos, &p.pos},
                               {&cmbreport, &p.report}, {&cmbcash, &p.cash}}) {
        if (gone || stored->empty()) {
            box->setListIndex(-1);
            continue;
        }
        try {
            box->setText(*stored);
        } catch (const rt::Error&) {
            gone = true;
            box->setListIndex(-1);
        }
    }
    printers_shown_ = printer_boxes();
}

settings_posting::Tax SettingTaxTab::tax_boxes() const {
    using settings_posting::TaxMode;
    const TaxMode mode = opttax_calculate.Value() ? TaxMode::OnTop
                         : opttax_amount.Value()  ? TaxMode::Included
                                                  : TaxMode::Unchosen;
    // the rates in C form: the lists show them with the desktop's marks
    return {mode, {rt::as_c(cmbtax1.Text()), rt::as_c(cmbtax2.Text()), rt::as_c(cmbtax3.Text())}};
}

settings_posting::Printers SettingTaxTab::printer_boxes() const {
    return {cmbpos.Text(), cmbreport.Text(), cmbcash.Text()};
}

// A stored rate into its list: the entry of the same whole percentage, else
// the stored text itself as an entry at the list's end (once).
void SettingTaxTab::show_rate(ui::ComboBox& box, const std::string& stored) {
    const std::string text = rt::trim(stored);
    if (text.empty()) {
        box.setListIndex(-1);
        return;
    }
    if (const auto rate = settings_posting::tax_rate(text); rate && *rate == rate->round_whole()) {
        box.setText(rate->text());
        return;
    }
    // with the desktop's marks, as every figure is shown
    const std::string shown = rt::as_shown(text);
    for (int i = 0; i < box.ListCount(); ++i) {
        if (box.List(i) != shown) continue;
        box.setListIndex(i);
        return;
    }
    box.AddItem(shown);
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
// must be chosen (0 for none) and be a percentage, and the way the tax is
// charged chosen; the total stored is their exact sum. Only what the user
// changed is written; a part another till changed since it was shown
// refuses the save, and the tab shows the tax as it is now.
void SettingTaxTab::cmdsave_tax_Click() {
    if (!frame_.save_allowed()) return;
    settings_posting::Tax saved;
    try {
        saved = settings_posting::save_tax(database::conn(), tax_stored_,
                                           settings_posting::edited(tax_stored_, tax_shown_, tax_boxes()));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind == refusal::RefusalKind::Changed) {
            show_tax(settings_posting::read_tax(database::conn()));
            shop::reread_shop();
            frame_.say_refused(refused);
            return;
        }
        frame_.say_refused(refused);
        // the first rate that is not one takes the focus, else the way of
        // charging
        for (ui::ComboBox* box : rates()) {
            if (settings_posting::tax_rate(rt::as_c(box->Text()))) continue;
            box->SetFocus();
            return;
        }
        opttax_calculate.SetFocus();
        return;
    }
    show_tax(saved);
    shop::reread_shop();
    for (ui::ComboBox* box : rates()) box->setEnabled(false);
    labtax_total.setEnabled(false);
    cmdsave_tax.setEnabled(false);
    frame_.say_saved();
}

// Without a POS printer chosen nothing is stored: the login would go on
// asking for one, and on a machine without printers it says where they come
// from. Only the printers the user changed are written.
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
    try {
        show_printers(settings_posting::save_printers(
            database::conn(), printers_stored_,
            settings_posting::edited(printers_stored_, printers_shown_, printer_boxes())));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show_printers(settings_posting::read_printers(database::conn()));
        shop::reread_shop();
        frame_.say_refused(refused);
        return;
    }
    shop::reread_shop();
    for (ui::ComboBox* box : printers()) box->setEnabled(false);
    frame_.say_saved();
}

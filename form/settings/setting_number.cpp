#include "form/settings/setting_number.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/settings_posting.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"
#include "platform/ui/number_box.h"

SettingNumberTab::SettingNumberTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageNumbers) {
    ui::Label* left_labels[] = {&labnum_sales_invoice, &labnum_sales_return, &labnum_puchesesupply,
                                &labnum_pucheses_retun};
    ui::TextBox* left_boxes[] = {&txtsales_invoice, &txtsales_return, &txtpuchesesupply, &txtpucheses_retun};
    for (int i = 0; i < 4; ++i) {
        left_labels[i]->Move(1200, 1240 + 700 * float(i), 2300, 375);
        left_boxes[i]->Move(3600, 1200 + 700 * float(i), 2400, 375);
        left_boxes[i]->setNumberKind(rt::NumberKind::Code, 9);
        ui::setFigureName(*left_boxes[i], left_labels[i]->Caption());
    }
    ui::Label* right_labels[] = {&labnum_inventry, &labnum_customer_code, &labnum_supplyer_code};
    ui::TextBox* right_boxes[] = {&txtinventry, &txtcustomer_code, &txtsupplyer_code};
    for (int i = 0; i < 3; ++i) {
        right_labels[i]->Move(7200, 1240 + 700 * float(i), 2900, 375);
        right_boxes[i]->Move(10200, 1200 + 700 * float(i), 2400, 375);
        right_boxes[i]->setNumberKind(rt::NumberKind::Code, 9);
        ui::setFigureName(*right_boxes[i], right_labels[i]->Caption());
    }
    cmdsaven.Move(5280, 8500, 1695, 495);

    // a start number is a code of 1 to 9 digits (set above, with its name)
    for (ui::TextBox* box : {&txtsales_invoice, &txtsales_return, &txtpuchesesupply, &txtpucheses_retun,
                             &txtcustomer_code, &txtsupplyer_code})
        box->on_KeyPress(this, &SettingNumberTab::digits_only);
    txtinventry.on_KeyPress(this, &SettingNumberTab::txtinventry_KeyPress);
    cmdsaven.on_Click(this, &SettingNumberTab::cmdsaven_Click);
}

// The newest start numbers; nothing stored leaves the boxes empty, a number
// left empty (NULL) shows an empty box.
void SettingNumberTab::load() { show(settings_posting::read_start_numbers(database::conn())); }

void SettingNumberTab::show(const settings_posting::StartNumbers& n) {
    stored_ = n;
    txtsales_invoice.setText(n.sales_invoice);
    txtsales_return.setText(n.sales_return);
    txtpuchesesupply.setText(n.purchase);
    txtpucheses_retun.setText(n.purchase_return);
    txtinventry.setText(n.item);
    txtcustomer_code.setText(n.customer);
    txtsupplyer_code.setText(n.supplier);
    shown_ = boxes();
}

settings_posting::StartNumbers SettingNumberTab::boxes() const {
    return {txtsales_invoice.Text(), txtsales_return.Text(), txtpuchesesupply.Text(), txtpucheses_retun.Text(),
            txtinventry.Text(),      txtcustomer_code.Text(), txtsupplyer_code.Text()};
}

void SettingNumberTab::place_buttons(const SaveButtonRow& row) { cmdsaven.Move(row.left, row.top); }

void SettingNumberTab::digits_only(int& key_ascii) {
    if (!(key_ascii >= '0' && key_ascii <= '9') && key_ascii != 8) key_ascii = 0;
}

void SettingNumberTab::txtinventry_KeyPress(int& key_ascii) {
    if (!(key_ascii >= '0' && key_ascii <= '9') && key_ascii != 8 && key_ascii != 9 && key_ascii != 13)
        key_ascii = 0;
}

namespace {
// A next number as the document numbering counts on: 1 to 9 digits.
bool plain_number(const std::string& t) {
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

// Every next number must be 1 to 9 digits, whatever its box let through (a
// paste or a value set from code): a box that is not turns red and nothing
// is written. Codes 1 to 100 belong to the non-inventory items, so the
// stock items must start above 100.
void SettingNumberTab::cmdsaven_Click() {
    if (ui::refused_entry({&txtsales_invoice, &txtsales_return, &txtpuchesesupply, &txtpucheses_retun, &txtinventry,
                           &txtcustomer_code, &txtsupplyer_code}))
        return;
    ui::TextBox* wrong = nullptr;
    for (ui::TextBox* box : {&txtsales_invoice, &txtsales_return, &txtpuchesesupply, &txtpucheses_retun,
                             &txtinventry, &txtcustomer_code, &txtsupplyer_code}) {
        const bool ok = plain_number(box->Text()) && box->Number();
        box->setBackColor(ok ? ui::vbWhite : ui::vbRed);
        if (!ok && !wrong) wrong = box;
    }
    if (wrong) {
        wrong->SetFocus();
        return;
    }
    if (!(*txtinventry.Number() > rt::Currency(100))) {
        ui::msgbox(settings_posting::kItemStartTooLow, ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    if (!frame_.save_allowed()) return;
    // only the numbers the user changed are written; one another till
    // changed since it was shown refuses the save
    try {
        show(settings_posting::save_start_numbers(database::conn(), stored_,
                                                  settings_posting::edited(stored_, shown_, boxes())));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show(settings_posting::read_start_numbers(database::conn()));
        frame_.say_refused(refused);
        return;
    }
    // the boxes show what is in force
    frame_.say_saved();
}

// The sale windows' customer boxes: the code box shows its customer's name
// and address beside it, the name box brings the code of the customer it
// names, and a sale is saved under the customer whose code and name the
// window shows, or not at all: a code or a name of no customer is refused
// in words, never put under another customer.
#include "form/sales/sale_window.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/master_rows.h"
#include "form/domain/named_rows.h"
#include "form/domain/refusal.h"
#include "form/domain/sale_posting.h"
#include "platform/rt/text.h"

namespace {

// the code box after the cashier changed it
constexpr int kCodeChangedColour = ui::RGB(198, 255, 255);

// A name that names no customer, refused in the box of a missing row.
refusal::SaveRefused no_customer_named(const std::string& name) {
    return refusal::missing_row("No customer is named \"" + name +
                                "\": type the name as the customer list has it, or the customer's code");
}

}  // namespace

// The customer's code box, changed by the user or picked.
// A code set while the box has no focus (by the window's own code, or from
// outside it, as a screen reader may) shows its customer's name and address
// at once; a code typed into the box does so at Enter or when the cashier
// leaves it.
void SaleWindow::cmbcode_Change() {
    cmbcode.setBackColor(kCodeChangedColour);
    if (ActiveControl() != &cmbcode) show_code_customer();
}

// A name changed is no longer the one refused.
void SaleWindow::cmbcustomer_Change() { cmbcustomer.setBackColor(kEntryColour); }

// The name and address shown are those of the customer whose code the code
// box holds: the sale goes to that code. Beside a code of no customer, no
// other customer's name and address stay.
bool SaleWindow::show_code_customer() {
    const auto customer = master_rows::customer_by_code(database::conn(), cmbcode.Text());
    if (!customer) {
        if (!cmbcustomer.Text().empty()) cmbcustomer.setText("");
        LABADDRESS.setCaption("");
        return false;
    }
    if (cmbcustomer.Text() != customer->name) cmbcustomer.setText(customer->name);
    LABADDRESS.setCaption(sale_window::address_line(*customer));
    return true;
}

bool SaleWindow::take_customer_name(bool say) {
    const std::string name = cmbcustomer.Text();
    if (rt::trim(name).empty()) {
        show_code_customer();
        return true;
    }
    // two customers may share a name: the code's own stays
    if (const auto own = master_rows::customer_by_code(database::conn(), cmbcode.Text()); own && own->name == name) {
        LABADDRESS.setCaption(sale_window::address_line(*own));
        return true;
    }
    const auto named = master_rows::customer_by_name(database::conn(), name);
    if (!named) {
        cmbcustomer.setBackColor(ui::vbRed);
        if (say) show_error(no_customer_named(name));
        return false;
    }
    cmbcode.setText(named->code);
    show_code_customer();
    return true;
}

// A name of another customer put into the name box where no key reached it
// (the box never left) gives way to the code's: the code is what the
// posting stores.
bool SaleWindow::show_customer_to_save() {
    if (!sale_posting::customer_exists(cmbcode.Text())) {
        cmbcode.setBackColor(ui::vbRed);
        show_error(
            named_rows::missing_party(named_rows::Party::Customer, cmbcode.Text()));  // named, as the posting names it
        return false;
    }
    const std::string name = cmbcustomer.Text();
    if (!rt::trim(name).empty() && !master_rows::customer_by_name(database::conn(), name)) {
        cmbcustomer.setBackColor(ui::vbRed);
        show_error(no_customer_named(name));
        return false;
    }
    show_code_customer();  // the name shown and printed is the code's
    return true;
}

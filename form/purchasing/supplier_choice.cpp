/*
 * Keeps a supplier's code box, name box and address label in step, with a list of matches under
 * each box. Releasing a key refills the list of the focused box; Enter or a click on a list row
 * puts that row's text in its box, and the focus moves on to next_. The fill functions look the
 * supplier up by one box and write the other box and the address. walked_ remembers the row that
 * the arrow keys reached in the code list, and load resets it.
 */
#include "form/purchasing/supplier_choice.h"

#include <string>
#include <utility>

#include "form/common/connection_and_errors.h"
#include "form/common/history_window.h"
#include "form/domain/master_rows.h"
#include "form/common/windows.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

using purchasing_windows::kEntryColour;

namespace {

// The leading blank and the three blanks before the city are part of the caption, and stay even
// when the address or city is empty.
std::string address_line(const master_rows::Party& supplier) { return ' ' + supplier.address + "   " + supplier.city; }

// The suppliers whose code (`by_code`) or name holds the box's text listed
// under the box, the first selected; none (or an empty box) hides the list.
// A key whose press moved the focus on is not the box's: its release does
// nothing.
void list_holding(const ui::ComboBox& box, ui::ListView& list, bool by_code) {
    // The list is emptied before it is filled, so matches of an earlier text do not pile up. Rows
    // count from 1, and the first is selected so that Enter has a row to take without any arrow
    // key.
    if (!box.HasFocus()) return;
    if (box.Text().empty()) {
        list.setVisible(false);
        return;
    }
    list.Clear();
    const std::string typed = rt::trim(box.Text());
    const auto found = master_rows::suppliers(
        database::conn(), by_code ? master_rows::Containing{.code = typed} : master_rows::Containing{.name = typed});
    for (const master_rows::Party& s : found) list.Add(by_code ? s.code : s.name);
    if (list.Count() > 0) list.Item(1).setSelected(true);
    list.setVisible(list.Count() > 0);
}

}  // namespace

SupplierChoice::SupplierChoice(ui::ComboBox& code, ui::ComboBox& name, ui::Label& address, ui::ListView& codes,
                               ui::ListView& names, ui::TextBox& next)
    : code_(code), name_(name), address_(address), codes_(codes), names_(names), next_(next) {
    // Both lists get the same set-up and start hidden. The size here is provisional: place_lists
    // later replaces position and width but keeps the height. The handlers below are bound to this
    // object's address, so it must stay in place while the controls can still raise events.
    for (ui::ListView* lv : {&codes, &names}) {
        lv->Move(0, 0, 1815, 2055);
        lv->AddColumn("code", 1500);
        lv->setVisible(false);
        lv->setFullRowSelect(true);
    }
    code.on_KeyUp(this, &SupplierChoice::code_KeyUp);
    code.on_KeyDown(this, &SupplierChoice::code_KeyDown);
    code.on_KeyPress(this, &SupplierChoice::code_KeyPress);
    code.on_LostFocus(this, &SupplierChoice::code_LostFocus);
    code.on_Click(this, &SupplierChoice::code_Click);
    name.on_KeyUp(this, &SupplierChoice::name_KeyUp);
    name.on_KeyPress(this, &SupplierChoice::name_KeyPress);
    name.on_Click(this, &SupplierChoice::name_Click);
    codes.on_Click(this, &SupplierChoice::codes_Click);
    names.on_Click(this, &SupplierChoice::names_Click);
}

void SupplierChoice::load() {
    history_window::fill_suppliers(code_, name_);
    // With no row walked to, the next Down key lands on row 1.
    walked_ = 0;
}

bool SupplierChoice::show_first() {
    const auto first = master_rows::first_supplier(database::conn());
    if (!first) return false;
    show(*first);
    return true;
}

// Copies the boxes' current positions, so it has to run after the boxes are laid out and again
// whenever they move or change width.
void SupplierChoice::place_lists() {
    for (auto [list, box] : {std::pair{&codes_, &code_}, {&names_, &name_}}) {
        list->Move(box->Left(), box->Top() + box->Height(), box->Width(), list->Height());
        list->setColumnWidth(1, list->Width() - 250);
    }
}

void SupplierChoice::show(const master_rows::Party& supplier) {
    code_.setText(supplier.code);
    name_.setText(supplier.name);
    address_.setCaption(address_line(supplier));
    codes_.setVisible(false);
}

// On failure nothing is written, so the name and address keep their earlier content and the caller
// decides: code_LostFocus empties the code box, while the click handlers raise an error.
bool SupplierChoice::fill_by_code() {
    const auto supplier = master_rows::supplier_by_code(database::conn(), code_.Text());
    if (!supplier) return false;
    name_.setText(supplier->name);
    address_.setCaption(address_line(*supplier));
    return true;
}

bool SupplierChoice::fill_by_name() {
    const auto supplier = master_rows::supplier_by_name(database::conn(), name_.Text());
    if (!supplier) return false;
    code_.setText(supplier->code);
    address_.setCaption(address_line(*supplier));
    return true;
}

void SupplierChoice::code_KeyUp(int&, int) { list_holding(code_, codes_, true); }

void SupplierChoice::code_KeyDown(int& key_code, int) {
    const int rows = codes_.Count();
    if (rows == 0) return;
    // Both directions wrap round. With three rows, Down goes 1, 2, 3, 1, and Up from row 1, or
    // before any walk, goes to row 3. Other keys leave the walk as it is.
    long long n = 0;
    if (key_code == ui::vbKeyDown) {
        n = walked_ + 1;
        if (n > rows) n = 1;
    } else if (key_code == ui::vbKeyUp) {
        n = walked_ - 1;
        if (walked_ <= 1) n = rows;
    } else {
        return;
    }
    if (n < 1 || n > rows) return;  // a row that is no longer there: nothing
    codes_.Item(int(n)).setSelected(true);
    walked_ = n;
}

void SupplierChoice::code_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    ui::ListItem row = codes_.SelectedItem();
    if (codes_.Count() == 0 || !row) return;  // nothing to take
    // Clearing the key consumes the Enter. No look-up is made here: moving the focus to next_ sets
    // off code_LostFocus, which fills the name and address from the new code.
    key_ascii = 0;
    code_.setText(row.Text());
    codes_.setVisible(false);
    next_.SetFocus();
}

void SupplierChoice::code_LostFocus() {
    // An empty code is accepted as it is, so the user can leave the box without choosing; a code
    // that matches no supplier is wiped without a message.
    if (!code_.Text().empty() && !fill_by_code()) code_.setText("");
    codes_.setVisible(false);
}

void SupplierChoice::code_Click() {
    if (!fill_by_code()) rt::raise(rt::ErrNoCurrentRecord);
    code_.setBackColor(kEntryColour);
}

void SupplierChoice::name_KeyUp(int&, int) { list_holding(name_, names_, false); }

void SupplierChoice::name_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    ui::ListItem row = names_.SelectedItem();
    if (names_.Count() == 0 || !row) return;
    key_ascii = 0;
    name_.setText(row.Text());
    // The name is resolved here, before the list closes, because the name box has no LostFocus
    // handler to do it later. An error leaves the list open and the focus in place.
    if (!fill_by_name()) rt::raise(rt::ErrNoCurrentRecord);
    names_.setVisible(false);
    next_.SetFocus();
}

void SupplierChoice::name_Click() {
    if (!fill_by_name()) rt::raise(rt::ErrNoCurrentRecord);
}

void SupplierChoice::codes_Click() {
    ui::ListItem row = codes_.SelectedItem();
    if (codes_.Count() == 0 || !row) return;
    code_.setText(row.Text());
    // The look-up comes before hiding the lists and moving the focus, so a code that is no longer
    // found raises an error with the list still open for another choice.
    if (!fill_by_code()) rt::raise(rt::ErrNoCurrentRecord);
    codes_.setVisible(false);
    names_.setVisible(false);
    next_.SetFocus();
}

void SupplierChoice::names_Click() {
    // A click can arrive with no row selected, or on an empty list; then the boxes stay untouched.
    ui::ListItem row = names_.SelectedItem();
    if (names_.Count() == 0 || !row) return;
    name_.setText(row.Text());
    if (!fill_by_name()) rt::raise(rt::ErrNoCurrentRecord);
    names_.setVisible(false);
    next_.SetFocus();
}

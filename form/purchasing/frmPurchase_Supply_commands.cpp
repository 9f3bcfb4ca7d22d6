// Goods received's commands: a save (and the print of what it saved), the
// park of the purchase on screen, its parked rows given up, the cancel and
// the exit.
#include "form/purchasing/frmPurchase_Supply.h"

#include <exception>
#include <optional>

#include "form/common/connection_and_errors.h"
#include "form/common/cost_code.h"
#include "form/common/permission.h"
#include "form/common/save_refused.h"
#include "form/common/windows.h"
#include "form/domain/doc_number.h"
#include "form/domain/posting.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

// ---- saving ------------------------------------------------------------------------------

void frmPurchase_Supply::press_save(ui::CommandButton& button, bool print) {
    const std::string shown = number_at_press_.take();
    // A purchase that was not written (the posting refused it, the database
    // busy) leaves the clerk where he pressed Save, so that the same key
    // tries again. (A box that refused its entry keeps the focus the refusal
    // gave it.)
    struct Back {
        frmPurchase_Supply& f;
        ui::CommandButton& pressed;
        ui::Control* was_in;
        int errors_before = std::uncaught_exceptions();
        ~Back() {
            if (std::uncaught_exceptions() <= errors_before) return;
            if (f.IsUnloaded() || !f.Visible() || f.lvpuchase.Count() == 0 || f.parked_) return;
            ui::focus_first({was_in, &pressed});
        }
    } back{*this, button, ActiveControl()};
    if (button.Enabled() && permitted(print ? rights_now().print : rights_now().save)) save(print, shown);
}

void frmPurchase_Supply::save(bool print, const std::string& shown) {
    if (ui::refused_entry(*this)) return;
    if (lvpuchase.Count() == 0) {
        txtitemcode.SetFocus();
        return;
    }
    lvpuchase.Item(1).setSelected(true);
    if (rt::trim(cmbcode.Text()).empty()) {
        cmbcode.setBackColor(ui::vbRed);
        return;
    }

    // the day the window shows, at the clock's time now
    const auto stamp = purchasing_windows::stamp(shown_day_);
    // the total the window showed, kept beside its label, checked by the
    // posting, which computes the figures; none shown is handed over as 0,
    // which no purchase of lines totals
    const posting::PurchaseHeader h{shown,      cmbcode.Text(), shown_total_.value_or(rt::Currency()),
                                    stamp.date, stamp.time,     stamp.user,
                                    parked_rows_};
    // Every line is checked again: a row that does not show a line, or a
    // line whose quantity, cost or sell rate is none (or a cost of 0), is
    // selected, the list turns red and nothing is written.
    if (!lines_.in_step()) return;
    std::vector<posting::PurchaseLine> lines;
    for (const Shown& shown : lines_.rows().lines) {
        const purchasing::ReceivedLine& line = lines_[shown];
        if (purchasing::line_holds(line)) {
            lines.push_back({line.code, cost_code_stored(line.letters), *line.qty.value, *line.cost.value,
                             *line.sell.value, line.avg});
            continue;
        }
        listed_lines::mark_stray(lvpuchase, shown.row);
        return;
    }
    // whole or not at all; the lines stay on failure, and the totals show
    // what a save again computes from them (as the sale windows do)
    std::string saved;
    try {
        saved = posting::post_purchase(h, lines);
    } catch (const rt::Error&) {
        show_totals();
        throw;
    }
    parked_rows_.clear();
    // the printed purchase and the window name the number it was saved under
    labpuchase_supplier.setCaption(saved);
    show_saved_as(*this, doc_number::saved_as(doc_number::Kind::Purchase, h.number, saved));

    clear_lines();
    labtotal_puchase_qty.setCaption("");
    show_total(std::nullopt);
    std::optional<rt::Error> print_failure;
    if (print) print_failure = purchasing_windows::print_caught([this] {
        const std::string number = report::quote(labpuchase_supplier.Caption(), '"');
        purchasing_windows::print_on_pos(crsele, *shop::current_shop(), cmbaddress.Caption(),
                                         "D:\\tavrin\\Report\\purchase.rpt", "D:\\tavrin\\Report\\purchase_a.rpt",
                                         "{purchase.purchse_code} =" + number);
    });
    // the next free number proposed
    try {
        show_next_after_save(labpuchase_supplier, doc_number::Kind::Purchase);
    } catch (const rt::Error&) {
        // the number saved stays up; the next save takes a free one and says so
    }
    first_supplier();
    txtitemcode.SetFocus();
    show_number_taken(doc_number::Kind::Purchase, h.number, saved);
    show_not_printed(doc_number::document_name(doc_number::Kind::Purchase, saved), print_failure);
}

// ---- parking -----------------------------------------------------------------------------

void frmPurchase_Supply::cmdTemporary_save_Click() {
    if (!cmdTemporary_save.Enabled() || !permitted(rights_now().save)) return;
    if (lvpuchase.Count() == 0) return;
    if (ui::refused_entry(*this)) return;
    lvpuchase.Item(1).setSelected(true);
    // one parked purchase per till; the one on screen is parked anew
    if (posting::another_parked(database::conn(), session::current().till(), session::current().user(), parked_rows_)) {
        other_parked_ = true;
        cmdTemporary_save.setEnabled(false);
        return;
    }
    if (rt::trim(cmbcode.Text()).empty()) {
        cmbcode.setBackColor(ui::vbRed);
        return;
    }
    // the lines as values, parked in C form; a row that does not show a
    // line is selected, the list turns red and nothing is parked
    if (!lines_.in_step()) return;
    std::vector<posting::ParkedLine> lines;
    for (const purchasing::ReceivedLine& line : lines_.values())
        lines.push_back({line.code, line.name, cost_code_stored(line.letters), purchasing::parked_qty(line.qty),
                         purchasing::parked_money(line.cost), purchasing::parked_money(line.sell), line.avg});
    posting::park_purchase(database::conn(),
                           {labpuchase_supplier.Caption(), cmbcode.Text(), cmbsupplier.Text(), cmbaddress.Caption(),
                               session::current().user(), session::current().till()},
                           lines, parked_rows_);
    parked_rows_.clear();
    clear_lines();
    parked_ = true;
    cmdTemporary_save.setEnabled(false);
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);
}

// ---- commands ----------------------------------------------------------------------------

// The lines on screen brought back from a parked purchase are given up: its
// rows go. False (shown) when they could not be deleted; the lines then stay.
bool frmPurchase_Supply::discard_parked_rows() {
    if (parked_rows_.empty()) return true;
    try {
        posting::discard_parked(database::conn(), parked_rows_);
    } catch (const rt::Error& e) {
        show_error(e);
        return false;
    }
    parked_rows_.clear();
    return true;
}

void frmPurchase_Supply::cmdcancel_Click() {
    if (!discard_parked_rows()) return;
    clear_lines();
    txtitemcode.SetFocus();
    show_total(std::nullopt);
    labtotal_puchase_qty.setCaption("");
}

void frmPurchase_Supply::cmdexit_Click() {
    if (lvpuchase.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") != ui::Yes)
        return;
    if (!discard_parked_rows()) return;
    enable_main();
    Unload();
}

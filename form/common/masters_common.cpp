/*
 * Checks and formats what a user types, turns typed text into lookup keys and LIKE patterns, and
 * opens other windows by name. A window's name is tested with form_registered before form_by_name
 * asks for it, and its controls are found by name and cast to their kind, so no other window's
 * header is needed here. The formatting helpers change a text only once it has read as a figure.
 */
#include "form/common/masters_common.h"

#include "form/common/Misc.h"
#include "form/domain/session.h"
#include "form/domain/rights.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/ui/ui.h"
#include "platform/rt/text.h"

namespace masters {

// Sees one key and not the text around it: a second point passes, a minus sign or comma is
// dropped, and the finished text still has to be judged as a whole.
void number_key(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == '.' || k == 8 || k == 9 || k == 13) return;
    key_ascii = 0;
}

std::string format_text(const std::string& text, std::string_view pattern) {
    // read exactly: a text in another form ("12,75" set whole on a point
    // desktop) stays as it is, for its box to read, never taken for 1275
    if (rt::trim(text).empty()) return text;
    const auto f = db::figure(rt::as_c(text));
    return f ? rt::shown_number(*f, pattern) : text;
}

void format_box(ui::TextBox& box, std::string_view pattern) {
    if (rt::trim(box.Text()).empty()) return;
    if (const auto f = box.Number()) box.setText(rt::shown_number(*f, pattern));
}

bool number_or_empty(const std::string& text) { return rt::trim(text).empty() || rt::is_numeric(rt::as_c(text)); }

void open_lookup(ui::Form& caller, const std::string& dialog, const std::string& code_label, const std::string& code,
                 const std::string& title) {
    // Tested before anything is dimmed, so this early return leaves nothing to light again.
    if (!ui::form_registered(dialog)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    dim_main();
    set_alpha(caller, win_alpha);
    ui::Form& d = ui::form_by_name(dialog);
    // The label is set before Show, because a modal Show returns only once the dialog has closed.
    if (!code_label.empty())
        if (auto* label = dynamic_cast<ui::Label*>(d.control(code_label))) label->setCaption(code);
    d.Show(ui::vbModal);
}

std::string code_key(std::string code) {
    for (char& ch : code)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return code;
}

// The backslash is escaped too, or a typed one would escape the character after it. "5%_a" becomes
// "5\%\_a".
std::string like_literal(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

std::string like_containing(std::string_view text) {
    std::string out = "%";
    out += like_literal(text);
    out += '%';
    return out;
}

bool save_right(const std::string& column) {
    const auto right = rights::newest(session::current(), "pre_dis", column);
    // rfind from position 0 can match only at the start: "3" and "31" pass, "13" does not.
    return right && right->text_or("").rfind('3', 0) == 0;
}

void set_shown_text(ui::Form& window, const std::string& control, const std::string& text) {
    ui::Control* c = window.control(control);
    if (auto* label = dynamic_cast<ui::Label*>(c)) label->setCaption(text);
    else if (auto* box = dynamic_cast<ui::TextBox*>(c)) box->setText(text);
    else if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) combo->setText(text);
}

void show_by_name(const std::string& name, const std::string& title) {
    if (!ui::form_registered(name)) {
        ui::msgbox(title + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    ui::form_by_name(name).Show(ui::vbModal);
}

}  // namespace masters

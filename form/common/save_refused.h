#pragma once
// What a document save tells the window beyond its own error.
#include <optional>
#include <string>
#include <vector>

#include "form/domain/doc_number.h"
#include "form/domain/refusal.h"
#include "platform/rt/error.h"

namespace ui { class Form; }

// The box a refused save is shown in, by its kind: the title and the
// buttons and icon (ui::msgbox's style) the windows show for that fault in
// their own checks ("Message" with the exclamation mark for a row gone or a
// figure changed, "Limite For Puchase Qty" for a batch that holds too
// little, "massege" with the information mark for goods returned already).
struct RefusalBox {
    std::string title;
    int style = 0;
};
RefusalBox refusal_box(refusal::RefusalKind kind);

// The line a document window shows after a save under another number than
// the one it showed ("Saved as invoice 00007"; doc_number::saved_as), in its
// label `labsaved`; "" empties and hides the label. A window without one
// shows nothing.
void show_saved_as(ui::Form& window, const std::string& line);

// After a document was saved, a step that was not done ("the receipt was not
// printed") and the error that stopped it.
struct NotDone {
    std::string what;
    rt::Error error;
};

// Why a print or the cash drawer failed, in plain words: "no printer is set
// (Settings, Tax and Printer Set)" on a machine without a printer, else the
// error's own description.
std::string failure_reason(const rt::Error& e);

// After a save under another number than the window showed (another till
// took the one shown, or the shop set a later start meanwhile), one box
// says so: "Saved as invoice 00007: 00006 was taken at another till"
// (doc_number::number_taken, with the start the shop set read now).
// Nothing when they agree.
void show_number_taken(doc_number::Kind kind, const std::string& shown, const std::string& saved);

// One box that names the document as saved and says what was not done, so
// that nobody rings it up again: "Invoice 00004 is saved; the receipt was not
// printed: no printer is set (Settings, Tax and Printer Set)". Nothing when
// every step was done.
void show_not_done(const std::string& document, const std::vector<NotDone>& not_done);
// The same for a print of the document alone (nothing without a failure).
void show_not_printed(const std::string& document, const std::optional<rt::Error>& failure);

// Whether the shop's printer settings name a cash drawer; a shop without
// one is told nothing about the drawer.
namespace shop { struct Shop; }
bool cash_drawer_set(const shop::Shop& shop);

#pragma once
// The per-user rights: tables pre_dis (display), pre_print and pre_edit, one
// column per window; the user's newest row (by Srno) decides, and only the
// first character of a value counts ("1 - No Display", "2 - Display",
// "3 - Save"). Rights fail closed: no row, an empty or unreadable value
// allows nothing beyond what the callers below say. The user is the
// session's.
#include <optional>
#include <string>

#include "form/domain/session.h"
#include "platform/db/value.h"

namespace rights {

// The value of `column` in the session user's newest row of `table`, or
// nothing when the user has no row there. A NULL value comes back as a NULL
// Value.
std::optional<db::Value> newest(const session::Session& s, const std::string& table, const std::string& column);

// True while no user has display-rights rows yet (a shop being set up).
bool nobody_has_rights();

// A user without rights rows may reach the settings only while nobody has
// rights rows yet, or when he is "Admin".
bool settings_without_rights(const std::string& user);

// The settings may be saved by a user whose newest `sett` right begins with
// "3"; a user without rows only as settings_without_rights allows.
bool may_save_settings(const session::Session& s);

// A window may be opened by a user whose newest display right of it
// (pre_dis `display_column`) is "2 - Display" or "3 - Save", as the main
// menu opens it; no row, NULL or "1 - No Display" opens nothing.
bool may_open(const session::Session& s, const std::string& display_column);

// What a document window's save buttons may do, from the user's display
// right and print right of the window (nothing where the user has no row).
// Saving needs "3 - Save"; printing needs saving and a print right whose
// first character is a digit other than 2.
struct Document {
    bool rows = false;  // both rows are there
    bool save = false;
    bool print = false;
};
Document document(const std::optional<db::Value>& shown, const std::optional<db::Value>& print);
// The same from the session's rows: pre_dis `display_column`, pre_print
// `print_column`.
Document document(const session::Session& s, const std::string& display_column, const std::string& print_column);

}  // namespace rights

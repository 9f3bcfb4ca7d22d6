#pragma once
// Small helpers the master entry windows and the lookup dialogs share.
#include <string>
#include <string_view>

namespace ui { class Form; class TextBox; }

namespace masters {

// Key filter of the number boxes: digits, the point, Backspace, Tab and
// Enter pass; any other key is dropped (set to 0).
void number_key(int& key_ascii);

// A text as shown (the desktop's marks) formatted with a numeric pattern
// ("#,###.00", "#.00"), with the desktop's marks, when it reads exactly as a
// figure (db::figure: thousands separators in their places); any other
// text, and "", are left as they are.
std::string format_text(const std::string& text, std::string_view pattern);

// A number box's figure written again with a numeric pattern ("###,###.00"),
// with the desktop's marks, read through the box (its Number(): what its
// user typed, judged whole as a paste is). A box that is empty or holds no
// figure ("1,234" refused as ambiguous) is left as it is, for its save to
// name; a red box keeps its red over the same figure written again.
void format_box(ui::TextBox& box, std::string_view pattern);

// True for "" and for a text as shown that reads as a number (blanks around
// and thousands separators accepted): what a number column may be given.
bool number_or_empty(const std::string& text);

// Opens a lookup dialog for `caller` by the lookup protocol: the caller and
// the main window are dimmed, the caller code goes into the dialog's hidden
// label, and the dialog is shown modally. A dialog the program does not have
// yet answers with "<title> is not built yet" and dims nothing.
void open_lookup(ui::Form& caller, const std::string& dialog, const std::string& code_label,
                 const std::string& code, const std::string& title);

// A typed text as a literal LIKE fragment: "%", "_" and the backslash escaped
// with a backslash (use with ESCAPE '\').
std::string like_literal(std::string_view text);
// A LIKE pattern matching the text anywhere: '%', the text as like_literal
// writes it, '%'.
std::string like_containing(std::string_view text);

// The key under which a code is looked up in memory, as the database matches
// codes with `=`: ASCII letters compared ignoring case, nothing else folded
// (trailing blanks count).
std::string code_key(std::string code);

// True when the user's newest display-rights row gives `column` (of
// `pre_dis`) a value beginning with "3" (save); no row or any other value:
// false.
bool save_right(const std::string& column);

// Writes what another window shows in one of its controls, found by name: a
// label's caption, a text box's or combo box's text. Nothing when the window
// has no such control.
void set_shown_text(ui::Form& window, const std::string& control, const std::string& text);

// Shows the window `name` modally by name, or "<title> is not built yet"
// while the program has no window of that name.
void show_by_name(const std::string& name, const std::string& title);

}  // namespace masters

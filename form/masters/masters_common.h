#pragma once
// Small helpers the master entry windows and the lookup dialogs share.
#include <string>
#include <string_view>

namespace ui { class Form; }

namespace masters {

// Blanks removed at both ends.
std::string trim(std::string_view s);

// Key filter of the number boxes: digits, the point, Backspace, Tab and
// Enter pass; any other key is dropped (set to 0).
void number_key(int& key_ascii);

// A text formatted with a numeric pattern ("#,###.00", "#.00") when it reads
// as a number (thousands separators accepted); any other text, and "", are
// left as they are.
std::string format_text(const std::string& text, std::string_view pattern);

// True for "" and for a text that reads as a number (blanks around and
// thousands separators accepted): what a number column may be given.
bool number_or_empty(const std::string& text);

// Opens a lookup dialog for `caller` by the lookup protocol: the caller and
// the main window are dimmed, the caller code goes into the dialog's hidden
// label, and the dialog is shown modally. A dialog the program does not have
// yet answers with "<title> is not built yet" and dims nothing.
void open_lookup(ui::Form& caller, const std::string& dialog, const std::string& code_label,
                 const std::string& code, const std::string& title);

}  // namespace masters

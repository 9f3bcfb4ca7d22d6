#pragma once
// The print rights of the logged-in user (`pre_print`, newest row) as the
// report windows check them: only a value beginning with "1" allows; "2",
// an empty or unreadable value, or no row at all does not.
#include <string>

namespace ui { class CommandButton; }

enum class PrintRight { Allowed, Refused, NoRow };

// The right of `column` (rde, rme, rgp, se, sr, pur, pr ...) for the user
// named in the main window.
PrintRight print_right(const std::string& column);
inline bool may_print(const std::string& column) { return print_right(column) == PrintRight::Allowed; }

// A report window's Print button at its load: on only with the right of
// `column`; without any rights row the user is told once ("no data", from
// `window`) and the load goes on.
void enable_print(ui::CommandButton& print, const std::string& column, const std::string& window);
// The same at each activation of the window, without a word.
void follow_print_right(ui::CommandButton& print, const std::string& column);

#pragma once
// Figures as the desktop writes them. Everything the program shows or
// prints of a figure (boxes, lists, labels, totals, messages, receipts,
// reports) is written with the desktop's decimal mark and grouping, read
// once at start (follow_desktop_decimal_mark, number_rule.h): "1.234,50"
// and a quantity "1,234" on a German desktop, "1,234.50" and "1.234" on an
// English one. What is stored, bound to SQL or written to a file keeps the
// C form ("1234.5", "1,250.00" where a column holds an amount as listed).
//
// A window formats a figure for the eye with shown_number / shown_text
// (never format_number, which gives the C form), and reads back a figure it
// or the user wrote on the screen through as_c first, so that it reads the
// desktop's form exactly. On a point desktop both are the C form.
#include <string>
#include <string_view>

#include "platform/rt/number.h"

namespace rt {

// The desktop's grouping mark: ',' on a point desktop; on a comma desktop
// the locale's ('.', or a blank such as the no-break space), '.' where it
// gives none.
const std::string& desktop_group_mark();

// A figure's C-form text (format_number, Currency::text, num_text: "1,250.00",
// ".50", "-3.5") with the desktop's marks: each point that stands before a
// digit becomes the decimal mark, each comma between two digits the
// grouping mark. Anything else is kept, so a message or a caption with a
// figure in it ("Total 1,250.00 (incomplete).") may be given whole.
std::string as_shown(std::string_view c_form);
// The same into `out`, its room kept (a list writes a figure on every row).
void put_shown(std::string& out, std::string_view c_form);

// The other way: a text as the desktop writes figures ("1.250,00 ",
// "1,234") with C's marks ("1,250.00 ", "1.234"), for the readers of the
// C form (read_number, db::figure, Currency::parse). The decimal mark before
// a digit becomes '.', the grouping mark between two digits ','. On a
// point desktop the text is given back as it is.
std::string as_c(std::string_view shown);

// format_number's pattern, with the desktop's marks.
std::string shown_number(Currency v, std::string_view pattern);
std::string shown_number(double v, std::string_view pattern);

// A plain figure (Currency::text, num_text) with the desktop's decimal mark:
// "12,5", "1250", "-0,25" on a comma desktop.
std::string shown_text(Currency v);
std::string shown_text(double v);

}  // namespace rt

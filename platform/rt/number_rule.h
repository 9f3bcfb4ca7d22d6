#pragma once
// The one rule for figures a user enters: what a number box of each kind
// accepts while the user types or pastes, and how a box's text is read as a
// number. Windows never parse a figure's text themselves.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/number.h"

namespace rt {

enum class NumberKind {
    Money,           // price, cost, rate, discount, adjustment, cash tendered
    Quantity,        // sold, received, returned, reorder level, stock edits
    SignedQuantity,  // a quantity that may be entered negative
    Count,           // note and coin counts, copies
    Percent,         // tax, discount per cent
    Code,            // digits-only numbers (documents, items, parties)
};

struct NumberRule {
    NumberKind kind = NumberKind::Money;
    int digits = 9;     // integer digits at most
    int decimals = 2;   // decimals at most
    bool sign = false;  // a leading '-' allowed
    Currency max;       // largest value either way
};

// The bounds of a kind; a code's digits are its column's length.
//   money     9 integer digits, 2 decimals, no sign: 999,999,999.99
//   quantity  7 integer digits, 3 decimals, no sign: 9,999,999.999
//   signed quantity: the same with a leading '-'
//   count     6 digits, no decimals
//   percent   3 integer digits, 2 decimals, 0..100
//   code      `code_digits` digits (at most 14), no decimals
NumberRule number_rule(NumberKind kind, int code_digits = 0);

// True when the text may stand in the box while the user enters it: Latin
// digits, at most one '.', a leading '-' only where the kind has a sign,
// no other character (no exponent, no thousands separator, no blank), within
// the kind's digits, decimals and maximum. "", "." and "-" are entries not
// yet finished and are allowed.
bool number_entry_ok(std::string_view text, const NumberRule& rule);

// The number a box's text stands for, or none: an empty or unfinished
// entry, a text that is no number, or one past the kind's bounds. Besides an
// entry, a figure the window wrote itself is read: blanks around it,
// thousands separators in their places ("1,250.00", not "12,50") and
// trailing zero decimals ("12.5000" in a money box).
std::optional<Currency> read_number(std::string_view text, const NumberRule& rule);

// True when the text, with C's marks (',' groups, '.' is the decimal
// point), may stand in the box while the user types a figure as the
// desktop shows it: an entry (number_entry_ok), or digits grouped by
// commas on the way to a figure ("1,234.5", "1,23" while "1,234" is typed).
// A lone comma may also be the decimal point typed as a comma ("12,5",
// ",5"), so it may stand before as many digits as either reading allows.
// Whether such a text is a figure is judged whole, by the rule of a paste
// (read_typed), when the user is done with it: "1,234" alone is refused
// there as ambiguous.
bool typed_entry_ok(std::string_view text, const NumberRule& rule);

// A text pasted into a box of the rule, taken whole or refused whole.
// Blanks and line breaks around it are dropped. Digits may be grouped:
// where both '.' and ',' occur the last of them is the decimal point and
// the other groups the digits by three ("1,234.50", "1.234,50"); blanks
// (also no-break ones) group digits by three ("1 234,50"); one kind of
// separator written more than once groups ("1.234.567"). A lone '.' or ','
// is the decimal point, but a lone separator followed by exactly three
// digits could be either and is refused as ambiguous_refusal says ("1,234"
// in any box, "1.234" where the box has fewer than three decimals).
// Decimals past the kind's that are zeros are dropped.
// `entry` is the figure as the box holds it ("1234.50"); when the paste is
// refused `entry` is empty and `refusal` says why, naming the pasted text.
struct Pasted {
    std::string entry;
    std::string refusal;
    std::string name;  // the pasted text as a message names it: "\"1e308\""
    bool taken() const { return refusal.empty(); }
};
Pasted read_paste(std::string_view text, const NumberRule& rule);

// The one reader of a figure a user typed or a window shows, in the
// desktop's marks or as pasted: the text judged whole by the rule of a
// paste (read_paste: grouped digits understood, a lone separator before
// three digits refused as ambiguous, too many decimals refused). `value`
// is the figure; none with no `refusal` for an empty text or an entry not
// finished (".", "-"); none with the `refusal` for any other text ("\"1.234\"
// is refused: it could be 1234 or 1,234; ...").
struct Typed {
    std::optional<Currency> value;
    std::string refusal;
};
Typed read_typed(std::string_view text, const NumberRule& rule);

// A figure whose one separator is followed by exactly three digits
// ("1,234", "-12,500", "1.234") reads as digits grouped by three on some
// desktops and as a decimal point on others. Such a text is refused, typed
// or pasted, with the same words, in every box but a code box, unless the
// box has three decimals and the separator is the desktop's own decimal
// mark (desktop_decimal_mark): on a point desktop "1.234" in a quantity box
// is 1.234 and "1,234" is refused everywhere (a quantity box would
// otherwise take it as 1.234 and a money box refuse it); on a comma desktop
// the other way round, "1,234" is 1.234 and "1.234", which its user writes
// for 1234, is refused. In a box with fewer than three decimals both are
// refused (there they can only have been meant as grouping). Gives the
// refusal naming the text as given ("\"1,234\" is refused: it could be 1234
// or 1.234; ..."), or "" when the text is no such figure.
std::string ambiguous_refusal(std::string_view text, const NumberRule& rule);

// The decimal mark of the desktop the program runs on, '.' or ',': which
// separator before three decimals a quantity box takes as the decimal point
// (ambiguous_refusal), and the mark every figure is shown with (shown.h).
// '.' until the program takes the desktop's (follow_desktop_decimal_mark).
char desktop_decimal_mark();
// ',' or, for anything else, '.'; the grouping mark with it is `group` where
// that is '.' or a blank on a comma desktop, else '.' there and ',' on a
// point desktop (desktop_group_mark, shown.h).
void set_desktop_decimal_mark(char mark, std::string_view group = "");
// Takes the marks from the process locale (LC_NUMERIC as the toolkit set it
// from the desktop at start).
void follow_desktop_decimal_mark();

// What a box of the rule takes, in words for a refusal: "a figure up to
// 999,999,999.99 with at most two decimals". A box that holds fewer
// characters (`max_chars` > 0) than the kind's longest entry says so and
// names the largest figure it holds: "a quantity of at most 6 characters,
// up to 999,999, with at most three decimals".
std::string rule_words(const NumberRule& rule, int max_chars = 0);

// The largest line amount or document total a document can hold:
// 999,999,999,999.99.
inline constexpr Currency max_amount = Currency::from_raw(9'999'999'999'999'900);

// quantity x rate rounded half to even at four decimals, or none when the
// result's magnitude is past max_amount (never an overflow).
std::optional<Currency> checked_amount(Currency quantity, Currency rate);
// a + b, or none when past max_amount.
std::optional<Currency> checked_sum(Currency a, Currency b);

}  // namespace rt

#pragma once
// Amounts as the reports and the history lists read and show them, exactly.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace amounts {

// A stored value or a shown text as a total counts it, exactly, by the one
// reader of stored figures (db::known_figure): "" reads 0; an empty stored
// value (NULL), a text that is no figure ("abc", "12abc", "12,50") and a
// figure that cannot be held (an infinity, 1e20) count nothing and are
// noted in the innermost db::FigureTally as left out.
rt::Currency lenient(const db::Value& v);
rt::Currency lenient(const std::string& text);

// A stored amount as a list shows it, always with two decimals: "#,###.00"
// (".00" for 0). NULL, an empty text and a text that is no figure show as
// an empty cell.
std::string money_cell(const db::Value& v);

// A total as a window shows it: " (incomplete)" follows it when it left out
// a figure it could not use.
std::string marked(const std::string& shown, bool incomplete);

// A total of figures read one by one, which says whether it left one out:
// a figure it could not read (none), or one whose sum would pass what a
// figure holds (the sum is kept without it).
struct Total {
    rt::Currency sum;
    bool incomplete = false;
    void add(const std::optional<rt::Currency>& figure);
    // The total as shown (`shown`, its sum in the window's form), marked
    // when it left a figure out.
    std::string shown(const std::string& shown) const { return marked(shown, incomplete); }
};

// a x b (half to even at four decimals), or none where either is none or
// the product passes what a figure holds.
std::optional<rt::Currency> product(const std::optional<rt::Currency>& a, const std::optional<rt::Currency>& b);

// What a print writes for a figure its list could not read: every printed
// total over it counts it as left out ("(incomplete)").
inline constexpr const char* kUnknownFigure = "unknown";

}  // namespace amounts

#pragma once
// Amounts as the reports and the history lists read and show them, exactly.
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

// What a print writes for a figure its list could not read: every printed
// total over it counts it as left out ("(incomplete)").
inline constexpr const char* kUnknownFigure = "unknown";

}  // namespace amounts

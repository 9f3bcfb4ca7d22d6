#pragma once
// Amounts as the reports and the history lists read and show them, exactly.
#include <string>

#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace amounts {

// The lenient reading of a stored value or a shown text, exact: "" and NULL
// read 0; a text that is no number reads as its leading number and a figure
// that cannot be held (an infinity, 1e20) reads 0, both noted in the
// innermost db::FigureTally as left out.
rt::Currency lenient(const db::Value& v);
rt::Currency lenient(const std::string& text);

// Rounded to cents as "#.00" and "#,###.00" show it (half away from zero),
// so sums of shown amounts add what the user sees.
rt::Currency cents(rt::Currency v);

// A stored amount as a list shows it, always with two decimals: "#,###.00"
// (".00" for 0). NULL, an empty text and a text that is no number show as
// an empty cell.
std::string money_cell(const db::Value& v);

}  // namespace amounts

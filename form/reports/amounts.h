#pragma once
// Amounts as the report windows read and show them, exactly.
#include <string>

#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace amounts {

// The lenient reading of a stored value or a shown text, exact: "" and NULL
// read 0; a text that is no number reads as its leading number.
rt::Currency lenient(const db::Value& v);
rt::Currency lenient(const std::string& text);

// Rounded to cents as "#.00" and "#,###.00" show it (half away from zero),
// so sums of shown amounts add what the user sees.
rt::Currency cents(rt::Currency v);

}  // namespace amounts

#pragma once
// Which items the shop keeps stock of. Codes above 100 are stock items, with
// a stock row and cost batches; codes 1 to 100 are the non-inventory items,
// sold at a price with no stock. The program and its queries ask this one
// rule.
#include <string>
#include <string_view>

namespace stock_item {

// The highest code of a non-inventory item.
inline constexpr int kLastNonStockCode = 100;

// Whether the code, read leniently (blanks ignored wherever they stand,
// reading stops at the first character that cannot continue a number, ""
// is 0: "00101" and " 101" are stock items, "0100" and "abc" are not), is
// a stock item's.
bool is_stock_code(std::string_view code);

// The same rule on a code already read as a number, for a caller that reads
// it strictly (a code that is not a number then fails as it does there).
bool is_stock_number(double code);

// The rule as a condition on a column holding codes as text, to put into a
// WHERE clause: it reads the column as is_stock_code reads a code.
std::string stock_code_sql(std::string_view column);

// An item code as the tables' keys compare it, without case (A to Z as a to
// z), for maps and comparisons of codes in the program.
std::string code_key(std::string_view code);

}  // namespace stock_item

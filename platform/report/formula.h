#pragma once
// The record selection and formula texts that windows hand to the engine.
//
// Selection: conditions joined by "and" (any letter case):
//   {table.column} = 'text'        also "text"; a doubled quote is one quote
//   {table.column} = date(y,m,d)
//   {table.column} in date(y,m,d) to date(y,m,d)
// Blanks around "=" and between the parts are free ("=date(", ")to date").
// Formula value: name='text' or name="text".
// Anything else raises error ErrBadFormula naming the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/datetime.h"

namespace report {

constexpr int ErrBadFormula = 20515;

struct Condition {
    std::string table;   // as written, before the dot
    std::string column;  // after the dot
    enum class Kind { EqualsText, EqualsDate, DateRange } kind = Kind::EqualsText;
    std::string text;          // EqualsText
    rt::Date from{}, to{};     // EqualsDate (from only) and DateRange (both ends kept)
};

using Selection = std::vector<Condition>;

// "" or blanks only: no condition.
Selection parse_selection(std::string_view text);

struct FormulaValue {
    std::string name;
    std::string value;
};

FormulaValue parse_formula(std::string_view text);

}  // namespace report

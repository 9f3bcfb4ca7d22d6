#include "form/domain/stock_item.h"

#include "platform/rt/number.h"

namespace stock_item {

bool is_stock_number(double code) { return code > kLastNonStockCode; }

bool is_stock_code(std::string_view code) { return is_stock_number(rt::val(code)); }

std::string stock_code_sql(std::string_view column) {
    // the blanks the lenient reading skips inside a code go first; the cast
    // then reads the longest number the text begins with, 0 when none
    std::string blanks_out(column);
    for (const char* blank : {"' '", "char(9)", "char(10)", "char(13)"})
        blanks_out = "replace(" + blanks_out + ", " + blank + ", '')";
    return "CAST(" + blanks_out + " AS NUMERIC) > " + std::to_string(kLastNonStockCode);
}

std::string code_key(std::string_view code) {
    std::string k(code);
    for (char& ch : k)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return k;
}

}  // namespace stock_item

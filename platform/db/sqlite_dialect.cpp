#include "platform/db/sqlite_dialect.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rt/number.h"

namespace db::sqlite {

namespace {

// The text between two marks, each mark inside it doubled.
std::string between(std::string_view text, char mark) {
    std::string r(1, mark);
    for (char c : text) {
        if (c == mark) r.push_back(mark);
        r.push_back(c);
    }
    r.push_back(mark);
    return r;
}

}  // namespace

std::string quote(std::string_view text) { return between(text, '\''); }

std::string quote_name(std::string_view name) { return between(name, '"'); }

std::optional<std::string> literal(const Param& v) {
    if (std::holds_alternative<std::nullptr_t>(v)) return std::string(" NULL");
    if (auto t = std::get_if<std::string>(&v)) {
        if (t->find('\0') != std::string::npos) return std::nullopt;
        std::string r(1, ' ');
        r += quote(*t);
        return r;
    }
    if (auto n = std::get_if<std::int64_t>(&v)) {
        if (*n == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
        std::string r(1, ' ');
        r += std::to_string(*n);
        return r;
    }
    const double d = std::get<double>(v);
    if (!std::isfinite(d)) return std::nullopt;
    // in C form, whatever the process locale: "12.5", never "12,5"
    std::string number = rt::c_text(d, 17);
    // a whole number stays a real number
    if (number.find_first_of(".eE") == std::string::npos) number += ".0";
    return " " + number;
}

}  // namespace db::sqlite

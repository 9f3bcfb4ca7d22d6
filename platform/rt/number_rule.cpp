#include "platform/rt/number_rule.h"

#include "platform/rt/number_keys.h"

#include <algorithm>
#include <string>

namespace rt {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The value of integer and decimal digits in units of 10^-4; none past the
// rule's maximum. Decimals past the fourth must be zero (the caller checks
// the kind's decimals).
std::optional<std::int64_t> units(const std::string& whole, const std::string& frac, const NumberRule& rule) {
    std::size_t first = whole.find_first_not_of('0');
    std::string w = first == std::string::npos ? "" : whole.substr(first);
    if (int(w.size()) > 15) return std::nullopt;
    __int128 q = 0;
    for (char c : w) q = q * 10 + (c - '0');
    for (int i = 0; i < 4; ++i) q = q * 10 + (i < int(frac.size()) ? frac[std::size_t(i)] - '0' : 0);
    if (q > rule.max.raw()) return std::nullopt;
    return std::int64_t(q);
}

}  // namespace

NumberRule number_rule(NumberKind kind, int code_digits) {
    switch (kind) {
    case NumberKind::Money:
        return {kind, 9, 2, false, Currency::from_raw(9'999'999'999'900)};
    case NumberKind::Quantity:
    case NumberKind::SignedQuantity:
        return {kind, 7, 3, kind == NumberKind::SignedQuantity, Currency::from_raw(99'999'999'990)};
    case NumberKind::Count:
        return {kind, 6, 0, false, Currency::from_raw(9'999'990'000)};
    case NumberKind::Percent:
        return {kind, 3, 2, false, Currency::from_raw(1'000'000)};
    case NumberKind::Code: {
        int n = std::clamp(code_digits, 1, 14);
        return {kind, n, 0, false, Currency::from_raw((pow10(n) - 1) * 10000)};
    }
    }
    return {};
}

bool number_entry_ok(std::string_view text, const NumberRule& rule) {
    std::size_t i = 0;
    if (rule.sign && i < text.size() && text[i] == '-') ++i;
    std::string whole, frac;
    while (i < text.size() && digit(text[i])) whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        if (rule.decimals == 0) return false;
        ++i;
        while (i < text.size() && digit(text[i])) frac += text[i++];
    }
    if (i != text.size()) return false;
    if (int(whole.size()) > rule.digits || int(frac.size()) > rule.decimals) return false;
    return units(whole, frac, rule).has_value();
}

char32_t entry_char(char32_t c, const NumberRule& rule) { return c == U',' && rule.decimals > 0 ? U'.' : c; }

std::optional<Currency> read_number(std::string_view text, const NumberRule& rule) {
    auto b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    text = text.substr(b, text.find_last_not_of(' ') - b + 1);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        if (!rule.sign) return std::nullopt;
        negative = true;
        ++i;
    }
    // integer digits, in groups of three after a separator
    std::string whole;
    int group = 0;
    bool grouped = false;
    while (i < text.size() && (digit(text[i]) || text[i] == ',')) {
        if (text[i] == ',') {
            if (whole.empty() || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            whole += text[i];
            ++group;
        }
        ++i;
    }
    if (grouped && group != 3) return std::nullopt;
    std::string frac;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && digit(text[i])) frac += text[i++];
    }
    if (i != text.size() || (whole.empty() && frac.empty())) return std::nullopt;
    // decimals the kind does not have must be zero
    if (frac.find_first_not_of('0', std::size_t(rule.decimals)) != std::string::npos &&
        int(frac.size()) > rule.decimals)
        return std::nullopt;
    if (int(frac.size()) > rule.decimals) frac.resize(std::size_t(rule.decimals));
    if (rule.kind == NumberKind::Code && int(whole.size()) > rule.digits) return std::nullopt;
    auto u = units(whole, frac, rule);
    if (!u) return std::nullopt;
    return Currency::from_raw(negative ? -*u : *u);
}

std::optional<Currency> checked_amount(Currency quantity, Currency rate) {
    const __int128 q = product_units(quantity.raw(), rate.raw());
    if (q > max_amount.raw() || q < -max_amount.raw()) return std::nullopt;
    return Currency::from_raw(std::int64_t(q));
}

std::optional<Currency> checked_sum(Currency a, Currency b) {
    __int128 s = __int128(a.raw()) + b.raw();
    if (s > max_amount.raw() || s < -max_amount.raw()) return std::nullopt;
    return Currency::from_raw(std::int64_t(s));
}

}  // namespace rt

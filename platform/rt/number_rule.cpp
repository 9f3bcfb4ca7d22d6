/*
 * Sets the bounds for figures a user enters and applies them while a text is typed, when it is
 * pasted and when it is read as a Currency. number_rule makes the bounds, and the typing check,
 * the paste and the reader all end in units, which compares ten-thousandths with the maximum. A
 * finished text takes the path read_typed, read_paste, read_number: the paste settles which mark
 * groups and which is the decimal point, and the reader sees one plain form. The desktop marks are
 * state shared by the whole process; they decide which three-decimal figures count as ambiguous,
 * so they have to be set before figures are read.
 */
#include "platform/rt/number_rule.h"

#include "platform/rt/number_keys.h"
#include "platform/rt/shown.h"

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace rt {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Exact up to n = 18, the last power of ten a 64-bit integer holds; the callers here stay at 14 or
// below. Zero or a negative n gives 1.
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The value of integer and decimal digits in units of 10^-4; none past the
// rule's maximum. Decimals past the fourth must be zero (the caller checks
// the kind's decimals).
std::optional<std::int64_t> units(const std::string& whole, const std::string& frac, const NumberRule& rule) {
    // Leading zeros are dropped before the length check, so "000…01" is judged by its value and
    // not by its length. Callers that limit the written length have to count the digits
    // themselves.
    std::size_t first = whole.find_first_not_of('0');
    std::string w = first == std::string::npos ? "" : whole.substr(first);
    // With at most 15 digits plus the four decimals the number has 19 digits at most, far inside
    // 128 bits, so the loops below cannot overflow before the maximum is checked.
    if (int(w.size()) > 15) return std::nullopt;
    __int128 q = 0;
    for (char c : w) q = q * 10 + (c - '0');
    // Missing decimals count as zeros, which keeps the scale fixed: "12" and "5" run 125, 1250,
    // 12500, 125000, which is 12.5 in raw units. Two empty strings give 0, which is how unfinished
    // entries pass number_entry_ok.
    for (int i = 0; i < 4; ++i) q = q * 10 + (i < int(frac.size()) ? frac[std::size_t(i)] - '0' : 0);
    if (q > rule.max.raw()) return std::nullopt;
    return std::int64_t(q);
}

}  // namespace

// The maxima are raw Currency units, so 100 per cent is 1'000'000. A maximum must agree with the
// digits and decimals beside it: three percent digits alone would let 999 through, and the maximum
// is what stops 101.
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
        // The default of 0 digits becomes 1. The cap of 14 keeps (10^14 - 1) * 10000, just under
        // 10^18, within 64 bits; it also stays below the 15 digits units accepts.
        int n = std::clamp(code_digits, 1, 14);
        return {kind, n, 0, false, Currency::from_raw((pow10(n) - 1) * 10000)};
    }
    }
    return {};
}

// Walks sign, digits, point and digits in that order; anything left over at the end refuses the
// text. Nothing demands a digit, so "", "-" and "." get through where the rule has a sign or
// decimals.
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
    // Leading zeros count towards the length here, unlike in units: "0001" is four digits, which
    // matters for codes.
    if (int(whole.size()) > rule.digits || int(frac.size()) > rule.decimals) return false;
    return units(whole, frac, rule).has_value();
}

// Tries three readings in turn: a plain entry, digits grouped by commas, then a single comma as
// the decimal point. One success is enough, because a text still being typed may yet become either
// kind of figure.
bool typed_entry_ok(std::string_view text, const NumberRule& rule) {
    if (number_entry_ok(text, rule)) return true;
    // A box without decimals takes no comma while typing, not even a grouping one.
    if (rule.decimals == 0 || text.find(',') == std::string_view::npos) return false;
    std::size_t i = 0;
    if (rule.sign && i < text.size() && text[i] == '-') ++i;
    const std::string_view body = text.substr(i);
    const std::size_t dot = body.find('.');
    const std::string_view whole_part = body.substr(0, dot);
    const std::string frac(dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1));
    if (!std::all_of(frac.begin(), frac.end(), digit)) return false;
    // the groups between the commas
    std::vector<std::string> groups;
    // Empty groups are kept: ",5" splits into "" and "5", and "1," into "1" and "". The first
    // fails as grouping and is left to the decimal reading; the second passes as a group about to
    // be typed. The list has at least one element, so front() below is valid.
    for (std::size_t start = 0;;) {
        const std::size_t end = whole_part.find(',', start);
        const std::string_view g = whole_part.substr(start, end == std::string_view::npos ? end : end - start);
        if (!std::all_of(g.begin(), g.end(), digit)) return false;
        groups.emplace_back(g);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // read as grouped digits: a first group of one to three digits, three in
    // each after it, the last one still being typed unless the point follows
    bool grouped = !groups.front().empty() && groups.front().size() <= 3;
    for (std::size_t g = 1; grouped && g < groups.size(); ++g)
        grouped = groups[g].size() == 3 || (g + 1 == groups.size() && dot == std::string_view::npos && groups[g].size() < 3);
    // Failing the bounds here does not end the matter. In a percent box "12,34" groups to 1234,
    // four digits against three, and then passes below as 12.34.
    if (grouped) {
        std::string whole;
        for (const std::string& g : groups) whole += g;
        if (int(whole.size()) <= rule.digits && int(frac.size()) <= rule.decimals && units(whole, frac, rule))
            return true;
    }
    // read as a decimal point typed as a comma: "12,5"
    if (groups.size() == 2 && dot == std::string_view::npos)
        return number_entry_ok(groups[0] + "." + groups[1], rule);
    return false;
}

char32_t entry_char(char32_t c, const NumberRule& rule) { return c == U',' && rule.decimals > 0 ? U'.' : c; }

// Reads C's marks only: a comma groups and a point starts the decimals, whatever the desktop uses.
// Other texts must first go through read_paste, as read_typed does.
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
            // Checked at each comma for the group just ended: "1234,567" fails as its first group
            // has four digits, "1,23,456" as its second has two. A leading comma fails because no
            // digit precedes it.
            if (whole.empty() || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            whole += text[i];
            ++group;
        }
        ++i;
    }
    // The last group has no comma after it to check it, so it is checked here; this refuses
    // "12,50".
    if (grouped && group != 3) return std::nullopt;
    std::string frac;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && digit(text[i])) frac += text[i++];
    }
    // An entry without a digit, such as "." or "-", may stand in a box but is no number.
    if (i != text.size() || (whole.empty() && frac.empty())) return std::nullopt;
    // decimals the kind does not have must be zero
    if (frac.find_first_not_of('0', std::size_t(rule.decimals)) != std::string::npos &&
        int(frac.size()) > rule.decimals)
        return std::nullopt;
    // What is cut here is zeros, as checked above: "12.5000" in a money box keeps "50".
    if (int(frac.size()) > rule.decimals) frac.resize(std::size_t(rule.decimals));
    // units ignores leading zeros, so a code's written length needs its own check; the other kinds
    // may carry extra zeros.
    if (rule.kind == NumberKind::Code && int(whole.size()) > rule.digits) return std::nullopt;
    auto u = units(whole, frac, rule);
    if (!u) return std::nullopt;
    // The units lie between 0 and the rule's maximum, so the minus cannot overflow.
    return Currency::from_raw(negative ? -*u : *u);
}

namespace {

// The pasted text as a message names it: whole, or its first characters.
std::string named(std::string_view text) {
    std::string t(text);
    // Sizes are bytes, not characters. The cut starts at byte 20 and steps back while it points at
    // a UTF-8 continuation byte, so the message stays valid text.
    if (t.size() > 24) {
        std::size_t cut = 20;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        t = t.substr(0, cut) + "...";
    }
    return "\"" + t + "\"";
}

const char* count_words(int n) {
    static const char* const w[] = {"no", "one", "two", "three", "four"};
    return n >= 0 && n <= 4 ? w[n] : "more";
}

// The blank characters a pasted figure may hold: around it anything a
// clipboard adds, inside it the blanks that group digits.
std::size_t blank_at(std::string_view t, std::size_t i) {
    // The return value is the blank's length in bytes, 0 for none, because some blanks take two or
    // three bytes. Callers advance by it, and read_paste also uses it to recognise a blank from
    // its end.
    static const std::string_view blanks[] = {" ", "\t", "\xc2\xa0", "\xe2\x80\xaf", "\xe2\x80\x89"};
    for (std::string_view b : blanks)
        if (t.substr(i, b.size()) == b) return b.size();
    return 0;
}

}  // namespace

std::string rule_words(const NumberRule& rule, int max_chars) {
    // a box of fewer characters than the kind's longest entry holds less
    const int longest = rule.digits + (rule.decimals > 0 ? rule.decimals + 1 : 0) + (rule.sign ? 1 : 0);
    if (max_chars > 0 && max_chars < longest) {
        // A quantity box of 6 characters holds 6 of the 7 digits, so 999,999 is named. The smaller
        // of this and the rule's maximum is taken, or a 3-character percent box would promise 999
        // instead of 100.
        const int digits = std::min(rule.digits, max_chars);
        if (rule.kind == NumberKind::Code) return "digits only, at most " + std::to_string(digits);
        const Currency largest = std::min(Currency::from_raw((pow10(digits) - 1) * 10000), rule.max);
        const std::string most = "of at most " + std::to_string(max_chars) + " characters, up to " +
                                 shown_number(largest, "#,##0");
        switch (rule.kind) {
        case NumberKind::Money: return "a figure " + most + ", with at most two decimals";
        case NumberKind::Quantity: return "a quantity " + most + ", with at most three decimals";
        case NumberKind::SignedQuantity:
            return "a quantity " + most + ", with at most three decimals, a leading minus allowed";
        case NumberKind::Count:
            return "a whole number of at most " + std::to_string(max_chars) + " digits, up to " +
                   shown_number(largest, "#,##0");
        case NumberKind::Percent: return "a per cent figure " + most + ", with at most two decimals";
        case NumberKind::Code: break;
        }
    }
    switch (rule.kind) {
    case NumberKind::Money:
        return "a figure up to " + shown_number(rule.max, "#,##0.00") + " with at most two decimals";
    case NumberKind::Quantity:
        return "a quantity up to " + shown_number(rule.max, "#,##0.000") + " with at most three decimals";
    case NumberKind::SignedQuantity:
        return "a quantity up to " + shown_number(rule.max, "#,##0.000") +
               " with at most three decimals, a leading minus allowed";
    case NumberKind::Count:
        return "a whole number up to " + shown_number(rule.max, "#,##0");
    case NumberKind::Percent:
        return "a per cent figure up to 100 with at most two decimals";
    case NumberKind::Code:
        return "digits only, at most " + std::to_string(rule.digits);
    }
    return "a figure";
}

namespace {
char g_desktop_mark = '.';
std::string g_group_mark = ",";
}  // namespace

char desktop_decimal_mark() { return g_desktop_mark; }
const std::string& desktop_group_mark() { return g_group_mark; }
// On a point desktop `group` is ignored and the mark is ','. On a comma desktop an unlisted group,
// an empty one included, becomes '.', so the two marks always differ.
void set_desktop_decimal_mark(char mark, std::string_view group) {
    g_desktop_mark = mark == ',' ? ',' : '.';
    // on a comma desktop the locale's grouping where it is one a figure can
    // carry: a point or a blank (a no-break one keeps a figure on one line)
    static const std::string_view kept[] = {".", " ", "\xc2\xa0", "\xe2\x80\xaf", "\xe2\x80\x89"};
    std::string_view grouping = ",";
    if (g_desktop_mark == ',') {
        grouping = ".";
        for (std::string_view k : kept)
            if (group == k) grouping = k;
    }
    // one assignment from a view: GCC 12 warned of the literals' copies at -O3
    g_group_mark.assign(grouping.begin(), grouping.end());
}
// The locale must already be set when this runs; in the "C" locale it yields a point. The strings
// localeconv returns may change later, but none of them is kept: the setter copies its own
// literals.
void follow_desktop_decimal_mark() {
    const std::lconv* lc = std::localeconv();
    const char* point = lc->decimal_point;
    set_desktop_decimal_mark(point && point[0] == ',' && point[1] == '\0' ? ',' : '.',
                             lc->thousands_sep ? std::string_view(lc->thousands_sep) : std::string_view());
}

Typed read_typed(std::string_view text, const NumberRule& rule) {
    // The paste turns the text into a plain entry first, so read_number meets no desktop marks:
    // "1.234,50" arrives as "1234.50".
    const Pasted p = read_paste(text, rule);
    if (!p.taken()) return {std::nullopt, p.refusal};
    if (auto v = read_number(p.entry, rule)) return {v, ""};
    return {};  // nothing but blanks, or an entry not finished: ".", "-"
}

std::string ambiguous_refusal(std::string_view text, const NumberRule& rule) {
    if (rule.kind == NumberKind::Code) return "";
    std::size_t i = 0;
    std::string sign;
    if (i < text.size() && text[i] == '-') {
        sign = "-";
        ++i;
    }
    const std::size_t at = text.find_first_of(".,", i);
    // Exactly three characters must follow the first separator, and something must precede it:
    // ".234" can only be a decimal. A second separator lands in one of the parts and fails the
    // digits check below, so "1,234.50" is not ambiguous.
    if (at == std::string_view::npos || at == i || text.size() - at - 1 != 3) return "";
    const std::string_view whole = text.substr(i, at - i), frac = text.substr(at + 1);
    if (!std::all_of(whole.begin(), whole.end(), digit) || !std::all_of(frac.begin(), frac.end(), digit)) return "";
    const char mark = desktop_decimal_mark();
    if (text[at] == mark && rule.decimals >= 3) return "";  // the desktop's decimal point, as typed there
    const std::string advice =
        rule.decimals >= 3 ? std::string("write it without the separator, or with a ") +
                                 (mark == ',' ? "comma" : "point") + " for the decimals"
        : rule.decimals > 0 ? "write it without the separator or with two decimals"
                            : "write it without the separator";
    return named(text) + " is refused: it could be " + sign + std::string(whole) + std::string(frac) + " or " + sign +
           as_shown(std::string(whole) + "." + std::string(frac)) + "; " + advice;
}

// Works in stages: trim, reduce to digits and marks, decide the role of each mark, join the
// groups, fit the decimals, then test the result with number_entry_ok. An all-blank text is taken
// as an empty entry, not refused.
Pasted read_paste(std::string_view text, const NumberRule& rule) {
    // blanks and line breaks around the figure
    std::size_t b = 0, e = text.size();
    for (;;) {
        if (b < e && (text[b] == '\n' || text[b] == '\r')) ++b;
        else if (std::size_t n = blank_at(text, b); n && b < e) b += n;
        else break;
    }
    // From the end, a blank of several bytes is found by stepping back its length and asking for
    // exactly that length.
    while (e > b) {
        if (text[e - 1] == '\n' || text[e - 1] == '\r' || text[e - 1] == ' ' || text[e - 1] == '\t') --e;
        else if (e - b >= 2 && blank_at(text, e - 2) == 2) e -= 2;
        else if (e - b >= 3 && blank_at(text, e - 3) == 3) e -= 3;
        else break;
    }
    const std::string_view t = text.substr(b, e - b);
    if (t.empty()) return {};
    const std::string name = named(t);
    auto refuse = [&](const std::string& why) { return Pasted{"", name + " is refused: " + why, name}; };
    const std::string not_figure = "it is not " + rule_words(rule);

    // the characters: digits, separators ('.', ',', blanks as 'b'), a sign
    std::string s;
    bool negative = false;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (digit(c) || c == '.' || c == ',') {
            s += c;
            ++i;
        } else if (std::size_t n = blank_at(t, i)) {
            // One 'b' stands for a blank of whatever byte length, so group sizes can be counted in
            // characters below.
            s += 'b';
            i += n;
        } else if (c == '-' && i == 0) {
            negative = true;
            ++i;
        } else {
            return refuse(not_figure);
        }
    }
    if (negative && !rule.sign) return refuse("this box takes no minus sign");
    // A code is taken as bare digits, so this comes before the marks are given roles.
    if (rule.kind == NumberKind::Code && s.find_first_not_of("0123456789") != std::string::npos)
        return refuse(not_figure);

    // which separator is the decimal point, which one groups
    const std::size_t dots = std::size_t(std::count(s.begin(), s.end(), '.'));
    const std::size_t commas = std::size_t(std::count(s.begin(), s.end(), ','));
    const bool blanks = s.find('b') != std::string::npos;
    char point = 0, group = blanks ? 'b' : 0;
    if (dots && commas) {
        if (blanks) return refuse(not_figure);
        // The later mark is the decimal point and may occur once: "1,234.50" and "1.234,50" both
        // give 1234.50, while "1,234.5.6" is refused.
        point = s.find_last_of(".,") == s.rfind('.') ? '.' : ',';
        group = point == '.' ? ',' : '.';
        if ((point == '.' ? dots : commas) != 1) return refuse(not_figure);
    } else if (dots + commas > 1) {
        if (blanks) return refuse(not_figure);
        group = dots ? '.' : ',';  // written more than once: it groups
    } else if (dots + commas == 1) {
        point = dots ? '.' : ',';
        // Blanks inside the figure settle the question, as the ambiguity test wants bare digits
        // before the mark: "1 234,567" goes on as 1234.567 in a quantity box.
        if (std::string why = ambiguous_refusal(t, rule); !why.empty()) return {"", why, name};
    }
    const std::size_t at = point ? s.find(point) : s.size();
    std::string whole_part = s.substr(0, at), frac = point ? s.substr(at + 1) : "";
    // A blank among the decimals ends up here as 'b' and is refused.
    if (frac.find_first_not_of("0123456789") != std::string::npos) return refuse(not_figure);
    // groups of three after the first
    std::string whole;
    if (group) {
        std::size_t start = 0;
        bool first = true;
        for (;;) {
            const std::size_t end = whole_part.find(group, start);
            const std::string g = whole_part.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (g.empty() || g.find_first_not_of("0123456789") != std::string::npos ||
                (first ? g.size() > 3 : g.size() != 3))
                return refuse(not_figure);
            whole += g;
            first = false;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    } else {
        if (whole_part.find_first_not_of("0123456789") != std::string::npos) return refuse(not_figure);
        whole = whole_part;
    }
    // decimals past the kind's: zeros are dropped, others refused
    while (int(frac.size()) > rule.decimals && frac.back() == '0') frac.pop_back();
    // Without this a lone "." in a whole-number box would become an empty entry and count as
    // taken.
    if (whole.empty() && frac.empty() && rule.decimals == 0) return refuse(not_figure);
    if (int(frac.size()) > rule.decimals)
        return refuse(rule.decimals == 0 ? std::string("this box takes whole numbers")
                                         : std::string("this box takes at most ") + count_words(rule.decimals) +
                                               " decimals");
    std::string entry = (negative ? "-" : "") + whole;
    // A box without decimals drops the point along with its zeros, so "5.0" becomes "5";
    // number_entry_ok would refuse "5.".
    if (point && (rule.decimals > 0)) entry += "." + frac;
    if (!number_entry_ok(entry, rule))
        return refuse("this box takes " + rule_words(rule));
    return {entry, "", name};
}

std::optional<Currency> checked_amount(Currency quantity, Currency rate) {
    // The comparison is made in 128 bits, before narrowing: the largest quantity times the largest
    // money figure is about 10^20 raw units, past what 64 bits hold.
    const __int128 q = product_units(quantity.raw(), rate.raw());
    if (q > max_amount.raw() || q < -max_amount.raw()) return std::nullopt;
    return Currency::from_raw(std::int64_t(q));
}

std::optional<Currency> checked_sum(Currency a, Currency b) {
    // Widening one operand makes the addition 128-bit, so two amounts of any size add without
    // overflow before the bounds are checked. The bounds themselves are allowed.
    __int128 s = __int128(a.raw()) + b.raw();
    if (s > max_amount.raw() || s < -max_amount.raw()) return std::nullopt;
    return Currency::from_raw(std::int64_t(s));
}

}  // namespace rt

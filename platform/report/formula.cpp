/*
 * Parses the selection and formula texts of a report request with one small hand-written reader.
 * The reader keeps a position that only moves forward, and its methods skip blanks before they
 * look for the next part; the two parse functions call them in the order of the grammar. The first
 * mismatch raises ErrBadFormula, so a caller gets a complete result or none.
 */
#include "platform/report/formula.h"

#include <cctype>

#include "platform/rt/error.h"

namespace report {

namespace {

class Reader {
public:
    Reader(std::string_view text, const char* what) : s_(text), what_(what) {}

    // The position counts bytes from 1, so a letter past ASCII before the fault moves it by more
    // than one.
    [[noreturn]] void fail(const std::string& why) const {
        rt::raise(ErrBadFormula,
                  std::string("Error in ") + what_ + " at character " + std::to_string(i_ + 1) + " (" + why +
                      "): " + std::string(s_),
                  "report");
    }
    void blanks() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool done() {
        blanks();
        return i_ >= s_.size();
    }
    // Skips blanks but leaves the character itself unread, so a caller can choose a branch on it
    // and then call expect.
    bool peek(char c) {
        blanks();
        return i_ < s_.size() && s_[i_] == c;
    }
    void expect(char c) {
        if (!peek(c)) fail(std::string("expected '") + c + "'");
        ++i_;
    }
    // A keyword, whole word, any letter case.
    bool keyword(std::string_view k) {
        // Only the text is lowered, so `k` must be given in lower case. The position moves past
        // the blanks even on a mismatch, but past the word only on a full match.
        blanks();
        if (s_.size() - i_ < k.size()) return false;
        for (std::size_t j = 0; j < k.size(); ++j)
            if (std::tolower(static_cast<unsigned char>(s_[i_ + j])) != k[j]) return false;
        std::size_t end = i_ + k.size();
        // The word must end here: "to" matches in "to date(" but not in "today", and "date"
        // matches right before a bracket.
        if (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) return false;
        i_ = end;
        return true;
    }
    // Blanks inside a name belong to it and those at its end are dropped: "{sale invoice .no}"
    // gives the table "sale invoice". Bytes from 0x80 up are taken too, so names in UTF-8 pass
    // whole.
    std::string name() {
        blanks();
        std::size_t start = i_;
        while (i_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == ' ' ||
                static_cast<unsigned char>(s_[i_]) >= 0x80))
            ++i_;
        std::string n(s_.substr(start, i_ - start));
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (n.empty()) fail("expected a name");
        return n;
    }
    bool at_quote() {
        blanks();
        return i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '"');
    }
    std::string literal() {
        if (!at_quote()) fail("expected a quoted text");
        char q = s_[i_++];
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) fail("text not closed");
            char c = s_[i_++];
            if (c == q) {
                // Two quotes of the opening kind stand for one, so 'it''s' gives it's; the other
                // kind of quote is an ordinary character.
                if (i_ < s_.size() && s_[i_] == q) {
                    out.push_back(q);
                    ++i_;
                    continue;
                }
                return out;
            }
            out.push_back(c);
        }
    }
    int integer() {
        blanks();
        std::size_t start = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        // At most four digits, which also keeps std::stoi from overflowing.
        if (start == i_ || i_ - start > 4) fail("expected a number");
        return std::stoi(std::string(s_.substr(start, i_ - start)));
    }
    rt::Date date() {
        if (!keyword("date")) fail("expected date(y,m,d)");
        expect('(');
        int y = integer();
        expect(',');
        int m = integer();
        expect(',');
        int d = integer();
        expect(')');
        rt::Date out{y, m, d};
        if (!out.valid()) fail("no such date");
        return out;
    }

private:
    std::string_view s_;
    const char* what_;
    std::size_t i_ = 0;
};

}  // namespace

Selection parse_selection(std::string_view text) {
    Reader r(text, "selection formula");
    Selection out;
    // Blank text means no condition; past this point at least one is required.
    if (r.done()) return out;
    for (;;) {
        Condition c;
        r.expect('{');
        c.table = r.name();
        r.expect('.');
        c.column = r.name();
        r.expect('}');
        if (r.peek('=')) {
            r.expect('=');
            if (r.at_quote()) {
                c.kind = Condition::Kind::EqualsText;
                c.text = r.literal();
            } else {
                c.kind = Condition::Kind::EqualsDate;
                // Both ends get the same day, so the condition also reads as a range of one day.
                c.from = c.to = r.date();
            }
        } else if (r.keyword("in")) {
            c.kind = Condition::Kind::DateRange;
            c.from = r.date();
            if (!r.keyword("to")) r.fail("expected 'to'");
            c.to = r.date();
        } else {
            r.fail("expected '=' or 'in'");
        }
        out.push_back(std::move(c));
        // The text may end only after a whole condition: after an "and" the loop demands another
        // '{', so a trailing "and" raises.
        if (r.done()) return out;
        if (!r.keyword("and")) r.fail("expected 'and'");
    }
}

FormulaValue parse_formula(std::string_view text) {
    Reader r(text, "formula");
    FormulaValue f;
    f.name = r.name();
    r.expect('=');
    f.value = r.literal();
    // Anything but blanks after the closing quote is refused, so name='a' 'b' raises instead of
    // losing the second text.
    if (!r.done()) r.fail("text after the value");
    return f;
}

}  // namespace report

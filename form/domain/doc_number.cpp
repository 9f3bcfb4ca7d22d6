/*
 * Works out the number under which a new document, item, customer or supplier is stored, and
 * records it as used. next_number sets the shop's start from `setting_numer` against the newest
 * stored code, by one of three propose rules that the kind's flags choose. next_free steps on from
 * there past numbers the caller holds or the database already has, and take writes the result to
 * `doc_number`, where later searches find it. Searching and recording are separate statements, so
 * a save needs wait_turn first, in the same transaction. The last functions word the messages
 * about a saved number.
 */
#include "form/domain/doc_number.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "form/domain/stock_item.h"
#include "platform/db/connection.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

namespace doc_number {
namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

// The first number of a document kind whose start is left empty.
constexpr char kFirstDocument[] = "00001";

// An optional sign followed by digits only: parsed exactly in 64 bits
// (doubles lose digits above 2^53). Beyond the range: error 6.
std::optional<std::int64_t> exact_digits(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // An empty text or a lone sign gives none rather than 0, which sends the caller on to its
    // wider reader.
    if (i == s.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        const int d = s[i] - '0';
        // Tested before the step, so v itself cannot overflow: with v at 922337203685477580 a next
        // digit 7 still fits, and an 8 raises.
        if (v > (std::numeric_limits<std::int64_t>::max() - d) / 10) rt::raise(rt::ErrOverflow);
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

// The number a code reads as, for the successor steps.
// Strict: surrounding blanks allowed, anything else that is not a number
// raises 13. Lenient: blanks ignored anywhere, the longest number at the
// start counts, "" is 0.
std::int64_t read_strict(std::string_view code) {
    std::size_t b = 0, e = code.size();
    while (b < e && is_blank(code[b])) ++b;
    while (e > b && is_blank(code[e - 1])) --e;
    // Plain digits keep their exact value this way; only other forms, such as 12.0, pass through a
    // double.
    if (auto v = exact_digits(code.substr(b, e - b))) return *v;
    return rt::to_int64(rt::cdbl(code));
}

std::string without_blanks(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (!is_blank(ch)) out += ch;
    return out;
}

// The decimal text of (lenient value of the code) + 1.
std::string lenient_next_text(std::string_view code) {
    // Blanks inside the code drop out, so "1 2" gives 13. An empty code has no digits to read,
    // falls through to val as 0 and gives 1.
    if (auto v = exact_digits(without_blanks(code))) {
        // Adding 1 to the largest value would be undefined for a signed integer, so it raises the
        // overflow error first.
        if (*v == std::numeric_limits<std::int64_t>::max()) rt::raise(rt::ErrOverflow);
        return std::to_string(*v + 1);
    }
    // Reads the leading number only: 12abc gives 13. A fraction keeps its part, so 12.5 gives
    // 13.5.
    const double v = rt::val(code);
    if (v == std::floor(v)) {
        const std::int64_t n = rt::to_int64(v);
        if (n == std::numeric_limits<std::int64_t>::max()) rt::raise(rt::ErrOverflow);
        return std::to_string(n + 1);
    }
    return rt::num_text(v + 1.0);
}

// Unlike lenient_next_text, this raises for a code such as 12abc instead of counting on from its
// leading 12.
std::string strict_next_text(std::string_view code) {
    const std::int64_t n = read_strict(code);
    if (n == std::numeric_limits<std::int64_t>::max()) rt::raise(rt::ErrOverflow);
    return std::to_string(n + 1);
}

std::int64_t len(std::string_view s) { return std::int64_t(s.size()); }

// Lenient value of a code for the comparison with the start number; exact
// for digit-only codes.
bool below(std::string_view newest, std::string_view start) {
    const auto a = exact_digits(without_blanks(newest));
    const auto b = exact_digits(without_blanks(start));
    // Both sides must be plain digits for the exact comparison. Otherwise both go through val,
    // where a code that starts with a letter, such as A12, counts as 0.
    if (a && b) return *a < *b;
    return rt::val(newest) < rt::val(start);
}

bool start_above_zero(std::string_view start) { return below("0", start); }

}  // namespace

std::string zeros(std::int64_t count) {
    // A count below 1 means the next number is already as wide as the old one or wider, so nothing
    // is put before it. Above nine the padding is dropped altogether.
    if (count < 1 || count > 9) return {};
    return std::string(std::size_t(count), '0');
}

// With nothing stored yet the start itself is the first number, but only when it reads above zero;
// a start of 0 or of plain letters raises instead.
std::string propose(std::string_view start, const std::optional<std::string>& newest) {
    if (!newest) {
        if (start_above_zero(start)) return std::string(start);
        rt::raise(rt::ErrNoCurrentRecord);
    }
    // Only a newest code strictly below the start gives way to it. With start 00100, newest 00042
    // proposes 00100, and newest 00100 moves on to 00101.
    if (below(*newest, start)) return std::string(start);
    const std::string next = strict_next_text(*newest);
    return zeros(std::llabs(len(*newest) - len(next))) + next;
}

// Differs from propose only in the step after the newest code: document_successor pads when the
// next number is shorter and never widens it.
std::string propose_code(std::string_view start, const std::optional<std::string>& newest) {
    if (!newest) {
        if (start_above_zero(start)) return std::string(start);
        rt::raise(rt::ErrNoCurrentRecord);
    }
    if (below(*newest, start)) return std::string(start);
    return document_successor(*newest);
}

// The padding is the absolute difference of the two widths: 00099 gives 00100, and 99, whose
// successor is longer, gives 0100.
std::string successor(std::string_view newest) {
    const std::string next = lenient_next_text(newest);
    return zeros(std::llabs(len(newest) - len(next))) + next;
}

// Reads as leniently as successor but pads only up to the shown width, so 99 gives 100.
std::string advance(std::string_view shown) {
    const std::string next = lenient_next_text(shown);
    return zeros(len(shown) - len(next)) + next;
}

std::string propose_document(std::string_view start, const std::optional<std::string>& newest) {
    if (!newest) {
        if (start_above_zero(start)) return std::string(start);
        rt::raise(rt::ErrNoCurrentRecord);
    }
    // The newest number is read strictly before it meets the start, so a stored code that is no
    // number raises here even when the start would have been proposed.
    const std::int64_t n = read_strict(*newest);
    if (below(std::to_string(n), start)) return std::string(start);
    return document_successor(*newest);
}

// Keeps the old width while the number fits in it: 00041 gives 00042, and 99999 grows to 100000.
std::string document_successor(std::string_view newest) {
    const std::string next = strict_next_text(newest);
    return zeros(len(newest) - len(next)) + next;
}

const KindInfo& info(Kind kind) {
    // The kind's enum value is the index into this table, so the rows must stay in the order of
    // Kind. The table is built once, at the first call.
    static const KindInfo table[] = {
        {.start_column = "Sales Invoice",
         .newest_query = "select * from sale_invoice ORDER BY srno DESC",
         .code_column = "sales_invoice",
         .fallback = nullptr,
         .document_form = true,
         .master_code = false},
        {.start_column = "Sales Return",
         .newest_query = "select * from seles_return ORDER BY srno DESC",
         .code_column = "seles_return_code",
         .fallback = nullptr,
         .document_form = false,
         .master_code = false},
        {.start_column = "Purcheses Supply",
         .newest_query = "select * from purchase ORDER BY srno DESC",
         .code_column = "purchse_code",
         .fallback = nullptr,
         .document_form = true,
         .master_code = false},
        {.start_column = "Purcheses Return",
         .newest_query = "select * from puchase_return ORDER BY srno DESC",
         .code_column = "puchase_return_code",
         .fallback = nullptr,
         .document_form = true,
         .master_code = false},
        {.start_column = "Inventry Item",
         .newest_query =
             "select * from new_item where " + stock_item::stock_code_sql("Item_code") + " ORDER BY srno DESC",
         .code_column = "Item_code",
         .fallback = "00101",
         .document_form = false,
         .master_code = true},
        {.start_column = "Customer Code",
         .newest_query = "select * from new_custem ORDER BY srno DESC",
         .code_column = "custem_code",
         .fallback = "00001",
         .document_form = false,
         .master_code = true},
        {.start_column = "Supplyer Code",
         .newest_query = "select * from supplier ORDER BY srno DESC",
         .code_column = "supplier_code",
         .fallback = "00001",
         .document_form = false,
         .master_code = true},
    };
    return table[static_cast<int>(kind)];
}

// None means that no settings row exists at all, while an empty text means that the row leaves
// this kind's start open; next_number treats the two differently.
std::optional<std::string> start_number(db::Connection& c, Kind kind) {
    auto rs = c.read_first("select * from setting_numer ORDER BY Srno DESC");
    if (rs.eof()) return std::nullopt;
    return rs.field(info(kind).start_column).text_or();
}

// Newest means the row with the highest srno, not the highest number.
std::optional<std::string> newest_code(db::Connection& c, Kind kind) {
    auto rs = c.read_first(info(kind).newest_query);
    if (rs.eof()) return std::nullopt;
    return rs.field(info(kind).code_column).text_or();
}

std::string next_number(db::Connection& c, Kind kind) {
    const KindInfo& k = info(kind);
    const auto start = start_number(c, kind);
    // Document kinds have no fallback, so without a settings row they stop here. This also keeps
    // the null fallback out of the string built below.
    if (!start && !k.fallback) rt::raise(rt::ErrNoCurrentRecord);
    // without a `setting_numer` row the kind's default start counts, so the
    // codes already stored are never proposed again; a row that leaves the
    // kind's start empty (or NULL, as another tool may write it) starts it
    // at its default, a document at 00001
    std::string from = start ? *start : std::string(k.fallback);
    // An empty text passes all_of too, so this covers both an empty start and one of blanks only.
    if (std::all_of(from.begin(), from.end(), is_blank)) from = k.fallback ? k.fallback : kFirstDocument;
    const auto newest = newest_code(c, kind);
    // Sales returns have neither flag set and so take propose, the last choice.
    if (k.document_form) return propose_document(from, newest);
    return k.master_code ? propose_code(from, newest) : propose(from, newest);
}

// Indexed by the enum value like the table in info. These words are also stored in
// `doc_number.kind`, so a changed word would no longer match the numbers recorded under the old
// one.
const char* kind_name(Kind kind) {
    static const char* const names[] = {"invoice", "sales return", "purchase", "purchase return",
                                        "item", "customer", "supplier"};
    return names[static_cast<int>(kind)];
}

// The row's new value matters less than the write: another till's save waits at this same update
// until the transaction around it ends. Without the turn two saves could find the same number
// free.
void wait_turn(db::Connection& c) { c.exec("UPDATE save_turn SET turn = turn + 1"); }

namespace {

// A stored row of the kind carrying the number (also rows written before the
// numbers were recorded, or by anything that does not take its numbers).
const char* stored_query(Kind kind) {
    switch (kind) {
    case Kind::SalesInvoice: return "select srno from sale_invoice where sales_invoice = ?";
    case Kind::SalesReturn: return "select srno from seles_return where seles_return_code = ?";
    case Kind::Purchase: return "select srno from purchase where purchse_code = ?";
    case Kind::PurchaseReturn: return "select srno from puchase_return where puchase_return_code = ?";
    case Kind::StockItem: return "select srno from new_item1 where Item_code = ?";
    case Kind::Customer: return "select srno from new_custem1 where custem_code = ?";
    case Kind::Supplier: return "select srno from supplier1 where supplier_code = ?";
    }
    return "";
}

bool is_taken(db::Connection& c, Kind kind, const std::string& number) {
    // Either source is enough: a recorded number stays taken even if no stored row carries it, and
    // a stored row counts even if its number was never recorded.
    if (!c.read("select srno from doc_number where kind = ? and number = ?", kind_name(kind), number).eof())
        return true;
    return !c.read(stored_query(kind), number).eof();
}

}  // namespace

// Applies to document kinds only. With a start of 01000, the number 00050 gives 01000, while 01000
// or anything above it gives none.
std::optional<std::string> start_above(db::Connection& c, Kind kind, const std::string& number) {
    if (info(kind).master_code) return std::nullopt;
    const auto start = start_number(c, kind);
    if (!start) return std::nullopt;
    // digits alike: a number of another form (lettered, as older data may
    // carry) keeps its own
    const auto n = exact_digits(without_blanks(number)), s = exact_digits(without_blanks(*start));
    if (!n || !s || !(*n < *s)) return std::nullopt;
    return start;
}

// An empty `from` asks for a fresh proposal, which has already been compared with the start; a
// given number is compared here, before the search. `held` lists numbers to pass over although the
// database may not know them yet.
std::string next_free(db::Connection& c, Kind kind, const std::string& from, const std::vector<std::string>& held) {
    const KindInfo& k = info(kind);
    std::string number = from.empty() ? next_number(c, kind) : from;
    // a number proposed before the shop set a later start (at any till)
    if (const auto start = from.empty() ? std::nullopt : start_above(c, kind, number)) number = *start;
    auto is_held = [&held](const std::string& n) { return std::find(held.begin(), held.end(), n) != held.end(); };
    // Each kind steps with its own successor rule, so the number keeps the form its kind uses. The
    // loop ends at the first number that is neither held nor taken.
    while (is_held(number) || is_taken(c, kind, number))
        number = k.document_form ? document_successor(number) : k.master_code ? advance(number) : successor(number);
    return number;
}

// Returns the number actually recorded, which can differ from `pending`; the caller must store its
// document under the returned one.
std::string take(db::Connection& c, Kind kind, const std::string& pending, const std::vector<std::string>& held) {
    const std::string number = next_free(c, kind, pending, held);
    assert(!number.empty() && "a document is saved under a number");
    c.exec("INSERT INTO doc_number (kind, number) VALUES (?, ?)", kind_name(kind), number);
    return number;
}

std::string document_name(Kind kind, const std::string& number) {
    std::string name = kind_name(kind);
    // Relies on each kind name starting with a lowercase letter: "sales return" becomes "Sales
    // return".
    name[0] = char(name[0] - 'a' + 'A');
    return name + " " + number;
}

std::string saved_as(Kind kind, const std::string& shown, const std::string& saved) {
    if (shown == saved) return {};
    return std::string("Saved as ") + kind_name(kind) + " " + saved;
}

std::string number_taken(Kind kind, const std::string& shown, const std::string& saved,
                         const std::optional<std::string>& start) {
    if (shown == saved) return {};
    if (shown.empty()) return saved_as(kind, shown, saved);  // no number was shown
    // The start is tested before the other explanation: shown 00050 and saved as 01000 with a
    // start of 01000, the message names the new start and not another till.
    if (start && below(shown, *start))
        return saved_as(kind, shown, saved) + ": the shop's " + kind_name(kind) + " numbers start at " + *start +
               " now";
    return saved_as(kind, shown, saved) + ": " + shown + " was taken at another till";
}

}  // namespace doc_number

#pragma once
// What the sources of the document lists share, and no other module
// includes: a list's statement, the cell writer and the walk that reads a
// list a part at a time. The sources are by subject:
//
//   - doclist_sql.cpp: a list's statement (each document's first line, its
//     party and its first linked row, and the sums over every linked row
//     read in one pass), and the numbers of the number-range dialog;
//   - doclist_cells.cpp: a stored value as its cell shows it;
//   - doclist_walk.cpp: the walk (the rows, the totals, the parties' names
//     read once for a list of every document, a linked document counted
//     once);
//   - doclist.cpp: the window side (a list shown, the print right, dates,
//     the number range, printing, the layout's gaps);
//   - doclist_specs.cpp: the four members as data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "form/reports/doclist.h"
#include "platform/db/connection.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace doclist {

// The list is one of those of `mask`.
inline bool in_lists(unsigned mask, List l) { return (mask & bit(l)) != 0; }

// A date as the statements and the report tables hold it: "yyyy/mm/dd".
std::string ymd(const rt::Date& d);

// ---- the statement (doclist_sql.cpp) --------------------------------------

// The names under which the statement returns the party and linked values.
inline std::string party_alias() { return "dl_pname"; }
inline std::string party_code_alias() { return "dl_pcode"; }
inline std::string link_alias(const std::string& field) { return "dl_l_" + field; }
inline std::string sum_alias(const std::string& name) { return "dl_s_" + name; }
// The document's key: the srno of its first line (a document without a
// number has one too).
inline std::string key_alias() { return "dl_key"; }

// A list of every document reads the party names apart (PartyNames): the
// statement gives each document's party code, not its name.
inline bool names_apart(List list) { return list == List::All; }

// The statement reads the linked row's key (link_alias(key)): to tell
// whether a document has a linked row where it sums none, and to count a
// linked row once.
bool reads_link_key(const Spec& s);

// The statement of a list, its parameters added to `params`: one row per
// document number in srno order.
std::string list_sql(const Spec& s, List list, db::Params& params, const Filter& f);

// ---- the cell writer (doclist_cells.cpp) ----------------------------------

// A stored value as its cell shows it, into `out`; a NULL (an empty
// column) is an empty cell.
void put_cell(std::string& out, const db::Value& v, Show show);
// A figure's cell (Show::Money, Show::Number or Show::Figure), read before:
// the figure the totals count, empty for a figure no list can use.
void put_figure(std::string& out, const std::optional<rt::Currency>& figure, Show show);

// ---- the walk (doclist_walk.cpp) ------------------------------------------

// The name of every party code as the statement of a list of some finds it
// (each code's first row, the lowest srno; codes the same whatever their
// case, as the code columns compare them), read once for a list of every
// document.
class PartyNames {
public:
    explicit PartyNames(const Spec& s);
    // The party row's name; nothing for a code without one (NULL too).
    const db::Value* find(const db::Value& code);

private:
    // The code with ASCII letters in lower case (as SQLite's NOCASE compares).
    const std::string& folded(const std::string& code);

    std::unordered_map<std::string, db::Value> names_;
    std::string key_;
};

// The linked rows a walk counted, by key: a list of every return asks once
// a row, so they are kept in one open-addressed table of places in a list
// of keys rather than a node each.
class CountedKeys {
public:
    // True when `key` was not counted before (it is now).
    bool insert(std::string_view key);

private:
    void grow();

    std::vector<std::uint32_t> slots_;  // a power of two of them, at most half used
    std::vector<std::string> keys_;
    std::vector<std::size_t> hashes_;   // by key
};

// A walk read a part at a time: the rows so far handed over, the sums kept
// between the parts.
class Walk {
public:
    using OnRow = std::function<void(std::vector<std::string>&&)>;
    // The rows of a batch read: the first `n` of `rows`, in their order.
    using OnRows = std::function<void(std::vector<std::vector<std::string>>& rows, std::size_t n)>;

    // `printing`: each row's values for its print too (printed()).
    Walk(const Spec& s, List list, const Filter& f, bool printing = false);

    // Hands over up to `rows` more rows; false when the walk is at its end
    // (or stopped at a failure: the last row handed over partial).
    bool read(std::size_t rows, const OnRow& on_row, std::string* first = nullptr);
    // The same, handed over a batch of rows at a time.
    bool read_batches(std::size_t rows, const OnRows& on_rows, std::string* first = nullptr);
    // While a batch is handed over: the key of the document of its row `i`
    // (key_alias), and in a printing walk the row's values for the columns
    // of its print (Spec::print_columns), as the report table takes them:
    // a figure in C form or "unknown" (amounts::kUnknownFigure) where the
    // list could not know it, a date "yyyy/mm/dd" (one no form reads as
    // stored, as its cell shows it), a text as its cell shows it.
    std::int64_t key(std::size_t i) const { return keys_[i]; }
    const std::vector<std::string>& printed(std::size_t i) const { return printed_[i]; }

    // The walk's result (rows not kept): first and last numbers, the
    // totals (none when stopped).
    Result finish();

private:
    static db::Recordset open(const Spec& s, List list, const Filter& f);

    // The current row's cells and its part of the totals.
    void fill(std::vector<std::string>& row, bool& started, std::string* first);

    // The current row's values for its print (`cells`: its cells).
    void print_row(std::vector<std::string>& out, const std::vector<std::string>& cells);

    // Adds a figure to total `t`, which says it is incomplete when the
    // figure is none the shop can use or the sum cannot hold it.
    void add(std::size_t t, std::optional<rt::Currency> figure);

    // The figure of a value of the current row, read once for its cell and
    // its totals.
    const std::optional<rt::Currency>& figure(std::size_t at);

    // A sum over the linked rows (ten-thousandths), or none where it left a
    // figure out.
    std::optional<rt::Currency> summed(std::size_t at);

    const Spec& s_;
    const List list_;
    db::Recordset rs_;
    // A list of every document: the names read apart, once the documents'
    // read is under way. The connection then reads as that read began, so
    // a party saved at another till with a document of it is named when its
    // document is listed, and not before.
    std::optional<PartyNames> parties_;
    std::size_t number_at_ = 0;
    std::size_t key_at_ = 0;
    const bool printing_;
    std::size_t link_at_ = 0;  // NULL when the document has no linked row
    std::vector<std::size_t> column_at_, total_at_;
    CountedKeys counted_;  // the linked rows the totals counted once
    std::vector<Show> shows_;
    std::vector<rt::Currency> sums_;
    std::vector<bool> added_;
    std::vector<bool> short_;  // by total: a figure was left out of it
    bool done_ = false;
    Result r_;
    bool numbered_ = false;  // a row read had a document number
    // A part is read a batch of rows at a time: their stored values first,
    // then their cells, then the rows handed over, so that each step's
    // code stays at hand for a batch of rows rather than taking turns row
    // by row (a list of every document reads every row).
    std::vector<std::vector<db::Value>> stored_;  // by row of the batch
    std::vector<std::vector<std::string>> cells_;  // by row of the batch
    std::vector<std::int64_t> keys_;                // by row of the batch
    std::vector<std::vector<std::string>> printed_; // by row of the batch, printing
    const std::vector<db::Value>* row_ = nullptr;  // the stored values of the row being filled
    unsigned filled_ = 0;                          // the rows filled so far
    std::vector<std::optional<rt::Currency>> figures_;  // by column of the result
    std::vector<unsigned> figured_;                     // by column: the row its figure is of
    const db::Value& field(std::size_t at) const { return (*row_)[at]; }
};

}  // namespace doclist

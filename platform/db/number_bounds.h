#pragma once
// The money and quantity columns of the shop database and the bounds the
// database holds them to (schema/010_number_checks.sql, in their lean form in
// 012, refusing malformed text in 013), and the search for rows stored before
// those checks existed or otherwise left unusable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace db {

enum class Figure { Money, Quantity };

// A money column holds a finite number below 1e13 either way, a quantity
// column one below 1e10 either way (or nothing at all).
double figure_bound(Figure kind);

struct NumberColumn {
    const char* table;
    const char* key;     // the column that names the row for its owner (code, document)
    const char* column;
    Figure kind;
};

// Every checked column, table by table.
const std::vector<NumberColumn>& number_columns();

// ---- Reading stored figures without stopping on a bad row ----
//
// A shop from before the checks may hold text, an infinity or 1e20 in a
// money or quantity column. A list, report or lookup reads such a figure as
// none: it shows that row with the cell empty (or the stored text) and goes
// on, and its totals say they are incomplete.

// A stored figure as a reader uses it, by the rule the columns' checks
// apply to what is written: NULL and blanks read 0; a number ("12.5",
// " -5 ", "1e3") or an amount as a list shows it ("1,250.00 ") below 1e13
// either way reads exactly; anything else is none ("abc", "12,50", "1.2.3",
// an infinity, 1e20). Every list, history, report and lookup reads its
// stored figures through this one rule.
std::optional<rt::Currency> figure(const Value& v);
std::optional<rt::Currency> figure(const std::string& text);

// A column of stored figures as every list, sum and report reads it:
// figure() of what is stored, and nothing for an empty column (NULL): a
// figure nobody stored is unknown, never 0.
std::optional<rt::Currency> known_figure(const Value& v);

// The same reading in SQL, for a sum SQL takes over many rows: a column's
// figure in ten-thousandths where SQL reads it exactly as figure() reads
// the stored value (a whole number within the kind's bound; a real number
// of at most four decimals below 1e11 either way, whose stored text holds
// each of its digits), NULL for any other value and for NULL.
std::string figure_units_sql(const std::string& column, Figure kind = Figure::Money);
// What figure_units_sql() leaves for the program to read, in SQL: NULL
// where it read the column; 'n' for an empty column (NULL); otherwise 'x'
// and the stored value's text in hexadecimal, never holding a comma, so
// that a group_concat() of them splits at its commas.
std::string figure_left_sql(const std::string& column, Figure kind = Figure::Money);
// One value figure_left_sql() gave, read as known_figure() reads what is
// stored: nothing for an empty column and for a value that is no figure.
std::optional<rt::Currency> figure_of_left(std::string_view left);

// An SQL condition true when `column` holds a figure a reader can use as
// db::figure() reads a stored number: NULL, or a number below the kind's
// bound either way (a quantity's bound by default holds a money figure's too).
std::string usable_sql(const std::string& column, Figure kind = Figure::Money);

// Counts the figures read as none while it lives, through figure_or_zero()
// and the checked sums and products below (the innermost one counts; none
// alive: nothing is counted).
class FigureTally {
public:
    FigureTally();
    ~FigureTally();
    FigureTally(const FigureTally&) = delete;
    FigureTally& operator=(const FigureTally&) = delete;
    int unusable() const { return unusable_; }
    bool incomplete() const { return unusable_ > 0; }
    // A total as its label shows it: " (incomplete)" follows it when a figure
    // was left out.
    std::string total(const std::string& shown) const;
    void note() { ++unusable_; }

private:
    int unusable_ = 0;
    FigureTally* outer_;
};

// Notes one figure left out in the innermost tally.
void note_unusable_figure();
// The figure, or 0 noted as left out.
rt::Currency figure_or_zero(const Value& v);
rt::Currency figure_or_zero(const std::string& text);
// The figure known_figure() reads, or 0 noted as left out: a sum over a
// column of stored figures leaves out an empty one (NULL) too, and says so.
rt::Currency known_figure_or_zero(const Value& v);
// a * b and a + b, or a (for the sum) / 0 (for the product) noted as left out
// when the result cannot be held.
rt::Currency checked_times(rt::Currency a, rt::Currency b);
rt::Currency checked_plus(rt::Currency a, rt::Currency b);
// A document line's amount from its stored quantity and rate, rounded once
// to the cent as the line was listed and stored (rt::line_cents), or 0
// noted as left out when it cannot be held.
rt::Currency checked_line(rt::Currency qty, rt::Currency rate);

// A stored 0/1 flag (a lock): nothing when it is neither (a lettered or
// out-of-range hand edit), which a reader shows as stored and counts as
// unknown. NULL and "" read 0.
std::optional<bool> flag(const std::string& stored);

// A stored row the program cannot use as it stands (tavrin-setup --check).
struct UnusableRow {
    std::string table;
    long long srno = 0;
    std::string key;     // e.g. "Item_code 00101"
    std::string column;
    std::string value;   // as stored ("abc", "Inf", "1.0e+20", "No")
    std::string why;     // "" for a figure the database would refuse today,
                         // else what is wrong ("not 0 or 1", "no such customer" ...)
};

// Reads the database file (read-only; nothing is changed) and lists, in
// table and row order, every row the program would read as unknown: a
// figure the database would refuse today (lettered, infinite, out of
// bounds), each read as figure() reads it; a figure the lists and reports
// read, left empty (NULL): a document's first line's figures (an invoice's
// tax and discount too), a line's quantity, a sale's first cost row's
// figure, a returned line's cost; any other figure with more than four
// decimals, with the figure it is read as; a lock flag neither 0 nor 1; a price with more than two
// decimals (a batch's unit cost: more than four); a negative stock; a stock
// below what its item's open batches hold, or above it by more than its
// sales returns brought back (what no batch had room for stays out of the
// batches; each figure of these rules over several rows read by figure()
// and added in whole ten-thousandths); a stock item (a code above 100) without its stock row; a sale
// of a stock item without its cost row, once per sale; a sale whose draw
// rows (`sale_draw`) cost other than its cost row, to the half cent, once
// per sale; a sales return of units of a stock item without its cost row
// (`sales_rtn_cost`); an invoice whose returns give back more than its cost
// row, to the half cent; a non-inventory
// item (`non_item`) without its item-master row; a document line whose
// customer, supplier or item row is missing (a document's party once per
// document; a sold or returned non-inventory item in either table); a
// customer, supplier, item or non-inventory item whose name is empty (NULL),
// which every list shows as an empty name; a document line without a date
// (NULL), listed with an empty date and in no date range; a
// setting in force with a column left empty (NULL), which the program reads
// as empty: the newest row of each versioned settings table, the shop's
// details and every user's row.
std::vector<UnusableRow> stored_unusable(const std::string& file);

}  // namespace db

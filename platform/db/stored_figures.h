#pragma once
// Reading the figures the shop's tables store (a money or quantity column)
// as what they are, whatever another tool or an older version wrote there.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace db {

enum class Figure { Money, Quantity };

// A shop from before the checks may hold text, an infinity or 1e20 in a
// money or quantity column. A list, report or lookup reads such a figure as
// none: it shows that row with the cell empty (or the stored text) and goes
// on, and its totals say they are incomplete.

// The one reader of a stored figure: every list, history, sum, report,
// print, lookup, window and `tavrin-setup --check` reads a money or
// quantity column through it. An empty column (NULL) is a figure nobody
// stored: unknown, never 0 (its cell empty, "unknown" on paper, every total
// that leaves it out marked). Anything else is read by the rule the
// columns' checks apply to what is written (figure() of its text, below).
std::optional<rt::Currency> known_figure(const Value& v);

// A figure as a text holds it (a cell, a formula value, a typed or stored
// text), by the rule the columns' checks apply to what is written: blanks
// read 0; a number ("12.5", " -5 ", "1e3") or an amount as a list shows it
// ("1,250.00 ") below 1e13 either way reads exactly; anything else is none
// ("abc", "12,50", "1.2.3", an infinity, 1e20).
std::optional<rt::Currency> figure(const std::string& text);

// The postings' reading of the rows they change, which takes an empty
// (NULL) figure as 0: a posting reads the stock in hand, a batch's quantity
// and cost and a purchase line's, then writes them anew, so an empty one
// there is nothing held at no cost, which the new value replaces; the
// books' check of a posting and what a return's units cost read them as
// the posting did. Nothing else reads a stored figure so
// (`tavrin-setup --check` names such rows).
std::optional<rt::Currency> posting_figure(const Value& v);
// (a stored value is read by known_figure() or posting_figure(), never as
// the text a Value converts to)
std::optional<rt::Currency> figure(const Value& v) = delete;

// The same reading in SQL, for a sum SQL takes over many rows: a column's
// figure in ten-thousandths where SQL reads it exactly as known_figure()
// reads the stored value (a whole number within the kind's bound; a real number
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

// An SQL condition true when `column` holds a figure the one reader knows
// as a number: a number below the kind's bound either way (a quantity's
// bound by default holds a money figure's too); false for an empty column
// (NULL), unknown, and for what is no number.
std::string usable_sql(const std::string& column, Figure kind = Figure::Money);

// Counts the figures read as none while it lives, through
// known_figure_or_zero() and the checked sums and products below (the
// innermost one counts; none alive: nothing is counted).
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
// The figure known_figure() reads, or 0 noted as left out: a sum over a
// column of stored figures leaves out an empty one (NULL) too, and says so.
rt::Currency known_figure_or_zero(const Value& v);
// The figure of a text, or 0 noted as left out.
rt::Currency figure_or_zero(const std::string& text);
// The postings' reading in a sum (posting_figure(): an empty one 0, not
// noted), or 0 noted as left out: the books' check of a posting.
rt::Currency posting_figure_or_zero(const Value& v);
rt::Currency figure_or_zero(const Value& v) = delete;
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

// figure() of a text, telling whether it left out a digit other than 0 past
// the fourth decimal (110.12345 read as 110.1234).
std::optional<rt::Currency> figure(const std::string& text, bool& dropped);

}  // namespace db

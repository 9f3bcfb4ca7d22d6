#pragma once
// What the returns of a document add up to, as the report walks sum them in
// SQL: every return once, each line by what it gave back.
//
// A sales return's line stores its share of the return's net (`rtn_net`:
// the lines of a return add up to its net), so an invoice's returns are the
// sum of its return lines' shares. A line stored without that share
// (written by another tool) counts its return's net once per return and
// invoice, on the first line of the return for that invoice.
//
// A supplier return's lines each carry the return's own total and total
// quantity, so a purchase's returns count each return's figures once, on
// its first line for that purchase: the sums below are over those lines
// alone (the lists read them so: kSupplierReturnOnceBy).
#include <array>
#include <span>
#include <string>

namespace return_sums {

// SQL expressions over a row `x` of seles_return: what the row counts of
// the refunds (in ten-thousandths, NULL for nothing: stored_sums::units_of),
// and where SQL cannot add the figure it counts, that figure as stored for
// stored_sums::read_sum() (NULL otherwise: stored_sums::left_of).
std::string refund_units(const std::string& x);
std::string refund_left(const std::string& x);

// The same for the quantity the row returned (rtn_qty).
std::string qty_units(const std::string& x);
std::string qty_left(const std::string& x);

// The same over a row `x` of puchase_return that is its return's first
// line for its purchase: what it counts of the amounts sent back to the
// supplier (the return's Total_amount) and of the quantities (its
// total_qty).
std::string sent_back_units(const std::string& x);
std::string sent_back_left(const std::string& x);
std::string sent_back_qty_units(const std::string& x);
std::string sent_back_qty_left(const std::string& x);

// The column whose alike lines of a purchase are one supplier return: the
// lists sum the first line of each (Link::sums_once_by).
inline constexpr const char* kSupplierReturnOnceBy = "puchase_return_code";

// The columns alike on every line of one return another tool stored without
// its number (NULL): the document it returns, its date and its time. Two
// such returns of one invoice or purchase made at two moments are two
// returns, in the lists of returns as in the sums above.
inline constexpr std::array<const char*, 3> kSalesReturnApart = {"Sold_code", "date", "time"};
inline constexpr std::array<const char*, 3> kSupplierReturnApart = {"pur_supply", "date", "time"};

// SQL: the lines `a` and `b` of `table`, whose number column is `number`,
// are lines of one document: their numbers alike (ignoring case, as the
// numbers compare), or both without a number and alike in each of `apart`
// (NULL alike too).
std::string one_document(const std::string& a, const std::string& b, const char* number,
                         std::span<const char* const> apart);

}  // namespace return_sums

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
// alone (the lists read them so: Link::sums_once_per). Which lines are one
// return, with or without its number, is the rule of `documents`.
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

}  // namespace return_sums

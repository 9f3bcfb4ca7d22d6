#pragma once
// The rounding rules of the program's figures, each named by what it is
// for. A figure is rounded through one of these, never by hand; a money
// product kept at four decimals (a batch's value, an amount x a tax rate)
// is rounded there by product_units (number.h), a document line's amount
// to the cent once from the exact product (line_cents), and what is shown
// is rounded by the formats (format_number: half away from zero, as
// document_cents).
#include "platform/rt/number.h"

namespace rt {

// A document's figure to the cent, half away from zero, as "#,###.00"
// shows it: a sale's line amount (quantity x rate), its total, tax,
// discount and net, a purchase's and a return's lines, an average cost as a
// row stores it, an amount a list or report sums as shown. So a sale's
// figures add up as they are printed.
Currency document_cents(Currency v);

// A document line's amount: quantity x rate, from the exact product (eight
// decimals), to the cent, half away from zero, rounded once (0.099 x 0.05
// = 0.00495 is 0.00, never 0.0050 and then 0.01): a sale's, purchase's and
// return's line as its window lists it, its save stores it and its paper
// prints it. Error 6 past a figure.
Currency line_cents(Currency qty, Currency rate);

// numerator / denominator (denominator above 0), in ten-thousandths, to the
// cent, half away from zero: a document's figure computed exactly and
// rounded once (a sale's tax from its total). Error 6 past a figure.
Currency document_cents_of(__int128 numerator, __int128 denominator);

// To the cent, half to even: the gross-profit report's returned share of an
// invoice put on the invoice's total footing, as that report has always
// shown it. A return's own refund is a document's figure (document_cents_of).
Currency return_cents(Currency v);

// To a whole number, half to even: the one figure a column keeps whole, the
// stock-value snapshot's value.
// Error 6 past a figure.
Currency stored_whole(Currency v);

}  // namespace rt

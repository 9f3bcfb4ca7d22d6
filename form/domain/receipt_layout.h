#pragma once
// The receipt layout number a sale is stored and printed with, "1" to "32":
// 16 x [no customer address] + 4 x (footer-line code - 1) + 2 x [tax] +
// [discount] + 1. The sale window works out the address and footer-line
// parts from what it shows; the tax and discount parts are those of the
// figures the sale stores, so that a receipt shows a Tax line exactly when
// the invoice carries a tax and a Discount line exactly when it carries a
// discount, whatever the window showed when its button took the focus (a
// tax saved at another till meanwhile, a discount typed after).
#include <string>

#include "platform/db/connection.h"
#include "platform/rt/number.h"

namespace receipt_layout {

// The layout `shown` with its tax part on when `tax` is not nothing and its
// discount part on when `discount` is not nothing. A text that is no layout
// number ("", "33") is handed back as it is.
std::string receipt_layout(const std::string& shown, rt::Currency tax, rt::Currency discount);

// The layout of a stored invoice for a reprint: the layout its rows carry
// (`stored`, as the caller read it) with the tax and discount parts of the
// figures they store; a tax or discount left empty (NULL) is unknown, and
// its part is on, so that the paper carries its line ("unknown"). `stored`
// as it is when the invoice has no row, or a stored tax or discount that
// is no figure.
std::string stored_receipt_layout(db::Connection& c, const std::string& number, const std::string& stored);

}  // namespace receipt_layout

/*
 * Builds SQL text and runs no query: each _units/_left pair splits one figure between what SQL
 * adds and what the program reads afterwards, so both halves must pick the same column and kind.
 */
#include "form/reports/return_sums.h"

#include "form/reports/documents.h"
#include "form/reports/stored_sums.h"
#include "platform/db/number_bounds.h"

namespace return_sums {

using stored_sums::left_of;
using stored_sums::units_of;

namespace {

// The row `x` of seles_return is its return's first for the invoice it
// returns (documents: a return stored without its number too).
std::string first_of_return(const std::string& x) {
    return x + ".srno = (SELECT min(f.srno) FROM seles_return f WHERE f.Sold_code = " + x + ".Sold_code AND " +
           documents::same_document(documents::Kind::SalesReturns, "f", x) + ")";
}

}  // namespace

std::string refund_units(const std::string& x) {
    return "(CASE WHEN " + x + ".rtn_net IS NOT NULL THEN " + units_of(x + ".rtn_net", db::Figure::Money) +
           " WHEN " + first_of_return(x) + " THEN " + units_of(x + ".net_amount", db::Figure::Money) + " END)";
}

std::string refund_left(const std::string& x) {
    // Tests rtn_net itself, as refund_units does, so an unreadable share is handed over, not
    // replaced by net_amount. Later lines without a share give NULL, adding no mark of a missing
    // figure.
    return "(CASE WHEN " + x + ".rtn_net IS NOT NULL THEN " + left_of(x + ".rtn_net") + " WHEN " +
           first_of_return(x) + " THEN " + left_of(x + ".net_amount") + " END)";
}

std::string qty_units(const std::string& x) { return units_of(x + ".rtn_qty", db::Figure::Quantity); }

std::string qty_left(const std::string& x) { return left_of(x + ".rtn_qty", db::Figure::Quantity); }

std::string sent_back_units(const std::string& x) { return units_of(x + ".Total_amount", db::Figure::Money); }

std::string sent_back_left(const std::string& x) { return left_of(x + ".Total_amount", db::Figure::Money); }

std::string sent_back_qty_units(const std::string& x) { return units_of(x + ".total_qty", db::Figure::Quantity); }

std::string sent_back_qty_left(const std::string& x) { return left_of(x + ".total_qty", db::Figure::Quantity); }

}  // namespace return_sums

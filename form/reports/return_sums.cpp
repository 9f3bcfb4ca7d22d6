#include "form/reports/return_sums.h"

#include "platform/db/number_bounds.h"

namespace return_sums {

std::string units_of(const std::string& column, db::Figure kind) {
    return "(CASE WHEN " + db::usable_sql(column, kind) + " THEN CAST(round(" + column + " * 10000) AS INTEGER) END)";
}

std::string bad_of(const std::string& column, db::Figure kind) {
    return "(CASE WHEN " + db::usable_sql(column, kind) + " THEN 0 ELSE 1 END)";
}

namespace {

// The row is its return's first for its invoice.
std::string first_of_return(const std::string& x) {
    return x + ".srno = (SELECT min(f.srno) FROM seles_return f WHERE f.seles_return_code = " + x +
           ".seles_return_code AND f.Sold_code = " + x + ".Sold_code)";
}

}  // namespace

std::string refund_units(const std::string& x) {
    return "(CASE WHEN " + x + ".rtn_net IS NOT NULL THEN " + units_of(x + ".rtn_net", db::Figure::Money) +
           " WHEN " + first_of_return(x) + " THEN " + units_of(x + ".net_amount", db::Figure::Money) + " END)";
}

std::string refund_bad(const std::string& x) {
    return "(CASE WHEN " + x + ".rtn_net IS NOT NULL THEN " + bad_of(x + ".rtn_net", db::Figure::Money) + " WHEN " +
           first_of_return(x) + " THEN " + bad_of(x + ".net_amount", db::Figure::Money) + " ELSE 0 END)";
}

std::string qty_units(const std::string& x) { return units_of(x + ".rtn_qty", db::Figure::Quantity); }

std::string qty_bad(const std::string& x) { return bad_of(x + ".rtn_qty", db::Figure::Quantity); }

}  // namespace return_sums

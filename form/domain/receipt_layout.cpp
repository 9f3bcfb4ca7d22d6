#include "form/domain/receipt_layout.h"

#include "platform/db/number_bounds.h"

namespace receipt_layout {

namespace {
// `shown` with its tax and discount parts as given.
std::string with_parts(const std::string& shown, bool tax, bool discount) {
    int n = 0;
    for (int k = 1; k <= 32 && n == 0; ++k)
        if (shown == std::to_string(k)) n = k;
    if (n == 0) return shown;
    // the address and footer parts stay; the last two bits follow the figures
    const int parts = (n - 1) & ~3;
    return std::to_string(parts + (tax ? 2 : 0) + (discount ? 1 : 0) + 1);
}
}  // namespace

std::string receipt_layout(const std::string& shown, rt::Currency tax, rt::Currency discount) {
    return with_parts(shown, tax != rt::Currency(), discount != rt::Currency());
}

std::string stored_receipt_layout(db::Connection& c, const std::string& number, const std::string& stored) {
    auto rs = c.read("select tex_amount, less_discount from sale_invoice where sales_invoice=? ORDER BY srno", number);
    if (rs.eof()) return stored;
    const db::Value tax = rs.field("tex_amount"), discount = rs.field("less_discount");
    const auto known_tax = db::known_figure(tax), known_discount = db::known_figure(discount);
    if ((!known_tax && !tax.is_null()) || (!known_discount && !discount.is_null())) return stored;
    // an empty one (NULL) is unknown: its line is printed, and says so
    return with_parts(stored, !known_tax || *known_tax != rt::Currency(),
                      !known_discount || *known_discount != rt::Currency());
}

}  // namespace receipt_layout

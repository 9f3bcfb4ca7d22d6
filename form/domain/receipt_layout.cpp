#include "form/domain/receipt_layout.h"

#include "platform/db/number_bounds.h"

namespace receipt_layout {

std::string receipt_layout(const std::string& shown, rt::Currency tax, rt::Currency discount) {
    int n = 0;
    for (int k = 1; k <= 32 && n == 0; ++k)
        if (shown == std::to_string(k)) n = k;
    if (n == 0) return shown;
    // the address and footer parts stay; the last two bits follow the figures
    const int parts = (n - 1) & ~3;
    return std::to_string(parts + (tax != rt::Currency() ? 2 : 0) + (discount != rt::Currency() ? 1 : 0) + 1);
}

std::string stored_receipt_layout(db::Connection& c, const std::string& number, const std::string& stored) {
    auto rs = c.read("select tex_amount, less_discount from sale_invoice where sales_invoice=? ORDER BY srno", number);
    if (rs.eof()) return stored;
    const auto tax = db::figure(rs.field("tex_amount"));
    const auto discount = db::figure(rs.field("less_discount"));
    if (!tax || !discount) return stored;
    return receipt_layout(stored, *tax, *discount);
}

}  // namespace receipt_layout

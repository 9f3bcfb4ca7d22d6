/*
 * Turns what a sale shows into a layout number, and such a number, held as text, into the path of
 * a template; each step gives nothing for input outside its range.
 */
#include "platform/report/receipt.h"

namespace report {

std::optional<int> receipt_layout_number(const ReceiptFacts& f) {
    int code = 0;
    if (f.footer_code == "1") code = 1;
    else if (f.footer_code == "2") code = 2;
    else if (f.footer_code == "3") code = 3;
    else if (f.footer_code == "4") code = 4;
    else return std::nullopt;
    bool no_address = f.address.find_first_not_of(' ') == std::string::npos;
    // A blank address, code "3", a tax and no discount give 16 + 8 + 2 + 0 + 1 = 27; the last 1
    // makes the range start at 1, not 0.
    return 16 * int(no_address) + 4 * (code - 1) + 2 * int(!f.tax.empty()) + int(!f.discount.empty()) + 1;
}

std::optional<std::string> receipt_template(const std::string& layout, ReceiptFamily family) {
    for (int n = 1; n <= 32; ++n) {
        if (layout != std::to_string(n)) continue;
        // Layout 17 gives selesa1 for Counter, seles1 for SecondSale and selesma1 for the rest.
        std::string name;
        if (family == ReceiptFamily::Counter)
            name = n < 16 ? "seles" + std::to_string(n) : n == 16 ? "seles" : "selesa" + std::to_string(n - 16);
        else if (family == ReceiptFamily::SecondSale)
            name = n % 16 == 0 ? "seles" : "seles" + std::to_string(n % 16);
        else
            name = n <= 16 ? "selesm" + std::to_string(n) : "selesma" + std::to_string(n - 16);
        return "D:\\tavrin\\Report\\" + name + ".rpt";
    }
    return std::nullopt;
}

}  // namespace report

#pragma once
// The receipt layout number and the receipt template it names.
#include <optional>
#include <string>

namespace report {

// 1..32 from what the sale shows: 16 x [no address] + 4 x (footer code - 1)
// + 2 x [tax] + [discount] + 1. The footer-line code is "1" none, "2" the
// second line only, "3" the first only, "4" both; any other text gives no
// number (the window says "Not In Report").
struct ReceiptFacts {
    std::string address;       // blanks only counts as no address
    std::string footer_code;   // "1".."4", compared as text
    std::string tax;           // non-empty (blanks included) counts as shown
    std::string discount;      // non-empty (blanks included) counts as shown
};
std::optional<int> receipt_layout_number(const ReceiptFacts& facts);

// Which family of receipt templates a window prints with.
enum class ReceiptFamily {
    Counter,     // the sale window, invoice reprints: seles1..15, seles (16), selesa1..16
    CashTender,  // paid through the cash-tender window: selesm1..16, selesma1..16
    SecondSale,  // the second sale window's own print: seles1..15, seles (16), and
                 // the same again for 17..32 (seles1..15, seles), never selesa
};

// The template file "D:\tavrin\Report\<name>.rpt" of a layout number given
// as the windows hold it ("1".."32" exactly); any other text gives nothing
// (the engine then keeps the template of its previous run).
std::optional<std::string> receipt_template(const std::string& layout, ReceiptFamily family);

}  // namespace report

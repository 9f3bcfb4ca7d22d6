#include "form/reports/print_right.h"

#include "form/core/frmmen.h"
#include "form/core/rights.h"

PrintRight print_right(const std::string& column) {
    const auto value = rights::newest("pre_print", column, frmmen().labusername.Caption());
    if (!value) return PrintRight::NoRow;
    if (value->is_null()) return PrintRight::Refused;
    const std::string& text = value->raw();
    return !text.empty() && text[0] == '1' ? PrintRight::Allowed : PrintRight::Refused;
}

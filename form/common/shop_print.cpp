#include "form/common/shop_print.h"

#include <cctype>

#include "platform/devices/printers.h"
#include "platform/report/request.h"
#include "platform/report/template.h"
#include "platform/rt/error.h"
#include "platform/ui/controls.h"

namespace {

bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string installed_pos_printer(const Shop& shop) {
    if (shop.pos_printer.empty()) return "";
    for (const devices::Printer& p : devices::installed_printers())
        if (same_letters(p.device, shop.pos_printer)) return p.device;
    return "";
}

void put_shop_heading(report::ReportRequest& request, const Shop& shop) {
    request.formulas[0] = report::formula("com_name", shop.name);
    request.formulas[1] = report::formula("com_add", shop.address1);
    request.formulas[2] = report::formula("con_cite", shop.address2);
    request.formulas[3] = report::formula("com_tel", shop.phone);
}

void choose_shop_printer(report::ReportRequest& request, const Shop& shop) {
    report::choose_pos_printer(request, installed_pos_printer(shop));
}

void show_shop_name(ui::Label& bar) {
    const std::string name = current_shop().name;
    bar.setCaption(name);
    bar.setVisible(name.find_first_not_of(' ') != std::string::npos);
}

void send_to_pos_printer(report::ReportRequest& request, const Shop& shop) {
    const std::string printer = installed_pos_printer(shop);
    if (printer.empty()) {
        const auto first = shop.pos_printer.find_first_not_of(' ');
        if (first == std::string::npos) rt::raise(report::ErrNoPrinter, "No POS printer is set", "report");
        const std::string name = shop.pos_printer.substr(first, shop.pos_printer.find_last_not_of(' ') - first + 1);
        rt::raise(report::ErrPrinter, "the POS printer " + name + " is not installed", "report");
    }
    report::choose_pos_printer(request, printer);
}

#include "form/common/shop_print.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/devices/printers.h"
#include "platform/report/request.h"
#include "platform/report/template.h"
#include "platform/db/connection.h"
#include "platform/rt/action.h"
#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace {

bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A heading that shows the shop's name: its window and label by name (a
// window is unloaded and loaded anew; its name stays).
struct Heading {
    std::string window, label;
    BlankName blank;
    bool operator==(const Heading&) const = default;
};

std::vector<Heading>& headings() {
    static std::vector<Heading> list;
    return list;
}

void put_name(ui::Label& bar, const std::string& name, BlankName blank) {
    bar.setCaption(name);
    if (blank == BlankName::Hidden) bar.setVisible(name.find_first_not_of(' ') != std::string::npos);
}

// At the end of each action: when the shop the program holds is another
// than the headings were last brought in line with (the action read it
// again: another till, or this program's settings, saved it), every loaded
// window's heading shows its name now. Nothing is read here.
void headings_follow_the_shop() {
    static std::shared_ptr<const shop::Shop> followed;
    const std::shared_ptr<const shop::Shop> shop = shop::shop_as_read();
    if (!shop || shop == followed) return;
    followed = shop;
    for (ui::Form* f : ui::loaded_forms()) {
        if (f->IsUnloaded()) continue;
        for (const Heading& h : headings())
            if (h.window == f->Name())
                if (auto* bar = dynamic_cast<ui::Label*>(f->control(h.label)); bar && bar->Caption() != shop->name)
                    put_name(*bar, shop->name, h.blank);
    }
}

}  // namespace

std::string installed_pos_printer(const shop::Shop& shop) {
    if (shop.pos_printer.empty()) return "";
    for (const devices::Printer& p : devices::installed_printers())
        if (same_letters(p.device, shop.pos_printer)) return p.device;
    return "";
}

void put_shop_heading(report::ReportRequest& request, const shop::Shop& shop) {
    request.formulas[0] = report::formula("com_name", shop.name);
    request.formulas[1] = report::formula("com_add", shop.address1);
    request.formulas[2] = report::formula("con_cite", shop.address2);
    request.formulas[3] = report::formula("com_tel", shop.phone);
}

void choose_shop_printer(report::ReportRequest& request, const shop::Shop& shop) {
    report::choose_pos_printer(request, installed_pos_printer(shop));
}

void show_shop_name(ui::Label& bar, BlankName blank) {
    static const bool following = (rt::at_each_action_end(headings_follow_the_shop), true);
    (void)following;
    const Heading h{bar.form().Name(), bar.Name(), blank};
    if (std::find(headings().begin(), headings().end(), h) == headings().end()) headings().push_back(h);
    put_name(bar, shop::current_shop()->name, blank);
}

void ask_for_the_shop() {
    if (!shop::shop_as_read() || !db::program_connection().is_open()) return;  // nothing shown of it yet
    try {
        shop::current_shop();
    } catch (const rt::Error&) {
        // the next use of the shop meets it again and says it
    }
}

void send_to_pos_printer(report::ReportRequest& request, const shop::Shop& shop) {
    const std::string printer = installed_pos_printer(shop);
    if (printer.empty()) {
        const auto first = shop.pos_printer.find_first_not_of(' ');
        if (first == std::string::npos) rt::raise(report::ErrNoPrinter, "No POS printer is set", "report");
        const std::string name = shop.pos_printer.substr(first, shop.pos_printer.find_last_not_of(' ') - first + 1);
        rt::raise(report::ErrPrinter, "the POS printer " + name + " is not installed", "report");
    }
    report::choose_pos_printer(request, printer);
}

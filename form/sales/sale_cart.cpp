#include "form/sales/sale_cart.h"

#include "platform/ui/ui.h"
#include "platform/rt/error.h"

namespace {

template <class C>
C& member(ui::Form& f, const char* name) {
    auto* c = dynamic_cast<C*>(f.control(name));
    if (!c) rt::raise(424, std::string("Object required: ") + f.Name() + "." + name, "tavrin");
    return *c;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

rt::Currency shown_amount(const std::string& text) {
    const std::string t = trim(text);
    return t.empty() ? rt::Currency() : rt::Currency::parse(t);
}

std::string total_text(rt::Currency v) { return rt::format_number(v, "#,###.00") + " "; }

void cart_totals(ui::Form& w) {
    auto& cart = member<ui::ListView>(w, "lvseles");
    rt::Currency total;
    for (int i = 1; i <= cart.Count(); ++i) total += shown_amount(cart.Item(i).SubItem(4));
    const rt::Currency rate = rt::Currency::from_double(rt::val(member<ui::Label>(w, "labtax").Caption()));
    rt::Currency tax, gross;
    if (member<ui::Label>(w, "labtax_v").Caption() == "1") {
        tax = total * rate / rt::Currency(100);
        gross = total + tax;
    } else {
        const rt::Currency base = rate + rt::Currency(100);
        tax = base == rt::Currency() ? rt::Currency() : total - total * rt::Currency(100) / base;
        gross = total;
    }
    const std::string d = member<ui::TextBox>(w, "lablass_discount").Text();
    const rt::Currency discount = rt::is_numeric(d) ? rt::Currency::parse(d) : rt::Currency();
    member<ui::Label>(w, "labtotal_sale_amount").setCaption(total_text(total));
    member<ui::Label>(w, "labtax_amount").setCaption(total_text(tax));
    member<ui::Label>(w, "labgross_sale_amount").setCaption(total_text(gross));
    member<ui::Label>(w, "labnet_sale_amount").setCaption(total_text(gross - discount));
}

void cart_final_formatting(ui::Form& w) {
    for (const char* name : {"labtotal_sale_amount", "labtax_amount", "labgross_sale_amount", "labnet_sale_amount"}) {
        auto& l = member<ui::Label>(w, name);
        const std::string t = l.Caption();
        if (rt::is_numeric(t)) l.setCaption(total_text(rt::Currency::parse(t)));
    }
    auto& cart = member<ui::ListView>(w, "lvseles");
    for (int i = 1; i <= cart.Count(); ++i) {
        ui::ListItem line = cart.Item(i);
        for (int col : {3, 4}) {
            const std::string t = line.SubItem(col);
            if (rt::is_numeric(t)) line.setSubItem(col, rt::format_number(rt::Currency::parse(t), "#,###.00"));
        }
    }
}

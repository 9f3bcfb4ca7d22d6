#include "form/sales/sale_counter.h"

#include "form/common/shop_print.h"
#include "form/sales/sale_window.h"
#include "form/domain/database.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"
#include "platform/server/backup.h"
#include "platform/ui/control_as.h"
#include "platform/ui/ui.h"

namespace {

std::string caption(ui::Form& f, const char* name) { return ui::control_as<ui::Label>(f, name).Caption(); }

}  // namespace

SaleDocument sale_from_window(SaleWindow& w, const std::string& tag, const std::string& number,
                              const rt::Date& date, const rt::Time& time, const std::string& user) {
    SaleDocument d;
    d.number = number;
    d.customer = ui::control_as<ui::ComboBox>(w, "cmbcode").Text();
    const std::string tax = caption(w, "labtax_amount");
    const std::string discount = ui::control_as<ui::TextBox>(w, "lablass_discount").Text();
    d.discount = discount.empty() ? "0.00" : rt::trim(discount);
    if (auto* ft = dynamic_cast<ui::Label*>(w.control("labft"))) ft->setCaption(tax.empty() ? "0.00" : rt::trim(tax));
    if (auto* fl = dynamic_cast<ui::Label*>(w.control("labfl"))) fl->setCaption(d.discount);
    d.shown_net = caption(w, "labnet_sale_amount");
    d.shown_tax = w.shown_tax();
    d.layout = caption(w, "labrepor_cc1");
    d.tag = tag;
    d.user = user;
    d.date = date;
    d.time = time;
    auto& cart = ui::control_as<ui::ListView>(w, "lvseles");
    for (int i = 1; i <= cart.Count(); ++i) {
        ui::ListItem it = cart.Item(i);
        d.lines.push_back({it.Text(), it.SubItem(2), it.SubItem(3), it.SubItem(5), it.SubItem(6)});
    }
    return d;
}

bool invoice_backup_if_on(const std::string& pending_number, const rt::DateTime& when, const std::string& user) {
    try {
        auto rs = conn().read_first("select * from setting_backup ORDER BY srno DESC");
        if (rs.eof()) return false;
        const std::string option = rs.field("sell_inv").text_or("");
        if (option.empty() || option[0] != '1') return false;
        server::InvoiceBackup b;
        b.folder1 = rs.field("Backup1").text_or("");
        b.folder2 = rs.field("Backup2").text_or("");
        b.kept = rs.field("file_qty").text_or("");
        rs.close();
        b.pending_number = pending_number;
        b.username = user;
        b.when = when;
        server::invoice_backup(conn(), b);
    } catch (...) {
        // the backup after a sale says nothing
    }
    return true;
}

void reset_customer(ui::Form& w) {
    auto rs = conn().read_first("select custem_code, newcustem, address, cite from new_custem ORDER BY srno");
    if (rs.eof()) return;
    ui::control_as<ui::ComboBox>(w, "cmbcode").setText(rs.field("custem_code").text_or(""));
    ui::control_as<ui::ComboBox>(w, "cmbcustomer").setText(rs.field("newcustem").text_or(""));
    ui::control_as<ui::Label>(w, "LABADDRESS")
        .setCaption(' ' + rs.field("address").text_or("") + "   " + rs.field("cite").text_or(""));
}

void print_receipt(report::ReportEngine& engine, const Shop& shop, const std::string& layout,
                   const std::string& number, report::ReceiptFamily family) {
    const auto file = report::receipt_template(layout, family);
    if (!file) rt::raise(20525, "There is no receipt layout '" + layout + "'", "report");
    engine.destination = report::Destination::Printer;
    engine.report_file = *file;
    engine.selection_formula = "{sale_invoice.sales_invoice} =" + report::quote(number, '"');
    put_shop_heading(engine, shop);
    engine.formulas[4] = report::formula("fgr1", shop.footer1);
    engine.formulas[5] = report::formula("fgr2", shop.footer2);
    send_to_pos_printer(engine, shop);
    engine.run_report();
}

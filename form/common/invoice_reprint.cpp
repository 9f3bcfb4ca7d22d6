#include "form/common/shop_print.h"
#include "form/common/invoice_reprint.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/receipt_layout.h"
#include "platform/rt/error.h"

namespace masters {

void reprint_invoice(report::ReportEngine& engine, const shop::Shop& shop, const std::string& stored_layout,
                     const std::string& number, report::ReceiptFamily family) {
    // the Tax and Discount lines of the figures the invoice stores, also for
    // an invoice stored with another layout's
    const std::string layout = receipt_layout::stored_receipt_layout(database::conn(), number, stored_layout);
    const auto file = report::receipt_template(layout, family);
    if (!file) {
        // never the previous reprint's template
        engine.report_file.clear();
        rt::raise(20525, "There is no receipt layout '" + layout + "'", "report");
    }
    auto footer = database::conn().read("select * from setting_genaral ORDER BY srno DESC ");
    const std::string line1 = footer.field("line1").text_or("");  // no row: 3021
    const std::string line2 = footer.field("line2").text_or("");
    footer.close();
    engine.report_file = *file;
    engine.destination = report::Destination::Window;
    engine.selection_formula = "{sale_invoice.sales_invoice} =" + report::quote(number, '"');
    put_shop_heading(engine, shop);
    engine.formulas[4] = report::formula("fgr1", line1);
    engine.formulas[5] = report::formula("fgr2", line2);
    engine.window_maximized = true;
    engine.run_report();
}

}  // namespace masters

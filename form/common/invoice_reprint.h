#pragma once
// Reprint of a saved invoice in a maximised preview, on the receipt template
// its stored layout number names: `sel_prport` for invoices saved at a sale
// window, `mon_report` for those paid through the cash-tender window (their
// own template family). Shared by the customer history and the invoice
// history.
//
// The request: the template of `layout` ("1".."32" exactly) with the tax
// and discount parts of the figures the invoice stores (a reprint shows a
// Tax line exactly when the invoice carries a tax), the invoice
// selected by `{sale_invoice.sales_invoice} ="<number>"`, the shop's name,
// address lines and telephone (formulas 0 to 3) and the newest footer lines
// as formulas com_name, com_add, con_cite, com_tel, fgr1, fgr2, to the
// preview window maximised. A layout outside "1".."32" previews nothing and
// clears the engine's template and raises 20525 (never the previous reprint's template); no `setting_genaral`
// row raises 3021.
#include <string>

#include "form/domain/shop.h"
#include "platform/report/engine.h"
#include "platform/report/receipt.h"

namespace masters {

void reprint_invoice(report::ReportEngine& engine, const shop::Shop& shop, const std::string& layout,
                     const std::string& number, report::ReceiptFamily family);

inline void sel_prport(report::ReportEngine& engine, const shop::Shop& shop, const std::string& layout,
                       const std::string& number) {
    reprint_invoice(engine, shop, layout, number, report::ReceiptFamily::Counter);
}
inline void mon_report(report::ReportEngine& engine, const shop::Shop& shop, const std::string& layout,
                       const std::string& number) {
    reprint_invoice(engine, shop, layout, number, report::ReceiptFamily::CashTender);
}

}  // namespace masters

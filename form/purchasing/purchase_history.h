#pragma once
// What the purchase, supplier and purchase-return histories share: walking
// documents (a document is the run of its consecutive rows, in srno order,
// that carry one number), the returns made against a purchase, the
// supplier look-ups, and the preview of a purchase or purchase-return
// document.
#include <functional>
#include <optional>
#include <string>

#include "form/domain/shop.h"
#include "platform/db/connection.h"
#include "platform/report/engine.h"
#include "platform/rt/number.h"

namespace purchase_history {

// Calls `document` with the first row of every run of rows carrying the same
// `number_column`, walking `rows` to the end.
void each_document(db::Recordset& rows, const std::string& number_column,
                   const std::function<void(const db::Recordset&)>& document);

// The purchase returns made against a purchase: each return counted once.
// `net` is what went back against this purchase: a return's whole net amount
// when all its lines came from it, else the part of the net amount that its
// lines from this purchase make of all its lines.
struct Returns {
    int count = 0;
    std::string last_number;  // the newest return's number ("" when none)
    rt::Currency net;         // the returns' net amounts, summed exactly
    bool known = true;        // false when a figure of them cannot be read
    // The net as a history's cell shows it: "#,###.00", or "" when unknown.
    std::string net_cell() const;
};
Returns returns_against(const std::string& purchase_number);

// The name of the supplier of a code ("" when there is none).
std::string supplier_name(const std::string& code);

// Whether the supplier (found by code or by name in `supplier1`) has an
// address; nothing when there is no such supplier.
std::optional<bool> supplier_has_address_by_code(const std::string& code);
std::optional<bool> supplier_has_address_by_name(const std::string& name);

// A date or time field as the lists show it: the date in the short form,
// the time from the eleventh character of its date-time text (" 09:15:00");
// a time no form reads as stored (shown_time).
std::string date_text(const db::Value& v);
std::string time_text(const db::Value& v);

// The logged-in user's print right of `column` of pre_print ("pur" for
// purchases, "pr" for purchase returns) allows a preview: a value beginning
// with a digit other than 2. Without a rights row "no data" is shown and
// nothing is allowed.
bool may_preview(const std::string& column);

enum class Document { Purchase, PurchaseReturn };

// Fills the engine for a maximised preview of a purchase (purchase.rpt, or
// purchase_a.rpt for a supplier without an address) or a purchase return
// (purchase_rtn.rpt, or purchase_rtn1.rpt) with the shop's formulas and the
// POS printer, and runs it.
void preview(report::ReportEngine& engine, const shop::Shop& shop, Document kind, const std::string& number,
             bool has_address);

// The report request's selection of one document.
std::string selection(Document kind, const std::string& number);

}  // namespace purchase_history

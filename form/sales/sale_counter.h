#pragma once
// What the sale windows do around a posting: the document read from a sale
// window's cart lines and controls (`cmbcode`,
// `labnet_sale_amount`, `labtax_amount`, `lablass_discount`,
// `labrepor_cc1`), the first customer put back, the receipt printed, and the
// per-invoice backup after a save. The posting itself is in
// form/domain/sale_posting.h.
#include <string>

#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "platform/report/engine.h"
#include "platform/report/receipt.h"
#include "platform/rt/datetime.h"

namespace ui { class Form; }

// The cart's lines (their values, SaleWindow::cart), the discount, the
// shown net and the tax rule of the shown figures of a sale window. The tax and the discount
// as the window's tex_z takes them (trimmed, "0.00" when empty) are written
// into its labft and labfl.
class SaleWindow;
sale_posting::SaleDocument sale_from_window(SaleWindow& window, const std::string& tag, const std::string& number,
                                            const rt::Date& date, const rt::Time& time, const std::string& user);

// The per-invoice backup after a written invoice, when the option of the
// newest `setting_backup` row is on; named by the pending number; the
// backup's row names `user`. Nothing is shown here. What it did:
struct InvoiceBackupRun {
    bool on = false;      // the option is on: a backup was tried
    // Each backup folder set that did not receive the sale's backup, and
    // why (from the system's error of the failure there: "is not there",
    // "is full", "is read-only", "may not be written by this user"), in one
    // line for the cashier ("Backup folder 1 /media/usb is full: this sale
    // was backed up in folder 2 only"); a copy on the disk the shop's
    // database is on is said too ("This sale was backed up in folder 1, on
    // the same disk as the shop's database"); "" when every folder set got
    // it and none is on that disk.
    std::string trouble;
    // When no copy of the sale was made in any folder set, what a box says
    // ("No copy of this sale was made: backup folder 1 /media/usb is full,
    // folder 2 /mnt/b is read-only. The sale itself is saved."); "" when a
    // copy was made (or no folder is set: `trouble` says so).
    std::string no_copy;
};
InvoiceBackupRun invoice_backup_if_on(const std::string& pending_number, const rt::DateTime& when,
                                      const std::string& user);

// Puts the first customer of `new_custem` (code, name and address line)
// into a sale window's `cmbcode`, `cmbcustomer` and `LABADDRESS`.
void reset_customer(ui::Form& window);

// Prints the receipt of invoice `number` with layout `layout` ("1".."32")
// on the shop's POS printer through a window's engine: the template of the
// layout in the window's family, the invoice selected by number, the shop's
// name, address and telephone and its two footer lines as formulas 0 to 5.
// A layout outside 1 to 32 prints nothing and raises 20525.
void print_receipt(report::ReportEngine& engine, const shop::Shop& shop, const std::string& layout,
                   const std::string& number, report::ReceiptFamily family);

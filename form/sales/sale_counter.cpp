/*
 * Reads a sale window into the document the posting takes, and does the counter's work around a
 * saved sale: the backup of the invoice, the first customer put back and the printed receipt. The
 * document takes its lines, net and tax rule from values the window keeps, and the customer,
 * discount and layout from its controls. The backup reads its own settings from the database and
 * turns a failure into sentences for the caller to show, so it cannot undo or stop a sale. The
 * receipt selects its invoice by number inside the report, so the sale must be stored before it is
 * printed.
 */
#include "form/sales/sale_counter.h"

#include <filesystem>

#include "form/common/shop_print.h"
#include "form/sales/sale_window.h"
#include "form/domain/database.h"
#include "form/domain/master_rows.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/server/backup.h"
#include "platform/server/files.h"
#include "platform/server/server.h"
#include "platform/ui/control_as.h"
#include "platform/ui/ui.h"

namespace {

std::string caption(ui::Form& f, const char* name) { return ui::control_as<ui::Label>(f, name).Caption(); }

}  // namespace

sale_posting::SaleDocument sale_from_window(SaleWindow& w, const std::string& tag, const std::string& number,
                                            const rt::Date& date, const rt::Time& time, const std::string& user) {
    sale_posting::SaleDocument d;
    d.number = number;
    d.customer = ui::control_as<ui::ComboBox>(w, "cmbcode").Text();
    // the document's figures in C form (rt::as_c): the window shows them
    // with the desktop's marks
    const std::string tax = caption(w, "labtax_amount");
    const std::string discount = discount_text(w);
    // An empty box goes into the document as "0.00"; any other text goes in as discount_text gave
    // it, only trimmed, even when it holds no figure.
    d.discount = discount.empty() ? "0.00" : rt::trim(discount);
    // A window without this label is passed over, since the cast then gives null. The tax is
    // copied from a label already in the desktop's marks, so only the "0.00" put in for an empty
    // one needs rt::as_shown; the discount below is in C form and needs it every time.
    if (auto* ft = dynamic_cast<ui::Label*>(w.control("labft")))
        ft->setCaption(tax.empty() ? rt::as_shown("0.00") : rt::trim(tax));
    if (auto* fl = dynamic_cast<ui::Label*>(w.control("labfl"))) fl->setCaption(rt::as_shown(d.discount));
    // the net the window showed, kept beside its label, as it showed it in
    // C form ("" for none shown)
    d.shown_net = w.shown_net() ? rt::format_number(*w.shown_net(), "#,###.00") : std::string();
    d.shown_tax = w.shown_tax();
    d.layout = caption(w, "labrepor_cc1");
    d.tag = tag;
    d.user = user;
    d.date = date;
    d.time = time;
    d.lines = sale_lines(w.cart());  // the lines' values, not the cells the cart draws
    return d;
}

namespace {

constexpr const char* kSaleSaved = "The sale itself is saved.";

// A path of blanks and tabs alone counts as not set, like an empty one.
bool folder_set(const std::string& folder) { return folder.find_first_not_of(" \t") != std::string::npos; }

}  // namespace

InvoiceBackupRun invoice_backup_if_on(const std::string& pending_number, const rt::DateTime& when,
                                      const std::string& user) {
    InvoiceBackupRun run;
    // Set before the settings are read, so that a failure to read them is reported as a backup
    // that was tried. The two plain returns below give a fresh result instead, with `on` false.
    run.on = true;
    try {
        auto rs = database::conn().read_first("select * from setting_backup ORDER BY srno DESC");
        if (rs.eof()) return {};
        // Only the first character counts, and a null reads as "", which is off. The row is the
        // one with the highest srno.
        const std::string option = rs.field("sell_inv").text_or("");
        if (option.empty() || option[0] != '1') return {};
        server::InvoiceBackup b;
        b.folder1 = rs.field("Backup1").text_or("");
        b.folder2 = rs.field("Backup2").text_or("");
        b.kept = rs.field("file_qty").text_or("");
        rs.close();
        b.pending_number = pending_number;
        b.username = user;
        b.when = when;
        const server::Outcome out = server::invoice_backup(database::conn(), b);
        // the sale is saved whatever happens here; a folder set that got
        // no backup of it is said in one line
        const bool set1 = folder_set(b.folder1), set2 = folder_set(b.folder2);
        // `no_copy` stays empty here, because no folder was there to fail; `trouble` alone tells
        // the cashier.
        if (!set1 && !set2) {
            run.trouble = "No backup folder is set (Backup Path 1 or Backup Path 2): this sale was not backed up";
            return run;
        }
        // `done` stands for the copy in folder 1 and `copies` for the one in folder 2. The wording
        // below is chosen from these two flags.
        const bool in1 = out.done, in2 = !out.copies.empty();
        const std::string failed =
            server::folders_missed(b.folder1, in1, b.folder2, in2, out, server::backup_room(database::conn()));
        // a copy on the disk the database is on goes with that disk: said
        // as a folder missed is
        if (failed.empty()) {
            if (server::on_database_disk(b.folder1, in1, b.folder2, in2, out))
                run.trouble = "This sale was " + server::copies_words(b.folder1, in1, b.folder2, in2, out, false);
            return run;
        }
        // a disk that is away: mount it, or choose another folder (or
        // forget a disk gone for good)
        const std::string ways = server::away_ways_out(out);
        run.trouble = "Backup " + failed + ": this sale was " +
                      (in1 || in2 ? server::copies_words(b.folder1, in1, b.folder2, in2, out, true) : "not backed up") +
                      (ways.empty() ? "" : ". " + ways);
        // Filled only when both folders went without, so one good copy keeps the matter to the
        // line in `trouble`.
        if (!in1 && !in2)
            run.no_copy = "No copy of this sale was made: backup " + failed + ". " + kSaleSaved +
                          (ways.empty() ? "" : " " + ways + ".");
    } catch (const rt::Error& e) {
        // The line for the cashier stays short and the reason goes into `no_copy`. An error
        // without a description gets the standard words for its number.
        run.trouble = "This sale was not backed up";
        const std::string why = e.description.empty() ? rt::standard_description(e.number) : e.description;
        run.no_copy = "No copy of this sale was made: " + why + ". " + kSaleSaved;
    } catch (...) {
        // An exception of another type carries no text that can be read here, so no reason is
        // given.
        run.trouble = "This sale was not backed up";
        run.no_copy = "No copy of this sale was made. " + std::string(kSaleSaved);
    }
    return run;
}

void reset_customer(ui::Form& w) {
    const auto first = master_rows::first_customer(database::conn());
    // With no customer stored, the three controls keep what they show.
    if (!first) return;
    ui::control_as<ui::ComboBox>(w, "cmbcode").setText(first->code);
    ui::control_as<ui::ComboBox>(w, "cmbcustomer").setText(first->name);
    ui::control_as<ui::Label>(w, "LABADDRESS").setCaption(sale_window::address_line(*first));
}

void print_receipt(report::ReportEngine& engine, const shop::Shop& shop, const std::string& layout,
                   const std::string& number, report::ReceiptFamily family) {
    // Looked up before the engine is touched, so a layout without a template raises with the
    // engine's settings unchanged.
    const auto file = report::receipt_template(layout, family);
    if (!file) rt::raise(20525, "There is no receipt layout '" + layout + "'", "report");
    engine.destination = report::Destination::Printer;
    engine.report_file = *file;
    engine.selection_formula = "{sale_invoice.sales_invoice} =" + report::quote(number, '"');
    put_shop_heading(engine, shop);
    // The footer lines take formulas 4 and 5, after those of the shop's heading. All settings must
    // be in place before run_report, which prints with them.
    engine.formulas[4] = report::formula("fgr1", shop.footer1);
    engine.formulas[5] = report::formula("fgr2", shop.footer2);
    send_to_pos_printer(engine, shop);
    engine.run_report();
}

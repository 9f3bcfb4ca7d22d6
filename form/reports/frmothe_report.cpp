/*
 * Reprints stored documents of four kinds, each with its own number list, button and print right.
 * Form_Load() fills the lists and enables the buttons the rights allow. A click checks the right
 * again, disables its button for the run, empties the shared request crsele with fresh_request(),
 * then sets the template, selection and shop heading and hands over to print(). That order
 * matters, since all four share the one request and fresh_request() wipes whatever was set before
 * it. A sales copy also passes its layout number through labch, where se_re() or mon_re() reads
 * it.
 */
#include "form/reports/frmothe_report.h"

#include "form/common/permission.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/reports/print_right.h"
#include "form/common/save_refused.h"
#include "form/domain/master_rows.h"
#include "form/domain/receipt_layout.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "platform/report/receipt.h"
#include "platform/rt/error.h"

TAVRIN_FORM_DEFINE(frmothe_report)

namespace {
// Enables a reprint button again however its run ends.
struct EnabledAfter {
    ui::CommandButton& button;
    // Being a destructor, this also runs when no_data() or a failed read throws out of the
    // handler, so a failed reprint can be tried again.
    ~EnabledAfter() { button.setEnabled(true); }
};

// The numbers of a document table, each once, the highest first (a line
// stored without a number is no document to pick by one).
void fill(ui::ComboBox& list, const char* table, const char* column) {
    // Table and column names cannot be bound as parameters, so they are joined into the statement;
    // callers must pass fixed names, never typed text. The grouping is what reduces a document
    // stored over several rows to one entry.
    auto rs = database::conn().read(std::string("SELECT ") + column + " FROM " + table + " WHERE " + column +
                                    " IS NOT NULL GROUP BY " + column + " ORDER BY " + column + " DESC");
    for (; !rs.eof(); rs.move_next()) list.AddItem(rs.field(std::size_t(0)).text_or(""));
    // Selects the highest number; an empty table has no entry 0 to select.
    if (list.ListCount() > 0) list.setListIndex(0);
}

// Marked as never returning because its callers go straight on to read the record they found
// empty.
[[noreturn]] void no_data() { throw rt::Error(3021, "no data", "frmothe_report"); }
}  // namespace

frmothe_report::frmothe_report() : Form("frmothe_report") {
    setCaption("Transactions Copy");
    Move(0, 0, 15360, 10500);
    labname.Place(200, 200, 7430, 495, ui::look::Title.centred());
    labothereport.Place(7730, 200, 7430, 495, ui::look::Title.on(ui::RGB(128, 0, 128)).centred());
    // the date row bold and clear over the window; each list's caption on white
    labdate1.Place(0, 0, 600, 315, ui::look::Caption.clear());
    labdate.Place(0, 0, 1300, 315, ui::look::Caption.clear());
    labtime1.Place(0, 0, 600, 315, ui::look::Caption.clear());
    labtime.Place(0, 0, 1300, 315, ui::look::Caption.clear());
    for (ui::Label* l : {&labsales_invo, &labsales_rtn, &labpuchase, &labpurchase_rtn})
        l->Place(0, 0, 2400, 375, ui::look::Caption.sized(11).on(ui::vbWhite).centred());
    for (ui::ComboBox* c : {&cmbsale, &cmbsales_rtn, &cmbpurchase, &cmbpurchase_rtn}) c->Move(0, 0, 2400, 345);
    for (ui::CommandButton* b : {&cmdsales, &cmdsales_rtn, &cmdpurchase, &cmdpurchse_rtn}) {
        b->Move(0, 0, 1458, 755);
        b->setToolTipText("Print");
    }
    labch.Place(200, 5000, 600, 315, ui::Look{}.clear());
    cmdexit.Move(0, 0, 1458, 755);
    cmdexit.setToolTipText("Exit");

    cmdsales.on_Click(this, &frmothe_report::cmdsales_Click);
    cmdsales_rtn.on_Click(this, &frmothe_report::cmdsales_rtn_Click);
    cmdpurchase.on_Click(this, &frmothe_report::cmdpurchase_Click);
    cmdpurchse_rtn.on_Click(this, &frmothe_report::cmdpurchse_rtn_Click);
    cmdexit.on_Click(this, &frmothe_report::cmdexit_Click);
    tim.on_Timer(this, &frmothe_report::tim_Timer);
}

void frmothe_report::Form_Load() {
    setBackColor(ui::RGB(255, 192, 255));
    // Run here as well, so the controls have their places before the lists and pictures are filled
    // in.
    Form_Activate();
    show_shop_name(labname);
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    for (ui::CommandButton* b : {&cmdsales, &cmdsales_rtn, &cmdpurchase, &cmdpurchse_rtn})
        b->setPicture(button_pictures().ListImages("printb"));
    fill(cmbsale, "sale_invoice", "sales_invoice");
    fill(cmbsales_rtn, "seles_return", "seles_return_code");
    fill(cmbpurchase, "purchase", "purchse_code");
    fill(cmbpurchase_rtn, "puchase_return", "puchase_return_code");
    // Each button follows its print right; without a rights row none may
    // print, and the user is told once.
    bool no_row = false;
    // These keys must match the ones the click handlers pass to may_print(), or a button would be
    // enabled by one right and refused by another.
    const std::pair<ui::CommandButton*, const char*> rights[] = {
        {&cmdsales, "se"}, {&cmdsales_rtn, "sr"}, {&cmdpurchase, "pur"}, {&cmdpurchse_rtn, "pr"}};
    for (const auto& [button, column] : rights) {
        const PrintRight r = print_right(column);
        button->setEnabled(r == PrintRight::Allowed);
        // Collected over the four buttons and reported after the loop, so four missing rights give
        // one message; a right that is merely denied only disables its button.
        no_row = no_row || r == PrintRight::NoRow;
    }
    if (no_row) show_error(rt::Error(3021, "no data", "frmothe_report"));
}

void frmothe_report::Form_Activate() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    // Each title takes half the width less 250, which leaves 200 at the sides and 100 between
    // them: a window 15360 wide at left 0 gives two titles of 7430, at 200 and 7730.
    labname.Move(Left() + 200, Top() + 200, W / 2 - 250, labname.Height());
    labothereport.Move(W - 200 - labname.Width(), labname.Top(), labname.Width(), labothereport.Height());
    const float row = labname.Top() + labname.Height() + 100;
    labdate1.Move(labname.Left(), row);
    labdate.Move(labdate1.Left() + labdate1.Width() + 100, row);
    labtime1.Move(labdate.Left() + labdate.Width() + 300, row);
    labtime.Move(labtime1.Left() + labtime1.Width() + 100, row);
    const float heads = row + labdate1.Height() + 200;
    const float first = labname.Left(), last = W - 200 - labpurchase_rtn.Width();
    // The three arrays run in parallel: index i must stand for the same kind of document in each.
    ui::Label* captions[] = {&labsales_invo, &labsales_rtn, &labpuchase, &labpurchase_rtn};
    ui::ComboBox* lists[] = {&cmbsale, &cmbsales_rtn, &cmbpurchase, &cmbpurchase_rtn};
    ui::CommandButton* buttons[] = {&cmdsales, &cmdsales_rtn, &cmdpurchase, &cmdpurchse_rtn};
    for (int i = 0; i < 4; ++i) {
        // Spreads four columns over three equal gaps. At a width of 15360, first is 200 and last
        // 12760, so they start at 200, about 4387, about 8573 and 12760. The floats keep the
        // division by 3 from truncating.
        const float left = first + (last - first) * i / 3;
        captions[i]->Move(left, heads);
        lists[i]->Move(left, heads + captions[i]->Height() + 100);
        buttons[i]->Move(left + captions[i]->Width() / 2 - buttons[i]->Width() / 2,
                         lists[i]->Top() + lists[i]->Height() + 500);
    }
    // Hangs below cmdsales, so it has to come after the loop that places that button.
    labch.Move(first, cmdsales.Top() + cmdsales.Height() + 300);
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
}

// Reads the layout number from labch, so the caption must be set first. When no template fits,
// report_file stays as it was, which is empty only because fresh_request() ran before.
void frmothe_report::se_re() {
    if (auto file = report::receipt_template(labch.Caption(), report::ReceiptFamily::Counter))
        crsele.report_file = *file;
}

void frmothe_report::mon_re() {
    if (auto file = report::receipt_template(labch.Caption(), report::ReceiptFamily::CashTender))
        crsele.report_file = *file;
}

void frmothe_report::fresh_request() {
    // Nothing of an earlier reprint carries over: template, selection,
    // formulas and printer are all set by this run or left empty.
    crsele.report_file.clear();
    crsele.selection_formula.clear();
    // A sales copy fills slots 4 and 5 with its footer lines; left in place, they would go along
    // with a purchase copy printed next.
    crsele.formulas.clear();
    crsele.printer_device.clear();
    crsele.printer_driver.clear();
    crsele.printer_port.clear();
    crsele.window_maximized = false;
    crsele.destination = report::Destination::Printer;
}

void frmothe_report::shop_formulas() { put_shop_heading(crsele, *shop::current_shop()); }

// The copy goes to the POS printer or nowhere; without it the user reads
// which printer is missing, in plain words.
void frmothe_report::print() {
    try {
        // The printer is settled before the run, and a failure here returns without running
        // anything. run_report() stands outside the try, so its own errors pass on to the caller
        // and are not reported as a missing printer.
        send_to_pos_printer(crsele, *shop::current_shop());
    } catch (const rt::Error& e) {
        ui::msgbox("The copy was not printed: " + failure_reason(e), ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    crsele.run_report();
}

void frmothe_report::cmdsales_Click() {
    // Asked again at the click, because the button's state dates from when the window was loaded
    // and the right may have changed since. It comes before the button is disabled, so a refusal
    // leaves the button as it was.
    if (!permitted(may_print("se"))) return;
    cmdsales.setEnabled(false);
    EnabledAfter enabled{cmdsales};
    fresh_request();
    const std::string number = cmbsale.Text();
    // The newest settings row comes first and is the one used. Having none stops the copy, but
    // only further down, after the invoice itself has been found.
    auto settings = database::conn().read("SELECT line1, line2 FROM setting_genaral ORDER BY srno DESC");
    // The invoice may be stored over several rows; the layout and wfrom are taken from the one
    // with the lowest srno.
    auto invoice =
        database::conn().read("SELECT report, wfrom FROM sale_invoice WHERE sales_invoice = ? ORDER BY srno", number);
    if (invoice.eof()) no_data();
    const std::string wfrom = invoice.field("wfrom").text_or("");
    // the layout stored, with the Tax and Discount lines of the figures the
    // invoice stores (an empty one, NULL, printed as unknown)
    labch.setCaption(receipt_layout::stored_receipt_layout(database::conn(), number,
                                                           invoice.field("report").text_or("")));
    // A layout number outside 1 to 32 sets no template: the engine then
    // refuses the run and nothing is printed.
    if (wfrom.size() > 7 && wfrom.substr(7, 3) == "mon") mon_re();
    else se_re();
    crsele.selection_formula = "{sale_invoice.sales_invoice} =" + report::quote(number);
    shop_formulas();
    if (settings.eof()) no_data();
    crsele.formulas[4] = report::formula("fgr1", settings.field("line1").text_or(""));
    crsele.formulas[5] = report::formula("fgr2", settings.field("line2").text_or(""));
    print();
}

void frmothe_report::cmdsales_rtn_Click() {
    if (!permitted(may_print("sr"))) return;
    cmdsales_rtn.setEnabled(false);
    EnabledAfter enabled{cmdsales_rtn};
    fresh_request();
    const std::string number = cmbsales_rtn.Text();
    auto ret =
        database::conn().read("SELECT cus_code FROM seles_return WHERE seles_return_code = ? ORDER BY srno", number);
    if (ret.eof()) no_data();
    // The result has three cases to keep apart: no value at all when the customer is not found, a
    // value that is NULL, and a stored text, which may be empty.
    const auto stored = master_rows::customer_address_by_code(database::conn(), ret.field("cus_code").text_or(""));
    // A customer no longer in the master prints as on an invoice's copy:
    // the code with no name, on the form without an address.
    const bool gone = !stored;
    const db::Value address = gone ? db::Value() : *stored;
    // A missing customer or an empty address text picks the first form; NULL or any other text
    // picks the second. The NULL test comes before raw() is looked at.
    crsele.report_file = gone || (!address.is_null() && address.raw().empty())
                             ? "D:\\tavrin\\Report\\seles_Retun_add.rpt"
                             : "D:\\tavrin\\Report\\seles_Retun.rpt";
    crsele.selection_formula = "{seles_return.seles_return_code} =" + report::quote(number);
    shop_formulas();
    print();
}

void frmothe_report::cmdpurchase_Click() {
    if (!permitted(may_print("pur"))) return;
    cmdpurchase.setEnabled(false);
    EnabledAfter enabled{cmdpurchase};
    fresh_request();
    crsele.report_file = "D:\\tavrin\\Report\\purchase.rpt";
    // The number goes only into the selection; unlike the sales handlers, this one does not look
    // the document up first, as its template is fixed.
    crsele.selection_formula = "{purchase.purchse_code} =" + report::quote(cmbpurchase.Text());
    shop_formulas();
    print();
}

void frmothe_report::cmdpurchse_rtn_Click() {
    if (!permitted(may_print("pr"))) return;
    cmdpurchse_rtn.setEnabled(false);
    EnabledAfter enabled{cmdpurchse_rtn};
    fresh_request();
    crsele.report_file = "D:\\tavrin\\Report\\purchase_rtn.rpt";
    crsele.selection_formula = "{puchase_return.puchase_return_code}  =" + report::quote(cmbpurchase_rtn.Text());
    shop_formulas();
    print();
}

void frmothe_report::cmdexit_Click() { Unload(); }

void frmothe_report::tim_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

/*
 * Lists one customer's sales invoices with the returns booked against each, and reprints an
 * invoice from its row. Every listing goes through `listing`, which reads the code box, looks the
 * customer up, folds the invoice lines into rows and sorts them on a hidden moment key. The
 * date-range path starts from focus or a click on the code box, the all-dates path from Enter.
 * Picking a name only fills in the code and moves the focus, so the focus event does the listing.
 * A row click checks the print right, then reads the invoice again by the number shown in the row.
 */
#include "form/masters/frmcustmer_histry.h"

#include "platform/db/number_bounds.h"
#include "platform/db/value.h"

#include <algorithm>

#include "form/common/shop_print.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/history_window.h"
#include "form/common/shown_time.h"
#include "form/domain/rights.h"
#include "form/masters/frmCustomer_Search.h"
#include "form/common/invoice_reprint.h"
#include "form/common/masters_common.h"
#include "form/domain/amounts.h"
#include "form/domain/master_rows.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/rt/rounding.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"
#include "platform/db/stored_dates.h"

TAVRIN_FORM_DEFINE(frmcustmer_histry)

frmcustmer_histry::frmcustmer_histry() : Form("frmcustmer_histry") {
    setCaption("Customer History");
    Move(0, 0, 15360, 10500);
    lvcustmer.setFullRowSelect(true);
    lvcustmer.AddColumn("Date", 1480, ui::lvwColumnLeft);
    lvcustmer.AddColumn("Time", 1620, ui::lvwColumnCenter);
    lvcustmer.AddColumn("Sales Inv ", 1440, ui::lvwColumnCenter);
    lvcustmer.AddColumn("Gross Amt", 1440, ui::lvwColumnRight);
    lvcustmer.AddColumn("Tax", 1440, ui::lvwColumnRight);
    lvcustmer.AddColumn("Discount", 1440, ui::lvwColumnRight);
    lvcustmer.AddColumn("Net Sale Amt", 1440, ui::lvwColumnRight);
    lvcustmer.AddColumn("sort", 0, ui::lvwColumnCenter);
    lvcustmer.AddColumn("Sales Rtn", 1240, ui::lvwColumnCenter);
    lvcustmer.AddColumn("Sal Rtn Amt", 1240, ui::lvwColumnRight);
    labch.setVisible(false);
    txtcustam_code.setToolTipText("F1 Custem Search");
    fraFilter.Move(200, 8000, 14000, 1400);
    labcustam_code.Place(200, 300, 1800, 375, ui::look::Caption);
    txtcustam_code.Place(200, 675, 1800, 435, ui::look::Caption);
    labCustomer1.Place(2000, 300, 4500, 375, ui::look::Caption);
    labCustomer.Place(2000, 675, 4500, 435, ui::look::Caption);
    labdate_form.Place(6700, 300, 1900, 375, ui::look::Caption);
    dtdate_form.Move(6700, 675, 1900, 435);
    labdate_to.Place(8600, 300, 1900, 375, ui::look::Caption);
    dtdate_to.Move(8600, 675, 1900, 435);
    img3.Move(10700, 300, 800, 800);
    // the title row, placed at load
    labhname.setLook(ui::look::Heading.sized(18));
    labhname.setOneLine(true);  // a long name whole on its one line, smaller, never wrapped under the list
    labname.setLook(ui::look::Heading.sized(18).right());
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtcustam_code, &labCustomer, &dtdate_form,
                                                              &dtdate_to, &lvcustmer, &cmdexit})
        c->setTabIndex(tab++);
    cmdexit.setToolTipText("Exit");

    txtcustam_code.on_GotFocus([this] { lvadd(); });
    txtcustam_code.on_Click([this] { lvadd(); });
    txtcustam_code.on_KeyPress(this, &frmcustmer_histry::txtcustam_code_KeyPress);
    txtcustam_code.on_KeyDown(this, &frmcustmer_histry::txtcustam_code_KeyDown);
    labCustomer.on_Click(this, &frmcustmer_histry::labCustomer_Click);
    lvcustmer.on_Click(this, &frmcustmer_histry::lvcustmer_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmcustmer_histry::Form_Load() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = ScaleWidth(), H = ScaleHeight();
    // Both titles are W / 2 - 300 wide: the shop name runs from 200 to W / 2 - 100 and this one
    // from W / 2 + 100 to W - 200, which leaves 200 between them.
    labname.Move(W - (W / 2 - 300 + 200), 200, W / 2 - 300, 495);
    labhname.Move(200, 200, labname.Width(), 495);
    show_shop_name(labhname, BlankName::Shown);
    cmdexit.Move(W - 200 - 1458, H - 300 - 755, 1458, 755);
    // The frame starts at 200, so a width of `cmdexit.Left() - 400` ends it 200 short of the Exit
    // button. The cap of 11800 still holds the last control inside, which ends at 11500.
    fraFilter.Move(labhname.Left(), H - (fraFilter.Height() + 200), std::min(cmdexit.Left() - 400, 11800.0f),
                   fraFilter.Height());
    const float top = labhname.Top() + labhname.Height() + 300;
    // The list ends 300 above the filter frame, and the floor of 600 keeps the height from going
    // negative in a low window.
    lvcustmer.Move(labhname.Left(), top, W - 400, std::max(600.0f, H - top - fraFilter.Height() - 300 - 200));
    // The 3100 is the fixed Date and Time columns, 1480 + 1620. Five columns take c and the two
    // return columns c - 200, so all together fill the list width less 400. Column 8 holds the
    // sort key and must stay at width 0.
    const float c = (lvcustmer.Width() - 3100) / 7;
    for (int col = 3; col <= 7; ++col) lvcustmer.setColumnWidth(col, c);
    lvcustmer.setColumnWidth(9, c - 200);
    lvcustmer.setColumnWidth(10, c - 200);
    img1.Move(labname.Width() / 4 + labname.Left() - 500, labname.Top() - 260, 700, labname.Height() + 340);
    img2.Move(labname.Width() / 4 * 3 + labname.Left(), labname.Top() - 110, 700, labname.Height() + 240);

    history_window::colour(*this, fraFilter, lvcustmer, {&labcustam_code, &labCustomer1, &labdate_form, &labdate_to},
                           {&labCustomer, &txtcustam_code}, history_window::kBoxLime);

    history_window::fill_customers(txtcustam_code, labCustomer);
    // The opening range is the month so far: on 17 May it runs from 1 May to 17 May.
    const rt::Date today = rt::today();
    dtdate_to.setValue(today);
    dtdate_form.setValue(today.first_of_month());
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    img1.setStretch(true);
    img1.setPicture(button_pictures().ListImages("customerb"));
}

void frmcustmer_histry::lvadd() { listing(false); }

// One row per invoice (its lines follow each other by srno) with the returns
// against it: each return counted once by its number, its net amount summed
// exactly. The previous return number runs on across invoices.
void frmcustmer_histry::listing(bool all_dates) {
    const std::string code = txtcustam_code.Text();
    if (code.empty()) return;
    const auto customer = master_rows::customer_by_code(database::conn(), code);
    db::Recordset lines =
        all_dates
            ? database::conn().read("select * from sale_invoice where cu_code=? ORDER BY srno", code)
            : database::conn().query(
                  "select * from sale_invoice where cu_code=? AND " + db::day_between("[date]") + " ORDER BY srno",
                  [&] {
                      // The values must follow the order of the marks in the SQL text, the
                      // customer code first and then the two day bounds.
                      db::Params p = db::params(code);
                      const db::Params days = db::between_params(dtdate_form.date(), dtdate_to.date());
                      p.insert(p.end(), days.begin(), days.end());
                      return p;
                  }());
    if (!customer) {
        ui::msgbox("Not Invaild Customer Code", ui::OkOnly + ui::Exclamation, "Message");
        if (all_dates) return;
    } else {
        labCustomer.setText(customer->name);
        // The list is cleared only once the customer is found, so an unknown code leaves the
        // earlier rows standing. Sorting stays off while rows are added, because a row gets its
        // sort key only after it is in the list.
        lvcustmer.setSorted(false);
        lvcustmer.Clear();
        const std::string pad = all_dates ? "" : "  ";
        std::string previous_invoice, previous_return, last_return;
        for (; !lines.eof(); lines.move_next()) {
            const std::string invoice = lines["sales_invoice"].text_or();
            // Only neighbouring lines are compared, so the listing relies on the srno order. Lines
            // of invoices 101, 101, 102 give two rows, each with the amounts of its invoice's
            // first line. A blank number at the very start equals the initial empty string and
            // gives no row.
            if (invoice == previous_invoice) continue;
            const db::Value date = lines["date"], clock = lines["time"];
            const std::string time = shown_time::cell(clock);
            ui::ListItem row = lvcustmer.Add(date.text_or());
            row.setSubItem(1, time);
            row.setSubItem(2, invoice);
            row.setSubItem(3, rt::as_shown(amounts::money_cell(lines["gross_sell"])) + pad);
            row.setSubItem(4, rt::as_shown(amounts::money_cell(lines["tex_amount"])) + pad);
            row.setSubItem(5, rt::as_shown(amounts::money_cell(lines["less_discount"])) + pad);
            row.setSubItem(6, rt::as_shown(amounts::money_cell(lines["net_sale_amount"])) + pad);
            // Subitems count from 0 after the row text while columns count from 1, so subitem 7 is
            // the zero-width column 8. The date and time cells are display text; this key is what
            // puts the rows in order.
            row.setSubItem(7, db::moment_key(date, clock));
            previous_invoice = invoice;

            auto returns =
                database::conn().read("select * from seles_return where Sold_code=? ORDER BY srno ", invoice);
            // An invoice without returns keeps both return cells blank instead of showing a zero.
            if (returns.eof()) continue;
            rt::Currency total;
            db::FigureTally unknown;  // a return whose net cannot be read leaves the cell empty
            for (; !returns.eof(); returns.move_next()) {
                const std::string number = returns["seles_return_code"].text_or();
                // Return lines numbered 7, 7, 9 with net amounts 50.00, 50.00 and 20.00 add up to
                // 70.00, and the row shows 9, the last number read.
                if (number == previous_return) continue;
                previous_return = number;
                last_return = number;
                total = db::checked_plus(total, db::known_figure_or_zero(returns["net_amount"]));
            }
            row.setSubItem(8, last_return);
            row.setSubItem(9, (unknown.incomplete() ? std::string()
                                                    : rt::shown_number(rt::document_cents(total), "#,###.00")) +
                                  pad);
        }
        // The key and direction are set before sorting is switched on, when every row already has
        // its key. Ascending order puts the greatest moment key at the bottom.
        lvcustmer.setSortKey(7);
        lvcustmer.setSortOrder(ui::lvwAscending);
        lvcustmer.setSorted(true);
    }
    // Items count from 1, so the item at `Count()` is the last row. An empty list has no such row
    // and is passed over.
    if (lvcustmer.Count() > 0) {
        ui::ListItem last = lvcustmer.Item(lvcustmer.Count());
        last.setSelected(true);
        last.EnsureVisible();
    }
}

// Setting the key to 0 swallows it. Enter lists all dates; digits, backspace (8) and tab (9) go
// through to the box, and other characters are dropped.
void frmcustmer_histry::txtcustam_code_KeyPress(int& key_ascii) {
    if (key_ascii == 13) {
        key_ascii = 0;
        listing(true);
        return;
    }
    if ((key_ascii >= '0' && key_ascii <= '9') || key_ascii == 8 || key_ascii == 9) return;
    key_ascii = 0;
}

void frmcustmer_histry::txtcustam_code_KeyDown(int& key_code, int) {
    if (key_code != ui::vbKeyF1) return;
    auto& search = frmCustomer_Search();
    // The caption has to be set before `Show`, since a modal window returns control only after it
    // has closed.
    search.labchack.setCaption("1");
    search.Show(ui::vbModal);
}

// Turns the chosen name into its code. The code must be in the box before the focus moves there,
// because the focus handler lists whatever code it finds.
void frmcustmer_histry::labCustomer_Click() {
    const auto customer = master_rows::customer_by_name(database::conn(), labCustomer.Text());
    if (!customer) rt::raise(rt::ErrNoCurrentRecord);  // no row: 3021
    const std::string code = customer->code;
    txtcustam_code.setText(code);
    txtcustam_code.SetFocus();
}

// A click reprints the selected invoice, when the user may print invoices.
void frmcustmer_histry::lvcustmer_Click() {
    const auto right = rights::newest(session::current(), "pre_print", "se");
    if (!right) rt::raise(rt::ErrNoCurrentRecord);
    const std::string may = right->text_or("");
    // Only a first character that is a digit other than 2 lets the click go on: "1" prints, while
    // "2", "x" and an empty or null right end it silently.
    if (may.empty() || may[0] < '0' || may[0] > '9' || may[0] == '2') return;
    ui::ListItem row = lvcustmer.SelectedItem();
    // A click can land in a list that has no rows or no selection, so the row is tested before its
    // cells are read.
    if (lvcustmer.Count() == 0 || !row) return;
    const std::string number = row.SubItem(2);
    auto rs = database::conn().read("select * from sale_invoice where sales_invoice=?", number);
    const std::string wfrom = rs.field("wfrom").text_or();  // no row: 3021
    // The hidden label `labch` carries the report value from the record to the print call, so it
    // is set before the recordset is closed.
    labch.setCaption(rs.field("report").text_or());
    rs.close();
    // The marker is looked for at characters 8 to 10, so "abcdefgmon" takes the first branch. The
    // length test comes first because `substr` throws when its start lies past the end of the
    // text.
    if (wfrom.size() >= 10 && wfrom.substr(7, 3) == "mon")
        masters::mon_report(crsele, *shop::current_shop(), labch.Caption(), number);
    else masters::sel_prport(crsele, *shop::current_shop(), labch.Caption(), number);
}

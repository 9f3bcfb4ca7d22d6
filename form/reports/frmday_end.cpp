/*
 * Builds and prints a one-day summary of sales, purchases, returns, quantities, tax, discounts and
 * stock value. The constructor lays out the table from one list of captions and figure labels, and
 * activation then fits the frame and the extra buttons to the header and day row. loads() turns
 * the chosen day's figures into label texts, and printing passes those same texts to the report.
 * The labels are therefore the only link between screen and paper: a figure must be written there
 * before it can be printed.
 */
#include "form/reports/frmday_end.h"
#include "form/domain/amounts.h"

#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/common/menu.h"
#include "form/common/save_refused.h"
#include "form/reports/period_figures.h"
#include "form/reports/print_right.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"

#include <algorithm>
#include <cmath>

TAVRIN_FORM_DEFINE(frmday_end)

namespace {
// A figure that left out a stored figure it could not use says so.
using amounts::marked;
// The two trailing spaces hold the right-aligned figure off the edge of its cell. They go to the
// printed report too, because printing hands over the captions as they stand.
std::string amount_text(const rt::Currency& c, bool incomplete = false) {
    return marked(rt::shown_number(c, "#,###.00"), incomplete) + "  ";
}
std::string count_text(std::int64_t n) { return std::to_string(n) + "  "; }
// Quantities do not use the two-decimal pattern of the amounts, but carry the same incomplete
// mark.
std::string qty_text(const rt::Currency& q, bool incomplete) { return marked(rt::shown_text(q), incomplete) + "  "; }
}  // namespace

frmday_end::frmday_end() : DayWindow("frmday_end", "Day End Report for : ") {
    setCaption("Day End Report");
    setBackColor(ui::RGB(153, 204, 255));
    place_header(7830, {"Day End", ui::Glyph::Calendar});
    // the figures stand under the day row's buttons
    fra1.ZOrder(1);

    // the figures' column wide enough for the widest a day shows whole on
    // its line: ten digits, a sign and the mark of a figure left incomplete
    labs.Place(5520, 0, 2775, 330, ui::look::Value.right());
    // Measured on labs itself, so the Place above must come first to give it the look the figures
    // are drawn in. 2775 is the floor, and the sample text includes the mark and the trailing
    // spaces.
    const float amounts =
        std::max(2775.0f, std::ceil(labs.CaptionWidth(amount_text(rt::Currency::parse("-9999999999.99"), true))));
    // The frame holds the figures' left edge, their width and a right margin of 505. At the
    // minimum width that is 5520 + 2775 + 505 = 8800.
    fra1.Place(0, 1700, 5520 + amounts + 505, 7800, ui::Look{}.on(BackColor()));
    labhet_detal.Place(480, 480, 5055, 330, ui::look::Caption.centred());
    labhet_amount.Place(5520, 480, amounts, 330, ui::look::Caption.centred());
    struct Row {
        const char* caption;
        ui::Label* figure;
    };
    // The order here is the order on screen. An empty caption makes a gap between groups, and its
    // labno label only fills the figure column there, as loads() never writes to it.
    const Row rows[] = {
        {"  Sales", &labs},
        {"  Sales Return", &labsr},
        {"  Purchase", &labp},
        {"  Purchase Return", &labpr},
        {"", &labno1},
        {"  No of Sales Invoices", &labns},
        {"  No of Sales Returns", &labnsr},
        {"  No of Purchase Supply", &labnp},
        {"  No of Purchase Returns", &labnpr},
        {"", &labno2},
        {"  No of Sales Qty", &labnsq},
        {"  No of Sales Return Qty", &labnsrq},
        {"  No of Purchase Qty", &labnpq},
        {"  No of Purchase Return Qty", &labnprq},
        {"", &labno3},
        {"  Tax Amount", &labta},
        {"  Discounts Given", &labdg},
        {"", &labno4},
        {"  Actual Sales", &labas},
        {"  Actual Purchase", &labap},
        {"  Balance Stock Value", &labbsv},
    };
    // Rows start at 840 and step by 300, so the 21 rows end at 840 + 21 * 300 = 7140. The note
    // below them then runs from 7200 to 7800, exactly the frame's height; another row needs a
    // taller frame.
    float top = 840;
    int n = 0;
    for (const Row& r : rows) {
        // Gaps take a number as well: the first gap is labcap5 and the invoice count after it
        // labcap6.
        const std::string name = "labcap" + std::to_string(++n);
        ui::Label& cap = captions_.emplace_back(&fra1, name.c_str(), r.caption);
        // a row on white; the gaps between the groups clear
        const ui::Look look = *r.caption ? ui::look::Value : ui::Look{}.clear();
        cap.Place(480, top, 5055, 330, look);
        r.figure->Place(5520, top, amounts, 330, look.right());
        top += 300;
    }
    // under the figures, on two lines where it needs them
    lableft_out.Place(480, top + 60, 5055 + amounts, 600, ui::look::Caption.in(ui::RGB(128, 0, 0)).clear());

    labdate_chan.Place(200, 9000, 1500, 255, ui::Look{}.clear());
    dtdate.Move(200, 9300);
    cmdlastday.Move(2500, 9000);
    cmdtoday.Move(3330, 9000);
    cmdreviweday.Move(4890, 9000);
    // Only the size given here lasts for this button and the next; activation sets their top and
    // left again.
    cmdhourly.Move(7000, 9000, 1458, 755);
    cmdnonitem.Move(5300, 9000, 1458, 755);
    cmdprint.Move(11800, 9000);
    cmdexit.Move(13400, 9000);
    cmdhourly.setToolTipText("Hourly Report");
    cmdnonitem.setToolTipText("Non Inventry Items");
    cmdhourly.setTabIndex(6);
    cmdnonitem.setTabIndex(7);

    cmdhourly.on_Click([] { show_menu_window("frmhouly", "Hourly Report"); });
    cmdnonitem.on_Click([] { show_menu_window("frmnonitem_report", "Non Inventry Items Report"); });
    cmdprint.on_Click(this, &frmday_end::cmdprint_Click);
    tt.on_Timer([this] { show_time(); });
}

void frmday_end::Form_Load() {
    cmdhourly.setPicture(button_pictures().ListImages("hourlyb"));
    cmdnonitem.setPicture(button_pictures().ListImages("non"));
    // Print needs the day end's print right; without a rights row the user
    // is told once.
    open_today("frmday_end");
}

// The figures under the heading, the window's own buttons between the day
// row and Print.
void frmday_end::Form_Activate() {
    // Comes first because the lines below read the positions of the day row, Print and Exit.
    place_rows();
    cmdhourly.setTop(cmdexit.Top());
    cmdnonitem.setTop(cmdhourly.Top());
    // Centres the button in the space between the review button and Print. If that space ran from
    // 6000 to 11800, the middle would be 8900 and the left edge 8900 - 729 = 8171; the
    // non-inventory button would then stand at 8171 - 1458 - 300 = 6413.
    cmdhourly.setLeft((cmdreviweday.Left() + cmdreviweday.Width() + cmdprint.Left()) / 2 - cmdhourly.Width() / 2);
    cmdnonitem.setLeft(cmdhourly.Left() - cmdnonitem.Width() - 300);
    fra1.Move(Left() - 300, labdatename.Top() + labdatename.Height());
    // Matches the title to the table, which may have been widened for long amounts. labname copies
    // this width, so it is set second.
    labdatename.setWidth(labhet_detal.Width() + labhet_amount.Width());
    labname.setWidth(labdatename.Width());
}

void frmday_end::loads() {
    // Holds every label filled below, including the note on what was left out. A new figure must
    // be added here too, or a failed load would keep its old text.
    ui::Label* const figures[] = {&labs,   &labsr,   &labp,  &labpr, &labns, &labnsr, &labnp,
                                  &labnpr, &labnsq,  &labnsrq, &labnpq, &labnprq, &labta, &labdg,
                                  &labas,  &labap,   &labbsv, &lableft_out};
    // A failure must never leave the previous day's figures under the new
    // title or on the print.
    for (ui::Label* l : figures) l->setCaption("");
    listing([&] {
        const rt::Date day = dtdd.date();
        const period::DayFigures f = period::day_figures(day);
        labta.setCaption(amount_text(f.sales.tax, f.sales.tax_incomplete));
        labdg.setCaption(amount_text(f.sales.discount, f.sales.discount_incomplete));
        labs.setCaption(amount_text(f.sales.amount, f.sales.amount_incomplete));
        labsr.setCaption(amount_text(f.sales_returns.amount, f.sales_returns.amount_incomplete));
        labp.setCaption(amount_text(f.purchases.amount, f.purchases.amount_incomplete));
        labpr.setCaption(amount_text(f.purchase_returns.amount, f.purchase_returns.amount_incomplete));
        labns.setCaption(count_text(f.sales.count));
        labnsr.setCaption(count_text(f.sales_returns.count));
        labnp.setCaption(count_text(f.purchases.count));
        labnpr.setCaption(count_text(f.purchase_returns.count));
        labnsq.setCaption(qty_text(f.sales.qty, f.sales.qty_incomplete));
        labnsrq.setCaption(qty_text(f.sales_returns.qty, f.sales_returns.qty_incomplete));
        labnpq.setCaption(qty_text(f.purchases.qty, f.purchases.qty_incomplete));
        labnprq.setCaption(qty_text(f.purchase_returns.qty, f.purchase_returns.qty_incomplete));
        // Derived from the totals already read for this day, with their own incomplete flag.
        const period::Net as = period::actual(f.sales, f.sales_returns), ap = period::actual(f.purchases, f.purchase_returns);
        labas.setCaption(amount_text(as.amount, as.incomplete));
        labap.setCaption(amount_text(ap.amount, ap.incomplete));
        // The tally must exist before the stock value is read, since it is asked only afterwards
        // whether a stored figure was unusable. Without a stock value the row shows a zero amount,
        // not a blank.
        db::FigureTally tally;  // a stored stock value it cannot use
        const rt::Currency stock = period::balance_stock_value(day).value_or(rt::Currency());
        labbsv.setCaption(amount_text(stock, tally.incomplete()));
        lableft_out.setCaption(period::no_day_note(period::in_no_day().all()));
    });
}

void frmday_end::cmdprint_Click() {
    if (!print_allowed()) return;
    crday.destination = report::Destination::Printer;
    crday.report_file = "D:\\tavrin\\Report\\Day_report.rpt";
    // crday is kept between prints, so the previous run's settings are emptied first. Otherwise an
    // earlier "noday" note could appear on a day that has none.
    crday.selection_formula.clear();
    crday.formulas.clear();
    crday.printer_device.clear();
    crday.printer_driver.clear();
    crday.printer_port.clear();
    const auto shop = shop::current_shop();
    const std::pair<const char*, std::string> values[] = {
        {"com_name", shop->name},        {"com_add", shop->address1},     {"con_cite", shop->address2},
        {"com_tel", shop->phone},        {"se", labs.Caption()},         {"ser", labsr.Caption()},
        {"pur", labp.Caption()},        {"purr", labpr.Caption()},      {"ns", labns.Caption()},
        {"nsr", labnsr.Caption()},      {"np", labnp.Caption()},        {"npr", labnpr.Caption()},
        {"qs", labnsq.Caption()},       {"qsr", labnsrq.Caption()},     {"qp", labnpq.Caption()},
        {"qpr", labnprq.Caption()},     {"ta", labta.Caption()},        {"dg", labdg.Caption()},
        {"AS", labas.Caption()},        {"AP", labap.Caption()},        {"BSV", labbsv.Caption()},
        {"FNAME", rt::short_date(dtdd.date())},
    };
    // Counts on past the loop: the 22 values take 0 to 21, which leaves 22 for the optional note.
    std::size_t i = 0;
    for (const auto& [name, value] : values) crday.formulas[i++] = report::formula(name, value);
    // what no day's figures hold, on paper as on screen
    if (!lableft_out.Caption().empty()) crday.formulas[i] = report::formula("noday", lableft_out.Caption());
    // Choosing the printer and printing share one try, so a failed choice skips the run and gives
    // the same message.
    try {
        send_to_pos_printer(crday, *shop);
        crday.run_report();
    } catch (const rt::Error& e) {
        // said in plain words: where printers are set, or why it failed
        ui::msgbox("The day end was not printed: " + failure_reason(e), ui::OkOnly + ui::Exclamation, "Message");
    }
}

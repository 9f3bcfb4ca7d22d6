#include "form/reports/frmday_end.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/core/menu.h"
#include "form/reports/period_figures.h"
#include "form/reports/print_right.h"
#include "form/settings/frmsetting.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmday_end)

namespace {
// A figure that left out a stored figure it could not use says so.
std::string marked(std::string shown, bool incomplete) { return incomplete ? shown + " (incomplete)" : shown; }
std::string amount_text(const rt::Currency& c, bool incomplete = false) {
    return marked(rt::format_number(c, "#,###.00"), incomplete) + "  ";
}
std::string count_text(std::int64_t n) { return std::to_string(n) + "  "; }
std::string qty_text(const rt::Currency& q, bool incomplete) { return marked(q.text(), incomplete) + "  "; }
}  // namespace

frmday_end::frmday_end() : Form("frmday_end") {
    setCaption("Day End Report");
    Move(0, 0, 15360, 10500);
    labname.Place(200, 200, 7830, 495, ui::look::Title.centred());
    img1.Move(13000, 200, 1900, 1100);
    img1.setStretch(true);
    img1.setPicture(ui::draw_picture({"Day End", ui::Glyph::Calendar}, 128, 74));
    for (ui::Label* l : {&labdate1, &labdate, &labtime1, &labtime}) {
        l->Move(0, 0, 1300, 315);
        l->setBackStyleOpaque(false);
        l->setFontBold(true);
    }
    labdate1.setWidth(700);
    labtime1.setWidth(700);
    labdatename.Move(200, 1200, 7830, 420);
    labdatename.setBackColor(ui::RGB(255, 128, 255));
    labdatename.setFontBold(true);
    labdatename.setFontSize(11);
    labdatename.setAlignment(ui::vbCenter);
    labday_name.setVisible(false);

    fra1.Move(0, 1700, 8800, 7500);
    labhet_detal.Move(480, 480, 5055, 330);
    labhet_amount.Move(5520, 480, 2775, 330);
    for (ui::Label* l : {&labhet_detal, &labhet_amount}) {
        l->setAlignment(ui::vbCenter);
        l->setFontBold(true);
    }
    struct Row {
        const char* caption;
        ui::Label* figure;
    };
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
    float top = 840;
    int n = 0;
    for (const Row& r : rows) {
        const std::string name = "labcap" + std::to_string(++n);
        ui::Label& cap = captions_.emplace_back(&fra1, name.c_str(), r.caption);
        cap.Move(480, top, 5055, 330);
        r.figure->Move(5520, top, 2775, 330);
        r.figure->setAlignment(ui::vbRightJustify);
        if (*r.caption) {
            cap.setBackColor(ui::vbWhite);
            r.figure->setBackColor(ui::vbWhite);
        } else {
            cap.setBackStyleOpaque(false);
            r.figure->setBackStyleOpaque(false);
        }
        top += 300;
    }

    labdate_chan.Move(200, 9000, 1500, 255);
    labdate_chan.setBackStyleOpaque(false);
    dtdate.Move(200, 9300, 1800, 375);
    dtdd.setVisible(false);
    cmdlastday.Move(2500, 9000, 730, 755);
    cmdtoday.Move(3330, 9000, 1458, 755);
    cmdreviweday.Move(4890, 9000, 730, 755);
    cmdhourly.Move(7000, 9000, 1458, 755);
    cmdnonitem.Move(5300, 9000, 1458, 755);
    cmdprint.Move(11800, 9000, 1458, 755);
    cmdexit.Move(13400, 9000, 1458, 755);
    cmdlastday.setToolTipText("Previous Day");
    cmdtoday.setToolTipText("Today");
    cmdreviweday.setToolTipText("Next Day");
    cmdhourly.setToolTipText("Hourly Report");
    cmdnonitem.setToolTipText("Non Inventry Items");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");

    labdatename.on_Change(this, &frmday_end::labdatename_Change);
    cmdlastday.on_Click(this, &frmday_end::cmdlastday_Click);
    cmdreviweday.on_Click(this, &frmday_end::cmdreviweday_Click);
    cmdtoday.on_Click(this, &frmday_end::cmdtoday_Click);
    dtdate.on_Change(this, &frmday_end::dtdate_Change);
    cmdhourly.on_Click(this, &frmday_end::cmdhourly_Click);
    cmdnonitem.on_Click(this, &frmday_end::cmdnonitem_Click);
    cmdprint.on_Click(this, &frmday_end::cmdprint_Click);
    cmdexit.on_Click(this, &frmday_end::cmdexit_Click);
    tt.on_Timer(this, &frmday_end::tt_Timer);
}

void frmday_end::Form_Load() {
    auto& m = frmmen();
    labname.setCaption(m.labname.Caption());
    setBackColor(ui::RGB(153, 204, 255));
    fra1.setBackColor(BackColor());
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtdate.setValue(now.date);
    dtdd.setValue(dtdate.date());
    day_refresh();
    cmdlastday.setPicture(m.imlist.ListImages("lastday"));
    cmdtoday.setPicture(m.imlist.ListImages("todayb"));
    cmdreviweday.setPicture(m.imlist.ListImages("previwe"));
    cmdhourly.setPicture(m.imlist.ListImages("hourlyb"));
    cmdnonitem.setPicture(m.imlist.ListImages("non"));
    cmdprint.setPicture(m.imlist.ListImages("printb"));
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
    // Print needs the day end's print right; without a rights row the user
    // is told once.
    const PrintRight right = print_right("rde");
    cmdprint.setEnabled(right == PrintRight::Allowed);
    if (right == PrintRight::NoRow) show_error(rt::Error(3021, "no data", "frmday_end"));
}

void frmday_end::Form_Activate() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    img1.Move(W - 200 - img1.Width(), Top() + 200);
    labname.Move(Left() + 200, Top() + 200);
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 500, labdate1.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate1.Top());
    labdatename.Move(labname.Left(), labdate1.Top() + labdate.Height() + 100);
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    for (ui::CommandButton* b : {&cmdprint, &cmdhourly, &cmdlastday, &cmdtoday, &cmdreviweday})
        b->setTop(cmdexit.Top());
    cmdnonitem.setTop(cmdhourly.Top());
    cmdprint.setLeft(cmdexit.Left() - cmdprint.Width() - 200);
    dtdate.Move(labname.Left(), H - dtdate.Height() - 200);
    labdate_chan.Move(labname.Left(), dtdate.Top() - 30 - labdate_chan.Height());
    cmdlastday.setLeft(dtdate.Left() + dtdate.Width() + 500);
    cmdtoday.setLeft(cmdlastday.Left() + cmdlastday.Width() + 100);
    cmdreviweday.setLeft(cmdtoday.Left() + cmdtoday.Width() + 100);
    cmdhourly.setLeft((cmdreviweday.Left() + cmdreviweday.Width() + cmdprint.Left()) / 2 - cmdhourly.Width() / 2);
    cmdnonitem.setLeft(cmdhourly.Left() - cmdnonitem.Width() - 300);
    fra1.Move(Left() - 300, labdatename.Top() + labdatename.Height());
    labdatename.setWidth(labhet_detal.Width() + labhet_amount.Width());
    labname.setWidth(labdatename.Width());
}

void frmday_end::fday() { labday_name.setCaption(rt::weekday_name(dtdd.date().weekday())); }

void frmday_end::day_refresh() {
    fday();
    labdatename.setCaption("Day End Report for : " + rt::short_date(dtdd.date()) + " " + labday_name.Caption());
    loads();
}

void frmday_end::labdatename_Change() {
    // The next day is offered only for days before the day of opening.
    const auto opened = rt::parse_datetime(labdate.Caption());
    if (!opened) return;
    cmdreviweday.setEnabled(rt::format_date(opened->date, "yyyy/mm/dd") >
                            rt::format_date(dtdd.date(), "yyyy/mm/dd"));
}

void frmday_end::loads() {
    ui::Label* const figures[] = {&labs,   &labsr,   &labp,  &labpr, &labns, &labnsr, &labnp,
                                  &labnpr, &labnsq,  &labnsrq, &labnpq, &labnprq, &labta, &labdg,
                                  &labas,  &labap,   &labbsv};
    // A failure must never leave the previous day's figures under the new
    // title or on the print.
    for (ui::Label* l : figures) l->setCaption("");
    try {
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
        labas.setCaption(amount_text(f.sales.amount - f.sales_returns.amount,
                                     f.sales.amount_incomplete || f.sales_returns.amount_incomplete));
        labap.setCaption(amount_text(f.purchases.amount - f.purchase_returns.amount,
                                     f.purchases.amount_incomplete || f.purchase_returns.amount_incomplete));
        db::FigureTally tally;  // a stored stock value it cannot use
        const rt::Currency stock = period::balance_stock_value(day).value_or(rt::Currency());
        labbsv.setCaption(amount_text(stock, tally.incomplete()));
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        show_error();
    }
}

void frmday_end::cmdlastday_Click() {
    dtdd.setValue(dtdd.date().add_days(-1));
    day_refresh();
}

void frmday_end::cmdreviweday_Click() {
    dtdd.setValue(dtdd.date().add_days(1));
    day_refresh();
}

void frmday_end::cmdtoday_Click() {
    dtdd.setValue(rt::today());
    day_refresh();
}

void frmday_end::dtdate_Change() {
    dtdd.setValue(dtdate.date());
    day_refresh();
}

void frmday_end::cmdhourly_Click() { show_menu_window("frmhouly", "Hourly Report"); }

void frmday_end::cmdnonitem_Click() { show_menu_window("frmnonitem_report", "Non Inventry Items Report"); }

bool frmday_end::may_print() const { return ::may_print("rde"); }

void frmday_end::cmdprint_Click() {
    if (!may_print()) {
        cmdprint.setEnabled(false);
        return;
    }
    crday.destination = report::Destination::Printer;
    crday.report_file = "D:\\tavrin\\Report\\Day_report.rpt";
    crday.selection_formula.clear();
    crday.formulas.clear();
    crday.printer_device.clear();
    crday.printer_driver.clear();
    crday.printer_port.clear();
    auto& s = frmsetting();
    const std::pair<const char*, std::string> values[] = {
        {"com_name", s.txtNAME.Text()}, {"com_add", s.txtadd1.Text()}, {"con_cite", s.txtadd2.Text()},
        {"com_tel", s.txttno.Text()},   {"se", labs.Caption()},         {"ser", labsr.Caption()},
        {"pur", labp.Caption()},        {"purr", labpr.Caption()},      {"ns", labns.Caption()},
        {"nsr", labnsr.Caption()},      {"np", labnp.Caption()},        {"npr", labnpr.Caption()},
        {"qs", labnsq.Caption()},       {"qsr", labnsrq.Caption()},     {"qp", labnpq.Caption()},
        {"qpr", labnprq.Caption()},     {"ta", labta.Caption()},        {"dg", labdg.Caption()},
        {"AS", labas.Caption()},        {"AP", labap.Caption()},        {"BSV", labbsv.Caption()},
        {"FNAME", rt::short_date(dtdd.date())},
    };
    std::size_t i = 0;
    for (const auto& [name, value] : values) crday.formulas[i++] = report::formula(name, value);
    report::choose_pos_printer(crday, s.cmbpos.Text());
    crday.run_report();
}

void frmday_end::cmdexit_Click() { Unload(); }

void frmday_end::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

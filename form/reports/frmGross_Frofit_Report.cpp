#include "form/reports/frmGross_Frofit_Report.h"

#include "form/common/permission.h"
#include "form/domain/amounts.h"
#include "platform/db/number_bounds.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/report_layout.h"
#include "form/common/masters_common.h"
#include "form/reports/gross_profit.h"
#include "form/reports/period_figures.h"
#include "form/reports/print_right.h"
#include "platform/report/scratch.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

#include <algorithm>
#include <cmath>

TAVRIN_FORM_DEFINE(frmGross_Frofit_Report)

frmGross_Frofit_Report::frmGross_Frofit_Report() : Form("frmGross_Frofit_Report") {
    setCaption("Gross Frofit Report");
    setBackColor(ui::RGB(255, 224, 192));
    Move(0, 0, 15360, 10500);
    labname.Place(200, 200, 7380, 495, ui::look::Title.centred());
    labgross_frofit.Place(7780, 200, 7380, 495, ui::look::Title.on(ui::RGB(128, 64, 0)).centred());
    imggross.Move(0, 0, 630, 450);
    imggrooss1.Move(0, 0, 630, 450);
    imggross.setStretch(true);
    imggrooss1.setStretch(true);
    imggross.setPicture(ui::draw_picture({"", ui::Glyph::Money}, 48, 34));
    imggrooss1.setPicture(ui::draw_picture({"", ui::Glyph::Money}, 48, 34));
    // the date row on amber and pale yellow, the other captions clear over
    // the window; all bold
    labdate1.Place(0, 0, 700, 315, ui::look::Caption.on(report_layout::kClockCaption.back));
    labdate.Place(0, 0, 1200, 315, ui::look::Caption.on(report_layout::kClock.back));
    labtime1.Place(0, 0, 700, 315, ui::look::Caption.on(report_layout::kClockCaption.back));
    labtime.Place(0, 0, 1200, 315, ui::look::Caption.on(report_layout::kClock.back));
    labrange.Place(0, 0, 800, 315, ui::look::Caption.clear());
    labto.Place(0, 0, 350, 315, ui::look::Caption.clear());
    labtoi.Place(0, 0, 350, 315, ui::look::Caption.clear());
    labcode.Place(0, 0, 600, 315, ui::look::Caption.clear());
    labCustomer.Place(0, 0, 1000, 315, ui::look::Caption.clear());
    dtfrange.Move(0, 0, 1800, 345);
    dtlrange.Move(0, 0, 1800, 345);
    cmdset_date.Move(0, 0, 700, 345);
    labfrange.Move(0, 0, 1500, 345);
    lablrange.Move(0, 0, 1500, 345);
    cmdSet.Move(0, 0, 700, 345);
    lvgross.setGridLines(true);
    lvgross.setFullRowSelect(true);
    const char* heads[] = {"Invoice", "Customer", "Date",         "Total Amt",  "Tax Amt",      "Gross Amt",
                           "Discount", "Net Amt", "Sal Rtrn Amt", "Total Cost", "Gross Frofit", "rtn_cost"};
    for (int c = 0; c < 12; ++c) {
        int align = ui::lvwColumnRight;
        if (c <= 1 || c == 11) align = ui::lvwColumnLeft;
        else if (c == 2) align = ui::lvwColumnCenter;
        lvgross.AddColumn(heads[c], 1200, align);
    }
    // a total wider than its column shrinks, never breaks; one marked
    // "(incomplete)" has its mark on a second line (list)
    for (ui::Label* l : {&labTotalAmount, &labTaxAmount, &labGrossAmount, &labDiscount, &labNetAmount,
                         &labSalesReturnAmt, &labTotalCost, &labGrossFrofit}) {
        l->setLook(ui::look::Figure.on(ui::vbWhite));
        l->setOneLine(true);
    }
    for (ui::Label* l : {&labTotalAmount1, &labTaxAmount1, &labGrossAmount1, &labDiscount1, &labNetAmount1,
                         &labSalesReturnAmt1, &labTotalCost1, &labGrossFrofit1, &labtotal})
        l->setLook(ui::look::Caption.centred().clear());
    txtcode.Move(0, 0, 1800, 345);  // room for the fourteen digits it takes
    txtCustomer.Place(0, 0, 3500, 345, ui::look::Value);
    lableft_out.Place(0, 0, 3000, 600, ui::look::Caption.in(ui::RGB(128, 0, 0)).sized(8).clear());
    labcustam.setVisible(false);
    cmdcustem.Move(0, 0, 730, 500);
    cmdcustem.setToolTipText("Customer Search");
    cmdset_cus.Move(0, 0, 700, 345);
    cmdprint.Move(0, 0, 1458, 755);
    cmdexit.Move(0, 0, 1458, 755);
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");
    cmdtra.setVisible(false);
    labcha.setVisible(false);
    pg1.Move(0, 0, 4800, 375);
    pg1.setVisible(false);

    labcha.on_Change(this, &frmGross_Frofit_Report::labcha_Change);
    txtcode.setNumberKind(rt::NumberKind::Code, 14);  // digits only, refused visibly
    ui::setFigureName(txtcode, labcode.Caption());
    txtcode.on_KeyPress(this, &frmGross_Frofit_Report::txtcode_KeyPress);
    txtcode.on_Change(this, &frmGross_Frofit_Report::txtcode_Change);
    txtCustomer.on_Change(this, &frmGross_Frofit_Report::txtCustomer_Change);
    cmdSet.on_Click(this, &frmGross_Frofit_Report::cmdSet_Click);
    cmdset_date.on_Click(this, &frmGross_Frofit_Report::cmdset_date_Click);
    cmdset_cus.on_Click(this, &frmGross_Frofit_Report::cmdset_cus_Click);
    cmdcustem.on_Click(this, &frmGross_Frofit_Report::cmdcustem_Click);
    cmdtra.on_Click(this, &frmGross_Frofit_Report::cmdtra_Click);
    cmdprint.on_Click(this, &frmGross_Frofit_Report::cmdprint_Click);
    cmdexit.on_Click(this, &frmGross_Frofit_Report::cmdexit_Click);
    tim1.on_Timer(this, &frmGross_Frofit_Report::tim1_Timer);
    labfrange.on_Click([this] { selection_changed(); });
    lablrange.on_Click([this] { selection_changed(); });
    dtfrange.on_Change([this] { selection_changed(); });
    dtlrange.on_Change([this] { selection_changed(); });
}

void frmGross_Frofit_Report::Form_Load() {
    ui::Form& m = main_window();
    // 1. geometry and layout
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(Left() + 200, Top() + 200, W / 2 - 300, labname.Height());
    labgross_frofit.Move(W - 200 - (W / 2 - 300), labname.Top(), W / 2 - 300, labgross_frofit.Height());
    const float row = labname.Top() + labname.Height() + 100;
    labdate1.Move(labname.Left(), row);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, row);
    labtime1.Move(labdate.Left() + labdate.Width() + 300, row);
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, row);
    {
        // the date range in the middle, the invoice range at the right edge
        float left = W / 2 - 2000;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&labrange, &dtfrange, &labto, &dtlrange, &cmdset_date}) {
            c->Move(left, row);
            left += c->Width() + 50;
        }
        left = W - 200 - (lablrange.Width() + cmdSet.Width() + labtoi.Width() + labfrange.Width() + 150);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&labfrange, &labtoi, &lablrange, &cmdSet}) {
            c->Move(left, row);
            left += c->Width() + 50;
        }
    }
    // the two pictures in the row under the title, before the date range and
    // before the invoice range, clear of the bars and of the list
    imggross.Move(labrange.Left() - 300 - imggross.Width(), row + dtfrange.Height() / 2 - imggross.Height() / 2);
    imggrooss1.Move(labfrange.Left() - 300 - imggrooss1.Width(), imggross.Top());
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
    cmdprint.Move(cmdexit.Left() - 200 - cmdprint.Width(), cmdexit.Top());
    const float bottom = cmdexit.Top() + cmdexit.Height() - txtcode.Height();
    labcode.Move(labname.Left(), bottom);
    txtcode.Move(labcode.Left() + labcode.Width() + 50, bottom);
    labCustomer.Move(txtcode.Left() + txtcode.Width() + 500, bottom);
    txtCustomer.Move(labCustomer.Left() + labCustomer.Width() + 50, bottom);
    cmdcustem.Move(txtCustomer.Left() + txtCustomer.Width() + 50, bottom + txtCustomer.Height() - cmdcustem.Height());
    cmdset_cus.Move(cmdcustem.Left() + cmdcustem.Width() + 50, bottom);
    const float list_top = row + labdate1.Height() + 200;
    // the totals two lines high: a figure and its mark
    constexpr float kTotalsHeight = 600;
    const float totals_top = cmdexit.Top() - 200 - kTotalsHeight;
    const float captions_top = totals_top - 315;
    lvgross.Move(labname.Left(), list_top, W - 400, std::max(0.0f, captions_top - 100 - list_top));
    // 2. the columns: each of figures as wide as a total of ten digits takes
    //    in the totals' type (its mark, when it has one, on a second line);
    //    the date's then as wide as a date, the customer's the rest
    const float LW = lvgross.Width();
    const float figure = std::max(
        LW / 12, std::ceil(labTotalAmount.CaptionWidth(rt::shown_number(rt::Currency::parse("-9999999999.99"),
                                                                         "#,###.00"))));
    const float returns = std::max(figure, LW / 12 + 150);
    const float date =
        figure > LW / 12 ? std::min(LW / 12 - 250, std::ceil(lvgross.CellWidth("99/99/9999"))) : LW / 12 - 250;
    float invoice = LW / 12 - 200;
    float customer = LW - 300 - invoice - date - 7 * figure - returns;
    if (customer < LW / 12) {
        // a narrow screen: the invoice column gives up what its numbers do
        // not need, then the customer's shrinks, so that the last column
        // and its total stay inside the window
        invoice = std::max(std::ceil(lvgross.CellWidth("00000000")) + 100, invoice - (LW / 12 - customer));
        customer = std::max(std::ceil(lvgross.CellWidth("Customer")) + 100,
                            LW - 300 - invoice - date - 7 * figure - returns);
    }
    const float widths[] = {invoice, customer, date,    figure, figure, figure,
                            figure,  figure,   returns, figure, figure, 0};
    for (int c = 1; c <= 12; ++c) lvgross.setColumnWidth(c, widths[c - 1]);
    {
        ui::Label* totals[] = {&labTotalAmount, &labTaxAmount, &labGrossAmount, &labDiscount,
                               &labNetAmount,   &labSalesReturnAmt, &labTotalCost, &labGrossFrofit};
        ui::Label* captions[] = {&labTotalAmount1, &labTaxAmount1, &labGrossAmount1, &labDiscount1,
                                 &labNetAmount1,   &labSalesReturnAmt1, &labTotalCost1, &labGrossFrofit1};
        for (int i = 0; i < 8; ++i) {
            const float left = lvgross.Left() + lvgross.ColumnLeft(4 + i);
            const float w = lvgross.ColumnWidth(4 + i);
            captions[i]->Move(left, captions_top, w, 315);
            totals[i]->Move(left, totals_top, w, kTotalsHeight);
        }
        labtotal.Move(lvgross.Left(), totals_top, lvgross.ColumnLeft(4), 375);
        // what a date range leaves out, under the caption of the totals
        lableft_out.Move(lvgross.Left(), totals_top + 300, lvgross.ColumnLeft(4), kTotalsHeight);
    }
    pg1.Move(W / 2 - pg1.Width() / 2, H / 2 - pg1.Height() / 2);
    // 3. date, clock, shop
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    show_shop_name(labname);
    // 4. the current month
    dtlrange.setValue(now.date);
    dtfrange.setValue(rt::Date{now.date.year, now.date.month, 1});
    // 5. the print right: without a rights row the user is told once and
    //    Print stays off; the load goes on
    enable_print(cmdprint, "rgp", "frmGross_Frofit_Report");
    // 6. the invoice-number range lists
    bool any = false;
    std::string first, last;
    profit::invoice_numbers([&](const std::vector<std::string>& numbers) {
        labfrange.AddItems(numbers);
        lablrange.AddItems(numbers);
        if (!any) first = numbers.front();
        any = true;
        last = numbers.back();
    });
    if (any) {
        lablrange.setText(last);
        labfrange.setText(first);
    }
    // 7. the first listing
    set_data();
    // 8. pictures
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    cmdprint.setPicture(button_pictures().ListImages("printb"));
    cmdcustem.setPicture(button_pictures().ListImages("customer_searchb"));
}

// Print follows the right in force at each activation, and the view shown.
void frmGross_Frofit_Report::Form_Activated() { labcha_Change(); }

void frmGross_Frofit_Report::labcha_Change() {
    // Print follows the view shown, for a user who may print; never for
    // one who may not.
    cmdprint.setEnabled(may_print("rgp") && !labcha.Caption().empty());
}

void frmGross_Frofit_Report::set_invo() { list(1); }
void frmGross_Frofit_Report::set_data() { list(2); }
void frmGross_Frofit_Report::fcustem() { list(3); }
void frmGross_Frofit_Report::fcode_short() { list(4); }

void frmGross_Frofit_Report::list(int view) {
    try {
        labcha.setCaption(std::to_string(view));
        lableft_out.setCaption("");
        std::vector<profit::InvoiceProfit> rows;
        switch (view) {
        case 1: rows = profit::invoices(profit::Select::InvoiceRange, labfrange.Text(), lablrange.Text()); break;
        case 2:
            rows = profit::invoices(profit::Select::DateRange, rt::format_date(dtfrange.date(), "yyyy/mm/dd"),
                                    rt::format_date(dtlrange.date(), "yyyy/mm/dd"));
            break;
        case 3: rows = profit::invoices(profit::Select::Customer, labcustam.Caption()); break;
        default: rows = profit::invoices(profit::Select::Number, rt::trim(txtcode.Text())); break;
        }
        pg1.setValue(0);
        pg1.setVisible(true);
        lvgross.Clear();
        listed_.clear();
        rt::Currency totals[8];
        bool left_out[8] = {};
        // an unknown figure leaves its cell empty and its total incomplete
        auto shown = [](const profit::InvoiceProfit::Figure& v) { return v ? rt::shown_text(*v) : std::string(); };
        for (const profit::InvoiceProfit& r : rows) {
            const auto profit = r.gross_profit();
            // the row goes in whole, its cells at once (an invoice whose
            // customer row is gone is listed without a name)
            lvgross.Add(r.invoice, {r.customer.value_or(""), r.date ? rt::short_date(*r.date) : std::string(),
                                    shown(r.total), shown(r.tax),
                                    shown(r.gross), shown(r.discount), shown(r.net), shown(r.returns),
                                    shown(r.cost), shown(profit), shown(r.returned_cost)});
            listed_.push_back(r);
            pg1.setValue(pg1.Value() == 99 ? 95 : pg1.Value() + 1);
            const profit::InvoiceProfit::Figure values[8] = {r.total, r.tax,     r.gross, r.discount,
                                                             r.net,   r.returns, r.cost,  profit};
            for (int i = 0; i < 8; ++i) {
                db::FigureTally tally;
                if (values[i]) totals[i] = db::checked_plus(totals[i], *values[i]);
                else tally.note();
                left_out[i] = left_out[i] || tally.incomplete();
            }
        }
        pg1.setVisible(false);
        ui::Label* labels[] = {&labTotalAmount, &labTaxAmount,      &labGrossAmount, &labDiscount,
                               &labNetAmount,   &labSalesReturnAmt, &labTotalCost,   &labGrossFrofit};
        for (int i = 0; i < 8; ++i) {
            // a total on its line whole; one marked with its mark under it
            labels[i]->setOneLine(!left_out[i]);
            labels[i]->setCaption(amounts::marked(rt::shown_number(totals[i], "#,###.00"), left_out[i]));
        }
        // an invoice of no day is in no date range (the other listings
        // list it with an empty date)
        if (view == 2) lableft_out.setCaption(period::no_day_note(period::in_no_day().sales, "invoice"));
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        // no half list: neither its rows nor the totals of another list stay,
        // and with no view Print is off
        lvgross.Clear();
        listed_.clear();
        pg1.setVisible(false);
        lableft_out.setCaption("");
        for (ui::Label* l : {&labTotalAmount, &labTaxAmount, &labGrossAmount, &labDiscount, &labNetAmount,
                             &labSalesReturnAmt, &labTotalCost, &labGrossFrofit})
            l->setCaption("");
        labcha.setCaption("");
        show_error();
    }
}

void frmGross_Frofit_Report::txtcode_KeyPress(int& key_ascii) {
    if ((key_ascii >= '0' && key_ascii <= '9') || key_ascii == 8 || key_ascii == 9 || key_ascii == 13) return;
    key_ascii = 0;
}

void frmGross_Frofit_Report::txtcode_Change() {
    txtCustomer.setCaption("");
    fcode_short();
}

void frmGross_Frofit_Report::txtCustomer_Change() { labcha.setCaption(""); }

void frmGross_Frofit_Report::selection_changed() { labcha.setCaption(""); }

void frmGross_Frofit_Report::cmdSet_Click() { set_invo(); }

void frmGross_Frofit_Report::cmdset_date_Click() { set_data(); }

void frmGross_Frofit_Report::cmdset_cus_Click() {
    if (!txtCustomer.Caption().empty()) fcustem();
}

void frmGross_Frofit_Report::cmdcustem_Click() {
    txtcode.setText("");
    masters::open_lookup(*this, "frmCustomer_Search", "labchack", "2", "Customer Search");
}

void frmGross_Frofit_Report::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}

void frmGross_Frofit_Report::cmdprint_Click() {
    if (!permitted(may_print("rgp"))) return;
    // The report table holds exactly the rows of this print, the invoices
    // and figures the list computed: emptied before it is filled and again
    // afterwards, also when the run fails.
    report::ScratchTable scratch("Report_Gross_frofit");
    report_layout::insert_rows(
        "INSERT INTO Report_Gross_frofit (srno, Invoice, Customer, [Date], Total_Amount, Tax_Amount, "
        "Gross_Amount, Discount, Net_Amoun, Sales_Returns, Total_Cost, Gross_Frofit) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        listed_.size(), [this](std::size_t i) {
            const profit::InvoiceProfit& r = listed_[i - 1];
            // an invoice stored without a date (or one no form reads) goes
            // to paper with an empty one, as the list shows it; a figure
            // the list could not know as "unknown"
            db::Params p{db::param(std::int64_t(i)), db::param(r.invoice), db::param(r.customer.value_or("")),
                         db::param(r.date ? rt::format_date(*r.date, "yyyy/mm/dd") : std::string())};
            for (const profit::InvoiceProfit::Figure& v :
                 {r.total, r.tax, r.gross, r.discount, r.net, r.returns, r.cost, r.gross_profit()})
                p.push_back(db::param(v ? v->text() : std::string(amounts::kUnknownFigure)));
            return p;
        });
    const std::string view = labcha.Caption();
    std::string file, range;
    if (view == "1") {
        file = "Gofit_report.rpt";
        range = labfrange.Text() + "   " + labto.Caption() + "   " + lablrange.Text();
    } else if (view == "2") {
        file = "Gofit_report.rpt";
        range = dtfrange.Text() + "   " + labto.Caption() + "   " + dtlrange.Text();
    } else if (view == "3") {
        file = "Gofit_report_date.rpt";
        range = txtCustomer.Caption();
    } else if (view == "4") {
        file = "Gofit_report_inv.rpt";
        range = txtcode.Text();
    } else {
        return;
    }
    cr2.report_file = "D:\\tavrin\\Report\\" + file;
    cr2.selection_formula.clear();
    cr2.formulas.clear();
    cr2.formulas[0] = report::formula("fname", shop::current_shop()->name);
    cr2.formulas[1] = report::formula("frange", range);
    // the paper's totals are the window's, not a second sum of its rows
    const std::pair<const char*, const ui::Label*> totals[] = {
        {"t_total", &labTotalAmount}, {"t_tax", &labTaxAmount},         {"t_gross", &labGrossAmount},
        {"t_discount", &labDiscount}, {"t_net", &labNetAmount},         {"t_returns", &labSalesReturnAmt},
        {"t_cost", &labTotalCost},    {"t_profit", &labGrossFrofit},
    };
    int f = 2;
    for (const auto& [name, label] : totals) cr2.formulas[f++] = report::formula(name, label->Caption());
    // what the date range left out, on paper as on screen
    if (!lableft_out.Caption().empty()) cr2.formulas[f] = report::formula("noday", lableft_out.Caption());
    cr2.destination = report::Destination::Window;
    cr2.window_maximized = true;
    cr2.printer_device.clear();
    cr2.printer_driver.clear();
    cr2.printer_port.clear();
    cr2.run_report();
}

void frmGross_Frofit_Report::cmdexit_Click() { Unload(); }

void frmGross_Frofit_Report::tim1_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

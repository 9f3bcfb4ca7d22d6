#include "form/reports/frmmonth.h"

#include "form/common/date_range.h"

#include <algorithm>
#include <cmath>

#include "form/common/permission.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/report_layout.h"
#include "form/common/shop_print.h"
#include "form/domain/amounts.h"
#include "form/reports/period_figures.h"
#include "platform/db/number_bounds.h"
#include "form/reports/print_right.h"
#include "platform/report/scratch.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmmonth)

namespace {
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

constexpr int kWindow = ui::RGB(192, 255, 192);
constexpr int kMonthGreen = ui::RGB(100, 245, 213), kPale = ui::RGB(185, 245, 232);
constexpr ui::Look kMonthRowCaption = ui::look::Caption.clear();
constexpr ui::Look kPeriod = ui::look::Caption.sized(12).in(ui::RGB(22, 52, 112)).clear();
constexpr ui::Look kAmount = ui::Look{}.right(), kCount = ui::Look{}.centred();

std::string month_money(const rt::Currency& c) { return rt::shown_number(c, "#,###.00"); }

// The widest figures the list's columns are made wide enough for: a day's
// or the period's amount of ten digits, with the blank the totals put after
// it (the actual sales and purchases may be negative; the stock value's
// total has four blanks), a quantity of ten digits, a date (counts are
// narrower).
constexpr const char* kWidestAmount = "9,999,999,999.99 ";
constexpr const char* kWidestNet = "-9,999,999,999.99 ";
constexpr const char* kWidestValue = "9,999,999,999.99    ";
constexpr const char* kWidestQuantity = "9999999999.999";
constexpr const char* kWidestDate = "99/99/9999";

}  // namespace

frmmonth::frmmonth() : Form("frmmonth") {
    setCaption("Month End Report");
    Move(0, 0, 15360, 10500);
    setBackColor(kWindow);
    labname.Place(200, 200, 7380, 495, ui::look::Title.centred());
    labmonth.Place(7780, 200, 7380, 495, ui::look::Title.on(ui::RGB(22, 52, 112)).centred());
    imgmon.Move(0, 0, 630, 450);
    imgmon1.Move(0, 0, 630, 450);
    imgmon.setStretch(true);
    imgmon1.setStretch(true);
    imgmon.setPicture(ui::draw_picture({"", ui::Glyph::Calendar}, 48, 34));
    imgmon1.setPicture(ui::draw_picture({"", ui::Glyph::Calendar}, 48, 34));
    // the date row and the captions of the range row: bold, clear over the
    // window; the period shown under the month's band: bold 12 pt navy
    labdate1.Place(0, 0, 600, 315, kMonthRowCaption);
    labdate.Place(0, 0, 1300, 315, kMonthRowCaption);
    labtime1.Place(0, 0, 600, 315, kMonthRowCaption);
    labtime.Place(0, 0, 1300, 315, kMonthRowCaption);
    labrenge.Place(0, 0, 800, 315, kMonthRowCaption);
    labto.Place(0, 0, 350, 315, kMonthRowCaption);
    labyear.Place(0, 0, 550, 315, kMonthRowCaption);
    labmonth_no1.Place(0, 0, 700, 315, kMonthRowCaption);
    labyears.Place(0, 0, 1800, 375, kPeriod.right());
    labtos.Place(0, 0, 1400, 375, kPeriod.centred());
    labmonths.Place(0, 0, 1800, 375, kPeriod);
    for (ui::Label* l : {&labcha, &labmon, &labmon1, &labcc}) l->setVisible(false);

    lvmonth.setGridLines(true);
    lvmonth.setFullRowSelect(true);
    const char* heads[] = {"Date",         "Date",           "Sales",           "Sales Return",     "Pur Supply",
                           "Pur Return",   "No of Invoices", "No of Sales Rtns", "No of Pur Suply",  "No of Pur Retuns",
                           "Sales Qty",    "Sales Rtn Qty",  "Pur Qty",         "Pur Rtn Qty",      "Tax Amts",
                           "Disc Given",   "Actual Sales",   "Actual Pur",      "SIH Cost Value"};
    for (int c = 0; c < 19; ++c) {
        int align = ui::lvwColumnCenter;
        if (c == 0) align = ui::lvwColumnLeft;
        else if ((c >= 2 && c <= 5) || c >= 14) align = ui::lvwColumnRight;
        lvmonth.AddColumn(heads[c], c == 0 ? 0 : (c == 18 ? 1850 : 1400), align);
    }
    // the totals row under the list's columns: amounts right-aligned, counts
    // centred; sums and quantities on green, the rest on pale green
    fra.Place(0, 0, 26100, 420, ui::Look{}.on(kWindow));
    labtotal.Place(0, 0, 1400, 375, ui::look::Caption.centred().on(kPale));
    for (ui::Label* l : {&labs, &labsr, &labp, &labpr, &labas, &labap}) l->Place(0, 0, 1400, 375, kAmount.on(kMonthGreen));
    for (ui::Label* l : {&labta, &labdg}) l->Place(0, 0, 1400, 375, kAmount.on(kPale));
    labscv.Place(0, 0, 2100, 375, kAmount.on(kPale));
    for (ui::Label* l : {&labqs, &labqsr, &labqp, &labqpr}) l->Place(0, 0, 1400, 375, kCount.on(kMonthGreen));
    for (ui::Label* l : {&labns, &labnsr, &labnp, &labnpr}) l->Place(0, 0, 1400, 375, kCount.on(kPale));
    for (ui::Label* l : {&labs, &labsr, &labp, &labpr, &labns, &labnsr, &labnp, &labnpr, &labqs, &labqsr, &labqp,
                         &labqpr, &labta, &labdg, &labas, &labap, &labscv})
        l->setOneLine(true);  // a figure wider than its column shrinks, never breaks
    lableft_out.Place(0, 0, 5000, 600, ui::look::Caption.in(ui::RGB(128, 0, 0)).clear());
    hs.Move(0, 0, 14960, 255);
    hs.setMin(0);
    hs.setMax(0);
    dtfdate.Move(0, 0, 1800, 345);
    dtldate.Move(0, 0, 1800, 345);
    cmdSet.Place(0, 0, 700, 345, ui::Look{}.on(ui::RGB(128, 128, 255)));
    cmbyear.Move(0, 0, 1000, 345);
    cmbmonth.Move(0, 0, 1500, 345);
    cmdsetm.Place(0, 0, 700, 345, ui::Look{}.on(ui::RGB(128, 128, 255)));
    cmdny.Place(0, 0, 730, 755, ui::Look{}.on(ui::RGB(155, 53, 100)));
    cmdpy.Place(0, 0, 730, 755, ui::Look{}.on(ui::RGB(155, 53, 100)));
    cmdnm.Place(0, 0, 730, 755, ui::Look{}.on(ui::RGB(238, 148, 189)));
    cmdpm.Place(0, 0, 730, 755, ui::Look{}.on(ui::RGB(238, 148, 189)));
    cmdprint.Place(0, 0, 1458, 755, ui::Look{}.on(ui::RGB(0, 192, 192)));
    cmdexit.Place(0, 0, 1458, 755, ui::Look{}.on(ui::vbRed));
    cmdny.setToolTipText("Next Year");
    cmdpy.setToolTipText("Previous Year");
    cmdnm.setToolTipText("Next Month");
    cmdpm.setToolTipText("Previous Month");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");
    pg.Move(0, 0, 4800, 375);
    pg.setVisible(false);
    dtlv.setVisible(false);

    cmbmonth.on_Click(this, &frmmonth::cmbmonth_Click);
    labmon1.on_Change(this, &frmmonth::labmon1_Change);
    cmdnm.on_Click(this, &frmmonth::cmdnm_Click);
    cmdpm.on_Click(this, &frmmonth::cmdpm_Click);
    cmdny.on_Click(this, &frmmonth::cmdny_Click);
    cmdpy.on_Click(this, &frmmonth::cmdpy_Click);
    cmdsetm.on_Click(this, &frmmonth::cmdsetm_Click);
    cmdSet.on_Click(this, &frmmonth::cmdSet_Click);
    hs.on_Change(this, &frmmonth::hs_Change);
    lvmonth.on_MouseMove(this, &frmmonth::lvmonth_MouseMove);
    cmdprint.on_Click(this, &frmmonth::cmdprint_Click);
    cmdexit.on_Click(this, &frmmonth::cmdexit_Click);
    t.on_Timer(this, &frmmonth::t_Timer);
}

void frmmonth::Form_Load() {
    ui::Form& m = main_window();
    // 1. geometry and layout
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 100, cmdexit.Top());
    labname.Move(Left() + 200, Top() + 200, W / 2 - 300, labname.Height());
    labmonth.Move(labname.Left() + labname.Width() + 200, labname.Top(), W / 2 - 300, labmonth.Height());
    // the two pictures under the ends of the title, beside the period it
    // names, clear of the bars and of the list
    {
        const float top = labmonth.Top() + labmonth.Height() + 30;
        imgmon.Move(labmonth.Left(), top);
        imgmon1.Move(labmonth.Left() + labmonth.Width() - imgmon1.Width(), top);
    }
    {
        float left = labname.Left();
        for (ui::CommandButton* b : {&cmdny, &cmdpy, &cmdnm, &cmdpm}) {
            b->Move(left, cmdexit.Top());
            left += b->Width() + 100;
        }
    }
    // what no listing holds, between the steps and Print
    lableft_out.Move(cmdpm.Left() + cmdpm.Width() + 300, cmdexit.Top(),
                     std::max(0.0f, cmdprint.Left() - 300 - (cmdpm.Left() + cmdpm.Width() + 300)), cmdexit.Height());
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 1000, labdate1.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate1.Top());
    {
        const float top = cmdny.Top() - labrenge.Height() - 100;
        ui::Control* row[] = {&labrenge, &dtfdate, &labto,     &dtldate,      &cmdSet,
                              &labyear,  &cmbyear, &labmonth_no1, &cmbmonth, &cmdsetm};
        const float gaps[] = {50, 50, 50, 50, 1000, 50, 100, 50, 50};
        float left = labname.Left();
        for (int i = 0; i < 10; ++i) {
            row[i]->Move(left, top);
            if (i < 9) left += row[i]->Width() + gaps[i];
        }
    }
    hs.Move(labname.Left(), labrenge.Top() - hs.Height() - 100, W - 400, hs.Height());
    lvmonth.Move(labname.Left(), labdate1.Top() + labdate1.Height() + 100);
    place_columns();
    labtos.Move(labmonth.Left() + labmonth.Width() / 2 - labtos.Width() / 2, labmonth.Top() + labmonth.Height() + 40);
    labyears.setTop(labtos.Top());
    labmonths.setTop(labtos.Top());
    pg.Move(W / 2 - pg.Width() / 2, H / 2 - pg.Height() / 2);
    // 4. shop, date and clock
    show_shop_name(labname);
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    // 5.-8. the year and month lists, the current month listed
    for (int y = 2000; y <= 3000; ++y) cmbyear.AddItem(std::to_string(y));
    cmbyear.setText(std::to_string(now.date.year));
    show_month(now.date.month);
    for (const char* name : kMonths) cmbmonth.AddItem(name);
    cmbmonth.setText(kMonths[now.date.month - 1]);
    show_step_month(month_);
    fmonth();
    dates();
    // 9. the range pickers: the first of the month and today
    dtldate.setValue(now.date);
    dtfdate.setValue(rt::Date{now.date.year, now.date.month, 1});
    // 10. pictures
    cmdny.setPicture(button_pictures().ListImages("nextyearb"));
    cmdpy.setPicture(button_pictures().ListImages("previewyear"));
    cmdnm.setPicture(button_pictures().ListImages("nextmontb"));
    cmdpm.setPicture(button_pictures().ListImages("previewmont"));
    cmdprint.setPicture(button_pictures().ListImages("printb"));
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    // Print needs the month end's print right; without a rights row the
    // user is told once.
    enable_print(cmdprint, "rme", "frmmonth");
}

// Print follows the month end's print right in force at each activation.
void frmmonth::Form_Activated() { follow_print_right(cmdprint, "rme"); }

void frmmonth::place_columns(const std::map<int, float>& shown) {
    const float W = Width();
    // each column of figures wide enough for the widest figure it shows
    // whole, in the list's font (the totals under them too)
    std::vector<float> widths(20);
    for (int c = 2; c <= 19; ++c) {
        const char* widest = kWidestDate;
        if (c == 17 || c == 18) widest = kWidestNet;
        else if (c == 19) widest = kWidestValue;
        else if ((c >= 3 && c <= 6) || c >= 15) widest = kWidestAmount;
        else if (c >= 11 && c <= 14) widest = kWidestQuantity;
        const float designed = c == 19 ? 1850 : 1400;
        float& w = widths[std::size_t(c)];
        w = std::max(designed, std::ceil(lvmonth.CellWidth(widest)));
        if (auto it = shown.find(c); it != shown.end()) w = std::max(w, std::ceil(it->second));
    }
    if (widths == placed_) return;
    placed_ = widths;
    // the list from its start again
    if (hs.Value() != 0) hs.setValue(0);
    float columns = 0;
    for (int c = 2; c <= 19; ++c) {
        lvmonth.setColumnWidth(c, widths[std::size_t(c)]);
        columns += widths[std::size_t(c)];
    }
    lvmonth.setWidth(std::max(25900.0f, columns + 250));
    // sideways scrolling: steps of 5600 twips (hs_Change), as many as bring
    // the list's end into view with the window's margin of 200
    if (lvmonth.Width() > W - 400) {
        hs.setVisible(true);
        hs.setMax(int(std::ceil((lvmonth.Left() + lvmonth.Width() - (W - 200)) / 5600.0)));
        fra.setTop(hs.Top() - fra.Height());
    } else {
        hs.setVisible(false);
        hs.setMax(0);
        fra.setTop(labrenge.Top() - fra.Height() - 100);
    }
    fra.setLeft(Left());
    lvmonth.setLeft(labname.Left());
    lvmonth.setHeight(std::max(0.0f, fra.Top() - lvmonth.Top()));
    fra.setWidth(lvmonth.Width() + 200);
    list_left_ = lvmonth.Left();
    labcc.setCaption(rt::num_text(double(list_left_)));
    // the totals row under the list's columns
    const float left = lvmonth.Left() - fra.Left();
    int c = 2;
    for (ui::Label* l : {&labtotal, &labs,   &labsr, &labp,  &labpr,  &labns, &labnsr, &labnp, &labnpr,
                         &labqs,    &labqsr, &labqp, &labqpr, &labta, &labdg,  &labas, &labap, &labscv}) {
        const float w = l == &labscv ? std::max(2100.0f, lvmonth.ColumnWidth(c)) : lvmonth.ColumnWidth(c);
        l->Move(left + lvmonth.ColumnLeft(c), 20, w, 375);
        ++c;
    }
}

void frmmonth::fmonth() {
    try {
        const int year = std::stoi(cmbyear.Text());
        const int month = month_;
        if (month < 1 || month > 12) throw rt::Error(13, "Type mismatch", "frmmonth");
        list({year, month, 1}, {year, month, rt::days_in_month(year, month)}, false);
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        show_error();
    }
}

void frmmonth::date_f() {
    date_range::said_backwards(dtfdate.date(), dtldate.date());  // then listed: no day
    try {
        list(dtfdate.date(), dtldate.date(), true);
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        pg.setVisible(false);
        show_error();
    }
}

void frmmonth::list(const rt::Date& from, const rt::Date& to, bool range) {
    lvmonth.Clear();
    listed_.clear();
    lableft_out.setCaption("");
    labcha.setCaption(range ? "2" : "1");
    const std::int64_t days = to < from ? 0 : to.serial() - from.serial() + 1;
    if (range) {
        pg.setMin(0);
        pg.setMax(float(std::max<std::int64_t>(days, 1)));
        pg.setValue(0);
        pg.setVisible(days > 0);
    }
    const std::vector<period::PeriodDay> rows = period::period_days(from, to);
    // A day's figure that left out a stored figure it could not use shows
    // the part it could read, marked "(incomplete)" as the day end shows it,
    // and the total under it says so too (the print's cells and totals the
    // same).
    enum { Sales, Returns, Purchases, PurchaseReturns, QSales, QReturns, QPurchases, QPurchaseReturns, Tax,
           Discount, ActualSales, ActualPurchases, kSums };
    // the sub-item each figure is shown in
    static constexpr int kColumn[kSums] = {2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17};
    struct Figure {
        rt::Currency value;
        bool incomplete = false;
    } sums[kSums];
    auto add = [&](int i, const Figure& v) {
        sums[i].value = db::checked_plus(sums[i].value, v.value);
        sums[i].incomplete = sums[i].incomplete || v.incomplete;
    };
    // what a marked cell or a total needs of its column, by column
    std::map<int, float> shown;
    auto needs = [&](int column, const std::string& text) {
        float& w = shown[column];
        w = std::max(w, lvmonth.CellWidth(text));
    };
    std::int64_t n_sales = 0, n_returns = 0, n_purchases = 0, n_purchase_returns = 0;
    rt::Currency stock_value;
    bool stock_value_unknown = false;
    for (const period::PeriodDay& day : rows) {
        const period::DayFigures& f = day.figures;
        dtlv.setValue(day.date);
        const std::string date = dtlv.Text();
        ui::ListItem row = lvmonth.Add(date);
        row.setSubItem(1, date);
        ListedDay& printed = listed_.emplace_back(ListedDay{day.date, {}});
        // a figure as the print's table takes it
        auto to_print = [&](int column, const rt::Currency& value, bool incomplete) {
            printed.figures[std::size_t(column - 2)] = amounts::marked(value.text(), incomplete);
        };
        const Figure sales{f.sales.amount, f.sales.amount_incomplete},
            returns{f.sales_returns.amount, f.sales_returns.amount_incomplete},
            purchases{f.purchases.amount, f.purchases.amount_incomplete},
            purchase_returns{f.purchase_returns.amount, f.purchase_returns.amount_incomplete};
        const period::Net actual_sales = period::actual(f.sales, f.sales_returns),
                          actual_purchases = period::actual(f.purchases, f.purchase_returns);
        const Figure as{actual_sales.amount, actual_sales.incomplete};
        const Figure ap{actual_purchases.amount, actual_purchases.incomplete};
        const std::pair<int, Figure> cells[] = {
            {Sales, sales},
            {Returns, returns},
            {Purchases, purchases},
            {PurchaseReturns, purchase_returns},
            {QSales, {f.sales.qty, f.sales.qty_incomplete}},
            {QReturns, {f.sales_returns.qty, f.sales_returns.qty_incomplete}},
            {QPurchases, {f.purchases.qty, f.purchases.qty_incomplete}},
            {QPurchaseReturns, {f.purchase_returns.qty, f.purchase_returns.qty_incomplete}},
            {Tax, {f.sales.tax, f.sales.tax_incomplete}},
            {Discount, {f.sales.discount, f.sales.discount_incomplete}},
            {ActualSales, as},
            {ActualPurchases, ap},
        };
        for (const auto& [i, v] : cells) {
            const bool quantity = i >= QSales && i <= QPurchaseReturns;
            const std::string cell =
                amounts::marked(quantity ? rt::shown_text(v.value) : month_money(v.value), v.incomplete);
            row.setSubItem(kColumn[i], cell);
            to_print(kColumn[i], v.value, v.incomplete);
            if (v.incomplete) needs(kColumn[i] + 1, cell);
            add(i, v);
        }
        const std::int64_t counts[] = {f.sales.count, f.sales_returns.count, f.purchases.count,
                                       f.purchase_returns.count};
        for (int i = 0; i < 4; ++i) {
            row.setSubItem(6 + i, std::to_string(counts[i]));
            printed.figures[std::size_t(4 + i)] = std::to_string(counts[i]);
        }
        row.setSubItem(18, amounts::marked(month_money(day.stock_value), day.stock_value_unknown));
        to_print(18, day.stock_value, day.stock_value_unknown);
        if (day.stock_value_unknown) needs(19, amounts::marked(month_money(day.stock_value), true));
        n_sales += f.sales.count;
        n_returns += f.sales_returns.count;
        n_purchases += f.purchases.count;
        n_purchase_returns += f.purchase_returns.count;
        stock_value = day.stock_value;
        stock_value_unknown = day.stock_value_unknown;
        if (range) pg.setValue(std::min(pg.Max(), pg.Value() + 1));
    }
    if (range) pg.setVisible(false);
    auto total = [&](int i) {
        const bool quantity = i >= QSales && i <= QPurchaseReturns;
        return quantity ? amounts::marked(rt::shown_text(sums[i].value), sums[i].incomplete)
                        : amounts::marked(month_money(sums[i].value), sums[i].incomplete) + " ";
    };
    labs.setCaption(total(Sales));
    labsr.setCaption(total(Returns));
    labp.setCaption(total(Purchases));
    labpr.setCaption(total(PurchaseReturns));
    labns.setCaption(std::to_string(n_sales));
    labnsr.setCaption(std::to_string(n_returns));
    labnp.setCaption(std::to_string(n_purchases));
    labnpr.setCaption(std::to_string(n_purchase_returns));
    labqs.setCaption(total(QSales));
    labqsr.setCaption(total(QReturns));
    labqp.setCaption(total(QPurchases));
    labqpr.setCaption(total(QPurchaseReturns));
    labta.setCaption(total(Tax));
    labdg.setCaption(total(Discount));
    labas.setCaption(total(ActualSales));
    labap.setCaption(total(ActualPurchases));
    labscv.setCaption(amounts::marked(month_money(stock_value), stock_value_unknown) + "    ");
    for (int i = 0; i < kSums; ++i) needs(kColumn[i] + 1, total(i));
    place_columns(shown);
    lableft_out.setCaption(period::no_day_note(period::in_no_day().all()));
}

void frmmonth::dates() {
    labtos.setVisible(false);
    labyears.setCaption(cmbyear.Text());
    labmonths.setCaption(cmbmonth.Text());
    labyears.setLeft(labtos.Left() - labyears.Width() + 600);
    labmonths.setLeft(labtos.Left() + labtos.Width() - 600);
}

void frmmonth::cmbmonth_Click() {
    for (int i = 0; i < 12; ++i)
        if (cmbmonth.Text() == kMonths[i]) show_month(i + 1);
}

void frmmonth::labmon1_Change() {
    if (step_month_ >= 1 && step_month_ <= 12) cmbmonth.setText(kMonths[step_month_ - 1]);
}

// The month listed and the month the arrows step from live here; their
// hidden labels show them.
void frmmonth::show_month(int month) {
    month_ = month;
    labmon.setCaption(std::to_string(month));
}

void frmmonth::show_step_month(int month) {
    step_month_ = month;
    labmon1.setCaption(std::to_string(month));
}

// The month after December is January of the next year and the month before
// January December of the year before; at the ends of the year list the
// buttons do nothing there.
void frmmonth::cmdnm_Click() {
    if (step_month_ == 12) {
        if (!year_moved(1)) return;
        show_step_month(1);
    } else {
        show_step_month(step_month_ + 1);
    }
    fmonth();
    dates();
}

void frmmonth::cmdpm_Click() {
    if (step_month_ == 1) {
        if (!year_moved(-1)) return;
        show_step_month(12);
    } else {
        show_step_month(step_month_ - 1);
    }
    fmonth();
    dates();
}

bool frmmonth::year_moved(int by) {
    // Beyond the ends of the year list the choice is refused and nothing
    // changes, without a message.
    try {
        cmbyear.setText(rt::num_text(rt::cdbl(cmbyear.Text()) + by));
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        return false;
    }
    return true;
}

void frmmonth::step_year(int by) {
    if (!year_moved(by)) return;
    fmonth();
    dates();
}

void frmmonth::cmdny_Click() { step_year(1); }

void frmmonth::cmdpy_Click() { step_year(-1); }

void frmmonth::cmdsetm_Click() {
    fmonth();
    dates();
}

void frmmonth::cmdSet_Click() {
    date_f();
    labtos.setVisible(true);
    labyears.setCaption(dtfdate.Text());
    labmonths.setCaption(dtldate.Text());
    labtos.setLeft(labmonth.Left() + labmonth.Width() / 2 - labtos.Width() / 2);
    labyears.setLeft(labtos.Left() - labyears.Width());
    labmonths.setLeft(labtos.Left() + labtos.Width());
}

void frmmonth::hs_Change() {
    const float v = float(hs.Value());
    lvmonth.setLeft(list_left_ - v * 5600);
    fra.setLeft(-(v * 5600));
}

void frmmonth::lvmonth_MouseMove(int, int, float x, float) {
    if (!hs.Visible()) return;
    const int v = x < 6000 ? 0 : (x < 15000 ? 1 : 2);
    if (v > hs.Max()) return;
    hs.setValue(v);
}

void frmmonth::cmdprint_Click() {
    if (!permitted(may_print("rme"))) return;
    // The report table holds exactly the rows of this print, the days and
    // figures the list computed: emptied before it is filled and again
    // afterwards, also when the run fails.
    report::ScratchTable scratch("Report_Month");
    report_layout::insert_rows(
        "INSERT INTO Report_Month (srno, [date], Sales, Sale_Rtn, Purchase, Pur_Rtn, Invoice, Sel_Rtn, Pur_inv, "
        "Pur_Rtn_inv, Sel_Qty, Sel_Rtn_Qty, Pur_Qty, Pur_Rtn_Qty, Tax_Amt, Disc_Given, Actual_Sales, Actual_Pur, "
        "SIH_Cost_Value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        listed_.size(), [this](std::size_t i) {
            const ListedDay& d = listed_[i - 1];
            db::Params p{db::param(std::int64_t(i)), db::param(rt::format_date(d.day, "yyyy/mm/dd"))};
            for (const std::string& figure : d.figures) p.push_back(db::param(figure));
            return p;
        });
    const std::string view = labcha.Caption();
    if (view != "1" && view != "2") return;
    crmonth.report_file = "D:\\tavrin\\Report\\month_report.rpt";
    crmonth.selection_formula.clear();
    crmonth.formulas.clear();
    crmonth.formulas[0] = report::formula("fname", shop::current_shop()->name);
    crmonth.formulas[1] = report::formula(
        "range", labyears.Caption() + (view == "1" ? "   " : " TO  ") + labmonths.Caption());
    crmonth.formulas[2] = report::formula("fscvt", labscv.Caption());
    // the paper's totals are the window's, not a second sum of its rows
    // shown to the cent
    const std::pair<const char*, const ui::Label*> totals[] = {
        {"t_sales", &labs},     {"t_sale_rtn", &labsr},  {"t_purchase", &labp},     {"t_pur_rtn", &labpr},
        {"t_invoice", &labns},  {"t_sel_rtn", &labnsr},  {"t_pur_inv", &labnp},     {"t_pur_rtn_inv", &labnpr},
        {"t_sel_qty", &labqs},  {"t_sel_rtn_qty", &labqsr}, {"t_pur_qty", &labqp},  {"t_pur_rtn_qty", &labqpr},
        {"t_tax", &labta},      {"t_disc", &labdg},      {"t_actual_sales", &labas}, {"t_actual_pur", &labap},
    };
    int f = 3;
    for (const auto& [name, label] : totals) crmonth.formulas[f++] = report::formula(name, label->Caption());
    // what no listed day holds, on paper as on screen
    if (!lableft_out.Caption().empty()) crmonth.formulas[f] = report::formula("noday", lableft_out.Caption());
    crmonth.destination = report::Destination::Window;
    crmonth.window_maximized = true;
    crmonth.printer_device.clear();
    crmonth.printer_driver.clear();
    crmonth.printer_port.clear();
    crmonth.run_report();
}

void frmmonth::cmdexit_Click() { Unload(); }

// The clock, and the shop asked after: a name saved at another till heads
// the window within a tick.
void frmmonth::t_Timer() {
    labtime.setCaption(rt::format_time(rt::now().time));
    ask_for_the_shop();
}

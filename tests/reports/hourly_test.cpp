// The hourly window: the nine two-hour slots, the sixteen rows of figures,
// the actual rows and the date controls.
#include "form/reports/frmhouly.h"
#include "form/reports/period_figures.h"
#include "reports_support.h"

#include <QWidget>
#include <set>

using namespace testing_support;
using reports_test::ReportsTest;

namespace {

class Hourly : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        set_pos_printer("POS-80");
        log_in();
    }
    std::string cell(const std::string& prefix, const std::string& suffix) {
        return frmhouly().cell(prefix == "labnprq" && suffix == "2p" ? "labnprq2" : prefix + suffix).Caption();
    }
    // The slots (by suffix) whose invoice count is not empty.
    std::vector<std::string> slots_with_sales() {
        std::vector<std::string> out;
        for (const auto& s : period::time_slots())
            if (!cell("labns", s.suffix).empty()) out.push_back(s.suffix);
        return out;
    }
};

TEST_F(Hourly, ATimeFallsInExactlyOneSlotFromItsLowerBoundUpToTheNext) {
    struct Case {
        rt::Time time;
        const char* head;
    };
    for (const Case& c : {Case{{0, 0, 0}, "24 ~ 6"}, Case{{5, 30, 0}, "24 ~ 6"}, Case{{6, 0, 0}, "6 ~ 8"},
                          Case{{7, 59, 59}, "6 ~ 8"}, Case{{8, 0, 0}, "8 ~ 10"}, Case{{9, 15, 0}, "8 ~ 10"},
                          Case{{14, 30, 0}, "14 ~ 16"}, Case{{20, 0, 0}, "20 ~ 24"}, Case{{23, 59, 59}, "20 ~ 24"}})
        EXPECT_STREQ(period::time_slots()[std::size_t(period::slot_of(c.time))].head, c.head)
            << rt::format_time(c.time);
    const std::string d = "2026/12/10";
    sale("00001", d, "05:30:00", "1", "10");
    sale("00002", d, "08:00:00", "1", "10");
    sale("00003", d, "09:15:00", "1", "10");
    sale("00004", d, "23:59:59", "1", "10");
    auto& f = frmhouly();
    EXPECT_EQ(slots_with_sales(), (std::vector<std::string>{"12a", "8a", "8p"}));
    EXPECT_EQ(cell("labns", "8a"), "2");
    EXPECT_EQ(f.cell("labhead12a").Caption(), "24 ~ 6");
    EXPECT_EQ(f.cell("labhead8p").Caption(), "20 ~ 24");
}

TEST_F(Hourly, SalesRowsTakeInvoiceTotalsOnceAndEveryLinesQuantity) {
    const std::string d = "2026/12/10";
    sale("00001", d, "10:05:00", "1", "12345.60", "100.25", "10.50");
    sale("00001", d, "10:05:00", "2", "12345.60", "100.25", "10.50");
    sale("00001", d, "10:05:00", "0.5", "12345.60", "100.25", "10.50");
    sale("00002", d, "13:00:00", "1", "0.75", "", "10.50");
    sale("00003", d, "13:10:00", "1", "0.75", "", "5.25");
    sale("00004", "2026/12/09", "10:05:00", "1", "99");  // the day before
    frmhouly();
    EXPECT_EQ(cell("labnsq", "10a"), "3.5");
    EXPECT_EQ(cell("labns", "10a"), "1");
    EXPECT_EQ(cell("labs", "10a"), "12345.60");
    EXPECT_EQ(cell("labta", "10a"), "100.25");
    EXPECT_EQ(cell("labdg", "10a"), "10.50");
    EXPECT_EQ(cell("labs", "12p"), "1.50");
    EXPECT_EQ(cell("labdg", "12p"), "15.75");
    EXPECT_EQ(cell("labta", "12p"), ".00");
    // an empty sales slot
    EXPECT_EQ(cell("labnsq", "6a"), "");
    EXPECT_EQ(cell("labns", "6a"), "");
    for (const char* p : {"labs", "labta", "labdg"}) EXPECT_EQ(cell(p, "6a"), ".00") << p;
}

TEST_F(Hourly, ReturnAndPurchaseRowsCountDocumentsAndTheirQuantities) {
    const std::string d = "2026/12/10";
    purchase("00001", d, "08:30:00", "10", "500");
    purchase("00001", d, "08:30:00", "2.5", "500");
    purchase("00001", d, "08:30:00", "1", "500");
    sales_return("00001", d, "16:00:00", "1.5", "0.25");
    sales_return("00001", d, "16:00:00", "1.5", "0.25");
    // a 3-line purchase return of total quantity 7: its own lines' quantities are not read
    purchase_return("00001", d, "14:30:00", "1", "7", "2.5");
    purchase_return("00001", d, "14:30:00", "2", "7", "2.5");
    purchase_return("00001", d, "14:30:00", "4", "7", "2.5");
    frmhouly();
    EXPECT_EQ(cell("labp", "8a"), "500.00");
    EXPECT_EQ(cell("labnp", "8a"), "1");
    EXPECT_EQ(cell("labnpq", "8a"), "13.5");
    EXPECT_EQ(cell("labsr", "4p"), ".25");
    EXPECT_EQ(cell("labnsr", "4p"), "1");
    EXPECT_EQ(cell("labnsrq", "4p"), "3");
    EXPECT_EQ(frmhouly().cell("labnprq2").Caption(), "7");
    EXPECT_EQ(cell("labnpr", "2p"), "1");
    EXPECT_EQ(cell("labpr", "2p"), "2.50");
    // an empty slot of the other rows
    for (const char* p : {"labsr", "labp", "labpr"}) EXPECT_EQ(cell(p, "12a"), ".00") << p;
    for (const char* p : {"labnsr", "labnp", "labnpr"}) EXPECT_EQ(cell(p, "12a"), "") << p;
    for (const char* p : {"labnsrq", "labnpq", "labnprq"}) EXPECT_EQ(cell(p, "12a"), "0") << p;
}

TEST_F(Hourly, ActualRowsAreFilledOnOpening) {
    const std::string d = "2026/12/10";
    sale("00001", d, "06:10:00", "1", "1500");
    sales_return("00001", d, "07:10:00", "1", "250.50");
    sales_return("00002", d, "12:10:00", "1", "120");
    purchase("00001", d, "20:10:00", "1", "12500");
    purchase_return("00001", d, "21:10:00", "1", "1", "2500");
    frmhouly();
    EXPECT_EQ(cell("labas", "6a"), "1249.50");
    EXPECT_EQ(cell("labas", "12p"), "-120.00");
    EXPECT_EQ(cell("labas", "4p"), ".00");
    EXPECT_EQ(cell("labap", "8p"), "10000.00");
}

TEST_F(Hourly, YesterdayCountsFromTodayAndTodayComesBack) {
    sale("00001", "2026/12/09", "11:00:00", "1", "30");
    sale("00002", "2026/12/10", "11:00:00", "1", "40");
    sale("00003", "2026/12/01", "11:00:00", "1", "50");
    auto& f = frmhouly();
    f.Show();
    EXPECT_EQ(f.labdate.Caption(), "10/12/2026");
    EXPECT_EQ(cell("labs", "10a"), "40.00");
    pick_date(f.dtdate, rt::DateTime{{2026, 12, 1}, {}});
    EXPECT_EQ(cell("labs", "10a"), "50.00");
    click(f.cmdyesterday);
    EXPECT_EQ(f.dtdate.Text(), "09/12/2026");
    EXPECT_EQ(cell("labs", "10a"), "30.00");
    click(f.cmdtoday);
    EXPECT_EQ(f.dtdate.Text(), "10/12/2026");
    EXPECT_EQ(cell("labs", "10a"), "40.00");
    EXPECT_EQ(f.labdate.Caption(), "10/12/2026");
}

TEST_F(Hourly, AFailingFillerLeavesItsRowsEmptyAndTheOtherRowsFilled) {
    const std::string d = "2026/12/10";
    sale("00001", d, "11:00:00", "1", "30");
    sales_return("00001", d, "11:00:00", "1", "5");
    purchase("00001", d, "11:00:00", "1", "20");
    auto& f = frmhouly();
    f.Show();
    EXPECT_EQ(cell("labsr", "10a"), "5.00");
    database::conn().exec("ALTER TABLE seles_return RENAME TO seles_return_gone");
    answers({ui::Ok});
    click(f.cmdtoday);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    for (const char* p : {"labsr", "labnsr", "labnsrq"})
        for (const auto& s : period::time_slots()) EXPECT_EQ(cell(p, s.suffix), "") << p << s.suffix;
    EXPECT_EQ(cell("labs", "10a"), "30.00");
    EXPECT_EQ(cell("labp", "10a"), "20.00");
    EXPECT_EQ(cell("labas", "10a"), "30.00");  // from what the rows show
}

// A day with a figure of ten digits marked "(incomplete)" in every slot, on
// a 1366-pixel screen: each column as wide as its widest cell, every cell
// shown drawn whole on its line in its own type, inside the grid's frame
// and the window; the columns that do not fit come into view a slot at a
// time by the scroll bar's arrow, the row captions staying. A day without
// them has the columns as designed and no scroll bar.
TEST_F(Hourly, MarkedTenDigitFiguresAreDrawnWholeOnTheirLines) {
    const std::string d = "2026/12/10";
    for (int s = 0; s < period::kSlots; ++s) {
        const std::string at = period::time_slots()[std::size_t(s)].from, n = std::to_string(s);
        sale("1000" + n, d, at, "1", "1000000160.99", "9999999999.99", "9999999999.99");
        sale("2000" + n, d, at, "1", "0");
        sales_return("1000" + n, d, at, "1", "9999999999.99");
    }
    // the second sale of each slot no figure
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc', tex_amount = 'abc', less_discount = 'abc' "
                    "WHERE sales_invoice LIKE '2%'");
    auto& f = shown(frmhouly());
    EXPECT_EQ(cell("labs", "8a"), "1000000160.99 (incomplete)");
    EXPECT_EQ(cell("labta", "8a"), "9999999999.99 (incomplete)");
    EXPECT_EQ(cell("labas", "8a"), "-8999999839.00 (incomplete)");
    ASSERT_TRUE(f.hs.Visible());
    const auto head = [&](int s) -> ui::Label& {
        return f.cell(std::string("labhead") + period::time_slots()[std::size_t(s)].suffix);
    };
    const float first_left = head(0).Left();  // right of the row captions
    std::set<int> seen;                       // the slots shown at some step
    for (int step = 0;; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(f.hs.Value(), step);
        EXPECT_LE(f.fra1.Left() + f.fra1.Width(), f.Width());
        for (int s = 0; s < step; ++s) EXPECT_FALSE(head(s).Visible()) << s;
        // the slots from the step's on, side by side from where the first stood
        EXPECT_EQ(head(step).Left(), first_left);
        float left = first_left;
        for (int s = step; s < period::kSlots && head(s).Visible(); ++s) {
            seen.insert(s);
            EXPECT_GE(head(s).Left(), left);
            left = head(s).Left() + head(s).Width();
            for (const char* p : {"labs", "labsr", "labp", "labpr", "labns", "labnsr", "labnp", "labnpr", "labnsq",
                                  "labnsrq", "labnpq", "labnprq", "labta", "labdg", "labas", "labap"}) {
                ui::Label& l = f.cell(frmhouly::cell_name(p, s));
                SCOPED_TRACE(l.Name());
                ASSERT_TRUE(l.Visible());
                if (!l.Caption().empty()) {
                    EXPECT_EQ(drawn_whole_on_one_line(l), "");
                }
                EXPECT_TRUE(drawn_in_own_font(l));
                // under its head, inside the frame
                EXPECT_EQ(l.Left(), head(s).Left());
                EXPECT_LE(l.Left() + l.Width(), std::min(left, f.fra1.Width()));
            }
        }
        if (step == f.hs.Max()) break;
        // the scroll bar's right arrow
        QWidget* bar = f.hs.widget();
        real_click(bar, QPoint(bar->width() - 3, bar->height() / 2));
    }
    EXPECT_EQ(seen.size(), std::size_t(period::kSlots));
    click(f.cmdyesterday);
    EXPECT_FALSE(f.hs.Visible());
    for (int s = 0; s < period::kSlots; ++s) {
        EXPECT_TRUE(f.cell(frmhouly::cell_name("labs", s)).Visible());
        EXPECT_EQ(f.cell(frmhouly::cell_name("labs", s)).Width(), 1440);
    }
}

}  // namespace

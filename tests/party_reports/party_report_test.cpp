// The customers and suppliers reports: turnover figures, the range and its
// steps, locks and quick edits, rights and the printed list.
#include <filesystem>
#include <functional>

#include "form/core/frmmen.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmsupply_report.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"
#include "platform/ui/screenshot.h"
#include "support/ui_harness.h"
#include "platform/ui/number_box.h"

using namespace testing_support;
using Strings = std::vector<std::string>;

namespace {

rt::Date D(int y, int m, int d) { return {y, m, d}; }

class PartyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::reset_forms();
        ui::set_screen_size(1366, 768);
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "driver", "file:/dev/null"}});
        connect();
        report::install_templates(TAVRIN_SOURCE_DIR "/report");
        database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                    "VALUES ('1', 'Joe''s Corner', 'Main Street 1', 'Town', '0123', '', '', '')");
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
        rt::set_clock(rt::DateTime{D(2024, 3, 31), {10, 30, 0}});
    }
    void TearDown() override {
        ui::reset_forms();
        ui::set_screen_size(0, 0);
        devices::set_installed_printers(std::nullopt);
        UiTest::TearDown();
    }
    // The main window as after a login, and the user's print and edit rights.
    void login(const std::string& print = "1 - Yes", const std::string& edit = "1 - Yes",
               const std::string& column = "rc") {
        if (!print.empty())
            database::conn().exec("INSERT INTO pre_print (srno, username, " + column + ") VALUES (1, 'Admin', ?)",
                                  print);
        if (!edit.empty())
            database::conn().exec("INSERT INTO pre_edit (srno, username, " + column + ") VALUES (1, 'Admin', ?)", edit);
        frmmen().Show();
        testing_support::start_session("Admin");
        settle();
    }
    void customer(const std::string& code, const std::string& name, const std::string& flag = "0") {
        database::conn().exec(
            "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
            "VALUES (?, ?, ?, 'Main St', 'Town', '0771', ?)",
            code, code, name, flag);
    }
    void supplier(const std::string& code, const std::string& name, const std::string& flag = "0") {
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                    "VALUES (?, ?, 'Harbour Rd', 'Port', '0112', ?)",
                    code, name, flag);
    }
    // One invoice line; every line of an invoice repeats its net amount.
    void sale(const std::string& number, const std::string& cust, const std::string& date, const std::string& net) {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_rate, sale_qty, net_sale_amount, "
            "[date], [time]) VALUES (?, ?, '00101', 1, 1, ?, ?, '10:00:00')",
            number, cust, net, date);
    }
    void purchase(const std::string& number, const std::string& supp, const std::string& date,
                  const std::string& total) {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_cost, pur_qty, Total_amount, "
            "[date], [time]) VALUES (?, ?, '00101', 1, 1, ?, ?, '10:00:00')",
            number, supp, total, date);
    }
    static std::vector<std::string> row(ui::ListView& lv, int i) {
        std::vector<std::string> out{lv.Item(i).Text()};
        for (int s = 1; s <= 8; ++s) out.push_back(lv.Item(i).SubItem(s));
        return out;
    }
    std::vector<std::string> flags() { return column("select custem_code || ':' || chack from new_custem1 order by srno"); }
};

TEST(PartyFigures, DateSteps) {
    struct Case {
        rt::Date today, start;
    } defaults[] = {
        {D(2024, 5, 15), D(2024, 4, 15)}, {D(2024, 5, 31), D(2024, 4, 30)}, {D(2024, 3, 31), D(2024, 2, 29)},
        {D(2023, 3, 30), D(2023, 2, 28)}, {D(2024, 3, 1), D(2024, 2, 1)},   {D(2025, 1, 20), D(2024, 12, 20)},
        {D(2025, 1, 31), D(2024, 12, 31)},
    };
    for (const auto& c : defaults) EXPECT_EQ(party::default_range_start(c.today), c.start) << c.today.day;

    struct Step {
        rt::Date start, end;
        bool forward;
        rt::Date want;
    } clicks[] = {
        {D(2024, 12, 15), D(2025, 1, 20), true, D(2025, 1, 15)},   // across the year: own day
        {D(2024, 1, 31), D(2024, 3, 20), false, D(2023, 12, 31)},
        {D(2024, 1, 31), D(2024, 3, 31), true, D(2024, 2, 29)},    // end's day, lowered
        {D(2023, 3, 5), D(2023, 6, 20), true, D(2023, 4, 20)},     // takes the end's day
        {D(2023, 11, 10), D(2024, 1, 20), true, D(2023, 12, 20)},
        {D(2024, 3, 31), D(2024, 5, 31), true, D(2024, 4, 30)},
    };
    for (const auto& s : clicks) EXPECT_EQ(party::month_step_click(s.start, s.end, s.forward), s.want);

    EXPECT_EQ(party::year_step(D(2024, 2, 29), true), std::nullopt);
    EXPECT_EQ(party::year_step(D(2024, 2, 28), false), D(2023, 2, 28));
    EXPECT_EQ(party::month_step_tick(D(2024, 1, 31), true), std::nullopt);
    EXPECT_EQ(party::month_step_tick(D(2024, 12, 31), true), D(2025, 1, 31));
    EXPECT_EQ(party::year_window_start(D(2024, 2, 29)), D(2023, 2, 28));
    EXPECT_EQ(party::year_window_start(D(2024, 3, 31)), D(2023, 3, 31));
}

TEST_F(PartyTest, WorkedFiguresAreTheSameInTheFullAndTheFilteredList) {
    customer("00001", "Anne");
    customer("00002", "Bob");
    // invoice 00012: three lines, interleaved with another customer's invoice
    sale("00012", "00001", "2024/03/05", "1200.00");
    sale("00013", "00002", "2024/03/05", "1,250.00");
    sale("00012", "00001", "2024/03/05", "1200.00");
    sale("00012", "00001", "2024/03/05", "1200.00");
    sale("00015", "00001", "2024/03/20", "1200.00");
    sale("00009", "00001", "2023/03/31", "0.50");   // first day of the twelve months
    sale("00008", "00001", "2023/03/30", "999.00");  // before them
    login();
    auto& f = shown(frmCustomers_Report());
    EXPECT_EQ(f.dtfrange.date(), D(2024, 2, 29));
    EXPECT_EQ(f.dtlrange.date(), D(2024, 3, 31));
    const std::vector<std::string> anne{"00001", "Anne", "Main St", "Town", "0771", "2,400.00", "200.04",
                                        "20/03/2024", "0"};
    EXPECT_EQ(row(f.lvcustam, 1), anne);
    EXPECT_EQ(f.lvcustam.Item(2).SubItem(5), "1,250.00");
    EXPECT_EQ(f.lvcustam.Item(2).SubItem(6), "104.17");
    type(f.txtcus_code, "1");
    ASSERT_EQ(f.lvcustam.Count(), 1);
    EXPECT_EQ(row(f.lvcustam, 1), anne);
    EXPECT_EQ(f.labtotall_custem.Caption(), "1");

    // a range that starts after its end: no turnover, the average stays
    f.dtfrange.setValue(D(2024, 4, 1));
    click(f.cmbset);
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(5), ".00");
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(7), "");
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(6), "200.04");
}

// A document counts once, by its first row, on every kind of day:
// documents of several lines on several days, a party code stored in
// another case, a document whose rows lie among another's of the same party
// (it counted once per run of its rows) and lines without a number (each a
// document of its own).
TEST_F(PartyTest, EachDocumentCountsOnceHoweverItsRowsLie) {
    customer("00001", "Anne");
    customer("00002", "Bob");
    customer("C3", "Cara");
    for (int i = 0; i < 3; ++i) sale("00010", "00001", "2024/03/01", "100");
    for (int i = 0; i < 2; ++i) sale("00011", "00002", "2024/03/01", "50");
    sale("00012", "c3", "2024/03/02", "70");
    for (int i = 0; i < 2; ++i) sale("00013", "00001", "2024/03/10", "30");
    sale("00014", "00001", "2023/06/01", "10");   // in the twelve months only
    sale("00015", "00002", "2023/03/30", "999");  // before them
    auto& twin = frmCustomers_Report().twin;
    auto figures = [&] {
        std::vector<std::string> out;
        for (const party::PartyRow& r : party::party_list(twin, D(2024, 3, 1), D(2024, 3, 31)))
            out.push_back(r.code + " " + r.turnover.text() + " " + r.year_sum.text() + " " + r.last_date);
        return out;
    };
    EXPECT_EQ(figures(), (std::vector<std::string>{"00001 130 140 10/03/2024", "00002 50 50 01/03/2024",
                                                   "C3 70 70 02/03/2024"}));
    // invoice 00010 again after 00013: still the one invoice
    sale("00010", "00001", "2024/03/11", "100");
    // a line without a number after Bob's invoice, and one after it
    database::conn().exec("INSERT INTO sale_invoice (cu_code, item, sale_qty, net_sale_amount, [date], [time]) "
                "VALUES ('00002', '00101', 1, 5, '2024/03/12', '10:00:00')");
    EXPECT_EQ(figures(), (std::vector<std::string>{"00001 130 140 10/03/2024", "00002 55 55 12/03/2024",
                                                   "C3 70 70 02/03/2024"}));
    database::conn().exec("INSERT INTO sale_invoice (cu_code, item, sale_qty, net_sale_amount, [date], [time]) "
                "VALUES ('00002', '00101', 1, 7, '2024/03/13', '10:00:00')");
    EXPECT_EQ(figures()[1], "00002 62 62 13/03/2024");
}

TEST_F(PartyTest, LocksCountsAndTheFilterBox) {
    customer("00001", "Anne");
    customer("00002", "Bob", "1");
    customer("00010", "Cleo", "1");
    login();
    auto& f = shown(frmCustomers_Report());
    ASSERT_EQ(f.lvcustam.Count(), 3);
    EXPECT_FALSE(f.lvcustam.Item(1).Checked());
    EXPECT_TRUE(f.lvcustam.Item(2).Checked());
    EXPECT_EQ(f.lvcustam.Item(2).ForeColor(), 255);
    EXPECT_EQ(f.lvcustam.Item(2).SubItemForeColor(5), 255);
    EXPECT_EQ(f.labtotall_custem.Caption(), "3");
    EXPECT_EQ(f.labactive_Customers.Caption(), "1");
    EXPECT_EQ(f.lablocked_Customers.Caption(), "2");
    EXPECT_EQ(f.lvcustam.ColumnWidth(9), 0);

    // digits only: each key that is no digit is refused visibly, alone
    focus(f.txtcus_code);
    EXPECT_EQ(typed_refusals(f.txtcus_code, "a%_'1"), 4);
    EXPECT_EQ(f.txtcus_code.Text(), "1");
    EXPECT_EQ(f.lvcustam.Count(), 2);
    type(f.txtcus_code, "0");
    EXPECT_EQ(f.lvcustam.Count(), 1);
    EXPECT_EQ(f.lvcustam.Item(1).Text(), "00010");
    EXPECT_EQ(f.lablocked_Customers.Caption(), "1");
    type(f.txtcus_code, "9");
    EXPECT_EQ(f.lvcustam.Count(), 0);
    EXPECT_EQ(f.labtotall_custem.Caption() + f.labactive_Customers.Caption() + f.lablocked_Customers.Caption(), "000");
    // a pasted wildcard is a plain character
    f.txtcus_code.setText("%");
    EXPECT_EQ(f.lvcustam.Count(), 0);
}

TEST_F(PartyTest, RangeStepsByClickAndByHolding) {
    rt::set_clock(rt::DateTime{D(2024, 1, 31), {10, 0, 0}});
    customer("00001", "Anne");
    sale("00001", "00001", "2024/02/10", "100");
    login();
    auto& f = shown(frmCustomers_Report());
    EXPECT_EQ(f.dtfrange.date(), D(2023, 12, 31));
    click(f.cmbnext_m);  // across the year end the start keeps its day
    EXPECT_EQ(f.dtfrange.date(), D(2024, 1, 31));
    f.dtlrange.setValue(D(2024, 3, 31));
    click(f.cmbnext_m);  // inside a year: the end's day, lowered to February's last
    EXPECT_EQ(f.dtfrange.date(), D(2024, 2, 29));
    EXPECT_EQ(f.dtc.date(), D(2024, 2, 29));
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(5), ".00");

    click(f.cmbnext_y);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Invail Date"});
    EXPECT_EQ(boxes().back().title, "Message");
    EXPECT_EQ(f.dtfrange.date(), D(2024, 2, 29));

    // holding previous month: two ticks, then the release and its click
    f.dtfrange.setValue(D(2024, 3, 15));
    mouse_down(f.cmbpreview_m);
    EXPECT_EQ(f.labti.Caption(), "2");
    EXPECT_TRUE(tick(f, "Timer2"));
    EXPECT_TRUE(tick(f, "Timer2"));
    EXPECT_EQ(f.dtfrange.date(), D(2024, 1, 15));
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(5), ".00");  // ticks do not rebuild
    mouse_up(f.cmbpreview_m);
    EXPECT_EQ(f.labti.Caption(), "0");
    EXPECT_FALSE(f.Timer2.Enabled());
    click(f.cmbpreview_m);
    EXPECT_EQ(f.dtfrange.date(), D(2023, 12, 15));  // three moves in all
    EXPECT_EQ(f.lvcustam.Item(1).SubItem(5), "100.00");

    // a tick that finds no such day stops the repeat and is reported once
    f.dtfrange.setValue(D(2024, 1, 31));
    mouse_down(f.cmbnext_m);
    EXPECT_TRUE(tick(f, "Timer2"));
    EXPECT_EQ(boxes().back().text, "Error: 380Invalid property value");
    EXPECT_FALSE(f.Timer2.Enabled());
    EXPECT_EQ(f.labti.Caption(), "0");
    EXPECT_EQ(f.dtfrange.date(), D(2024, 1, 31));
    mouse_up(f.cmbnext_m);
}

// A step forward never leaves the start after the end (clicked or held);
// Set with a start after the end says so.
TEST_F(PartyTest, NoStepLeavesTheStartAfterTheEndAndSetSaysABackwardRange) {
    rt::set_clock(rt::DateTime{D(2026, 12, 14), {10, 0, 0}});
    customer("00001", "Anne");
    login();
    auto& f = shown(frmCustomers_Report());
    EXPECT_EQ(f.dtfrange.date(), D(2026, 11, 14));
    click(f.cmbnext_m);
    EXPECT_EQ(f.dtfrange.date(), D(2026, 12, 14));
    click(f.cmbnext_m);
    click(f.cmbnext_y);
    EXPECT_EQ(f.dtfrange.date(), D(2026, 12, 14));
    f.dtfrange.setValue(D(2026, 11, 14));
    mouse_down(f.cmbnext_m);
    EXPECT_TRUE(tick(f, "Timer2"));
    EXPECT_EQ(f.dtfrange.date(), D(2026, 12, 14));
    tick(f, "Timer2");  // held on at the end: the repeat has stopped there
    EXPECT_EQ(f.dtfrange.date(), D(2026, 12, 14));
    mouse_up(f.cmbnext_m);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    f.dtfrange.setValue(D(2026, 12, 20));
    click(f.cmbset);
    EXPECT_EQ(box_texts(), std::vector<std::string>{
                               "From 20/12/2026 is after To 14/12/2026: no day lies between them; set From on or "
                               "before To"});
}

TEST_F(PartyTest, SuppliersTwin) {
    rt::set_clock(rt::DateTime{D(2024, 2, 29), {10, 0, 0}});
    supplier("0001", "Acme");
    purchase("00005", "0001", "2024/02/10", "1,200.00");
    purchase("00005", "0001", "2024/02/10", "1,200.00");
    login("2 - No", "1 - Yes", "rs");
    auto& f = shown(frmsupply_report());
    EXPECT_FALSE(f.cmdprint.Enabled());
    EXPECT_TRUE(f.cmdsave.Enabled());
    EXPECT_EQ(f.lvsupply.ColumnText(1), "Sup Code");
    EXPECT_EQ(f.lvsupply.ColumnText(6), "Total Pur");
    EXPECT_EQ(f.labtotall_supply1.Caption(), "Total Suppliers");
    EXPECT_EQ(f.lvsupply.Item(1).SubItem(5), "1,200.00");
    EXPECT_EQ(f.lvsupply.Item(1).SubItem(6), "100.00");
    EXPECT_EQ(f.lvsupply.Item(1).SubItem(7), "10/02/2024");
    // month buttons: previous, next, next year, previous year
    EXPECT_LT(f.cmbpreview_m.Left(), f.cmbnext_m.Left());
    EXPECT_LT(f.cmbnext_m.Left(), f.cmbnext_y.Left());
    EXPECT_LT(f.cmbnext_y.Left(), f.cmbpriew_y.Left());
    // a held year button on 29 February: "Invail Date" and the repeat stops
    f.dtfrange.setValue(D(2024, 2, 29));
    mouse_down(f.cmbpriew_y);
    EXPECT_TRUE(tick(f, "tt2"));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Invail Date"});
    EXPECT_EQ(f.labti.Caption(), "0");
    mouse_up(f.cmbpriew_y);
}

TEST_F(PartyTest, RightsFailClosed) {
    struct Case {
        std::string print, edit;
        bool print_on, save_on, no_data;
    } cases[] = {
        {"2 - No", "1 - Yes ", false, true, false},
        {"1 - Yes", "2 - NO", true, false, false},
        {"", "", false, false, true},
        {"1 - Yes", "", true, false, true},
        {"x", "1 - Yes", false, true, true},
    };
    for (const auto& c : cases) {
        database::conn().exec("DELETE FROM pre_print");
        database::conn().exec("DELETE FROM pre_edit");
        boxes().clear();
        login(c.print, c.edit);
        auto& f = shown(frmCustomers_Report());
        EXPECT_EQ(f.cmdprint.Enabled(), c.print_on) << c.print;
        EXPECT_EQ(f.cmdsave.Enabled(), c.save_on) << c.edit;
        EXPECT_EQ(box_texts(), c.no_data ? std::vector<std::string>{"no data"} : std::vector<std::string>{});
        // pressed from code, a disabled save writes nothing
        f.cmdsave.setValue(true);
        f.Unload();
        settle();
    }
    // the newest row decides
    database::conn().exec("DELETE FROM pre_print");
    database::conn().exec(
        "INSERT INTO pre_print (srno, username, rc) VALUES (1, 'Admin', '2 - No'), (2, 'Admin', '1 - Yes')");
    EXPECT_TRUE(frmCustomers_Report().cmdprint.Enabled());
}

TEST_F(PartyTest, SaveWritesEveryListedFlagAndKeepsTheFirstPartyUnlocked) {
    customer("00001", "Anne");
    customer("00002", "Bob");
    customer("00012", "Cleo");
    login();
    auto& f = shown(frmCustomers_Report());
    check(f.lvcustam, 1);
    check(f.lvcustam, 2);
    click(f.cmdsave);
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:0", "00002:1", "00012:0"}));
    EXPECT_TRUE(f.lvcustam.Item(2).Checked());
    EXPECT_FALSE(f.lvcustam.Item(1).Checked());
    EXPECT_EQ(f.lablocked_Customers.Caption(), "1");

    // filtered: only the listed parties are written; the table's first party
    // (not the first row shown) is the one kept unlocked
    type(f.txtcus_code, "2");
    ASSERT_EQ(f.lvcustam.Count(), 2);
    check(f.lvcustam, 2);  // lock 00012
    click(f.cmdsave);
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:0", "00002:1", "00012:1"}));
    EXPECT_EQ(f.lvcustam.Count(), 3);  // the full list again
    EXPECT_EQ(f.txtcus_code.Text(), "2");
}

TEST_F(PartyTest, QuickEdit) {
    customer("00001", "Anne");
    customer("00002", "Bob");
    login();
    auto& f = shown(frmCustomers_Report());
    dbl_click_item(f.lvcustam, 2);
    EXPECT_EQ(f.labcus_cod.Caption(), "00002");
    EXPECT_EQ(f.txtcustam_name.Text(), "Bob");
    f.txtcustam_name.setText("Bob's Bakery");
    f.txtaddrest.setText("");
    click(f.cmdsave);
    EXPECT_EQ(value("select newcustem || '|' || address || '|' || cite from new_custem1 where custem_code='00002'"),
              "Bob's Bakery||Town");
    EXPECT_EQ(f.labcus_cod.Caption(), "");
    EXPECT_EQ(f.txtcustam_name.Text(), "");
    EXPECT_EQ(f.lvcustam.Item(2).SubItem(1), "Bob's Bakery");

    // an empty name: the message, the flags still written, the frame kept
    dbl_click_item(f.lvcustam, 2);
    f.txtcustam_name.setText("");
    check(f.lvcustam, 2);
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not Edit Item Please Try Again"});
    EXPECT_EQ(boxes().back().title, "message");
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:0", "00002:1"}));
    EXPECT_EQ(f.labcus_cod.Caption(), "00002");
}

// A party removed at another till after the list was read, whose box the
// user changed: the save names it and writes nothing (not even the first
// party's unlock), the list shows the parties as they now are with the
// user's other boxes as he left them, and the quick edit keeps its boxes.
TEST_F(PartyTest, APartyGoneSinceTheListWasReadRefusesTheSave) {
    customer("00001", "Anne", "1");
    customer("00002", "Bob");
    customer("00003", "Cleo");
    login();
    auto& f = shown(frmCustomers_Report());
    check(f.lvcustam, 2);
    check(f.lvcustam, 3);
    dbl_click_item(f.lvcustam, 2);
    f.txtcustam_name.setText("Bob's Bakery");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("DELETE FROM new_custem1 WHERE custem_code = '00003'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Customer 00003 is not in the customer list");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:1", "00002:0"}));
    EXPECT_EQ(value("select newcustem from new_custem1 where custem_code = '00002'"), "Bob");
    EXPECT_EQ(f.lvcustam.Count(), 2);
    EXPECT_TRUE(f.lvcustam.Item(2).Checked());
    EXPECT_EQ(f.labcus_cod.Caption(), "00002");
    EXPECT_EQ(f.txtcustam_name.Text(), "Bob's Bakery");
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u) << last_box_text();
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:0", "00002:1"}));
    EXPECT_EQ(value("select newcustem from new_custem1 where custem_code = '00002'"), "Bob's Bakery");
}

// Two tills with the list read: a lock another till puts on a customer or
// supplier stays after this till saves a change to another one, and its
// change to a field this till left alone stays too; a field both changed
// refuses this till's save by name, writes nothing, and the quick edit
// shows the party as it now stands.
TEST_F(PartyTest, TwoTillsEditingPartiesKeepEachOthersChanges) {
    struct Twin {
        const char* who;
        std::function<ui::Form&()> open;
        const char* table;
        const char* code;
        const char* name;
    };
    const Twin twins[] = {
        {"Customer", [&]() -> ui::Form& { return shown(frmCustomers_Report()); }, "new_custem1", "custem_code",
         "newcustem"},
        {"Supplier", [&]() -> ui::Form& { return shown(frmsupply_report()); }, "supplier1", "supplier_code",
         "supplier_name"},
    };
    login();
    database::conn().exec("UPDATE pre_print SET rs = '1 - Yes'");
    database::conn().exec("UPDATE pre_edit SET rs = '1 - Yes'");
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.who);
        for (const char* code : {"00001", "00002", "00003"}) {
            if (std::string(t.who) == "Customer") customer(code, std::string("P") + code);
            else supplier(code, std::string("P") + code);
        }
        auto& w = static_cast<party::PartyReportWindow&>(t.open());
        auto rows = [&] {
            return column(std::string("select chack || ':' || ") + t.name + " from " + t.table + " order by srno");
        };
        db::Connection other;
        other.open("DSN=" + database::dsn_name);
        const std::string where = std::string(" WHERE ") + t.code + " = '00003'";
        dbl_click_item(w.list, 2);
        other.exec(std::string("UPDATE ") + t.table + " SET chack = '1'" + where);
        other.exec(std::string("UPDATE ") + t.table + " SET cite = 'Quay' WHERE " + t.code + " = '00002'");
        w.name_box.setText("Bob");
        click(w.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(rows(), (Strings{"0:P00001", "0:Bob", "1:P00003"}));
        EXPECT_EQ(value(std::string("select cite from ") + t.table + " WHERE " + t.code + " = '00002'"), "Quay");
        EXPECT_TRUE(w.list.Item(3).Checked());

        dbl_click_item(w.list, 3);
        check(w.list, 2);
        w.name_box.setText("Cleo");
        other.exec(std::string("UPDATE ") + t.table + " SET " + t.name + " = 'Clea'" + where);
        click(w.cmdsave);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, std::string(t.who) +
                                       " 00003 was changed at another till: it is shown as it is now; make your "
                                       "change again");
        EXPECT_EQ(boxes()[0].title, "Message");
        EXPECT_EQ(rows(), (Strings{"0:P00001", "0:Bob", "1:Clea"}));
        EXPECT_EQ(w.code_label.Caption(), "00003");
        EXPECT_EQ(w.name_box.Text(), "Clea");
        EXPECT_TRUE(w.list.Item(2).Checked());
        w.name_box.setText("Cleo");
        click(w.cmdsave);
        EXPECT_EQ(boxes().size(), 1u) << last_box_text();
        EXPECT_EQ(rows(), (Strings{"0:P00001", "1:Bob", "1:Cleo"}));
        w.Unload();
        settle();
        ui::clear_shown_boxes();
    }
}

TEST_F(PartyTest, AFailedSaveLeavesEveryRowAsItWas) {
    customer("00001", "Anne");
    customer("00002", "Bob");
    customer("00003", "Cleo");
    database::conn().execute("CREATE TRIGGER refuse BEFORE UPDATE ON new_custem1 WHEN NEW.custem_code = '00003' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    login();
    auto& f = shown(frmCustomers_Report());
    check(f.lvcustam, 2);
    check(f.lvcustam, 3);
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(flags(), (std::vector<std::string>{"00001:0", "00002:0", "00003:0"}));
    EXPECT_TRUE(f.lvcustam.Item(2).Checked());  // the list is kept as it was
    EXPECT_TRUE(f.lvcustam.Item(3).Checked());
}

TEST_F(PartyTest, PrintMirrorsTheListAndEmptiesTheTable) {
    customer("00001", "Anne's");
    customer("00002", "Bob", "1");
    sale("00012", "00001", "2024/03/05", "1,250.00");
    database::conn().execute("CREATE TABLE seen (srno, Code, Customer, total, last)");
    // what the table held when the print emptied it
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON report_custam BEGIN INSERT INTO seen VALUES "
                   "(OLD.srno, OLD.Code, OLD.Customer, OLD.[Total Sales], OLD.[Last Date Sold]); END");
    login();
    auto& f = shown(frmCustomers_Report());
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select srno || '|' || Code || '|' || Customer || '|' || total || '|' || last from seen"),
              (std::vector<std::string>{"1|00001|Anne's|1250|05/03/2024", "2|00002|Bob|0|"}));
    EXPECT_EQ(count("report_custam"), 0);
    EXPECT_EQ(f.cr2.formulas[0], "fname='Joe''s Corner'");
    EXPECT_EQ(f.cr2.formulas[1], "frange='29/02/2024   To   31/03/2024'");
    EXPECT_TRUE(f.cr2.window_maximized);

    // a failed run still leaves the table empty
    std::filesystem::remove(std::string(getenv("TAVRIN_ROOT")) + "/Report/custam_report.tpl");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("report_custam"), 0);
}

TEST_F(PartyTest, LayoutFollowsTheMainWindow) {
    login();
    auto& f = shown(frmCustomers_Report());
    EXPECT_EQ(f.Width(), frmmen().Width());
    EXPECT_EQ(f.Height(), frmmen().Height() - 500);
    const float L = f.lvcustam.Width();
    EXPECT_EQ(L, f.Width() - 400);
    EXPECT_FLOAT_EQ(f.lvcustam.ColumnWidth(2), 2 * L / 12);
    EXPECT_FLOAT_EQ(f.txtcustam_name.Left(), f.lvcustam.ColumnLeft(2));
    EXPECT_FLOAT_EQ(f.txtcustam_name.Width(), f.lvcustam.ColumnWidth(2));
    // 1366 pixels are 20490 twips: no narrow adjustment
    EXPECT_EQ(f.labtotall_custem.Width(), 2000);
    f.Unload();
    settle();
    frmmen().setWindowState(ui::vbNormal);
    frmmen().Move(0, 0, 15000, 10000);
    auto& g = shown(frmCustomers_Report());
    ASSERT_LT(g.Width(), 15500);
    EXPECT_EQ(g.labtotall_custem.Width(), 1850);
    EXPECT_EQ(g.lablocked_Customers1.Width(), 1850);
    EXPECT_EQ(g.cmbnext_m.FontSize(), 10);
}

// A party's turnover of ten digits that left out a figure no reader can
// use, on a 1366-pixel screen: in both twins the marked cells are drawn
// whole (none cut short with an ellipsis) and every column stays in the
// list's width.
TEST_F(PartyTest, MarkedTenDigitFiguresAreShownWholeInBothTwins) {
    rt::set_clock(rt::DateTime{D(2024, 2, 29), {10, 0, 0}});
    customer("0001", "Joe");
    supplier("0001", "Acme");
    for (const auto& [no, net] : {std::pair{"00001", "1000000000"}, {"00002", "160.99"}, {"00003", "0"}}) {
        sale(no, "0001", "2024/02/10", net);
        purchase(no, "0001", "2024/02/10", net);
    }
    write_unchecked("UPDATE sale_invoice SET net_sale_amount = 'abc' WHERE sales_invoice = '00003';"
                    "UPDATE purchase SET Total_amount = 'abc' WHERE purchse_code = '00003'");
    login();
    database::conn().exec("UPDATE pre_print SET rs = '1 - Yes'");
    database::conn().exec("UPDATE pre_edit SET rs = '1 - Yes'");
    const std::function<ui::ListView&()> lists[] = {
        []() -> ui::ListView& { return shown(frmCustomers_Report()).lvcustam; },
        []() -> ui::ListView& { return shown(frmsupply_report()).lvsupply; }};
    for (const auto& open : lists) {
        ui::ListView& lv = open();
        SCOPED_TRACE(lv.Name());
        ASSERT_EQ(lv.Count(), 1);
        EXPECT_EQ(lv.Item(1).SubItem(5), "1,000,000,160.99 (incomplete)");
        EXPECT_EQ(lv.Item(1).SubItem(6), "83,333,346.75 (incomplete)");
        EXPECT_EQ(cut_cells(lv), std::vector<std::string>{});
        EXPECT_LE(lv.ColumnLeft(8) + lv.ColumnWidth(8), lv.Width());
    }
}

TEST_F(PartyTest, TheMainWindowOpensItAndExitClosesIt) {
    login();
    when_modal("frmCustomers_Report", [](ui::Form&) {
        EXPECT_EQ(frmCustomers_Report().labname.Caption(), "Joe's Corner");
        click(frmCustomers_Report().cmdexit);
    });
    database::conn().exec("INSERT INTO pre_dis (Srno, username, rc) VALUES (1, 'Admin', '2 - Display')");
    click(frmmen().cmdcustomers_report);
    EXPECT_FALSE(frmCustomers_Report_loaded());
}

}  // namespace

// Pictures of both twins for docs/screens/, made only when TAVRIN_SCREENS_DIR
// names a folder:
//   TAVRIN_SCREENS_DIR=$PWD/docs/screens build/tests/test_party_reports --gtest_filter=*Screens*
class PartyScreens : public PartyTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("TAVRIN_SCREENS_DIR");
        if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
        out_ = d;
        PartyTest::SetUp();
    }
    std::string out_;
};

TEST_F(PartyScreens, Twins) {
    const char* names[] = {"Anne Perera", "Bob's Bakery", "Cleo Stores", "Dinesh Traders", "Eva Mart"};
    for (int i = 0; i < 5; ++i) {
        const std::string code = "0000" + std::to_string(i + 1);
        customer(code, names[i], i == 2 ? "1" : "0");
        supplier(code, names[i], i == 3 ? "1" : "0");
        sale("0001" + std::to_string(i), code, "2024/03/1" + std::to_string(i), std::to_string(1250 * (i + 1)) + ".50");
        purchase("0002" + std::to_string(i), code, "2024/03/0" + std::to_string(i + 1), std::to_string(900 * (i + 2)));
    }
    login("1 - Yes", "1 - Yes");
    database::conn().exec("UPDATE pre_print SET rs = '1 - Yes'");
    database::conn().exec("UPDATE pre_edit SET rs = '1 - Yes'");
    frmCustomers_Report().Show();
    dbl_click_item(frmCustomers_Report().lvcustam, 2);
    settle();
    std::string error;
    EXPECT_TRUE(ui::screenshot("frmCustomers_Report", out_ + "/frmCustomers_Report.png", error)) << error;
    frmsupply_report().Show();
    settle();
    EXPECT_TRUE(ui::screenshot("frmsupply_report", out_ + "/frmsupply_report.png", error)) << error;
}

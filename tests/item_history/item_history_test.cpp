// The item movement history with its cover box, and the reorder window with
// its three views, supplier search flag and printed list.
#include <cstdlib>
#include <functional>
#include <filesystem>

#include "form/common/Misc.h"
#include "form/core/frmmen.h"
#include "form/domain/item_movements.h"
#include "form/masters/frmnew_item.h"
#include "form/masters/frmsupply_search.h"
#include "form/reports/frmitem_trance_report.h"
#include "form/stock/frmitem_histery.h"
#include "form/stock/frmitem_inventry.h"
#include "form/stock/frmreoder_item.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"
#include "platform/ui/screenshot.h"
#include "support/ui_harness.h"

using namespace testing_support;

namespace {

using Strings = std::vector<std::string>;

class StockTest : public UiTest {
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
    }
    void TearDown() override {
        ui::reset_forms();
        ui::set_screen_size(0, 0);
        devices::set_installed_printers(std::nullopt);
        UiTest::TearDown();
    }
    void login(const std::string& rroi = "1 - Yes") {
        database::conn().exec("INSERT INTO pre_print (srno, username, rroi, ri, rit) VALUES (1, 'Admin', ?, '1', '1')",
                              rroi);
        database::conn().exec("INSERT INTO pre_edit (srno, username, ri) VALUES (1, 'Admin', '1')");
        frmmen().Show();
        testing_support::start_session("Admin");
        settle();
    }
    void item(const std::string& code, const std::string& name, const std::string& qty, const std::string& rol,
              const std::string& roq = "10", const std::string& cost = "4") {
        database::conn().exec(
            "INSERT INTO new_item1 (Item_code, New_item, Sell_rate, ROL_Qty, Ro_Qty, Cost_rate, lock) "
            "VALUES (?, ?, 10, ?, ?, ?, '0')",
            code, name, rol, roq, cost);
        database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) "
                    "VALUES (?, ?, ?, '0', 10, ?)",
                    code, name, qty, cost);
    }
    void supplier(const std::string& code, const std::string& name) {
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                    "VALUES (?, ?, '', '', '', '0')",
                    code, name);
    }
    void purchase(const std::string& no, const std::string& supp, const std::string& code, const std::string& qty,
                  const std::string& cost, const std::string& date, const std::string& time = "09:00:00",
                  const std::string& sih = "0") {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, pur_cost, pur_qty, Total_amount, "
            "sih, avg, [date], [time]) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, ?)",
            no, supp, code, cost, qty, sih, date, time);
    }
    void sale(const std::string& no, const std::string& code, const std::string& qty, const std::string& date,
              const std::string& time, const std::string& sih) {
        database::conn().exec(
            "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_rate, sale_qty, net_sale_amount, "
            "sih, avg_cost, [date], [time]) VALUES (?, '00001', ?, 1, ?, 0, ?, 0, ?, ?)",
            no, code, qty, sih, date, time);
    }
    static Strings row(ui::ListView& lv, int i, int columns) {
        Strings out{lv.Item(i).Text()};
        for (int s = 1; s < columns; ++s) out.push_back(lv.Item(i).SubItem(s));
        return out;
    }
};

TEST_F(StockTest, HistoryListsMovementsOldestFirst) {
    item("00101", "Soap", "5", "2");
    purchase("00007", "0001", "00101", "12", "4", "2024/03/02", "09:00:00", "3");
    sale("00042", "00101", "2", "2024/03/01", "18:00:00", "5");
    sale("00043", "00101", "1", "2024/03/02", "09:00:00", "15");
    login();
    auto& h = frmitem_histery();
    h.labcha1.setCaption("4");
    h.Show();
    settle();
    type(h.txtitem_code, "00101");
    enter(h);
    EXPECT_EQ(h.labitem_name.Caption(), "Soap");
    ASSERT_EQ(h.lvitem.Count(), 3);
    EXPECT_EQ(row(h.lvitem, 1, 12),
              (Strings{"01/03/2024", "18:00:00", "00042", "", "", "", "2     ", "20240301180000", "", "", "", "5     "}));
    // equal time: the purchase (read first) before the sale
    EXPECT_EQ(h.lvitem.Item(2).SubItem(4), "00007");
    EXPECT_EQ(h.lvitem.Item(2).SubItem(9), "12     ");
    EXPECT_EQ(h.lvitem.Item(3).SubItem(2), "00043");
    EXPECT_TRUE(h.lvitem.Item(3).Selected());  // the newest movement chosen
    EXPECT_EQ(h.lvitem.ColumnWidth(8), 0);

    // leaving the box lists the bare values
    focus(h.cmdexit);
    EXPECT_EQ(h.lvitem.Item(1).SubItem(6), "2");
    EXPECT_EQ(h.lvitem.Item(1).SubItem(11), "5");

    // an unknown code: leaving the box says "no data" and changes nothing
    h.txtitem_code.setText("00999");
    focus(h.txtitem_code);
    focus(h.cmdexit);
    EXPECT_EQ(box_texts(), Strings{"no data"});
    EXPECT_EQ(h.lvitem.Count(), 3);
    EXPECT_EQ(h.txtitem_code.Text(), "00999");
    // ... and Enter says so, empties the box and the list, keeps the name
    focus(h.txtitem_code);
    enter(h);
    EXPECT_EQ(boxes().back().text, "Invaild Item No");
    EXPECT_EQ(boxes().back().title, "Message");
    EXPECT_EQ(h.txtitem_code.Text(), "");
    EXPECT_EQ(h.lvitem.Count(), 0);
    EXPECT_EQ(h.labitem_name.Caption(), "Soap");
    type(h.txtitem_code, "a-1.");
    EXPECT_EQ(h.txtitem_code.Text(), "1");
}

// Every movement of the item is in its history: a line another tool left
// without a date (NULL) is listed first, its date empty, in the
// order purchases, supplier returns, sales, sales returns; the item's
// transactions of a date range hold only the dated lines.
TEST_F(StockTest, HistoryListsALineWithoutADateFirst) {
    item("00101", "Soap", "5", "2");
    purchase("00007", "0001", "00101", "12", "4", "2024/03/02", "09:00:00", "17");
    sale("00042", "00101", "2", "2024/03/01", "18:00:00", "5");
    sale("00043", "00101", "1", "2024/03/02", "10:00:00", "16");
    write_unchecked(
        "UPDATE sale_invoice SET [date] = NULL WHERE sales_invoice = '00043';"
        "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, sih, avg12, [date], [time]) "
        "VALUES ('00003', '00101', '00042', 1, 6, 0, NULL, NULL);"
        "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, sih, avg, [date], [time]) "
        "VALUES ('00004', '00101', '00007', 2, 15, 0, NULL, '11:00:00')");
    login();
    auto& h = frmitem_histery();
    h.labcha1.setCaption("4");
    h.Show();
    settle();
    type(h.txtitem_code, "00101");
    enter(h);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    ASSERT_EQ(h.lvitem.Count(), 5);
    // date, time, sales invoice, sales return, purchase, supplier return
    Strings firsts;
    for (int i = 1; i <= 5; ++i) {
        const Strings r = row(h.lvitem, i, 6);
        std::string shown;
        for (const std::string& cell : r) shown += cell + "|";
        firsts.push_back(shown);
    }
    EXPECT_EQ(firsts, (Strings{"|11:00:00||||00004|", "|10:00:00|00043||||", "|||00003|||", "01/03/2024|18:00:00|00042||||",
                               "02/03/2024|09:00:00|||00007||"}));
    EXPECT_EQ(h.lvitem.Item(3).SubItem(8), "1     ");  // the return's quantity

    const auto range = item_movements::item_movements("00101", rt::Date{2024, 1, 1}, rt::Date{2024, 12, 31});
    EXPECT_EQ(range.lines.size(), 2u);
}

// A time is shown by the one reading of stored times, the reports' and
// `--check`'s: in another form it reads as the time it names ("7:05",
// "2026/03/04 13:05"), and a text it does not read ("1:05 PM", "7:5",
// "25:00") is shown as stored, as a date no form reads is (the history
// showed "1:05 PM" empty while the lists showed it as 13:05).
TEST_F(StockTest, HistoryShowsATimeByTheOneReadingAndOneItCannotReadAsStored) {
    item("00101", "Soap", "5", "2");
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"1:05 PM", "1:05 PM"}, {"7:5", "7:5"},           {"25:00", "25:00"},
        {"7:05", "07:05:00"},   {"2026/03/04 13:05", "13:05:00"}, {"09:15:00", "09:15:00"},
    };
    int day = 0;
    for (const auto& c : cases) {
        const std::string number = "0004" + std::to_string(++day);
        sale(number, "00101", "1", "2024/03/0" + std::to_string(day), "09:00:00", "5");
        write_unchecked("UPDATE sale_invoice SET [time] = '" + std::string(c.stored) + "' WHERE sales_invoice = '" +
                        number + "'");
    }
    login();
    auto& h = frmitem_histery();
    h.labcha1.setCaption("4");
    h.Show();
    settle();
    type(h.txtitem_code, "00101");
    enter(h);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    ASSERT_EQ(h.lvitem.Count(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(h.lvitem.Item(int(i) + 1).SubItem(1), cases[i].shown) << cases[i].stored;
}

TEST_F(StockTest, CoverBoxOfEachCaller) {
    item("00101", "Soap", "5", "2");
    login();
    struct Caller {
        const char* code;
        std::function<ui::Form&()> window;
    } callers[] = {{"1", []() -> ui::Form& { return frmitem_inventry(); }},
                   {"2", []() -> ui::Form& { return frmnew_item(); }},
                   {"3", []() -> ui::Form& { return frmreoder_item(); }},
                   {"4", []() -> ui::Form& { return frmitem_trance_report(); }}};
    for (const auto& c : callers) {
        ui::Form& w = c.window();
        w.Show();
        settle();
        auto& h = frmitem_histery();
        h.labcha1.setCaption(c.code);
        h.Show();
        settle();
        ui::Control* box = w.control("txtcha");
        ASSERT_NE(box, nullptr) << c.code;
        when_modal("frmitem_search", [&](ui::Form& s) {
            EXPECT_EQ(box->Left(), 0);
            EXPECT_EQ(box->Width(), w.Width()) << c.code;
            EXPECT_EQ(box->Height(), w.Height());
            EXPECT_EQ(h.Opacity(), 100);
            EXPECT_EQ(win_alpha, 100);
            click(*s.control("cmdexit"));
        });
        click(h.cmditem_seach);
        EXPECT_EQ(box->Width(), 0) << c.code;
        EXPECT_EQ(box->Height(), 0);
        EXPECT_EQ(h.Opacity(), 255);
        EXPECT_EQ(win_alpha, 255);
        h.Unload();
        w.Unload();
        settle();
    }
    // F1: the main window's overlay, collapsed again by the restore
    auto& h = frmitem_histery();
    h.Show();
    settle();
    when_modal("frmitem_search", [&](ui::Form& s) {
        EXPECT_GT(frmmen().tpicha.Width(), 0);
        click(*s.control("cmdexit"));
    });
    focus(h.txtitem_code);
    press(h, 112);
    EXPECT_EQ(frmmen().tpicha.Width(), 0);
    EXPECT_EQ(h.Opacity(), 255);
}

TEST_F(StockTest, ReorderViews) {
    item("00101", "Soap", "5", "5", "10", "4");     // at its level: listed, bought from Acme
    item("00102", "Rice", "6", "5");                // above: not listed
    item("00103", "Tea", "1", "5", "3", "2.5");     // never purchased: red, Cost_rate
    item("00104", "Salt", "0", "2", "2", "1");      // newest purchase from Best
    supplier("0001", "Acme");
    supplier("0002", "Best");
    purchase("00001", "0002", "00101", "4", "3.5", "2024/02/01");
    purchase("00002", "0001", "00101", "8", "6.25", "2024/03/01");
    purchase("00003", "0001", "00104", "1", "1", "2024/02/01");
    purchase("00004", "0002", "00104", "2", "6.25", "2024/03/02");
    login();
    auto& f = frmreoder_item();
    f.Show();
    settle();
    auto& lv = f.lvreoder;
    EXPECT_EQ(f.labcha.Caption(), "1");
    ASSERT_EQ(lv.Count(), 3);
    EXPECT_EQ(row(lv, 1, 9), (Strings{"  00101", "  Soap", "  Acme", "5     ", "01/03/2024", "8     ", "6.25  ",
                                      "10     ", "62.50   "}));
    EXPECT_EQ(row(lv, 2, 9), (Strings{"  00103", "  Tea", "", "1     ", "", "", "2.5  ", "3     ", "7.50   "}));
    EXPECT_EQ(lv.Item(2).ForeColor(), 255);
    EXPECT_EQ(lv.Item(2).SubItemForeColor(8), 255);
    EXPECT_EQ(f.labon_of_item.Caption(), "3");
    EXPECT_EQ(f.labon_of_suppy.Caption(), "2");
    EXPECT_EQ(f.labsih.Caption(), "6");
    EXPECT_EQ(f.lablast_pur_qtr.Caption(), "10");
    EXPECT_EQ(f.lablast_pur_rate.Caption(), "15.00");
    EXPECT_EQ(f.labro_qty.Caption(), "15");
    EXPECT_EQ(f.labamount.Caption(), "82.5");

    // the range view: no blanks after a never-purchased rate
    f.labfrange.setText("00102");
    f.lablrange.setText("00103");
    click(f.cmdSet);
    EXPECT_EQ(f.labcha.Caption(), "2");
    ASSERT_EQ(lv.Count(), 1);
    EXPECT_EQ(lv.Item(1).SubItem(6), "2.5");

    // the supplier view: only the newest purchase counts; the plain product
    type(f.txtcode, "0002");
    enter(f);
    EXPECT_EQ(f.labcha.Caption(), "3");
    ASSERT_EQ(lv.Count(), 1);
    EXPECT_EQ(lv.Item(1).Text(), "  00104");
    EXPECT_EQ(lv.Item(1).SubItem(8), "12.5");
    EXPECT_EQ(f.txtsupply.Text(), "Best");
    // Enter in an empty box lists every item again
    f.txtcode.setText("");
    focus(f.txtcode);
    enter(f);
    EXPECT_EQ(lv.Count(), 3);
}

// Reorder totals of ten digits that left out a rate no reader can use, on
// a 1366-pixel screen: each drawn whole, a marked one with its mark under
// its figure, in the totals' own type.
TEST_F(StockTest, MarkedTenDigitReorderTotalsAreDrawnWhole) {
    item("00101", "Soap", "1", "5", "5");
    item("00102", "Salt", "1", "5", "5");
    supplier("0001", "Acme");
    purchase("00001", "0001", "00101", "1", "1000000000", "2024/03/01");
    purchase("00002", "0001", "00102", "1", "1", "2024/03/01");
    write_unchecked("UPDATE purchase SET pur_cost = 'abc' WHERE purchse_code = '00002'");
    login();
    auto& f = frmreoder_item();
    f.Show();
    settle();
    ASSERT_EQ(f.lvreoder.Count(), 2);
    EXPECT_EQ(f.lablast_pur_rate.Caption(), "1,000,000,000.00 (incomplete)");
    EXPECT_EQ(f.labamount.Caption(), "5000000000 (incomplete)");
    for (ui::Label* l : {&f.labsih, &f.lablast_pur_qtr, &f.lablast_pur_rate, &f.labro_qty, &f.labamount}) {
        SCOPED_TRACE(l->Name() + " " + l->Caption());
        EXPECT_EQ(drawn_whole_in_lines(*l, 2), "");
        EXPECT_FLOAT_EQ(l->ShownFontSize(), f.labon_of_item.ShownFontSize());
    }
}

TEST_F(StockTest, SupplierSearchFlag) {
    item("00101", "Soap", "5", "5");
    supplier("0001", "Acme");
    purchase("00002", "0001", "00101", "8", "6.25", "2024/03/01");
    login();
    auto& f = frmreoder_item();
    f.Show();
    settle();
    // a pick writes the code, lists once and empties the flag
    when_modal("frmsupply_search", [](ui::Form&) {
        auto& s = frmsupply_search();
        ASSERT_GE(s.lvSupplier.Count(), 1);
        dbl_click_item(s.lvSupplier, 1);
    });
    click(f.cmdsuppli_seach);
    EXPECT_EQ(f.txtcode.Text(), "0001");
    EXPECT_EQ(f.labb.Caption(), "");
    EXPECT_EQ(f.labcha.Caption(), "3");
    EXPECT_EQ(f.lvreoder.Count(), 1);
    EXPECT_EQ(win_alpha, 255);
    // typing now rebuilds nothing until Enter
    f.labcha.setCaption("x");
    type(f.txtcode, "9");
    EXPECT_EQ(f.labcha.Caption(), "x");
    // after the search's Exit every keystroke rebuilds
    when_modal("frmsupply_search", [](ui::Form&) { click(frmsupply_search().cmdexit); });
    click(f.cmdsuppli_seach);
    EXPECT_EQ(f.labb.Caption(), "1");
    type(f.txtcode, "1");
    EXPECT_EQ(f.labcha.Caption(), "3");
    EXPECT_EQ(f.lvreoder.Count(), 0);
}

TEST_F(StockTest, ReorderPrint) {
    item("00101", "Soap's", "5", "5", "10", "4");
    item("00103", "Tea", "1", "5", "3", "2.5");
    supplier("0001", "Acme");
    purchase("00002", "0001", "00101", "8", "6.25", "2024/03/01");
    database::conn().execute("CREATE TABLE seen (srno, code, item, amount)");
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON Report_reoder_qty BEGIN INSERT INTO seen VALUES "
                   "(OLD.Srno, OLD.Item_Code, OLD.Item, OLD.Amount); END");
    login();
    auto& f = frmreoder_item();
    f.Show();
    settle();
    f.labfrange.setText("00101");
    f.lablrange.setText("00150");
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select srno || '|' || code || '|' || item || '|' || amount from seen"),
              (Strings{"1|  00101|  Soap's|62.5", "2|  00103|  Tea|7.5"}));
    EXPECT_EQ(count("Report_reoder_qty"), 0);
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Reoder_item.rpt");
    EXPECT_EQ(f.cr2.formulas[0], "fnaame='Joe''s Corner'");
    EXPECT_EQ(f.cr2.formulas[1], "frange='00101   To   00150'");
    // every item is listed: no range over them; the amount total as the window shows it
    ASSERT_FALSE(report::printed_jobs().empty());
    std::string text = report::printed_jobs().back().text;
    EXPECT_EQ(text.find("00101   To   00150"), std::string::npos) << text;
    EXPECT_EQ(f.labamount.Caption(), "70");
    EXPECT_NE(text.find("70.00\n"), std::string::npos) << text;
    click(f.cmdSet);
    // boxes changed after the range was listed: the heading names the listed range
    f.labfrange.setText("00102");
    f.lablrange.setText("00102");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Reoder_item_ivn.rpt");
    EXPECT_EQ(f.cr2.formulas[1], "frange='00101   To   00150'");
    type(f.txtcode, "0001");
    enter(f);
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.report_file, "D:\\tavrin\\Report\\Reoder_item_cus.rpt");
    EXPECT_EQ(f.cr2.formulas[1], "frange='Acme'");
    text = report::printed_jobs().back().text;
    EXPECT_NE(text.find("Acme"), std::string::npos) << text;
    EXPECT_NE(text.find("62.50\n"), std::string::npos) << text;
    // a supplier with no item due: no earlier supplier's name over the empty list
    f.txtcode.setText("0009");
    focus(f.txtcode);
    enter(f);
    EXPECT_EQ(f.lvreoder.Count(), 0);
    EXPECT_EQ(f.txtsupply.Text(), "");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(f.cr2.formulas[1], "frange=''");
    std::filesystem::remove(std::string(std::getenv("TAVRIN_ROOT")) + "/Report/Reoder_item_cus.tpl");
    click(f.cmdprint);
    close_previews();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("Report_reoder_qty"), 0);
}

// The print takes the rows as the list computed them: a stock in hand or a
// rate the list could not read goes to paper as unknown (a rate left
// empty printed as .00, a lettered stock as its letters cut short), an
// amount it could not know too, and the total of amounts says it left it
// out; a last purchase the item never had stays empty.
TEST_F(StockTest, ReorderPrintSaysUnknownWhereTheListCouldNotRead) {
    item("00101", "Soap", "5", "10", "4", "6");
    item("00102", "Rice", "5", "10", "4", "6");
    item("00103", "Tea", "5", "10", "4", "6");
    write_unchecked("UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '00102';"
                    "UPDATE new_item1 SET Cost_rate = NULL WHERE Item_code = '00103'");
    login();
    auto& f = frmreoder_item();
    f.Show();
    settle();
    ASSERT_EQ(f.lvreoder.Count(), 3);
    click(f.cmdprint);
    close_previews();
    ASSERT_FALSE(report::printed_jobs().empty());
    const std::string text = report::printed_jobs().back().text;
    const auto line = [&text](const std::string& part) {
        const auto at = text.find(part);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(line("Rice").find("unknown"), std::string::npos) << text;  // its stock
    EXPECT_EQ(line("Rice").find("abc"), std::string::npos) << text;
    EXPECT_NE(line("Rice").find("24.00"), std::string::npos) << text;  // 4 x 6, known
    EXPECT_EQ(line("Tea").find(".00"), std::string::npos) << text;     // its rate and amount unknown
    EXPECT_NE(line("Tea").find("unknown"), std::string::npos) << text;
    EXPECT_NE(line("Items:").find("48.00 (incomplete)"), std::string::npos) << text;
}

TEST_F(StockTest, ReorderPrintRight) {
    struct Case {
        std::string rroi;
        bool on, no_data;
    } cases[] = {{"1 - Yes", true, false}, {"3", true, false}, {"2 - No", false, false}};
    for (const auto& c : cases) {
        database::conn().exec("DELETE FROM pre_print");
        database::conn().exec("DELETE FROM pre_edit");
        login(c.rroi);
        EXPECT_EQ(frmreoder_item().cmdprint.Enabled(), c.on) << c.rroi;
        frmreoder_item().Unload();
        settle();
    }
    database::conn().exec("DELETE FROM pre_print");
    boxes().clear();
    EXPECT_FALSE(frmreoder_item().cmdprint.Enabled());
    EXPECT_EQ(box_texts(), Strings{"no data"});
    EXPECT_EQ(frmreoder_item().labcha.Caption(), "1");  // the load went on
}

// Pictures for docs/screens/, made only when TAVRIN_SCREENS_DIR names a folder.
TEST_F(StockTest, Screens) {
    const char* d = std::getenv("TAVRIN_SCREENS_DIR");
    if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
    item("00101", "Soap", "5", "5", "10", "4");
    item("00103", "Tea 100g", "1", "5", "3", "2.5");
    item("00104", "Sugar 1kg", "0", "2", "20", "1");
    supplier("0001", "Acme Traders");
    supplier("0002", "Best Wholesale");
    purchase("00002", "0001", "00101", "8", "6.25", "2024/03/01", "09:00:00", "2");
    purchase("00004", "0002", "00104", "24", "210", "2024/03/02", "11:00:00", "0");
    sale("00042", "00101", "2", "2024/03/01", "18:00:00", "7");
    sale("00043", "00101", "3", "2024/03/03", "10:15:00", "10");
    login();
    frmreoder_item().Show();
    settle();
    std::string error;
    EXPECT_TRUE(ui::screenshot("frmreoder_item", std::string(d) + "/frmreoder_item.png", error)) << error;
    auto& h = frmitem_histery();
    h.Show();
    settle();
    type(h.txtitem_code, "00101");
    enter(h);
    settle();
    EXPECT_TRUE(ui::screenshot("frmitem_histery", std::string(d) + "/frmitem_histery.png", error)) << error;
}

}  // namespace

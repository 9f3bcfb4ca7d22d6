// The sale window's saves: the invoice written whole or not at all, the
// drawer and the receipt after it, the next number, the per-invoice backup,
// the hand-off to the cash-tender window and the held sale.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include <QApplication>
#include <QWidget>

#include "form/domain/session.h"
#include "form/core/frmmen.h"
#include "form/domain/stock_item.h"
#include "form/common/save_refused.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/doc_number.h"
#include "form/reports/period_figures.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_counter.h"
#include "platform/devices/printers.h"
#include "platform/rt/action.h"
#include "platform/db/disk.h"
#include "platform/server/backup_disk.h"
#include "platform/server/files.h"
#include "sale_support.h"
#include "support/full_disk.h"
#include "support/short_write.h"
#include "platform/report/engine.h"
#include "platform/report/print_watch.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A saved invoice 00001 of the first customer without discount and no
// lines yet, by `user`.
sale_posting::SaleDocument sale_document(const std::string& user) {
    // strings moved in, not literals copied: GCC 12 at -O3 took the copy of
    // a literal into a field for one of unbounded size
    using namespace std::string_literals;
    sale_posting::SaleDocument d;
    d.number = "00001"s;
    d.customer = "00001"s;
    d.discount = "0"s;
    d.layout = "17"s;
    d.tag = "sales1_save"s;
    d.user = user;
    d.date = {2026, 12, 12};
    d.time = {10, 0, 0};
    return d;
}

class SaleSave : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        drawer_ = dir_.file("lpt1");
        std::ofstream(drawer_).flush();  // the port exists; a pulse overwrites it
        setenv("TAVRIN_LPT1", drawer_.c_str(), 1);
        login();
    }
    void TearDown() override {
        unsetenv("TAVRIN_LPT1");
        SaleTest::TearDown();
    }
    std::string drawer_bytes() {
        std::ifstream in(drawer_, std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string out;
        for (unsigned char c : b) {
            if (!out.empty()) out += ',';
            out += std::to_string(c);
        }
        return out;
    }
    void backup_option(const std::string& kept) {
        fs::create_directories(dir_.file("bak1"));
        fs::create_directories(dir_.file("bak2"));
        database::conn().exec(
            "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
            "auto_time, Auto_file) VALUES (?, ?, '', '1 - Yes', ?, '', '', '', '')",
            dir_.file("bak1"), dir_.file("bak2"), kept);
    }
    Strings rows() {
        return column("SELECT item || '|' || sale_qty || '|' || sih || '|' || amount || '|' || wfrom || '|' || "
                      "sales_invoice || '|' || cu_code FROM sale_invoice WHERE item <> '45x' ORDER BY srno");
    }
    // Invoice 00001 of customer 00001 at 10:00 on 2026/12/12, no
    // discount, without lines.
    static sale_posting::SaleDocument document() { return sale_document("Admin"); }
    std::string drawer_;
    Strings batches(const std::string& code) {
        return column("SELECT pur_qty FROM stock_replas WHERE item_code = '" + code + "' ORDER BY srno");
    }
};

// ---- receipt layout ------------------------------------------------------------

TEST_F(SaleSave, TheLayoutNumberIsComputedWhenASaveButtonTakesTheFocus) {
    general("NO", "Thank you", "Come again");
    auto& f = open_sale();
    pick(f.cmbcode, "00120");  // an address
    sell("101", "1");          // tax 10 %
    f.lablass_discount.setText("5");
    focus(f.cmdsave);
    EXPECT_EQ(f.labrepor_cc1.Caption(), "16");
    pick(f.cmbcode, "00001");  // no address
    f.lablass_discount.setText("");
    database::conn().execute("UPDATE setting_tax SET total_tax = 0");
    shop::reread_shop();
    f.labtax_amount.setCaption("");
    f.labrepot_cc.setCaption("1");
    focus(f.cmdsave_print);
    EXPECT_EQ(f.labrepor_cc1.Caption(), "17");
    f.labrepot_cc.setCaption("7");
    focus(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Not In Report");
    EXPECT_EQ(boxes()[0].title, "message");
    EXPECT_EQ(f.labrepor_cc1.Caption(), "17");
}

// ---- save ----------------------------------------------------------------------

TEST_F(SaleSave, SaveWritesRowsStockBatchesAndCostInOneGo) {
    invoice_row("00124");
    batch("00120", "3", "10");
    batch("00120", "4", "12.50");
    auto& f = open_sale();
    EXPECT_EQ(f.labseles_invoice.Caption(), "00125");
    pick(f.cmbcode, "00120");
    type(f.txtitemcode, "45");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    enter(f);
    sell("00120", "5");
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {11, 22, 33}});
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT item || '|' || sale_qty || '|' || sih || '|' || amount || '|' || net_sale_amount || "
                     "'|' || tex_amount || '|' || less_discount || '|' || total_qty || '|' || wfrom || '|' || "
                     "cu_code || '|' || [date] || '|' || [time] || '|' || user_name FROM sale_invoice "
                     "WHERE sales_invoice = '00125' ORDER BY srno"),
              (Strings{"45|2|0|60|66|6|0|7|sales1_save|00120|2026/12/12|11:22:33|Admin",
                       "00120|5|20|60|66|6|0|7|sales1_save|00120|2026/12/12|11:22:33|Admin"}));
    EXPECT_EQ(value("SELECT typeof(amount) FROM sale_invoice WHERE sales_invoice = '00125'"), "integer");
    EXPECT_EQ(column("SELECT totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"),
              Strings{"55|5|12.5"});  // the last batch's cost as it stands, never a whole number
    EXPECT_EQ(batches("00120"), (Strings{"0", "2"}));
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00120'"), "15");
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.labcon_qty.Caption(), "0");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00126");
    EXPECT_EQ(f.cmbcode.Text(), "00120");  // no backup option: the customer stays
    EXPECT_TRUE(f.cmdsave.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(drawer_bytes(), "");  // the plain save opens no drawer
}

// A code put into the code box while it has no focus (a screen reader sets
// text so) shows its customer at once; a name put into the name box so moves
// no code: the sale goes to the code, and the name shown becomes its own.
TEST_F(SaleSave, ACodeSetWithoutFocusShowsItsCustomerAndTheSaleGoesToIt) {
    batch("00120", "3", "10");
    auto& f = open_sale();
    ASSERT_EQ(f.ActiveControl(), &f.txtitemcode);
    ASSERT_EQ(f.cmbcustomer.Text(), "Cash Customer");
    f.cmbcode.setText("00120");
    EXPECT_EQ(f.cmbcustomer.Text(), "Alice");
    EXPECT_EQ(f.LABADDRESS.Caption(), " 12 Main St   Town");
    f.cmbcustomer.setText("Bob");
    sell("00120", "1");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT DISTINCT cu_code FROM sale_invoice"), Strings{"00120"});
    EXPECT_EQ(f.cmbcode.Text(), "00120");
    EXPECT_EQ(f.cmbcustomer.Text(), "Alice");
}

TEST_F(SaleSave, BatchesRunOutAndTheNextNumberGrowsPastItsWidth) {
    invoice_row("9");
    database::conn().execute("UPDATE stock1 SET Qty = 9 WHERE Item_code = '00120'");
    batch("00120", "3", "10");
    batch("00120", "4", "12.50");
    auto& f = open_sale();
    EXPECT_EQ(f.labseles_invoice.Caption(), "10");
    sell("00120", "9");
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"), Strings{"80|9|12.5"});
    EXPECT_EQ(batches("00120"), (Strings{"0", "0"}));
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00120'"), "0");
    EXPECT_EQ(f.labseles_invoice.Caption(), "11");
}

// An item on several lines of one invoice: each line's stock in hand is what
// the lines before it left, the batches are walked on from where the last
// line stopped, the stock goes down by every line, the cost row counts them
// all; a line the stock no longer covers, or of an item without its stock
// row, refuses the whole invoice.
TEST_F(SaleSave, AnItemOnSeveralLinesIsTakenLineAfterLine) {
    struct Line {
        const char* code;
        const char* qty;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        bool second_window;  // an emptied batch costs nothing at the end
        Strings sih;         // per row
        const char* tea_stock;
        const char* soap_stock;
        Strings tea_batches, soap_batches;
        const char* cost_row;  // totoa_pur|pur_qty|pur_cost
        const char* refused;   // the message, "" when saved
    };
    const Case cases[] = {
        {"tea, soap, tea", {{"00120", "2"}, {"101", "1"}, {"00120", "3"}}, false,
         {"20", "5", "18"}, "15", "4", {"0", "2"}, {"1"}, "95|6|12.5", ""},
        {"tea twice, both batches used up", {{"00120", "3"}, {"00120", "4"}}, true,
         {"20", "17"}, "13", "5", {"0", "0"}, {"2"}, "80|7|0", ""},
        {"the second line finds less than it needs", {{"00120", "15"}, {"00120", "6"}}, false,
         {}, "20", "5", {"3", "4"}, {"2"}, "", "Minimum Stock Qty ='5'"},
        {"the last unit taken by the first line", {{"101", "5"}, {"101", "1"}}, false,
         {}, "20", "5", {"3", "4"}, {"2"}, "", "Stock Ziro"},
        {"a stock item whose stock row is gone", {{"00120", "2"}, {"102", "1"}}, false,
         {}, "20", "5", {"3", "4"}, {"2"}, "", "Item 102 has no stock row"},
    };
    // an item of the item list whose stock row is gone
    database::conn().exec(
        "INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES ('102', 'Rice', 0, 0)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database::conn().exec("DELETE FROM sale_invoice");
        database::conn().exec("DELETE FROM cost_total");
        database::conn().exec("DELETE FROM doc_number");
        database::conn().exec("DELETE FROM stock_replas");
        database::conn().exec("UPDATE stock1 SET Qty = 20 WHERE Item_code = '00120'");
        database::conn().exec("UPDATE stock1 SET Qty = 5 WHERE Item_code = '101'");
        batch("00120", "3", "10");
        batch("00120", "4", "12.50");
        batch("101", "2", "40");
        sale_posting::SaleDocument d = document();
        d.used_up_batch_costs_nothing = c.second_window;
        for (const Line& l : c.lines) d.lines.push_back({l.code, l.qty, "10", "", ""});
        std::string refused;
        try {
            db::Transaction t(database::conn());
            sale_posting::post_sale(database::conn(), d);
            t.commit();
        } catch (const refusal::SaveRefused& e) {
            refused = e.description;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(column("SELECT sih FROM sale_invoice ORDER BY srno"), c.sih);
        EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00120'"), c.tea_stock);
        EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), c.soap_stock);
        EXPECT_EQ(batches("00120"), c.tea_batches);
        EXPECT_EQ(batches("101"), c.soap_batches);
        EXPECT_EQ(value("SELECT totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"), c.cost_row);
    }
}

// The lines' figures come from the cart with thousands separators and a
// blank after them; the rows store their numbers, written once each (the
// triggers that turn shown text into numbers write a row again), and a
// malformed figure is still refused.
TEST_F(SaleSave, ShownFiguresAreStoredAsTheirNumbersInOneWriteARow) {
    struct Case {
        const char* rate;  // as the cart lists it
        const char* avg;
        const char* stored;  // sale_rate|typeof|avg_cost|typeof
        int writes;          // rows changed by the save, triggers included
        const char* refused;
    };
    // two rows of a non-inventory line, the turn, the number and the cost
    // row (written blank, its triggers turn it into 0s: a second write)
    const Case cases[] = {
        {"1250.00", "0.00", "1250|integer|0|integer", 6, ""},
        {"1,250.00 ", "0.00", "1250|integer|0|integer", 6, ""},
        {"12,345,678.50", "", "12345678.5|real|0|integer", 6, ""},
        {"1,25,0.00", "0.00", "", 0, "not a number the shop can hold: sale_rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        database::conn().exec("DELETE FROM sale_invoice");
        database::conn().exec("DELETE FROM doc_number");
        sale_posting::SaleDocument d = document();
        d.lines = {{"45", "1", c.rate, c.avg, c.avg}, {"45", "1", c.rate, c.avg, c.avg}};
        const auto before = std::stoll(value("SELECT total_changes()"));
        std::string refused;
        try {
            db::Transaction t(database::conn());
            sale_posting::post_sale(database::conn(), d);
            t.commit();
        } catch (const rt::Error& e) {
            refused = e.description;
        }
        if (*c.refused) {
            EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
            EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), "0");
            continue;
        }
        EXPECT_EQ(refused, "");
        EXPECT_EQ(std::stoll(value("SELECT total_changes()")) - before, c.writes);
        EXPECT_EQ(column("SELECT sale_rate || '|' || typeof(sale_rate) || '|' || avg_cost || '|' || "
                         "typeof(avg_cost) FROM sale_invoice ORDER BY srno"),
                  (Strings{c.stored, c.stored}));
    }
}

// ---- the sale's figures, computed from its lines and the shop in force ------------

// The posting's figures from lines, discount and tax rule: the tax on top
// of the total or included in the rates, each figure to the cent.
TEST(SaleFigures, TotalTaxGrossNetAndQuantityComeFromTheLines) {
    struct Case {
        const char* what;
        std::vector<sale_posting::SaleLine> lines;
        const char* discount;
        shop::TaxRule rule;
        const char* expected;  // total|tax|gross|net|qty
    };
    const Case cases[] = {
        {"tax on top", {{"101", "2", "100", "", ""}, {"45", "1", "1,050.00 ", "", ""}}, "50",
         {rt::Currency(10), true}, "1250|125|1375|1325|3"},
        {"tax included in the rates", {{"101", "1", "110", "", ""}}, "0", {rt::Currency(10), false},
         "110|10|110|110|1"},
        {"no rate", {{"101", "0.5", "9.99", "", ""}}, "", {rt::Currency(), false}, "5|0|5|5|0.5"},  // the line shows 5.00
        {"no lines", {}, "0", {rt::Currency(10), true}, "0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = sale_posting::sale_figures(c.lines, rt::Currency::parse(*c.discount ? c.discount : "0"), c.rule);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->total.text() + "|" + f->tax.text() + "|" + f->gross.text() + "|" + f->net.text() + "|" +
                      f->qty.text(),
                  c.expected);
    }
    EXPECT_FALSE(sale_posting::sale_figures({{"101", "two", "100", "", ""}}, rt::Currency(), {}));
    EXPECT_FALSE(sale_posting::sale_figures({{"101", "9999999", "999999999.99", "", ""}}, rt::Currency(), {}));
}

// A tax rate saved at another till counts at this one without a restart: a
// cart shown with the old rate is refused at its save and shown again with
// the new one, which the next save writes; the next sale charges it.
TEST_F(SaleSave, ATaxRateSavedAtAnotherTillIsChargedByTheNextSale) {
    auto& f = open_sale();
    sell("101", "1");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "110.00 ");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '20')");

    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, sale_posting::net_changed_message("110.00 ", rt::Currency(120)));
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), "0");
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(f.labtax_amount.Caption(), "20.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "120.00 ");

    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT amount || '|' || tex_amount || '|' || gross_sell || '|' || net_sale_amount "
                    "FROM sale_invoice"),
              "100|20|120|120");

    other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '5')");
    sell("101", "2");
    EXPECT_EQ(f.labtax_amount.Caption(), "10.00 ");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "210.00 ");
}

// The shop is asked after once in an action of the user (the handlers of
// one key), for what another till saved: the next action sees it, and
// outside any action every use asks.
TEST_F(SaleSave, TheShopIsAskedAfterOncePerActionAndAgainAtTheNext) {
    shop::reread_shop();
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    const auto tax_saved = [&other](const char* rate) {
        other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', ?)",
                   std::string(rate));
    };
    const auto tax_in_force = [] { return shop::tax_rule(*shop::current_shop()).rate.text(); };
    const std::string before = tax_in_force();
    tax_saved("20");
    {
        const rt::ActionScope key;
        EXPECT_EQ(tax_in_force(), "20");  // the action's first use asks
        tax_saved("30");
        EXPECT_EQ(tax_in_force(), "20");  // the same action: not asked again
    }
    {
        const rt::ActionScope next_key;
        EXPECT_EQ(tax_in_force(), "30");
        tax_saved("35");
        {
            const rt::NestedLoopScope modal;  // a modal window's events are actions of their own
            const rt::ActionScope in_modal;
            EXPECT_EQ(tax_in_force(), "35");
        }
        tax_saved("40");
        EXPECT_EQ(tax_in_force(), "40");  // the handler goes on after the modal window as a new action
    }
    tax_saved("45");
    EXPECT_EQ(tax_in_force(), "45");
    tax_saved("50");
    EXPECT_EQ(tax_in_force(), "50");
    EXPECT_NE(before, "50");
}

// The shop is read again only after a settings table it is read from was
// written, at any till: a sale, here or at another till, or a write of
// another table leaves the shop held as it is (the same reading, not read
// again); each settings save at another till is in force at the next action,
// a holder keeps the reading it was handed, and the next sale charges the
// new tax.
TEST_F(SaleSave, OnlyASettingsSaveAnywhereMakesTheShopBeReadAgain) {
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    const auto held = shop::current_shop();
    sale_posting::SaleDocument d = document();
    d.lines.push_back({"101", "1", "100", "", ""});
    d.shown_net = "110.00 ";
    {
        db::Transaction t(other);  // another till's sale
        sale_posting::post_sale(other, d);
        t.commit();
    }
    EXPECT_EQ(shop::current_shop(), held);
    d.number = "00002";
    {
        db::Transaction t(database::conn());  // this till's
        sale_posting::post_sale(database::conn(), d);
        t.commit();
    }
    other.exec("INSERT INTO setting_numer ([Sales Invoice]) VALUES ('00100')");
    other.exec("INSERT INTO setting_backup (Backup1) VALUES ('/tmp')");
    other.exec("UPDATE pre_dis SET se = '3 - Save'");
    {
        const rt::ActionScope key;
        EXPECT_EQ(shop::current_shop(), held);
    }
    EXPECT_EQ(shop::current_shop(), held);

    struct Case {
        const char* what;
        const char* sql;
        std::string (*part)(const shop::Shop&);
        const char* now;
    };
    const Case cases[] = {
        {"the details", "INSERT INTO Setting_detals (Code, Name) VALUES ('1', 'Ann''s Store')",
         [](const shop::Shop& s) { return s.name; }, "Ann's Store"},
        {"the details changed", "UPDATE Setting_detals SET Name = 'Corner Shop'",
         [](const shop::Shop& s) { return s.name; }, "Corner Shop"},
        {"the receipt's lines", "INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thanks', '')",
         [](const shop::Shop& s) { return s.footer1; }, "Thanks"},
        {"the printers", "INSERT INTO setting_print (pos, report, cash) VALUES ('POS-2', '', '')",
         [](const shop::Shop& s) { return s.pos_printer; }, "POS-2"},
        {"the tax", "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '25')",
         [](const shop::Shop& s) { return s.tax_total; }, "25"},
        {"the newest tax row removed", "DELETE FROM setting_tax WHERE srno = (SELECT max(srno) FROM setting_tax)",
         [](const shop::Shop& s) { return s.tax_total; }, "10"},
        {"the cost letters",
         "INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9]) "
         "VALUES ('K','L','M','N','O','P','Q','R','S','T')",
         [](const shop::Shop& s) { return s.cost_letters ? *(*s.cost_letters)[1] : std::string("none"); }, "L"},
        {"the tax again",
         "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '20')",
         [](const shop::Shop& s) { return s.tax_total; }, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = shop::current_shop();
        const std::string was = c.part(*before);
        other.execute(c.sql);
        const rt::ActionScope key;
        const auto now = shop::current_shop();
        EXPECT_NE(now, before);
        EXPECT_EQ(c.part(*now), c.now);
        EXPECT_EQ(c.part(*before), was);  // the reading handed out before stays whole
    }

    auto& f = open_sale();
    sell("101", "1");
    EXPECT_EQ(f.labtax_amount.Caption(), "20.00 ");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT tex_amount || '|' || net_sale_amount FROM sale_invoice ORDER BY srno DESC LIMIT 1"),
              "20|120");
}

// A shop name saved at another till reaches the headings of the windows open
// here at the next action that asks for the shop (an item entered, the sale
// window's clock ticking): the main window's and the sale window's; a name
// emptied there hides the sale window's bar. A key that asks nothing of the
// shop reads nothing.
TEST_F(SaleSave, AShopNameSavedAtAnotherTillReachesTheOpenHeadingsAtTheNextAction) {
    name_shop("Corner Shop");
    auto& f = open_sale();
    ASSERT_EQ(f.labname.Caption(), "Corner Shop");
    ASSERT_EQ(frmmen().labname.Caption(), "Corner Shop");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("UPDATE Setting_detals SET Name = 'Ann''s Store'");
    const auto held = shop::shop_as_read();
    type(f.txtitemcode, "1");
    EXPECT_EQ(shop::shop_as_read(), held);
    EXPECT_EQ(f.labname.Caption(), "Corner Shop");

    ASSERT_TRUE(tick(f, "tt"));
    EXPECT_EQ(f.labname.Caption(), "Ann's Store");
    EXPECT_TRUE(f.labname.Visible());
    EXPECT_EQ(frmmen().labname.Caption(), "Ann's Store");

    other.exec("UPDATE Setting_detals SET Name = ''");
    f.txtitemcode.setText("");
    sell("101", "1");
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_FALSE(f.labname.Visible());
    EXPECT_EQ(frmmen().labname.Caption(), "");
}

// A shown net that is not the one the lines and the shop give is refused by
// the posting: nothing is written (from a window: a tax saved at another
// till, ATaxSavedAtAnotherTill...). A window hands over the net it showed,
// kept beside its label: a label another program wrote is not read back.
TEST_F(SaleSave, AShownNetThatWasChangedIsRefusedByThePosting) {
    for (const char* shown : {"90", "110.01", "", "ten"}) {
        SCOPED_TRACE(shown);
        sale_posting::SaleDocument d = document();
        d.lines.push_back({"101", "1", "100", "", ""});
        d.shown_net = shown;
        EXPECT_THROW(
            {
                db::Transaction t(database::conn());
                sale_posting::post_sale(database::conn(), d);
                t.commit();
            },
            refusal::SaveRefused);
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice"), "0");
    }
    {
        sale_posting::SaleDocument d = document();
        d.lines.push_back({"101", "1", "100", "", ""});
        d.shown_net = "110.00 ";
        db::Transaction t(database::conn());
        sale_posting::post_sale(database::conn(), d);
        t.commit();
    }
    EXPECT_EQ(value("SELECT net_sale_amount FROM sale_invoice"), "110");

    auto& f = open_sale();
    sell("101", "1");
    f.labnet_sale_amount.setCaption("90.00 ");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT net_sale_amount FROM sale_invoice ORDER BY srno"), (Strings{"110", "110"}));
}

// The cart is its lines as values: a row whose place moved (the row above it
// taken off behind the window, as a tool reaching the list could) is still
// its line, taken up again and saved by its values; a cell changed behind
// the window stops the save (the row selected, the cart red) until the row
// shows its line again.
TEST_F(SaleSave, TheCartsLinesAreTheRowsThatShowThemWhereverTheyStand) {
    auto& f = open_sale();
    sell("00120", "2");
    sell("101", "1");
    f.lvseles.Remove(1);  // the tea's row: the soap's is the first now
    answers({ui::Yes});
    sell("101", "1");
    EXPECT_EQ(box_texts(), Strings{"Do You Want To Re Enter"});
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_EQ(cart(1, 2), "2");
    EXPECT_EQ(f.labcon_qty.Caption(), "2");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "220.00 ");

    const std::string rate = f.lvseles.Item(1).SubItem(3);
    f.lvseles.Item(1).setSubItem(3, "1.00");
    click(f.cmdsave);
    EXPECT_EQ(f.lvseles.BackColor(), ui::vbRed);
    EXPECT_TRUE(f.lvseles.Item(1).Selected());
    EXPECT_EQ(count("sale_invoice"), 0);
    f.lvseles.Item(1).setSubItem(3, rate);
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Do You Want To Re Enter"});
    EXPECT_EQ(column("SELECT item || '|' || sale_qty || '|' || amount || '|' || net_sale_amount FROM sale_invoice"),
              Strings{"101|2|200|220"});
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00120'"), "20");
}

// A sale is posted and its receipt printed with no window loaded: the
// receipt carries the shop it is handed, not what a window or the database
// holds, and goes to that shop's POS printer (named in any letter case).
class SaleWithoutWindows : public SaleTest {};

TEST_F(SaleWithoutWindows, APostingAndItsReceiptUseTheShopTheyAreGiven) {
    usual_shop();
    name_shop("Stored Name");
    devices::set_installed_printers(
        std::vector<devices::Printer>{{"Laser", "Generic", "ipp://laser"}, {"POS-80", "Generic", "usb://pos"}});
    shop::Shop shop;
    shop.name = "Corner Shop";
    shop.address1 = "1 Main St";
    shop.address2 = "Town";
    shop.phone = "0123";
    shop.footer1 = "Thank you";
    shop.pos_printer = "pos-80";
    const sale_posting::SaleDocument d{.number = "00001",
                                       .customer = "00001",
                                       .discount = "0",
                                       .shown_net = {},
                                       .shown_tax = {},
                                       .layout = "16",
                                       .tag = "sales1_print",
                                       .user = "Admin",
                                       .date = {2026, 12, 12},
                                       .time = {10, 0, 0},
                                       .lines = {{"101", "2", "100", "", ""}},
                                       .held_rows = {}};
    {
        db::Transaction t(database::conn());
        EXPECT_EQ(sale_posting::post_sale(database::conn(), d).number, "00001");
        t.commit();
    }
    report::ReportEngine engine;
    print_receipt(engine, shop, "16", "00001", report::ReceiptFamily::Counter);
    EXPECT_TRUE(ui::loaded_forms().empty());
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "3");
    ASSERT_EQ(report::printed_jobs().size(), 1u);
    const report::PrintJob& job = report::printed_jobs()[0];
    EXPECT_EQ(job.printer, "POS-80");
    EXPECT_EQ(job.formulas, (Strings{"com_name='Corner Shop'", "com_add='1 Main St'", "con_cite='Town'",
                                     "com_tel='0123'", "fgr1='Thank you'", "fgr2=''"}));
    EXPECT_NE(job.text.find("Corner Shop"), std::string::npos) << job.text;
    EXPECT_EQ(job.text.find("Stored Name"), std::string::npos) << job.text;
}

TEST_F(SaleSave, NonInventoryOnlyWritesAnEmptyCostRow) {
    auto& f = open_sale();
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT ifnull(totoa_pur, 'null') || '|' || ifnull(pur_qty, 'null') || '|' || pur_cost "
                     "FROM cost_total"),
              Strings{"0|0|0"});
    EXPECT_EQ(value("SELECT count(*) FROM stock1 WHERE Qty <> 5 AND Item_code = '101'"), "0");
}

TEST_F(SaleSave, AnEmptyOrUnknownCustomerIsRefusedBeforeAnything) {
    backup_option("10");
    for (const char* code : {"", "07777"}) {
        auto& f = open_sale();
        sell("101", "1");
        f.cmbcode.setText(code);
        click(f.cmdsave_print);
        click(f.cmdsave);
        EXPECT_EQ(f.cmbcode.BackColor(), ui::vbRed) << code;
        EXPECT_EQ(cart_codes(), Strings{"101"});
        EXPECT_TRUE(f.cmdsave.Enabled());
        EXPECT_TRUE(f.cmdsave_print.Enabled());
        EXPECT_EQ(f.cmbcode.Text(), code);
        f.lvseles.Clear();
        click(f.cmdexit);
    }
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("cost_total"), 0);
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_EQ(drawer_bytes(), "");
    EXPECT_TRUE(fs::is_empty(dir_.file("bak1")));
}

TEST_F(SaleSave, AFailingLineLeavesNothingAndTheCartWhole) {
    database::conn().execute("CREATE TRIGGER forced_failure BEFORE INSERT ON sale_invoice WHEN NEW.item = '00120' "
                   "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    batch("101", "5", "10");
    auto& f = open_sale();
    sell("101", "2");
    sell("00120", "1");
    answers({ui::Ok});
    click(f.cmdsave_print);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("cost_total"), 0);
    EXPECT_EQ(batches("101"), Strings{"5"});
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "5");
    EXPECT_EQ(drawer_bytes(), "");
    EXPECT_EQ(f.crsele.report_file, "");
    EXPECT_EQ(cart_codes(), (Strings{"101", "00120"}));
    EXPECT_EQ(f.labcon_qty.Caption(), "3");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
    EXPECT_TRUE(f.cmdsave_print.Enabled());
}

// ---- save and print ---------------------------------------------------------------

// Without a printer the invoice is saved and one box says so under its
// number, so that nobody rings the sale up again.
TEST_F(SaleSave, SaveAndPrintWithoutAPrinterSaysTheInvoiceIsSaved) {
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "1");
    answers({ui::Ok});
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), (Strings{"Invoice 00001 is saved; the receipt was not printed: no printer is set "
                                    "(Settings, Tax and Printer Set)"}));
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
    EXPECT_EQ(drawer_bytes(), "");  // no cash drawer is set either: no kick
}

// A receipt goes to the shop's POS printer or nowhere: never to another
// installed printer or the system's default (the first of the list here).
// When it cannot go, the invoice is saved and the box names what is missing.
TEST_F(SaleSave, AReceiptPrintsOnlyOnTheChosenPosPrinter) {
    using Printers = std::vector<devices::Printer>;
    const devices::Printer office{"Office", "Laser", "ipp://office"}, pos{"POS80", "Generic", "usb://pos"};
    struct Case {
        const char* what;
        const char* chosen;  // the POS printer of the settings
        Printers installed;
        const char* printer;  // where the receipt went ("" nowhere)
        const char* box;
    };
    const Case cases[] = {
        {"the chosen printer was removed", "POS80", {office}, "",
         "Invoice 00001 is saved; the receipt was not printed: the POS printer POS80 is not installed"},
        {"no POS printer chosen, a default printer", "", {office, pos}, "",
         "Invoice 00002 is saved; the receipt was not printed: no printer is set (Settings, Tax and Printer Set)"},
        {"blanks only chosen", "  ", {office}, "",
         "Invoice 00003 is saved; the receipt was not printed: no printer is set (Settings, Tax and Printer Set)"},
        {"the chosen printer is there, not first", "pos80", {office, pos}, "POS80", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, 'Office', '')", c.chosen);
        shop::reread_shop();
        devices::set_installed_printers(c.installed);
        report::clear_printed_jobs();
        ui::clear_shown_boxes();
        auto& f = open_sale();
        sell("101", "1");
        click(f.cmdsave_print);
        EXPECT_EQ(count("sale_invoice"), &c - cases + 1);  // saved all the same
        if (c.box) EXPECT_EQ(box_texts(), Strings{c.box});
        else EXPECT_EQ(box_texts(), Strings{});
        if (*c.printer) {
            ASSERT_EQ(report::printed_jobs().size(), 1u);
            EXPECT_EQ(report::printed_jobs()[0].printer, c.printer);
        } else {
            EXPECT_TRUE(report::printed_jobs().empty());
        }
        f.Unload();
        settle();
    }
}

TEST_F(SaleSave, SaveAndPrintWritesThenOpensTheDrawerPrintsNumbersBacksUpAndResets) {
    database::conn().execute("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                   "VALUES ('1', 'Joe''s Shop', 'Main Street 1', 'Town', '0123 456', '', '', '')");
    database::conn().execute("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    shop::reread_shop();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
    general("NO", "Thank you", "");
    for (int i = 0; i < 2; ++i) invoice_row("00124");
    backup_option("10");
    std::ofstream(dir_.file("bak1/00116.dat")) << "old";
    ui::reset_forms();
    login();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "1");
    // the receipt prints after the commit: another connection sees the
    // invoice and its cost row, and the drawer has been opened
    Strings at_print;
    report::while_printing([&](const report::PrintJob&) {
        at_print.push_back(committed_value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '00125'") + "|" +
                           committed_value("SELECT count(*) FROM cost_total WHERE sales_no = '00125'") + "|" +
                           drawer_bytes());
    });
    click(f.cmdsave_print);
    EXPECT_EQ(at_print, Strings{"1|1|27,112,0,13,10"});
    EXPECT_EQ(box_texts(), Strings{});
    ASSERT_EQ(report::printed_jobs().size(), 1u);  // the receipt, on the POS printer
    EXPECT_EQ(report::printed_jobs()[0].printer, "POS-80");
    EXPECT_EQ(report::printed_jobs()[0].report_file, "D:\\tavrin\\Report\\seles11.rpt");
    EXPECT_NE(report::printed_jobs()[0].text.find("Joe's Shop"), std::string::npos) << report::printed_jobs()[0].text;
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '00125' AND wfrom = 'sales1_print'"),
              "1");
    EXPECT_EQ(drawer_bytes(), "27,112,0,13,10");
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\seles11.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{sale_invoice.sales_invoice} =\"00125\"");
    EXPECT_EQ(f.crsele.formulas.items(),
              (Strings{"com_name='Joe''s Shop'", "com_add='Main Street 1'", "con_cite='Town'", "com_tel='0123 456'",
                       "fgr1='Thank you'", "fgr2=''"}));
    EXPECT_EQ(f.crsele.printer_device, "POS-80");
    EXPECT_EQ(f.crsele.destination, report::Destination::Printer);
    EXPECT_EQ(f.crsele.build().title.empty(), false);  // the invoice's receipt builds
    EXPECT_EQ(f.labseles_invoice.Caption(), "00126");
    EXPECT_TRUE(fs::exists(dir_.file("bak1/00126.dat")));
    EXPECT_TRUE(fs::exists(dir_.file("bak2/00126.dat")));
    EXPECT_FALSE(fs::exists(dir_.file("bak1/00116.dat")));
    EXPECT_EQ(column("SELECT file_name FROM backup_d"), Strings{"125"});
    EXPECT_EQ(f.cmbcode.Text(), "00001");  // the first customer, with his own address
    EXPECT_EQ(f.LABADDRESS.Caption(), "    ");
    EXPECT_TRUE(f.cmdsave_print.Enabled());
}

// The quantity of an invoice counts every line, non-inventory ones too: the
// stored total, the printed receipt and the day end's quantity sold agree.
TEST_F(SaleSave, TheInvoiceQuantityCountsEveryLineOnTheRowsTheReceiptAndTheDayEnd) {
    database::conn().execute("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    shop::reread_shop();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
    struct Line { const char* code; const char* qty; };
    struct Case { const char* what; std::vector<Line> lines; const char* qty; };
    const Case cases[] = {
        {"non-inventory only", {{"45", "3"}, {"100", "1"}, {"45", "1"}}, "5"},
        {"mixed", {{"45", "2"}, {"101", "1.5"}, {"00120", "1"}}, "4.5"},
        {"stock only", {{"101", "2"}, {"00120", "3"}}, "5"},
    };
    rt::Currency sold_today;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::clear_printed_jobs();
        auto& f = open_sale();
        pick(f.cmbcode, "00001");
        for (const Line& l : c.lines) {
            sell(l.code, l.qty);
            if (!stock_item::is_stock_code(l.code)) enter(f);  // the proposed rate
        }
        ASSERT_EQ(f.lvseles.Count(), int(c.lines.size()));
        EXPECT_EQ(f.labcon_qty.Caption(), c.qty);
        const std::string number = f.labseles_invoice.Caption();
        click(f.cmdsave_print);
        EXPECT_EQ(box_texts(), Strings{});
        EXPECT_EQ(column("SELECT DISTINCT total_qty FROM sale_invoice WHERE sales_invoice = '" + number + "'"),
                  Strings{c.qty});
        ASSERT_EQ(report::printed_jobs().size(), 1u);
        const std::string& receipt = report::printed_jobs()[0].text;
        EXPECT_NE(receipt.find("Items: " + std::to_string(c.lines.size()) + "    Quantity: " + c.qty),
                  std::string::npos)
            << receipt;
        sold_today += rt::Currency::parse(c.qty);
        EXPECT_EQ(period::day_figures(rt::now().date).sales.qty.text(), sold_today.text());
        f.Unload();
        settle();
    }
}

TEST_F(SaleSave, ALayoutOutsideOneToThirtyTwoPrintsNothingAndSaysSo) {
    database::conn().execute("INSERT INTO setting_print (pos, report, cash) VALUES ('', '', 'Drawer')");
    shop::reread_shop();
    auto& f = open_sale();
    sell("101", "1");
    f.labrepot_cc.setCaption("0");  // no footer-line code: no layout number
    click(f.cmdsave_print);
    EXPECT_EQ(box_texts(), (Strings{"Not In Report",
                                    "Invoice 00001 is saved; the receipt was not printed: There is no receipt layout ''"}));
    EXPECT_EQ(f.crsele.report_file, "");
    EXPECT_EQ(count("sale_invoice"), 1);  // the invoice is written all the same
    EXPECT_EQ(drawer_bytes(), "27,112,0,13,10");
}

TEST_F(SaleSave, TheBackupDeletesTheOldFileAsWideAsThePendingNumber) {
    invoice_row("01003");
    backup_option("10");
    std::ofstream(dir_.file("bak1/00995.dat")) << "old";
    std::ofstream(dir_.file("bak1/995.dat")) << "not ours to delete";
    auto& f = open_sale();
    EXPECT_EQ(f.labseles_invoice.Caption(), "01004");
    sell("101", "1");
    pick(f.cmbcode, "01245");
    click(f.cmdsave);
    EXPECT_EQ(f.labseles_invoice.Caption(), "01005");
    EXPECT_TRUE(fs::exists(dir_.file("bak1/01005.dat")));
    EXPECT_FALSE(fs::exists(dir_.file("bak1/00995.dat")));
    EXPECT_TRUE(fs::exists(dir_.file("bak1/995.dat")));
    EXPECT_EQ(f.cmbcode.Text(), "00001");  // with the backup option the save resets the customer
}

// A backup folder that does not take the sale's backup (a USB disk
// unplugged, full, read-only, or not the shop user's to write): each sale is
// saved whole and its backup lands in the folder that works; after every
// such sale the title band names each folder that got no copy and why, until
// a backup reaches both folders again. A sale of which no copy was made at
// all is said in a box too. The full, read-only and forbidden folders are
// made by the backup's own failure (they cannot be made for a test that runs
// as root); the missing ones are real.
TEST_F(SaleSave, EveryBackupFolderThatTookNoCopyIsSaidAfterEachSale) {
    backup_option("0");
    const std::string bak1 = dir_.file("bak1"), bak2 = dir_.file("bak2");
    const auto gone = [](const std::string& folder) { return [folder] { fs::remove_all(folder); }; };
    const auto back = [](const std::string& folder) {
        return [folder] {
            fs::remove_all(folder);
            fs::create_directories(folder);
            server::fail_writes_in(folder, 0);
        };
    };
    const auto failing = [](const std::string& folder, int os_error) {
        return [folder, os_error] { server::fail_writes_in(folder, os_error); };
    };
    const std::string only2 = ": this sale was backed up in folder 2 only";
    const std::string only1 = ": this sale was backed up in folder 1 only";
    struct Step {
        const char* what;
        std::function<void()> before;
        std::string line;        // what the title band says, "" for nothing
        std::string box;         // the box after the save, "" for none
        std::string backed_up;   // the folders that hold the sale's backup
    };
    const Step steps[] = {
        {"first folder unplugged", gone(bak1), "Backup folder 1 " + bak1 + " is not there" + only2, "", "bak2"},
        {"still unplugged: said again", [] {}, "Backup folder 1 " + bak1 + " is not there" + only2, "", "bak2"},
        {"plugged in again", back(bak1), "", "", "bak1 bak2"},
        {"a file where the first folder was", [&] { fs::remove_all(bak1); std::ofstream(bak1) << "x"; },
         "Backup folder 1 " + bak1 + " is not there" + only2, "", "bak2"},
        {"the first disk full", [&] { back(bak1)(); failing(bak1, ENOSPC)(); },
         "Backup folder 1 " + bak1 + " is full" + only2, "", "bak2"},
        {"the first disk read-only", failing(bak1, EROFS), "Backup folder 1 " + bak1 + " is read-only" + only2, "",
         "bak2"},
        {"the first folder not the shop user's", failing(bak1, EACCES),
         "Backup folder 1 " + bak1 + " may not be written by this user" + only2, "", "bak2"},
        {"both there", back(bak1), "", "", "bak1 bak2"},
        {"second unplugged", gone(bak2), "Backup folder 2 " + bak2 + " is not there" + only1, "", "bak1"},
        {"the second disk full", [&] { back(bak2)(); failing(bak2, ENOSPC)(); },
         "Backup folder 2 " + bak2 + " is full" + only1, "", "bak1"},
        {"the first full and the second read-only", [&] { failing(bak1, ENOSPC)(); failing(bak2, EROFS)(); },
         "Backup folder 1 " + bak1 + " is full, folder 2 " + bak2 + " is read-only: this sale was not backed up",
         "No copy of this sale was made: backup folder 1 " + bak1 + " is full, folder 2 " + bak2 +
             " is read-only. The sale itself is saved.",
         ""},
        {"both unplugged", [&] { back(bak1)(); back(bak2)(); fs::remove_all(bak1); fs::remove_all(bak2); },
         "Backup folder 1 " + bak1 + " is not there, folder 2 " + bak2 + " is not there: this sale was not backed up",
         "No copy of this sale was made: backup folder 1 " + bak1 + " is not there, folder 2 " + bak2 +
             " is not there. The sale itself is saved.",
         ""},
        {"both there again", [&] { back(bak1)(); back(bak2)(); }, "", "", "bak1 bak2"},
    };
    auto& f = open_sale();
    int saved = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.before();
        ui::clear_shown_boxes();
        if (!s.box.empty()) answers({ui::Ok});
        sell("00120", "1");
        click(f.cmdsave);
        EXPECT_EQ(count("sale_invoice"), ++saved);
        EXPECT_EQ(f.lvseles.Count(), 0);
        const std::string file = f.labseles_invoice.Caption() + ".dat";  // named by the pending number
        for (const std::string folder : {"bak1", "bak2"})
            EXPECT_EQ(fs::exists(dir_.file(folder + "/" + file)), s.backed_up.find(folder) != std::string::npos)
                << folder;
        EXPECT_EQ(f.labbackup.Visible(), !s.line.empty());
        EXPECT_EQ(f.labbackup.Caption(), s.line);
        EXPECT_EQ(box_texts(), s.box.empty() ? Strings{} : Strings{s.box});
        // the next sale goes on at the item code
        EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    }
    server::fail_writes_in(bak1, 0);
    server::fail_writes_in(bak2, 0);
    // every backup made is logged under the folder that holds it
    EXPECT_EQ(column("SELECT substr(path, length(path) - 3) FROM backup_d ORDER BY srno"),
              (Strings{"bak2", "bak2", "bak1", "bak2", "bak2", "bak2", "bak2", "bak1", "bak1", "bak1", "bak1"}));
}

// A sale's backup whose folder is on the disk of the shop's database is
// said in the title band after the sale, beside a folder it missed; a
// folder that was on a disk of its own and is on the database's disk now
// is a disk away: no copy there. The fixture stands the shop's data folder
// for a disk of its own; the steps move the disks about it.
TEST_F(SaleSave, ABackupOnTheDiskOfTheShopsDatabaseIsSaidAfterEachSale) {
    backup_option("0");
    const std::string bak1 = dir_.file("bak1"), bak2 = dir_.file("bak2"), data = dir_.file("data");
    const std::string on_disk = ", on the same disk as the shop's database";
    // a disk away is said with both ways out, naming the disk the folder
    // was seen on (its mount point, or the folder where that was the root)
    const std::string seen_on = db::mount_point_of(bak1) == "/" ? db::real_path(bak1) : db::mount_point_of(bak1);
    const std::string ways = ". Mount the disk at " + seen_on + " (plug it in), or, where that disk is gone for good, "
                             "choose another folder (Settings, Backup) or have the program forget it (tavrin-setup "
                             "--forget-disk " + seen_on + ")";
    struct Step {
        const char* what;
        std::vector<std::string> disks;  // the stand-in disks
        int full = 0;                    // the second folder full
        std::string line;
        std::string backed_up;
    };
    const Step steps[] = {
        {"each on a disk of its own", {data}, 0, "", "bak1 bak2"},
        {"the first's disk away, its folder on the database's disk", {dir_.path(), bak2}, 0,
         "Backup folder 1 " + bak1 + " is on a disk that is not mounted: this sale was backed up in folder 2 only" + ways,
         "bak2"},
        {"the database on the first's disk", {bak2}, 0,
         "This sale was backed up in folders 1 and 2, folder 1 on the same disk as the shop's database", "bak1 bak2"},
        {"and the second full", {bak2}, ENOSPC,
         "Backup folder 2 " + bak2 + " is full: this sale was backed up in folder 1 only" + on_disk, "bak1"},
        {"each on a disk of its own again", {data}, 0, "", "bak1 bak2"},
    };
    auto& f = open_sale();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        server::set_stand_in_file_systems(s.disks);
        server::fail_writes_in(bak2, s.full);
        ui::clear_shown_boxes();
        sell("00120", "1");
        click(f.cmdsave);
        const std::string file = f.labseles_invoice.Caption() + ".dat";
        for (const std::string folder : {"bak1", "bak2"})
            EXPECT_EQ(fs::exists(dir_.file(folder + "/" + file)), s.backed_up.find(folder) != std::string::npos)
                << folder;
        EXPECT_EQ(f.labbackup.Visible(), !s.line.empty());
        EXPECT_EQ(f.labbackup.Caption(), s.line);
        EXPECT_EQ(box_texts(), Strings{});
    }
    server::fail_writes_in(bak2, 0);
}

// No backup folder set with the option on: the sale is saved and the line
// says that no folder is set.
TEST_F(SaleSave, APerInvoiceBackupWithoutAFolderSaysSo) {
    database::conn().exec(
        "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
        "auto_time, Auto_file) VALUES ('', '', '', '1 - Yes', '0', '', '', '', '')");
    auto& f = open_sale();
    sell("00120", "1");
    click(f.cmdsave);
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_EQ(f.labbackup.Caption(),
              "No backup folder is set (Backup Path 1 or Backup Path 2): this sale was not backed up");
    EXPECT_EQ(count("backup_d"), 0);
    EXPECT_EQ(box_texts(), Strings{});
}

// Save And Print's closing steps (the backup, the customer reset) follow
// only a next number counted on from the invoice saved. A start number set
// above the one shown before the press is the one the sale takes (and says
// so), so the next number counts on from it; a next number another till
// took leaves the one shown after the save not counted on from it.
TEST_F(SaleSave, TheClosingStepsFollowOnlyANextNumberCountedOnFromTheInvoice) {
    const std::string kNoPrinter = "no printer is set (Settings, Tax and Printer Set)";
    struct Case {
        const char* what;
        const char* before_press;  // SQL run just before Save And Print
        const char* saved;
        const char* next;
        bool closing_steps;
        Strings said;
    };
    const Case cases[] = {
        {"a start number set above the one shown", "UPDATE setting_numer SET [Sales Invoice] = '00900'", "00900",
         "00901", true,
         {"Saved as invoice 00900: the shop's invoice numbers start at 00900 now",
          "Invoice 00900 is saved; the receipt was not printed: " + kNoPrinter}},
        {"the next number taken at another till", "INSERT INTO doc_number (kind, number) VALUES ('invoice', '00501')",
         "00500", "00502", false, {"Invoice 00500 is saved; the receipt was not printed: " + kNoPrinter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"sale_invoice", "doc_number", "backup_d", "cost_total", "sale_draw", "seles_money"})
            database::conn().execute(std::string("DELETE FROM ") + t);
        database::conn().execute("UPDATE setting_numer SET [Sales Invoice] = '00500'");
        invoice_row("00100");
        backup_option("10");
        auto& f = open_sale();
        EXPECT_EQ(f.labseles_invoice.Caption(), "00500");
        pick(f.cmbcode, "00120");
        sell("101", "1");
        database::conn().execute(c.before_press);
        ui::clear_shown_boxes();
        answers({ui::Ok});
        click(f.cmdsave_print);
        EXPECT_EQ(box_texts(), c.said);
        EXPECT_EQ(value("SELECT max(sales_invoice) FROM sale_invoice WHERE cu_code = '00120'"), c.saved);
        EXPECT_EQ(f.labseles_invoice.Caption(), c.next);
        EXPECT_EQ(count("backup_d") > 0, c.closing_steps);
        EXPECT_EQ(f.cmbcode.Text(), c.closing_steps ? "00001" : "00120");
        f.Unload();
        settle();
    }
}

// ---- the cash-tender window -----------------------------------------------------------

TEST_F(SaleSave, WithTheCashWindowNothingIsWrittenHereAndTheHandOffIsFilled) {
    database::conn().execute("UPDATE setting_genaral SET sele_money = 'YES'");
    shop::reread_shop();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "2");
    for (bool print : {false, true}) {
        when_modal("frmmoney", [print](ui::Form&) {
            auto& m = frmmoney();
            EXPECT_EQ(m.tendering(), (CashSale{CashSale::From::SaleWindow, print}));
            EXPECT_EQ(m.cmdsave.Caption(), print ? "Save And Print" : "Save");
            EXPECT_EQ(m.labseles_invoice.Caption(), "00001");
            EXPECT_EQ(m.labseles_no.Caption(), "00001");
            EXPECT_EQ(m.labrepor_cc1.Caption(), "3");
            EXPECT_EQ(m.labto_qty.Caption(), "2");
            m.Unload();
        });
        click(print ? f.cmdsave_print : f.cmdsave);
    }
    EXPECT_EQ(ui::modal_log(), (Strings{"frmmoney", "frmmoney"}));
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(cart_codes(), Strings{"101"});  // what the cash window does not write stays
    EXPECT_EQ(f.labcon_qty.Caption(), "2");
    EXPECT_EQ(drawer_bytes(), "");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// ---- held sale ---------------------------------------------------------------------------

TEST_F(SaleSave, HoldPutsTheCartAsideInOneGoAndLocksTheEntry) {
    customer("00130", "O'Brien", "1 Quay", "Port");
    auto& f = open_sale();
    pick(f.cmbcode, "00130");
    EXPECT_EQ(f.cmbcustomer.Text(), "O'Brien");
    sell("101", "2");
    sell("00120", "1");
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    click(f.cmdtemparly);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT item_code || '|' || seles_qty || '|' || custem || '|' || seles_inv || '|' || "
                     "tota_sele_amt FROM tempry_save_sales ORDER BY srno"),
              (Strings{"101|2|O'Brien|00001|215.00 ", "00120|1|O'Brien|00001|215.00 ",
                       "45|1|O'Brien|00001|215.00 "}));
    EXPECT_TRUE(cart_codes().empty());
    // the totals went with the cart
    EXPECT_EQ((Strings{f.labtotal_sale_amount.Caption(), f.labtax_amount.Caption(), f.labgross_sale_amount.Caption(),
                       f.labnet_sale_amount.Caption(), f.lablass_discount.Text(), f.labcon_qty.Caption()}),
              (Strings{"", "", "", "", "", "0"}));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.txtitemcode, &f.cmdtemparly, &f.cmdsave,
                                                              &f.cmdsave_print, &f.cmditem_seach})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_EQ(f.ActiveControl(), &f.cmdexit);
    // the window says what to do next, where the lines were
    EXPECT_TRUE(f.labheld.Visible());
    EXPECT_NE(f.labheld.Caption().find("Close the window with Exit"), std::string::npos);
    EXPECT_NE(f.labheld.Caption().find("comes back the next time"), std::string::npos);
    f.cmdsave.setValue(true);  // a save pressed from code finds an empty cart
    EXPECT_EQ(count("sale_invoice"), 0);
    click(f.cmdexit);  // empty cart: no question
    EXPECT_FALSE(frmseles_loaded());

    auto& again = open_sale();
    EXPECT_EQ(cart_codes(), (Strings{"101", "00120", "45"}));
    EXPECT_EQ(again.cmbcustomer.Text(), "O'Brien");
    EXPECT_EQ(again.labcon_qty.Caption(), "4");
    EXPECT_EQ(again.labtotal_sale_amount.Caption(), "215.00 ");
    // the held rows stay until the sale is saved or cancelled
    EXPECT_EQ(count("tempry_save_sales"), 3);
    click(again.cmdcancel);
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(count("tempry_save_sales"), 0);
}

TEST_F(SaleSave, ADisplayOnlyUserCannotHold) {
    rights("Admin", "2 - Display", "1 - Yes", 2);
    auto& f = open_sale();
    sell("101", "1");
    EXPECT_FALSE(f.cmdtemparly.Enabled());
    f.cmdtemparly.setValue(true);
    f.cmdsave.setValue(true);
    EXPECT_EQ(count("tempry_save_sales"), 0);
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(cart_codes(), Strings{"101"});
}


// ---- who is logged in ------------------------------------------------------------------

// A second login replaces the session: the next sale records the new user,
// and his rights, not the first user's, decide what the window allows.
TEST_F(SaleSave, AfterAReLoginTheSaleRecordsTheNewUserUnderHisRights) {
    rights("User1", "3 - Save", "2 - No", 2);
    auto& f = open_sale();
    EXPECT_TRUE(f.cmdsave_print.Enabled());
    sell("101", "1");
    click(f.cmdsave);
    f.Unload();
    login("User1");
    auto& again = open_sale();
    EXPECT_TRUE(again.cmdsave.Enabled());
    EXPECT_FALSE(again.cmdsave_print.Enabled());
    sell("101", "2");
    click(again.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT sale_qty || '|' || user_name FROM sale_invoice ORDER BY srno"),
              (Strings{"1|Admin", "2|User1"}));
}

// The rights over sales and the posting take the session: nothing of them
// needs a window.
TEST_F(SaleTest, ASaleIsPostedUnderTheSessionsRightsWithNoWindowLoaded) {
    usual_shop();
    rights("User1", "3 - Save", "2 - No", 2);
    start_session("User1");
    const sale_posting::SaleRights mine = sale_posting::sale_rights(session::current());
    EXPECT_TRUE(mine.save);
    EXPECT_FALSE(mine.print);
    EXPECT_TRUE(sale_posting::sale_rights(session::Session(database::conn(), "Admin", "")).print);
    EXPECT_FALSE(sale_posting::sale_rights(session::Session(database::conn(), "User2", "")).save);  // no rows
    sale_posting::SaleDocument d = sale_document(session::current().user());
    d.lines.push_back({"45", "1", "5", "", ""});
    {
        db::Transaction t(database::conn());
        sale_posting::post_sale(database::conn(), d);
        t.commit();
    }
    EXPECT_EQ(column("SELECT item || '|' || user_name FROM sale_invoice"), Strings{"45|User1"});
    EXPECT_TRUE(ui::loaded_forms().empty());
}


// ---- another program holding the write lock --------------------------------------------

// While another program writes, one press of Save or Hold says once that
// the database is busy; nothing is written and the cart stays.
TEST_F(SaleSave, UnderAnotherProgramsWriteOneSaveSaysBusyOnce) {
    auto& f = open_sale();
    sell("101", "1");
    struct Case {
        const char* what;
        ui::CommandButton& button;
    };
    const Case cases[] = {{"save", f.cmdsave}, {"hold", f.cmdtemparly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        {
            WriteLock other(db_file_);
            answers({ui::Ok});
            click(c.button);
        }
        EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
        EXPECT_EQ(cart_codes(), Strings{"101"});
    }
    EXPECT_EQ(count("sale_invoice") + count("tempry_save_sales"), 0);
}

// Hold pressed while another till writes for a moment (its write commits
// while this till waits): the sale is held, and no box says the database
// is busy.
TEST_F(SaleSave, AHoldPressedDuringAnotherTillsShortWriteIsStored) {
    database::conn().close();
    watch_waits([&] { connect(); });
    auto& f = open_sale();
    sell("101", "2");
    ui::clear_shown_boxes();
    {
        ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
        click(f.cmdtemparly);
        EXPECT_TRUE(other.met());
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT item_code || '|' || seles_qty FROM tempry_save_sales"), Strings{"101|2"});
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(count("sec_log"), 1);
}

// A save button pressed from the keyboard while another program writes
// says once that the database is busy and keeps the focus: the same key
// again, once the other program is done, saves the sale (the button is off
// while it saves, and the focus must not stay on Cancel, where that key
// would empty the cart).
TEST_F(SaleSave, AfterABusySaveTheSameKeyTriesTheSaveAgain) {
    struct Case {
        const char* what;
        bool print;
        int key;
    };
    const Case cases[] = {{"Enter on Save", false, ui::vbKeyReturn}, {"Space on Save And Print", true, ui::vbKeySpace}};
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = open_sale();
        sell("101", "1");
        ui::CommandButton& button = c.print ? f.cmdsave_print : f.cmdsave;
        // the sale window is the active window, as at the till: the toolkit
        // moves its focus as it does there
        f.window()->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), f.window());
        focus(button);
        ui::clear_shown_boxes();
        {
            WriteLock other(db_file_);
            answers({ui::Ok});
            press(f, c.key);
        }
        EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
        EXPECT_EQ(cart_codes(), Strings{"101"});
        EXPECT_EQ(f.ActiveControl(), &button) << (f.ActiveControl() ? f.ActiveControl()->Name() : "none");
        if (c.print) answers({ui::Ok});  // no POS printer here
        press(f, c.key);
        EXPECT_EQ(count("sale_invoice"), ++saved);
        EXPECT_TRUE(cart_codes().empty());
        f.Unload();
        settle();
    }
}
}  // namespace

namespace {
// Save clicked while another program writes: "The database is busy, try
// again", and the cashier goes on where he was: the focus on Save, in the
// window and in the toolkit, so Enter tries again; the words of an earlier
// sale ("Saved as invoice 00007") no longer stand beside this one.
TEST_F(SaleSave, AfterABusySaveTheFocusIsOnSaveAndNoEarlierSaleIsNamed) {
    auto& f = open_sale();
    show_saved_as(f, "Saved as invoice 00007");  // what the sale before said
    ASSERT_TRUE(f.labsaved.Visible());
    sell("101", "1");
    f.window()->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), f.window());
    ui::clear_shown_boxes();
    {
        WriteLock other(db_file_);
        answers({ui::Ok});
        click(f.cmdsave);
    }
    EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
    EXPECT_EQ(cart_codes(), Strings{"101"});
    EXPECT_FALSE(f.labsaved.Visible());
    EXPECT_EQ(f.labsaved.Caption(), "");
    EXPECT_EQ(f.ActiveControl(), &f.cmdsave) << (f.ActiveControl() ? f.ActiveControl()->Name() : "none");
    EXPECT_EQ(QApplication::focusWidget(), f.cmdsave.widget());
    press(f, ui::vbKeyReturn);
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_TRUE(cart_codes().empty());
}
}  // namespace

namespace {
// The disk fills as the cashier saves: the box names the shop's file and
// its disk as full, nothing written, the cart kept; with room again the
// same Save stores the sale once and clears the cart, and the next sale
// saves plainly, without a restart.
TEST_F(SaleSave, AfterAFullDiskTheSameSaveStoresTheSaleOnce) {
    FullDisk disk;
    auto& f = open_sale();
    sell("101", "3");
    sell("00120", "2");
    disk.fill();
    answers({ui::Ok});
    click(f.cmdsave);
    // the shop's file and its disk named, nothing saved, room to be made
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(with_disk_named(box_texts().front(), db_file_), full_disk_words(db_file_));
    EXPECT_EQ(count("sale_invoice") + count("cost_total"), 0);
    EXPECT_EQ(cart_codes(), (Strings{"101", "00120"}));
    EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
    disk.make_room();
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
    sell("101", "1");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(column("SELECT sales_invoice || ' ' || item || ' ' || sale_qty FROM sale_invoice ORDER BY srno"),
              (Strings{"00001 101 3", "00001 00120 2", "00002 101 1"}));
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "1");
}
}  // namespace

// The cash-tender window: the cash by amount or by notes and coins, the
// balance, and its save of the handing window's sale.
#include <cstdlib>
#include <fstream>
#include <functional>

#include <QCoreApplication>
#include <QApplication>
#include <QWidget>

#include "form/core/frmmen.h"
#include "form/domain/database.h"
#include "form/domain/sale_posting.h"
#include "form/sales/frmmoney.h"
#include "platform/ui/number_box.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/print_watch.h"
#include "platform/rt/action.h"
#include "sale_support.h"
#include "support/full_disk.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

const std::string kNoPrinterSet = "no printer is set (Settings, Tax and Printer Set)";

class CashTenderWindow : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        general("YES");
        drawer_ = dir_.file("lpt1");
        std::ofstream(drawer_).flush();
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
    Strings batches(const std::string& code) {
        return column("SELECT pur_qty FROM stock_replas WHERE item_code = '" + code + "' ORDER BY srno");
    }
    // Presses a save button of the sale window; the cashier tenders `cash`
    // and presses Save.
    void pay(ui::CommandButton& button, const std::string& cash) {
        when_modal("frmmoney", [cash](ui::Form&) {
            type(frmmoney().txtcash, cash);
            click(frmmoney().cmdsave);
        });
        click(button);
    }
    // A cash drawer set in the settings (no printers).
    void drawer_set() {
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('', '', 'Drawer')");
        shop::reread_shop();
    }
    std::string drawer_;
};

// ---- the window --------------------------------------------------------------------

TEST_F(CashTenderWindow, TheBalanceFollowsTheCashAsItIsTyped) {
    tax("1", "25");
    database::conn().exec("UPDATE stock1 SET Qty = 20 WHERE Item_code = '101'");
    auto& f = open_sale();
    sell("101", "10");  // 1,000.00 and a quarter on top
    Strings balances;
    when_modal("frmmoney", [&balances](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_EQ(m.labNet.Caption(), "1,250.00");
        EXPECT_EQ(m.txtcash.Text(), "");
        EXPECT_EQ(m.ActiveControl(), &m.txtcash);
        EXPECT_EQ(m.labbalance.Caption(), "-1,250.00");
        EXPECT_EQ(m.labto_item.Caption(), "1");
        EXPECT_EQ(m.labto_qty.Caption(), "10");
        EXPECT_FLOAT_EQ(m.Width(), frmmoney::kNarrow);
        for (char c : std::string("1500")) {
            type(m.txtcash, std::string(1, c));
            balances.push_back(m.labbalance.Caption());
        }
        enter(m);
        EXPECT_EQ(m.ActiveControl(), &m.cmdsave);
        EXPECT_EQ(m.txtcash.Text(), "1,500.00");  // drawn as money when left
        EXPECT_EQ(m.labbalance.Caption(), "250.00");
        m.txtcash.SetFocus();
        m.txtcash.setText("1,250");
        m.cmdsave.SetFocus();
        EXPECT_EQ(m.labbalance.Caption(), ".00");
        // thousands separated, as the net is
        m.txtcash.setText("592593845.30");
        EXPECT_EQ(m.labbalance.Caption(), "592,592,595.30");
        m.Unload();
    });
    click(f.cmdsave);
    EXPECT_EQ(balances, (Strings{"-1,249.00", "-1,235.00", "-1,100.00", "250.00"}));
}

TEST_F(CashTenderWindow, NotesAndCoinsAreCountedIntoTheCash) {
    auto& m = frmmoney();
    m.Show();
    settle();
    click(m.lablag);
    EXPECT_EQ(m.lablag.Caption(), "<<<<");
    EXPECT_FLOAT_EQ(m.Width(), frmmoney::kWide);
    struct Step {
        ui::ComboBox* box;
        const char* count;
        const char* cash;
    };
    auto run = [&m](std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            focus(*s.box);
            pick(*s.box, s.count);
            EXPECT_EQ(m.txtcash.Text(), s.cash) << s.box->Name() << " " << s.count;
        }
    };
    m.txtcash.setText("");
    run({{&m.cmb1000, "1", "1,000.00"}, {&m.cmb500, "1", "1,500.00"}});
    for (auto* box : {&m.cmb1000, &m.cmb500}) box->setText("0");
    m.txtcash.setText("");
    run({{&m.cmb05, "3", "1.50"}, {&m.cmb1, "1", "2.50"}});
    m.cmb05.setText("0");
    m.cmb1.setText("0");
    m.txtcash.setText("200");
    run({{&m.cmb100, "2", "400.00"}});
    m.cmb100.setText("0");
    m.txtcash.setText("");
    focus(m.cmb20);
    type(m.cmb20, "abc");  // letters never enter a count box
    EXPECT_EQ(m.cmb20.Text(), "0");
    EXPECT_EQ(m.txtcash.Text(), "");
    m.cmb20.setText("");
    type(m.cmb20, "150");  // beyond the list, still counted
    EXPECT_EQ(m.txtcash.Text(), "3,000.00");
    click(m.lablag);
    EXPECT_EQ(m.lablag.Caption(), ">>>>");
    EXPECT_FLOAT_EQ(m.Width(), frmmoney::kNarrow);
}

// ---- the save ----------------------------------------------------------------------

TEST_F(CashTenderWindow, ShortCashIsRefusedWithAWordAndTheWindowStays) {
    database::conn().execute("UPDATE new_item1 SET Sell_rate = 1250 WHERE Item_code = '101'");
    tax("1", "0");
    ui::reset_forms();
    login();
    auto& f = open_sale();
    sell("101", "1");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "1,250.00 ");
    when_modal("frmmoney", [this](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_TRUE(m.cmdcancel.Visible());
        type(m.txtcash, "1000");
        click(m.cmdsave);
        ASSERT_TRUE(frmmoney_loaded());
        EXPECT_EQ(last_box_text(), "Cash Is Less Than The Net Amount");
        EXPECT_EQ(m.ActiveControl(), &m.txtcash);
        EXPECT_TRUE(m.cmdsave.Enabled());
        EXPECT_EQ(count("seles_money"), 0);
        type(m.txtcash, "1250");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    EXPECT_FALSE(frmmoney_loaded());
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_TRUE(cart_codes().empty());
}

// Cancel, and Escape wherever the focus is, close the window unwritten and
// leave the sale in its cart.
TEST_F(CashTenderWindow, CancelAndEscapeBackOutToTheCart) {
    struct Case {
        const char* how;
        std::function<void(class frmmoney&)> back_out;
    };
    const Case cases[] = {
        {"Cancel", [](class frmmoney& m) { click(m.cmdcancel); }},
        {"Escape in the cash", [](class frmmoney& m) { key(m.txtcash, ui::vbKeyEscape); }},
        {"Escape on Save", [](class frmmoney& m) {
             focus(m.cmdsave);
             key(m.cmdsave, ui::vbKeyEscape);
         }},
        {"Escape in a note box", [](class frmmoney& m) {
             click(m.lablag);
             pick(m.cmb1000, "2");
             key(m.cmb1000, ui::vbKeyEscape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ui::reset_forms();
        login();
        auto& f = open_sale();
        sell("101", "1");
        when_modal("frmmoney", [&c](ui::Form&) {
            auto& m = frmmoney();
            type(m.txtcash, "5");
            c.back_out(m);
            EXPECT_FALSE(frmmoney_loaded());
        });
        click(f.cmdsave);
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(count("seles_money"), 0);
        EXPECT_EQ(count("sale_invoice"), 0);
        EXPECT_EQ(cart_codes(), Strings{"101"});
    }
}

TEST_F(CashTenderWindow, CodeOneWritesCashRecordRowsStockAndBatchesOldestFirst) {
    database::conn().execute("UPDATE stock1 SET Qty = 20 WHERE Item_code = '101'");
    batch("101", "3", "100");
    batch("101", "4", "120");
    invoice_row("00041");
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "5");
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    when_modal("frmmoney", [](ui::Form&) {
        auto& m = frmmoney();
        click(m.lablag);
        focus(m.cmb500);
        pick(m.cmb500, "1");
        focus(m.cmb100);
        pick(m.cmb100, "1");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT seles_invoice || '|' || cash || '|' || balance || '|' || total_item || '|' || "
                     "total_qty || '|' || [500] || '|' || [100] || '|' || [5000] FROM seles_money"),
              Strings{"00042|600|44.5|2|6|1|1|0"});
    EXPECT_EQ(column("SELECT item || '|' || sih || '|' || wfrom || '|' || sales_invoice FROM sale_invoice "
                     "WHERE sales_invoice = '00042' ORDER BY srno"),
              (Strings{"101|20|sales1_money_save|00042", "45|0|sales1_money_save|00042"}));
    EXPECT_EQ(batches("101"), (Strings{"0", "2"}));
    EXPECT_EQ(column("SELECT totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"), Strings{"540|5|120"});
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "15");
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.cmbcode.Text(), "00001");
    EXPECT_EQ(f.LABADDRESS.Caption(), "    ");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00043");
    EXPECT_EQ(f.labcon_qty.Caption(), "0");
    // the next sale starts at the item code, no total of this one left shown
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    for (ui::Label* total :
         {&f.labtotal_sale_amount, &f.labtax_amount, &f.labgross_sale_amount, &f.labnet_sale_amount})
        EXPECT_EQ(total->Caption(), "") << total->Name();
    EXPECT_EQ(drawer_bytes(), "");  // code 1: no drawer, no receipt
    EXPECT_FALSE(frmmoney_loaded());

    // ten more of the same item: both batches are used up. The next cash
    // window is made while the till is idle and opens as a new one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmmoney_loaded());
    database::conn().execute("UPDATE stock_replas SET pur_qty = CASE srno WHEN 1 THEN 3 ELSE 4 END");
    sell("101", "10");
    when_modal("frmmoney", [](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_FLOAT_EQ(m.Width(), frmmoney::kNarrow);
        EXPECT_EQ(m.lablag.Caption(), ">>>>");
        EXPECT_EQ(m.cmb500.Text(), "0");
        EXPECT_EQ(m.cmb100.Text(), "0");
        EXPECT_EQ(m.cmb500.ListCount(), 100);
        EXPECT_EQ(m.labto_item.Caption(), "1");
        EXPECT_EQ(m.labbalance.Caption().substr(0, 1), "-");
        type(m.txtcash, "5000");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    EXPECT_EQ(batches("101"), (Strings{"0", "0"}));
    EXPECT_EQ(value("SELECT totoa_pur FROM cost_total WHERE sales_no = '00043'"), "780");
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "5");
}

TEST_F(CashTenderWindow, NonInventoryOnlyTouchesNoStock) {
    auto& f = open_sale();
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    pay(f.cmdsave, "100");
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_EQ(column("SELECT Qty FROM stock1 ORDER BY srno"), (Strings{"5", "20"}));
    EXPECT_EQ(column("SELECT totoa_pur || '|' || pur_qty || '|' || pur_cost FROM cost_total"), Strings{"0|0|0"});
}

// A shop whose bag has its row in the non-inventory list but none in the
// item master (older data, a repair): the counter finds it and the cash
// window saves it. A bag taken off that list at another till after it was
// rung up is refused by name, and the cart keeps it.
TEST_F(CashTenderWindow, ABagInTheNonInventoryListAloneIsSoldAndOneTakenOffItIsRefusedByName) {
    database::conn().execute("DELETE FROM new_item1 WHERE Item_code = '45'");
    auto& f = open_sale();
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    EXPECT_EQ(cart_codes(), Strings{"45"});
    pay(f.cmdsave, "100");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("SELECT item || '|' || sale_qty || '|' || sale_rate FROM sale_invoice"), Strings{"45|1|5"});
    EXPECT_EQ(count("seles_money"), 1);
    EXPECT_TRUE(cart_codes().empty());

    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        other.exec("DELETE FROM non_item WHERE item_code = '45'");
        type(m.txtcash, "100");
        click(m.cmdsave);
        ASSERT_TRUE(frmmoney_loaded());
        m.Unload();
    });
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Item 45 is not in the non-inventory items|Message");
    EXPECT_EQ(count("sale_invoice"), 1);
    EXPECT_EQ(count("seles_money"), 1);
    EXPECT_EQ(cart_codes(), Strings{"45"});
}

TEST_F(CashTenderWindow, CodeTwoOpensTheDrawerAndPrintsTheCashReceipt) {
    general("YES", "Thank you", "Come again");
    drawer_set();
    ui::reset_forms();
    login();
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "1");
    focus(f.lablass_discount);
    f.lablass_discount.setText("1");
    focus(f.cmdsave_print);  // the net shown takes the discount off
    answers({ui::Ok});  // no printer here: the engine says so
    pay(f.cmdsave_print, "500");
    EXPECT_EQ(value("SELECT wfrom FROM sale_invoice"), "sales1_money_print");
    EXPECT_EQ(value("SELECT report FROM sale_invoice"), "16");
    EXPECT_EQ(drawer_bytes(), "27,112,0,13,10");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Invoice 00001 is saved; the receipt was not printed: " + kNoPrinterSet);
    EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
}

// After the sale is saved, what failed is said once, naming the invoice as
// saved; a shop with no drawer set is sent no drawer kick and hears nothing
// of the drawer.
TEST_F(CashTenderWindow, AFailedDrawerOrReceiptAfterTheSaveNamesTheSavedInvoice) {
    struct Case {
        const char* drawer;  // the drawer set in the settings ("" none)
        std::string port;    // where the kick goes
        std::string said;
        const char* sent;    // what reached the port
    };
    const Case cases[] = {
        {"", drawer_, "Invoice 00001 is saved; the receipt was not printed: " + kNoPrinterSet, ""},
        {"Drawer", dir_.file("no-port"),
         "Invoice 00002 is saved; the cash drawer was not opened: File not found: ", ""},
        {"Drawer", drawer_, "Invoice 00003 is saved; the receipt was not printed: " + kNoPrinterSet,
         "27,112,0,13,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawer + std::string(" ") + c.port);
        std::ofstream(drawer_).flush();
        setenv("TAVRIN_LPT1", c.port.c_str(), 1);
        database::conn().exec("DELETE FROM setting_print");
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('', '', ?)", c.drawer);
        shop::reread_shop();
        ui::clear_shown_boxes();
        auto& f = open_sale();
        pick(f.cmbcode, "00120");
        sell("101", "1");
        answers({ui::Ok});
        pay(f.cmdsave_print, "500");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text.rfind(c.said, 0), 0u) << boxes()[0].text;
        if (c.said.find("drawer") != std::string::npos) {
            EXPECT_NE(boxes()[0].text.find("; the receipt was not printed: " + kNoPrinterSet), std::string::npos);
        } else {
            EXPECT_EQ(boxes()[0].text.find("drawer"), std::string::npos) << boxes()[0].text;
        }
        EXPECT_EQ(drawer_bytes(), c.sent);
        f.Unload();
        settle();
    }
}

// The receipt and the drawer come after the commit: when the receipt
// prints, another connection sees the sale and its cash record.
TEST_F(CashTenderWindow, TheReceiptPrintsAfterTheSaleIsCommitted) {
    database::conn().execute("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', 'POS-80')");
    shop::reread_shop();
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "1");
    Strings at_print;
    report::while_printing([&](const report::PrintJob&) {
        at_print.push_back(committed_value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '00001'") + "|" +
                           committed_value("SELECT cash FROM seles_money WHERE seles_invoice = '00001'") + "|" +
                           drawer_bytes());
    });
    pay(f.cmdsave_print, "500");
    EXPECT_EQ(at_print, Strings{"1|500|27,112,0,13,10"});
    EXPECT_EQ(box_texts(), Strings{});
}

TEST_F(CashTenderWindow, TheReceiptOfTheCashWindowUsesItsOwnTemplates) {
    for (const auto& [layout, file] : {std::pair<const char*, const char*>{"16", "selesm16"}, {"17", "selesma1"}}) {
        auto& m = frmmoney();
        m.labrepor_cc1.setCaption(layout);
        m.labseles_invoice.setCaption("00125");
        // no POS printer here: the error goes back to the save that reports it
        EXPECT_TRUE(m.mprint_all().has_value());
        EXPECT_EQ(m.crsele.report_file, std::string("D:\\tavrin\\Report\\") + file + ".rpt");
        EXPECT_EQ(m.crsele.selection_formula, "{sale_invoice.sales_invoice} =\"00125\"");
        m.Unload();
        settle();
    }
}

TEST_F(CashTenderWindow, CodesThreeAndFourWriteTheSecondWindowsCart) {
    invoice_row("00010");
    drawer_set();
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 0, 0}});
    auto& f = open_sale();  // pending 00011 in the main window
    for (int code : {3, 4}) {
        // the second window opened after midnight, the main one before: a
        // save is dated by the day the main window shows (code 3) or the
        // second (code 4), at the clock's time of the save
        rt::set_clock(rt::DateTime{{2026, 12, 13}, {code == 3 ? 7 : 8, code == 3 ? 0 : 9, code == 3 ? 0 : 10}});
        auto& copy = frmseles_copy();
        copy.labseles_invoice.setCaption(code == 3 ? "00011" : "00012");
        copy.Show();
        settle();
        pick(copy.cmbcode, "00120");
        type(copy.txtitemcode, "00120");
        enter(copy);
        type(copy.txtsell_qty, "2");
        enter(copy);  // 20.00 and the shop's 10 % on top
        ASSERT_EQ(copy.lvseles.Count(), 1) << last_box_text();
        copy.labrepor_cc1.setCaption("17");
        rt::advance_clock(50);  // the clock label not ticked since the opening
        when_modal("frmmoney", [code](ui::Form&) {
            auto& m = frmmoney();
            EXPECT_EQ(m.tendering(), (CashSale{CashSale::From::SecondSaleWindow, code == 4}));
            EXPECT_EQ(m.labNet.Caption(), "22.00");
            type(m.txtcash, "22");
            if (code == 4) answers({ui::Ok});
            click(m.cmdsave);
            EXPECT_FALSE(frmmoney_loaded());
        });
        click(code == 4 ? copy.cmdsave_print : copy.cmdsave);
        EXPECT_FALSE(frmseles_copy_loaded());  // written: the second window is done
    }
    EXPECT_EQ(column("SELECT sales_invoice || '|' || wfrom || '|' || [date] || '|' || [time] FROM sale_invoice "
                     "WHERE wfrom LIKE 'sales2%' ORDER BY srno"),
              (Strings{"00011|sales2_money_save|2026/12/12|07:00:50",  // the main window's date
                       "00012|sales2_money_print|2026/12/13|08:10:00"}));
    EXPECT_EQ(count("seles_money"), 2);
    EXPECT_EQ(f.labseles_invoice.Caption(), "00013");
    EXPECT_EQ(drawer_bytes(), "27,112,0,13,10");  // code 4 only
}

TEST_F(CashTenderWindow, AFailureOnTheSecondLineWritesNothingAtAll) {
    database::conn().execute("CREATE TRIGGER forced_failure BEFORE INSERT ON sale_invoice WHEN NEW.item = '00120' "
                   "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    auto& f = open_sale();
    sell("101", "1");
    sell("00120", "1");
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);
    enter(f);
    when_modal("frmmoney", [](ui::Form&) {
        auto& m = frmmoney();
        type(m.txtcash, "1000");
        answers({ui::Ok});
        click(m.cmdsave);
        EXPECT_TRUE(frmmoney_loaded());
        EXPECT_TRUE(m.cmdsave.Enabled());
        m.Unload();
    });
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("seles_money"), 0);
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("cost_total"), 0);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "5");
    EXPECT_EQ(cart_codes(), (Strings{"101", "00120", "45"}));
}

// A tax saved at another till while the cash window is open: the save is
// refused, the window then shows the sale's net and balance by the tax in
// force (no figure of before stays on screen), and the next save stores a
// cash record whose balance is the cash less the net the invoice stores.
TEST_F(CashTenderWindow, ATaxSavedAtAnotherTillLeavesNoStaleFigureAndTheRecordAgreesWithTheSale) {
    tax("1", "5");
    auto& f = open_sale();
    sell("101", "1");
    EXPECT_EQ(f.labnet_sale_amount.Caption(), "105.00 ");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_EQ(m.labNet.Caption(), "105.00");
        other.exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '', '', '', '20')");
        type(m.txtcash, "200");
        enter(m);
        EXPECT_EQ(m.labbalance.Caption(), "95.00");
        click(m.cmdsave);
        ASSERT_TRUE(frmmoney_loaded());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, sale_posting::net_changed_message("105.00", rt::Currency(120)));
        EXPECT_EQ(count("sale_invoice"), 0);
        EXPECT_EQ(count("seles_money"), 0);
        // what is on screen is the sale as it is now
        EXPECT_EQ(m.labNet.Caption(), "120.00");
        EXPECT_EQ(m.labbalance.Caption(), "80.00");
        EXPECT_EQ(f.labnet_sale_amount.Caption(), "120.00 ");
        EXPECT_TRUE(m.cmdsave.Enabled());
        ui::clear_shown_boxes();
        click(m.cmdsave);
        EXPECT_FALSE(frmmoney_loaded()) << last_box_text();
    });
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT DISTINCT net_sale_amount FROM sale_invoice"), "120");
    EXPECT_EQ(value("SELECT cash || '|' || balance FROM seles_money"), "200|80");
    EXPECT_EQ(value("SELECT count(*) FROM seles_money m JOIN sale_invoice i ON i.sales_invoice = m.seles_invoice "
                    "WHERE m.balance = m.cash - i.net_sale_amount"),
              "1");
}

// A cash sale whose cart emptied behind the cash window (the sale window is
// reachable through the accessibility interface while the modal window is
// open) is refused, and the window closes, handing the empty cart back;
// nothing is written.
TEST_F(CashTenderWindow, ACashSaleWithAnEmptyCartIsRefused) {
    auto& f = open_sale();
    sell("101", "1");
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        type(m.txtcash, "1000");
        f.lvseles.Clear();  // as a tool reaching the window behind would
        click(m.cmdsave);
        EXPECT_FALSE(frmmoney_loaded());
    });
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"The sale has no lines: nothing was saved"});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("seles_money"), 0);
    EXPECT_EQ(count("cost_total"), 0);
    EXPECT_EQ(count("doc_number"), 0);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '101'"), "5");
}

// The customer chosen for a cash sale deleted (at another till) while the
// cash window is open: the posting refuses the sale naming the customer;
// nothing is written, the cart stays and the window shows the sale.
TEST_F(CashTenderWindow, ACustomerDeletedWhileTheCashWindowIsOpenRefusesTheSaleByName) {
    auto& f = open_sale();
    pick(f.cmbcode, "00120");
    sell("101", "1");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        other.exec("DELETE FROM new_custem1 WHERE custem_code = '00120'");
        type(m.txtcash, "1000");
        click(m.cmdsave);
        ASSERT_TRUE(frmmoney_loaded());
        EXPECT_EQ(m.labNet.Caption(), "110.00");
        m.Unload();
    });
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Customer 00120 is not in the customer list|Message");
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(count("seles_money"), 0);
    EXPECT_EQ(cart_codes(), Strings{"101"});
}

// What a cash-tender window shows and holds, control by control, but the
// invoice number it was handed (each sale has its own).
Strings state_of(class frmmoney& m) {
    Strings out = {"window " + std::to_string(m.Left()) + "," + std::to_string(m.Top()) + "," +
                       std::to_string(m.Width()) + "," + std::to_string(m.Height()) + " " + m.Caption(),
                   std::string("tendering ") + (m.tendering() ? "yes" : "no"),
                   "focus " + (m.ActiveControl() ? m.ActiveControl()->Name() : std::string("none"))};
    for (ui::Control* c : m.controls()) {
        if (c == &m.labseles_invoice || c == &m.labseles_no) continue;
        std::string s = c->Name() + (c->Visible() ? " shown" : " hidden") + (c->Enabled() ? " on" : " off") +
                        (c->HasFocus() ? " focused" : "") + " " + std::to_string(c->Left()) + "," +
                        std::to_string(c->Top()) + "," + std::to_string(c->Width()) + "," +
                        std::to_string(c->Height()) + " colours " + std::to_string(c->BackColor()) + "/" +
                        std::to_string(c->ForeColor());
        if (auto* l = dynamic_cast<ui::Label*>(c)) s += " [" + l->Caption() + "]";
        if (auto* t = dynamic_cast<ui::TextBox*>(c)) s += " [" + t->Text() + "]";
        if (auto* b = dynamic_cast<ui::CommandButton*>(c)) s += " [" + b->Caption() + "]";
        if (auto* cb = dynamic_cast<ui::ComboBox*>(c))
            s += " [" + cb->Text() + "] " + std::to_string(cb->ListIndex()) + " of " + std::to_string(cb->ListCount());
        out.push_back(s);
    }
    return out;
}

// The window of one sale is used again for the next one, not made anew:
// whatever the cashier, the sale window and the save changed in it, the
// next sale finds every box, caption, colour and size as a new window has
// them, and its own figures are the ones written.
TEST_F(CashTenderWindow, TheNextSaleFindsTheWindowUsedAgainAsANewOne) {
    auto& f = open_sale();
    Strings as_made, used_again;
    sell("101", "1");
    when_modal("frmmoney", [&as_made](ui::Form&) {
        auto& m = frmmoney();
        as_made = state_of(m);
        m.window()->setProperty("sold", true);
        m.cmb50.setText("x");  // set whole: no count, Save names the box and turns it red
        click(m.cmdsave);
        ASSERT_TRUE(ui::refused(m.cmb50));
        EXPECT_EQ(box_texts().back().rfind("Count of 50: \"x\" is refused", 0), 0u) << box_texts().back();
        m.cmb50.setText("0");
        click(m.lablag);  // the notes shown: the window wide
        focus(m.cmb1000);
        pick(m.cmb1000, "2");
        focus(m.cmb5000);
        pick(m.cmb5000, "9");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    ASSERT_EQ(count("seles_money"), 1);
    sell("101", "1");
    when_modal("frmmoney", [&used_again, &f](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_TRUE(m.window()->property("sold").toBool());  // the same window
        EXPECT_EQ(m.labseles_invoice.Caption(), f.labseles_invoice.Caption());
        used_again = state_of(m);
        type(m.txtcash, "500");
        click(m.cmdsave);
    });
    click(f.cmdsave);
    EXPECT_EQ(used_again, as_made);
    EXPECT_EQ(column("SELECT cash || ' ' || [5000] || ' ' || [1000] || ' ' || [50] FROM seles_money ORDER BY srno"),
              (Strings{"47000 9 2 0", "500 0 0 0"}));
}

TEST_F(CashTenderWindow, OpenedForNoSaleItWritesNothing) {
    auto& m = frmmoney();
    m.Show();
    settle();
    type(m.txtcash, "100");
    click(m.cmdsave);
    EXPECT_FALSE(frmmoney_loaded());
    EXPECT_EQ(count("seles_money"), 0);
}

// Save and Cancel show their captions whole: each button as tall as its
// caption in the buttons' font needs (Cancel was shorter than its caption).
TEST_F(CashTenderWindow, ItsButtonsAreTallEnoughForTheirCaptions) {
    auto& m = frmmoney();
    m.Show();
    settle();
    for (ui::CommandButton* b : {&m.cmdsave, &m.cmdcancel}) {
        SCOPED_TRACE(b->Name());
        EXPECT_GE(b->widget()->height(), b->widget()->sizeHint().height());
        EXPECT_LE(b->widget()->geometry().bottom(), b->widget()->parentWidget()->height());
    }
}

// The disk fills as the cashier saves a cash sale: the box names the shop's
// file and its disk as full, nothing written, the cash window stays with
// the cart behind it; with room again the same Save stores the sale and its
// cash record once and clears the cart, and the next cash sale saves
// plainly, without a restart.
TEST_F(CashTenderWindow, AfterAFullDiskTheSameSaveStoresTheCashSaleOnce) {
    FullDisk disk;
    auto& f = open_sale();
    sell("101", "3");
    sell("00120", "2");
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        type(m.txtcash, "1000");
        disk.fill();
        answers({ui::Ok});
        click(m.cmdsave);
        // the shop's file and its disk named, nothing saved, room to be made
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(with_disk_named(box_texts().front(), db_file_), full_disk_words(db_file_));
        ASSERT_TRUE(frmmoney_loaded());
        EXPECT_EQ(count("sale_invoice") + count("seles_money"), 0);
        EXPECT_EQ(cart_codes(), (Strings{"101", "00120"}));
        EXPECT_TRUE(m.cmdsave.Enabled());
        disk.make_room();
        ui::clear_shown_boxes();
        click(m.cmdsave);
        EXPECT_EQ(box_texts(), Strings{});
        EXPECT_FALSE(frmmoney_loaded());
    });
    click(f.cmdsave);
    EXPECT_TRUE(cart_codes().empty());
    EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
    sell("101", "1");
    pay(f.cmdsave, "500");
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(column("SELECT sales_invoice || ' ' || item || ' ' || sale_qty FROM sale_invoice ORDER BY srno"),
              (Strings{"00001 101 3", "00001 00120 2", "00002 101 1"}));
    EXPECT_EQ(column("SELECT seles_invoice || ' ' || cash FROM seles_money ORDER BY srno"),
              (Strings{"00001 1000", "00002 500"}));
}

// A save refused while another program writes ("The database is busy, try
// again") leaves the cashier where he was: the focus on Save, in the window
// and in the toolkit, so that the same key tries again once the other
// program is done; nothing is written meanwhile.
TEST_F(CashTenderWindow, AfterABusySaveTheFocusIsBackOnSaveAndTheSameKeySaves) {
    auto& f = open_sale();
    sell("101", "3");
    sell("00120", "2");
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        m.window()->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), m.window());
        type(m.txtcash, "1000");
        enter(m);
        ASSERT_EQ(m.ActiveControl(), &m.cmdsave);
        {
            WriteLock other(db_file_);
            answers({ui::Ok});
            enter(m);
        }
        EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
        ASSERT_TRUE(frmmoney_loaded());
        EXPECT_EQ(count("sale_invoice") + count("seles_money"), 0);
        EXPECT_EQ(m.ActiveControl(), &m.cmdsave) << (m.ActiveControl() ? m.ActiveControl()->Name() : "none");
        EXPECT_EQ(QApplication::focusWidget(), m.cmdsave.widget());
        EXPECT_TRUE(m.cmdsave.Enabled());
        enter(m);
        EXPECT_FALSE(frmmoney_loaded());
    });
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT seles_invoice || ' ' || cash || ' ' || balance FROM seles_money"),
              Strings{"00001 1000 648"});
    EXPECT_TRUE(cart_codes().empty());
}

// The cash window takes the sale's net from the sale's figures, not from the
// sale window's label: with that label rewritten behind it (a tool writing
// its own figure there whenever it changes), the net shown here, the balance
// and the sale saved are the sale's.
TEST_F(CashTenderWindow, TheNetIsTheSalesFigureNotTheSaleWindowsLabel) {
    auto& f = open_sale();
    sell("101", "3");
    f.labnet_sale_amount.on_Change([&f] {
        if (f.labnet_sale_amount.Caption() != "1.00 ") f.labnet_sale_amount.setCaption("1.00 ");
    });
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        EXPECT_EQ(f.labnet_sale_amount.Caption(), "1.00 ");
        EXPECT_EQ(m.labNet.Caption(), "330.00");
        EXPECT_EQ(m.labto_item.Caption(), "1");
        type(m.txtcash, "300");
        EXPECT_EQ(m.labbalance.Caption(), "-30.00");
        click(m.cmdsave);
        EXPECT_EQ(box_texts(), Strings{"Cash Is Less Than The Net Amount"});
        focus(m.txtcash);
        type(m.txtcash, "1000");
        EXPECT_EQ(m.labbalance.Caption(), "670.00");
        click(m.cmdsave);
        EXPECT_FALSE(frmmoney_loaded());
    });
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Cash Is Less Than The Net Amount"});
    EXPECT_EQ(column("SELECT sale_qty || '|' || net_sale_amount FROM sale_invoice"), Strings{"3|330"});
    EXPECT_EQ(column("SELECT cash || ' ' || balance FROM seles_money"), Strings{"1000 670"});
}

// The balance the cashier hands back is the one stored: the window hands
// the posting the balance it showed (cash less net), kept beside its label,
// and the posting refuses a balance shown that is not the sale's before its
// commit (postings_headless_test). A label written over by another program
// is for the eye: neither read nor stored.
TEST_F(CashTenderWindow, TheBalanceHandedBackIsTheOneShownNeverALabelReadBack) {
    auto& f = open_sale();
    sell("101", "3");
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        type(m.txtcash, "1000");
        ASSERT_EQ(m.labbalance.Caption(), "670.00");  // 330.00 with the tax
        focus(m.cmdsave);
        m.labbalance.setCaption("1,670.00");
        m.labNet.setCaption("30.00");
        click(m.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_FALSE(frmmoney_loaded());
    });
    click(f.cmdsave);
    EXPECT_EQ(column("SELECT cash || ' ' || balance FROM seles_money"), Strings{"1000 670"});
}

// After a refusal the window shows the sale as it is now; when that read
// fails too (the shop's tax gone at another till), the cashier is told and
// the program goes on: nothing is written, the cart stays, the window can
// be closed.
TEST_F(CashTenderWindow, ARefreshThatFailsAfterARefusalIsToldAndTheProgramGoesOn) {
    auto& f = open_sale();
    sell("101", "1");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        type(m.txtcash, "1000");
        other.exec("ALTER TABLE setting_tax RENAME TO setting_tax_gone");
        other.exec("UPDATE settings_version SET version = version + 1");
        {
            // Save pressed as at the till: an action of its own in the
            // window's own loop, which asks after the shop again
            const rt::NestedLoopScope in_the_window;
            click(m.cmdsave);
        }
        EXPECT_FALSE(ui::program_ended());
        EXPECT_FALSE(boxes().empty());
        EXPECT_EQ(count("sale_invoice") + count("seles_money"), 0);
        EXPECT_EQ(cart_codes(), Strings{"101"});
        other.exec("ALTER TABLE setting_tax_gone RENAME TO setting_tax");
        other.exec("UPDATE settings_version SET version = version + 1");
        if (frmmoney_loaded()) m.Unload();
    });
    click(f.cmdsave);
    EXPECT_FALSE(ui::program_ended());
    EXPECT_EQ(cart_codes(), Strings{"101"});
}

}  // namespace

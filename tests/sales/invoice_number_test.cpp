// The number a sale window shows is the number its save takes, or the
// cashier is told: after another till saved, the windows show the next free
// invoice number again at their clock's tick and whenever they become active;
// a save stored under another number than shown says so in a box, in both
// sale windows, saved directly or through the cash window. And after either
// window's Save And Print, a drawer that cannot be opened is said the same
// way as after the cash window's.
#include <fstream>
#include <functional>

#include <QWidget>

#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

const std::string kNoPrinter = "no printer is set (Settings, Tax and Printer Set)";

// Another till on the same shop: its own connection, saving what its sale
// window saves.
struct Till {
    db::Connection c;
    Till() { c.open("DSN=" + database::dsn_name); }
    std::string sells(const std::string& number) {
        sale_posting::SaleDocument d;
        d.number = number;
        d.customer = "00001";
        d.discount = std::string("0");
        d.layout = "17";
        d.tag = "sales1_save";
        d.user = "Admin";
        d.date = {2026, 12, 12};
        d.time = {9, 0, 0};
        d.lines = {{"45", "1", "5", "", ""}};
        db::Transaction t(c);
        const std::string saved = sale_posting::post_sale(c, d).number;
        t.commit();
        return saved;
    }
    // A number taken by a save of this till's that has not written its
    // rows yet (as doc_number::take records it).
    void takes(const std::string& number) {
        c.exec("INSERT INTO doc_number (kind, number) VALUES ('invoice', ?)", number);
    }
};

class InvoiceNumber : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        drawer_ = dir_.file("lpt1");
        std::ofstream(drawer_).flush();
        setenv("TAVRIN_LPT1", drawer_.c_str(), 1);
        login();
    }
    void TearDown() override {
        unsetenv("TAVRIN_LPT1");
        SaleTest::TearDown();
    }
    // The second sale window over the sale window (one line waiting there),
    // under the sale window's pending number, as its second-sale button opens it.
    class ::frmseles_copy& open_second() {
        auto& main = open_sale();
        sell("101", "1");
        auto& f = frmseles_copy();
        f.labseles_invoice.setCaption(main.labseles_invoice.Caption());
        f.Show();
        settle();
        return f;
    }
    void sell2(const std::string& code, const std::string& qty) {
        auto& f = frmseles_copy();
        type(f.txtitemcode, code);
        enter(f);
        type(f.txtsell_qty, qty);
        enter(f);
    }
    std::string drawer_;
};

// Each sale window: another till's save is seen at the next tick of the
// clock (not before), a tick with no save elsewhere leaves the number, and
// coming back to the window from another one reads it again.
TEST_F(InvoiceNumber, TheNumberShownMovesOnAtTheClockAndAtActivationAfterAnotherTillSaved) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second sale window" : "sale window");
        database::conn().execute("DELETE FROM sale_invoice");
        database::conn().execute("DELETE FROM doc_number");
        Till b;
        SaleWindow& f = second ? static_cast<SaleWindow&>(open_second()) : static_cast<SaleWindow&>(open_sale());
        ASSERT_EQ(f.labseles_invoice.Caption(), "00001");
        ASSERT_TRUE(tick(f, "tt"));
        EXPECT_EQ(b.sells("00001"), "00001");
        EXPECT_EQ(f.labseles_invoice.Caption(), "00001") << "nothing read yet";
        tick(f, "tt");
        EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
        tick(f, "tt");
        EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
        // another till saves while a window is open over this one
        when_modal("frmseles_invoice_histry", [&](ui::Form& history) {
            EXPECT_EQ(b.sells("00002"), "00002");
            history.Unload();
        });
        click(f.cmdsales_invoice_history);
        EXPECT_EQ(f.labseles_invoice.Caption(), "00003");
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        if (second) frmseles_copy().Unload();
        frmseles().Unload();
        settle();
    }
}

// Both windows, saved directly and through the cash window: the other till
// takes the number shown between the window's last look and the save. The
// sale is stored under the next free number and one box says so.
TEST_F(InvoiceNumber, ASaveUnderAnotherNumberThanShownSaysSoInBothSaleWindows) {
    struct Case {
        const char* what;
        bool second;
        bool cash_window;
    };
    const Case cases[] = {{"sale window, Save", false, false},
                          {"sale window, through the cash window", false, true},
                          {"second sale window, Save", true, false},
                          {"second sale window, through the cash window", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        general(c.cash_window ? "YES" : "NO");
        ui::clear_shown_boxes();
        Till b;
        SaleWindow& f = c.second ? static_cast<SaleWindow&>(open_second()) : static_cast<SaleWindow&>(open_sale());
        if (c.second) {
            sell2("00120", "1");
        } else {
            sell("00120", "1");
        }
        const std::string shown = f.labseles_invoice.Caption();
        const std::string next = doc_number::document_successor(shown);
        if (c.cash_window) {
            when_modal("frmmoney", [&](ui::Form&) {
                EXPECT_EQ(b.sells(shown), shown);
                type(frmmoney().txtcash, "1000");
                click(frmmoney().cmdsave);
            });
        } else {
            EXPECT_EQ(b.sells(shown), shown);
        }
        click(f.cmdsave);
        EXPECT_EQ(box_texts(), Strings{"Saved as invoice " + next + ": " + shown + " was taken at another till"});
        if (!boxes().empty()) {
            EXPECT_EQ(boxes()[0].title, "Saved");
        }
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin' "
                        "AND wfrom LIKE '" + std::string(c.second ? "sales2" : "sales1") + "%'"),
                  "1");
        // the sale window, where the cashier goes on, names it too and shows
        // the number after it
        EXPECT_EQ(frmseles().labsaved.Caption(), "Saved as invoice " + next);
        EXPECT_EQ(frmseles().labseles_invoice.Caption(), doc_number::document_successor(next));
        frmseles().Unload();
        settle();
    }
}

// A sale window open while another till sets a later start number: its
// next sale takes that number, saved before the clock showed it (and the
// box says why) or after; a start below the numbers given changes nothing.
TEST_F(InvoiceNumber, AnOpenWindowsNextSaleTakesTheStartNumberSetAtAnotherTill) {
    Till b;
    auto& f = open_sale();
    const auto start_at = [&](const std::string& number) {
        b.c.exec("UPDATE setting_numer SET [Sales Invoice] = ?", number);
    };
    const auto save = [&] {
        ui::clear_shown_boxes();
        sell("00120", "1");
        click(f.cmdsave);
        settle();
        return value("SELECT max(sales_invoice) FROM sale_invoice WHERE item = '00120'");
    };
    ASSERT_EQ(f.labseles_invoice.Caption(), "00001");
    start_at("00077");
    EXPECT_EQ(save(), "00077");
    EXPECT_EQ(box_texts(), Strings{"Saved as invoice 00077: the shop's invoice numbers start at 00077 now"});
    EXPECT_EQ(f.labseles_invoice.Caption(), "00078");
    start_at("00100");
    tick(f, "tt");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00100");
    rt::advance_clock(2);
    EXPECT_EQ(save(), "00100");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    start_at("00050");
    tick(f, "tt");
    EXPECT_EQ(f.labseles_invoice.Caption(), "00101");
    EXPECT_EQ(save(), "00101");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Two tills press Save at the same moment: the other till commits first,
// and this window's clock ticks (showing the next free number) before the
// press is handled. The number compared is the one on the screen when the
// button went down: the sale is stored under the next number and the box
// names the number the cashier saw as taken, in both sale windows, saved
// directly or through the cash window (whose Save compares the number it
// shows, the one the sale window's press saw).
TEST_F(InvoiceNumber, TheNumberComparedIsTheOneOnTheScreenWhenSaveWentDown) {
    struct Case {
        const char* what;
        bool second;
        bool cash_window;
    };
    const Case cases[] = {{"sale window, Save", false, false},
                          {"sale window, through the cash window", false, true},
                          {"second sale window, Save", true, false},
                          {"second sale window, through the cash window", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        general(c.cash_window ? "YES" : "NO");
        ui::clear_shown_boxes();
        Till b;
        SaleWindow& f = c.second ? static_cast<SaleWindow&>(open_second()) : static_cast<SaleWindow&>(open_sale());
        if (c.second) sell2("00120", "1");
        else sell("00120", "1");
        ASSERT_TRUE(tick(f, "tt"));  // the clock has looked once
        const std::string shown = f.labseles_invoice.Caption();
        const std::string next = doc_number::document_successor(shown);
        const auto press_with_a_tick_before_its_handling = [&](ui::CommandButton& save) {
            EXPECT_EQ(b.sells(shown), shown);  // the other till's commit
            const QPoint on_save = save.widget()->rect().center();
            real_press(save.widget(), on_save);  // the press
            tick(f, "tt");
            EXPECT_EQ(f.labseles_invoice.Caption(), next);  // the screen moved on meanwhile
            real_release(save.widget(), on_save);  // the press handled
            settle();
        };
        if (c.cash_window) {
            when_modal("frmmoney", [&](ui::Form&) {
                type(frmmoney().txtcash, "1000");
                press_with_a_tick_before_its_handling(frmmoney().cmdsave);
            });
            click(f.cmdsave);
        } else {
            press_with_a_tick_before_its_handling(f.cmdsave);
        }
        EXPECT_EQ(box_texts(), Strings{"Saved as invoice " + next + ": " + shown + " was taken at another till"});
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin'"),
                  "1");
        frmseles().Unload();
        settle();
    }
}

// Each way of saving a sale, with another till saving at the same time:
// - after a save the sale window shows the next free number, past the one
//   the other till took meanwhile, and a plain save under it says nothing;
// - a number the clock put up a moment before the press (the other till's
//   commit, this till's tick and the cashier's press within a blink) was
//   not seen: the sale is stored under it and the box names the number the
//   cashier saw as taken;
// - one that was up for two seconds before the press was seen, and its
//   save says nothing; but where it moved in the sale window behind the cash
//   window, whose own clock had not looked again (it showed the number
//   handed to it), it was not seen there, and the cash window's save says so.
TEST_F(InvoiceNumber, AfterASaveTheNextFreeNumberIsShownAndANumberPutUpAtThePressIsSaid) {
    struct Case {
        const char* what;
        bool second;
        bool cash_window;
    };
    const Case cases[] = {{"sale window, Save", false, false},
                          {"sale window, through the cash window", false, true},
                          {"second sale window, Save", true, false},
                          {"second sale window, through the cash window", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        general(c.cash_window ? "YES" : "NO");
        Till b;
        auto& main = open_sale();
        if (c.second) sell("101", "1");  // the cart waiting in the sale window
        // One sale of a line in the window of the case; `before_press` runs
        // just before Save is pressed (in the cash window, where it is
        // pressed there). The number in the invoice rows of this till's sale.
        const auto save_one = [&](const std::function<void()>& before_press) {
            ui::clear_shown_boxes();
            SaleWindow* f = &main;
            if (c.second) {
                auto& second = frmseles_copy();
                second.labseles_invoice.setCaption(main.labseles_invoice.Caption());
                second.Show();
                settle();
                sell2("00120", "1");
                f = &second;
            } else {
                sell("00120", "1");
            }
            if (c.cash_window) {
                when_modal("frmmoney", [&](ui::Form&) {
                    type(frmmoney().txtcash, "1000");
                    before_press();
                    click(frmmoney().cmdsave);
                });
                click(f->cmdsave);
            } else {
                before_press();
                click(f->cmdsave);
            }
            settle();
            return value("SELECT max(sales_invoice) FROM sale_invoice WHERE item = '00120' AND user_name = 'Admin'");
        };
        const std::string first = main.labseles_invoice.Caption();
        const std::string after_first = doc_number::document_successor(first);
        const std::string free_after = doc_number::document_successor(after_first);
        EXPECT_EQ(save_one([&] { b.takes(after_first); }), first);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(main.labseles_invoice.Caption(), free_after) << "the next free number after the save";

        EXPECT_EQ(save_one([] {}), free_after);
        EXPECT_TRUE(boxes().empty()) << "a plain save after this till's own: " << last_box_text();

        // the other till takes the number shown; the clock moves it on just
        // before the press
        const auto taken_at_the_press = [&](int seconds_up) {
            return save_one([&] {
                const std::string shown = main.labseles_invoice.Caption();
                b.takes(shown);
                tick(main, "tt");
                EXPECT_EQ(main.labseles_invoice.Caption(), doc_number::document_successor(shown));
                if (c.second) tick(frmseles_copy(), "tt");
                rt::advance_clock(seconds_up);
            });
        };
        std::string shown = main.labseles_invoice.Caption();
        std::string saved = taken_at_the_press(1);
        EXPECT_EQ(saved, doc_number::document_successor(shown));
        EXPECT_EQ(box_texts(), Strings{"Saved as invoice " + saved + ": " + shown + " was taken at another till"});
        shown = main.labseles_invoice.Caption();
        saved = taken_at_the_press(2);
        EXPECT_EQ(saved, doc_number::document_successor(shown));
        if (c.cash_window) {
            EXPECT_EQ(box_texts(), Strings{"Saved as invoice " + saved + ": " + shown + " was taken at another till"})
                << "moved behind the cash window";
        } else {
            EXPECT_TRUE(boxes().empty()) << "a number up for two seconds was seen: " << last_box_text();
        }
        main.Unload();
        settle();
    }
}

// A press let go off the button saves nothing, and the number seen then
// speaks for no later save: Enter on Save after the clock moved the number
// on (and the cashier had it before his eyes) compares the number shown at
// that key.
TEST_F(InvoiceNumber, APressLetGoOffSaveLeavesNoNumberForALaterSave) {
    Till b;
    auto& f = open_sale();
    sell("00120", "1");
    ASSERT_TRUE(tick(f, "tt"));
    const std::string shown = f.labseles_invoice.Caption();
    mouse_down(f.cmdsave);
    mouse_up(f.cmdsave, ui::vbLeftButton, f.cmdsave.Width() + 300, 0);  // let go beside it: no click
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_EQ(b.sells(shown), shown);
    tick(f, "tt");
    const std::string next = f.labseles_invoice.Caption();
    ASSERT_EQ(next, doc_number::document_successor(shown));
    rt::advance_clock(2);
    focus(f.cmdsave);
    press(f, ui::vbKeyReturn);
    EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin'"),
              "1");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// The cash window shows the invoice number the sale window's press saw, and
// moves it on at its clock's tick once another till took it, as the sale
// windows move theirs: the other till takes the number while the cashier
// counts the cash. A Save four seconds after the cash window's clock moved
// the number stores the sale under the number shown and says nothing (the
// cashier saw it); a Save a moment after the move, or before the clock
// looked again, stores it under the next number and says the one taken.
TEST_F(InvoiceNumber, TheCashWindowMovesItsNumberOnAtItsClockOnceAnotherTillTookIt) {
    general("YES");
    struct Case {
        const char* what;
        bool second;
        int ticks;       // the cash window's clock after the other till's save
        int seconds_up;  // the number shown before the press
        bool said;
    };
    for (const Case& c : {Case{"sale window, the move seen", false, 1, 4, false},
                          Case{"second sale window, the move seen", true, 1, 4, false},
                          Case{"a moment after the move", false, 1, 1, true},
                          Case{"before the clock looked again", true, 0, 4, true}}) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        Till b;
        SaleWindow& f = c.second ? static_cast<SaleWindow&>(open_second()) : static_cast<SaleWindow&>(open_sale());
        if (c.second) sell2("00120", "1");
        else sell("00120", "1");
        ASSERT_TRUE(tick(f, "tt"));
        const std::string shown = f.labseles_invoice.Caption();
        const std::string next = doc_number::document_successor(shown);
        when_modal("frmmoney", [&](ui::Form&) {
            auto& money = frmmoney();
            EXPECT_TRUE(money.labseles_invoice.Visible() && money.labseles_invoice1.Visible());
            EXPECT_EQ(money.labseles_invoice.Caption(), shown);
            EXPECT_EQ(drawn_whole_on_one_line(money.labseles_invoice), "");
            EXPECT_TRUE(tick(money, "tt"));
            EXPECT_EQ(money.labseles_invoice.Caption(), shown) << "nobody took it: it stays";
            type(money.txtcash, "1000");
            EXPECT_EQ(b.sells(shown), shown);
            tick(frmseles(), "tt");
            if (c.second) tick(f, "tt");
            EXPECT_EQ(f.labseles_invoice.Caption(), next) << "the sale window behind moved on";
            for (int i = 0; i < c.ticks; ++i) tick(money, "tt");
            EXPECT_EQ(money.labseles_invoice.Caption(), c.ticks ? next : shown);
            rt::advance_clock(c.seconds_up);
            click(money.cmdsave);
        });
        click(f.cmdsave);
        if (c.said) {
            EXPECT_EQ(box_texts(), Strings{"Saved as invoice " + next + ": " + shown + " was taken at another till"});
        } else {
            EXPECT_TRUE(boxes().empty()) << last_box_text();
        }
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin'"),
                  "1");
        EXPECT_EQ(frmseles().labseles_invoice.Caption(), doc_number::document_successor(next));
        frmseles().Unload();
        settle();
    }
}

// The number is taken when Save goes down, not when it is let go: the
// cashier holds Save while another till takes the number and the clock moves
// it on, and lets go seconds later (long after the moment within which a
// number put up is not taken as seen). The sale is stored under the next
// number and the box names the one the cashier pressed on; a window that read
// the number at the letting go would store it without a word. Through the
// cash window, the number it shows is the one pressed on.
TEST_F(InvoiceNumber, TheNumberIsTakenWhenSaveGoesDownNotWhenItIsLetGo) {
    struct Case {
        const char* what;
        bool print;
        bool cash_window;
    };
    for (const Case& c : {Case{"Save", false, false}, Case{"Save And Print", true, false},
                          Case{"Save, through the cash window", false, true}}) {
        SCOPED_TRACE(c.what);
        general(c.cash_window ? "YES" : "NO");
        ui::clear_shown_boxes();
        Till b;
        auto& f = open_sale();
        sell("00120", "1");
        ASSERT_TRUE(tick(f, "tt"));
        ui::CommandButton& save = c.print ? f.cmdsave_print : f.cmdsave;
        const std::string shown = f.labseles_invoice.Caption();
        const std::string next = doc_number::document_successor(shown);
        const QPoint on_save = save.widget()->rect().center();
        real_press(save.widget(), on_save);
        EXPECT_EQ(b.sells(shown), shown);
        tick(f, "tt");
        ASSERT_EQ(f.labseles_invoice.Caption(), next);
        rt::advance_clock(3);
        if (c.cash_window) {
            when_modal("frmmoney", [&](ui::Form&) {
                EXPECT_EQ(frmmoney().labseles_invoice.Caption(), shown);
                type(frmmoney().txtcash, "1000");
                click(frmmoney().cmdsave);
            });
        }
        real_release(save.widget(), on_save);
        settle();
        const Strings said = box_texts();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), "Saved as invoice " + next + ": " + shown + " was taken at another till");
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin'"),
                  "1");
        frmseles().Unload();
        settle();
    }
}

// A press on Save that becomes no click (let go off the button, or the
// button turned off before it was let go) saves nothing and forgets the
// number it took: Enter on Save later, after the clock moved the number on
// and it stood on the screen for two seconds, saves under the number shown
// at that key and says nothing.
TEST_F(InvoiceNumber, APressThatBecomesNoClickForgetsItsNumber) {
    struct Case {
        const char* what;
        bool turned_off;
    };
    for (const Case& c : {Case{"let go off Save", false}, Case{"Save turned off while held", true}}) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        Till b;
        auto& f = open_sale();
        sell("00120", "1");
        ASSERT_TRUE(tick(f, "tt"));
        const std::string shown = f.labseles_invoice.Caption();
        const long long rows_before = count("sale_invoice");
        QWidget* save = f.cmdsave.widget();
        real_press(save, save->rect().center());
        if (c.turned_off) f.cmdsave.setEnabled(false);
        real_release(save, c.turned_off ? save->rect().center() : save->rect().bottomRight() + QPoint(60, 60));
        settle();
        f.cmdsave.setEnabled(true);
        EXPECT_EQ(count("sale_invoice"), rows_before) << "no click, no save";
        EXPECT_EQ(b.sells(shown), shown);
        tick(f, "tt");
        const std::string next = f.labseles_invoice.Caption();
        ASSERT_EQ(next, doc_number::document_successor(shown));
        rt::advance_clock(2);
        focus(f.cmdsave);
        press(f, ui::vbKeyReturn);
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + next + "' AND user_name = 'Admin'"),
                  "1");
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        f.Unload();
        settle();
    }
}

// A cash drawer set in the settings that cannot be opened (its port is a
// path nothing can open): after Save And Print of the sale window, of the
// second sale window and of the cash window, one box names the invoice as
// saved and says the drawer was not opened, in the same words.
TEST_F(InvoiceNumber, ADrawerThatCannotBeOpenedIsSaidAfterEverySaveAndPrint) {
    database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('', '', 'Drawer')");
    shop::reread_shop();
    const std::string port = dir_.file("no-such-folder/lpt1");
    setenv("TAVRIN_LPT1", port.c_str(), 1);
    struct Case {
        const char* what;
        bool second;
        bool cash_window;
    };
    const Case cases[] = {{"sale window", false, false},
                          {"second sale window", true, false},
                          {"cash window", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        general(c.cash_window ? "YES" : "NO");
        ui::clear_shown_boxes();
        SaleWindow& f = c.second ? static_cast<SaleWindow&>(open_second()) : static_cast<SaleWindow&>(open_sale());
        if (c.second) {
            sell2("00120", "1");
        } else {
            sell("00120", "1");
        }
        const std::string number = f.labseles_invoice.Caption();
        if (c.cash_window) {
            when_modal("frmmoney", [](ui::Form&) {
                type(frmmoney().txtcash, "1000");
                click(frmmoney().cmdsave);
            });
        }
        click(f.cmdsave_print);
        ASSERT_EQ(boxes().size(), 1u) << last_box_text();
        const std::string said = boxes()[0].text;
        EXPECT_EQ(said.rfind("Invoice " + number + " is saved; the cash drawer was not opened: ", 0), 0u) << said;
        EXPECT_NE(said.find(port), std::string::npos) << said;
        EXPECT_NE(said.find("; the receipt was not printed: " + kNoPrinter), std::string::npos) << said;
        EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '" + number + "'"), "1");
        frmseles().Unload();
        settle();
    }
}

}  // namespace

// Goods received and the purchase return, with another till on the shop:
// a document saved under another number than the one on the screen when
// Save was pressed says so, naming the number that was taken.
#include <functional>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "purchasing_support.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

class NumberTaken : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        numbers("00001", "00001");
        letters();
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        item("101", "Soap", "12", "5", "8");
        rights("3 - Save", "1 - Yes", "3 - Save", "1 - Yes");
        purchase_row("00001", "00012", "101", "10", "5", "5", "10");
        batch("00001", "101", "10", "5");
        login();
    }
};

// Another till takes the number shown, and the window's clock ticks between
// the press of Save and its handling, showing the next free number: the
// document is stored under it and one box names the one taken.
TEST_F(NumberTaken, EachWindowNamesTheNumberTakenAtAnotherTill) {
    struct Case {
        const char* what;
        std::function<ui::Form&()> open_with_a_line;
        std::function<ui::Label&()> number;
        std::function<ui::CommandButton&()> save;
        const char* timer;
        doc_number::Kind kind;
        const char* stored;  // the document's rows under a number
    };
    const Case cases[] = {
        {"goods received",
         [] () -> ui::Form& {
             auto& f = frmPurchase_Supply();
             f.Show();
             settle();
             focus(f.txtitemcode);
             type(f.txtitemcode, "101");
             enter(f);
             for (const char* figure : {"4", "5", "8"}) {
                 type(f, figure);
                 enter(f);
             }
             return f;
         },
         [] () -> ui::Label& { return frmPurchase_Supply().labpuchase_supplier; },
         [] () -> ui::CommandButton& { return frmPurchase_Supply().cmdsave; }, "tt", doc_number::Kind::Purchase,
         "select count(*) from purchase where purchse_code = ?"},
        {"purchase return",
         [] () -> ui::Form& {
             auto& f = frmpuchase_return();
             f.Show();
             settle();
             focus(f.txtitemcode);
             type(f.txtitemcode, "101");
             enter(f);
             enter(f);
             type(f, "4");
             enter(f);
             return f;
         },
         [] () -> ui::Label& { return frmpuchase_return().labpuchase_return; },
         [] () -> ui::CommandButton& { return frmpuchase_return().cmdsave; }, "Timer1",
         doc_number::Kind::PurchaseReturn, "select count(*) from puchase_return where puchase_return_code = ?"},
    };
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        ui::Form& f = c.open_with_a_line();
        const std::string shown = c.number().Caption();
        ASSERT_FALSE(shown.empty());
        other.exec("INSERT INTO doc_number (kind, number) VALUES (?, ?)", doc_number::kind_name(c.kind), shown);
        const std::string next = doc_number::document_successor(shown);
        const QPoint on_save = c.save().widget()->rect().center();
        real_press(c.save().widget(), on_save);
        ASSERT_TRUE(tick(f, c.timer));
        // the screen moved on between the press and its handling: a window
        // that read the number when the button came up would store the
        // document under it without a word
        EXPECT_EQ(c.number().Caption(), next);
        real_release(c.save().widget(), on_save);
        settle();
        EXPECT_EQ(box_texts(), Strings{"Saved as " + std::string(doc_number::kind_name(c.kind)) + " " + next + ": " +
                                       shown + " was taken at another till"});
        EXPECT_NE(database::conn().scalar(c.stored, next).integer(), 0);
        EXPECT_EQ(database::conn().scalar(c.stored, shown).integer(), 0);
        f.Unload();
        settle();
    }
}

// Each window with another till saving at the same time: after a save it
// shows the next free number, past the one the other till took meanwhile,
// and a plain save under it says nothing; a number the clock put up a moment
// before the press (another till took the one shown) was not seen, and the
// save under it names the one taken; one up for two seconds was seen; and
// coming back to the window reads the number again.
TEST_F(NumberTaken, AfterASaveTheNextFreeNumberIsShownAndANumberPutUpAtThePressIsSaid) {
    struct Case {
        const char* what;
        std::function<ui::Form&()> open;
        std::function<void()> add_line;
        std::function<ui::Label&()> number;
        std::function<ui::CommandButton&()> save;
        const char* timer;
        doc_number::Kind kind;
        const char* newest;  // the newest number stored
    };
    // the returns first: the purchases saved after them would be the newest
    // the return window offers
    const Case cases[] = {
        {"purchase return",
         [] () -> ui::Form& {
             auto& f = frmpuchase_return();
             f.Show();
             settle();
             return f;
         },
         [] {
             auto& f = frmpuchase_return();
             focus(f.txtitemcode);
             type(f.txtitemcode, "101");
             enter(f);
             enter(f);
             type(f, "1");
             enter(f);
         },
         [] () -> ui::Label& { return frmpuchase_return().labpuchase_return; },
         [] () -> ui::CommandButton& { return frmpuchase_return().cmdsave; }, "Timer1",
         doc_number::Kind::PurchaseReturn, "select max(puchase_return_code) from puchase_return"},
        {"goods received",
         [] () -> ui::Form& {
             auto& f = frmPurchase_Supply();
             f.Show();
             settle();
             return f;
         },
         [] {
             auto& f = frmPurchase_Supply();
             focus(f.txtitemcode);
             type(f.txtitemcode, "101");
             enter(f);
             for (const char* figure : {"1", "5", "8"}) {
                 type(f, figure);
                 enter(f);
             }
         },
         [] () -> ui::Label& { return frmPurchase_Supply().labpuchase_supplier; },
         [] () -> ui::CommandButton& { return frmPurchase_Supply().cmdsave; }, "tt", doc_number::Kind::Purchase,
         "select max(purchse_code) from purchase"},
    };
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Form& f = c.open();
        const auto take = [&](const std::string& number) {
            other.exec("INSERT INTO doc_number (kind, number) VALUES (?, ?)", doc_number::kind_name(c.kind), number);
        };
        const auto save_one = [&](const std::function<void()>& before_press) {
            ui::clear_shown_boxes();
            c.add_line();
            before_press();
            click(c.save());
            return value(c.newest);
        };
        const std::string first = c.number().Caption();
        const std::string after_first = doc_number::document_successor(first);
        EXPECT_EQ(save_one([&] { take(after_first); }), first);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        const std::string free_after = doc_number::document_successor(after_first);
        EXPECT_EQ(c.number().Caption(), free_after);
        EXPECT_EQ(save_one([] {}), free_after);
        EXPECT_TRUE(boxes().empty()) << "a plain save after this till's own: " << last_box_text();
        for (const int seconds_up : {1, 2}) {
            SCOPED_TRACE(std::to_string(seconds_up) + " s before the press");
            const std::string shown = c.number().Caption();
            const std::string next = doc_number::document_successor(shown);
            const std::string saved = save_one([&] {
                take(shown);
                tick(f, c.timer);
                EXPECT_EQ(c.number().Caption(), next);
                rt::advance_clock(seconds_up);
            });
            EXPECT_EQ(saved, next);
            if (seconds_up == 1)
                EXPECT_EQ(box_texts(), Strings{"Saved as " + std::string(doc_number::kind_name(c.kind)) + " " + next +
                                               ": " + shown + " was taken at another till"});
            else
                EXPECT_TRUE(boxes().empty()) << last_box_text();
        }
        const std::string shown = c.number().Caption();
        take(shown);
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(f.window(), &activated);
        settle();
        EXPECT_EQ(c.number().Caption(), doc_number::document_successor(shown));
        f.Unload();
        settle();
    }
}

}  // namespace

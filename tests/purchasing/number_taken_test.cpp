// Goods received and the purchase return, with another till on the shop:
// a document saved under another number than the one on the screen when
// Save was pressed says so, naming the number that was taken.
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
// the press of Save and its handling: the document is stored under the next
// free number and one box names the one taken.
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
        mouse_down(c.save());
        ASSERT_TRUE(tick(f, c.timer));
        click(c.save());
        const std::string next = doc_number::document_successor(shown);
        EXPECT_EQ(box_texts(), Strings{"Saved as " + std::string(doc_number::kind_name(c.kind)) + " " + next + ": " +
                                       shown + " was taken at another till"});
        EXPECT_NE(database::conn().scalar(c.stored, next).integer(), 0);
        EXPECT_EQ(database::conn().scalar(c.stored, shown).integer(), 0);
        f.Unload();
        settle();
    }
}

}  // namespace

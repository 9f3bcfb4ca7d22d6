// Rights are read when a button is pressed. A clerk opens a window with the
// right to save or print; meanwhile another till's rights editor writes a
// newer rights row that takes the right away. The press then refuses with
// "No Permission" and writes and prints nothing, however long the window has
// been open; a right given back meanwhile is not refused. The buttons follow
// the rights in force at each activation of the window.
#include <functional>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/masters/frmcustem.h"
#include "form/sales/frmseles.h"
#include "form/sales/frmseles_copy.h"
#include "form/sales/frmmoney.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "sale_support.h"

using namespace testing_support;
using namespace sale_test;
using Strings = std::vector<std::string>;

namespace {

const char* const kDisplay[] = {"se",  "sr",  "pur", "purr", "ni",  "nc",  "ns",  "rde",  "rme", "ri", "rc",
                                "rs",  "rsel", "rsr", "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"};
const char* const kPrint[] = {"se",   "sr",  "pur",  "pr",   "rde",  "rme", "ri", "rc",  "rs",
                              "rsel", "rse", "rpur", "rpr", "rroi", "rit", "rgp"};
const char* const kEdit[] = {"ri", "rc", "rs"};

std::string joined(const char* const* names, std::size_t n, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += (i ? sep : "") + std::string(names[i]);
    return out;
}

class RightsAtPress : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        database::conn().exec("INSERT INTO setting_username (username, password, password1, name) VALUES "
                    "('Clerk', 'x', 'x', 'Clerk')");
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Mills')");
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-80', 'POS-80', '')");
        devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "Generic", "usb://pos"}});
        shop::reread_shop();
        every_right("Clerk", 1);
    }

    // One save of the rights editor for `user`: every right given.
    void every_right(const std::string& user, int srno) {
        auto values = [](std::size_t n, const std::string& v) {
            std::string out;
            for (std::size_t i = 0; i < n; ++i) out += ", '" + v + "'";
            return out;
        };
        const std::string s = std::to_string(srno);
        database::conn().execute("INSERT INTO pre_dis (Srno, " + joined(kDisplay, std::size(kDisplay), ", ") +
                       ", username) VALUES (" + s + values(std::size(kDisplay), "3 - Save") + ", '" + user + "')");
        database::conn().execute("INSERT INTO pre_print (srno, " + joined(kPrint, std::size(kPrint), ", ") +
                       ", username) VALUES (" + s + values(std::size(kPrint), "1 - Yes") + ", '" + user + "')");
        database::conn().execute("INSERT INTO pre_edit (srno, " + joined(kEdit, std::size(kEdit), ", ") +
                       ", username) VALUES (" + s + values(std::size(kEdit), "1 - Yes") + ", '" + user + "')");
    }

    // Another till's rights editor saves the clerk's rights again with one
    // value changed: a copy of his newest row of each table under the next
    // number, written through a connection of its own.
    void other_till_sets(const std::string& table, const std::string& column, const std::string& value) {
        db::Connection till;
        till.open("DSN=" + database::dsn_name);
        const int srno = std::stoi(committed_value("SELECT max(Srno) FROM pre_dis WHERE username = 'Clerk'")) + 1;
        for (const std::string t : {"pre_dis", "pre_print", "pre_edit"}) {
            till.execute("INSERT INTO " + t + " SELECT * FROM " + t + " WHERE username = 'Clerk' AND srno = " +
                         std::to_string(srno - 1));
            till.exec("UPDATE " + t + " SET srno = ? WHERE rowid = last_insert_rowid()", srno);
            if (t == table) till.exec("UPDATE " + t + " SET [" + column + "] = ? WHERE srno = ?", value, srno);
        }
    }

    // What a press may not change: the rows of every document and master
    // table, and what was printed.
    std::string written() {
        std::string out;
        for (const char* t : {"sale_invoice", "seles_money", "tempry_save_sales", "seles_return", "purchase",
                              "puchase_return", "temparli_purchse", "new_item1", "new_custem1", "supplier1",
                              "stock1", "setting_genaral"})
            out += std::string(t) + "=" + std::to_string(count(t)) + " ";
        return out + "jobs=" + std::to_string(report::printed_jobs().size());
    }
};

struct PressCase {
    const char* window;  // the window, by its registered name
    const char* button;  // the button pressed
    const char* table;   // the right taken away: table, column, new value
    const char* column;
    const char* taken;
    // what the clerk does between opening and the press (a cart to save...)
    std::function<void(RightsAtPress&, ui::Form&)> prepare;
    // the window itself, where another test of this program may have put a
    // stand-in under its name
    ui::Form& (*get)() = nullptr;
};

void sell_one(RightsAtPress&, ui::Form& f) {
    auto& w = dynamic_cast<class ::frmseles&>(f);
    type(w.txtitemcode, "101");
    enter(w);
    type(w.txtsell_qty, "1");
    enter(w);
    ASSERT_EQ(w.lvseles.Count(), 1);
}

void sell_one_second(RightsAtPress&, ui::Form& f) {
    auto& w = dynamic_cast<class ::frmseles_copy&>(f);
    type(w.txtitemcode, "101");
    enter(w);
    type(w.txtsell_qty, "1");
    enter(w);
    ASSERT_EQ(w.lvseles.Count(), 1);
}

class RightTakenAway : public RightsAtPress, public ::testing::WithParamInterface<PressCase> {};

TEST_P(RightTakenAway, AtAnotherTillRefusesThePressWithNoPermission) {
    const PressCase& c = GetParam();
    login("Clerk");
    ui::Form& f = c.get ? c.get() : ui::form_by_name(c.window);
    f.Show();
    settle();
    if (c.prepare) c.prepare(*this, f);
    auto* button = dynamic_cast<ui::CommandButton*>(f.control(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Enabled()) << "the clerk may press it at opening";
    const std::string before = written();
    ui::clear_shown_boxes();

    other_till_sets(c.table, c.column, c.taken);
    click(*button);

    EXPECT_EQ(box_texts(), Strings{"No Permission"});
    if (!boxes().empty()) {
        EXPECT_EQ(boxes()[0].title, "Message");
        EXPECT_EQ(boxes()[0].style, ui::OkOnly + ui::Exclamation);
    }
    EXPECT_EQ(written(), before);
}

const PressCase kPressCases[] = {
        PressCase{"frmseles", "cmdsave", "pre_dis", "se", "2 - Display", sell_one},
        PressCase{"frmseles", "cmdsave_print", "pre_print", "se", "2 - No", sell_one},
        PressCase{"frmseles", "cmdtemparly", "pre_dis", "se", "2 - Display", sell_one},
        PressCase{"frmseles_copy", "cmdsave", "pre_dis", "se", "2 - Display", sell_one_second},
        PressCase{"frmseles_copy", "cmdsave_print", "pre_print", "se", "2 - No", sell_one_second},
        PressCase{"frmsell_return", "cmdsave", "pre_dis", "sr", "2 - Display", nullptr},
        PressCase{"frmsell_return", "cmdsave_print", "pre_print", "sr", "2 - No", nullptr},
        PressCase{"frmPurchase_Supply", "cmdsave", "pre_dis", "pur", "2 - Display", nullptr},
        PressCase{"frmPurchase_Supply", "cmdsave_print", "pre_print", "pur", "2 - No", nullptr},
        PressCase{"frmPurchase_Supply", "cmdTemporary_save", "pre_dis", "pur", "1 - No Display", nullptr},
        PressCase{"frmpuchase_return", "cmdsave", "pre_dis", "purr", "2 - Display", nullptr},
        PressCase{"frmpuchase_return", "cmdsave_print", "pre_print", "pr", "2 - No", nullptr},
        PressCase{"frmnew_item", "cmdsave", "pre_dis", "ni", "2 - Display", nullptr},
        PressCase{"frmcustem", "cmdsave", "pre_dis", "nc", "2 - Display", nullptr,
                  +[]() -> ui::Form& { return frmcustem(); }},
        PressCase{"frmSupplier", "cmdsave", "pre_dis", "ns", "2 - Display", nullptr},
        PressCase{"frmitem_inventry", "cmdsave", "pre_edit", "ri", "2 - No", nullptr},
        PressCase{"frmitem_inventry", "cmdprint", "pre_print", "ri", "2 - No", nullptr},
        PressCase{"frmCustomers_Report", "cmdsave", "pre_edit", "rc", "2 - No", nullptr},
        PressCase{"frmCustomers_Report", "cmdprint", "pre_print", "rc", "2 - No", nullptr},
        PressCase{"frmreoder_item", "cmdprint", "pre_print", "rroi", "2 - No", nullptr},
        PressCase{"frmday_end", "cmdprint", "pre_print", "rde", "2 - No", nullptr},
        PressCase{"frmmonth", "cmdprint", "pre_print", "rme", "2 - No", nullptr},
        PressCase{"frmseles_invoice_report", "cmdprint", "pre_print", "rsel", "2 - No", nullptr},
        PressCase{"frmothe_report", "cmdsales", "pre_print", "se", "2 - No", nullptr}};

std::string case_name(const ::testing::TestParamInfo<PressCase>& info) {
    return std::string(info.param.window) + "_" + info.param.button;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RightTakenAway, ::testing::ValuesIn(kPressCases), case_name);

// The buttons follow the rights in force when the window is activated: a
// right taken away at another till greys its button at the window's next
// activation (the clerk comes back to it), and one given back while the
// window is open enables it again there, without reopening the window.
class RightAtActivation : public RightsAtPress, public ::testing::WithParamInterface<PressCase> {};

TEST_P(RightAtActivation, TakenAwayOrGivenBackTheButtonFollowsAtTheNextActivation) {
    const PressCase& c = GetParam();
    login("Clerk");
    ui::Form& f = c.get ? c.get() : ui::form_by_name(c.window);
    f.Show();
    settle();
    if (c.prepare) c.prepare(*this, f);
    auto* button = dynamic_cast<ui::CommandButton*>(f.control(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Enabled());
    auto activated = [&] {  // the window system says the clerk is back at the window
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(f.window(), &e);
        settle();
    };
    other_till_sets(c.table, c.column, c.taken);
    EXPECT_TRUE(button->Enabled()) << "nothing changes before the window is activated";
    activated();
    EXPECT_FALSE(button->Enabled());
    other_till_sets(c.table, c.column, std::string(c.table) == "pre_dis" ? "3 - Save" : "1 - Yes");
    activated();
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// every button the rights grey (the other reports' buttons are refused at the press only)
std::vector<PressCase> greyed_by_rights() {
    std::vector<PressCase> out;
    for (const PressCase& c : kPressCases)
        if (std::string(c.window) != "frmothe_report") out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RightAtActivation, ::testing::ValuesIn(greyed_by_rights()), case_name);

// The cash-tender window writes the sale: its OK reads the rights too, and
// the sale stays in its cart.
TEST_F(RightsAtPress, TheCashTenderRefusesASaleWhoseRightWasTakenWhileItWasOpen) {
    general("YES");
    login("Clerk");
    auto& sale = open_sale();
    sell("101", "1");
    const std::string before = written();
    bool tendered = false;
    when_modal("frmmoney", [&](ui::Form& f) {
        auto& money = dynamic_cast<class ::frmmoney&>(f);
        other_till_sets("pre_dis", "se", "2 - Display");
        type(money.txtcash, "500");
        click(money.cmdsave);
        EXPECT_EQ(box_texts(), Strings{"No Permission"});
        EXPECT_FALSE(money.IsUnloaded()) << "the cashier may go back to the cart";
        tendered = true;
        click(money.cmdcancel);
    });
    click(sale.cmdsave);
    EXPECT_TRUE(tendered);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(sale.lvseles.Count(), 1);
}

// A right taken away and given back while the window stays open: the first
// press is refused, the second saves; the button was never greyed for good.
TEST_F(RightsAtPress, ARightGivenBackMeanwhileIsNotRefused) {
    login("Clerk");
    auto& sale = open_sale();
    sell("101", "1");
    other_till_sets("pre_dis", "se", "2 - Display");
    click(sale.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"No Permission"});
    EXPECT_EQ(count("sale_invoice"), 0);
    EXPECT_TRUE(sale.cmdsave.Enabled());

    other_till_sets("pre_dis", "se", "3 - Save");
    ui::clear_shown_boxes();
    click(sale.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(value("SELECT count(DISTINCT sales_invoice) FROM sale_invoice"), "1");
}

}  // namespace

// The walk over every number box of the windows: each bad input, typed and
// pasted, then each save of its window.
//
// Shape. kRows is a table of {window, box, kind, drive}. `drive(t, put)`
// opens the window on the shop the fixture prepared (sale_test::SaleTest's
// usual shop, logged in as Admin), brings it to where the box takes its
// figure, calls `put(box)` once, presses every save of the window as a user
// does (answering the windows' questions, closing modal windows it opened),
// and returns the figure the box held just before the save (none when it
// held none). The driver's `put` selects the box's whole text and types or
// pastes one input (or deletes, for the empty box), then checks that the
// box holds an entry of its kind. After the drive the driver checks:
//   - no message box shows a run-time error ("Error: 6Overflow",
//     "Error: 13Type mismatch", any "Error: <number>...");
//   - every number column of every table holds a finite number within the
//     bounds (or nothing);
//   - when the row names a `written` query and it finds a row, the stored
//     figure is the one the box held before the save.
// To add a window: add its rows (a drive per way of reaching its boxes).
#include <cmath>
#include <functional>
#include <optional>

#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "platform/rt/number_rule.h"
#include "sales/sale_support.h"

using namespace testing_support;
using namespace sale_test;
using rt::Currency;
using rt::NumberKind;

namespace {

struct Case {
    int row, input;
    bool pasted;
};

class NumberWalk : public SaleTest, public ::testing::WithParamInterface<Case> {
public:
    // The sale's saves hand the sale to the cash-tender window.
    void cash_window() { conn().execute("UPDATE setting_genaral SET sele_money = 'YES'"); }

protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        login();
    }

    // Every number column of every table: nothing, or a finite number below
    // the largest amount.
    std::vector<std::string> bad_figures() {
        std::vector<std::string> out;
        for (const std::string& t : column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            for (const std::string& c : column("SELECT name FROM pragma_table_info('" + t +
                                               "') WHERE upper(type) IN ('NUMERIC', 'REAL', 'DOUBLE', 'FLOAT', 'MONEY')")) {
                const std::string q = "[" + c + "]";
                for (const std::string& v :
                     column("SELECT quote(" + q + ") FROM [" + t + "] WHERE " + q + " IS NOT NULL AND NOT (" + q +
                            " = '' AND typeof(" + q + ") = 'text') AND NOT (typeof(" + q +
                            ") IN ('integer', 'real') AND abs(" + q + ") < 1e13)"))
                    out.push_back(t + "." + c + " = " + v);
            }
        return out;
    }
};

using Put = std::function<void(ui::Control&)>;

struct Row {
    const char* window;
    const char* box;
    NumberKind kind;
    std::function<std::optional<Currency>(NumberWalk&, const Put&)> drive;
    const char* written;  // the stored figure; nullptr when none to compare
};

std::optional<Currency> number_of(ui::Control& c) {
    if (auto* t = dynamic_cast<ui::TextBox*>(&c)) return t->Number();
    if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) return b->Number();
    return std::nullopt;
}
std::string text_of(ui::Control& c) {
    if (auto* t = dynamic_cast<ui::TextBox*>(&c)) return t->Text();
    if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) return b->Text();
    return "";
}

// ---- the drives -----------------------------------------------------------------

// A stock item's quantity, then Save.
std::optional<Currency> sale_quantity(NumberWalk&, const Put& put) {
    auto& f = frmseles();
    type(f.txtitemcode, "00120");
    enter(f);
    put(f.txtsell_qty);
    enter(f);
    auto shown = f.lvseles.Count() ? std::optional<Currency>(Currency::parse(f.lvseles.Item(1).SubItem(2)))
                                   : std::nullopt;
    click(f.cmdsave);
    return shown;
}

// A non-inventory line's rate (quantity 1), then Save.
std::optional<Currency> sale_rate(NumberWalk&, const Put& put) {
    auto& f = frmseles();
    type(f.txtitemcode, "45");
    enter(f);
    enter(f);  // the quantity 1 stands; on to the rate
    put(f.txtsell_rate);
    auto shown = f.txtsell_rate.Number();
    enter(f);
    click(f.cmdsave);
    return shown;
}

// The discount on a sale of 2 x 10.00 (gross 22.00 with the tax), then Save.
std::optional<Currency> sale_discount(NumberWalk&, const Put& put) {
    auto& f = frmseles();
    type(f.txtitemcode, "00120");
    enter(f);
    type(f.txtsell_qty, "2");
    enter(f);
    put(f.lablass_discount);
    enter(f);  // on to a save button: the net follows the discount
    auto shown = f.lablass_discount.Number();
    click(f.cmdsave);
    return shown.value_or(Currency());
}

// The cash tender of a sale of 10.00 (11.00 with the tax): the cash box or
// a count of notes, then its Save (and Cancel when the window stays).
std::optional<Currency> tender(NumberWalk& t, const Put& put, const char* box) {
    t.cash_window();
    auto& f = frmseles();
    type(f.txtitemcode, "00120");
    enter(f);
    enter(f);
    std::optional<Currency> shown;
    when_modal("frmmoney", [&](ui::Form&) {
        auto& m = frmmoney();
        ui::Control& c = *m.control(box);
        put(c);
        shown = number_of(c);
        click(m.cmdsave);
        if (frmmoney_loaded() && frmmoney().Visible()) click(frmmoney().cmdcancel);
    });
    click(f.cmdsave);
    return shown;
}

const Row kRows[] = {
    {"frmseles", "txtsell_qty", NumberKind::SignedQuantity, sale_quantity,
     "SELECT sale_qty FROM sale_invoice WHERE item = '00120'"},
    {"frmseles", "txtsell_rate", NumberKind::Money, sale_rate, "SELECT amount FROM sale_invoice WHERE item = '45'"},
    {"frmseles", "lablass_discount", NumberKind::Money, sale_discount, "SELECT less_discount FROM sale_invoice"},
    {"frmmoney", "txtcash", NumberKind::Money, [](NumberWalk& t, const Put& p) { return tender(t, p, "txtcash"); },
     "SELECT cash FROM seles_money"},
    {"frmmoney", "cmb500", NumberKind::Count, [](NumberWalk& t, const Put& p) { return tender(t, p, "cmb500"); },
     "SELECT [500] FROM seles_money"},
};

const std::string kInputs[] = {"12,50", "1e308", "100abc", "-5", "12345678901234567890", std::string(400, '9'),
                               "\xd9\xa3", ""};

void PrintTo(const Case& c, std::ostream* os) {
    const Row& r = kRows[c.row];
    *os << r.window << "." << r.box << " " << (c.pasted ? "pasted " : "typed ") << "'"
        << kInputs[c.input].substr(0, 24) << "'";
}

std::vector<Case> all_cases() {
    std::vector<Case> out;
    for (int r = 0; r < int(std::size(kRows)); ++r)
        for (int i = 0; i < int(std::size(kInputs)); ++i)
            for (bool p : {false, true}) out.push_back({r, i, p});
    return out;
}

TEST_P(NumberWalk, ABadFigureIsRefusedAndNothingUnshownIsStored) {
    const Case c = GetParam();
    const Row& row = kRows[c.row];
    const std::string& input = kInputs[c.input];
    auto& sale = open_sale();
    pick(sale.cmbcode, "00001");
    ui::clear_shown_boxes();
    bool put_ran = false;
    Put put = [&](ui::Control& box) {
        put_ran = true;
        EXPECT_EQ(box.Name(), row.box);
        focus(box);
        key(box, ui::vbKeyHome);
        key(box, ui::vbKeyEnd, ui::vbShiftMask);
        if (input.empty()) key(box, ui::vbKeyDelete);
        else if (c.pasted) paste(box, input);
        else type(box, input);
        const std::string held = text_of(box);
        EXPECT_TRUE(rt::number_entry_ok(held, rt::number_rule(row.kind))) << "the box holds '" << held << "'";
    };
    const std::optional<Currency> shown = row.drive(*this, put);
    EXPECT_TRUE(put_ran);
    for (const auto& b : boxes()) EXPECT_NE(b.text.rfind("Error: ", 0), 0u) << b.text;
    EXPECT_EQ(bad_figures(), std::vector<std::string>{});
    if (row.written) {
        const auto stored = column(row.written);
        for (const std::string& v : stored) {
            ASSERT_TRUE(shown.has_value()) << "stored " << v << " where the box showed no figure";
            EXPECT_EQ(Currency::parse(v.empty() ? "0" : v), *shown);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(EveryBox, NumberWalk, ::testing::ValuesIn(all_cases()));

}  // namespace

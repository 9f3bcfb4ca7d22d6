// The goods-received window: opening (rights, numbers, parked purchase),
// supplier choice, line entry, saving, parking, exit and layout.
#include <QApplication>
#include <QWidget>

#include <sstream>

#include "form/core/frmmen.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/domain/posting.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "purchasing_support.h"
#include "support/full_disk.h"
#include "support/typed_pasted.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

// Stand-ins for windows other issues build, registered by name.
class frmSupplier_standin final : public ui::Form {
public:
    frmSupplier_standin() : Form("frmSupplier") {}
};
class frmitem_search_standin final : public ui::Form {
public:
    frmitem_search_standin() : Form("frmitem_search") {}
    ui::Label labcheck{this, "labcheck"};
};
TAVRIN_FORM(frmSupplier_standin)
TAVRIN_FORM_DEFINE(frmSupplier_standin)
TAVRIN_FORM(frmitem_search_standin)
TAVRIN_FORM_DEFINE(frmitem_search_standin)

class PurchaseSupply : public PurchasingTest {
protected:
    void SetUp() override {
        PurchasingTest::SetUp();
        ui::register_form("frmSupplier", +[]() -> ui::Form& { return frmSupplier_standin(); },
                          &frmSupplier_standin_loaded);
        ui::register_form("frmitem_search", +[]() -> ui::Form& { return frmitem_search_standin(); },
                          &frmitem_search_standin_loaded);
        numbers("00001");
        letters();
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        supplier("00100", "Best Goods", "", "");
        item("100", "Carrier bag", "0", "1", "2");
        item("101", "Soap", "12", "5", "8");
        item("102", "Rice", "0", "40", "50");
        item("103", "Salt", "0", "3", "4");
        rights("3 - Save", "1 - Yes");
    }

    class frmPurchase_Supply& open() {
        login();
        auto& f = frmPurchase_Supply();
        f.Show();
        settle();
        return f;
    }

    // A line as the clerk enters it: code, Enter (lookup, focus to the
    // quantity), quantity, Enter, cost, Enter, sell rate, Enter.
    void add_line(class frmPurchase_Supply& f, const std::string& code, const std::string& qty, const std::string& cost,
                  const std::string& sell) {
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        type(f, qty);
        enter(f);
        type(f, cost);
        enter(f);
        type(f, sell);
        enter(f);
    }

    Strings line(class frmPurchase_Supply& f, int i) {
        ui::ListItem it = f.lvpuchase.Item(i);
        Strings out{it.Text()};
        for (int c = 1; c <= 7; ++c) out.push_back(it.SubItem(c));
        return out;
    }
};

// ---- opening -------------------------------------------------------------------------

struct SupplyRightsCase {
    std::string shown, print;
    bool save, save_print, park;
};

class PurchaseSupplyRights : public PurchaseSupply, public ::testing::WithParamInterface<SupplyRightsCase> {};

TEST_P(PurchaseSupplyRights, SaveButtonsFollowTheNewestRightsRow) {
    const SupplyRightsCase& c = GetParam();
    rights(c.shown, c.print);
    auto& f = open();
    EXPECT_EQ(f.cmdsave.Enabled(), c.save);
    EXPECT_EQ(f.cmdsave_print.Enabled(), c.save_print);
    EXPECT_EQ(f.cmdTemporary_save.Enabled(), c.park);
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseSupplyRights,
                         ::testing::Values(SupplyRightsCase{"2 - Display", "1 - Yes", false, false, false},
                                           SupplyRightsCase{"3 - Save", "2 - No", true, false, true},
                                           SupplyRightsCase{"3 - Save", "1 - Yes", true, true, true}));

TEST_F(PurchaseSupply, WithoutAPrintRightsRowTheSavesStayClosedAfterNoData) {
    exec("DELETE FROM pre_print");
    auto& f = open();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "no data");
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.cmdsave_print.Enabled());
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
}

struct SupplyNumberCase {
    std::string start;
    std::vector<std::string> stored;
    std::string proposed;
};

class PurchaseSupplyNumbers : public PurchaseSupply, public ::testing::WithParamInterface<SupplyNumberCase> {};

TEST_P(PurchaseSupplyNumbers, ProposesTheNextPurchaseNumber) {
    const SupplyNumberCase& c = GetParam();
    numbers(c.start);
    for (const std::string& n : c.stored) purchase_row(n, "00012", "101", "1", "5", "5", "1");
    EXPECT_EQ(open().labpuchase_supplier.Caption(), c.proposed);
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseSupplyNumbers,
                         ::testing::Values(SupplyNumberCase{"00001", {}, "00001"},
                                           SupplyNumberCase{"00001", {"00009"}, "00010"},
                                           SupplyNumberCase{"00100", {"00004"}, "00100"},
                                           SupplyNumberCase{"1", {"9"}, "10"},
                                           SupplyNumberCase{"1", {"32767"}, "32768"}));

TEST_F(PurchaseSupply, WithoutANumberToProposeTheWindowClosesAfterNoData) {
    exec("DELETE FROM setting_numer");
    login();
    frmPurchase_Supply().Show(ui::vbModal);
    settle();
    EXPECT_EQ(box_texts(), (Strings{"no data"}));
    EXPECT_FALSE(frmPurchase_Supply_loaded());
    EXPECT_TRUE(ui::modal_log().empty());
}

TEST_F(PurchaseSupply, OpeningBringsBackTheParkedPurchaseWhoseRowsGoOnlyWithItsSave) {
    for (auto [code, name, qty, cost] : {std::tuple{"101", " Soap", "2", "1,250.00"}, {"102", " Rice", "1.5", "10.00"}})
        database::conn().exec(
            "INSERT INTO temparli_purchse (purchse_code, suplier_code, supplier_name, supplier_add, item_code, "
            "item_name, cost_code, pur_qty, pur_cost, sell_cost, avg, [user]) "
            "VALUES ('00007', '00100', 'Best Goods', '    ', ?, ?, 'B', ?, ?, '9.00', '.00', 'Clerk')",
            code, name, qty, cost);
    // A hidden load (the item search presses the restore button) brings nothing back.
    login();
    frmPurchase_Supply().cmdtra.setValue(true);
    EXPECT_EQ(frmPurchase_Supply().lvpuchase.Count(), 0);
    EXPECT_EQ(count("temparli_purchse"), 2);

    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    ASSERT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(line(f, 1), (Strings{"101", " Soap", "B", "2", "1,250.00", "2,500.00", ".00", "9.00"}));
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(5), "15.00");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "2,515.00 ");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "3.5");
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00007");
    EXPECT_EQ(f.cmbcode.Text(), "00100");
    EXPECT_EQ(f.cmbsupplier.Text(), "Best Goods");
    EXPECT_EQ(count("temparli_purchse"), 2);  // until the purchase is saved or cancelled
    EXPECT_TRUE(boxes().empty());
    click(f.cmdcancel);
    EXPECT_EQ(count("temparli_purchse"), 0);
}

TEST_F(PurchaseSupply, NoSupplierAsksForOneAndOpensTheSupplierWindow) {
    exec("DELETE FROM supplier1");
    exec("UPDATE pre_dis SET ns = '3 - Save'");
    when_modal("frmSupplier", [](ui::Form& s) { s.Unload(); });
    auto& f = open();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Please Frist Create  Supplier");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(ui::modal_log(), (Strings{"frmSupplier"}));
    EXPECT_EQ(f.cmbcode.ListCount(), 0);
    EXPECT_EQ(f.cmbcode.Text(), "");
}

// The supplier made from the prompt is the purchase's when the supplier
// window closes.
TEST_F(PurchaseSupply, TheSupplierMadeFromThePromptIsTaken) {
    exec("DELETE FROM supplier1");
    exec("UPDATE pre_dis SET ns = '2 - Display'");
    when_modal("frmSupplier", [this](ui::Form& s) {
        supplier("00001", "D'Arcy Supplies", "2 Dock Rd", "Port");
        s.Unload();
    });
    auto& f = open();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(f.cmbcode.Text(), "00001");
    EXPECT_EQ(f.cmbsupplier.Text(), "D'Arcy Supplies");
    EXPECT_EQ(f.cmbaddress.Caption(), " 2 Dock Rd   Port");
}

// Without the right to open the supplier window the user is told so and no
// window opens.
class PurchaseWithoutSupplierRight : public PurchaseSupply, public ::testing::WithParamInterface<const char*> {};
TEST_P(PurchaseWithoutSupplierRight, NoSupplierWindowOpens) {
    exec("DELETE FROM supplier1");
    const std::string ns = GetParam();
    if (ns == "(null)") exec("UPDATE pre_dis SET ns = NULL");
    else database::conn().exec("UPDATE pre_dis SET ns = ?", ns);
    auto& f = open();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "Please Frist Create  Supplier");
    EXPECT_EQ(boxes()[1].text, "No Permission");
    EXPECT_EQ(ui::modal_log(), Strings{});
    EXPECT_EQ(f.cmbcode.Text(), "");
}
INSTANTIATE_TEST_SUITE_P(Prompt, PurchaseWithoutSupplierRight, ::testing::Values("1 - No Display", "", "(null)"));

TEST_F(PurchaseSupply, OpensWithTheFirstSupplierTheShopNameAndTheFocusInTheItemCode) {
    auto& f = open();
    EXPECT_EQ(f.cmbcode.Text(), "00012");
    EXPECT_EQ(f.cmbsupplier.Text(), "Acme Traders");
    EXPECT_EQ(f.cmbaddress.Caption(), " 12 Main Street   Townsville");
    EXPECT_EQ(f.labname.Caption(), "Corner Shop");
    EXPECT_EQ(f.labdate.Caption(), "12/12/2026");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(f.cmbcode.ListCount(), 2);
    tick(f, "tt");
    EXPECT_EQ(f.labtime.Caption(), "10:30:00");
}

// Cancel and Exit stand side by side at the foot, apart (a gap the eye
// sees, as between the other buttons), on the screens shops use.
TEST_F(PurchaseSupply, CancelAndExitStandApart) {
    for (auto [w, h] : {std::pair{1366, 768}, {1920, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ui::set_screen_size(w, h);
        auto& f = open();
        auto rect = [](ui::Control& c) {
            return QRect(c.widget()->mapTo(c.widget()->window(), QPoint(0, 0)), c.widget()->size());
        };
        EXPECT_TRUE((rect(f.cmdcancel) & rect(f.cmdexit)).isEmpty());
        const int gap = rect(f.cmdexit).left() - rect(f.cmdcancel).right() - 1;
        EXPECT_GE(gap, 5);
        EXPECT_LE(gap, 10);
        f.Unload();
        settle();
    }
}

// The park button has a picture of its own; the sale window's reads "Hold Sale".
TEST_F(PurchaseSupply, TheParkButtonDoesNotSayHoldSale) {
    auto& f = open();
    auto& pictures = frmmen().imlist;
    ASSERT_FALSE(f.cmdTemporary_save.picture().empty());
    EXPECT_TRUE(*f.cmdTemporary_save.picture().image() == *pictures.ListImages("temparysaveb").image());
    EXPECT_FALSE(*f.cmdTemporary_save.picture().image() == *pictures.ListImages("tempory_save").image());
}

// ---- supplier choice ----------------------------------------------------------------

TEST_F(PurchaseSupply, TypingACodeListsTheSuppliersHoldingIt) {
    auto& f = open();
    focus(f.cmbcode);
    f.cmbcode.setText("");
    type(f.cmbcode, "1");
    EXPECT_TRUE(f.lvcode.Visible());
    ASSERT_EQ(f.lvcode.Count(), 2);
    EXPECT_EQ(f.lvcode.Item(1).Text(), "00012");
    EXPECT_EQ(f.lvcode.Item(2).Text(), "00100");
    type(f.cmbcode, "2");
    ASSERT_EQ(f.lvcode.Count(), 1);
    EXPECT_EQ(f.lvSupplier.Count(), 0);  // the code search leaves the name list alone
    // Enter takes the selected row, fills name and address, moves on
    enter(f);
    EXPECT_EQ(f.cmbcode.Text(), "00012");
    EXPECT_EQ(f.cmbsupplier.Text(), "Acme Traders");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_FALSE(f.lvcode.Visible());
}

TEST_F(PurchaseSupply, ACodeWithBlanksIsSearchedTrimmedButEmptiedOnLeaving) {
    auto& f = open();
    focus(f.cmbcode);
    f.cmbcode.setText("");
    type(f.cmbcode, " 12 ");
    EXPECT_EQ(f.lvcode.Count(), 1);
    focus(f.txtpurchese_cost);
    EXPECT_EQ(f.cmbcode.Text(), "");
    EXPECT_EQ(f.cmbsupplier.Text(), "Acme Traders");
    EXPECT_FALSE(f.lvcode.Visible());
}

TEST_F(PurchaseSupply, SearchesTakeTheTypedTextLiterally) {
    supplier("00200", "100% Cotton", "", "");
    supplier("00201", "Cotton Co", "", "");
    auto& f = open();
    focus(f.cmbsupplier);
    f.cmbsupplier.setText("");
    type(f.cmbsupplier, "0%");
    ASSERT_EQ(f.lvSupplier.Count(), 1);
    EXPECT_EQ(f.lvSupplier.Item(1).Text(), "100% Cotton");
    click_item(f.lvSupplier, 1);
    EXPECT_EQ(f.cmbcode.Text(), "00200");
    EXPECT_EQ(f.cmbaddress.Caption(), "    ");
}

// The arrow keys walk the code list from the row they last reached, kept by
// the window, around at either end (each key's release then refills the
// list and selects its first row, as designed: the walk shows at the key's
// press).
TEST_F(PurchaseSupply, ArrowKeysWalkTheCodeList) {
    supplier("00101", "Third", "", "");
    auto& f = open();
    focus(f.cmbcode);
    f.cmbcode.setText("");
    type(f.cmbcode, "0");
    ASSERT_EQ(f.lvcode.Count(), 3);
    auto press_arrow = [&f](int arrow) {
        f.cmbcode.fire(f.cmbcode.ev_KeyDown, arrow, 0);
        for (int row = 1; row <= f.lvcode.Count(); ++row)
            if (f.lvcode.Item(row).Selected()) return row;
        return 0;
    };
    const std::pair<int, int> walk[] = {{ui::vbKeyDown, 1}, {ui::vbKeyDown, 2}, {ui::vbKeyDown, 3},
                                        {ui::vbKeyDown, 1}, {ui::vbKeyUp, 3},   {ui::vbKeyUp, 2}};
    for (auto [arrow, row] : walk) EXPECT_EQ(press_arrow(arrow), row) << arrow;
    EXPECT_EQ(press_arrow(ui::vbKeyDown), 3);
    // a list refilled shorter: an Up to a row it no longer has does nothing
    // (its first row stays selected)
    type(f.cmbcode, "101");
    ASSERT_EQ(f.lvcode.Count(), 1);
    EXPECT_EQ(press_arrow(ui::vbKeyUp), 1);
    EXPECT_EQ(press_arrow(ui::vbKeyUp), 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PurchaseSupply, EnterWithAnEmptyCodeListDoesNothing) {
    auto& f = open();
    focus(f.cmbcode);
    f.cmbcode.setText("");
    type(f.cmbcode, "77");
    EXPECT_EQ(f.lvcode.Count(), 0);
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.cmbcode);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PurchaseSupply, PickingANameFromTheDropdownFillsCodeAndAddress) {
    auto& f = open();
    pick(f.cmbsupplier, "Best Goods");
    EXPECT_EQ(f.cmbcode.Text(), "00100");
    EXPECT_EQ(f.cmbaddress.Caption(), "    ");
    pick(f.cmbcode, "00012");
    EXPECT_EQ(f.cmbsupplier.Text(), "Acme Traders");
    EXPECT_EQ(f.cmbaddress.Caption(), " 12 Main Street   Townsville");
}

// ---- line entry ------------------------------------------------------------------------

TEST_F(PurchaseSupply, ALineCarriesItsCostCodeAmountAverageAndSellRate) {
    batch("00001", "101", "10", "5");
    batch("00002", "101", "30", "7");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "12");
    EXPECT_EQ(f.labavrg_cost.Caption(), "6.50");
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
    EXPECT_EQ(f.txtpurchese_qty.Text(), "1");
    EXPECT_EQ(f.txtpurchese_cost.Text(), "5.00");
    type(f, "2");
    enter(f);
    type(f, "1250");
    enter(f);
    type(f, "1300");
    enter(f);
    ASSERT_EQ(f.lvpuchase.Count(), 1);
    // the sell rate grouped as the cost and the amount are
    EXPECT_EQ(line(f, 1), (Strings{"101", " Soap", "B,CFA.AA", "2", "1,250.00", "2,500.00", "6.50", "1,300.00"}));
    EXPECT_EQ(f.labtotal_puchase.Caption(), "2,500.00 ");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "2");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(f.txtitemcode.Text(), "");

    add_line(f, "102", "1", ".5", "1");
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(2), ".FA");
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(6), "0.00");  // never received: average 0.00
}

TEST_F(PurchaseSupply, AmountsAndQuantitiesAddUpExactly) {
    auto& f = open();
    add_line(f, "101", "1", "10.50", "11");
    add_line(f, "102", "2.5", "4.20", "5");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "21.00 ");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "3.5");
}

// Weighed goods whose lines end on a half cent: each line's amount is
// rounded once as it is listed, the total is the sum of the lines as shown
// (.53 + .26 = .79, as a sale adds them),
// the save stores that total and the slip's rows add up to it, on a point
// and on a comma desktop; an item entered again shows its new quantity's
// amount, rounded once (3 x 0.35 = 1.05, not .53 + .53).
TEST_F(PurchaseSupply, LinesEndingOnAHalfCentSaveAtTheTotalShownAndPrintRowsThatAddUp) {
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    for (const char mark : {'.', ','}) {
        SCOPED_TRACE(std::string(1, mark));
        rt::set_desktop_decimal_mark(mark, mark == '.' ? "," : ".");
        // a figure as this desktop writes it
        const auto d = [mark](std::string text) {
            for (char& ch : text)
                if (ch == '.') ch = mark;
            return text;
        };
        // the amount printed on the slip's row of an item
        const auto printed = [](const std::string& doc, const std::string& name) {
            std::istringstream lines(doc);
            for (std::string l; std::getline(lines, l);)
                if (l.find(name) != std::string::npos) return l.substr(l.find_last_of(' ') + 1);
            return std::string("no row of ") + name;
        };
        auto& f = open();
        std::string number = f.labpuchase_supplier.Caption();
        add_line(f, "102", d("1.5"), d("0.35"), "120");
        add_line(f, "101", d("1.5"), d("0.17"), "25");
        ASSERT_EQ(f.lvpuchase.Count(), 2);
        EXPECT_EQ((Strings{f.lvpuchase.Item(1).SubItem(5), f.lvpuchase.Item(2).SubItem(5), f.labtotal_puchase.Caption()}),
                  (Strings{d(".53"), d(".26"), d(".79 ")}));
        click(f.cmdsave_print);
        EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
        EXPECT_EQ(column("select Total_amount from purchase where purchse_code = '" + number + "'"),
                  (Strings{"0.79", "0.79"}));
        std::string doc = report::to_text(f.crsele.build());
        EXPECT_EQ((Strings{printed(doc, "Rice"), printed(doc, "Soap"), printed(doc, "Total amount")}),
                  (Strings{d("0.53"), d("0.26"), d("0.79")}))
            << doc;

        number = f.labpuchase_supplier.Caption();
        add_line(f, "102", d("1.5"), d("0.35"), "120");
        add_line(f, "101", d("1.5"), d("0.17"), "25");
        answers({ui::Yes});
        add_line(f, "102", d("1.5"), "", "");
        EXPECT_EQ((Strings{f.lvpuchase.Item(1).SubItem(5), f.labtotal_puchase.Caption()}),
                  (Strings{d("1.05"), d("1.31 ")}));
        click(f.cmdsave_print);
        EXPECT_EQ(boxes().size(), 1u);  // the merge's question alone
        EXPECT_EQ(value("select Total_amount from purchase where purchse_code = '" + number + "'"), "1.31");
        doc = report::to_text(f.crsele.build());
        EXPECT_EQ((Strings{printed(doc, "Rice"), printed(doc, "Soap"), printed(doc, "Total amount")}),
                  (Strings{d("1.05"), d("0.26"), d("1.31")}))
            << doc;
        ui::clear_shown_boxes();
        f.Unload();
    }
}

TEST_F(PurchaseSupply, ASellRateBelowTheCostTurnsBothRed) {
    auto& f = open();
    add_line(f, "101", "1", "10.00", "9.99");
    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_EQ(f.txtpurchese_cost.BackColor(), ui::vbRed);
    EXPECT_EQ(f.txtsell_rate.BackColor(), ui::vbRed);
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_rate);
    // equal to the cost is accepted
    focus(f.txtsell_rate);
    f.txtsell_rate.setText("");
    type(f.txtsell_rate, "10");
    enter(f);
    EXPECT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_EQ(f.txtsell_rate.BackColor(), ui::RGB(175, 248, 135));
}

TEST_F(PurchaseSupply, AQuantityBelowOneIsRefusedInWords) {
    for (const char* qty : {"0.5", "-5"}) {
        SCOPED_TRACE(qty);
        ui::clear_shown_boxes();
        auto& f = open();
        add_line(f, "101", qty, "5", "6");
        EXPECT_EQ(f.lvpuchase.Count(), 0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, std::string("Pur Qty: ") + qty +
                                       " is refused: a line received takes a quantity of at least 1 (goods sent "
                                       "back to the supplier are a purchase return)");
        EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
        EXPECT_EQ(f.txtpurchese_qty.Text(), "1");
        EXPECT_EQ(f.txtpurchese_qty.BackColor(), ui::vbRed);
        f.Unload();
    }
}

TEST_F(PurchaseSupply, AnUnknownCodeIsRefusedWithAMessage) {
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "999");
    enter(f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Invalid Item Code");
    EXPECT_EQ(boxes()[0].title, "Item Code");
    EXPECT_EQ(f.txtitemcode.Text(), "");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

TEST_F(PurchaseSupply, ANonInventoryItemIsLookedUpWithoutAStockRow) {
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "100");
    enter(f);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(f.LABSIH_QTY.Caption(), "");
    EXPECT_EQ(f.labavrg_cost.Caption(), "0.00");
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
}

TEST_F(PurchaseSupply, EnteringAnItemAgainMergesOrRemovesItsLine) {
    auto& f = open();
    add_line(f, "101", "3", "5", "6");
    add_line(f, "102", "1", "2", "3");
    answers({ui::Yes});
    add_line(f, "101", "-1", "", "");
    EXPECT_EQ(boxes().back().text, "Do You Want Double Enter");
    EXPECT_EQ(boxes().back().title, "Massege");
    EXPECT_EQ(f.lvpuchase.Item(1).SubItem(3), "2");
    EXPECT_EQ(f.lvpuchase.Item(1).SubItem(5), "10.00");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "12.00 ");
    answers({ui::Yes});
    add_line(f, "101", "-2", "", "");
    ASSERT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_EQ(f.lvpuchase.Item(1).Text(), "102");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "1");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "2.00 ");
    answers({ui::No});
    add_line(f, "102", "5", "", "");
    EXPECT_EQ(f.lvpuchase.Item(1).SubItem(3), "1");
    // the last line removed: an empty list totals .00
    answers({ui::Yes});
    add_line(f, "102", "-1", "", "");
    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "0");
    EXPECT_EQ(f.labtotal_puchase.Caption(), ".00 ");
}

// A listed item's cost and sell rate are kept by a merge: the boxes show
// them read-only, look like the window's shown figures and say why; keys
// typed there change nothing and mark nothing (a box marked would stop the
// save); the price typed over is said once at Enter, and the next Enter
// merges.
TEST_F(PurchaseSupply, AListedItemsPricesShowReadOnlyAndSayWhy) {
    auto& f = open();
    add_line(f, "101", "10", "10.50", "25");
    ASSERT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_FALSE(f.labkept.Visible());
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    type(f, "3");
    enter(f);
    const std::string why = "101 is already on the list at 10.50; its cost and sell rate are kept";
    for (ui::TextBox* box : {&f.txtpurchese_cost, &f.txtsell_rate}) {
        SCOPED_TRACE(box->Name());
        ASSERT_EQ(f.ActiveControl(), box);
        const std::string shown = box->Text();
        type(*box, "10");
        paste(*box, "12");
        EXPECT_EQ(box->Text(), shown);
        EXPECT_FALSE(ui::refused(*box)) << ui::refusal_reason(*box);
        EXPECT_TRUE(box->Locked());
        EXPECT_EQ(box->BackColor(), ui::RGB(245, 239, 151));
        EXPECT_EQ(box->ToolTipText(), why);
        enter(f);
    }
    EXPECT_EQ(box_texts(), Strings{"101 is already on the list at 10.50; its line keeps that cost, so 10.00 is not "
                                   "added to it: nothing was added"});
    ui::clear_shown_boxes();
    answers({ui::Yes});
    enter(f);
    EXPECT_EQ(f.txtpurchese_cost.Text(), "");
    EXPECT_EQ(box_texts(), Strings{"Do You Want Double Enter"});
    EXPECT_EQ(line(f, 1), (Strings{"101", " Soap", "BA.FA", "13", "10.50", "136.50", "0.00", "25.00"}));
    // the note went with the entry; a new item's prices are typed again
    EXPECT_FALSE(f.labkept.Visible());
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    add_line(f, "102", "1", "40", "50");
    ASSERT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(4), "40.00");
    for (ui::TextBox* box : {&f.txtpurchese_cost, &f.txtsell_rate}) {
        EXPECT_FALSE(box->Locked());
        EXPECT_EQ(box->BackColor(), ui::RGB(175, 248, 135));
        EXPECT_EQ(box->ToolTipText(), "");
    }
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Do You Want Double Enter"});
    EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost from purchase ORDER BY srno"),
              (Strings{"101|13|10.5", "102|1|40"}));
}

// A merge never drops a cost: 2 @ 130.00 listed, then 1 more whose cost box
// was set to 140.00 behind the locked box (as a tool can): the window
// refuses it in words before any merge, the line stays 2 @ 130.00 (260.00)
// and the box shows the line's cost again; the same entry at the line's
// cost merges, and the purchase stores what was entered.
TEST_F(PurchaseSupply, AnItemEnteredAgainAtAnotherCostIsRefusedInWordsNeverMergedAtTheLinesCost) {
    auto& f = open();
    add_line(f, "101", "2", "130", "160");
    ASSERT_EQ(f.lvpuchase.Count(), 1);
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    type(f, "1");
    enter(f);
    ASSERT_EQ(f.ActiveControl(), &f.txtpurchese_cost);
    f.txtpurchese_cost.setText("140.00");
    enter(f);
    enter(f);
    EXPECT_EQ(box_texts(), Strings{"101 is already on the list at 130.00; its line keeps that cost, so 140.00 is not "
                                   "added to it: nothing was added"});
    EXPECT_EQ(line(f, 1)[3], "2");
    EXPECT_EQ(line(f, 1)[5], "260.00");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "260.00 ");
    EXPECT_EQ(f.txtpurchese_cost.Text(), "130.00");
    answers({ui::Yes});
    enter(f);
    EXPECT_EQ(box_texts().back(), "Do You Want Double Enter");
    EXPECT_EQ(line(f, 1)[3], "3");
    EXPECT_EQ(line(f, 1)[5], "390.00");
    click(f.cmdsave);
    EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost || '|' || Total_amount from purchase"),
              Strings{"101|3|130|390"});
}

// The kept price boxes of an item entered again typed over, which they take
// none of ("11,00" in the cost box on a comma desktop, "15" in the sell
// rate): Enter says the line keeps its price and adds nothing, the line
// stays 9 @ 10.50; Enter again merges at the line's prices, and the
// purchase stores what the line shows.
TEST_F(PurchaseSupply, APriceTypedOverAListedItemsKeptPriceIsSaidNeverDroppedByTheMerge) {
    struct Case {
        char mark;
        const char* cost;
        const char* sell;
        std::string says;
        Strings merged;  // quantity, cost, amount, sell rate
    };
    const Case cases[] = {
        {',', "11,00", "",
         "101 is already on the list at 10,50; its line keeps that cost, so 11,00 is not added to it: nothing was "
         "added",
         {"10", "10,50", "105,00", "14,00"}},
        {'.', "", "15",
         "101 is already on the list with the sell rate 14.00; its line keeps that sell rate, so 15.00 is not taken: "
         "nothing was added",
         {"10", "10.50", "105.00", "14.00"}},
    };
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        exec("DELETE FROM purchase");
        exec("DELETE FROM stock_replas");
        exec("DELETE FROM doc_number");
        rt::set_desktop_decimal_mark(c.mark, c.mark == ',' ? "." : ",");
        auto& f = open();
        add_line(f, "101", "9", rt::as_shown("10.50"), "14");
        ASSERT_EQ(f.lvpuchase.Count(), 1) << last_box_text();
        ui::clear_shown_boxes();
        add_line(f, "101", "1", c.cost, c.sell);
        EXPECT_EQ(box_texts(), Strings{c.says});
        EXPECT_EQ(line(f, 1)[3], "9");
        EXPECT_EQ(line(f, 1)[5], rt::as_shown("94.50"));
        ui::clear_shown_boxes();
        answers({ui::Yes});
        enter(f);
        EXPECT_EQ(box_texts(), Strings{"Do You Want Double Enter"});
        const Strings l = line(f, 1);
        EXPECT_EQ((Strings{l[3], l[4], l[5], l[7]}), c.merged);
        click(f.cmdsave);
        EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost || '|' || sell_cost from purchase"),
                  Strings{"101|10|10.5|14"});
        f.Unload();
        settle();
    }
}

// A shop that has saved no cost-code letters still receives goods: each line
// is added with an empty cost code, and the window says once which setting
// to save.
TEST_F(PurchaseSupply, WithoutCostLettersLinesHaveAnEmptyCostCodeAndTheWindowSaysSoOnce) {
    exec("DELETE FROM setting_Charcter");
    auto& f = open();
    add_line(f, "101", "2", "12.50", "15");
    add_line(f, "102", "1", "40", "50");
    ASSERT_EQ(f.lvpuchase.Count(), 2) << last_box_text();
    EXPECT_EQ(f.lvpuchase.Item(1).SubItem(2), "");
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(2), "");
    EXPECT_EQ(f.labtotal_puchase.Caption(), "65.00 ");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("Charcter set for Cost Code"), std::string::npos) << boxes()[0].text;
    click(f.cmdsave);
    EXPECT_EQ(f.lvpuchase.Count(), 0) << last_box_text();
    EXPECT_EQ(column("select item_code || '|' || cost_code || '|' || pur_cost from purchase ORDER BY srno"),
              (Strings{"101||12.5", "102||40"}));
}

// Figures no purchase can hold add no line and are never saved: a zero or
// missing cost is asked for (a line at .00 made a batch at cost 0), a
// quantity x cost past the largest amount adds nothing (it left a line with
// no amount, saved with sell price 0), pasted texts that are no figure are
// refused whole.
TEST_F(PurchaseSupply, FiguresNoPurchaseCanHoldAddNoLineAndAreNeverSaved) {
    auto& f = open();
    struct Case {
        const char* qty;
        const char* cost;
        const char* sell;
        ui::TextBox* red;
    };
    const Case cases[] = {
        {"2", "0", "4", &f.txtpurchese_cost},
        {"999999", "123456789", "123456789", &f.txtpurchese_qty},  // the most the boxes hold
    };
    for (const Case& c : cases) {
        add_line(f, "103", c.qty, c.cost, c.sell);
        EXPECT_EQ(f.lvpuchase.Count(), 0) << c.qty << " x " << c.cost;
        EXPECT_EQ(c.red->BackColor(), ui::vbRed) << c.qty << " x " << c.cost;
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        for (ui::TextBox* b : {&f.txtpurchese_qty, &f.txtpurchese_cost, &f.txtsell_rate}) b->setText("");
    }
    for (ui::TextBox* b : {&f.txtpurchese_qty, &f.txtpurchese_cost, &f.txtsell_rate})
        for (const std::string& pasted : {std::string("12,50"), std::string("1e308"), std::string("100abc"),
                                          std::string(20, '9'), std::string(400, '9')})
            typed_as_pasted(*b, pasted);

    // a line whose cost became none after it was listed is refused at the save
    add_line(f, "101", "2", "5", "8");
    add_line(f, "102", "1", "40", "50");
    ASSERT_EQ(f.lvpuchase.Count(), 2);
    f.lvpuchase.Item(2).setSubItem(4, "0.00");
    click(f.cmdsave);
    EXPECT_EQ(f.lvpuchase.BackColor(), ui::vbRed);
    EXPECT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(count("stock_replas"), 0);
}

// A row whose place moved (the row above it taken off behind the window, as
// a tool reaching the list could) is still its item's line: entered again,
// its quantity goes to that line, and the save stores the lines the list
// shows, by their values. A row put in behind the window as a copy of a
// line's row is no second line: the save stops at it until it is gone.
TEST_F(PurchaseSupply, ARowIsTheLineItShowsWhereverItStands) {
    auto& f = open();
    add_line(f, "101", "2", "5", "8");
    add_line(f, "102", "1", "40", "50");
    add_line(f, "100", "4", "1", "2");
    f.lvpuchase.Remove(1);
    answers({ui::Yes});
    add_line(f, "102", "2", "", "");
    EXPECT_EQ(box_texts(), Strings{"Do You Want Double Enter"});
    ASSERT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(line(f, 1)[0], "102");
    EXPECT_EQ(line(f, 1)[3], "3");
    EXPECT_EQ(line(f, 2)[3], "4");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "7");

    const Strings copy = line(f, 1);
    f.lvpuchase.Add(copy[0], Strings(copy.begin() + 1, copy.end()));
    click(f.cmdsave);
    EXPECT_EQ(f.lvpuchase.BackColor(), ui::vbRed);
    EXPECT_TRUE(f.lvpuchase.Item(3).Selected());
    EXPECT_EQ(count("purchase"), 0);
    f.lvpuchase.Remove(3);
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Do You Want Double Enter"});
    EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost from purchase ORDER BY srno"),
              (Strings{"102|3|40", "100|4|1"}));
}

// A paste refused into the empty sell rate: the save stops at the red box
// and says how its red goes; Backspace there ends it and the purchase of
// the lines listed saves.
TEST_F(PurchaseSupply, AnEmptyPriceBoxThatRefusedAPasteIsClearedByBackspace) {
    auto& f = open();
    add_line(f, "101", "2", "5", "8");
    ASSERT_EQ(f.lvpuchase.Count(), 1);
    focus(f.txtsell_rate);
    ASSERT_EQ(f.txtsell_rate.Text(), "");
    paste(f.txtsell_rate, "abc");
    EXPECT_TRUE(ui::refused(f.txtsell_rate));
    EXPECT_EQ(f.txtsell_rate.Text(), "");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Sell Rate: \"abc\" is refused: it is not a figure up to 999,999,999.99 with "
                                   "at most two decimals.\nNothing is added or saved while the box is red: type "
                                   "the figure, or press Backspace to leave the box empty."});
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(f.ActiveControl(), &f.txtsell_rate);
    key(f.txtsell_rate, ui::vbKeyBack);
    EXPECT_FALSE(ui::refused(f.txtsell_rate));
    click(f.cmdsave);
    EXPECT_EQ(box_texts().size(), 1u) << last_box_text();
    EXPECT_EQ(column("select item_code || '|' || pur_qty from purchase ORDER BY srno"), Strings{"101|2"});
}

// The quantity box holds six characters and says so, naming the figure
// typed, when a seventh is refused; the refused figure selected and typed
// over is replaced.
TEST_F(PurchaseSupply, TheQuantityBoxSaysWhatItsSixCharactersTakeAndTypingOverReplacesIt) {
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    ASSERT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
    type(f, "1234567");
    EXPECT_EQ(f.txtpurchese_qty.Text(), "123456");
    EXPECT_EQ(ui::refusal_reason(f.txtpurchese_qty),
              "\"1234567\" was refused: the box takes a quantity of at most 6 characters, up to 999,999, with at "
              "most three decimals, a leading minus allowed");
    key(f.txtpurchese_qty, 'A', ui::vbCtrlMask);
    type(f, "5");
    EXPECT_EQ(f.txtpurchese_qty.Text(), "5");
    EXPECT_FALSE(ui::refused(f.txtpurchese_qty));
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_cost);
    EXPECT_EQ(box_texts(), Strings{});
}

// A cost with more decimals than a price has, or more digits, is refused
// naming the figure as it was typed or pasted (not the part the box still
// shows) and why, on a point and on a comma desktop; Enter says so and adds
// nothing. Typed, Backspace then takes the refused keys back and the line
// goes in at the figure the box shows.
TEST_F(PurchaseSupply, ARefusedCostIsNamedAsTypedAndWhy) {
    struct Case {
        char mark;
        const char* input;
        bool pasting;
        const char* left;   // what the box shows, red
        const char* why;    // the refusal, named in the message of Enter
        const char* added;  // typed: the line's cost after Backspace
    };
    const char* const twenty = "12345678901234567890";
    const Case cases[] = {
        {'.', "1.0015", false, "1.00", "\"1.0015\" was refused: it has more than two decimals", "1.00"},
        {',', "1,0015", false, "1,00", "\"1,0015\" was refused: it has more than two decimals", "1.00"},
        {'.', "1.0015", true, "5.00", "\"1.0015\" is refused: this box takes at most two decimals", nullptr},
        {',', "1,0015", true, "5,00", "\"1,0015\" is refused: this box takes at most two decimals", nullptr},
        {'.', twenty, false, "123456789",
         "\"12345678901234567890\" was refused: the box takes a figure up to 999,999,999.99 with at most two decimals",
         "123,456,789.00"},
        {',', twenty, true, "5,00",
         "\"12345678901234567890\" is refused: this box takes a figure up to 999.999.999,99 with at most two "
         "decimals",
         nullptr},
    };
    struct Back {
        ~Back() { rt::set_desktop_decimal_mark('.'); }
    } back;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.pasting ? " pasted" : " typed") + " on a '" + c.mark + "' desktop");
        rt::set_desktop_decimal_mark(c.mark, c.mark == ',' ? "." : ",");
        auto& f = open();
        focus(f.txtitemcode);
        type(f.txtitemcode, "101");
        enter(f);
        type(f, "2");
        enter(f);
        ASSERT_EQ(f.ActiveControl(), &f.txtpurchese_cost);
        if (c.pasting) paste(f.txtpurchese_cost, c.input);
        else type(f, c.input);
        EXPECT_EQ(f.txtpurchese_cost.Text(), c.left);
        EXPECT_EQ(ui::refusal_reason(f.txtpurchese_cost), c.why);
        enter(f);
        EXPECT_EQ(box_texts(), Strings{std::string("Pur Cost: ") + c.why +
                                       ".\nNothing is added or saved while the box is red: correct the figure."});
        EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_cost);
        EXPECT_EQ(f.lvpuchase.Count(), 0);
        if (c.added) {
            key(f.txtpurchese_cost, ui::vbKeyBack);
            EXPECT_EQ(f.txtpurchese_cost.Text(), c.left);
            EXPECT_FALSE(ui::refused(f.txtpurchese_cost));
            enter(f);
            type(f, "999999999");  // a sell rate over any cost
            enter(f);
            ASSERT_EQ(f.lvpuchase.Count(), 1) << last_box_text();
            EXPECT_EQ(f.lvpuchase.Item(1).SubItem(4), rt::as_shown(c.added));
        }
        f.Unload();
        settle();
        ui::clear_shown_boxes();
    }
}

// The six characters are the figure's: the grouping marks of a quantity
// typed key by key as the desktop shows it are not counted, so 1234.5 is
// taken grouped as it is plain, on either desktop; seven digits stay
// refused however they are grouped.
TEST_F(PurchaseSupply, TheQuantityBoxCountsTheFiguresCharactersNotItsGroups) {
    struct Case {
        char mark;
        const char *group, *typed, *seven;
    };
    const char was = rt::desktop_decimal_mark();
    const std::string was_group = rt::desktop_group_mark();
    struct Back {
        char mark;
        std::string group;
        ~Back() { rt::set_desktop_decimal_mark(mark, group); }
    } back{was, was_group};
    int saved = 0;
    for (const Case& c : {Case{'.', ",", "1,234.5", "1,234,567"}, Case{',', ".", "1.234,5", "1.234.567"}}) {
        SCOPED_TRACE(c.typed);
        rt::set_desktop_decimal_mark(c.mark, c.group);
        auto& f = open();
        add_line(f, "101", c.typed, "5", "8");
        EXPECT_EQ(box_texts(), Strings{});
        ASSERT_EQ(f.lvpuchase.Count(), 1) << ui::refusal_reason(f.txtpurchese_qty);
        EXPECT_EQ(f.lvpuchase.Item(1).SubItem(3), rt::as_shown("1234.5"));
        focus(f.txtitemcode);
        type(f.txtitemcode, "102");
        enter(f);
        type(f, c.seven);
        EXPECT_EQ(f.txtpurchese_qty.Text(), std::string(c.seven).substr(0, 8));
        EXPECT_EQ(ui::refusal_reason(f.txtpurchese_qty),
                  std::string("\"") + c.seven + "\" was refused: the box takes a quantity of at most 6 characters, up to " +
                      rt::as_shown("999,999") + ", with at most three decimals, a leading minus allowed");
        key(f.txtpurchese_qty, 'A', ui::vbCtrlMask);
        type(f, "1");
        focus(f.txtitemcode);  // the entry given up
        click(f.cmdsave);
        EXPECT_EQ(count("purchase"), ++saved);
        EXPECT_EQ(value("select pur_qty from purchase ORDER BY srno DESC"), "1234.5");
        f.Unload();
        settle();
    }
}

// The list is drawn from the lines the window keeps, and what is saved or
// parked is those lines, never a figure read back from a cell: a row whose
// cell no longer shows its line (here a cost rewritten as another figure)
// is refused, red, with nothing written; shown as its line again, the
// lines' own figures are saved.
TEST_F(PurchaseSupply, WhatIsSavedOrParkedIsTheLinesNeverACellReadBack) {
    auto& f = open();
    add_line(f, "101", "2", "5", "8");
    add_line(f, "102", "1.125", "40", "50");
    ASSERT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(f.lvpuchase.Item(2).SubItem(3), rt::as_shown("1.125"));
    f.lvpuchase.Item(1).setSubItem(4, rt::as_shown("6.00"));
    for (ui::CommandButton* b : {&f.cmdsave, &f.cmdTemporary_save}) {
        SCOPED_TRACE(b->Name());
        f.lvpuchase.setBackColor(ui::vbWhite);
        click(*b);
        EXPECT_EQ(f.lvpuchase.BackColor(), ui::vbRed);
        EXPECT_TRUE(f.lvpuchase.Item(1).Selected());
        EXPECT_EQ(f.lvpuchase.Count(), 2);
        EXPECT_EQ(count("purchase") + count("temparli_purchse"), 0);
    }
    f.lvpuchase.Item(1).setSubItem(4, rt::as_shown("5.00"));
    click(f.cmdsave);
    EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost || '|' || sell_cost from purchase "
                     "ORDER BY srno"),
              (Strings{"101|2|5|8", "102|1.125|40|50"}));
}

// The window's labels are for the eye: what a save or a park stores is what
// the window kept beside them (the day it opened on, the item's average cost,
// the total), at the clock's time of the save, whatever the labels came to
// show (another program writing them, a clock label that has not ticked
// since before midnight).
TEST_F(PurchaseSupply, WhatIsSavedIsWhatTheWindowKeptNeverALabelReadBack) {
    batch("00090", "101", "10", "5");
    auto& f = open();
    focus(f.txtitemcode);
    type(f.txtitemcode, "101");
    enter(f);
    ASSERT_EQ(f.labavrg_cost.Caption(), "5.00");
    f.labavrg_cost.setCaption("99.00");
    for (const char* typed : {"2", "5", "8"}) {
        type(f, typed);
        enter(f);
    }
    click(f.cmdTemporary_save);
    EXPECT_EQ(value("select avg from temparli_purchse"), "5.00");
    f.Unload();

    rt::set_clock(rt::DateTime{{2026, 12, 12}, {23, 59, 50}});
    frmPurchase_Supply().Show();
    settle();
    auto& g = frmPurchase_Supply();
    ASSERT_EQ(g.lvpuchase.Count(), 1);
    for (auto [label, text] : {std::pair{&g.labdate, "11/12/2026"}, {&g.labtime, "09:00:00"},
                               {&g.labtotal_puchase, "1.00 "}})
        label->setCaption(text);
    rt::set_clock(rt::DateTime{{2026, 12, 13}, {0, 0, 30}});
    click(g.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select [date] || ' ' || [time] || '|' || Total_amount from purchase"), "2026/12/12 00:00:30|10");
}

TEST_F(PurchaseSupply, EnterInAnEmptyCodeBoxGoesToSaveAndPrintOrExit) {
    auto& f = open();
    focus(f.txtitemcode);
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.cmdexit);
    add_line(f, "101", "1", "5", "6");
    enter(f);
    EXPECT_EQ(f.ActiveControl(), &f.cmdsave_print);
}

// ---- saving -----------------------------------------------------------------------------

TEST_F(PurchaseSupply, SaveWritesLinesPricesBatchesAndStock) {
    purchase_row("00041", "00100", "103", "1", "3", "3", "1");
    auto& f = open();
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00042");
    pick(f.cmbcode, "00100");
    add_line(f, "101", "2.5", "1250", "1300");
    add_line(f, "100", "4", "1", "2");
    tick(f, "tt");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(column("select purchse_code || '|' || suplier_code || '|' || item_code || '|' || cost_code || '|' || "
                     "pur_qty || '|' || pur_cost || '|' || sell_cost || '|' || Total_amount || '|' || total_qty || '|' "
                     "|| sih || '|' || avg || '|' || [date] || '|' || [time] || '|' || [user] from purchase "
                     "where purchse_code = '00042' ORDER BY srno"),
              (Strings{"00042|00100|101|B,CFA.AA|2.5|1250|1300|3129|6.5|12|0|2026/12/12|10:30:00|Clerk",
                       "00042|00100|100|B.AA|4|1|2|3129|6.5|0|0|2026/12/12|10:30:00|Clerk"}));
    EXPECT_EQ(column("select item_code || '|' || pur_qty || '|' || pur_cost || '|' || sell_cost from stock_replas "
                     "where puchase_code = '00042' ORDER BY srno"),
              (Strings{"101|2.5|1250|1300", "100|4|1|2"}));
    EXPECT_EQ(value("select Cost_rate || '|' || Sell_rate from new_item1 where Item_code = '101'"), "1250|1300");
    EXPECT_EQ(value("select Qty || '|' || cost_price || '|' || sell_price from stock1 where Item_code = '101'"),
              "14.5|1250|1300");
    EXPECT_EQ(count("stock1"), 3);  // nothing made for 100

    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_EQ(f.labtotal_puchase.Caption(), "");
    EXPECT_EQ(f.labtotal_puchase_qty.Caption(), "");
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00043");
    EXPECT_EQ(f.cmbcode.Text(), "00012");
    EXPECT_EQ(f.cmbaddress.Caption(), " 12 Main Street   Townsville");
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
}

// Goods received for an item whose stock row is gone: the stock row comes
// back from the item master holding what its batches hold with the goods
// (stock and batches agree); an item gone from the item master too refuses
// the save, naming it, and nothing is written.
TEST_F(PurchaseSupply, AnItemWithoutItsStockRowGetsOneAndWithoutItsItemRowNothingIsSaved) {
    exec("UPDATE new_item1 SET lock = '1' WHERE Item_code = '102'");
    batch("00007", "102", "2", "40");  // left of an older purchase
    exec("DELETE FROM stock1 WHERE Item_code IN ('102', '103')");
    auto& f = open();
    add_line(f, "102", "3", "40", "50");
    add_line(f, "103", "2", "3", "4");
    exec("DELETE FROM new_item1 WHERE Item_code = '103'");
    tick(f, "tt");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Item 103 is not in the item list");
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(count("stock_replas"), 1);  // the older batch alone
    EXPECT_EQ(count("stock1"), 1);  // 101's alone
    ASSERT_EQ(f.lvpuchase.Count(), 2);  // the lines stay to be mended

    ui::clear_shown_boxes();
    // a row taken off behind the window (a tool reaching the list): the
    // total shown is not the purchase's, which is said; the window then
    // shows the total of the line left, which the next save takes
    f.lvpuchase.Remove(2);
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The total amount shown (126.00) is not this purchase's total by its lines and the "
                               "settings in force (120.00): nothing was saved; check the figures and save again.");
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(f.labtotal_puchase.Caption(), "120.00 ");
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(column("select item_code || '|' || pur_qty from stock_replas ORDER BY srno"),
              (Strings{"102|2", "102|3"}));
    EXPECT_EQ(value("select Item_code || '|' || new_item || '|' || Qty || '|' || lochs || '|' || sell_price || '|' || "
                    "cost_price from stock1 where Item_code = '102'"),
              "102|Rice|5|1|50|40");
    EXPECT_EQ(value("select Qty from stock where Item_code = '102'"), "5");
}

// The print comes after the commit: the purchase is written and the next
// number shown even when the printer fails.
TEST_F(PurchaseSupply, SaveAndPrintPrintsThePurchaseJustWritten) {
    purchase_row("00041", "00100", "103", "1", "3", "3", "1");
    auto& f = open();
    add_line(f, "101", "2", "1250", "1300");
    click(f.cmdsave_print);
    EXPECT_EQ(count("purchase"), 2);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00043");
    EXPECT_EQ(f.crsele.destination, report::Destination::Printer);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{purchase.purchse_code} =\"00042\"");
    EXPECT_EQ(f.crsele.formulas.items(),
              (Strings{"com_name='Corner Shop'", "com_add='1 Main St'", "con_cite='Town'", "com_tel='0123'"}));
    const std::string doc = report::to_text(f.crsele.build());
    EXPECT_NE(doc.find("Acme Traders"), std::string::npos) << doc;
    EXPECT_NE(doc.find("2,500.00"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("00041"), std::string::npos) << doc;

    // a supplier without address and city prints on purchase_a
    pick(f.cmbcode, "00100");
    add_line(f, "101", "1", "5", "6");
    click(f.cmdsave_print);
    EXPECT_EQ(f.crsele.report_file, "D:\\tavrin\\Report\\purchase_a.rpt");
    EXPECT_EQ(f.crsele.selection_formula, "{purchase.purchse_code} =\"00043\"");
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00044");
}

TEST_F(PurchaseSupply, AFailedSaveWritesNothingAndKeepsTheLines) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    add_line(f, "102", "2", "40", "50");
    exec("CREATE TRIGGER refuse BEFORE INSERT ON stock_replas WHEN NEW.item_code = '102' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Show Error");
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(count("stock_replas"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "12");
    EXPECT_EQ(value("select Cost_rate from new_item1 where Item_code = '101'"), "5");
    EXPECT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(f.labtotal_puchase.Caption(), "85.00 ");
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
}

// The supplier chosen deleted before Save (at another till, or by a
// repair): the purchase is refused naming the supplier, nothing of it is
// written and its lines stay on screen.
TEST_F(PurchaseSupply, APurchaseWhoseSupplierIsGoneIsRefusedByName) {
    auto& f = open();
    const std::string supplier = f.cmbcode.Text();
    ASSERT_FALSE(supplier.empty());
    add_line(f, "101", "1", "5", "6");
    exec("DELETE FROM supplier1 WHERE supplier_code = '" + supplier + "'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text + "|" + boxes()[0].title, "Supplier " + supplier + " is not in the supplier list|Message");
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(count("stock_replas"), 0);
    EXPECT_EQ(count("doc_number"), 0);
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "12");
    EXPECT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
}

TEST_F(PurchaseSupply, AnEmptySupplierCodeTurnsRedAndWritesNothing) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    f.cmbcode.setText("");
    click(f.cmdsave_print);
    EXPECT_EQ(f.cmbcode.BackColor(), ui::vbRed);
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
    EXPECT_EQ(f.cmbcode.Text(), "");
    EXPECT_TRUE(boxes().empty());
    // a pick turns it back
    pick(f.cmbcode, "00012");
    EXPECT_EQ(f.cmbcode.BackColor(), ui::RGB(175, 248, 135));
}

TEST_F(PurchaseSupply, ASaveFromCodeIsRefusedWithoutTheSaveRight) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    rights("2 - Display", "1 - Yes");  // taken away while the window is open
    f.cmdsave.setValue(true);
    f.cmdTemporary_save.setValue(true);
    EXPECT_EQ(count("purchase"), 0);
    EXPECT_EQ(count("temparli_purchse"), 0);
    EXPECT_EQ(f.lvpuchase.Count(), 1);
}

TEST_F(PurchaseSupply, AnEmptyListOnlyMovesTheFocus) {
    auto& f = open();
    focus(f.cmbcode);
    click(f.cmdsave);
    EXPECT_EQ(f.ActiveControl(), &f.txtitemcode);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
}

// ---- parking -------------------------------------------------------------------------------

TEST_F(PurchaseSupply, ParkingMovesTheLinesIntoTheParkedTable) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    add_line(f, "102", "2", "40", "50");
    add_line(f, "103", "3", "3", "4");
    click(f.cmdTemporary_save);
    EXPECT_EQ(column("select purchse_code || '|' || suplier_code || '|' || supplier_name || '|' || supplier_add || "
                     "'|' || item_code || '|' || pur_qty || '|' || pur_cost || '|' || sell_cost || '|' || [user] "
                     "from temparli_purchse ORDER BY srno"),
              (Strings{"00001|00012|Acme Traders| 12 Main Street   Townsville|101|1|5.00|6.00|Clerk",
                       "00001|00012|Acme Traders| 12 Main Street   Townsville|102|2|40.00|50.00|Clerk",
                       "00001|00012|Acme Traders| 12 Main Street   Townsville|103|3|3.00|4.00|Clerk"}));
    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_FALSE(f.cmdTemporary_save.Enabled());
    EXPECT_FALSE(f.cmdsave.Enabled());
    EXPECT_FALSE(f.cmdsave_print.Enabled());
    EXPECT_EQ(f.labtotal_puchase.Caption(), "94.00 ");
}

// A parked purchase brought back and parked again, over and over, keeps the
// supplier's address as it was shown.
TEST_F(PurchaseSupply, ParkingAgainAfterBringingBackKeepsTheAddressAsShown) {
    {
        auto& f = open();
        add_line(f, "101", "1", "5", "6");
        click(f.cmdTemporary_save);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        frmPurchase_Supply().Unload();
        settle();
        auto& again = open();
        ASSERT_EQ(again.lvpuchase.Count(), 1);
        EXPECT_EQ(again.cmbaddress.Caption(), " 12 Main Street   Townsville");
        click(again.cmdTemporary_save);
        EXPECT_EQ(column("select supplier_add from temparli_purchse"), (Strings{" 12 Main Street   Townsville"}));
    }
}

TEST_F(PurchaseSupply, AnAlreadyParkedPurchaseOnlyDisablesTheParkButton) {
    auto& f = open();
    exec("INSERT INTO temparli_purchse (purchse_code, item_code) VALUES ('00005', '101')");
    add_line(f, "101", "1", "5", "6");
    click(f.cmdTemporary_save);
    EXPECT_FALSE(f.cmdTemporary_save.Enabled());
    EXPECT_TRUE(f.cmdsave.Enabled());
    EXPECT_TRUE(f.cmdsave_print.Enabled());
    EXPECT_EQ(f.lvpuchase.Count(), 1);
    EXPECT_EQ(count("temparli_purchse"), 1);
}

// ---- commands and layout ----------------------------------------------------------------------

TEST_F(PurchaseSupply, ExitAsksWhileLinesArePending) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    answers({ui::No});
    click(f.cmdexit);
    EXPECT_EQ(boxes().back().text, "Do You Want To Exit? ");
    EXPECT_EQ(boxes().back().title, "Exit");
    EXPECT_TRUE(frmPurchase_Supply_loaded());
    answers({ui::Yes});
    click(f.cmdexit);
    EXPECT_FALSE(frmPurchase_Supply_loaded());
}

TEST_F(PurchaseSupply, CancelEmptiesTheLinesAndTotalsOnly) {
    auto& f = open();
    add_line(f, "101", "1", "5", "6");
    click(f.cmdcancel);
    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_EQ(f.labtotal_puchase.Caption(), "");
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
    EXPECT_EQ(f.cmbcode.Text(), "00012");
}

TEST_F(PurchaseSupply, TheItemSearchKeepsItsPickedCode) {
    auto& f = open();
    when_modal("frmitem_search", [&](ui::Form& s) {
        EXPECT_EQ(static_cast<ui::Label*>(s.control("labcheck"))->Caption(), "2");
        f.cmdtra.setVisible(true);
        f.cmdtra.setValue(true);
        f.cmdtra.setVisible(false);
        f.txtitemcode.setText("101");
        s.Unload();
        f.txtitemcode.SetFocus();
        f.txtsell_rate.SetFocus();
        f.txtpurchese_cost.SetFocus();
        f.txtpurchese_qty.SetFocus();
    });
    focus(f.cmbcode);
    click(f.cmditem_seach);
    EXPECT_EQ(f.labcc.Caption(), "");
    EXPECT_EQ(f.txtitemcode.Text(), "101");
    EXPECT_EQ(f.txtitem.Caption(), " Soap");
    EXPECT_EQ(f.ActiveControl(), &f.txtpurchese_qty);
}

TEST_F(PurchaseSupply, LayoutAtTheMainWindowsPlace) {
    login();
    frmmen().Move(0, 0, 19200, 15360);
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    EXPECT_EQ(f.Width(), 19200);
    EXPECT_EQ(f.Height(), 14860);
    EXPECT_EQ(f.labname.Left(), 200);
    EXPECT_EQ(f.labname.Top(), 200);
    EXPECT_EQ(f.labname.Width(), 19200 - 2895 - 500);
    const float title = f.labname.Width();
    std::vector<float> widths;
    for (int c = 1; c <= 8; ++c) widths.push_back(f.lvpuchase.ColumnWidth(c));
    EXPECT_EQ(widths, (std::vector<float>{1600, title - 10300, 2000, 1400, 2500, 2500, 0, 0}));
    EXPECT_EQ(f.txtsell_rate.Left() + f.txtsell_rate.Width(), f.labname.Left() + title);
    EXPECT_EQ(f.cmdsave.Width(), 1458);
}

TEST_F(PurchaseSupply, ANarrowWindowHasNarrowerButtons) {
    login();
    frmmen().Move(0, 0, 15000, 11000);
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    for (ui::CommandButton* b : {&f.cmditem_seach, &f.cmdsuplier_history, &f.cmdpuchase_history,
                                 &f.cmdpuchase_rtn_history, &f.cmdTemporary_save, &f.cmdsave_print, &f.cmdsave})
        EXPECT_EQ(b->Width(), 1455) << b->Name();
}

// While another program writes, one press of Save or Park says once that
// the database is busy; nothing is written and the lines stay.
TEST_F(PurchaseSupply, UnderAnotherProgramsWriteOneSaveSaysBusyOnce) {
    auto& f = open();
    add_line(f, "101", "2", "5", "8");
    struct Case {
        const char* what;
        ui::CommandButton& button;
    };
    const Case cases[] = {{"save", f.cmdsave}, {"park", f.cmdTemporary_save}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::clear_shown_boxes();
        {
            WriteLock other(db_file_);
            click(c.button);
        }
        EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
        EXPECT_EQ(f.lvpuchase.Count(), 1);
    }
    EXPECT_EQ(count("purchase") + count("temparli_purchse"), 0);
}

// Save pressed while another program writes, by a click or by Enter from
// the empty code box (Enter there goes to Save And Print, Enter again
// presses it): after "The database is busy, try again" the focus is where
// the clerk pressed, in the window and in the toolkit, and the same key,
// once the other program is done, saves the purchase.
TEST_F(PurchaseSupply, AfterABusySaveTheFocusIsWhereSaveWasPressed) {
    struct Case {
        const char* what;
        bool keys;
    };
    const Case cases[] = {{"Save clicked", false}, {"Enter on Save And Print", true}};
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = open();
        f.window()->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), f.window());
        add_line(f, "101", "2", "5", "8");
        add_line(f, "102", "1", "40", "50");
        ui::CommandButton& button = c.keys ? f.cmdsave_print : f.cmdsave;
        ui::clear_shown_boxes();
        {
            WriteLock other(db_file_);
            if (c.keys) {
                enter(f);  // from the empty code box to Save And Print
                ASSERT_EQ(f.ActiveControl(), &button);
                enter(f);
            } else {
                click(button);
            }
        }
        EXPECT_EQ(box_texts(), Strings{"The database is busy, try again"});
        EXPECT_EQ(f.lvpuchase.Count(), 2);
        EXPECT_EQ(f.ActiveControl(), &button) << (f.ActiveControl() ? f.ActiveControl()->Name() : "none");
        EXPECT_EQ(QApplication::focusWidget(), button.widget());
        ui::clear_shown_boxes();
        if (c.keys) enter(f);
        else click(button);
        EXPECT_EQ(count("purchase"), saved += 2);
        EXPECT_EQ(f.lvpuchase.Count(), 0);
        f.Unload();
        settle();
    }
}

// The disk fills as the clerk saves the goods received: the box names the
// shop's file and its disk as full, nothing written, the lines kept; with
// room again the same Save stores the purchase once and empties the list,
// and the next purchase saves plainly, without a restart.
TEST_F(PurchaseSupply, AfterAFullDiskTheSameSaveStoresThePurchaseOnce) {
    FullDisk disk;
    auto& f = open();
    add_line(f, "101", "2", "5", "8");
    add_line(f, "102", "3", "40", "50");
    disk.fill();
    click(f.cmdsave);
    // the shop's file and its disk named, nothing saved, room to be made
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(with_disk_named(box_texts().front(), db_file_), full_disk_words(db_file_));
    EXPECT_EQ(count("purchase") + count("stock_replas"), 0);
    EXPECT_EQ(f.lvpuchase.Count(), 2);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00001");
    disk.make_room();
    ui::clear_shown_boxes();
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(f.lvpuchase.Count(), 0);
    EXPECT_EQ(f.labpuchase_supplier.Caption(), "00002");
    add_line(f, "101", "1", "5", "8");
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{});
    EXPECT_EQ(column("select purchse_code || ' ' || item_code || ' ' || pur_qty from purchase ORDER BY srno"),
              (Strings{"00001 101 2", "00001 102 3", "00002 101 1"}));
    EXPECT_EQ(value("select Qty from stock1 where Item_code = '101'"), "15");
}

}  // namespace

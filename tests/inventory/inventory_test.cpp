// The inventory window: the list and its totals, the code filter, the range
// dialog, locks and quick edits, rights and the printed list.
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "form/common/Misc.h"
#include "form/domain/master_edit.h"
#include "form/core/frmmen.h"
#include "form/stock/frmpb.h"
#include "form/stock/frmitem_inventry.h"
#include "form/stock/frmitemrenge.h"
#include "form/stock/inventory.h"
#include "form/stock/reorder.h"
#include "platform/devices/printers.h"
#include "platform/report/template.h"
#include "platform/ui/button_face.h"
#include "platform/rt/number_rule.h"
#include "platform/ui/number_box.h"
#include "platform/ui/screenshot.h"
#include "support/ui_harness.h"
#include "support/typed_pasted.h"
#include "inventory_support.h"

using namespace testing_support;

namespace {

using inventory_test::Inventory;

using Strings = std::vector<std::string>;

TEST_F(Inventory, ListFiguresAndTotals) {
    item("5", "Carrier bag");  // non-inventory: counted by the box, never listed
    item("00101", "Soap", "4", "12.5", "5");
    item("00102", "Rice", "0.5", "200", "2", "1");
    item("00103", "Tea", "3", "80", "");
    purchase("00001", "00101", "6", "2024/03/01");
    purchase("00002", "00101", "7", "2024/03/05");
    purchase("00003", "00102", "150", "2024/03/02");
    batch("00101", "10", "5", "6");
    batch("00101", "30", "7", "8");
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, [date], [time]) "
                "VALUES ('00001', '00001', '00101', 1, '2024/03/09', '10:00:00')");
    login();
    auto& f = shown(frmitem_inventry());
    auto& lv = f.lvitem_i;
    EXPECT_EQ(codes(lv), (Strings{"00101", "00102", "00103"}));
    const Strings soap{"00101", "Soap", "4", "12.5", "7", "6.50", "05/03/2024", "09/03/2024", "7.50", "0", "28.00", "5"};
    Strings got{lv.Item(1).Text()};
    for (int c = 1; c < 12; ++c) got.push_back(lv.Item(1).SubItem(c));
    EXPECT_EQ(got, soap);
    // never purchased: no cost, no date, value .00, no averages
    EXPECT_EQ(lv.Item(3).SubItem(4), "");
    EXPECT_EQ(lv.Item(3).SubItem(6), "");
    EXPECT_EQ(lv.Item(3).SubItem(5), "");
    EXPECT_EQ(lv.Item(3).SubItem(10), ".00");
    // locked
    EXPECT_TRUE(lv.Item(2).Checked());
    EXPECT_EQ(lv.Item(2).ForeColor(), 255);
    EXPECT_EQ(lv.Item(2).SubItemForeColor(11), 255);
    EXPECT_FALSE(lv.Item(1).Checked());
    EXPECT_EQ(f.labtotal_item.Caption(), "3");
    EXPECT_EQ(f.labactive_item.Caption(), "2");
    EXPECT_EQ(f.lablocked_item.Caption(), "1");
    EXPECT_EQ(f.labreoder_iten.Caption(), "7");       // 5 + 2 + 0
    EXPECT_EQ(f.labreoder_value.Caption(), "335");    // 5 x 7 + 2 x 150
    EXPECT_EQ(f.labsih_cost.Caption(), "103");        // 28 + 75 + 0
    EXPECT_EQ(f.labfrange.Caption(), "5");            // the first row read, although not listed
    EXPECT_EQ(f.lablrange.Caption(), "00103");
    EXPECT_EQ(frmpb().lablast.Caption(), "4");
    EXPECT_EQ(frmpb().pb1.Max(), 5);
    EXPECT_EQ(frmpb().labfrist.Caption(), "3");
    EXPECT_TRUE(frmpb().Timer1.Enabled());
    EXPECT_EQ(lv.ColumnWidth(9), 0);
}

// The figures follow the shop's rules for codes and documents: the first
// stock row of a code, the purchase with the highest number (its newest row
// on a tie), the newest sale line, batches that still hold stock, codes
// matched ignoring case; an item without a stock row stops the list there
// (error 3021) after the rows before it were handed on.
TEST_F(Inventory, FiguresFollowTheShopsRules) {
    connect();
    item("00101", "Soap", "3", "12.5", "5");
    database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty) VALUES ('00101', 'Soap', 99)");
    database::conn().exec(
        "INSERT INTO new_item1 (Item_code, New_item, Sell_rate, ROL_Qty, lock) VALUES ('1E3', 'Lamp', 7, 2, 0)");
    database::conn().exec("INSERT INTO stock1 (Item_code, new_item, Qty) VALUES ('1e3', 'Lamp', 2)");
    item("00103", "Tea", "1");
    database::conn().exec("DELETE FROM stock1 WHERE Item_code = '00103'");
    purchase("00002", "00101", "5", "2024/03/01");
    purchase("00010", "00101", "9", "2024/03/02");
    purchase("00010", "00101", "8", "2024/02/20");
    purchase("00009", "00101", "100", "2024/03/09");
    purchase("00001", "1e3", "4", "2024/01/05");
    batch("00101", "2", "5", "6");
    batch("00101", "0", "100", "100");  // emptied: left out of the averages
    batch("00101", "1", "8", "10");
    batch("1e3", "4", "4", "5");
    for (const auto& [code, date] : std::vector<std::pair<std::string, std::string>>{
             {"00101", "2024/05/01"}, {"00101", "2024/04/01"}, {"1E3", "2024/06/01"}})
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, [date], [time]) "
                    "VALUES ('00001', '00001', ?, 1, ?, '10:00:00')",
                    code, date);
    auto cells = [](const inventory::Row& r) {
        return Strings{r.code,     r.name,      r.sih,      r.sell_rate, r.last_cost, r.avg_cost,
                       r.last_pur, r.last_sold, r.avg_sell, r.lock,      r.value,     r.rol};
    };
    std::vector<Strings> rows;
    // an item without a stock row is listed with its stock unknown, and the
    // stock value says it left it out
    auto with_tea = inventory::build(inventory::Listing::All, "", "", "",
                                     [&](const inventory::Row& r) { rows.push_back(cells(r)); });
    const std::vector<Strings> want{
        {"00101", "Soap", "3", "12.5", "8", "6.00", "20/02/2024", "01/04/2024", "7.33", "0", "24.00", "5"},
        {"1E3", "Lamp", "2", "7", "4", "4.00", "05/01/2024", "01/06/2024", "5.00", "0", "8.00", "2"},
    };
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (Strings{"00103", "Tea", "", "12.5", "", "", "", "", "", "0", "", "5"}));
    rows.pop_back();
    EXPECT_EQ(rows, want);
    EXPECT_EQ(with_tea.stock_value, "32 (incomplete)");
    database::conn().exec("DELETE FROM new_item1 WHERE Item_code = '00103'");
    rows.clear();
    const auto t = inventory::build(inventory::Listing::All, "", "", "",
                                    [&](const inventory::Row& r) { rows.push_back(cells(r)); });
    EXPECT_EQ(rows, want);
    EXPECT_EQ(t.items, 2);
    EXPECT_EQ(t.reorder_items, "7");
    EXPECT_EQ(t.reorder_value, "48");  // 5 x 8 + 2 x 4
    EXPECT_EQ(t.stock_value, "32");
    EXPECT_EQ(t.last_code, "1E3");
    // the range and filter listings read the same figures
    rows.clear();
    inventory::build(inventory::Listing::Range, "", "00101", "00101", [&](const inventory::Row& r) { rows.push_back(cells(r)); });
    EXPECT_EQ(rows, std::vector<Strings>{want[0]});
    rows.clear();
    inventory::build(inventory::Listing::Filter, "e3", "", "", [&](const inventory::Row& r) { rows.push_back(cells(r)); });
    EXPECT_EQ(rows, std::vector<Strings>{want[1]});
}

TEST_F(Inventory, AnEmptyItemTable) {
    login();
    auto& f = shown(frmitem_inventry());
    EXPECT_EQ(f.lvitem_i.Count(), 0);
    EXPECT_EQ(frmpb().pb1.Max(), 1);
    EXPECT_EQ(frmpb().lablast.Caption(), "0");
    EXPECT_EQ(f.labtotal_item.Caption(), "0");
    EXPECT_EQ(f.labsih_cost.Caption() + f.labactive_item.Caption() + f.lablrange.Caption(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Inventory, FilterAndExactTotals) {
    item("00101", "Soap", "0.5");
    item("00102", "Rice", "0.5");
    item("00220", "Tea", "1");
    purchase("00001", "00101", "1", "2024/03/01");
    purchase("00002", "00102", "1", "2024/03/01");
    login();
    auto& f = shown(frmitem_inventry());
    // digits only: each key that is no digit is refused visibly, alone
    focus(f.txtitem);
    EXPECT_EQ(typed_refusals(f.txtitem, "a1.-0"), 3);
    EXPECT_EQ(f.txtitem.Text(), "10");
    EXPECT_FALSE(ui::refused(f.txtitem));
    EXPECT_EQ(codes(f.lvitem_i), (Strings{"00101", "00102"}));
    EXPECT_EQ(f.labsih_cost.Caption(), "1");  // .50 + .50, exact
    type(f.txtitem, "2");
    EXPECT_EQ(codes(f.lvitem_i), (Strings{"00102"}));
    key(f.txtitem, ui::vbKeyBack);
    key(f.txtitem, ui::vbKeyBack);
    key(f.txtitem, ui::vbKeyBack);
    EXPECT_EQ(f.txtitem.Text(), "");
    EXPECT_EQ(f.lvitem_i.Count(), 3);
    for (ui::TextBox* b : {&f.txtsell_rete, &f.txtsih}) {
        // a decimal figure: the sign and the letter are refused alone,
        // each said, and the 2 after them goes in
        EXPECT_EQ(typed_refusals(*b, "1.5-x2"), 2) << b->Name();
        EXPECT_EQ(b->Text(), "1.52") << b->Name();
    }
    f.txtitem.setText("%");  // a pasted wildcard is a plain character
    EXPECT_EQ(f.lvitem_i.Count(), 0);
}

TEST_F(Inventory, RangeDialog) {
    item("1", "Bag");
    item("00101", "Soap");
    item("00150", "Rice");
    item("00200", "Tea");
    item("00300", "Salt");
    login();
    auto& f = shown(frmitem_inventry());
    f.Show();
    settle();
    EXPECT_EQ(f.labfrange.Caption(), "1");
    EXPECT_EQ(f.lablrange.Caption(), "00300");

    // Save without changes lists the range shown, once
    when_modal("frmitemrenge", [](ui::Form&) {
        // the dialog leaves the list's codes and names in sight
        auto on_screen = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        auto& list = frmitem_inventry().lvitem_i;
        QRect names = on_screen(list.widget());
        names.setWidth(int((list.ColumnWidth(1) + list.ColumnWidth(2)) / ui::TwipsPerPixel));
        EXPECT_FALSE(on_screen(frmitemrenge().window()).intersects(names));
        EXPECT_EQ(frmitemrenge().cmbitem_from.Text(), "1");
        EXPECT_EQ(frmitemrenge().cmbitem_to.Text(), "00300");
        EXPECT_EQ(frmitemrenge().cmbitem_from.ListCount(), 5);
        pick(frmitemrenge().cmbitem_from, "00101");
        pick(frmitemrenge().cmbitem_to, "00200");
        click(frmitemrenge().cmdsave);
    });
    click(f.cmditem_Range);
    EXPECT_EQ(codes(f.lvitem_i), (Strings{"00101", "00150", "00200"}));
    EXPECT_EQ(f.labtotal_item.Caption(), "3");
    EXPECT_EQ(f.labre.Caption(), "");
    EXPECT_EQ(win_alpha, 255);
    EXPECT_EQ(f.Opacity(), 255);
    // a listing's own write of the last code starts nothing
    f.lablrange.setCaption("00101");
    EXPECT_EQ(f.lvitem_i.Count(), 3);

    // 1 to 00200 compares as text: nothing, "no data"
    when_modal("frmitemrenge", [](ui::Form&) {
        pick(frmitemrenge().cmbitem_from, "1");
        pick(frmitemrenge().cmbitem_to, "00200");
        click(frmitemrenge().cmdsave);
    });
    click(f.cmditem_Range);
    EXPECT_EQ(f.lvitem_i.Count(), 0);
    EXPECT_EQ(box_texts(), Strings{"no data"});

    // a reversed range lists nothing either, and the totals are those of the
    // empty list, not of the three items listed before
    when_modal("frmitemrenge", [](ui::Form&) {  // the three items again
        pick(frmitemrenge().cmbitem_from, "00101");
        pick(frmitemrenge().cmbitem_to, "00200");
        click(frmitemrenge().cmdsave);
    });
    click(f.cmditem_Range);
    ASSERT_EQ(f.labtotal_item.Caption(), "3");
    ui::clear_shown_boxes();
    when_modal("frmitemrenge", [](ui::Form&) {
        pick(frmitemrenge().cmbitem_from, "00200");
        pick(frmitemrenge().cmbitem_to, "00101");
        click(frmitemrenge().cmdsave);
    });
    click(f.cmditem_Range);
    EXPECT_EQ(f.lvitem_i.Count(), 0);
    EXPECT_EQ(box_texts(), Strings{"no data"});
    EXPECT_EQ(f.labtotal_item.Caption(), "0");
    EXPECT_EQ(f.labsih_cost.Caption() + f.labactive_item.Caption() + f.lablocked_item.Caption() +
                  f.labreoder_iten.Caption() + f.labreoder_value.Caption(),
              "");

    // closed by its close box: nothing listed, labre empty, undimmed
    when_modal("frmitemrenge", [](ui::Form& d) { d.Unload(); });
    click(f.cmditem_Range);
    EXPECT_EQ(f.labre.Caption(), "");
    EXPECT_EQ(win_alpha, 255);
    f.lablrange.setCaption("00300");
    EXPECT_EQ(f.lvitem_i.Count(), 0);
}

// The dialog dims the inventory window behind it; its picture buttons are
// drawn as before, faces and all, while the dialog is open.
TEST_F(Inventory, ThePictureButtonsStayDrawnWhileTheRangeDialogIsOpen) {
    item("00101", "Soap");
    item("00200", "Tea");
    login();
    auto& f = shown(frmitem_inventry());
    f.Show();
    settle();
    ui::CommandButton* buttons[] = {&f.cmdsave, &f.cmditem_serch, &f.cmditem_history, &f.cmditem_Range,
                                    &f.cmdprint, &f.cmdexit};
    std::vector<QImage> before;
    for (ui::CommandButton* b : buttons) before.push_back(b->widget()->grab().toImage());
    bool looked = false;
    when_modal("frmitemrenge", [&](ui::Form&) {
        EXPECT_EQ(win_alpha, 100);
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            SCOPED_TRACE(buttons[i]->Name());
            const QImage now = buttons[i]->widget()->grab().toImage();
            const ui::ButtonFace* face = ui::painted_face(buttons[i]->widget());
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->lines.isEmpty());
            EXPECT_FALSE(face->glyph.isEmpty());
            EXPECT_TRUE(now == before[i]);
        }
        looked = true;
        click(frmitemrenge().cmdsave);
    });
    click(f.cmditem_Range);
    EXPECT_TRUE(looked);
}

TEST_F(Inventory, SaveWritesLocksAndTheQuickEdit) {
    item("00101", "Soap");
    item("00102", "Rice");
    item("00103", "Tea", "1", "80", "2", "1");
    login();
    auto& f = shown(frmitem_inventry());
    f.Show();
    settle();
    type(f.txtitem, "10");
    check(f.lvitem_i, 1);  // lock Soap
    check(f.lvitem_i, 3);  // unlock Tea
    dbl_click_item(f.lvitem_i, 2);
    EXPECT_EQ(f.labitem_c.Caption(), "00102");
    EXPECT_EQ(f.txtsell_rete.Text(), "12.5");
    f.txtitem_name.setText("Rice O'Neil");
    f.txtsih.setText("9");
    click(f.cmdsave);
    EXPECT_EQ(column("select Item_code || ':' || lock || ':' || New_item || ':' || ROL_Qty from new_item1 order by srno"),
              (Strings{"00101:1:Soap:5", "00102:0:Rice O'Neil:9", "00103:0:Tea:2"}));
    EXPECT_EQ(column("select lochs from stock1 order by srno"), (Strings{"1", "0", "0"}));
    // the stock row, which the stock value reads, follows the edit
    EXPECT_EQ(value("select new_item || '/' || sell_price from stock1 where Item_code = '00102'"), "Rice O'Neil/12.5");
    EXPECT_EQ(f.labitem_c.Caption(), "");
    EXPECT_EQ(f.txtitem.Text(), "10");
    EXPECT_EQ(f.lvitem_i.Count(), 3);

    // an empty box: the message after the flags are written, the edit kept
    dbl_click_item(f.lvitem_i, 1);
    f.txtsih.setText("");
    check(f.lvitem_i, 1);
    click(f.cmdsave);
    EXPECT_EQ(box_texts(), Strings{"Not Edit Item Please Try Again"});
    EXPECT_EQ(boxes().back().title, "message");
    EXPECT_EQ(value("select lock from new_item1 where Item_code = '00101'"), "0");
    EXPECT_EQ(f.labitem_c.Caption(), "00101");

    // a sell rate that is no number is refused the same way
    f.txtsih.setText("5");
    f.txtsell_rete.setText("1e5x");
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(value("select Sell_rate from new_item1 where Item_code = '00101'"), "12.5");
}

// The quick edit's sell rate and reorder level take only figures of their
// kind: a pasted "12,50" was saved as 1250 and a pasted huge reorder level as
// 1e+20, after which the window opened empty every time.
TEST_F(Inventory, TheQuickEditTakesOnlyFiguresItsColumnsCanHold) {
    item("00101", "Soap");
    login();
    auto& f = shown(frmitem_inventry());
    dbl_click_item(f.lvitem_i, 1);
    const std::string twenty(20, '9');
    for (ui::TextBox* b : {&f.txtsell_rete, &f.txtsih}) {
        for (const std::string& pasted : {std::string("12,50"), twenty, std::string(400, '9'), std::string("1e308"),
                                          std::string("100abc"), std::string("-5")})
            typed_as_pasted(*b, pasted);
        b->setText("");
        type(*b, twenty);
        EXPECT_EQ(b->Text(), b == &f.txtsih ? "9999999" : "999999999") << b->Name();
    }
    // figures given whole (by dictation, an assistive tool) are read as a
    // paste of them is: "12,75" is 12.75; one that no rule reads is refused
    // at the save by its box's name, the box red and nothing written; an
    // empty sell rate is the window's own refusal
    struct Case {
        const char* sell;
        const char* rol;
        const char* said;  // "" when saved
    };
    for (const Case& c : {Case{"12,75", "5", ""}, Case{"12.5", "100000000000000000000", "ROL Qty: \"1000"},
                          Case{"12.5", "five", "ROL Qty: \"five\" is refused"},
                          Case{"", "5", "Not Edit Item Please Try Again"}}) {
        f.txtitem_name.setText("Soap");
        f.txtsell_rete.setText(c.sell);
        f.txtsih.setText(c.rol);
        click(f.cmdsave);
        if (*c.said) {
            EXPECT_EQ(last_box_text().rfind(c.said, 0), 0u) << c.sell << " / " << c.rol << ": " << last_box_text();
        } else {
            EXPECT_TRUE(boxes().empty()) << last_box_text();
        }
        EXPECT_EQ(value("select Sell_rate || '/' || ROL_Qty from new_item1"), "12.75/5");
        EXPECT_FALSE(ui::refused(f.txtsell_rete));
        EXPECT_EQ(ui::refused(f.txtsih), std::string(c.said).rfind("ROL Qty", 0) == 0) << c.rol;
        ui::clear_shown_boxes();
        if (f.labitem_c.Caption().empty()) dbl_click_item(f.lvitem_i, 1);
    }
    // on a comma desktop a figure given whole in its form is stored alike
    rt::set_desktop_decimal_mark(',');
    if (f.labitem_c.Caption().empty()) dbl_click_item(f.lvitem_i, 1);
    f.txtsell_rete.setText("1.250,75");
    f.txtsih.setText("7,5");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select Sell_rate || '/' || ROL_Qty from new_item1"), "1250.75/7.5");
    rt::set_desktop_decimal_mark('.');
    f.cc();  // listed again with the point desktop's marks
    if (f.labitem_c.Caption().empty()) dbl_click_item(f.lvitem_i, 1);
    f.txtsell_rete.setText("1,250.50");
    f.txtsih.setText("7");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select Sell_rate || '/' || ROL_Qty from new_item1"), "1250.5/7");
    // a sell rate typed with decimals, with a point or a comma keyboard's
    // comma, is saved as typed, as New Item saves it: never 1250
    for (const char* typed : {"12.50", "12,50"}) {
        SCOPED_TRACE(typed);
        if (f.labitem_c.Caption().empty()) dbl_click_item(f.lvitem_i, 1);
        f.txtsell_rete.setText("");
        type(f.txtsell_rete, typed);
        EXPECT_EQ(f.txtsell_rete.Text(), typed);  // as typed; the comma is the point
        EXPECT_EQ(f.txtsell_rete.Number(), rt::Currency::parse("12.5"));
        f.txtsih.setText("");
        type(f.txtsih, "2,5");
        click(f.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(value("select Sell_rate || '/' || ROL_Qty from new_item1"), "12.5/2.5");
        database::conn().execute("UPDATE new_item1 SET Sell_rate = 1");
        f.cc();  // listed again, as it stands now
    }
}

// An item removed at another till after the list was read, whose box the
// user changed: the save names it and writes nothing, the list shows the
// items as they now are with the user's other boxes as he left them, and the
// quick edit keeps its boxes for another try.
TEST_F(Inventory, AnItemGoneSinceTheListWasReadRefusesTheSave) {
    item("00101", "Soap");
    item("00102", "Rice");
    item("00103", "Tea");
    login();
    auto& f = shown(frmitem_inventry());
    check(f.lvitem_i, 1);
    check(f.lvitem_i, 3);
    dbl_click_item(f.lvitem_i, 2);
    f.txtsell_rete.setText("15");
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    other.exec("DELETE FROM new_item1 WHERE Item_code = '00103'");
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Item 00103 is not in the item list");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(column("select lock || '/' || Sell_rate from new_item1 order by srno"), (Strings{"0/12.5", "0/12.5"}));
    EXPECT_EQ(codes(f.lvitem_i), (Strings{"00101", "00102"}));
    EXPECT_TRUE(f.lvitem_i.Item(1).Checked());
    EXPECT_EQ(f.labitem_c.Caption(), "00102");
    EXPECT_EQ(f.txtsell_rete.Text(), "15");
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u) << last_box_text();
    EXPECT_EQ(column("select Item_code || '/' || sell_price || '/' || lochs from stock1 order by srno"),
              (Strings{"00101/12.5/1", "00102/15/0", "00103/12.5/0"}));
}

// Two tills on one shop, both with the list read: the other till reprices
// Rice and locks Soap; this till renames Rice. Both changes are kept, and
// the lock stays. Then both reprice Rice: this till's save is refused by
// name, nothing is written, and the quick edit shows Rice as it now
// stands, for the user to make his change again; his tick on another row
// stays as he left it.
TEST_F(Inventory, TwoTillsEditingOneItemKeepEachOthersChanges) {
    item("00101", "Soap");
    item("00102", "Rice", "10", "120");
    item("00103", "Tea");
    login();
    auto& f = shown(frmitem_inventry());
    db::Connection other;
    other.open("DSN=" + database::dsn_name);
    auto other_saves = [&](const std::string& sell) {
        const std::string was = value("select Sell_rate from new_item1 where Item_code = '00102'");
        master_edit::save_item_changes(other, {{"00101", false, true}},
                                       master_edit::ItemEdit{"00102", {"Rice", listed::read(was), rt::Currency::parse("5")},
                                                             "Rice", rt::Currency::parse(sell), rt::Currency::parse("5")});
    };
    dbl_click_item(f.lvitem_i, 2);
    other_saves("130");
    f.txtitem_name.setText("Rice 2kg");
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select Item_code || '/' || New_item || '/' || Sell_rate || '/' || lock from new_item1 order by srno"),
              (Strings{"00101/Soap/12.5/1", "00102/Rice 2kg/130/0", "00103/Tea/12.5/0"}));
    EXPECT_EQ(column("select new_item || '/' || sell_price || '/' || lochs from stock1 order by srno"),
              (Strings{"Soap/12.5/1", "Rice 2kg/130/0", "Tea/12.5/0"}));
    EXPECT_EQ(f.lvitem_i.Item(2).SubItem(3), "130");
    EXPECT_TRUE(f.lvitem_i.Item(1).Checked());

    dbl_click_item(f.lvitem_i, 2);
    check(f.lvitem_i, 3);
    f.txtsell_rete.setText("125");
    database::conn().exec("UPDATE new_item1 SET Sell_rate = 140 WHERE Item_code = '00102'");  // the other till again
    click(f.cmdsave);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Item 00102 was changed at another till: it is shown as it is now; make your change again");
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(column("select Sell_rate || '/' || lock from new_item1 order by srno"),
              (Strings{"12.5/1", "140/0", "12.5/0"}));
    EXPECT_EQ(f.lvitem_i.Item(2).SubItem(3), "140");
    EXPECT_EQ(f.labitem_c.Caption(), "00102");
    EXPECT_EQ(f.txtsell_rete.Text(), "140");
    EXPECT_EQ(f.txtitem_name.Text(), "Rice 2kg");
    EXPECT_TRUE(f.lvitem_i.Item(3).Checked());
    // the change made again, over what is shown now
    f.txtsell_rete.setText("125");
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u) << last_box_text();
    EXPECT_EQ(column("select Sell_rate || '/' || lock from new_item1 order by srno"),
              (Strings{"12.5/1", "125/0", "12.5/1"}));
}

// On a comma desktop the list draws an item's figures "2,49" and "1,5";
// the quick edit and the lock boxes hand the save the values the list read,
// so a name-only edit, a sell rate typed "12,75" or "99" and a lock box
// are each stored at once, with no other till anywhere. A sell rate
// lettered by a hand edit is kept as it is by an edit of the name alone.
TEST_F(Inventory, OnACommaDesktopEditsAndLocksOfItemsWithDecimalsAreStored) {
    item("00101", "Soap", "4", "2.49", "1.5");
    item("00102", "Rice", "2", "80", "2");
    item("00103", "Tea");
    item("00104", "Salt", "1", "0.75", "2.5");
    write_unchecked("UPDATE new_item1 SET Sell_rate = 'abc' WHERE Item_code = '00103'");
    login();
    rt::set_desktop_decimal_mark(',', ".");
    struct Point {
        ~Point() { rt::set_desktop_decimal_mark('.'); }
    } point;
    auto& f = shown(frmitem_inventry());
    ASSERT_EQ(f.lvitem_i.Item(1).SubItem(3), "2,49");
    auto soap = [&] {
        return value("select New_item || '/' || Sell_rate || '/' || ROL_Qty || '/' || lock from new_item1 "
                     "where Item_code = '00101'") +
               " | " + value("select new_item || '/' || sell_price || '/' || lochs from stock1 where Item_code = '00101'");
    };
    auto save = [&] {
        click(f.cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        ui::clear_shown_boxes();
    };

    dbl_click_item(f.lvitem_i, 1);
    EXPECT_EQ(f.txtsell_rete.Text(), "2,49");
    EXPECT_EQ(f.txtsih.Text(), "1,5");
    f.txtitem_name.setText("Soap 100g");
    save();
    EXPECT_EQ(soap(), "Soap 100g/2.49/1.5/0 | Soap 100g/2.49/0");
    for (const char* typed : {"12,75", "99"}) {
        SCOPED_TRACE(typed);
        dbl_click_item(f.lvitem_i, 1);
        f.txtsell_rete.setText("");
        type(f.txtsell_rete, typed);
        save();
    }
    EXPECT_EQ(soap(), "Soap 100g/99/1.5/0 | Soap 100g/99/0");
    // a lock box ticked while the quick edit shows the item: both stay
    dbl_click_item(f.lvitem_i, 4);
    check(f.lvitem_i, 4);
    check(f.lvitem_i, 1);
    save();
    EXPECT_EQ(column("select Item_code || '/' || Sell_rate || '/' || lock from new_item1 order by srno"),
              (Strings{"00101/99/1", "00102/80/0", "00103/abc/0", "00104/0.75/1"}));
    EXPECT_TRUE(f.lvitem_i.Item(1).Checked());
    EXPECT_TRUE(f.lvitem_i.Item(4).Checked());
    EXPECT_EQ(f.lvitem_i.Item(4).SubItem(3), "0,75");

    // the lettered sell rate (no figure for the box, which stays empty)
    // stays as stored through a name edit
    dbl_click_item(f.lvitem_i, 3);
    EXPECT_EQ(f.txtsell_rete.Text(), "");
    f.txtitem_name.setText("Green Tea");
    save();
    EXPECT_EQ(value("select New_item || '/' || Sell_rate from new_item1 where Item_code = '00103'"), "Green Tea/abc");
}

TEST_F(Inventory, AFailedSaveWritesNothing) {
    item("00101", "Soap");
    item("00102", "Rice");
    database::conn().execute("CREATE TRIGGER refuse BEFORE UPDATE ON stock1 WHEN NEW.Item_code = '00102' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    login();
    auto& f = shown(frmitem_inventry());
    check(f.lvitem_i, 1);
    check(f.lvitem_i, 2);
    click(f.cmdsave);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(column("select lock from new_item1 order by srno"), (Strings{"0", "0"}));
}

TEST_F(Inventory, RightsFailClosed) {
    item("00101", "Soap");
    struct Case {
        std::string print, edit;
        bool print_on, save_on, no_data;
    } cases[] = {{"2 - No", "1 - Yes", false, true, false},
                 {"1 - Yes", "2 - No", true, false, false},
                 {"1 - Yes", "", true, false, true},
                 {"", "", false, false, true}};
    for (const auto& c : cases) {
        database::conn().exec("DELETE FROM pre_print");
        database::conn().exec("DELETE FROM pre_edit");
        boxes().clear();
        login(c.print, c.edit);
        auto& f = shown(frmitem_inventry());
        EXPECT_EQ(f.cmdprint.Enabled(), c.print_on);
        EXPECT_EQ(f.cmdsave.Enabled(), c.save_on);
        EXPECT_EQ(box_texts(), c.no_data ? Strings{"no data"} : Strings{});
        EXPECT_EQ(f.lvitem_i.Count(), 1);  // the list is built all the same
        check(f.lvitem_i, 1);
        f.cmdsave.setValue(true);  // pressed from code
        EXPECT_EQ(value("select lock from new_item1"), c.save_on ? "1" : "0");
        database::conn().exec("UPDATE new_item1 SET lock = '0'");
        f.Unload();
        settle();
    }
}

TEST_F(Inventory, PrintFillsTheTableAndEmptiesIt) {
    item("00101", "Soap's");
    item("00200", "Tea");
    purchase("00001", "00101", "6", "2024/03/05");
    database::conn().execute("CREATE TABLE seen (srno, code, item, pur, lock)");
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON report_inventy_item BEGIN INSERT INTO seen VALUES "
                   "(OLD.srno, OLD.Code, OLD.Item, OLD.[Last Date Pur], OLD.[Avrg Qty Sold PM]); END");
    login();
    auto& f = shown(frmitem_inventry());
    click(f.cmdprint);
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select srno || '|' || code || '|' || item || '|' || ifnull(pur, '') || '|' || lock from seen"),
              (Strings{"1|00101|Soap's|2024/03/05|0", "2|00200|Tea||0"}));
    EXPECT_EQ(count("report_inventy_item"), 0);
    EXPECT_EQ(f.cr1.formulas[0], "fcname='Joe''s Corner'");
    EXPECT_EQ(f.cr1.formulas[1], "frange='00101   To   00200'");
    std::filesystem::remove(std::string(std::getenv("TAVRIN_ROOT")) + "/Report/inventy_item.tpl");
    click(f.cmdprint);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(count("report_inventy_item"), 0);
}

TEST_F(Inventory, TheMainWindowOpensItBehindThePleaseWaitBox) {
    item("00101", "Soap");
    login();
    when_modal("frmitem_inventry", [](ui::Form&) {
        EXPECT_EQ(frmitem_inventry().lvitem_i.Count(), 1);
        EXPECT_EQ(frmitem_inventry().labname.Caption(), "Joe's Corner");
        click(frmitem_inventry().cmdexit);
    });
    database::conn().exec("INSERT INTO pre_dis (Srno, username, ri) VALUES (1, 'Admin', '2 - Display')");
    click(frmmen().cmdinventry_report);
    EXPECT_FALSE(frmitem_inventry_loaded());
    EXPECT_TRUE(frmpb().Timer1.Enabled());  // the box closes itself at its next tick
}

// A picture for docs/screens/, made only when TAVRIN_SCREENS_DIR names a folder.
TEST_F(Inventory, Screens) {
    const char* d = std::getenv("TAVRIN_SCREENS_DIR");
    if (!d || !*d) GTEST_SKIP() << "TAVRIN_SCREENS_DIR not set";
    item("00101", "Soap", "40", "12.5", "10");
    item("00102", "Basmati rice 5kg", "12", "1450", "5", "1");
    item("00103", "Tea 100g", "25", "320", "10");
    item("00104", "Sugar 1kg", "3", "240", "20");
    purchase("00001", "00101", "7", "2024/03/05");
    purchase("00002", "00102", "1200", "2024/03/02");
    purchase("00003", "00103", "260", "2024/03/03");
    batch("00101", "10", "5", "6");
    batch("00101", "30", "7", "8");
    batch("00102", "12", "1200", "1450");
    login();
    auto& f = shown(frmitem_inventry());
    f.Show();
    dbl_click_item(f.lvitem_i, 3);
    settle();
    std::string error;
    EXPECT_TRUE(ui::screenshot("frmitem_inventry", std::string(d) + "/frmitem_inventry.png", error)) << error;
}

// A lettered figure stored before the database checked its figures reads
// as no figure, not as a silent 0: the total that met it says so.
TEST_F(Inventory, ALetteredStoredFigureIsNoSilentZero) {
    item("00101", "Soap", "4", "12.5", "5");
    item("00102", "Rice", "3", "10", "2");
    login();
    EXPECT_EQ(shown(frmitem_inventry()).labreoder_iten.Caption(), "7");
    frmitem_inventry().Unload();
    write_unchecked("UPDATE new_item1 SET ROL_Qty = 'abc' WHERE Item_code = '00102'");
    auto& f = shown(frmitem_inventry());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.lvitem_i.Count(), 2);
    EXPECT_EQ(f.labreoder_iten.Caption(), "5 (incomplete)");  // the soap's 5, the rice's 'abc' left out
}

// A shop from before the database checked its figures: an item with a
// huge sell rate, a lettered reorder level and an infinite stock, and a
// batch at a cost of 1e20. Every item is still listed and printed, the
// bad cells show what is stored or stay empty, and the totals say they are
// incomplete instead of the window opening empty with "Error: 6Overflow".
TEST_F(Inventory, AStoredFigureNoWindowCanUseLeavesItsCellEmptyNotTheList) {
    item("00101", "Soap", "4", "12.5", "5");
    item("00102", "Rice");
    item("00103", "Tea", "3", "80", "2");
    purchase("00001", "00101", "6", "2024/03/01");
    purchase("00002", "00102", "150", "2024/03/02");
    purchase("00003", "00103", "9", "2024/03/03");
    batch("00103", "3", "9", "80");
    write_unchecked("UPDATE new_item1 SET Sell_rate = 1e20, ROL_Qty = 'abc' WHERE Item_code = '00102';"
                    "UPDATE stock1 SET Qty = 9e999 WHERE Item_code = '00102';"
                    "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                    "VALUES ('1', '00102', 2, 1e20, 'x')");
    login();
    auto& f = shown(frmitem_inventry());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    auto& lv = f.lvitem_i;
    ASSERT_EQ(codes(lv), (Strings{"00101", "00102", "00103"}));
    EXPECT_EQ(lv.Item(3).SubItem(10), "27.00");  // the rows after the bad one are whole
    EXPECT_EQ(lv.Item(2).SubItem(10), "");       // infinite stock x 150: no value
    EXPECT_EQ(lv.Item(2).SubItem(5), "");        // no average of an unusable batch
    EXPECT_EQ(f.labtotal_item.Caption(), "3");
    EXPECT_EQ(f.labsih_cost.Caption(), "51 (incomplete)");  // 24 + 27, the rice left out
    EXPECT_EQ(f.labreoder_iten.Caption(), "7 (incomplete)");

    // the printed list holds all three items
    database::conn().execute("CREATE TABLE seen (code)");
    database::conn().execute("CREATE TRIGGER copy BEFORE DELETE ON report_inventy_item BEGIN INSERT INTO seen VALUES "
                   "(OLD.Code); END");
    click(f.cmdprint);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select code from seen"), (Strings{"00101", "00102", "00103"}));

    // the reorder list goes on past the rice too
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('0001', 'Fresh Foods')");
    write_unchecked("UPDATE new_item1 SET ROL_Qty = 1e300, Ro_Qty = 1e300 WHERE Item_code = '00102';"
                    "UPDATE stock1 SET Qty = 1 WHERE Item_code = '00102';"
                    "UPDATE new_item1 SET ROL_Qty = 10, Ro_Qty = 4 WHERE Item_code IN ('00101', '00103')");
    const auto list = reorder::build(reorder::View::All, "", "", "");
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[2].cells[8], "36.00   ");  // 4 x 9
    EXPECT_EQ(list.rows[1].cells[8], "");
    EXPECT_EQ(list.amount, "60 (incomplete)");  // 4 x 6 + 4 x 9
}

// Each total under the inventory says "(incomplete)" when it left out a
// figure of its own, the others not: a lettered stock in hand leaves the
// stock value incomplete, and a batch's lettered cost the averages empty;
// the reorder quantities and their value, all known, stay whole (every
// total was marked at one unusable figure).
TEST_F(Inventory, EachTotalSaysOnlyWhatItLeftOut) {
    item("00101", "Soap", "4", "12.5", "5");
    item("00102", "Rice", "3", "10", "2");
    purchase("00001", "00101", "6", "2024/03/01");
    purchase("00002", "00102", "7", "2024/03/02");
    batch("00101", "4", "6", "12.5");
    write_unchecked("UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '00102';"
                    "UPDATE stock_replas SET pur_cost = 'abc'");
    login();
    auto& f = shown(frmitem_inventry());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.lvitem_i.Item(1).SubItem(5), "");  // no average over a cost no figure
    EXPECT_EQ(f.labreoder_iten.Caption(), "7");
    EXPECT_EQ(f.labreoder_value.Caption(), "44");  // 5 x 6 + 2 x 7
    EXPECT_EQ(f.labsih_cost.Caption(), "24 (incomplete)");  // the soap's 4 x 6, the rice's left out
}

// Each reorder total says "(incomplete)" when it left out a figure of its
// own column, the others not: a lettered stock in hand leaves the stock's
// total incomplete, and the reorder quantities, rates and amounts, all
// known, whole (every total was marked at one unusable figure).
TEST_F(Inventory, EachReorderTotalSaysOnlyWhatItLeftOut) {
    item("00101", "Soap", "4", "12.5", "5");
    item("00102", "Rice", "3", "10", "5");
    write_unchecked("UPDATE new_item1 SET Ro_Qty = 2, Cost_rate = 6;"
                    "UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '00102'");
    const auto list = reorder::build(reorder::View::All, "", "", "");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.sih, "4 (incomplete)");
    EXPECT_EQ(list.ro_qty, "4");
    EXPECT_EQ(list.last_pur_rate, "12.00");
    EXPECT_EQ(list.amount, "24");
    // the rice's cost left empty: its amount and the rates' total are
    // unknown, the reorder quantities still whole
    write_unchecked("UPDATE new_item1 SET Cost_rate = NULL WHERE Item_code = '00102'");
    const auto unknown_cost = reorder::build(reorder::View::All, "", "", "");
    EXPECT_EQ(unknown_cost.rows[1].cells[8], "");
    EXPECT_EQ(unknown_cost.last_pur_rate, "6.00 (incomplete)");
    EXPECT_EQ(unknown_cost.amount, "12 (incomplete)");
    EXPECT_EQ(unknown_cost.ro_qty, "4");
}

// Totals of ten digits that left out a cost no reader can use, on a
// 1366-pixel screen: each drawn whole on its line, mark and all, in its own
// type, the row of totals in order and inside the window.
TEST_F(Inventory, MarkedTenDigitTotalsAreDrawnWholeOnTheirLines) {
    item("00101", "Soap", "9", "12.5", "9");
    item("00102", "Rice", "1", "10", "2");
    purchase("00001", "00101", "1000000000", "2024/03/01");
    purchase("00002", "00102", "5", "2024/03/02");
    write_unchecked("UPDATE purchase SET pur_cost = 'abc' WHERE purchse_code = '00002'");
    login();
    auto& f = shown(frmitem_inventry());
    EXPECT_EQ(f.labsih_cost.Caption(), "9000000000 (incomplete)");
    EXPECT_EQ(f.labreoder_value.Caption(), "9000000000 (incomplete)");
    float right = 0;
    for (ui::Label* l : {&f.labtotal_item, &f.labactive_item, &f.lablocked_item, &f.labreoder_iten,
                         &f.labreoder_value, &f.labsih_cost}) {
        SCOPED_TRACE(l->Name());
        EXPECT_EQ(drawn_whole_on_one_line(*l), "");
        EXPECT_TRUE(drawn_in_own_font(*l));
        EXPECT_GE(l->Left(), right);
        right = l->Left() + l->Width();
    }
    EXPECT_LE(right, f.Width());
}

}  // namespace

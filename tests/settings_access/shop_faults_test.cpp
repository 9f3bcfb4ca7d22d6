// A shop as tavrin-setup makes it, tried by its Admin: his own rights load
// whole and save unchanged, the settings stay savable, and what a settings
// save stores is checked whatever its box let through.
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "access_fixture.h"
#include "form/stock/frmpb.h"
#include "form/stock/frmitem_inventry.h"
#include "form/domain/rights.h"
#include "platform/db/shop.h"
#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/ui/number_box.h"

using namespace testing_support;
using namespace access_tests;

namespace {

class NewShopTest : public AccessTest {
protected:
    void SetUp() override {
        AccessTest::SetUp();
        // the database of a new shop, made as tavrin-setup makes it
        database::conn().close();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db_file_ + suffix, ec);
        db::create_shop(db_file_, "first-password");
        connect();
    }
    class frmsetting& s() { return frmsetting(); }
    class frmpermission& p() { return frmpermission(); }
    std::vector<ui::ComboBox*> every_box() {
        return {&p().cmbse,   &p().cmbser,  &p().cmbp,    &p().cmbpr,     &p().cmbnii,    &p().cmbnc,    &p().cmbns,
                &p().cmbrde,  &p().cmbrme,  &p().cmbrii,  &p().cmbrc,     &p().cmbrs,     &p().cmbrsi,   &p().cmbrsr,
                &p().cmbrps,  &p().cmbrpr,  &p().cmbrroi, &p().cmbrit,    &p().cmbrgp,    &p().cmbsetting,
                &p().cmbbackup, &p().cmbse1, &p().cmbser1, &p().cmbp1,    &p().cmbpr1,    &p().cmbrde1,  &p().cmbrme1,
                &p().cmbrii1, &p().cmbrc1,  &p().cmbrs1,  &p().cmbrsi1,   &p().cmbrsr1,   &p().cmbrps1,  &p().cmbrpr1,
                &p().cmbrroi1, &p().cmbrit1, &p().cmbrgp1, &p().cmbrii2,  &p().cmbrc2,    &p().cmbrs2};
    }
    // Admin logs in, opens the settings and, on the Security tab, his own
    // rights through the Permission button; `inside` is what he does in the
    // rights editor, which he then leaves by its Exit button.
    void in_own_rights(const std::function<void()>& inside) {
        login("Admin");
        reopen();
        choose_tab(SettingFrame::PageSecurity);
        pick(s().cmbusername, "Admin");
        bool opened = false;
        when_modal("frmpermission", [&](ui::Form&) {
            opened = true;
            inside();
            if (frmpermission_loaded() && p().cmdend.Enabled()) click(p().cmdend);
        });
        click(s().cmdPramition);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(frmpermission_loaded());
    }
    long long rights_saves() { return count("pre_dis"); }
};

// Admin's own rights: every box filled with what the shop granted him, no
// message; saved unchanged they are one more save; the shop details can
// still be saved afterwards.
TEST_F(NewShopTest, AdminSavesHisOwnRightsUnchangedAndKeepsTheSettings) {
    const std::string before = value("SELECT group_concat(sett || se || rde || back) FROM pre_dis");
    in_own_rights([&] {
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        for (ui::ComboBox* b : every_box()) EXPECT_GE(b->ListIndex(), 0) << b->Name() << " is empty";
        EXPECT_EQ(p().cmbsetting.Text(), "3 - Save");
        EXPECT_EQ(p().cmbse.Text(), "3 - Save");
        EXPECT_EQ(p().cmbse1.Text(), "1 - Yes ");
        EXPECT_EQ(p().cmbbackup.Text(), "2 - Display");
        click(p().cmdsave);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
    });
    EXPECT_EQ(rights_saves(), 2);
    EXPECT_EQ(value("SELECT sett || se || rde || back FROM pre_dis ORDER BY Srno DESC"), before);
    EXPECT_EQ(value("SELECT se FROM pre_print ORDER BY srno DESC"), "1 - Yes ");

    // the shop details
    choose_tab(SettingFrame::PageCompany);
    type(s().txtcode, "1");
    type(s().txtNAME, "Corner Shop");
    click(s().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT Name FROM Setting_detals"), "Corner Shop");
}

// Admin may not give away the save right of the settings: no user could
// save them any more.
TEST_F(NewShopTest, AdminKeepsTheSaveRightOfSettings) {
    in_own_rights([&] {
        EXPECT_EQ(p().cmbsetting.ListCount(), 3);
        for (const char* lower : {"2 - Display", "1 - No Display"}) {
            SCOPED_TRACE(lower);
            p().cmbsetting.setText(lower);
            click(p().cmdsave);
            EXPECT_EQ(box_texts(), Strings{"Admin must keep the Save right of Settings"});
            EXPECT_EQ(rights_saves(), 1);
            EXPECT_EQ(count("pre_print"), 1);
            ui::clear_shown_boxes();
        }
    });
    EXPECT_TRUE(rights::may_save_settings(session::Session(database::conn(), "Admin", "")));
}

// Another user can be given "3 - Save" on the settings row, and values the
// program itself wrote in other spellings load into their boxes.
TEST_F(NewShopTest, EveryValueTheProgramWritesLoads) {
    database::conn().exec(
        "INSERT INTO pre_dis (Srno, se, sr, pur, purr, ni, nc, ns, rde, rme, ri, rc, rs, rsel, rsr, rpur, rpr,"
        " rroi, rit, rgp, sett, back, date, username) VALUES (5, '3 - Save', '2 - Display', '1 - No Display',"
        " '3 - Save', '3 - Save', '3 - Save', '3 - Save', '2 - Display', '2 - Display', '2 - Display',"
        " '2 - Display', '2 - Display', '2 - Display', '2 - Display', '2 - Display', '2 - Display',"
        " '2 - Display', '2 - Display', '2 - Display', '3 - Save', '2 - Display', '2026/01/01', 'Master')");
    database::conn().exec(
        "INSERT INTO pre_print (srno, se, sr, pur, pr, rde, rme, ri, rc, rs, rsel, rse, rpur, rpr, rroi, rit,"
        " rgp, date, username) VALUES (5, '1 - Yes', '1 - Yes ', '2 - NO', '2 - no', '1 - Yes', '1 - Yes',"
        " '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes ', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes',"
        " '2 - No', '2026/01/01', 'Master')");
    database::conn().exec(
        "INSERT INTO pre_edit (srno, ri, rc, rs, date, username) VALUES (5, '1 - Yes', '2 - NO', '1 - Yes',"
        " '2026/01/01', 'Master')");
    login("Admin");
    reopen();
    s().cmbusername.setText("Master");
    frmpermission().Show();  // as the Permission button opens it (here without blocking)
    settle();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    for (ui::ComboBox* b : every_box()) EXPECT_GE(b->ListIndex(), 0) << b->Name() << " is empty";
    EXPECT_EQ(p().cmbsetting.Text(), "3 - Save");
    EXPECT_EQ(p().cmbse1.Text(), "1 - Yes ");
    EXPECT_EQ(p().cmbrsi1.Text(), "1 - Yes");
    EXPECT_EQ(p().cmbrgp1.Text(), "2 - NO");
    click(p().cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_TRUE(rights::may_save_settings(session::Session(database::conn(), "Master", "")));
}

// The please-wait box of the inventory report closes also when the
// inventory window cannot be opened (here: it fails to load).
TEST_F(NewShopTest, PleaseWaitClosesWhenTheWindowFailsToOpen) {
    login("Admin");
    frmmen().Show();
    settle();
    ui::register_form(
        "frmitem_inventry", +[]() -> ui::Form& { throw rt::Error(53, "File not found", "frmitem_inventry"); },
        +[] { return false; });
    click(frmmen().cmdinventry_report);
    ui::register_form(
        "frmitem_inventry", +[]() -> ui::Form& { return frmitem_inventry(); }, +[] { return frmitem_inventry_loaded(); });
    EXPECT_EQ(box_texts(), Strings{"Error: 53File not found"});
    EXPECT_FALSE(frmpb_loaded());
}

// The item report names the chosen item also when it has no purchase
// lines, and its preview, asked to open maximised, fills the screen.
TEST_F(NewShopTest, ItemFifoReportNamesTheChosenItemInAMaximisedPreview) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES ('00105', 'Green tea')");
    login("Admin");
    reopen();
    choose_tab(SettingFrame::PageSecurity);
    pick(s().cmbfifo, "00105");
    click(s().cmdfifo);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    const std::string text = report::to_text(s().crfifo.build());
    EXPECT_NE(text.find("Item: 00105"), std::string::npos) << text;
    QWidget* preview = s().crfifo.preview_window();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->geometry().size(), preview->screen()->availableGeometry().size());
    preview->close();
}

// ---- what a save stores is checked at the save ---------------------------------

using NumbersTest = NewShopTest;

// A start number is a code of 1 to 9 digits: typed text goes in up to its
// first refused character, which shows; a paste is taken whole or refused
// whole (the box as it was, the refusal shown); a figure that fits goes in
// whole.
TEST_F(NumbersTest, APasteGoesInAsTyped) {
    login("Admin");
    reopen();
    choose_tab(SettingFrame::PageNumbers);
    // the boxes show the start numbers set-up wrote: paste into empty ones
    s().txtsales_invoice.setText("");
    QGuiApplication::clipboard()->setText("-12abc3");
    focus(s().txtsales_invoice);
    key(s().txtsales_invoice, int(Qt::Key_V), ui::vbCtrlMask);
    EXPECT_EQ(s().txtsales_invoice.Text(), "");
    EXPECT_TRUE(ui::refused(s().txtsales_invoice));
    // typed, each key that is no digit (or one past the box's nine) is
    // refused alone, and said at its key; pasted, the text is refused whole
    const std::pair<const char*, const char*> cases[] = {
        {"1,0e5 7", "1057"}, {"1e5", "15"}, {"12,50", "1250"}, {"1234567890", "123456789"}, {"\xd9\xa3", ""}};
    for (auto [pasted, held] : cases) {
        for (bool pasting : {true, false}) {
            s().txtsales_return.setText("");
            bool refused = false;
            if (pasting) {
                s().txtsales_return.Paste(pasted);
                refused = ui::refused(s().txtsales_return);
            } else {
                refused = typed_refusals(s().txtsales_return, pasted) > 0;
            }
            EXPECT_EQ(s().txtsales_return.Text(), pasting ? "" : held) << (pasting ? "pasted " : "typed ") << pasted;
            EXPECT_TRUE(refused) << pasted;
        }
    }
    s().txtsales_return.setText("");
    s().txtsales_return.Paste("00123");
    EXPECT_EQ(s().txtsales_return.Text(), "00123");
    EXPECT_FALSE(ui::refused(s().txtsales_return));
}

// Whatever reached a box, a next number is 1 to 9 digits: otherwise the box
// turns red and nothing is written. A text set whole that is no code at all
// is refused by the box's name, as a paste of it would be.
TEST_F(NumbersTest, OnlyPlainNumbersAreSaved) {
    login("Admin");
    reopen();
    choose_tab(SettingFrame::PageNumbers);
    struct Bad { const char* text; bool named; };
    const Bad bad[] = {{"abc", true}, {"-5", true}, {"", false}, {"1e5", true}, {"12345678901234567890123", true},
                       {"1,000", false}, {" 7", false}, {"1234567890", true}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(std::string("'") + b.text + "'");
        ui::clear_shown_boxes();
        for (ui::TextBox* box : {&s().txtsales_invoice, &s().txtsales_return, &s().txtpuchesesupply,
                                 &s().txtpucheses_retun, &s().txtcustomer_code, &s().txtsupplyer_code})
            box->setText("00001");
        s().txtinventry.setText("101");
        s().txtpucheses_retun.setText(b.text);
        click(s().cmdsaven);
        EXPECT_EQ(count("setting_numer"), 1);  // set-up's row alone
        if (b.named) {
            EXPECT_TRUE(ui::refused(s().txtpucheses_retun));
            EXPECT_EQ(last_box_text().rfind(std::string("Purcheses Return: \"") + b.text + "\" is refused", 0), 0u)
                << last_box_text();
        } else {
            EXPECT_EQ(s().txtpucheses_retun.BackColor(), ui::vbRed);
            EXPECT_EQ(s().txtsales_invoice.BackColor(), ui::vbWhite);
            EXPECT_TRUE(boxes().empty()) << last_box_text();
        }
    }
    s().txtpucheses_retun.setText("000000001");
    click(s().cmdsaven);
    EXPECT_EQ(count("setting_numer"), 1);  // the numbers in force, changed
    EXPECT_EQ(value("SELECT [Purcheses Return] || '|' || [Inventry Item] FROM setting_numer ORDER BY Srno DESC"),
              "000000001|101");
}

// A price is a number from 0 up that the money columns hold; anything else
// goes nowhere: a text set whole that is no figure is refused by the box's
// name, as a paste of it would be; "12,50" set whole is 12.50.
TEST_F(NumbersTest, NonInventoryPricesAreCheckedAtTheSave) {
    login("Admin");
    reopen();
    choose_tab(SettingFrame::PageNonItem);
    for (const char* cost : {"-5", "1e308", "1000000000000000", "12abc", "1e5"}) {
        SCOPED_TRACE(cost);
        s().txtitem_code.setText("7");
        s().txtitem.setText("Bag");
        s().txtcost_price.setText(cost);
        s().txtsell_price.setText("1.00");
        focus(s().txtitem);
        focus(s().txtsell_price);
        ui::clear_shown_boxes();
        enter(s());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(box_texts()[0].rfind(std::string("Cost Price: \"") + cost + "\" is refused", 0), 0u) << box_texts()[0];
        EXPECT_EQ(s().lvnon_item1.Count(), 0);
    }
    ui::clear_shown_boxes();
    s().txtcost_price.setText("100000");
    focus(s().txtitem);
    focus(s().txtsell_price);
    enter(s());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    ASSERT_EQ(s().lvnon_item1.Count(), 1);
    // a pending price that became no figure is refused at the save
    s().lvnon_item1.Item(1).setSubItem(3, "1e5");
    click(s().cmdsave_non);
    EXPECT_EQ(count("non_item"), 0);
    EXPECT_EQ(s().lvnon_item1.BackColor(), ui::vbRed);
    s().lvnon_item1.Item(1).setSubItem(3, "1.00");
    click(s().cmdsave_non);
    EXPECT_EQ(value("SELECT cost_price FROM non_item"), "100000");
    ui::clear_shown_boxes();
    s().txtitem_code.setText("8");
    s().txtitem.setText("Box");
    s().txtcost_price.setText("12,50");
    s().txtsell_price.setText("13");
    focus(s().txtitem);
    focus(s().txtsell_price);
    enter(s());
    click(s().cmdsave_non);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("SELECT cost_price FROM non_item WHERE item_code = '8'"), "12.5");
}

// A code deleted from the non-inventory items and entered again keeps one
// item-master row, updated.
TEST_F(NumbersTest, ReaddedNonInventoryCodeKeepsOneMasterRow) {
    login("Admin");
    reopen();
    choose_tab(SettingFrame::PageNonItem);
    auto add = [&](const char* name, const char* sell) {
        s().txtitem_code.setText("5");
        s().txtitem.setText(name);
        s().txtcost_price.setText("1.00");
        s().txtsell_price.setText(sell);
        focus(s().txtitem);
        focus(s().txtsell_price);
        enter(s());
        click(s().cmdsave_non);
    };
    add("Carrier bag", "2.00");
    ASSERT_EQ(count("new_item1"), 1);
    answers({ui::Yes});
    click_item(s().LVNON_ITEM, 1);
    key(s().LVNON_ITEM, ui::vbKeyDelete);
    EXPECT_EQ(count("non_item"), 0);
    add("Paper bag", "3.00");
    EXPECT_EQ(count("non_item"), 1);
    EXPECT_EQ(column("SELECT New_item || '|' || Sell_rate FROM new_item1"), Strings{"Paper bag|3"});
}

}  // namespace

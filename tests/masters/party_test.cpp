// The customer and supplier entry windows: proposals, the entry chain, the
// batch save, rights, Exit and the hand-backs into the sale and
// goods-received windows.
#include "platform/ui/number_box.h"
#include "form/core/frmmen.h"
#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
#include "masters_support.h"
#include "standins.h"

using namespace testing_support;

namespace {

class PartyEntryTest : public masters_test::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        register_hand_back_standins();
        rights("Admin", "3 - Save");
        login();
    }
    // The word class is needed in the return type because the function frmcustem() hides the type
    // of the same name. Each call shows the window again and settles it, so a test can read the
    // proposal and the focus right away.
    class frmcustem& customers() {
        auto& f = frmcustem();
        f.Show();
        settle();
        return f;
    }
    class frmSupplier& suppliers() {
        auto& f = frmSupplier();
        f.Show();
        settle();
        return f;
    }
    // Writes a stored customer past the entry window, so no pending list or right is involved.
    // srno1 is '1' whatever the code, so tests using this helper must not expect it to follow the
    // code.
    void add_customer(const std::string& code, const std::string& name, const std::string& address = "") {
        database::conn().exec(
            "INSERT INTO new_custem1 (srno1, custem_code, newcustem, address, cite, telephone, chack) "
            "VALUES ('1', ?, ?, ?, '', '', 0)",
            code, name, address);
    }
    void add_supplier(const std::string& code, const std::string& name, const std::string& address = "") {
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon, chack) "
                    "VALUES (?, ?, ?, '', '', '0')",
                    code, name, address);
    }
    // One party typed into the four boxes and taken with Enter.
    static void enter_party(ui::Form& f, ui::TextBox& name, ui::TextBox& tel, const std::string& n,
                            const std::string& address = "", const std::string& city = "",
                            const std::string& phone = "") {
        // The name box is given by the caller, but address and city are typed into the form, so
        // they land wherever Enter has moved the focus. The check on tel proves that the chain
        // went name, address, city, telephone; the last Enter puts the party into the pending
        // list.
        type(name, n);
        enter(f);
        type(f, address);
        enter(f);
        type(f, city);
        enter(f);
        EXPECT_EQ(f.ActiveControl(), &tel);
        type(tel, phone);
        enter(f);
    }
    // List view rows count from 1, while the combo box entries read by list() below count from 0.
    static std::vector<std::string> texts(ui::ListView& lv) {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
    static std::vector<std::string> list(ui::ComboBox& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
        return out;
    }
};

TEST_F(PartyEntryTest, Proposals) {
    struct Case {
        bool customer;
        const char* start;  // nullptr: no settings row
        const char* newest;  // nullptr: no row stored
        const char* expected;
    };
    // The proposal is the higher of the start number and the newest stored code plus one. Start
    // 00500 beats 00041 + 1 = 42, while start 1 loses to 7 + 1 = 8. Leading zeros are kept, so
    // 00041 gives 00042, yet a carry may widen the code: 99 gives 100 and 99999 gives 100000. With
    // neither a setting nor a stored row the answer is 00001.
    for (const Case& c : {Case{true, "00001", "00041", "00042"}, Case{true, "00500", "00041", "00500"},
                          Case{true, "1", "7", "8"}, Case{true, nullptr, nullptr, "00001"},
                          Case{true, "1000", nullptr, "1000"}, Case{false, "1", "99", "100"},
                          Case{false, "1", "9", "10"}, Case{false, "1", "99999", "100000"},
                          Case{false, "00100", "00043", "00100"},
                          Case{false, nullptr, "00043", "00044"}}) {  // no settings row: on from the stored
        // The cases share one database, so the start numbers and both party tables are emptied
        // first; a row left from the case before could decide the next proposal.
        database::conn().exec("DELETE FROM setting_numer");
        database::conn().exec("DELETE FROM new_custem1");
        database::conn().exec("DELETE FROM supplier1");
        if (c.start) starts("00101", c.start);
        std::string shown;
        if (c.customer) {
            if (c.newest) add_customer(c.newest, "A");
            // The text is copied out before Unload. Unloading makes the next case open the window
            // anew and work out its proposal from the new rows.
            shown = customers().txtcus_code.Text();
            frmcustem().Unload();
        } else {
            if (c.newest) add_supplier(c.newest, "A");
            shown = suppliers().txtsup_code.Text();
            frmSupplier().Unload();
        }
        settle();
        EXPECT_EQ(shown, c.expected) << (c.customer ? "customer " : "supplier ") << (c.start ? c.start : "-") << " "
                                     << (c.newest ? c.newest : "-");
    }
}

TEST_F(PartyEntryTest, TwoCustomersArePendingUnderConsecutiveCodes) {
    starts("00101", "00001");
    add_customer("00041", "Old");
    auto& f = customers();
    EXPECT_EQ(f.ActiveControl(), &f.txtnew_customer);
    EXPECT_EQ(f.txtcus_code.Text(), "00042");
    // The stored list shows its codes with a leading space, unlike the pending list checked below.
    EXPECT_EQ(texts(f.lvcustem), (std::vector<std::string>{" 00041"}));
    enter_party(f, f.txtnew_customer, f.txttelephon_no, "Ann", "Main St", "Town", "0123");
    enter_party(f, f.txtnew_customer, f.txttelephon_no, "Bob");
    // Both parties are still pending here. The box has moved on to 00044 by counting from the
    // pending codes, since the newest stored code is still 00041.
    EXPECT_EQ(texts(f.lvnew_cus), (std::vector<std::string>{"00042", "00043"}));
    EXPECT_EQ(f.lvnew_cus.Item(1).SubItem(2), "Main St");
    EXPECT_EQ(f.labcount.Caption(), "2");
    EXPECT_EQ(f.txtcus_code.Text(), "00044");
    EXPECT_EQ(f.ActiveControl(), &f.txtnew_customer);

    // Any key in the telephone box with an empty name marks the name.
    type(f.txttelephon_no, "5");
    EXPECT_EQ(f.txtnew_customer.BackColor(), ui::vbRed);
    EXPECT_EQ(f.txttelephon_no.Text(), "5");
    // Enter with the name still empty must not add a row, so the count stays at 2 although the
    // telephone box holds text.
    enter(f);
    EXPECT_EQ(f.lvnew_cus.Count(), 2);
    type(f.txtnew_customer, "C");
    EXPECT_EQ(f.txtnew_customer.BackColor(), ui::vbWhite);

    // Editing the first row keeps its code and gives the proposal back.
    f.txtnew_customer.setText("");
    // The double click loads the pending row back into the boxes. Until that row is taken again
    // Cancel stays disabled, and the code box shows the row's own 00042 and not the next free
    // code.
    dbl_click_item(f.lvnew_cus, 1);
    EXPECT_EQ(f.txtcus_code.Text(), "00042");
    EXPECT_FALSE(f.cmdcancel.Enabled());
    f.txtcity.setText("City");
    // Enter in the telephone box is what takes a row, so the test goes straight there and skips
    // the rest of the chain.
    focus(f.txttelephon_no);
    enter(f);
    EXPECT_EQ(f.lvnew_cus.Item(1).SubItem(3), "City");
    // The row was replaced in place, so no code was used up: the proposal returns to 00044 and the
    // list still holds two rows.
    EXPECT_EQ(f.txtcus_code.Text(), "00044");
    EXPECT_TRUE(f.cmdcancel.Enabled());
    EXPECT_EQ(f.lvnew_cus.Count(), 2);

    // Cancel: the plain successor of the newest stored code.
    click(f.cmdcancel);
    EXPECT_EQ(f.lvnew_cus.Count(), 0);
    EXPECT_EQ(f.labcount.Caption(), "0");
    // Cancel drops the pending 00042 and 00043, so their codes are free again and the proposal is
    // 00041 + 1.
    EXPECT_EQ(f.txtcus_code.Text(), "00042");
}

TEST_F(PartyEntryTest, PendingAdvanceKeepsTheShownWidth) {
    starts("00101", "00099");
    auto& f = suppliers();
    // Nothing is stored, so the start number itself is proposed. Taking one party then carries 99
    // to 100 inside the five places, giving 00100 and not 100.
    EXPECT_EQ(f.txtsup_code.Text(), "00099");
    enter_party(f, f.txtnew_Supplier, f.txttelephon_no, "Acme");
    EXPECT_EQ(f.txtsup_code.Text(), "00100");
}

TEST_F(PartyEntryTest, NarrowWindowsShortenTheHeadings) {
    ui::set_screen_size(1000, 700);  // the main window 15000 twips wide
    // SetUp has already logged in on the 1366 pixel screen, so the login is repeated after the
    // size change. The entry windows then come out below the 15700 twips at which the tests expect
    // the full headings.
    login();
    auto& c = customers();
    EXPECT_LT(c.Width(), 15700);
    EXPECT_EQ(c.labtelephon.Caption(), "T  No");
    EXPECT_EQ(c.labcus_cde.FontSize(), 14);
    auto& s = suppliers();
    EXPECT_EQ(s.labtelephon.Caption(), "T  No");
    EXPECT_EQ(s.labnew_Supplier.FontSize(), 14);
}

TEST_F(PartyEntryTest, WideWindowsKeepTheHeadings) {
    // The fixture's 1366 pixels make 20490 twips at 15 twips a pixel, which leaves room for a
    // window of 15700 or more.
    auto& c = customers();
    EXPECT_GE(c.Width(), 15700);
    EXPECT_EQ(c.labtelephon.Caption(), "Telephon No");
}

TEST_F(PartyEntryTest, CustomerSaveWritesTheRowAsTyped) {
    // The clock is fixed so that the saved date and time can be compared as exact text.
    rt::set_clock(rt::DateTime{{2026, 12, 11}, {14, 5, 9}});
    starts("00101", "00042");
    auto& f = customers();
    enter_party(f, f.txtnew_customer, f.txttelephon_no, "Ann's Shop", "", "", "0771");
    click(f.cmdsave);
    // srno1 is expected to be the code as a plain number, 00042 giving 42. quote() shows an empty
    // text as '' and a NULL as NULL, so the row proves that boxes left blank are stored as empty
    // text. The apostrophe in the name must come back single.
    EXPECT_EQ(column("SELECT srno1 || '|' || custem_code || '|' || newcustem || '|' || quote(address) || '|' || "
                     "quote(cite) || '|' || telephone || '|' || chack || '|' || useaname || '|' || [date] || '|' || "
                     "[time] FROM new_custem1"),
              (std::vector<std::string>{"42|00042|Ann's Shop|''|''|0771|0|Admin|2026/12/11|14:05:09"}));
    EXPECT_EQ(f.lvcustem.Item(1).SubItem(1), " Ann's Shop");
    EXPECT_EQ(f.labcount.Caption(), "0");
}

TEST_F(PartyEntryTest, BatchesAreWrittenInListOrderOrNotAtAll) {
    starts("00101", "00001");
    for (bool customer : {true, false}) {
        // Both branches are cast to ui::Form& because the conditional operator needs one common
        // type. This line also opens the window, so the references taken below point at controls
        // of a shown form.
        auto& f = customer ? static_cast<ui::Form&>(customers()) : static_cast<ui::Form&>(suppliers());
        ui::TextBox& name = customer ? frmcustem().txtnew_customer : frmSupplier().txtnew_Supplier;
        ui::TextBox& tel = customer ? frmcustem().txttelephon_no : frmSupplier().txttelephon_no;
        ui::ListView& stored = customer ? frmcustem().lvcustem : frmSupplier().lvSupplier;
        ui::CommandButton& save = customer ? frmcustem().cmdsave : frmSupplier().cmdsave;
        const std::string table = customer ? "new_custem1" : "supplier1";
        const std::string code = customer ? "custem_code" : "supplier_code";
        // With an empty table and start 00001 the three parties get 00001, 00002 and 00003, which
        // is why the trigger below waits for 00003.
        for (const char* n : {"One", "Two", "Three"}) enter_party(f, name, tel, n);
        // A failure forced on the third row leaves none written.
        database::conn().execute("CREATE TRIGGER fail_third BEFORE INSERT ON " + table + " WHEN NEW." + code +
                                 " = '00003' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The failed save shows one message box, and its answer has to be queued before the click.
        answers({ui::Ok});
        click(save);
        // The first two inserts succeeded before the trigger refused the third, so a count of 0
        // shows that the whole batch is rolled back as one transaction.
        EXPECT_EQ(count(table), 0) << table;
        // The pending rows and their count survive the failure, so the same batch can be saved
        // again without typing it anew.
        EXPECT_EQ(customer ? frmcustem().lvnew_cus.Count() : frmSupplier().lvnew_Supplier.Count(), 3);
        EXPECT_EQ(customer ? frmcustem().labcount.Caption() : frmSupplier().labcount.Caption(), "3");
        database::conn().exec("DROP TRIGGER fail_third");
        click(save);
        // Sorting by srno gives the order of the inserts, which has to match the order of the
        // pending list.
        EXPECT_EQ(column("SELECT " + code + " FROM " + table + " ORDER BY srno"),
                  (std::vector<std::string>{"00001", "00002", "00003"}));
        ASSERT_EQ(stored.Count(), 3);
        // After a save the last party written is the one selected in the stored list.
        EXPECT_TRUE(stored.Item(3).Selected());
        f.Unload();
        settle();
    }
}

// A pending code that is no code figure (given from code: the code box
// takes no typing) is refused at the save: its row selected, the pending
// list red, nothing written; pasted text never reaches the locked code box.
TEST_F(PartyEntryTest, APendingCodeThatIsNoFigureIsNeverSaved) {
    starts("00101", "00001");
    for (bool customer : {true, false}) {
        auto& f = customer ? static_cast<ui::Form&>(customers()) : static_cast<ui::Form&>(suppliers());
        ui::TextBox& code_box = customer ? frmcustem().txtcus_code : frmSupplier().txtsup_code;
        ui::TextBox& name = customer ? frmcustem().txtnew_customer : frmSupplier().txtnew_Supplier;
        ui::TextBox& tel = customer ? frmcustem().txttelephon_no : frmSupplier().txttelephon_no;
        ui::ListView& pending = customer ? frmcustem().lvnew_cus : frmSupplier().lvnew_Supplier;
        ui::CommandButton& save = customer ? frmcustem().cmdsave : frmSupplier().cmdsave;
        const std::string table = customer ? "new_custem1" : "supplier1";
        EXPECT_TRUE(code_box.IsNumber());
        // the proposed code stands, typed over or pasted over alike
        for (const std::string& input : {std::string("12,50"), std::string("1e308"), std::string(20, '9')}) {
            for (bool pasting : {false, true}) {
                code_box.setText("00001");
                if (pasting) paste(code_box, input);
                else type(code_box, input);
                EXPECT_EQ(code_box.Text(), "00001") << input;
            }
        }
        for (const char* n : {"One", "Two"}) enter_party(f, name, tel, n);
        // The refused codes hold a letter, an exponent, a minus sign, or 18 digits, which is too
        // long even though each character is a digit.
        for (const char* given : {"0000a", "1e3", "-2", "123456789012345678"}) {
            // Only the second row is spoiled. The first keeps a good code, so a count of 0 proves
            // that a single bad code holds back the whole batch. Each round overwrites the same
            // row, and the pending list must still hold both parties after the refusal.
            pending.Item(2).setText(given);
            click(save);
            EXPECT_EQ(count(table), 0) << given;
            EXPECT_EQ(pending.BackColor(), ui::vbRed) << given;
            EXPECT_TRUE(pending.Item(2).Selected()) << given;
            EXPECT_EQ(pending.Count(), 2);
        }
        // The refusal is shown by colour and selection alone, without a message box.
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        f.Unload();
        settle();
    }
}

TEST_F(PartyEntryTest, SaveWithNothingPending) {
    auto& c = customers();
    click(c.cmdsave);
    // With nothing pending the customer window turns its list red, while the supplier window uses
    // its own colour, RGB(142, 248, 249). Neither shows a box.
    EXPECT_EQ(c.lvnew_cus.BackColor(), ui::vbRed);
    auto& s = suppliers();
    click(s.cmdsave);
    EXPECT_EQ(s.lvnew_Supplier.BackColor(), ui::RGB(142, 248, 249));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PartyEntryTest, OnlyTheSaveRightEnablesSave) {
    for (const char* level : {"1 - No Display", "2 - Display", "", "3 - Save"}) {
        database::conn().exec("DELETE FROM pre_dis");
        // SetUp stored a "3 - Save" row, which was deleted just above. The empty level inserts
        // nothing in its place, so it tests a user without a rights row, who must not be able to
        // save either.
        if (*level) rights("Admin", level, 9);
        const bool may = std::string(level) == "3 - Save";
        // Opened through the "New" link: the caller code is written first.
        frmcustem().labchack.setCaption("1");
        auto& c = customers();
        EXPECT_EQ(c.cmdsave.Enabled(), may) << level;
        enter_party(c, c.txtnew_customer, c.txttelephon_no, "Ann");
        // Setting the value presses the button even while it is disabled, so the save itself has
        // to respect the right and not rely on the greyed button.
        c.cmdsave.setValue(true);  // pressed from code
        EXPECT_EQ(count("new_custem1"), may ? 1 : 0) << level;
        frmSupplier().labchack.setCaption("1");
        auto& s = suppliers();
        EXPECT_EQ(s.cmdsave.Enabled(), may) << level;
        enter_party(s, s.txtnew_Supplier, s.txttelephon_no, "Acme");
        s.cmdsave.setValue(true);
        EXPECT_EQ(count("supplier1"), may ? 1 : 0) << level;
        c.Unload();
        s.Unload();
        settle();
        // The saved round leaves a row in each table; both are emptied so that the counts of a
        // later round start at 0.
        database::conn().exec("DELETE FROM new_custem1");
        database::conn().exec("DELETE FROM supplier1");
    }
}

TEST_F(PartyEntryTest, ExitWithPendingRowsAsks) {
    auto& c = customers();
    enter_party(c, c.txtnew_customer, c.txttelephon_no, "Ann");
    // Answers are queued before the click that raises the question. No must leave the window
    // loaded with its pending row; Yes closes it and drops the row unsaved.
    answers({ui::No});
    click(c.cmdexit);
    ASSERT_TRUE(frmcustem_loaded());
    EXPECT_EQ(c.lvnew_cus.Count(), 1);
    answers({ui::Yes});
    click(c.cmdexit);
    EXPECT_FALSE(frmcustem_loaded());
    EXPECT_EQ(count("new_custem1"), 0);

    auto& s = suppliers();
    enter_party(s, s.txtnew_Supplier, s.txttelephon_no, "Acme");
    // Both answers are queued at once and used up in order, one by each of the two clicks on Exit.
    answers({ui::No, ui::Yes});
    click(s.cmdexit);
    ASSERT_TRUE(frmSupplier_loaded());
    click(s.cmdexit);
    EXPECT_FALSE(frmSupplier_loaded());
    for (const auto& b : boxes()) {
        EXPECT_EQ(b.text, "Do You Want To Exit? ");
        EXPECT_EQ(b.title, "Exit");
        EXPECT_EQ(b.style, ui::YesNo + ui::Exclamation);
    }
    // Two questions from each window make four. The count matters because the loop above would
    // also pass on an empty list.
    EXPECT_EQ(boxes().size(), 4u);
}

TEST_F(PartyEntryTest, CustomerHandBackIntoTheSaleWindow) {
    starts("00101", "00001");
    add_customer("00001", "Walk-in", "Counter");
    auto& sale = frmseles_standin();
    sale.Show();
    // The lists are filled by hand with the stored customer, so the hand-back has to append to
    // them and keep the entry already there.
    sale.cmbcode.AddItem("00001");
    sale.cmbcustomer.AddItem("Walk-in");
    // The main window is disabled here so that the last check can show that leaving the customer
    // window enables it again.
    frmmen().setEnabled(false);
    frmcustem().labchack.setCaption("1");
    auto& f = customers();
    enter_party(f, f.txtnew_customer, f.txttelephon_no, "Ann's Shop", "Main St", "Town");
    click(f.cmdsave);
    // The caller code goes from 1 to 2 once a save has succeeded. Exit hands the party back in
    // that state; with the code still at 1 nothing is handed over, as the next test shows.
    EXPECT_EQ(f.labchack.Caption(), "2");
    click(f.cmdexit);
    EXPECT_FALSE(frmcustem_loaded());
    // 00001 is stored already, so the new customer was saved under 00002, and that is the code
    // handed back.
    EXPECT_EQ(sale.cmbcode.Text(), "00002");
    EXPECT_EQ(sale.cmbcustomer.Text(), "Ann's Shop");
    EXPECT_EQ(sale.LABADDRESS.Caption(), " Main St");
    EXPECT_EQ(list(sale.cmbcode), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(list(sale.cmbcustomer), (std::vector<std::string>{"Walk-in", "Ann's Shop"}));
    EXPECT_EQ(sale.ActiveControl(), &sale.txtitemcode);
    EXPECT_TRUE(frmmen().Enabled());
}

TEST_F(PartyEntryTest, NoHandBackWithoutASaveFromTheNewLink) {
    auto& sale = frmseles_standin();
    sale.Show();
    frmcustem().labchack.setCaption("1");
    auto& f = customers();
    // Nothing is pending, so Exit closes the window without a question and no answer is queued.
    click(f.cmdexit);
    EXPECT_EQ(sale.cmbcode.Text(), "");
    EXPECT_EQ(sale.cmbcode.ListCount(), 0);
    // Opened from the main window: a save does not reach the sale window.
    auto& g = customers();
    enter_party(g, g.txtnew_customer, g.txttelephon_no, "Ann");
    click(g.cmdsave);
    click(g.cmdexit);
    EXPECT_EQ(sale.cmbcode.ListCount(), 0);
}

TEST_F(PartyEntryTest, AHandBackNeverLoadsTheReceivingWindow) {
    starts("00101", "00001");
    frmcustem().labchack.setCaption("1");
    auto& c = customers();
    enter_party(c, c.txtnew_customer, c.txttelephon_no, "Ann");
    click(c.cmdsave);
    // The sale window was not opened in this test. The hand-back must skip it without creating it,
    // and the saved row must stay.
    click(c.cmdexit);
    EXPECT_FALSE(frmcustem_loaded());
    EXPECT_FALSE(frmseles_standin_loaded());
    frmSupplier().labchack.setCaption("1");
    auto& s = suppliers();
    enter_party(s, s.txtnew_Supplier, s.txttelephon_no, "Acme");
    click(s.cmdsave);
    click(s.cmdexit);
    EXPECT_FALSE(frmSupplier_loaded());
    EXPECT_FALSE(frmPurchase_Supply_standin_loaded());
    EXPECT_EQ(count("new_custem1"), 1);
    EXPECT_EQ(count("supplier1"), 1);
}

TEST_F(PartyEntryTest, SupplierHandBackIntoTheGoodsReceivedWindow) {
    starts("00101", "00001");
    add_supplier("00001", "Old Mill", "Harbour Rd");
    auto& pur = frmPurchase_Supply_standin();
    pur.Show();
    pur.cmbcode.AddItem("00001");
    pur.cmbsupplier.AddItem("Old Mill");
    frmmen().setEnabled(false);
    frmSupplier().labchack.setCaption("1");
    auto& f = suppliers();
    enter_party(f, f.txtnew_Supplier, f.txttelephon_no, "Acme", "Dock 4");
    click(f.cmdsave);
    click(f.cmdexit);
    EXPECT_FALSE(frmSupplier_loaded());
    EXPECT_EQ(pur.cmbcode.Text(), "00002");
    EXPECT_EQ(pur.cmbsupplier.Text(), "Acme");
    // The supplier address is shown behind two spaces, the customer address in the sale window
    // behind one.
    EXPECT_EQ(pur.cmbaddress.Caption(), "  Dock 4");
    EXPECT_TRUE(pur.lvcode.Visible());
    EXPECT_EQ(list(pur.cmbcode), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(list(pur.cmbsupplier), (std::vector<std::string>{"Old Mill", "Acme"}));
    EXPECT_EQ(pur.ActiveControl(), &pur.txtitemcode);
    EXPECT_TRUE(frmmen().Enabled());
}

TEST_F(PartyEntryTest, TheMainWindowOpensBoth) {
    std::vector<std::string> opened;
    for (const char* name : {"frmcustem", "frmSupplier"})
        when_modal(name, [&](ui::Form& f) {
            opened.push_back(f.Name());
            click(*static_cast<ui::CommandButton*>(f.control("cmdexit")));
        });
    click(frmmen().cmdcustomer);
    click(frmmen().cmdsupplier);
    EXPECT_EQ(opened, (std::vector<std::string>{"frmcustem", "frmSupplier"}));
}

}  // namespace

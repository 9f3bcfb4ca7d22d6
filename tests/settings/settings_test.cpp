// The settings window: its load, the shop details (and the program's shop
// each save reads again),
// tax and printers, general options, cost-code letters and next numbers
// tabs, the save right, the layout and Exit.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "form/core/frmmen.h"
#include "form/domain/doc_number.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"
#include "form/common/save_refused.h"
#include "form/sales/sale_counter.h"
#include "form/settings/frmsetting.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "platform/ui/number_box.h"
#include "support/ui_harness.h"

using namespace testing_support;

namespace {

const std::vector<devices::Printer> kPrinters = {
    {"POS-58", "Generic", "usb://pos"}, {"Office Laser", "Generic", "ipp://laser"}, {"Drawer", "Generic", "lpd://d"}};

class SettingsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        devices::set_installed_printers(kPrinters);
        connect();
    }
    void TearDown() override {
        UiTest::TearDown();
        devices::set_installed_printers(std::nullopt);
    }

    // The main window as after a login: its load has already loaded the
    // settings window as the cache, before the user's name was written.
    void login(const std::string& user = "Admin") {
        frmmen();
        testing_support::start_session(user);
        settle();
        ui::clear_shown_boxes();
    }
    // Exit, then the next read loads the window again from the tables.
    // The window is shown as the main window opens it (without blocking, so
    // the test can go on step by step).
    class frmsetting& reopen() {
        if (frmsetting_loaded()) {
            if (!frmsetting().Visible()) frmsetting().Show();
            click(frmsetting().cmdexit);
        }
        auto& f = frmsetting();
        f.Show();
        return f;
    }
    void choose_tab(int page) {
        frmsetting().sstab.setTab(page);
        settle();
    }
    void exec(const std::string& sql) { database::conn().execute(sql); }
    // The five next numbers besides the sales invoice and the stock items.
    static void fill_other_numbers(class frmsetting& f) {
        for (ui::TextBox* b : {&f.txtsales_return, &f.txtpuchesesupply, &f.txtpucheses_retun, &f.txtcustomer_code,
                               &f.txtsupplyer_code})
            b->setText("1");
    }
    void give_rights(const std::string& user, const std::string& sett, int srno) {
        database::conn().exec("INSERT INTO pre_dis (Srno, sett, username) VALUES (?, ?, ?)", srno, sett, user);
    }
    std::vector<std::string> lv_texts() {
        std::vector<std::string> out;
        for (int r = 1; r <= frmsetting().lv.Count(); ++r) out.push_back(frmsetting().lv.Item(r).Text());
        return out;
    }
    std::vector<std::string> letters() {
        auto& f = frmsetting();
        std::vector<std::string> out;
        for (ui::ComboBox* b : {&f.cmb0, &f.cmb1, &f.cmb2, &f.cmb3, &f.cmb4, &f.cmb5, &f.cmb6, &f.cmb7, &f.cmb8, &f.cmb9})
            out.push_back(b->Text());
        return out;
    }
    void store_letters(const std::vector<std::string>& l) {
        database::conn().exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,'2026/01/01','09:00:00')",
                    l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
    }
};

using Strings = std::vector<std::string>;

// ---- loading ------------------------------------------------------------------

TEST_F(SettingsTest, LoadFillsTheTabsFromTheNewestRows) {
    exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) VALUES "
         "('S01', 'Corner Shop', '1 Main St', 'Town', '0123', '0456', 'a@b.c', 'www.shop.x')");
    exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
         "[Inventry Item], [Customer Code], [Supplyer Code]) VALUES ('1', '1', '1', '1', '101', '1', '1')");
    exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
         "[Inventry Item], [Customer Code], [Supplyer Code]) VALUES ('00050', '7', '8', '9', '00500', '11', '12')");
    store_letters({"Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z", "Z"});
    store_letters({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (2, '1', '1', '1', '3')");
    exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (1, '5', '0', '10', '15')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('Drawer', 'Drawer', 'Drawer')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Office Laser', 'Drawer')");
    login();
    auto& f = reopen();

    EXPECT_EQ(f.txtcode.Text(), "S01");
    EXPECT_FALSE(f.txtcode.Enabled());
    EXPECT_EQ((Strings{f.txtNAME.Text(), f.txtadd1.Text(), f.txtadd2.Text(), f.txttno.Text(), f.txtfaxno.Text(),
                       f.txtemail.Text(), f.txtweb.Text()}),
              (Strings{"Corner Shop", "1 Main St", "Town", "0123", "0456", "a@b.c", "www.shop.x"}));
    EXPECT_EQ(f.cmdsave.Caption(), "Updata");

    EXPECT_EQ((Strings{f.txtsales_invoice.Text(), f.txtsales_return.Text(), f.txtpuchesesupply.Text(),
                       f.txtpucheses_retun.Text(), f.txtinventry.Text(), f.txtcustomer_code.Text(),
                       f.txtsupplyer_code.Text()}),
              (Strings{"00050", "7", "8", "9", "00500", "11", "12"}));

    const Strings newest{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    EXPECT_EQ(letters(), newest);
    EXPECT_EQ(lv_texts(), newest);
    EXPECT_EQ(f.cmb0.ListCount(), 26);
    EXPECT_EQ(f.cmbe.ListCount(), 26);
    EXPECT_EQ(f.cmb9.List(25), "Z");

    EXPECT_TRUE(f.opttax_calculate.Value());
    EXPECT_FALSE(f.opttax_amount.Value());
    EXPECT_EQ((Strings{f.cmbtax1.Text(), f.cmbtax2.Text(), f.cmbtax3.Text()}), (Strings{"5", "0", "10"}));
    EXPECT_EQ(f.labtax_total.Caption(), "15");
    EXPECT_EQ(f.cmbtax1.ListCount(), 101);

    EXPECT_EQ(f.cmbpos.ListCount(), 3);
    EXPECT_EQ((Strings{f.cmbpos.Text(), f.cmbreport.Text(), f.cmbcash.Text()}),
              (Strings{"POS-58", "Office Laser", "Drawer"}));
    EXPECT_FALSE(f.cmdexit.picture().empty());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A fresh shop: nothing stored anywhere, and still the whole window loads so
// that its printer can be set.
TEST_F(SettingsTest, EmptyTablesDoNotStopTheLoad) {
    login();
    auto& f = reopen();

    EXPECT_TRUE(f.txtcode.Enabled());
    EXPECT_EQ(f.cmdsave.Caption(), "Save");
    EXPECT_EQ(f.txtNAME.Text(), "");
    EXPECT_EQ(f.txtsales_invoice.Text(), "");
    EXPECT_EQ(f.txtinventry.Text(), "");
    // no letters chosen yet: the ten boxes are empty, not named after themselves
    const Strings initial(10, "");
    EXPECT_EQ(letters(), initial);
    EXPECT_EQ(lv_texts(), initial);
    EXPECT_FALSE(f.opttax_calculate.Value());
    EXPECT_FALSE(f.opttax_amount.Value());
    EXPECT_EQ(f.cmbtax1.Text(), "");
    EXPECT_EQ(f.labtax_total.Caption(), "");
    EXPECT_EQ(f.cmbtax3.ListCount(), 101);
    EXPECT_EQ(f.cmbcash.ListCount(), 3);
    EXPECT_EQ(f.cmbpos.Text(), "");
    EXPECT_FALSE(f.cmdexit.picture().empty());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A stored rate that is no whole percentage (7.5) is shown as it is, with
// its total, and a save that changes only the mode keeps it: the shop's
// rate stays 17.5, never 0. The owner may still pick a whole rate instead.
TEST_F(SettingsTest, AStoredRateTheListsCannotShowIsShownAndKept) {
    exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (2, '7.5', '5', '5', '17.5')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Office Laser', 'Drawer')");
    login();
    auto& f = reopen();

    EXPECT_TRUE(f.opttax_amount.Value());
    EXPECT_EQ((Strings{f.cmbtax1.Text(), f.cmbtax2.Text(), f.cmbtax3.Text()}), (Strings{"7.5", "5", "5"}));
    EXPECT_EQ(f.labtax_total.Caption(), "17.5");
    EXPECT_EQ(f.cmbpos.Text(), "POS-58");
    EXPECT_EQ(f.cmbcash.Text(), "Drawer");
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    choose_tab(SettingFrame::PageTaxPrinter);
    click(f.opttax_calculate);
    click(f.cmdsave_tax);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select tax_vaile || '|' || tax1 || '|' || tax2 || '|' || tax3 || '|' || total_tax "
                    "from setting_tax ORDER BY srno DESC"),
              "1|7.5|5|5|17.5");
    EXPECT_EQ(shop::read_tax_rule(database::conn()).rate.text(), "17.5");
    EXPECT_TRUE(shop::read_tax_rule(database::conn()).on_top);

    auto& again = reopen();
    choose_tab(SettingFrame::PageTaxPrinter);
    EXPECT_EQ(again.cmbtax1.Text(), "7.5");
    pick(again.cmbtax1, "8");
    EXPECT_EQ(again.labtax_total.Caption(), "18");
    click(again.cmdsave_tax);
    EXPECT_EQ(value("select tax1 || '|' || total_tax from setting_tax ORDER BY srno DESC"), "8|18");
}

// A stored tax row with empty (NULL) columns, as another tool may leave it:
// the mode "included", no rate chosen, no error.
TEST_F(SettingsTest, AStoredTaxRowWithEmptyColumnsShowsNothingChosen) {
    exec("INSERT INTO setting_tax DEFAULT VALUES");
    login();
    auto& f = reopen();
    EXPECT_TRUE(f.opttax_amount.Value());
    EXPECT_EQ((Strings{f.cmbtax1.Text(), f.cmbtax2.Text(), f.cmbtax3.Text(), f.labtax_total.Caption()}),
              (Strings{"", "", "", ""}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A stored printer that is not installed leaves its box and the ones after
// it empty; the cache then has no POS printer.
TEST_F(SettingsTest, StoredPrintersThatAreNotInstalled) {
    struct Case {
        Strings stored;
        Strings shown;
    };
    const Case cases[] = {
        {{"Gone", "Office Laser", "Drawer"}, {"", "", ""}},
        {{"POS-58", "Gone", "Drawer"}, {"POS-58", "", ""}},
        {{"POS-58", "Office Laser", "Gone"}, {"POS-58", "Office Laser", ""}},
    };
    login();
    for (const Case& c : cases) {
        database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, ?, ?)", c.stored[0],
                              c.stored[1], c.stored[2]);
        auto& f = reopen();
        EXPECT_EQ((Strings{f.cmbpos.Text(), f.cmbreport.Text(), f.cmbcash.Text()}), c.shown) << c.stored[0];
        EXPECT_EQ(f.cmbpos.ListCount(), 3);
        EXPECT_FALSE(f.cmdexit.picture().empty());
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SettingsTest, NoPrinterInstalledLeavesThePrinterListsEmpty) {
    devices::set_installed_printers(std::vector<devices::Printer>{});
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Office Laser', 'Drawer')");
    login();
    auto& f = reopen();
    EXPECT_EQ(f.cmbpos.ListCount(), 0);
    EXPECT_EQ(f.cmbreport.ListCount(), 0);
    EXPECT_EQ(f.cmbpos.Text(), "");
    // Save Print stores no empty printers: the login would ask again; it
    // says where printers come from
    exec("DELETE FROM setting_print");
    choose_tab(SettingFrame::PageTaxPrinter);
    ui::clear_shown_boxes();
    click(f.cmdsave_print);
    EXPECT_EQ(count("setting_print"), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("CUPS"), std::string::npos) << boxes()[0].text;
}

TEST_F(SettingsTest, SavePrintWantsAPosPrinter) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageTaxPrinter);
    pick(f.cmbreport, "Office Laser");
    ui::clear_shown_boxes();
    click(f.cmdsave_print);
    EXPECT_EQ(count("setting_print"), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Choose the POS printer, then press Save Print");
}

// Only the ten letter boxes take typed text; every other drop-down box of
// the window offers its entries to pick from.
TEST_F(SettingsTest, OnlyTheLetterBoxesTakeTypedText) {
    login();
    auto& f = reopen();
    const std::set<std::string> typed{"cmb0", "cmb1", "cmb2", "cmb3", "cmb4", "cmb5", "cmb6", "cmb7", "cmb8", "cmb9"};
    int combos = 0;
    for (ui::Control* c : f.controls()) {
        auto* box = dynamic_cast<ui::ComboBox*>(c);
        if (!box) continue;
        ++combos;
        EXPECT_EQ(box->Style(), typed.count(box->Name()) ? ui::vbComboDropdown : ui::vbComboDropdownList)
            << box->Name();
    }
    EXPECT_GE(combos, 25);
    EXPECT_FALSE(f.cmbe.Visible());
    EXPECT_EQ(f.cmbe.ListCount(), 26);
    EXPECT_EQ(f.cmbe.ListIndex(), -1);
}

// ---- shop details -------------------------------------------------------------

TEST_F(SettingsTest, ShopDetailsFirstSaveInsertsThenUpdates) {
    login();
    auto& f = reopen();
    ASSERT_EQ(f.cmdsave.Caption(), "Save");
    type(f.txtcode, "S01");
    type(f.txtNAME, "Ann's Store");
    type(f.txtadd1, "1 Main St");
    type(f.txtadd2, "Town");
    type(f.txttno, "0123");
    type(f.txtfaxno, "0456");
    type(f.txtemail, "ann@shop.x");
    type(f.txtweb, "www.shop.x");
    click(f.cmdsave);

    EXPECT_EQ(count("Setting_detals"), 1);
    EXPECT_EQ(column("select Code || '|' || Name || '|' || Address1 || '|' || Address2 || '|' || T_No || '|' || "
                     "Fax || '|' || Email || '|' || web from Setting_detals"),
              Strings{"S01|Ann's Store|1 Main St|Town|0123|0456|ann@shop.x|www.shop.x"});
    EXPECT_EQ(frmmen().labname.Caption(), "Ann's Store");
    EXPECT_FALSE(f.txtcode.Enabled());
    EXPECT_EQ(f.txtcode.Text(), "S01");
    EXPECT_EQ(f.cmdsave.Caption(), "Updata");
    // what was saved stays shown, and the window says it was saved
    EXPECT_EQ((Strings{f.txtNAME.Text(), f.txtadd1.Text(), f.txtadd2.Text(), f.txttno.Text(), f.txtfaxno.Text(),
                       f.txtemail.Text(), f.txtweb.Text()}),
              (Strings{"Ann's Store", "1 Main St", "Town", "0123", "0456", "ann@shop.x", "www.shop.x"}));
    EXPECT_TRUE(f.labsaved.Visible());
    EXPECT_EQ(f.labsaved.Caption(), "saved");

    // the second save of the same opening updates the one row
    for (auto [box, text] : {std::pair<ui::TextBox*, const char*>{&f.txtNAME, "Corner Shop"}, {&f.txtadd1, "2 High St"}}) {
        focus(*box);
        key(*box, ui::vbKeyHome);
        key(*box, ui::vbKeyEnd, ui::vbShiftMask);
        type(*box, text);
    }
    click(f.cmdsave);
    EXPECT_EQ(count("Setting_detals"), 1);
    EXPECT_EQ(value("select Code || '|' || Name || '|' || Address1 || '|' || web from Setting_detals"),
              "S01|Corner Shop|2 High St|www.shop.x");
    EXPECT_EQ(f.labsaved.Caption(), "saved");
    // another tab chosen: the word goes
    f.sstab.setTab(SettingFrame::PageGeneral);
    EXPECT_FALSE(f.labsaved.Visible());
    EXPECT_EQ(frmmen().labname.Caption(), "Corner Shop");
    EXPECT_TRUE(boxes().empty()) << last_box_text();

    auto& again = reopen();
    EXPECT_EQ(again.txtNAME.Text(), "Corner Shop");
    EXPECT_EQ(again.txtadd1.Text(), "2 High St");
    EXPECT_EQ(again.cmdsave.Caption(), "Updata");
}

// Each save of the shop's settings is what the next receipt prints, with
// the settings window still open and nothing reopened: the details, the
// footer lines and the POS printer, and a second save of the details again.
TEST_F(SettingsTest, EachSaveIsWhatTheNextReceiptPrints) {
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    login();
    auto& f = reopen();
    const auto receipt = [] {
        report::ReportEngine engine;
        print_receipt(engine, *shop::current_shop(), "16", "00001", report::ReceiptFamily::Counter);
        return report::printed_jobs().back();
    };
    type(f.txtcode, "S01");
    type(f.txtNAME, "Ann's Store");
    type(f.txtadd1, "1 Main St");
    type(f.txtadd2, "Town");
    type(f.txttno, "0123");
    click(f.cmdsave);
    {
        // no POS printer chosen yet: the receipt goes to no printer (not to
        // the first installed one), and what it would print has the save
        report::ReportEngine engine;
        const std::size_t jobs = report::printed_jobs().size();
        EXPECT_THROW(print_receipt(engine, *shop::current_shop(), "16", "00001", report::ReceiptFamily::Counter),
                     rt::Error);
        EXPECT_EQ(report::printed_jobs().size(), jobs);
        EXPECT_EQ(engine.formulas.items().at(0), "com_name='Ann''s Store'");
    }
    choose_tab(SettingFrame::PageGeneral);
    pick(f.cmbmoney, "YES");
    type(f.txtline1, "Thanks");
    click(f.cmdsave_genaral);
    EXPECT_TRUE(shop::current_shop()->sales_through_cash_window);
    choose_tab(SettingFrame::PageTaxPrinter);
    pick(f.cmbpos, "POS-58");
    pick(f.cmbcash, "Drawer");
    click(f.cmdsave_print);
    EXPECT_TRUE(cash_drawer_set(*shop::current_shop()));
    report::PrintJob job = receipt();
    EXPECT_EQ(job.formulas, (Strings{"com_name='Ann''s Store'", "com_add='1 Main St'", "con_cite='Town'",
                                     "com_tel='0123'", "fgr1='Thanks'", "fgr2=''"}));
    EXPECT_EQ(job.printer, "POS-58");
    EXPECT_NE(job.text.find("Ann's Store"), std::string::npos) << job.text;

    choose_tab(SettingFrame::PageCompany);
    // the boxes keep what was saved: written over
    for (auto [box, text] : {std::pair<ui::TextBox*, const char*>{&f.txtNAME, "Corner Shop"}, {&f.txtadd1, "2 High St"}}) {
        focus(*box);
        key(*box, ui::vbKeyHome);
        key(*box, ui::vbKeyEnd, ui::vbShiftMask);
        type(*box, text);
    }
    click(f.cmdsave);
    job = receipt();
    EXPECT_EQ(job.formulas[0], "com_name='Corner Shop'");
    EXPECT_EQ(job.formulas[1], "com_add='2 High St'");
    EXPECT_NE(job.text.find("Corner Shop"), std::string::npos) << job.text;
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// Letters beyond Latin-1, typed key by key, are stored and read back whole.
TEST_F(SettingsTest, ShopDetailsInSinhalaTamilAndWithTheEuroSignRoundTrip) {
    login();
    auto& f = reopen();
    const std::string name = "ශ්‍රී ලංකා වෙළඳසැල";
    const std::string address = "யாழ்ப்பாணம் வீதி 7";
    const std::string web = "€ shop.example";
    type(f.txtcode, "S01");
    type(f.txtNAME, name);
    type(f.txtadd1, address);
    type(f.txtweb, web);
    EXPECT_EQ(f.txtNAME.Text(), name);
    click(f.cmdsave);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select Name || '|' || Address1 || '|' || web from Setting_detals"),
              name + "|" + address + "|" + web);
    EXPECT_EQ(frmmen().labname.Caption(), name);
    auto& again = reopen();
    EXPECT_EQ(again.txtNAME.Text(), name);
    EXPECT_EQ(again.txtadd1.Text(), address);
    EXPECT_EQ(again.txtweb.Text(), web);
}

TEST_F(SettingsTest, ShopDetailsNeedACodeAndAName) {
    login();
    auto& f = reopen();
    // both empty: only the code box turns red
    click(f.cmdsave);
    EXPECT_EQ(f.txtcode.BackColor(), ui::vbRed);
    EXPECT_NE(f.txtNAME.BackColor(), ui::vbRed);
    type(f.txtcode, "S01");
    EXPECT_EQ(f.txtcode.BackColor(), ui::vbWhite);
    // code typed, name empty: the name box turns red
    click(f.cmdsave);
    EXPECT_EQ(f.txtNAME.BackColor(), ui::vbRed);
    type(f.txtNAME, "A");
    EXPECT_EQ(f.txtNAME.BackColor(), ui::vbWhite);
    EXPECT_EQ(count("Setting_detals"), 0);
    EXPECT_TRUE(f.txtcode.Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// ---- tax and printers -----------------------------------------------------------

TEST_F(SettingsTest, TaxTotalFollowsEachRateAndSaveStoresOneRow) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageTaxPrinter);
    pick(f.cmbtax1, "5");
    EXPECT_EQ(f.labtax_total.Caption(), "5");
    pick(f.cmbtax2, "0");
    EXPECT_EQ(f.labtax_total.Caption(), "5");
    pick(f.cmbtax3, "10");
    EXPECT_EQ(f.labtax_total.Caption(), "15");
    click(f.opttax_calculate);
    click(f.cmdsave_tax);

    EXPECT_EQ(column("select tax_vaile || '|' || tax1 || '|' || tax2 || '|' || tax3 || '|' || total_tax "
                     "from setting_tax"),
              Strings{"1|5|0|10|15"});
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.cmbtax1, &f.cmbtax2, &f.cmbtax3, &f.labtax_total,
                                                              &f.cmdsave_tax})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_TRUE(f.opttax_calculate.Enabled());
    EXPECT_TRUE(f.opttax_amount.Enabled());

    auto& again = reopen();
    EXPECT_TRUE(again.opttax_calculate.Value());
    EXPECT_EQ(again.labtax_total.Caption(), "15");
    EXPECT_TRUE(again.cmdsave_tax.Enabled());
}

// A rate not chosen is no 0, and neither way of charging ticked is no
// choice: the save names what is missing and writes nothing, and the tab
// stays open for the choice; 0 chosen is a rate.
TEST_F(SettingsTest, ATaxSaveWithARateOrTheWayOfChargingNotChosenIsRefused) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageTaxPrinter);
    click(f.cmdsave_tax);
    EXPECT_EQ(box_texts(), Strings{"Choose the rate of Tax 1 : GST (0 when the shop charges none)"});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(count("setting_tax"), 0);
    EXPECT_TRUE(f.cmdsave_tax.Enabled());
    EXPECT_TRUE(f.cmbtax1.Enabled());
    EXPECT_FALSE(f.labsaved.Visible());

    ui::clear_shown_boxes();
    pick(f.cmbtax1, "5");
    click(f.cmdsave_tax);
    EXPECT_EQ(box_texts(), Strings{"Choose the rate of Tax 2 : NDT (0 when the shop charges none)"});
    pick(f.cmbtax2, "0");
    pick(f.cmbtax3, "0");
    ui::clear_shown_boxes();
    click(f.cmdsave_tax);
    EXPECT_EQ(box_texts(), Strings{settings_posting::kTaxModeUnchosen});
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(count("setting_tax"), 0);
    EXPECT_EQ(f.ActiveControl(), &f.opttax_calculate);
    EXPECT_TRUE(f.cmdsave_tax.Enabled());
    EXPECT_FALSE(f.labsaved.Visible());

    ui::clear_shown_boxes();
    click(f.opttax_amount);
    click(f.cmdsave_tax);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(column("select tax_vaile || '|' || tax1 || '|' || tax2 || '|' || tax3 || '|' || total_tax "
                     "from setting_tax"),
              Strings{"2|5|0|0|5"});
}

TEST_F(SettingsTest, ThePrinterRowHoldsTheThreePrinters) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageTaxPrinter);
    pick(f.cmbpos, "POS-58");
    pick(f.cmbreport, "Office Laser");
    pick(f.cmbcash, "Drawer");
    click(f.cmdsave_print);
    EXPECT_EQ(column("select pos || '|' || report || '|' || cash from setting_print"),
              Strings{"POS-58|Office Laser|Drawer"});
    EXPECT_FALSE(f.cmbpos.Enabled());
    EXPECT_FALSE(f.cmbreport.Enabled());
    EXPECT_FALSE(f.cmbcash.Enabled());
    ASSERT_TRUE(f.cmdsave_print.Enabled());
    click(f.cmdsave_print);  // pressed again: the same three once more
    EXPECT_EQ(count("setting_print"), 2);

    // the cache gets the POS printer only after Exit
    click(f.cmdexit);
    EXPECT_FALSE(frmsetting_loaded());
    EXPECT_EQ(frmsetting().cmbpos.Text(), "POS-58");
    EXPECT_EQ(frmsetting().cmbreport.Text(), "Office Laser");
}

// ---- two tills ------------------------------------------------------------------

namespace sp = settings_posting;

// A box's text replaced as the user replaces it: selected whole, typed over.
void retype(ui::TextBox& box, const std::string& text) {
    focus(box);
    key(box, ui::vbKeyHome);
    key(box, ui::vbKeyEnd, ui::vbShiftMask);
    type(box, text);
}

// Each tab, read before another till saved one of its settings: this till's
// change of another setting goes into the row in force, beside the other
// till's change. Read before another till changed a setting again, this
// till's change of that same setting is refused naming it, nothing is
// written, and the tab shows the setting as it is now; made again, it is
// stored.
TEST_F(SettingsTest, ATabSavesItsChangesBesideAnotherTillsAndRefusesToUndoThem) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    exec("INSERT INTO Setting_detals (Code, Name, Address1) VALUES ('S01', 'Corner Shop', '1 Main St')");
    exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
         "[Inventry Item], [Customer Code], [Supplyer Code]) VALUES ('00001', '1', '1', '1', '00101', '1', '1')");
    store_letters({"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"});
    exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (2, 5, 0, 10, 15)");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Office Laser', 'Drawer')");
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('YES', 'Thanks', '')");
    database::conn().exec(
        "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
        "auto_time, Auto_file) VALUES (?, '', '2 - No', '2 - No', '0', '', '2 - No', '12:00:00', '0')",
        folder);
    db::Connection other;  // another till
    other.open("DSN=tavrin");
    using Till = std::function<void(db::Connection&)>;
    using Tab = std::function<void(class frmsetting&)>;
    auto shop = [](const std::string& name) -> Till {
        return [name](db::Connection& c) {
            const auto was = sp::read_shop_details(c);
            auto now = *was;
            now.name = name;
            sp::save_shop_details(c, was, now);
        };
    };
    auto invoice = [](const std::string& number) -> Till {
        return [number](db::Connection& c) {
            const auto was = sp::read_start_numbers(c);
            auto now = was;
            now.sales_invoice = number;
            sp::save_start_numbers(c, was, now);
        };
    };
    auto letter0 = [](const std::string& letter) -> Till {
        return [letter](db::Connection& c) {
            const auto was = sp::read_cost_letters(c);
            auto now = was;
            now[0] = letter;
            sp::save_cost_letters(c, was, now, rt::now());
        };
    };
    auto tax1 = [](const std::string& rate) -> Till {
        return [rate](db::Connection& c) {
            const auto was = sp::read_tax(c);
            auto now = was;
            now.rates[0] = rate;
            sp::save_tax(c, was, now);
        };
    };
    auto report_printer = [](const std::string& printer) -> Till {
        return [printer](db::Connection& c) {
            const auto was = sp::read_printers(c);
            auto now = was;
            now.report = printer;
            sp::save_printers(c, was, now);
        };
    };
    auto footer1 = [](const std::string& line) -> Till {
        return [line](db::Connection& c) {
            const auto was = sp::read_general(c);
            auto now = was;
            now.footer1 = line;
            sp::save_general(c, was, now);
        };
    };
    auto backup = [](const std::string& exit_backup, const std::string& time) -> Till {
        return [exit_backup, time](db::Connection& c) {
            const auto was = sp::read_backup_options(c);
            auto now = was;
            if (!exit_backup.empty()) now.exit_backup = exit_backup;
            if (!time.empty()) now.auto_time = time;
            sp::save_backup_options(c, was, now);
        };
    };
    struct Case {
        const char* tab;
        int page;
        const char* sql;  // the settings the case looks at, as stored in force
        Till theirs;      // another till changes one setting
        Tab mine;         // this till changes another one and saves
        std::string both;
        Till theirs_again;  // another till changes that setting again
        Tab mine_too;       // this till changes it too and saves
        std::string refused;
        std::function<std::string(class frmsetting&)> shown;  // what the tab shows of it then
        std::string shown_now, kept, mine_made_again;
    };
    const Case cases[] = {
        {"shop's details", SettingFrame::PageCompany, "SELECT Name || '|' || Address1 FROM Setting_detals",
         shop("Ann's Store"),
         [](class frmsetting& f) {
             retype(f.txtadd1, "2 High St");
             click(f.cmdsave);
         },
         "Ann's Store|2 High St", shop("Ann's Corner"),
         [](class frmsetting& f) {
             retype(f.txtNAME, "Bob's Shop");
             click(f.cmdsave);
         },
         sp::changed_elsewhere("The shop's name"), [](class frmsetting& f) { return f.txtNAME.Text(); }, "Ann's Corner",
         "Ann's Corner|2 High St", "Bob's Shop|2 High St"},
        {"start numbers", SettingFrame::PageNumbers,
         "SELECT [Sales Invoice] || '|' || [Inventry Item] FROM setting_numer ORDER BY Srno DESC", invoice("00100"),
         [](class frmsetting& f) {
             retype(f.txtinventry, "00500");
             click(f.cmdsaven);
         },
         "00100|00500", invoice("00200"),
         [](class frmsetting& f) {
             retype(f.txtsales_invoice, "00300");
             click(f.cmdsaven);
         },
         sp::changed_elsewhere("The start number of Sales Invoice"),
         [](class frmsetting& f) { return f.txtsales_invoice.Text(); }, "00200", "00200|00500", "00300|00500"},
        {"cost letters", SettingFrame::PageCostCode, "SELECT [0] || [9] FROM setting_Charcter ORDER BY srno DESC",
         letter0("X"),
         [](class frmsetting& f) {
             pick(f.cmb9, "Z");
             click(f.cmbsave_charcter);
         },
         "XZ", letter0("Y"),
         [](class frmsetting& f) {
             pick(f.cmb0, "W");
             click(f.cmbsave_charcter);
         },
         sp::changed_elsewhere("The letter of the digit 0"), [](class frmsetting& f) { return f.cmb0.Text(); }, "Y", "YZ",
         "WZ"},
        {"tax", SettingFrame::PageTaxPrinter,
         "SELECT tax_vaile || '|' || tax1 || '|' || total_tax FROM setting_tax ORDER BY srno DESC", tax1("8"),
         [](class frmsetting& f) {
             click(f.opttax_calculate);
             click(f.cmdsave_tax);
         },
         "1|8|18", tax1("9"),
         [](class frmsetting& f) {
             pick(f.cmbtax1, "7");
             click(f.cmdsave_tax);
         },
         sp::changed_elsewhere("Tax 1 : GST"),
         [](class frmsetting& f) { return f.cmbtax1.Text() + "|" + f.labtax_total.Caption(); }, "9|19", "1|9|19",
         "1|7|17"},
        {"printers", SettingFrame::PageTaxPrinter,
         "SELECT pos || '|' || report || '|' || cash FROM setting_print ORDER BY srno DESC", report_printer("Drawer"),
         [](class frmsetting& f) {
             pick(f.cmbcash, "Office Laser");
             click(f.cmdsave_print);
         },
         "POS-58|Drawer|Office Laser", report_printer("POS-58"),
         [](class frmsetting& f) {
             pick(f.cmbreport, "Office Laser");
             click(f.cmdsave_print);
         },
         sp::changed_elsewhere("The report printer"), [](class frmsetting& f) { return f.cmbreport.Text(); }, "POS-58",
         "POS-58|POS-58|Office Laser", "POS-58|Office Laser|Office Laser"},
        {"general options", SettingFrame::PageGeneral,
         "SELECT sele_money || '|' || line1 FROM setting_genaral ORDER BY srno DESC", footer1("Thank you"),
         [](class frmsetting& f) {
             pick(f.cmbmoney, "NO");
             click(f.cmdsave_genaral);
         },
         "NO|Thank you", footer1("Welcome"),
         [](class frmsetting& f) {
             retype(f.txtline1, "Come again");
             click(f.cmdsave_genaral);
         },
         sp::changed_elsewhere("Footer line 1"), [](class frmsetting& f) { return f.txtline1.Text(); }, "Welcome",
         "NO|Welcome", "NO|Come again"},
        {"backup options", SettingFrame::PageBackup,
         "SELECT ens_ask || '|' || Auto_file || '|' || auto_time FROM setting_backup ORDER BY Srno DESC",
         backup("1 - Yes", ""),
         [](class frmsetting& f) {
             pick(f.cmbauto_fileqty, "5");
             click(f.cmdsave_backup);
         },
         "1 - Yes|5|12:00:00", backup("", "18:00:00"),
         [](class frmsetting& f) {
             f.cmbbackup_time.setValue(rt::Time{13, 0, 0});
             click(f.cmdsave_backup);
         },
         sp::changed_elsewhere("The time of the automatic backup"),
         [](class frmsetting& f) { return f.cmbbackup_time.Text(); }, "18:00:00", "1 - Yes|5|18:00:00",
         "1 - Yes|5|13:00:00"},
    };
    login();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        auto& f = reopen();
        choose_tab(c.page);
        c.theirs(other);
        c.mine(f);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(value(c.sql), c.both);

        auto& again = reopen();
        choose_tab(c.page);
        c.theirs_again(other);
        c.mine_too(again);
        EXPECT_EQ(box_texts(), Strings{c.refused});
        EXPECT_EQ(value(c.sql), c.kept);
        EXPECT_EQ(c.shown(again), c.shown_now);
        EXPECT_FALSE(again.labsaved.Visible());
        ui::clear_shown_boxes();
        c.mine_too(again);  // the change made again, over what is shown now
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(value(c.sql), c.mine_made_again);
    }
    EXPECT_EQ(shop::current_shop()->name, "Bob's Shop");
}

// The automatic backup's time typed as it is written, its separators too:
// the box moves to the minutes by itself after "16", and the ":" typed then
// keeps to the minutes. A time typed again without leaving the box (a click
// on the hour, Home) keeps no seconds of the one typed before.
TEST_F(SettingsTest, ABackupTimeTypedAsWrittenIsShownAndStored) {
    database::conn().exec(
        "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
        "auto_time, Auto_file) VALUES (?, '', '2 - No', '2 - No', '0', '', '1 - Yes', '12:00:00', '0')",
        std::filesystem::temp_directory_path().string());
    // (each time over the one the case before stored)
    const struct {
        const char* typed;
        const char* again;  // typed after a click on the hour and Home
        const char* shown;
    } cases[] = {{"0930", nullptr, "09:30:00"},
                 {"16:02", nullptr, "16:02:00"},
                 {"16:03:00", nullptr, "16:03:00"},
                 {"7:45:30", nullptr, "07:45:30"},
                 {"23:59:30", "16:02", "16:02:00"}};
    login();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& f = reopen();
        choose_tab(SettingFrame::PageBackup);
        focus(f.cmbbackup_time);
        type(f.cmbbackup_time, c.typed);
        if (c.again) {
            QWidget* box = f.cmbbackup_time.widget();
            real_click(box, QPoint(6, box->height() / 2));
            key(f.cmbbackup_time, ui::vbKeyHome);
            type(f.cmbbackup_time, c.again);
        }
        EXPECT_EQ(f.cmbbackup_time.Text(), c.shown);
        click(f.cmdsave_backup);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(value("SELECT auto_time FROM setting_backup ORDER BY Srno DESC LIMIT 1"), c.shown);
    }
}

// ---- general options and tab switching ---------------------------------------------

TEST_F(SettingsTest, GeneralOptionsOnAnEmptyTable) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_EQ(f.cmbmoney.Text(), "");
    EXPECT_EQ(f.txtline1.Text(), "");
    EXPECT_FALSE(f.txtline2.Enabled());
    // no cash-window choice: said, nothing stored, the lines typed kept and
    // the list marked and given the focus, for the choice to be made
    type(f.txtline1, "Thank you");
    type(f.txtline2, "Come again");
    click(f.cmdsave_genaral);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Choose YES or NO for the cash window, then save");
    EXPECT_EQ(count("setting_genaral"), 0);
    EXPECT_EQ((Strings{f.txtline1.Text(), f.txtline2.Text()}), (Strings{"Thank you", "Come again"}));
    EXPECT_EQ(f.cmbmoney.BackColor(), ui::vbRed);
    EXPECT_EQ(f.ActiveControl(), &f.cmbmoney);
    EXPECT_TRUE(f.cmdsave_genaral.Enabled());
    ui::clear_shown_boxes();

    pick(f.cmbmoney, "NO");
    EXPECT_EQ(f.cmbmoney.BackColor(), ui::vbWhite);
    click(f.cmdsave_genaral);
    EXPECT_EQ(column("select sele_money || '|' || line1 || '|' || line2 from setting_genaral"),
              Strings{"NO|Thank you|Come again"});
    EXPECT_FALSE(f.cmbmoney.Enabled());
    EXPECT_FALSE(f.txtline1.Enabled());
    EXPECT_FALSE(f.txtline2.Enabled());
    EXPECT_FALSE(f.cmdsave_genaral.Enabled());
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

TEST_F(SettingsTest, FooterLinesTakeFortyTypedCharacters) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageGeneral);
    const std::string forty(40, 'x');
    type(f.txtline1, forty + "y");
    EXPECT_EQ(f.txtline1.Text(), forty);
    EXPECT_TRUE(f.txtline2.Enabled());
    key(f.txtline1, ui::vbKeyBack);
    EXPECT_EQ(f.txtline1.Text().size(), 39u);
    type(f.txtline1, "ab");
    EXPECT_EQ(f.txtline1.Text(), std::string(39, 'x') + "a");

    type(f.txtline2, std::string(40, 'z') + "!");
    EXPECT_EQ(f.txtline2.Text(), std::string(40, 'z'));

    // a longer text set otherwise is not cut, and typing into it is taken
    f.txtline1.setText(std::string(45, 'q'));
    type(f.txtline1, "r");
    EXPECT_EQ(f.txtline1.Text().size(), 46u);

    // emptying the first line disables the second but keeps its text,
    // which is saved as it stands
    f.txtline1.setText("");
    EXPECT_FALSE(f.txtline2.Enabled());
    EXPECT_EQ(f.txtline2.Text(), std::string(40, 'z'));
    pick(f.cmbmoney, "YES");
    click(f.cmdsave_genaral);
    EXPECT_EQ(value("select sele_money || '|' || line1 || '|' || line2 from setting_genaral"),
              "YES||" + std::string(40, 'z'));
}

TEST_F(SettingsTest, GeneralTabShowsTheNewestRowOnEveryChoice) {
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'old', 'old')");
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('YES', 'Thank you', 'Come again')");
    login();
    auto& f = reopen();
    EXPECT_EQ(f.cmbmoney.Text(), "");  // filled by the choice of the tab, not by the load
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_EQ((Strings{f.cmbmoney.Text(), f.txtline1.Text(), f.txtline2.Text()}),
              (Strings{"YES", "Thank you", "Come again"}));
    EXPECT_TRUE(f.txtline2.Enabled());

    type(f.txtline1, " edited");
    choose_tab(SettingFrame::PageCompany);
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_EQ(f.txtline1.Text(), "Thank you");  // unsaved edits are replaced

    pick(f.cmbmoney, "NO");
    click(f.cmdsave_genaral);
    choose_tab(SettingFrame::PageNumbers);
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_EQ(f.cmbmoney.Text(), "NO");
    EXPECT_TRUE(f.txtline2.Enabled());
    EXPECT_FALSE(f.cmdsave_genaral.Enabled());
}

// A stored cash-window value the list does not hold (another tool wrote it)
// shows as no choice, like an empty one: no error, the lines are loaded, and
// a save still needs YES or NO.
TEST_F(SettingsTest, GeneralTabWithAStoredValueTheListDoesNotHold) {
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('MAYBE', 'Thank you', '')");
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cmbmoney.ListIndex(), -1);
    EXPECT_EQ(f.txtline1.Text(), "Thank you");
    click(f.cmdsave_genaral);
    EXPECT_EQ(count("setting_genaral"), 1);
}

// A stored row another tool left with empty (NULL) columns: the list shows
// no choice, the lines are loaded, no error; a save still needs YES or NO.
TEST_F(SettingsTest, GeneralTabWithEmptyStoredColumns) {
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES (NULL, 'Thank you', NULL)");
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageGeneral);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.cmbmoney.ListIndex(), -1);
    EXPECT_EQ(f.txtline1.Text(), "Thank you");
    EXPECT_EQ(f.txtline2.Text(), "");
    click(f.cmdsave_genaral);
    EXPECT_EQ(count("setting_genaral"), 1);
    pick(f.cmbmoney, "NO");
    click(f.cmdsave_genaral);
    EXPECT_EQ(value("SELECT sele_money || '|' || line1 || '|' || line2 FROM setting_genaral ORDER BY srno DESC"),
              "NO|Thank you|");
}

// ---- cost-code letters --------------------------------------------------------------

TEST_F(SettingsTest, APickedLetterMovesFromTheDigitThatHeldIt) {
    store_letters({"A", "B", "C", "D", "E", "F", "G", "K", "I", "J"});
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageCostCode);

    pick(f.cmb1, "B");  // the letter it has already: nothing else changes
    EXPECT_EQ(letters(), (Strings{"A", "B", "C", "D", "E", "F", "G", "K", "I", "J"}));
    EXPECT_EQ(lv_texts(), letters());

    pick(f.cmb0, "K");
    EXPECT_EQ(letters(), (Strings{"K", "B", "C", "D", "E", "F", "G", "", "I", "J"}));
    EXPECT_EQ(lv_texts(), (Strings{"K", "B", "C", "D", "E", "F", "G", "0", "I", "J"}));

    pick(f.cmb7, "K");  // and back
    EXPECT_EQ(letters(), (Strings{"", "B", "C", "D", "E", "F", "G", "K", "I", "J"}));
    EXPECT_EQ(lv_texts(), (Strings{"0", "B", "C", "D", "E", "F", "G", "K", "I", "J"}));

    pick(f.cmb3, "Z");  // a letter nobody holds
    EXPECT_EQ(letters(), (Strings{"", "B", "C", "Z", "E", "F", "G", "K", "I", "J"}));
    EXPECT_EQ(lv_texts(), (Strings{"0", "B", "C", "Z", "E", "F", "G", "K", "I", "J"}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// With a letter on two digits the upper one gives it up, the lower keeps it.
TEST_F(SettingsTest, ALetterHeldTwiceMovesFromTheUpperRow) {
    store_letters({"A", "B", "C", "D", "B", "F", "G", "H", "I", "J"});
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageCostCode);
    pick(f.cmb8, "B");
    EXPECT_EQ(letters(), (Strings{"A", "", "C", "D", "B", "F", "G", "H", "B", "J"}));
    EXPECT_EQ(lv_texts(), (Strings{"A", "0", "C", "D", "B", "F", "G", "H", "B", "J"}));
}

TEST_F(SettingsTest, CostLettersSaveAddsARowAndLocksTheTab) {
    store_letters({"A", "B", "C", "D", "E", "F", "G", "K", "I", "J"});
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageCostCode);
    pick(f.cmb0, "K");
    click(f.cmbsave_charcter);  // digit 7 gave its letter away
    EXPECT_EQ(box_texts(), Strings{"Pick a letter for the digit 7"});
    EXPECT_EQ(count("setting_Charcter"), 1);
    EXPECT_TRUE(f.cmbsave_charcter.Enabled());
    pick(f.cmb7, "H");
    click(f.cmbsave_charcter);

    EXPECT_EQ(count("setting_Charcter"), 2);
    EXPECT_EQ(value("select [0] || '|' || [7] || '|' || [9] || '|' || [date] || '|' || [time] from setting_Charcter "
                    "ORDER BY srno DESC"),
              "K|H|J|2026/12/12|10:30:00");
    for (ui::ComboBox* b : {&f.cmb0, &f.cmb5, &f.cmb9}) EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_FALSE(f.cmbsave_charcter.Enabled());

    auto& again = reopen();
    EXPECT_EQ(letters(), (Strings{"K", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
    EXPECT_TRUE(again.cmbsave_charcter.Enabled());
}

// A fresh shop's boxes hold no letters: the save names the first digit
// without one and writes nothing, whatever the other boxes hold.
TEST_F(SettingsTest, CostLettersSaveNeedsALetterForEveryDigit) {
    struct Case {
        const char* what;
        Strings picked;  // "" leaves the box as the load showed it
        std::string typed_into_3;
        std::string message;
    };
    const Case cases[] = {
        {"nothing picked", Strings(10, ""), "", "Pick a letter for the digit 0"},
        {"digit 0 only", {"P", "", "", "", "", "", "", "", "", ""}, "", "Pick a letter for the digit 1"},
        {"all but 9", {"P", "R", "O", "F", "I", "T", "A", "B", "L", ""}, "", "Pick a letter for the digit 9"},
        {"two letters typed", {"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"}, "XY",
         "Pick a letter for the digit 3"},
        {"typed emptied", {"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"}, " ", "Pick a letter for the digit 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        login();
        auto& f = reopen();
        choose_tab(SettingFrame::PageCostCode);
        ui::ComboBox* b[] = {&f.cmb0, &f.cmb1, &f.cmb2, &f.cmb3, &f.cmb4, &f.cmb5, &f.cmb6, &f.cmb7, &f.cmb8, &f.cmb9};
        for (int d = 0; d < 10; ++d)
            if (!c.picked[std::size_t(d)].empty()) pick(*b[d], c.picked[std::size_t(d)]);
        if (!c.typed_into_3.empty()) f.cmb3.setText(c.typed_into_3);
        ui::clear_shown_boxes();
        click(f.cmbsave_charcter);
        EXPECT_EQ(box_texts(), Strings{c.message});
        EXPECT_EQ(count("setting_Charcter"), 0);
        EXPECT_TRUE(f.cmbsave_charcter.Enabled());
        ui::clear_shown_boxes();
    }
    // every digit given a letter: saved
    auto& f = reopen();
    choose_tab(SettingFrame::PageCostCode);
    ui::ComboBox* b[] = {&f.cmb0, &f.cmb1, &f.cmb2, &f.cmb3, &f.cmb4, &f.cmb5, &f.cmb6, &f.cmb7, &f.cmb8, &f.cmb9};
    for (int d = 0; d < 10; ++d) pick(*b[d], std::string(1, "PROFITABLE"[d]));
    click(f.cmbsave_charcter);
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(value("select [0] || [1] || [2] || [3] || [4] || [5] || [6] || [7] || [8] || [9] from setting_Charcter"),
              "PROFITABLE");
}

// ---- next document numbers ---------------------------------------------------------

TEST_F(SettingsTest, StockItemCodesMustStartAbove100) {
    struct Case {
        std::string inventry;
        bool saved;
    };
    const Case cases[] = {{"100", false}, {"0100", false}, {"50", false}, {"101", true}, {"00101", true}};
    login();
    for (const Case& c : cases) {
        exec("DELETE FROM setting_numer");
        ui::clear_shown_boxes();
        auto& f = reopen();
        choose_tab(SettingFrame::PageNumbers);
        type(f.txtsales_invoice, "00001");
        type(f.txtinventry, c.inventry);
        fill_other_numbers(f);
        click(f.cmdsaven);
        if (c.saved) {
            EXPECT_EQ(value("select [Sales Invoice] || '|' || [Inventry Item] || '|' || [Customer Code] "
                            "from setting_numer"),
                      "00001|" + c.inventry + "|1")
                << c.inventry;
            // the boxes show the numbers in force
            EXPECT_EQ(f.txtinventry.Text(), c.inventry);
            EXPECT_EQ(f.txtsales_invoice.Text(), "00001");
            EXPECT_TRUE(boxes().empty()) << last_box_text();
        } else {
            EXPECT_EQ(count("setting_numer"), 0) << c.inventry;
            ASSERT_EQ(boxes().size(), 1u) << c.inventry;
            EXPECT_EQ(boxes()[0].text, "Non Inventry item Code ");
            EXPECT_EQ(boxes()[0].title, "Message");
            EXPECT_EQ(boxes()[0].icon(), ui::Exclamation);
            EXPECT_EQ(f.txtinventry.Text(), c.inventry);
            EXPECT_EQ(f.txtsales_invoice.Text(), "00001");
        }
    }
}

TEST_F(SettingsTest, EmptyStockItemStartIsReportedAndNothingWritten) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageNumbers);
    type(f.txtsales_invoice, "5");
    fill_other_numbers(f);
    click(f.cmdsaven);
    EXPECT_EQ(count("setting_numer"), 0);
    // an empty next number is no number: its box turns red
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(f.txtinventry.BackColor(), ui::vbRed);
    EXPECT_EQ(f.txtsales_invoice.Text(), "5");
}

TEST_F(SettingsTest, NumberBoxesTakeDigitsOnly) {
    login();
    auto& f = reopen();
    choose_tab(SettingFrame::PageNumbers);
    for (ui::TextBox* b : {&f.txtsales_invoice, &f.txtsales_return, &f.txtpuchesesupply, &f.txtpucheses_retun,
                           &f.txtinventry, &f.txtcustomer_code, &f.txtsupplyer_code}) {
        // a letter, point, comma, sign or blank is refused visibly, alone:
        // the digit after it goes in
        for (const char* refused_key : {"a", ".", ",", "-", "B", " "}) {
            b->setText("1");
            EXPECT_EQ(typed_refusals(*b, std::string(refused_key) + "2"), 1) << b->Name() << " took " << refused_key;
            EXPECT_EQ(b->Text(), "12") << b->Name() << " " << refused_key;
        }
        b->setText("1");
        type(*b, "a");
        EXPECT_TRUE(ui::refused(*b)) << b->Name();
        key(*b, ui::vbKeyBack);  // takes the refused keys back, deletes nothing
        EXPECT_FALSE(ui::refused(*b)) << b->Name();
        type(*b, "2");
        EXPECT_EQ(b->Text(), "12") << b->Name();
    }
    // two saves: the second changes the numbers in force, which the tab
    // shows and the counters use
    f.txtinventry.setText("101");
    click(f.cmdsaven);
    f.txtinventry.setText("202");
    f.txtsales_invoice.setText("12");
    fill_other_numbers(f);
    click(f.cmdsaven);
    EXPECT_EQ(count("setting_numer"), 1);
    EXPECT_EQ(f.txtinventry.Text(), "202");
    EXPECT_EQ(f.txtsales_invoice.Text(), "12");
    EXPECT_EQ(doc_number::next_number(database::conn(), doc_number::Kind::SalesInvoice), "12");
    EXPECT_EQ(reopen().txtinventry.Text(), "202");
}

// ---- the save right ------------------------------------------------------------------

TEST_F(SettingsTest, SavesNeedTheSaveRight) {
    struct Case {
        std::string user;
        std::vector<std::pair<std::string, std::string>> rows;  // user, sett
        bool saved;
    };
    const Case cases[] = {
        {"User1", {}, true},                                          // first set-up: nobody has rights
        {"User1", {{"User1", "3 - Save"}}, true},
        {"User1", {{"User1", "3 - Save"}, {"User1", "2 - Display"}}, false},  // the newest row decides
        {"User1", {{"Admin", "3 - Save"}}, false},                    // no row of his own
        {"Admin", {{"User1", "3 - Save"}}, true},
        {"Admin", {{"Admin", "2 - Display"}}, false},
    };
    login();
    for (const Case& c : cases) {
        exec("DELETE FROM pre_dis");
        exec("DELETE FROM setting_numer");
        int srno = 0;
        for (const auto& [user, sett] : c.rows) give_rights(user, sett, ++srno);
        testing_support::start_session(c.user);
        ui::clear_shown_boxes();
        auto& f = reopen();
        choose_tab(SettingFrame::PageNumbers);
        type(f.txtinventry, "101");
        f.txtsales_invoice.setText("1");
        fill_other_numbers(f);
        click(f.cmdsaven);
        EXPECT_EQ(count("setting_numer"), c.saved ? 1 : 0) << c.user << " " << c.rows.size();
        if (!c.saved) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, "No Permission");
            EXPECT_EQ(f.txtinventry.Text(), "101");
        }
    }
}

// With "2 - Display" every tab shows but none saves.
TEST_F(SettingsTest, DisplayRightShowsButSavesNothing) {
    give_rights("User1", "2 - Display", 1);
    login("User1");
    auto& f = reopen();
    type(f.txtcode, "S01");
    type(f.txtNAME, "Shop");
    click(f.cmdsave);
    EXPECT_EQ(f.txtNAME.Text(), "Shop");
    choose_tab(SettingFrame::PageCostCode);
    click(f.cmbsave_charcter);
    EXPECT_TRUE(f.cmbsave_charcter.Enabled());
    choose_tab(SettingFrame::PageTaxPrinter);
    pick(f.cmbtax1, "5");
    click(f.cmdsave_tax);
    click(f.cmdsave_print);
    EXPECT_TRUE(f.cmdsave_tax.Enabled());
    choose_tab(SettingFrame::PageGeneral);
    pick(f.cmbmoney, "YES");
    click(f.cmdsave_genaral);
    for (const char* table : {"Setting_detals", "setting_Charcter", "setting_tax", "setting_print", "setting_genaral"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(box_texts(), Strings(5, "No Permission"));
}

// ---- layout, Exit and the cache's lifetime ------------------------------------------------

TEST_F(SettingsTest, LayoutFollowsTheMainWindow) {
    login();
    auto& f = reopen();  // shown: its Form_Resize places the controls
    const float w = frmmen().Width();
    EXPECT_EQ(f.Width(), w);
    EXPECT_EQ(f.Height(), frmmen().Height() - 500);
    EXPECT_EQ(f.sstab.Width(), w - 500);
    EXPECT_EQ(f.cmdexit.Left(), w - f.cmdexit.Width() - 500);
    const float save_left = w / 2 - f.cmdsave.Width() - 1000;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.cmdsave, &f.cmdsaven, &f.cmbsave_charcter})
        EXPECT_EQ(c->Left(), save_left) << c->Name();
    EXPECT_EQ(f.cmdexit.Top(), f.sstab.Height() + f.labsettind.Height() - f.cmdexit.Height());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.cmdsaven, &f.cmbsave_charcter, &f.cmdsave_genaral})
        EXPECT_EQ(c->Top(), f.cmdsave.Top()) << c->Name();
    EXPECT_EQ(f.cmdsave.Top(), f.cmdexit.Top() - f.cmdsave.Height() - 200);

    choose_tab(SettingFrame::PageCostCode);
    EXPECT_EQ(f.labcha.Left(), f.sstab.Width() / 2);
    EXPECT_EQ(f.cmb4.Left(), f.labcha.Left());
    EXPECT_EQ(f.lab4.Left() + f.lab4.Width(), f.labcha.Left());
    choose_tab(SettingFrame::PageTaxPrinter);
    EXPECT_EQ(f.ftax.Left() + f.ftax.Width(), f.sstab.Width() / 2);
    EXPECT_EQ(f.fprinter.Left(), f.sstab.Width() / 2);
}

TEST_F(SettingsTest, ExitUnloadsTheCacheAndRestoresTheMainWindow) {
    login();
    auto& f = reopen();
    frmmen().timbackup.setEnabled(false);
    frmmen().setEnabled(false);
    type(f.txtNAME, "typed, not saved");
    click(f.cmdexit);
    EXPECT_FALSE(frmsetting_loaded());
    EXPECT_TRUE(frmmen().timbackup.Enabled());
    EXPECT_TRUE(frmmen().Enabled());
    EXPECT_EQ(frmsetting().txtNAME.Text(), "");  // the next read loads it again, from the tables
    EXPECT_TRUE(frmsetting_loaded());
}

// Pictures of each tab for the documentation (run with
// --gtest_also_run_disabled_tests and TAVRIN_SCREENS_DIR set).
TEST_F(SettingsTest, DISABLED_Screens) {
    const char* dir = std::getenv("TAVRIN_SCREENS_DIR");
    ASSERT_NE(dir, nullptr);
    exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) VALUES "
         "('S01', 'Corner Shop', '12 Market Street', 'Riverside', '011 234 5678', '011 234 5679', "
         "'shop@corner.example', 'www.corner.example')");
    exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], [Purcheses Return], "
         "[Inventry Item], [Customer Code], [Supplyer Code]) VALUES ('00001', '00001', '00001', '00001', '101', "
         "'0001', '0001')");
    store_letters({"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"});
    exec("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (1, '5', '2', '1', '8')");
    exec("INSERT INTO setting_print (pos, report, cash) VALUES ('POS-58', 'Office Laser', 'Drawer')");
    exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('YES', 'Thank you for shopping', "
         "'Goods once sold are not returned')");
    login();
    auto& f = reopen();
    settle();
    const std::pair<int, const char*> tabs[] = {
        {SettingFrame::PageCompany, "company"}, {SettingFrame::PageNumbers, "numbers"},
        {SettingFrame::PageCostCode, "costcode"}, {SettingFrame::PageTaxPrinter, "taxprinter"},
        {SettingFrame::PageGeneral, "general"}};
    for (auto [page, name] : tabs) {
        choose_tab(page);
        QApplication::processEvents();
        const std::string file = std::string(dir) + "/frmsetting-" + name + ".png";
        EXPECT_TRUE(f.window()->grab().save(QString::fromStdString(file))) << file;
    }
}

}  // namespace

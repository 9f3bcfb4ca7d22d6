// A settings row another tool wrote with empty (NULL) columns is read as
// empty wherever the program reads it: the login, the main window and its
// clocks, every tab of the settings window and the exit go on without an
// error box; so do a sale, goods received and a sales return, each stored.
#include "core_support.h"
#include "form/common/cost_code.h"
#include "form/core/FRMLOGIN.h"
#include "form/core/frmmen.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/returns/frmsell_return.h"
#include "form/sales/frmseles.h"
#include "form/settings/frmsetting.h"
#include "platform/db/shop.h"

#include <sstream>

using namespace testing_support;
using core_test::CoreTest;
using core_test::ends_program;

namespace {

struct EmptyRow {
    const char* what;
    const char* sql;  // statements separated by ';'
    // the boxes the day shows: none but what the shop is told anyway
    std::vector<std::string> boxes;
};
void PrintTo(const EmptyRow& r, std::ostream* os) { *os << r.what; }

const char* const kSetPrinter = "Please Set Printe Setting\nin Settings, on the Tax and Printer Set tab (Save Print)";

// A shop with its name, its receipt printer and its owner.
class SettingsDay : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
        set_pos_printer("POS-80");
        add_user("Admin", "Secret1");
    }
    // The main window's clocks for a while: the automatic backup's every
    // second, the two blinking ones.
    static void clocks(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            tick(frmmen(), "timbackup");
            tick(frmmen(), "Timer1");
            tick(frmmen(), "timpb");
        }
    }
};

class EmptySettingsTest : public SettingsDay, public ::testing::WithParamInterface<EmptyRow> {};

TEST_P(EmptySettingsTest, TheDayGoesOnWithoutAnErrorBox) {
    const EmptyRow& row = GetParam();
    // one statement at a time
    std::string sql = row.sql;
    for (std::size_t end; !sql.empty(); sql = end == std::string::npos ? "" : sql.substr(end + 1)) {
        end = sql.find(';');
        database::conn().execute(sql.substr(0, end));
    }

    auto& login = FRMLOGIN();
    login.Show();
    login.cmbusername.setText("Admin");
    type(login.txtpassword, "Secret1");
    enter(login);
    ASSERT_TRUE(frmmen_loaded()) << ::testing::PrintToString(box_texts());
    clocks(40);

    // every tab of the settings window, then Exit
    when_modal("frmsetting", [](ui::Form&) {
        auto& f = frmsetting();
        for (int page = SettingFrame::PageCompany; page <= SettingFrame::PageBackup; ++page) {
            f.sstab.setTab(page);
            settle();
        }
        click(f.cmdexit);
    });
    click(frmmen().labsetting);
    clocks(5);

    EXPECT_TRUE(ends_program([] { click(frmmen().cmdexit); }));
    EXPECT_EQ(box_texts(), row.boxes);
    EXPECT_EQ(value("SELECT group_concat(in_out) FROM in_out"), "in,Out");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EmptySettingsTest,
    ::testing::Values(
        EmptyRow{"BackupAllEmpty", "INSERT INTO setting_backup DEFAULT VALUES", {}},
        EmptyRow{"BackupOnWithoutATime",
                 "INSERT INTO setting_backup (Backup1, backup2, ens_ask, sell_inv, file_qty, datapath, Auto_bak, "
                 "auto_time, Auto_file) VALUES ('/nowhere', '', '2 - No', '2 - No', '0', '', '1 - Yes', NULL, '1')",
                 {}},
        EmptyRow{"BackupAnswersEmptyTimeLater",
                 "INSERT INTO setting_backup (Backup1, auto_time) VALUES ('/nowhere', '23:59:00')", {}},
        EmptyRow{"ShopDetailsAllEmpty", "DELETE FROM Setting_detals; INSERT INTO Setting_detals DEFAULT VALUES", {}},
        EmptyRow{"GeneralAllEmpty", "INSERT INTO setting_genaral DEFAULT VALUES", {}},
        EmptyRow{"PrintersAllEmpty", "INSERT INTO setting_print DEFAULT VALUES", {kSetPrinter}},
        EmptyRow{"TaxAllEmpty", "INSERT INTO setting_tax DEFAULT VALUES", {}},
        EmptyRow{"LettersAllEmpty", "INSERT INTO setting_Charcter DEFAULT VALUES", {}},
        EmptyRow{"NumbersAllEmpty", "INSERT INTO setting_numer DEFAULT VALUES", {}},
        EmptyRow{"UsersWithEmptyRows",
                 "INSERT INTO setting_username (username) VALUES ('User1'); "
                 "INSERT INTO setting_username DEFAULT VALUES",
                 {}},
        EmptyRow{"EveryTableAtOnce",
                 "DELETE FROM Setting_detals; INSERT INTO Setting_detals DEFAULT VALUES; "
                 "INSERT INTO setting_backup DEFAULT VALUES; INSERT INTO setting_genaral DEFAULT VALUES; "
                 "INSERT INTO setting_print DEFAULT VALUES; INSERT INTO setting_tax DEFAULT VALUES; "
                 "INSERT INTO setting_Charcter DEFAULT VALUES; INSERT INTO setting_numer DEFAULT VALUES; "
                 "INSERT INTO setting_username DEFAULT VALUES",
                 {kSetPrinter}}),
    [](const ::testing::TestParamInfo<EmptyRow>& info) { return std::string(info.param.what); });

// ---- a day's documents over settings left empty ------------------------------

// The newest row of a settings table with every column NULL, as another tool
// may leave it (the shop's one details row emptied in place).
struct NullRow {
    const char* what;
    const char* table;
    const char* sql;  // statements separated by ';'
};
constexpr NullRow kNullRows[] = {
    {"ShopDetails", "Setting_detals",
     "UPDATE Setting_detals SET Code = NULL, Name = NULL, Address1 = NULL, Address2 = NULL, T_No = NULL, "
     "Fax = NULL, Email = NULL, web = NULL"},
    {"General", "setting_genaral", "INSERT INTO setting_genaral DEFAULT VALUES"},
    {"Printers", "setting_print", "INSERT INTO setting_print DEFAULT VALUES"},
    {"Tax", "setting_tax", "INSERT INTO setting_tax DEFAULT VALUES"},
    {"CostLetters", "setting_Charcter", "INSERT INTO setting_Charcter DEFAULT VALUES"},
    {"StartNumbers", "setting_numer", "INSERT INTO setting_numer DEFAULT VALUES"},
    {"Backup", "setting_backup", "INSERT INTO setting_backup DEFAULT VALUES"},
};

struct NullDay {
    std::vector<NullRow> rows;
    bool documents;  // the shop has a sale, goods received and a return already
    std::string name;
};
void PrintTo(const NullDay& d, std::ostream* os) { *os << d.name; }

std::vector<NullDay> null_days() {
    std::vector<NullDay> out;
    for (bool documents : {false, true}) {
        const std::string shop = documents ? "ShopWithDocuments" : "FreshShop";
        for (const NullRow& r : kNullRows) out.push_back({{r}, documents, std::string(r.what) + "_" + shop});
        out.push_back({{std::begin(kNullRows), std::end(kNullRows)}, documents, "EveryTable_" + shop});
    }
    return out;
}

class NullSettingsDay : public SettingsDay, public ::testing::WithParamInterface<NullDay> {
protected:
    void SetUp() override {
        SettingsDay::SetUp();
        // the shop as its set-up and its owner leave it: rights, start
        // numbers, tax, letters, options, a customer, a supplier, an item
        add_rights("Admin", 1, "3 - Save");
        database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                    "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                    "VALUES ('00001', '00001', '00001', '00001', '00101', '00001', '00001')");
        database::conn().exec(
            "INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES ('1', '10', '', '', '10')");
        database::conn().exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                    "VALUES ('A','B','C','D','E','F','G','H','I','J','2026/01/01','09:00:00')");
        database::conn().exec("INSERT INTO setting_genaral (sele_money, line1, line2) VALUES ('NO', 'Thank you', '')");
        database::conn().exec("INSERT INTO new_custem1 (custem_code, newcustem) VALUES ('00001', 'Cash Customer')");
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00001', 'Acme')");
        add_stock("00101", "Rice 5kg", "0", "0", "80");
    }

    // The earlier documents of a shop that has traded: goods received
    // 00001 (10 at 50), a sale 00001 (1) and a sales return 00001 (1 of it),
    // as their postings leave them.
    void earlier_documents() {
        database::conn().exec(
            "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
            "sell_cost, total_qty, total_amount, [date], [time]) "
            "VALUES ('00001', '00001', '00101', 'FA.AA', 10, 50, 80, 10, 500, '2026/12/10', '09:00:00')");
        database::conn().exec("INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) "
                    "VALUES ('00001', '00101', 10, 50, 80)");
        database::conn().exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                    "net_sale_amount, gross_sell, total_qty, [date], [time]) "
                    "VALUES ('00001', '00001', '00101', 1, 80, 80, 80, 80, 1, '2026/12/11', '10:00:00')");
        database::conn().exec(
            "INSERT INTO seles_return (seles_return_code, cus_code, item_code, rtn_qty, [date], [time]) "
            "VALUES ('00001', '00001', '00101', 1, '2026/12/11', '11:00:00')");
        database::conn().exec("UPDATE stock1 SET Qty = 10, cost_price = 50 WHERE Item_code = '00101'");
    }

    static void run(const std::string& statements) {
        std::string sql = statements;
        for (std::size_t end; !sql.empty(); sql = end == std::string::npos ? "" : sql.substr(end + 1)) {
            end = sql.find(';');
            database::conn().execute(sql.substr(0, end));
        }
    }
};

// Every window of a shop's day reads the settings it needs with their
// columns left empty as empty, with the default an empty setting has (no
// cost letters: the costs shown "-", said once per window; no start number:
// 00001; no tax; no printer: said at the login), and stores its document.
TEST_P(NullSettingsDay, TheDaysDocumentsAreStored) {
    const NullDay& day = GetParam();
    if (day.documents) earlier_documents();
    bool letters_empty = false, printers_empty = false;
    for (const NullRow& r : day.rows) {
        run(r.sql);
        letters_empty = letters_empty || std::string(r.what) == "CostLetters";
        printers_empty = printers_empty || std::string(r.what) == "Printers";
    }
    const std::string number = day.documents ? "00002" : "00001";

    auto& login = FRMLOGIN();
    login.Show();
    login.cmbusername.setText("Admin");
    type(login.txtpassword, "Secret1");
    enter(login);
    ASSERT_TRUE(frmmen_loaded()) << ::testing::PrintToString(box_texts());
    clocks(5);
    when_modal("frmsetting", [](ui::Form&) {
        auto& f = frmsetting();
        for (int page = SettingFrame::PageCompany; page <= SettingFrame::PageBackup; ++page) {
            f.sstab.setTab(page);
            settle();
        }
        click(f.cmdexit);
    });
    click(frmmen().labsetting);
    std::vector<std::string> said;
    if (printers_empty) said.push_back(kSetPrinter);
    EXPECT_EQ(box_texts(), said);

    // goods received: a line of the item, saved
    when_modal("frmPurchase_Supply", [&](ui::Form&) {
        auto& f = frmPurchase_Supply();
        EXPECT_EQ(f.labpuchase_supplier.Caption(), number);
        if (f.cmbcode.Text() != "00001") pick(f.cmbcode, "00001");
        focus(f.txtitemcode);
        type(f.txtitemcode, "00101");
        enter(f);
        for (const char* typed : {"5", "50", "80"}) {
            type(f, typed);
            enter(f);
        }
        EXPECT_EQ(f.lvpuchase.Count(), 1) << ::testing::PrintToString(box_texts());
        click(f.cmdsave);
        EXPECT_EQ(f.lvpuchase.Count(), 0) << ::testing::PrintToString(box_texts());
        click(f.cmdexit);
    });
    click(frmmen().Picture3);
    EXPECT_EQ(value("SELECT group_concat(item_code || '|' || pur_qty || '|' || cost_code) FROM purchase "
                    "WHERE purchse_code = '" + number + "'"),
              letters_empty ? "00101|5|" : "00101|5|FA.AA");
    if (letters_empty) said.push_back(kNoCostLetters);

    // a sale: the item typed shows its line; saved under the next number
    when_modal("frmseles", [&](ui::Form&) {
        auto& f = frmseles();
        EXPECT_EQ(f.labseles_invoice.Caption(), number);
        type(f.txtitemcode, "00101");
        enter(f);
        EXPECT_EQ(f.labavg_cost.Caption(), letters_empty ? "-" : "FA.AA");  // 50.00
        type(f.txtsell_qty, "2");
        enter(f);
        EXPECT_EQ(f.lvseles.Count(), 1) << ::testing::PrintToString(box_texts());
        click(f.cmdsave);
        EXPECT_EQ(f.lvseles.Count(), 0) << ::testing::PrintToString(box_texts());
        click(f.cmdexit);
    });
    click(frmmen().Picture1);
    EXPECT_EQ(value("SELECT group_concat(sales_invoice || '|' || item || '|' || sale_qty) FROM sale_invoice "
                    "WHERE sales_invoice = '" + number + "'"),
              number + "|00101|2");
    if (letters_empty) said.push_back(kNoCostLetters);

    // a return of one of the two sold
    when_modal("frmsell_return", [&](ui::Form&) {
        auto& f = frmsell_return();
        EXPECT_EQ(f.labsell_return.Caption(), number);
        focus(f.txtitemcode);
        type(f.txtitemcode, "00101");
        enter(f);  // the newest invoice that sold it
        EXPECT_EQ(f.TXTseles_SUPPY.Text(), number);
        enter(f);
        f.TXTRTN_QTY.setText("");
        type(f.TXTRTN_QTY, "1");
        enter(f);
        EXPECT_EQ(f.lvseles_return.Count(), 1) << ::testing::PrintToString(box_texts());
        click(f.cmdsave);
        EXPECT_EQ(f.lvseles_return.Count(), 0) << ::testing::PrintToString(box_texts());
        click(f.cmdexit);
    });
    click(frmmen().Picture2);
    EXPECT_EQ(value("SELECT group_concat(item_code || '|' || rtn_qty) FROM seles_return "
                    "WHERE seles_return_code = '" + number + "'"),
              "00101|1");
    if (letters_empty) said.push_back(kNoCostLetters);
    expect_scripts_used();

    EXPECT_EQ(box_texts(), said);
    EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '00101'"), day.documents ? "14" : "4");

    // the set-up's check names every table's empty columns
    std::ostringstream out, err;
    EXPECT_EQ(db::setup_command({"--check"}, out, err), 1) << err.str();
    for (const NullRow& r : day.rows)
        EXPECT_NE(out.str().find(std::string(r.table) + "\tsrno "), std::string::npos) << r.table << "\n" << out.str();
    EXPECT_TRUE(ends_program([] { click(frmmen().cmdexit); }));
}

INSTANTIATE_TEST_SUITE_P(Tables, NullSettingsDay, ::testing::ValuesIn(null_days()),
                         [](const ::testing::TestParamInfo<NullDay>& info) { return info.param.name; });

}  // namespace

// A whole day in the shop, through the real program: the owner sets the shop
// up and makes two users, the manager enters items, customers and suppliers
// and receives goods from two suppliers, the cashier sells at the counter,
// the owner takes a return of each kind, runs the reports, makes a backup
// and leaves with the exit-time backup. What the windows showed and printed
// is kept and compared at the end with the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/day_shop.h"
#include "e2e/shop_checks.h"
#include "form/core/frmmen.h"
#include "form/stock/frmpb.h"
#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmitem_search.h"
#include "form/masters/frmnew_item.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/purchasing/frmpuchasse_histry.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmday_end.h"
#include "form/reports/frmhouly.h"
#include "form/reports/frmitem_trance_report.h"
#include "form/reports/frmmonth.h"
#include "form/reports/frmothe_report.h"
#include "form/reports/frmpuchase_report.h"
#include "form/reports/frmpur_rtn_report.h"
#include "form/reports/frmsales_return_report.h"
#include "form/reports/frmseles_invoice_report.h"
#include "form/reports/frmsupply_report.h"
#include "form/returns/frmseles_invoice_histry.h"
#include "form/returns/frmsell_return.h"
#include "form/sales/frmmoney.h"
#include "form/sales/frmseles.h"
#include "form/common/cost_code.h"
#include "form/sales/frmseles_copy.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_counter.h"
#include "form/settings/frmbackup.h"
#include "form/settings/frmpermission.h"
#include "form/settings/frmsetting.h"
#include "form/stock/frmitem_inventry.h"
#include "form/stock/frmreoder_item.h"
#include "platform/db/password.h"
#include "platform/report/engine.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/server/server.h"

using namespace testing_support;
using Strings = std::vector<std::string>;

namespace e2e {
namespace {

const std::string kCashierPassword = "till-0412";
const std::string kManagerPassword = "stock-room 9";

// The line of a printed text that holds `part` ("" when none does), its
// trailing blanks cut.
std::string line_of(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    if (at == std::string::npos) return "";
    const auto start = text.rfind('\n', at) + 1;
    std::string line = text.substr(start, text.find('\n', at) - start);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class Day : public ShopDay {
protected:
    // A figure, or a text with figures, as the program shows it on this
    // desktop (the day runs under "C" and under de_DE: same_day_both_locales.sh).
    static std::string fig(const std::string& c_form) { return rt::as_shown(c_form); }
    static Strings figs(Strings texts) {
        for (std::string& t : texts) t = fig(t);
        return texts;
    }
    // A print job as the checks read it: its text with C's marks.
    static report::PrintJob c_form(report::PrintJob job) {
        job.text = rt::as_c(job.text);
        return job;
    }

    // ---- the owner's morning: settings and users -----------------------------------------

    void tab(int page) {
        frmsetting().sstab.setTab(page);
        settle();
    }

    void shop_details() {
        auto& f = frmsetting();
        tab(SettingFrame::PageCompany);
        type(f.txtcode, "S01");
        type(f.txtNAME, "Corner Shop");
        type(f.txtadd1, "12 Market Street");
        type(f.txtadd2, "Riverside");
        type(f.txttno, "011 234 5678");
        type(f.txtemail, "shop@corner.example");
        click(f.cmdsave);
        EXPECT_EQ(frmmen().labname.Caption(), "Corner Shop");
    }

    // The numbers the shop starts from are those set-up wrote.
    void start_numbers_as_set_up() {
        auto& f = frmsetting();
        tab(SettingFrame::PageNumbers);
        EXPECT_EQ((Strings{f.txtsales_invoice.Text(), f.txtsales_return.Text(), f.txtpuchesesupply.Text(),
                           f.txtpucheses_retun.Text(), f.txtinventry.Text(), f.txtcustomer_code.Text(),
                           f.txtsupplyer_code.Text()}),
                  (Strings{"00001", "00001", "00001", "00001", "00101", "00001", "00001"}));
    }

    // Cost prices are shown in letters: P R O F I T A B L E for 0 to 9.
    void cost_letters() {
        auto& f = frmsetting();
        tab(SettingFrame::PageCostCode);
        ui::ComboBox* boxes[] = {&f.cmb0, &f.cmb1, &f.cmb2, &f.cmb3, &f.cmb4,
                                 &f.cmb5, &f.cmb6, &f.cmb7, &f.cmb8, &f.cmb9};
        const std::string letters = "PROFITABLE";
        for (int d = 0; d < 10; ++d) pick(*boxes[d], std::string(1, letters[std::size_t(d)]));
        click(f.cmbsave_charcter);
    }

    // Tax 5 + 2 + 1 = 8 %, added on top of the prices; the receipt printer,
    // the report printer and the drawer's printer.
    void tax_and_printers() {
        auto& f = frmsetting();
        tab(SettingFrame::PageTaxPrinter);
        pick(f.cmbtax1, "5");
        pick(f.cmbtax2, "2");
        pick(f.cmbtax3, "1");
        EXPECT_EQ(f.labtax_total.Caption(), "8");
        click(f.opttax_calculate);
        click(f.cmdsave_tax);
        pick(f.cmbpos, "POS-80");
        pick(f.cmbreport, "Office-A4");
        pick(f.cmbcash, "POS-80");
        click(f.cmdsave_print);
    }

    // No cash-tender window for now; the receipt's two footer lines.
    void general(const std::string& cash_window) {
        auto& f = frmsetting();
        tab(SettingFrame::PageGeneral);
        pick(f.cmbmoney, cash_window);
        if (f.txtline1.Enabled() && f.txtline1.Text().empty()) {
            type(f.txtline1, "Thank you for shopping");
            type(f.txtline2, "Goods sold are not returned");
        }
        click(f.cmdsave_genaral);
    }

    // Backups into two folders; at exit the program asks for one.
    void backup_options() {
        auto& f = frmsetting();
        tab(SettingFrame::PageBackup);
        click(f.optbp1);
        f.Dir1.setPath(bak1_);  // the user opens the folder
        click(f.optbp2);
        f.Dir1.setPath(bak2_);
        EXPECT_EQ(f.labbackup1.Caption(), bak1_);
        EXPECT_EQ(f.labbackup2.Caption(), bak2_);
        pick(f.cmbend_ask, "1 - Yes");
        pick(f.cmbsell, "2 - No");
        click(f.cmdsave_backup);
    }

    // A user made on the Security tab, his rights set in the rights editor
    // that the save opens: `display` for every display/save right by row
    // (1..21, as the editor lists them), `print` for every print right.
    void make_user(const std::string& user, const std::string& password, const std::string& name,
                   const std::vector<std::string>& display, const std::string& print) {
        auto& f = frmsetting();
        tab(SettingFrame::PageSecurity);
        pick(f.cmbusername, user);
        EXPECT_EQ(f.cmdsaves.Caption(), "Save");
        type(f.txtpassward, password);
        type(f.txtpassward1, password);
        type(f.txtusername, name);
        when_modal("frmpermission", [&](ui::Form&) {
            auto& p = frmpermission();
            EXPECT_EQ(p.cmbuser.Text(), user);
            EXPECT_FALSE(p.cmdend.Enabled());  // Exit only after the save
            ui::ComboBox* dis[] = {&p.cmbse,  &p.cmbser, &p.cmbp,    &p.cmbpr,  &p.cmbnii, &p.cmbnc,      &p.cmbns,
                                   &p.cmbrde, &p.cmbrme, &p.cmbrii,  &p.cmbrc,  &p.cmbrs,  &p.cmbrsi,     &p.cmbrsr,
                                   &p.cmbrps, &p.cmbrpr, &p.cmbrroi, &p.cmbrit, &p.cmbrgp, &p.cmbsetting, &p.cmbbackup};
            for (std::size_t i = 0; i < std::size(dis); ++i) pick(*dis[i], display[i]);
            ui::ComboBox* prn[] = {&p.cmbse1,  &p.cmbser1,  &p.cmbp1,   &p.cmbpr1,  &p.cmbrde1, &p.cmbrme1,
                                   &p.cmbrii1, &p.cmbrc1,   &p.cmbrs1,  &p.cmbrsi1, &p.cmbrsr1, &p.cmbrps1,
                                   &p.cmbrpr1, &p.cmbrroi1, &p.cmbrit1, &p.cmbrgp1};
            for (ui::ComboBox* b : prn) pick(*b, print == "yes" ? 0 : 1);
            click(p.cmdsave);
            EXPECT_TRUE(p.cmdend.Enabled());
            click(p.cmdend);
        });
        click(f.cmdsaves);
        EXPECT_TRUE(db::verify_password(value("SELECT password FROM setting_username WHERE username = '" + user + "'"),
                                        password));
    }

    void owners_morning() {
        at(7, 55);
        start_program("Admin", admin_password_);
        // a new shop has no printer set: the main window says so
        EXPECT_EQ(box_texts(), Strings{"Please Set Printe Setting\nin Settings, on the Tax and Printer Set tab (Save Print)"});
        ui::clear_shown_boxes();
        from_menu(frmmen().labsetting, "frmsetting", [&](ui::Form&) {
            shop_details();
            start_numbers_as_set_up();  // the cost-code letters wait for the afternoon
            tax_and_printers();
            general("NO");
            backup_options();
            // the cashier sells and takes sales returns, and sees nothing else
            Strings cashier(21, "1 - No Display");
            cashier[0] = cashier[1] = "3 - Save";
            cashier[20] = "1 - No Display";
            make_user("User1", kCashierPassword, "Nimal Perera", cashier, "yes");
            // the manager runs the stock and every report; no settings
            Strings manager(21, "2 - Display");
            for (int i = 0; i < 7; ++i) manager[std::size_t(i)] = "3 - Save";
            manager[0] = manager[1] = "2 - Display";
            manager[19] = "1 - No Display";
            make_user("User2", kManagerPassword, "Kamala Silva", manager, "yes");
            click(frmsetting().cmdexit);
        });
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(count("Setting_detals"), 1);
        EXPECT_EQ(value("SELECT pos || '|' || report || '|' || cash FROM setting_print ORDER BY srno DESC"),
                  "POS-80|Office-A4|POS-80");
        EXPECT_EQ(value("SELECT tax_vaile || '|' || total_tax FROM setting_tax ORDER BY srno DESC"), "1|8");
        EXPECT_EQ(count("setting_Charcter"), 0);
        EXPECT_EQ(count("setting_numer"), 1);
        EXPECT_EQ(value("SELECT count(DISTINCT username) FROM pre_dis"), "3");
        at(8, 10);
        exit_program(false);  // no backup of an empty shop
    }

    // ---- the manager: masters and goods received -------------------------------------------

    struct Item {
        std::string code, name, rol, ro, cost, sell;
    };
    const std::vector<Item> items_ = {{"00101", "Soap 100g", "5", "20", "50", "80"},
                                      {"00102", "Rice 5kg", "2", "10", "400", "500"},
                                      {"00103", "Tea 100g", "25", "30", "20", "30"},
                                      {"00104", "Sugar 1kg", "5", "25", "100", "120"}};

    void enter_items() {
        from_menu(frmmen().cmdinventry, "frmnew_item", [&](ui::Form&) {
            auto& f = frmnew_item();
            EXPECT_TRUE(f.cmdsave.Enabled());
            for (const Item& i : items_) {
                EXPECT_EQ(f.txtitem_code.Text(), i.code);
                type(f.txtnew_item, i.name);
                enter(f);
                type(f.txtrol_qty, i.rol);
                enter(f);
                type(f.txtro_qty, i.ro);
                enter(f);
                f.txtcost_rate.setText("");
                type(f.txtcost_rate, i.cost);
                enter(f);
                type(f.txtsell_rate, i.sell);
                enter(f);
            }
            EXPECT_EQ(f.labcount.Caption(), "4");
            click(f.cmdsave);
            EXPECT_EQ(f.lvitem.Count(), 4);
            click(f.cmdexit);
        });
        for (const Item& i : items_) day_.stock[i.code] = 0;
        EXPECT_EQ(column("SELECT Item_code || '|' || New_item || '|' || Cost_rate || '|' || Sell_rate FROM new_item1 "
                         "ORDER BY srno"),
                  (Strings{"00101|Soap 100g|50|80", "00102|Rice 5kg|400|500", "00103|Tea 100g|20|30",
                           "00104|Sugar 1kg|100|120"}));
        EXPECT_EQ(column("SELECT Item_code || '|' || Qty FROM stock1 ORDER BY srno"),
                  (Strings{"00101|0", "00102|0", "00103|0", "00104|0"}));
    }

    // One party typed into the entry boxes and taken with Enter after each.
    static void enter_party(ui::Form& f, ui::TextBox& name, ui::TextBox& phone, const std::string& n,
                            const std::string& address, const std::string& city, const std::string& tel) {
        type(name, n);
        enter(f);
        type(f, address);
        enter(f);
        type(f, city);
        enter(f);
        EXPECT_EQ(f.ActiveControl(), &phone);
        type(phone, tel);
        enter(f);
    }

    void enter_customers_and_suppliers() {
        from_menu(frmmen().cmdcustomer, "frmcustem", [&](ui::Form&) {
            auto& f = frmcustem();
            EXPECT_EQ(f.txtcus_code.Text(), "00001");
            enter_party(f, f.txtnew_customer, f.txttelephon_no, "Cash Customer", "", "", "");
            enter_party(f, f.txtnew_customer, f.txttelephon_no, "Alice Fernando", "5 Lake Road", "Kandy",
                        "081 222 333");
            enter_party(f, f.txtnew_customer, f.txttelephon_no, "Bob Jayasuriya", "7 Hill Street", "Galle", "");
            click(f.cmdsave);
            click(f.cmdexit);
        });
        from_menu(frmmen().cmdsupplier, "frmSupplier", [&](ui::Form&) {
            auto& f = frmSupplier();
            EXPECT_EQ(f.txtsup_code.Text(), "00001");
            enter_party(f, f.txtnew_Supplier, f.txttelephon_no, "Acme Traders", "3 Dock Road", "Colombo",
                        "011 555 0101");
            enter_party(f, f.txtnew_Supplier, f.txttelephon_no, "Best Goods", "", "", "");
            click(f.cmdsave);
            click(f.cmdexit);
        });
        EXPECT_EQ(column("SELECT custem_code || '|' || newcustem FROM new_custem1 ORDER BY srno"),
                  (Strings{"00001|Cash Customer", "00002|Alice Fernando", "00003|Bob Jayasuriya"}));
        EXPECT_EQ(column("SELECT supplier_code || '|' || supplier_name FROM supplier1 ORDER BY srno"),
                  (Strings{"00001|Acme Traders", "00002|Best Goods"}));
    }

    struct Line {
        std::string code, qty, cost, sell;
    };
    // One goods-received note: the supplier picked, the lines entered,
    // saved (and printed).
    void receive(const std::string& supplier, const std::vector<Line>& lines, bool print) {
        from_menu(frmmen().Picture3, "frmPurchase_Supply", [&](ui::Form&) {
            auto& f = frmPurchase_Supply();
            const std::string number = f.labpuchase_supplier.Caption();
            if (f.cmbcode.Text() != supplier) pick(f.cmbcode, supplier);
            for (const Line& l : lines) {
                focus(f.txtitemcode);
                type(f.txtitemcode, l.code);
                enter(f);
                type(f, l.qty);
                enter(f);
                type(f, l.cost);
                enter(f);
                type(f, l.sell);
                enter(f);
            }
            ASSERT_EQ(f.lvpuchase.Count(), int(lines.size()));
            day_.shown["purchase " + number + " total"] = f.labtotal_puchase.Caption();
            click(print ? f.cmdsave_print : f.cmdsave);
            EXPECT_EQ(f.lvpuchase.Count(), 0) << last_box_text();
            day_.documents["purchase"].push_back(number);
            for (const Line& l : lines) day_.stock[l.code] += rt::cdbl(l.qty);
            click(f.cmdexit);
        });
    }

    void managers_morning() {
        at(8, 20);
        start_program("User2", kManagerPassword);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        enter_items();
        enter_customers_and_suppliers();
        at(8, 40);
        receive("00001", {{"00101", "20", "50", "80"}, {"00102", "10", "400", "500"}, {"00103", "30", "20", "30"}},
                false);
        at(8, 55);
        const std::size_t jobs_before = report::printed_jobs().size();
        receive("00002", {{"00101", "10", "55", "85"}, {"00104", "25", "100", "120"}}, true);
        // the goods-received note went to the report printer
        ASSERT_EQ(report::printed_jobs().size(), jobs_before + 1);
        const report::PrintJob& note = report::printed_jobs().back();
        EXPECT_EQ(note.report_file, "D:\\tavrin\\Report\\purchase_a.rpt");
        for (const char* text : {"Best Goods", "Soap 100g", "Sugar 1kg", "3,050.00"})
            EXPECT_NE(note.text.find(fig(text)), std::string::npos) << text << "\n" << note.text;
        EXPECT_EQ(day_.shown["purchase 00001 total"], fig("5,600.00 "));
        EXPECT_EQ(day_.shown["purchase 00002 total"], fig("3,050.00 "));
        EXPECT_EQ(column("SELECT Item_code || '|' || Qty || '|' || cost_price || '|' || sell_price FROM stock1 "
                         "ORDER BY srno"),
                  (Strings{"00101|30|55|85", "00102|10|400|500", "00103|30|20|30", "00104|25|100|120"}));
        // no cost-code letters yet: the lines went in with empty codes, and
        // each goods-received window said once which setting to save
        EXPECT_EQ(column("SELECT item_code || '|' || cost_code FROM purchase ORDER BY srno"),
                  (Strings{"00101|", "00102|", "00103|", "00101|", "00104|"}));
        EXPECT_EQ(box_texts(), Strings(2, kNoCostLetters));
        ui::clear_shown_boxes();
        EXPECT_EQ(column("SELECT puchase_code || '|' || item_code || '|' || pur_qty || '|' || pur_cost "
                         "FROM stock_replas ORDER BY srno"),
                  (Strings{"00001|00101|20|50", "00001|00102|10|400", "00001|00103|30|20", "00002|00101|10|55",
                           "00002|00104|25|100"}));
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        at(9, 0);
        exit_program(false);
    }

    // ---- the cashier at the counter ---------------------------------------------------------

    static void sell(ui::Form& f, ui::TextBox& code, ui::TextBox& qty, const std::string& item, const std::string& q) {
        type(code, item);
        enter(f);  // the lookup; the quantity box proposes 1
        type(qty, q);
        enter(f);
    }
    void sell(const std::string& item, const std::string& q) {
        auto& f = frmseles();
        sell(f, f.txtitemcode, f.txtsell_qty, item, q);
    }
    std::vector<std::string> cart() {
        Strings out;
        auto& lv = frmseles().lvseles;
        for (int i = 1; i <= lv.Count(); ++i)
            out.push_back(lv.Item(i).Text() + "|" + lv.Item(i).SubItem(2) + "|" + lv.Item(i).SubItem(3) + "|" +
                          lv.Item(i).SubItem(4));
        return out;
    }
    // The totals the sale window shows: total, tax, gross, discount, net.
    Strings totals() {
        auto& f = frmseles();
        return {f.labtotal_sale_amount.Caption(), f.labtax_amount.Caption(), f.labgross_sale_amount.Caption(),
                f.lablass_discount.Text(), f.labnet_sale_amount.Caption()};
    }
    void sold(const std::string& number, const std::vector<std::pair<std::string, double>>& lines,
              const std::string& net) {
        day_.documents["invoice"].push_back(number);
        day_.invoice_net[number] = net;
        for (const auto& [code, q] : lines) day_.stock[code] -= q;
    }

    void cashiers_morning() {
        at(9, 5);
        start_program("User1", kCashierPassword);
        EXPECT_TRUE(boxes().empty()) << last_box_text();

        // the first sale: the walk-in customer, saved directly
        from_menu(frmmen().Picture1, "frmseles", [&](ui::Form&) {
            auto& f = frmseles();
            EXPECT_EQ(f.labseles_invoice.Caption(), "00001");
            EXPECT_EQ(f.cmbcustomer.Text(), "Cash Customer");
            sell("00101", "3");
            sell("00102", "1");
            EXPECT_EQ(cart(), figs(Strings{"00101|3|85.00|255.00", "00102|1|500.00|500.00"}));
            EXPECT_EQ(totals(), figs(Strings{"755.00 ", "60.40 ", "815.40 ", "", "815.40 "}));
            click(f.cmdsave);
            EXPECT_TRUE(cart().empty()) << last_box_text();
            sold("00001", {{"00101", 3}, {"00102", 1}}, "815.40");
            EXPECT_EQ(f.labseles_invoice.Caption(), "00002");
            // the first sale of a shop without cost-code letters: the window
            // said once which setting to save, and sold
            EXPECT_EQ(box_texts(), Strings{kNoCostLetters});
            ui::clear_shown_boxes();

            // the second: Alice, with a discount, saved and printed; the
            // soap runs out of its first batch
            at(9, 40);
            pick(f.cmbcode, "00002");
            EXPECT_EQ(f.cmbcustomer.Text(), "Alice Fernando");
            sell("00101", "19");
            // the tea is found by its name in the item search (F1)
            focus(f.txtitemcode);
            when_modal("frmitem_search", [&](ui::Form&) {
                auto& search = frmitem_search();
                type(search.txtitem, "tea");
                ASSERT_EQ(search.lvitem_serch.Count(), 1);
                dbl_click_item(search.lvitem_serch, 1);
            });
            press(f, ui::vbKeyF1);
            EXPECT_EQ(f.txtitemcode.Text(), "00103");
            EXPECT_EQ(f.ActiveControl(), &f.txtsell_qty);
            type(f.txtsell_qty, "5");
            enter(f);
            focus(f.lablass_discount);
            type(f.lablass_discount, "10");
            focus(f.txtitemcode);
            EXPECT_EQ(cart(), figs(Strings{"00101|19|85.00|1,615.00", "00103|5|30.00|150.00"}));
            day_.shown["invoice 00002 totals"] = totals()[4];
            click(f.cmdsave_print);
            EXPECT_TRUE(cart().empty()) << last_box_text();
            sold("00002", {{"00101", 19}, {"00103", 5}}, "1,896.20");
            EXPECT_EQ(drawer_bytes(), "27,112,0,13,10");  // the drawer opened

            // Bob's basket is held while he fetches his wallet
            at(10, 15);
            pick(f.cmbcode, "00003");
            sell("00104", "2");
            sell("00103", "3");
            click(f.cmdtemparly);
            EXPECT_TRUE(cart().empty());
            click(f.cmdexit);
        });
        EXPECT_EQ(day_.shown["invoice 00002 totals"], fig("1,896.20 "));
        // the receipt of the second sale on the receipt printer
        ASSERT_FALSE(report::printed_jobs().empty());
        const report::PrintJob& receipt = report::printed_jobs().back();
        EXPECT_EQ(receipt.printer, "POS-80");
        for (const char* text : {"Corner Shop", "Alice Fernando", "Soap 100g", "Tea 100g", "1,615.00", "150.00",
                                 "1,896.20", "Thank you for shopping"})
            EXPECT_NE(receipt.text.find(fig(text)), std::string::npos) << text << "\n" << receipt.text;
        day_.jobs.push_back(receipt);
        receipts_["00002"] = receipt;
        EXPECT_EQ(count("tempry_save_sales"), 2);

        // the cashier has no right to the settings, the goods received or
        // the reports
        click(frmmen().labsetting);
        click(frmmen().Picture3);
        click(frmmen().cmddayend);
        EXPECT_EQ(box_texts(), (Strings{"No Permission", "No Permission", "No Permission"}));
        ui::clear_shown_boxes();
        at(10, 30);
        exit_program(false);
    }

    // ---- the owner's afternoon: the held sale, the second window, returns ---------------------

    // A save button pressed; the cashier tenders `cash` in the cash-tender
    // window it opens and saves there; the balance it showed is returned.
    std::string tender(ui::CommandButton& save, const std::string& cash, const std::string& net) {
        std::string balance;
        when_modal("frmmoney", [&](ui::Form&) {
            auto& m = frmmoney();
            EXPECT_EQ(m.labNet.Caption(), net);
            type(m.txtcash, cash);
            enter(m);
            balance = m.labbalance.Caption();
            click(m.cmdsave);
        });
        click(save);
        return balance;
    }

    void owners_counter() {
        at(11, 0);
        start_program("Admin", admin_password_);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        // from now on the cash-tender window takes every sale; carrier bags
        // are sold at the counter, outside the stock
        from_menu(frmmen().labsetting, "frmsetting", [&](ui::Form&) {
            general("YES");
            cost_letters();  // as the sale window asked
            auto& f = frmsetting();
            tab(SettingFrame::PageNonItem);
            f.txtitem_code.setText("");
            type(f.txtitem_code, "1");
            enter(f);
            type(f, "Carrier Bag");
            enter(f);
            type(f, "2");
            enter(f);
            type(f, "5");
            enter(f);
            click(f.cmdsave_non);
            click(f.cmdexit);
        });
        EXPECT_EQ(column("SELECT item_code || '|' || item || '|' || cost_price || '|' || sell_price FROM non_item"),
                  Strings{"1|Carrier Bag|2|5"});
        EXPECT_EQ(value("SELECT [0] || [1] || [2] || [3] || [4] || [5] || [6] || [7] || [8] || [9] "
                        "FROM setting_Charcter ORDER BY srno DESC"),
                  "PROFITABLE");

        from_menu(frmmen().Picture1, "frmseles", [&](ui::Form&) {
            auto& f = frmseles();
            // Bob's held basket comes back
            EXPECT_EQ(cart(), figs(Strings{"00104|2|120.00|240.00", "00103|3|30.00|90.00"}));
            EXPECT_EQ(f.cmbcustomer.Text(), "Bob Jayasuriya");
            // the held rows stay until the sale made of them is saved
            EXPECT_EQ(count("tempry_save_sales"), 2);
            const std::string waiting = f.labseles_invoice.Caption();
            EXPECT_EQ(waiting, "00003");

            // meanwhile a walk-in customer is served in the second window
            at(11, 10);
            std::string change2;
            when_modal("frmseles_copy", [&](ui::Form&) {
                auto& s = frmseles_copy();
                EXPECT_EQ(s.labseles_invoice.Caption(), "00003");
                pick(s.cmbcode, "00001");
                sell(s, s.txtitemcode, s.txtsell_qty, "00102", "1");
                EXPECT_EQ(s.labnet_sale_amount.Caption(), fig("540.00 "));
                change2 = tender(s.cmdsave, "1000", fig("540.00"));
            });
            click(f.cmdsell);
            EXPECT_EQ(change2, fig("460.00"));
            sold("00003", {{"00102", 1}}, "540.00");
            EXPECT_EQ(f.labseles_invoice.Caption(), "00004");
            EXPECT_EQ(cart().size(), 2u);  // Bob's basket still waits

            // Bob takes two carrier bags, pays 500 for 367.20 and takes his
            // change and receipt
            at(11, 20);
            type(f.txtitemcode, "1");
            enter(f);
            type(f.txtsell_qty, "2");
            enter(f);
            enter(f);  // the rate box: the line
            EXPECT_EQ(cart(), figs(Strings{"00104|2|120.00|240.00", "00103|3|30.00|90.00", "1|2|5.00|10.00"}));
            EXPECT_EQ(totals(), figs(Strings{"340.00 ", "27.20 ", "367.20 ", "", "367.20 "}));
            const std::string change = tender(f.cmdsave_print, "500", fig("367.20"));
            EXPECT_EQ(change, fig("132.80"));
            sold("00004", {{"00104", 2}, {"00103", 3}}, "367.20");
            EXPECT_TRUE(cart().empty());
            EXPECT_EQ(count("tempry_save_sales"), 0);
            EXPECT_EQ(f.labseles_invoice.Caption(), "00005");
            click(f.cmdexit);
        });
        // Bob's receipt, with the cash he gave and his change
        ASSERT_FALSE(report::printed_jobs().empty());
        const report::PrintJob& receipt = report::printed_jobs().back();
        EXPECT_EQ(receipt.printer, "POS-80");
        for (const char* text :
             {"Bob Jayasuriya", "Sugar 1kg", "Tea 100g", "Carrier Bag", "367.20", "500.00", "132.80"})
            EXPECT_NE(receipt.text.find(fig(text)), std::string::npos) << text << "\n" << receipt.text;
        day_.jobs.push_back(receipt);
        receipts_["00004"] = receipt;
        EXPECT_EQ(column("SELECT seles_invoice || '|' || cash || '|' || balance FROM seles_money ORDER BY srno"),
                  (Strings{"00003|1000|460", "00004|500|132.8"}));
    }

    // Alice brings back two soaps of her invoice 00002;
    // three sugars go back to Best Goods from their delivery 00002.
    void returns() {
        at(14, 0);
        from_menu(frmmen().Picture2, "frmsell_return", [&](ui::Form&) {
            auto& f = frmsell_return();
            EXPECT_EQ(f.labsell_return.Caption(), "00001");
            focus(f.txtitemcode);
            type(f.txtitemcode, "00101");
            enter(f);  // the newest invoice that sold it
            EXPECT_EQ(f.TXTseles_SUPPY.Text(), "00002");
            EXPECT_EQ(f.labcustem.Caption(), " Alice Fernando");
            enter(f);
            f.TXTRTN_QTY.setText("");
            type(f.TXTRTN_QTY, "2");
            enter(f);
            ASSERT_EQ(f.lvseles_return.Count(), 1) << last_box_text();
            day_.shown["sales return 00001 net"] = f.labnet_amount.Caption();
            day_.shown["sales return 00001 rate"] = f.lvseles_return.Item(1).SubItem(4);
            click(f.cmdsave_print);
            EXPECT_EQ(f.lvseles_return.Count(), 0) << last_box_text();
            EXPECT_EQ(f.labsell_return.Caption(), "00002");
            ASSERT_FALSE(report::printed_jobs().empty());
            day_.jobs.push_back(report::printed_jobs().back());
            // the invoice history: one row per invoice, the return against
            // Alice's summed on it; a click shows that invoice's receipt
            when_modal("frmseles_invoice_histry", [&](ui::Form&) {
                auto& h = frmseles_invoice_histry();
                Strings rows;
                for (int i = 1; i <= h.lvseles.Count(); ++i)
                    rows.push_back(h.lvseles.Item(i).Text() + "|" + h.lvseles.Item(i).SubItem(8) + "|" +
                                   h.lvseles.Item(i).SubItem(9));
                EXPECT_EQ(rows, figs(Strings{"00001|815.40|.00", "00002|1,896.20|182.64", "00003|540.00|.00",
                                         "00004|367.20|.00"}));
                click_item(h.lvseles, 4);
                close_previews();
                click(h.cmdexit);
            });
            click(f.cmdseles_history);
            const report::PrintJob& copy = report::printed_jobs().back();
            EXPECT_NE(copy.text.find("Invoice: 00004"), std::string::npos) << copy.text;
            receipts_["00004 from the history"] = copy;
            click(f.cmdexit);
        });
        day_.documents["sales return"].push_back("00001");
        day_.stock["00101"] += 2;

        at(14, 30);
        from_menu(frmmen().cmdpuchase_return, "frmpuchase_return", [&](ui::Form&) {
            auto& f = frmpuchase_return();
            EXPECT_EQ(f.labpuchase_return.Caption(), "00001");
            focus(f.txtitemcode);
            type(f.txtitemcode, "00104");
            enter(f);  // the newest delivery of it
            EXPECT_EQ(f.TXTPUR_SUPPY.Text(), "00002");
            enter(f);
            f.TXTRTN_QTY.setText("");
            type(f.TXTRTN_QTY, "3");
            enter(f);
            ASSERT_EQ(f.lvpuchase_return.Count(), 1) << last_box_text();
            day_.shown["purchase return 00001 net"] = f.labnet_amount.Caption();
            click(f.cmdsave_print);
            EXPECT_EQ(f.lvpuchase_return.Count(), 0) << last_box_text();
            // the purchase history: one row per delivery, the return summed
            // on the one it came from
            when_modal("frmpuchasse_histry", [&](ui::Form&) {
                auto& h = frmpuchasse_histry();
                Strings rows;
                for (int i = 1; i <= h.lvpuchase_histry.Count(); ++i)
                    rows.push_back(h.lvpuchase_histry.Item(i).Text() + "|" + h.lvpuchase_histry.Item(i).SubItem(1) +
                                   "|" + h.lvpuchase_histry.Item(i).SubItem(4) + "|" +
                                   h.lvpuchase_histry.Item(i).SubItem(5) + "|" + h.lvpuchase_histry.Item(i).SubItem(6));
                EXPECT_EQ(rows, figs(Strings{"00001| Acme Traders|5,600.00 |60     |.00 ",
                                         "00002| Best Goods|3,050.00 |35     |300.00 "}));
                click(h.cmdexit);
            });
            click(f.cmdpuchase_history);
            click(f.cmdexit);
        });
        day_.documents["purchase return"].push_back("00001");
        day_.stock["00104"] -= 3;
        EXPECT_EQ(day_.shown["purchase return 00001 net"], fig("300.00 "));
        ASSERT_FALSE(report::printed_jobs().empty());
        const report::PrintJob& note = report::printed_jobs().back();
        // the line shows its own amount, 3 x 100.00
        EXPECT_TRUE(ends_with(line_of(note.text, "Sugar 1kg"), fig(" 300.00"))) << note.text;
        EXPECT_NE(note.text.find(fig("Net amount: 300.00")), std::string::npos) << note.text;
        day_.jobs.push_back(note);
        EXPECT_TRUE(boxes().empty()) << last_box_text();
    }

    // ---- the owner's evening: reports, backup, exit --------------------------------------------

    void keep(ui::Form& f, std::initializer_list<ui::Label*> labels) {
        for (ui::Label* l : labels) day_.shown[f.Name() + "." + l->Name()] = l->Caption();
    }
    std::string shown(const std::string& key) { return day_.shown[key]; }

    void reports() {
        at(17, 0);
        from_menu(frmmen().cmddayend, "frmday_end", [&](ui::Form&) {
            auto& f = frmday_end();
            EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 12/12/2026 Saturday");
            keep(f, {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr, &f.labnsq,
                     &f.labnsrq, &f.labnpq, &f.labnprq, &f.labta, &f.labdg, &f.labas, &f.labap, &f.labbsv});
            click(f.cmdprint);
            close_previews();
            when_modal("frmhouly", [&](ui::Form&) {
                auto& h = frmhouly();
                for (const char* slot : {"8a", "10a", "12p", "2p"})
                    for (const char* row : {"labs", "labns", "labnsq", "labta", "labsr", "labp", "labpr"}) {
                        const std::string name = std::string(row) + slot;
                        day_.shown["frmhouly." + name] = h.cell(name).Caption();
                    }
                click(h.cmdexit);
            });
            click(f.cmdhourly);
            click(f.cmdexit);
        });
        ASSERT_FALSE(report::printed_jobs().empty());
        const report::PrintJob day_end = report::printed_jobs().back();
        EXPECT_EQ(day_end.report_file, "D:\\tavrin\\Report\\Day_report.rpt");
        EXPECT_EQ(day_end.printer, "POS-80");
        day_.jobs.push_back(day_end);

        // what the day end showed, as the day's documents give it
        EXPECT_EQ(shown("frmday_end.labs"), fig("3,618.80  "));
        EXPECT_EQ(shown("frmday_end.labp"), fig("8,650.00  "));
        EXPECT_EQ(shown("frmday_end.labpr"), fig("300.00  "));
        EXPECT_EQ(shown("frmday_end.labns"), "4  ");
        EXPECT_EQ(shown("frmday_end.labnsr"), "1  ");
        EXPECT_EQ(shown("frmday_end.labnp"), "2  ");
        EXPECT_EQ(shown("frmday_end.labnpr"), "1  ");
        EXPECT_EQ(shown("frmday_end.labnsq"), "36  ");
        EXPECT_EQ(shown("frmday_end.labnsrq"), "2  ");
        EXPECT_EQ(shown("frmday_end.labnpq"), "95  ");
        EXPECT_EQ(shown("frmday_end.labnprq"), "3  ");
        EXPECT_EQ(shown("frmday_end.labta"), fig("268.80  "));
        EXPECT_EQ(shown("frmday_end.labdg"), fig("10.00  "));
        EXPECT_EQ(shown("frmday_end.labap"), fig("8,350.00  "));
        for (const char* text : {"Corner Shop", "3,618.80", "8,650.00", "12/12/2026"})
            EXPECT_NE(day_end.text.find(fig(text)), std::string::npos) << text << "\n" << day_end.text;
        // by the hour: two invoices between 8 and 10, two between 10 and 12
        EXPECT_EQ(shown("frmhouly.labns8a"), "2");
        EXPECT_EQ(shown("frmhouly.labs8a"), fig("2711.60"));
        EXPECT_EQ(shown("frmhouly.labns10a"), "2");
        EXPECT_EQ(shown("frmhouly.labs10a"), fig("907.20"));

        from_menu(frmmen().cmdmonth_end, "frmmonth", [&](ui::Form&) {
            auto& f = frmmonth();
            keep(f, {&f.labs, &f.labsr, &f.labp, &f.labpr, &f.labns, &f.labnsr, &f.labnp, &f.labnpr, &f.labqs,
                     &f.labqsr, &f.labqp, &f.labqpr, &f.labta, &f.labdg, &f.labas, &f.labap, &f.labscv});
            ui::ListItem today = f.lvmonth.FindItem("12/12/2026");
            EXPECT_TRUE(today);
            if (today) day_.shown["frmmonth.12/12/2026 sales"] = today.SubItem(2);
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_EQ(shown("frmmonth.labs"), fig("3,618.80 "));
        EXPECT_EQ(shown("frmmonth.12/12/2026 sales"), fig("3,618.80"));
        {
            const report::PrintJob& month = report::printed_jobs().back();
            EXPECT_EQ(month.report_file, "D:\\tavrin\\Report\\month_report.rpt");
            const std::string day = line_of(month.text, "12/12/2026 ");
            for (const char* figure : {" 3,618.80 ", " 182.64 ", " 8,650.00 ", " 300.00 ", " 268.80 ", " 3,436.16 "})
                EXPECT_NE(day.find(fig(figure)), std::string::npos) << figure << "\n" << month.text;
            day_.jobs.push_back(month);
        }

        from_menu(frmmen().cmdgross_frofit, "frmGross_Frofit_Report", [&](ui::Form&) {
            auto& f = frmGross_Frofit_Report();
            EXPECT_EQ(f.lvgross.Count(), 4);
            for (int i = 1; i <= f.lvgross.Count(); ++i) gross_listed_.push_back(f.lvgross.Item(i).Text());
            keep(f, {&f.labTotalAmount, &f.labTaxAmount, &f.labGrossAmount, &f.labDiscount, &f.labNetAmount,
                     &f.labSalesReturnAmt, &f.labTotalCost, &f.labGrossFrofit});
            click(f.cmdexit);
        });

        // the document lists, each printed
        from_menu(frmmen().cmdsales_invoices, "frmseles_invoice_report", [&](ui::Form&) {
            auto& f = frmseles_invoice_report();
            keep(f, {&f.labtotal_amount, &f.labtex_amount, &f.labgross_amount, &f.labnet_inv_amount,
                     &f.labseles_retun_amount});
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        {
            // each invoice's own discount and the return against it
            const report::PrintJob& list = report::printed_jobs().back();
            EXPECT_EQ(list.report_file, "D:\\tavrin\\Report\\seles_invoice_inv.rpt");
            for (const char* invoice : {"00001", "00003", "00004"}) {
                const std::string line = line_of(list.text, std::string(" ") + invoice + " ");
                EXPECT_EQ(line.find(fig("10.00")), std::string::npos) << line << "\n" << list.text;
            }
            EXPECT_NE(line_of(list.text, " 00002 ").find(fig(" 10.00 ")), std::string::npos) << list.text;
            EXPECT_TRUE(ends_with(line_of(list.text, " 00002 "), fig(" 182.64"))) << list.text;
            EXPECT_TRUE(ends_with(line_of(list.text, "Invoices: 4"), fig(" 182.64"))) << list.text;
            day_.jobs.push_back(list);
        }
        from_menu(frmmen().cmdsales_returns_report, "frmsales_return_report", [&](ui::Form&) {
            auto& f = frmsales_return_report();
            keep(f, {&f.labtotal_return_amount, &f.labnet_amount, &f.labseles_inv_amount});
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        auto printed_line = [&](const std::string& part) { return line_of(report::printed_jobs().back().text, part); };
        // the return, its refund and quantity, the invoice it came from
        EXPECT_TRUE(ends_with(printed_line("Alice Fernando"),
                              fig("182.64         2 00002       12/12/2026          1,896.20        24")))
            << report::printed_jobs().back().text;
        from_menu(frmmen().cmdpuchase_supply_report, "frmpuchase_report", [&](ui::Form&) {
            auto& f = frmpuchase_report();
            keep(f, {&f.labpuchase_amount, &f.labpuchase_rtn_amount});
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_TRUE(ends_with(printed_line("Acme Traders"),
                              fig("5,600.00          60                                    0.00           0")))
            << report::printed_jobs().back().text;
        EXPECT_TRUE(
            ends_with(printed_line("Best Goods"), fig("3,050.00          35 00001       12/12/2026           300.00           3")))
            << report::printed_jobs().back().text;
        from_menu(frmmen().cmdpuchase_returns_report, "frmpur_rtn_report", [&](ui::Form&) {
            auto& f = frmpur_rtn_report();
            keep(f, {&f.labnet_amount, &f.labpur_amount});
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_TRUE(ends_with(printed_line("Best Goods"),
                              fig("300.00         3 00002       12/12/2026          3,050.00        35")))
            << report::printed_jobs().back().text;
        EXPECT_TRUE(boxes().empty()) << last_box_text();
    }

    // ---- after the day: the database against what was done and shown ----------------------------

    void final_checks() {
        connect();
        // what the day should have left on the shelves
        for (const auto& [code, qty] : day_.stock)
            EXPECT_DOUBLE_EQ(rt::cdbl(value("SELECT Qty FROM stock1 WHERE Item_code = '" + code + "'")), qty)
                << "item " << code << ": stock in stock1 against what the day's documents leave";
        EXPECT_EQ(day_.documents["invoice"], (Strings{"00001", "00002", "00003", "00004"}));
        EXPECT_EQ(column("SELECT DISTINCT sales_invoice FROM sale_invoice ORDER BY srno"), day_.documents["invoice"]);
        for (const auto& [number, net] : day_.invoice_net)
            EXPECT_EQ(value("SELECT net_sale_amount FROM sale_invoice WHERE sales_invoice = '" + number + "'"),
                      rt::num_text(rt::Currency::parse(net).to_double()))
                << "invoice " << number;

        // the same, worked out again from the rows alone, and what the
        // report windows showed against sums over the rows
        using namespace shop_checks;
        auto expect_none = [](const Problems& p, const std::string& what) {
            EXPECT_TRUE(p.empty()) << what << ":\n" << join(p);
        };
        // the checks read what was shown and printed in C form
        Shown shown_c;
        for (const auto& [key, text] : day_.shown) shown_c[key] = rt::as_c(text);
        expect_none(check_database(db_file_), "stock, batches and documents");
        expect_none(check_day_end(db_file_, day_end_shown(shown_c, "2026/12/12")), "day end");
        for (const char* slot : {"8a", "10a", "12p", "2p"})
            expect_none(check_hourly(db_file_, hourly_shown(shown_c, "2026/12/12", slot)),
                        std::string("hourly ") + slot);
        expect_none(check_month_end(db_file_, month_end_shown(shown_c, "2026/12/01", "2026/12/31")), "month end");
        GrossProfitShown gp = gross_profit_shown(shown_c);
        gp.invoices = gross_listed_;
        expect_none(check_gross_profit(db_file_, gp), "gross profit");
        expect_none(check_backup(db_file_, day_.manual_backup), "manual backup");
        expect_none(check_backup(db_file_, day_.exit_backup), "exit backup");
        for (const auto& [name, job] : receipts_)
            expect_none(check_receipt(db_file_, c_form(job), name.substr(0, 5)), "receipt " + name);
    }

    // The next morning the first login files the stock as the day left it
    // under the day: the day end of yesterday and the month end show it.
    void next_morning() {
        rt::set_clock(rt::DateTime{{2026, 12, 13}, {8, 0, 0}});
        start_program("Admin", admin_password_);
        EXPECT_FALSE(frmmen().cmdunbalance.Visible());
        EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
        EXPECT_EQ(column("SELECT [date] || '|' || total_balan_volus FROM total_cost ORDER BY srno DESC LIMIT 1"),
                  Strings{"2026/12/12|6190"});
        from_menu(frmmen().cmddayend, "frmday_end", [&](ui::Form&) {
            auto& f = frmday_end();
            click(f.cmdlastday);
            EXPECT_EQ(f.labdatename.Caption(), "Day End Report for : 12/12/2026 Saturday");
            EXPECT_EQ(f.labbsv.Caption(), shown("frmday_end.labbsv"));
            EXPECT_EQ(f.labs.Caption(), shown("frmday_end.labs"));
            click(f.cmdexit);
        });
        EXPECT_EQ(shown("frmday_end.labbsv"), fig("6,190.00  "));
        from_menu(frmmen().cmdmonth_end, "frmmonth", [&](ui::Form&) {
            auto& f = frmmonth();
            ui::ListItem day = f.lvmonth.FindItem("12/12/2026");
            ASSERT_TRUE(day);
            EXPECT_EQ(day.SubItem(18), fig("6,190.00"));
            click(f.cmdexit);
        });
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        exit_program(false);
    }

    // ---- the next morning, a second till: the office PC on the same shop -----------------------

    // The office PC runs the program on the shop's data source as well (its
    // own connection, its own till). Both show the next invoice number; the
    // office holds a basket and sells the counter's last units first.
    void two_tills() {
        rt::set_clock(rt::DateTime{{2026, 12, 13}, {9, 0, 0}});
        setenv("TAVRIN_TILL", "counter", 1);
        db::Connection office;
        office.open("DSN=" + database::dsn_name);
        office.exec("INSERT INTO tempry_save_sales (seles_inv, code, custem, item_code, item_name, seles_qty, "
                    "seles_rate, amount, till, user_name) "
                    "VALUES ('00005', '00001', 'Walk-in', '00103', 'Tea 100g', '1', '30.00', '30.00', 'office', 'Admin')");
        // the item the counter sells out
        std::string code, left;
        {
            auto rs = office.read("SELECT Item_code, Qty FROM stock1 WHERE Qty >= 2 ORDER BY Qty, srno");
            ASSERT_FALSE(rs.eof());
            code = rs.field("Item_code").text();
            left = rs.field("Qty").currency().text();
        }
        const rt::Currency in_stock = rt::Currency::parse(left);
        auto office_sale = [&](const std::string& number) {
            sale_posting::SaleDocument d;
            d.number = number;
            d.customer = "00001";
            d.lines.push_back({code, "1", "100", "", ""});
            d.discount = "0";
            d.layout = "16";
            d.tag = "sales1_save";
            d.user = "Admin";
            d.date = {2026, 12, 13};
            d.time = {9, 5, 0};
            db::Transaction t(office);
            const std::string saved = sale_posting::post_sale(office, d).number;
            t.commit();
            return saved;
        };

        start_program("Admin", admin_password_);
        from_menu(frmmen().Picture1, "frmseles", [&](ui::Form&) {
            auto& f = frmseles();
            EXPECT_TRUE(cart().empty());  // the office's held basket stays with the office
            EXPECT_EQ(f.labseles_invoice.Caption(), "00005");
            sell(code, left);  // every unit there is
            ASSERT_EQ(cart().size(), 1u) << last_box_text();
            // the office sells one of them first, under the number both show
            EXPECT_EQ(office_sale("00005"), "00005");
            // the counter's save is refused whole with the entry message
            ui::clear_shown_boxes();
            when_modal("frmmoney", [&](ui::Form&) {
                auto& m = frmmoney();
                type(m.txtcash, "100000");
                enter(m);
                click(m.cmdsave);
                close(m);  // the refusal keeps the tender window open
            });
            click(f.cmdsave);
            EXPECT_EQ(box_texts(), Strings{"Minimum Stock Qty ='" + rt::shown_text(in_stock - rt::Currency::parse("1")) + "'"});
            ui::clear_shown_boxes();
            ASSERT_EQ(cart().size(), 1u);  // the cart is kept
            EXPECT_EQ(value("SELECT count(*) FROM sale_invoice WHERE sales_invoice = '00006'"), "0");
            // one unit fewer: saved under the next free number, which the
            // window and the receipt name
            click(f.cmdcancel);
            sell(code, "1");
            when_modal("frmmoney", [&](ui::Form&) {
                auto& m = frmmoney();
                type(m.txtcash, "100000");
                enter(m);
                click(m.cmdsave);
            });
            click(f.cmdsave_print);
            EXPECT_TRUE(cart().empty()) << last_box_text();
            EXPECT_EQ(f.labsaved.Caption(), "Saved as invoice 00006");
            EXPECT_TRUE(f.labsaved.Visible());
            EXPECT_EQ(f.labseles_invoice.Caption(), "00007");
            ASSERT_FALSE(report::printed_jobs().empty());
            EXPECT_EQ(shop_checks::join(shop_checks::check_receipt(db_file_, c_form(report::printed_jobs().back()), "00006")),
                      "");
            EXPECT_EQ(column("SELECT seles_invoice FROM seles_money ORDER BY srno DESC LIMIT 1"), Strings{"00006"});
            click(f.cmdexit);
        });
        EXPECT_EQ(column("SELECT item_code || '|' || till FROM tempry_save_sales"), Strings{"00103|office"});
        EXPECT_EQ(value("SELECT Qty FROM stock1 WHERE Item_code = '" + code + "'"),
                  rt::num_text((in_stock - rt::Currency::parse("2")).to_double()));
        EXPECT_EQ(column("SELECT DISTINCT sales_invoice FROM sale_invoice ORDER BY srno"),
                  (Strings{"00001", "00002", "00003", "00004", "00005", "00006"}));
        EXPECT_EQ(shop_checks::join(shop_checks::check_database(db_file_)), "");
        exit_program(false);
        office.close();
        unsetenv("TAVRIN_TILL");
    }

    std::map<std::string, report::PrintJob> receipts_;
    Strings gross_listed_;

    // The stock lists: the inventory list with its print, the soap's
    // movements, the gross profit print.
    void stock_lists() {
        at(17, 15);
        from_menu(frmmen().cmdinventry_report, "frmitem_inventry", [&](ui::Form&) {
            // the please-wait box closes at its timer's first tick
            if (frmpb_loaded()) tick(frmpb(), "Timer1");
            EXPECT_FALSE(frmpb_loaded());
            auto& f = frmitem_inventry();
            ASSERT_EQ(f.lvitem_i.Count(), 4);
            for (int i = 1; i <= 4; ++i) {
                const std::string code = f.lvitem_i.Item(i).Text();
                EXPECT_DOUBLE_EQ(rt::val(rt::as_c(f.lvitem_i.Item(i).SubItem(2))), day_.stock[code]) << "item " << code;
            }
            keep(f, {&f.labtotal_item, &f.labsih_cost});
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_EQ(shown("frmitem_inventry.labtotal_item"), "4");
        {
            const report::PrintJob& list = report::printed_jobs().back();
            EXPECT_EQ(list.report_file, "D:\\tavrin\\Report\\inventy_item.rpt");
            // every column of each item's line is on the page, up to its reorder level
            for (const Item& i : items_)
                EXPECT_TRUE(ends_with(line_of(list.text, i.name), " " + i.rol)) << i.name << "\n" << list.text;
            day_.jobs.push_back(list);
        }

        from_menu(frmmen().cmditem_transactions, "frmitem_trance_report", [&](ui::Form&) {
            auto& f = frmitem_trance_report();
            type(f.txtcode, "00101");
            enter(f);  // the list is built
            auto& lv = f.lvtitm_trancection;
            // two deliveries, two sales, one return, in time order
            ASSERT_EQ(lv.Count(), 5);
            Strings docs, balance;
            for (int i = 1; i <= lv.Count(); ++i) {
                std::string doc;
                for (int c = 2; c <= 5; ++c) doc += lv.Item(i).SubItem(c);
                docs.push_back(doc);
                balance.push_back(lv.Item(i).SubItem(15));
            }
            EXPECT_EQ(docs, (Strings{"00001", "00002", "00001", "00002", "00001"}));
            // each line keeps the stock in hand its window showed before it
            EXPECT_EQ(balance, (Strings{"0", "20", "30", "27", "8"}));
            click(f.cmdprint);
            close_previews();
            // the soap's cost batches: the first delivery used up, the
            // second holding the ten left
            click(f.cmdprint_last);
            close_previews();
            const report::PrintJob& batches = report::printed_jobs().back();
            EXPECT_EQ(batches.report_file, "D:\\tavrin\\Report\\Stock_detels.rpt");
            EXPECT_TRUE(ends_with(line_of(batches.text, "00002 "), fig(" 10       55.00       85.00"))) << batches.text;
            EXPECT_EQ(line_of(batches.text, "00001 "), "") << batches.text;
            EXPECT_NE(batches.text.find("Batches: 1    Quantity in stock: 10"), std::string::npos) << batches.text;
            day_.jobs.push_back(batches);
            click(f.cmdexit);
        });
        {
            const report::PrintJob& list = report::printed_jobs()[report::printed_jobs().size() - 2];
            EXPECT_EQ(list.report_file, "D:\\tavrin\\Report\\Item_trnstion.rpt");
            // the stock value ends each line (the return's: 8 soaps at 55.00)
            EXPECT_TRUE(ends_with(line_of(list.text, "14:00:00"), fig(" 440.00"))) << list.text;
            day_.jobs.push_back(list);
        }

        // the tea fell below its reorder level of 25
        from_menu(frmmen().cmdreorder, "frmreoder_item", [&](ui::Form&) {
            auto& f = frmreoder_item();
            ASSERT_EQ(f.lvreoder.Count(), 1);
            ui::ListItem tea = f.lvreoder.Item(1);
            Strings row{tea.Text()};
            for (int c = 1; c <= 8; ++c) row.push_back(tea.SubItem(c));
            EXPECT_EQ(row, (Strings{"  00103", "  Tea 100g", "  Acme Traders", "22     ", "12/12/2026", "30     ",
                                    "20  ", "30     ", fig("600.00   ")}));
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        {
            const report::PrintJob& list = report::printed_jobs().back();
            EXPECT_NE(line_of(list.text, "Tea 100g").find("Acme Traders"), std::string::npos) << list.text;
            EXPECT_TRUE(ends_with(line_of(list.text, "Tea 100g"), fig("600.00"))) << list.text;
            day_.jobs.push_back(list);
        }

        // what each customer bought and what each supplier delivered, over
        // the twelve months to today
        auto rows = [](ui::ListView& lv) {
            Strings out;
            for (int i = 1; i <= lv.Count(); ++i)
                out.push_back(lv.Item(i).Text() + "|" + lv.Item(i).SubItem(5) + "|" + lv.Item(i).SubItem(6) + "|" +
                              lv.Item(i).SubItem(7));
            return out;
        };
        from_menu(frmmen().cmdcustomers_report, "frmCustomers_Report", [&](ui::Form&) {
            auto& f = frmCustomers_Report();
            EXPECT_EQ(rows(f.lvcustam), figs(Strings{"00001|1,355.40|112.95|12/12/2026", "00002|1,896.20|158.02|12/12/2026",
                                                 "00003|367.20|30.60|12/12/2026"}));
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_TRUE(ends_with(line_of(report::printed_jobs().back().text, "Alice Fernando"),
                              fig("1,896.20          158.02  12/12/2026")))
            << report::printed_jobs().back().text;
        day_.jobs.push_back(report::printed_jobs().back());
        from_menu(frmmen().cmdsuppliers_report, "frmsupply_report", [&](ui::Form&) {
            auto& f = frmsupply_report();
            EXPECT_EQ(rows(f.lvsupply),
                      figs(Strings{"00001|5,600.00|466.67|12/12/2026", "00002|3,050.00|254.17|12/12/2026"}));
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        EXPECT_TRUE(
            ends_with(line_of(report::printed_jobs().back().text, "Best Goods"), fig("3,050.00          254.17  12/12/2026")))
            << report::printed_jobs().back().text;
        day_.jobs.push_back(report::printed_jobs().back());

        // copies of the receipts of the invoices saved without one
        for (const char* invoice : {"00001", "00003"}) {
            from_menu(frmmen().cmdreport, "frmothe_report", [&](ui::Form&) {
                auto& f = frmothe_report();
                pick(f.cmbsale, invoice);
                click(f.cmdsales);
                click(f.cmdexit);
            });
            const report::PrintJob& copy = report::printed_jobs().back();
            EXPECT_EQ(copy.printer, "POS-80");
            EXPECT_NE(copy.text.find("Invoice: " + std::string(invoice)), std::string::npos) << copy.text;
            receipts_[invoice] = copy;
            day_.jobs.push_back(copy);
        }

        from_menu(frmmen().cmdgross_frofit, "frmGross_Frofit_Report", [&](ui::Form&) {
            auto& f = frmGross_Frofit_Report();
            click(f.cmdprint);
            close_previews();
            click(f.cmdexit);
        });
        {
            const report::PrintJob& list = report::printed_jobs().back();
            // each invoice's line ends with its gross profit; the totals line
            // with the day's; the return of 00002 counts without its tax
            // (182.64 x 1,755.00 / 1,896.20 = 169.04 of what was paid less
            // its tax), as its sales do; its two soaps take back what they
            // cost, the last drawn of the line's 17 @ 50 and 2 @ 55: 110.00
            EXPECT_TRUE(ends_with(line_of(list.text, "Invoices: 4"), fig("1,020.96"))) << list.text;
            EXPECT_TRUE(ends_with(line_of(list.text, "00001 "), fig(" 205.00"))) << list.text;
            EXPECT_TRUE(ends_with(line_of(list.text, "00002 "), fig(" 635.96"))) << list.text;
            day_.jobs.push_back(list);
        }
        EXPECT_TRUE(boxes().empty()) << last_box_text();
    }

    void evening_backup_and_exit() {
        at(17, 30);
        from_menu(frmmen().CMDBACKUP, "frmbackup", [&](ui::Form&) {
            auto& f = frmbackup();
            EXPECT_EQ(f.labbackup1.Caption(), bak1_);
            click(f.cmdbackup1);
            EXPECT_EQ(f.labmessage.Caption(), "backup completely");
            click(f.cmdexit);
        });
        const Strings manual = files(bak1_);
        ASSERT_EQ(manual.size(), 1u);
        day_.manual_backup = bak1_ + "/" + manual[0];
        EXPECT_EQ(files(bak2_), manual);
        // the copy holds what the database held (the log row of the backup
        // itself is written after the copy)
        EXPECT_EQ(shop_checks::join(shop_checks::check_backup(db_file_, day_.manual_backup)), "");

        at(17, 45);
        exit_program(true);
        Strings after = files(bak1_);
        after.erase(std::remove(after.begin(), after.end(), manual[0]), after.end());
        ASSERT_EQ(after.size(), 1u);
        day_.exit_backup = bak1_ + "/" + after[0] + "/" + server::kDataFileName;
        EXPECT_TRUE(std::filesystem::exists(day_.exit_backup));
    }
};

// (named so that `ctest -R e2e` finds it)
using e2eShopDay = Day;

TEST_F(e2eShopDay, AWholeDayInTheShop) {
    owners_morning();
    if (HasFatalFailure()) return;
    managers_morning();
    if (HasFatalFailure()) return;
    cashiers_morning();
    if (HasFatalFailure()) return;
    owners_counter();
    if (HasFatalFailure()) return;
    returns();
    if (HasFatalFailure()) return;
    // the owner again, at the end of the day
    at(16, 55);
    start_program("Admin", admin_password_);
    // the stock and its cost batches agree: no unbalance warning, and no
    // stock-value snapshot dated today or later
    EXPECT_FALSE(frmmen().cmdunbalance.Visible());
    EXPECT_FALSE(frmmen().cmdtotal_value.Visible());
    reports();
    if (HasFatalFailure()) return;
    stock_lists();
    if (HasFatalFailure()) return;
    evening_backup_and_exit();
    if (HasFatalFailure()) return;
    final_checks();
    next_morning();
    if (HasFatalFailure()) return;
    two_tills();
    // for the comparison of the day under two locales
    // (e2e/same_day_both_locales.sh)
    if (const char* file = std::getenv("TAVRIN_DAY_RECORD"); file && !HasFailure()) {
        std::ofstream out(file, std::ios::binary);
        out << day_record();
        ASSERT_TRUE(out.good()) << file;
    }
}

}  // namespace
}  // namespace e2e

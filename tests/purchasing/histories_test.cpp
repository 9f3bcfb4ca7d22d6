// The purchase, supplier and purchase-return histories: listings, the
// returns against each purchase, filters and the document previews.
#include <QTreeView>

#include "form/core/frmmen.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchasse_histry.h"
#include "form/purchasing/frmpurchase_return_histry.h"
#include "form/purchasing/frmsuppl_histry.h"
#include "purchasing_support.h"

using namespace testing_support;
using namespace purchasing_test;

namespace {

// Drives the purchase, supplier and purchase-return history windows against rows written straight
// into the test database, then reads back what their lists, report controls and message boxes
// hold. The fixture first seeds two suppliers, two items and the user's rights, and each test adds
// its purchase and return lines before it shows a window, since listing starts when the window
// opens. A purchase or return is stored as several lines that repeat the document's totals, so
// much of the checking is that one document gives one row and its totals count once. Windows
// opened modally are handled by a callback armed before the click or key that opens them.
class frmsupply_search_standin final : public ui::Form {
public:
    frmsupply_search_standin() : Form("frmsupply_search") {}
    // The two controls the F1 test reads: the history window is expected to have filled the
    // caption and the tooltip by the time the search is up.
    ui::Label labcha{this, "labcha"};
    ui::ListView lvSupplier{this, "lvSupplier"};
};
TAVRIN_FORM(frmsupply_search_standin)
TAVRIN_FORM_DEFINE(frmsupply_search_standin)

class Histories : public PurchasingTest {
protected:
    // The base set-up runs first. The search form is then registered under the name
    // "frmsupply_search", so that F1 in the supplier history opens the small form above and the
    // test can look inside it.
    void SetUp() override {
        PurchasingTest::SetUp();
        ui::register_form("frmsupply_search", +[]() -> ui::Form& { return frmsupply_search_standin(); },
                          &frmsupply_search_standin_loaded);
        numbers("00001");
        letters();
        supplier("00012", "Acme Traders", "12 Main Street", "Townsville");
        // This supplier has no address, unlike 00012. The preview tests rely on that difference:
        // documents of 00012 use purchase.rpt and purchase_rtn.rpt, those of 00100 use
        // purchase_a.rpt and purchase_rtn1.rpt.
        supplier("00100", "Best Goods", "", "");
        item("101", "Soap");
        item("102", "Rice");
        // The second value is the print right the purchase history obeys and the fourth the one
        // the return history obeys. Tests that turn printing off change just that value to "2 -
        // No".
        rights("3 - Save", "1 - Yes", "3 - Save", "1 - Yes");
    }

    // A return line (its totals repeated on each line).
    void return_row(const std::string& number, const std::string& supplier, const std::string& code,
                    const std::string& purchase, const std::string& qty, const std::string& total,
                    const std::string& net, const std::string& date = "2026/12/06",
                    const std::string& time = "11:00:00", const std::string& total_qty = "") {
        // The bound values follow the column list, not the parameter order: code and purchase come
        // before qty and supplier. An empty total_qty falls back to the line's own qty, which
        // suits a return of one line; a return of several lines must pass its real total, as 00007
        // does below with 4 for 1 + 2 + 1.
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
            "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, sih, avg, [last], [date], [time], "
            "[user]) VALUES (?, ?, ?, ?, 0, ?, 0, ?, ?, ?, 0, 0, 0, ?, ?, 'Clerk')",
            number, code, purchase, qty, supplier, total, total_qty.empty() ? qty : total_qty, net, date, time);
    }

    // The count includes the item's own text, so 7 columns means Text() and SubItem(1) to
    // SubItem(6). Rows are numbered from 1.
    static Strings row(const ui::ListView& lv, int i, int columns) {
        ui::ListItem it = lv.Item(i);
        Strings out{it.Text()};
        for (int c = 1; c < columns; ++c) out.push_back(it.SubItem(c));
        return out;
    }
    static Strings texts(const ui::ListView& lv) {
        Strings out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
};

// ---- purchase history --------------------------------------------------------------------------

TEST_F(Histories, PurchaseHistoryListsTheMonthOnePurchasePerRowWithItsReturns) {
    purchase_row("00008", "00100", "101", "1", "5", "5", "1", "2026/11/30");  // last month
    // Five lines of 2 at 10 make one purchase of 100 with quantity 10, and every line carries
    // those totals. Summing them over the lines would show 500 and 50 instead of 100.00 and 10.
    for (int i = 0; i < 5; ++i) purchase_row("00009", "00012", "101", "2", "10", "100", "10", "2026/12/01", "08:05:00");
    purchase_row("00013", "00100", "102", "1", "7", "7", "1", "2026/12/12", "10:00:00");
    // Return 00001 has two lines, both repeating its net of 100.40. Counted once per return, the
    // purchase shows 100.40 + 50.40 = 150.80; counted per line it would show 251.20.
    return_row("00001", "00012", "101", "00009", "1", "100.40", "100.40");
    return_row("00001", "00012", "101", "00009", "1", "100.40", "100.40");
    return_row("00002", "00012", "101", "00009", "1", "50.40", "50.40");
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    EXPECT_EQ(h.labhname.Caption(), "Corner Shop");
    // The range opens on the first of the month and ends on the 12th, which leaves out the
    // purchase of 30 November and still takes in the one made on the 12th.
    EXPECT_EQ(h.dtdate.date(), (rt::Date{2026, 12, 1}));
    EXPECT_EQ(h.dtdate_to.date(), (rt::Date{2026, 12, 12}));
    ASSERT_EQ(h.lvpuchase_histry.Count(), 2);
    EXPECT_EQ(row(h.lvpuchase_histry, 1, 7),
              (Strings{"00009", " Acme Traders", "01/12/2026", " 08:05:00", "100.00 ", "10     ", "150.80 "}));
    // A purchase with no returns shows a zero amount, written without a leading digit, rather than
    // a blank cell.
    EXPECT_EQ(h.lvpuchase_histry.Item(2).SubItem(6), ".00 ");
    // After loading, the selection is on the last row of the list.
    EXPECT_TRUE(h.lvpuchase_histry.Item(2).Selected());
    EXPECT_EQ(h.txtcustam_code.ToolTipText(), "F1 Custem Search");
    EXPECT_EQ(h.txtcustam_code.ListCount(), 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Histories, PurchaseHistoryNarrowsByNumberAndBySupplier) {
    purchase_row("00013", "00012", "101", "1", "5", "5", "1");
    purchase_row("00020", "00100", "101", "1", "5", "5", "1");
    purchase_row("00031", "00100", "101", "1", "5", "5", "1");
    // This number tells a literal "_" from the SQL wildcard. As a wildcard, "_3" would also find
    // "13" in 00013 and "03" in 00031.
    purchase_row("00_3", "00100", "101", "1", "5", "5", "1");
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    // The box drops the typed letter and keeps "3", which is matched anywhere in the number:
    // 00013, 00031 and 00_3 hold it, 00020 does not.
    type(h.txtpur_supply, "3a");
    EXPECT_EQ(h.txtpur_supply.Text(), "3");
    EXPECT_EQ(texts(h.lvpuchase_histry), (Strings{"00013", "00031", "00_3"}));
    h.txtpur_supply.setText("_3");  // a pasted text: "_" is a character like any other
    EXPECT_EQ(texts(h.lvpuchase_histry), (Strings{"00_3"}));
    h.txtpur_supply.setText("");
    EXPECT_EQ(h.lvpuchase_histry.Count(), 4);

    // Picking a supplier by name also fills in the code box, and the list narrows to that code.
    pick(h.labsupplier, "Acme Traders");
    EXPECT_EQ(h.txtcustam_code.Text(), "00012");
    EXPECT_EQ(texts(h.lvpuchase_histry), (Strings{"00013"}));
    // Enter with a code no supplier has: an empty list, no message
    focus(h.txtcustam_code);
    h.txtcustam_code.setText("00077");
    enter(h);
    EXPECT_EQ(h.lvpuchase_histry.Count(), 0);
    // a date change lists every supplier's purchases of the range
    pick_date(h.dtdate, rt::DateTime{{2026, 12, 1}, {}});
    // The day picked is the one the box already showed, so picking alone is enough to list again,
    // and the unknown code 00077 still in the box no longer narrows the list.
    EXPECT_EQ(h.lvpuchase_histry.Count(), 4);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Histories, PurchaseHistoryPreviewsTheClickedPurchase) {
    purchase_row("00012", "00012", "101", "2", "10", "20", "2");
    // The supplier without an address, so the second click must switch to the other report file.
    purchase_row("00014", "00100", "101", "1", "5", "5", "1");
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    click_item(h.lvpuchase_histry, 1);
    EXPECT_EQ(h.crsele.report_file, "D:\\tavrin\\Report\\purchase.rpt");
    // The number in the formula is the purchase's. It happens to equal the supplier code here; the
    // second click, with 00014 from supplier 00100, tells the two apart.
    EXPECT_EQ(h.crsele.selection_formula, "{purchase.purchse_code} =\"00012\"");
    EXPECT_EQ(h.crsele.formulas.items(),
              (Strings{"com_name='Corner Shop'", "com_add='1 Main St'", "con_cite='Town'", "com_tel='0123'"}));
    EXPECT_EQ(h.crsele.destination, report::Destination::Window);
    EXPECT_TRUE(h.crsele.window_maximized);
    ASSERT_NE(h.crsele.preview_window(), nullptr);
    close_previews();
    click_item(h.lvpuchase_histry, 2);
    EXPECT_EQ(h.crsele.report_file, "D:\\tavrin\\Report\\purchase_a.rpt");
    EXPECT_EQ(h.crsele.selection_formula, "{purchase.purchse_code} =\"00014\"");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Histories, WithoutThePrintRightAClickPreviewsNothing) {
    rights("3 - Save", "2 - No");
    purchase_row("00012", "00012", "101", "2", "10", "20", "2");
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    click_item(h.lvpuchase_histry, 1);
    // The click stops before the report control is touched, so not even the file name is set.
    EXPECT_EQ(h.crsele.report_file, "");
    EXPECT_EQ(h.crsele.preview_window(), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Histories, AClickOnAnEmptyListDoesNothing) {
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    // There is no row under the click to take a document number from, so both windows must return
    // without a message or a preview.
    click(h.lvpuchase_histry);
    auto& r = frmpurchase_return_histry();
    r.Show();
    settle();
    click(r.lvpurchase_rutun);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(h.crsele.report_file, "");
}

// ---- supplier history ----------------------------------------------------------------------------

TEST_F(Histories, SupplierHistoryFromTheGoodsReceivedWindowListsThatSupplierAtOnce) {
    // The lower number has the later date, so an order by number would put this purchase first and
    // fail the check on row 1.
    purchase_row("00020", "00012", "101", "1", "5", "5", "1", "2026/12/08", "09:00:00");
    purchase_row("00021", "00012", "101", "1", "5", "1,250.50", "1", "2026/12/03", "14:30:00");
    purchase_row("00021", "00012", "102", "1", "5", "1,250.50", "1", "2026/12/03", "14:30:00");
    purchase_row("00022", "00100", "101", "1", "5", "5", "1", "2026/12/04", "09:00:00");
    // Two returns against one purchase: the row adds them up, 100.40 + 50.40 = 150.80, but has
    // room for one number and shows the later, 00006.
    return_row("00005", "00012", "101", "00021", "1", "100.40", "100.40");
    return_row("00006", "00012", "101", "00021", "1", "50.40", "50.40");
    login();
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    // Armed before the click, because the click does not come back until the modal window has
    // closed.
    when_modal("frmsuppl_histry", [](ui::Form& w) {
        // The word class is needed: a function of the same name hides the type.
        auto& h = static_cast<class frmsuppl_histry&>(w);
        EXPECT_EQ(h.txtsuppl_code.Text(), "00012");
        EXPECT_EQ(h.labSupplie.Text(), "Acme Traders");
        ASSERT_EQ(h.lvSupplier.Count(), 2);
        // date and time order: the purchase of the 3rd first
        EXPECT_EQ(row(h.lvSupplier, 1, 7),
                  (Strings{"  03/12/2026", " 14:30:00  ", "00021", "1,250.50  ", "00006", "150.80  ",
                           "20261203143000"}));
        // Without returns this window leaves the return number empty and the amount as bare
        // padding, where the purchase history shows ".00 ". The last column is the date and time
        // run together as digits, a key whose text order is also time order.
        EXPECT_EQ(row(h.lvSupplier, 2, 7),
                  (Strings{"  08/12/2026", " 09:00:00  ", "00020", "5.00  ", "", "  ", "20261208090000"}));
        click(h.cmdexit);
    });
    click(f.cmdsuplier_history);
    EXPECT_EQ(ui::modal_log(), (Strings{"frmsuppl_histry"}));
    EXPECT_TRUE(boxes().empty());
}

// A return made against two purchases: each purchase shows what went back
// against it (its own lines' part of the return's net amount), in both
// histories, and the parts add up to the return.
TEST_F(Histories, AReturnAgainstTwoPurchasesIsSharedByItsLines) {
    purchase_row("00020", "00012", "101", "5", "20", "100", "5", "2026/12/08", "09:00:00");
    purchase_row("00021", "00012", "102", "5", "20", "100", "5", "2026/12/09", "09:00:00");
    purchase_row("00022", "00012", "101", "5", "20", "100", "5", "2026/12/10", "09:00:00");
    // Unlike return_row, these lines carry a rate of 20, which gives each line a value to share
    // by: quantity x 20, over the return's total, times its net.
    const auto line = [&](const char* number, const char* code, const char* purchase, const char* qty,
                          const char* adjustment, const char* total, const char* net) {
        database::conn().exec(
            "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, returnmoney, "
            "suppli_code, Rtn_rate, total_amount, total_qty, net_amount, [date], [time], [user]) "
            "VALUES (?, ?, ?, ?, ?, '00012', 20, ?, 3, ?, '2026/12/11', '10:00:00', 'Clerk')",
            number, code, purchase, qty, adjustment, total, net);
    };
    line("00001", "101", "00020", "1", "0", "60", "60");  // 20 of 60 against 00020
    line("00001", "102", "00021", "2", "0", "60", "60");  // 40 against 00021
    // Each line is 2 x 20 = 40 of the total of 80, so its part of the net is 40 / 80 x 76 = 38.
    // The adjustment of 4 is thereby split between the two purchases.
    line("00002", "101", "00022", "2", "4", "80", "76");  // 76 net: 38 and 38
    line("00002", "101", "00020", "2", "4", "80", "76");
    login();
    auto& h = frmpuchasse_histry();
    h.Show();
    settle();
    Strings shown;
    for (int i = 1; i <= h.lvpuchase_histry.Count(); ++i)
        shown.push_back(h.lvpuchase_histry.Item(i).Text() + "|" + h.lvpuchase_histry.Item(i).SubItem(6));
    // 00020 gets 20 from the first return and 38 from the second. Together 58 + 40 + 38 = 136, the
    // same as the two nets, 60 + 76.
    EXPECT_EQ(shown, (Strings{"00020|58.00 ", "00021|40.00 ", "00022|38.00 "}));
    click(h.cmdexit);

    auto& s = frmsuppl_histry();
    // The code is set before Show, so the window lists this supplier as it opens, with no Enter
    // pressed.
    s.txtsuppl_code.setText("00012");
    s.Show();
    settle();
    shown.clear();
    for (int i = 1; i <= s.lvSupplier.Count(); ++i)
        shown.push_back(s.lvSupplier.Item(i).SubItem(2) + "|" + s.lvSupplier.Item(i).SubItem(4) + "|" +
                        s.lvSupplier.Item(i).SubItem(5));
    // 00020 has parts of both returns: the amount covers both, the number shown is the later one,
    // 00002.
    EXPECT_EQ(shown, (Strings{"00020|00002|58.00  ", "00021|00001|40.00  ", "00022|00002|38.00  "}));
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// On a wide screen every column keeps its width: the amounts stay beside
// their rows and the room right of the last column is left blank.
TEST_F(Histories, SupplierHistoryColumnsKeepTheirWidths) {
    purchase_row("00020", "00012", "101", "1", "5", "5", "1");
    for (auto [w, h] : {std::pair{1366, 768}, {1920, 1080}}) {
        SCOPED_TRACE(w);
        // Set before the window is built and shown, so that its layout is worked out for this
        // screen.
        ui::set_screen_size(w, h);
        login();
        auto& s = frmsuppl_histry();
        s.txtsuppl_code.setText("00012");
        s.Show();
        settle();
        auto* tree = dynamic_cast<QTreeView*>(s.lvSupplier.widget());
        ASSERT_NE(tree, nullptr);
        int used = 0;
        // The seventh column, which holds the date and time key, is not measured.
        for (int c = 0; c < 6; ++c) {
            // Qt counts columns from 0 and the list view from 1, hence c + 1. The width in twips
            // is turned into pixels, and adding 0.5 before the cut to int rounds to the nearest
            // pixel.
            EXPECT_EQ(tree->columnWidth(c), int(s.lvSupplier.ColumnWidth(c + 1) / ui::TwipsPerPixel + 0.5f)) << c;
            used += tree->columnWidth(c);
        }
        EXPECT_LT(used, tree->viewport()->width());
        // Unloaded so that the next pass lays the window out afresh for the other screen size.
        s.Unload();
        settle();
    }
}

TEST_F(Histories, SupplierHistoryRefusesAnUnknownCode) {
    purchase_row("00020", "00012", "101", "1", "5", "5", "1");
    login();
    auto& h = frmsuppl_histry();
    h.txtsuppl_code.setText("00012");
    h.Show();
    settle();
    EXPECT_EQ(h.lvSupplier.Count(), 1);
    h.txtsuppl_code.setText("00099");
    enter(h);
    EXPECT_EQ(box_texts(), (Strings{"InVaild Suppler Code"}));
    EXPECT_EQ(boxes()[0].title, "Message");
    // The rows of the earlier supplier must not stay beside a code that was refused.
    EXPECT_EQ(h.lvSupplier.Count(), 0);
    // an empty box lists nothing and keeps the list
    h.txtsuppl_code.setText("");
    enter(h);
    // Boxes add up over the test, so a count still at one means the empty code raised no second
    // message.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Histories, SupplierHistoryF1OpensTheSupplierSearchUndimmed) {
    login();
    auto& h = frmsuppl_histry();
    h.Show();
    settle();
    when_modal("frmsupply_search", [](ui::Form& s) {
        auto& search = static_cast<class frmsupply_search_standin&>(s);
        EXPECT_EQ(search.labcha.Caption(), "1");
        EXPECT_EQ(search.lvSupplier.ToolTipText(), "Double Click Select");
        // Closing the search ends the modal call, which lets the key press below return.
        s.Unload();
    });
    key(h.txtsuppl_code, ui::vbKeyF1);
    EXPECT_EQ(ui::modal_log(), (Strings{"frmsupply_search"}));
    // Read after the search has closed: the history window is not left as a layered one.
    EXPECT_FALSE(h.Layered());
}

TEST_F(Histories, SupplierHistoryPreviewsOnTheAddressOfTheSupplierInTheBox) {
    purchase_row("00020", "00100", "101", "1", "5", "5", "1");
    login();
    auto& h = frmsuppl_histry();
    h.txtsuppl_code.setText("00100");
    h.Show();
    settle();
    click_item(h.lvSupplier, 1);
    // The box holds 00100, which has no address, so the report is the same one the purchase
    // history picks for that supplier.
    EXPECT_EQ(h.crsele.report_file, "D:\\tavrin\\Report\\purchase_a.rpt");
    EXPECT_EQ(h.crsele.selection_formula, "{purchase.purchse_code} =\"00020\"");
}

// ---- purchase-return history -------------------------------------------------------------------------

TEST_F(Histories, ReturnHistoryListsOneRowPerReturnWithItsFirstPurchase) {
    purchase_row("00009", "00012", "101", "5", "10", "250", "25", "2026/12/02");
    purchase_row("00010", "00012", "102", "5", "10", "50", "5", "2026/12/02");
    // One return over two purchases, with 00009 on its first line. The row must take its purchase
    // number, date, total and quantity from 00009 (250.00 and 25), not from 00010 (50 and 5).
    return_row("00007", "00012", "101", "00009", "1", "60", "55", "2026/12/06", "11:00:00", "4");
    return_row("00007", "00012", "102", "00010", "2", "60", "55", "2026/12/06", "11:00:00", "4");
    return_row("00007", "00012", "101", "00009", "1", "60", "55", "2026/12/06", "11:00:00", "4");
    return_row("00008", "00100", "101", "00009", "1", "10", "10", "2026/12/10", "12:00:00");
    return_row("00003", "00100", "101", "00009", "1", "10", "10", "2026/11/10", "12:00:00");
    login();
    auto& r = frmpurchase_return_histry();
    r.Show();
    settle();
    ASSERT_EQ(r.lvpurchase_rutun.Count(), 2);
    // The fifth column is the return's total of 60, not its net of 55.
    EXPECT_EQ(row(r.lvpurchase_rutun, 1, 10), (Strings{"00007", "Acme Traders", "06/12/2026", " 11:00:00", "60.00",
                                                       "4", "00009", "02/12/2026", "250.00", "25"}));
    EXPECT_EQ(r.lvpurchase_rutun.Item(2).Text(), "00008");

    // "Date To" alone lists nothing
    pick_date(r.dtdate_to, rt::DateTime{{2026, 12, 7}, {}});
    // 00008 of 10 December is still listed although the range now ends on the 7th, which shows the
    // list was not read again.
    EXPECT_EQ(r.lvpurchase_rutun.Count(), 2);
    // "Date Form" lists that one day, every supplier
    pick_date(r.dtdate, rt::DateTime{{2026, 12, 10}, {}});
    // The 10th lies past "Date To", so the day is matched by itself and not as the start of a
    // range.
    EXPECT_EQ(texts(r.lvpurchase_rutun), (Strings{"00008"}));
    pick_date(r.dtdate, rt::DateTime{{2026, 11, 10}, {}});
    EXPECT_EQ(texts(r.lvpurchase_rutun), (Strings{"00003"}));
    // the number filter uses the range (10 Nov to 7 Dec)
    type(r.txtpur_rtn, "0");
    // All three numbers contain "0"; 00008 drops out because its date, 10 December, is after the
    // 7th.
    EXPECT_EQ(texts(r.lvpurchase_rutun), (Strings{"00007", "00003"}));
    // supplier listing
    pick(r.labsupplier, "Best Goods");
    EXPECT_EQ(r.cmbsupply_code.Text(), "00100");
    // Supplier 00100 has returns 00003 and 00008, and the date range still applies, so just the
    // first is listed.
    EXPECT_EQ(texts(r.lvpurchase_rutun), (Strings{"00003"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Histories, ReturnHistoryPreviewsTheClickedReturn) {
    purchase_row("00009", "00012", "101", "5", "10", "250", "25");
    return_row("00007", "00012", "101", "00009", "1", "60", "55");
    return_row("00008", "00100", "101", "00009", "1", "10", "10");
    login();
    auto& r = frmpurchase_return_histry();
    r.Show();
    settle();
    click_item(r.lvpurchase_rutun, 1);
    EXPECT_EQ(r.crsele.report_file, "D:\\tavrin\\Report\\purchase_rtn.rpt");
    EXPECT_EQ(r.crsele.selection_formula, "{puchase_return.puchase_return_code}  =\"00007\"");
    EXPECT_TRUE(r.crsele.window_maximized);
    // The report is built as text too, to check that the document carries its title and the number
    // of the purchase returned against.
    const std::string doc = report::to_text(r.crsele.build());
    EXPECT_NE(doc.find("Purchase Return"), std::string::npos) << doc;
    EXPECT_NE(doc.find("00009"), std::string::npos) << doc;
    close_previews();
    click_item(r.lvpurchase_rutun, 2);
    EXPECT_EQ(r.crsele.report_file, "D:\\tavrin\\Report\\purchase_rtn1.rpt");
    EXPECT_EQ(r.crsele.selection_formula, "{puchase_return.puchase_return_code}  =\"00008\"");
    close_previews();
    // The right is withdrawn while the window is open, so this checks that it is read at the click
    // and not just when the window loads.
    rights("3 - Save", "1 - Yes", "3 - Save", "2 - No");
    // The earlier clicks left a file name here; without clearing it the check below could not tell
    // a refused click from a preview.
    r.crsele.report_file.clear();
    click_item(r.lvpurchase_rutun, 1);
    EXPECT_EQ(r.crsele.report_file, "");
}

TEST_F(Histories, TheGoodsReceivedWindowOpensThePurchaseAndReturnHistories) {
    login();
    auto& f = frmPurchase_Supply();
    f.Show();
    settle();
    // Each callback closes its window at once, so that the click returns and the next button can
    // be pressed.
    when_modal("frmpuchasse_histry", [](ui::Form& w) { w.Unload(); });
    click(f.cmdpuchase_history);
    when_modal("frmpurchase_return_histry", [](ui::Form& w) { w.Unload(); });
    click(f.cmdpuchase_rtn_history);
    // The log keeps the order of opening, so it also proves that each button leads to its own
    // window.
    EXPECT_EQ(ui::modal_log(), (Strings{"frmpuchasse_histry", "frmpurchase_return_histry"}));
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

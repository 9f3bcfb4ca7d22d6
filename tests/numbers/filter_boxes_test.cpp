// The digits-only filter boxes of the lists (customers, suppliers, gross
// profit, inventory): each input typed and pasted. A key or a paste that is
// no digit is refused visibly, never dropped unseen; a refused key is
// refused alone, the digits after it go in; a paste goes in whole or not
// at all; and the list always shows what the text in the box selects, as
// the same text typed cleanly selects it.
#include <functional>

#include "form/purchasing/frmpuchasse_histry.h"
#include "form/purchasing/frmpurchase_return_histry.h"
#include "form/reports/frmCustomers_Report.h"
#include "form/reports/frmGross_Frofit_Report.h"
#include "form/reports/frmsupply_report.h"
#include "form/returns/frmseles_invoice_histry.h"
#include "form/returns/frmseles_rtn_histry.h"
#include "form/stock/frmitem_inventry.h"
#include "platform/ui/number_box.h"
#include "sales/sale_support.h"

using namespace testing_support;
using namespace sale_test;

namespace {

struct FilterRow {
    const char* window;
    std::function<ui::TextBox&()> box;  // opens the window, gives its filter box
    std::function<ui::ListView&()> list;
};

const FilterRow kFilters[] = {
    {"frmCustomers_Report", [] { return std::ref(shown(frmCustomers_Report()).filter_box); },
     [] { return std::ref(frmCustomers_Report().list); }},
    {"frmsupply_report", [] { return std::ref(shown(frmsupply_report()).filter_box); },
     [] { return std::ref(frmsupply_report().list); }},
    {"frmGross_Frofit_Report", [] { return std::ref(shown(frmGross_Frofit_Report()).txtcode); },
     [] { return std::ref(frmGross_Frofit_Report().lvgross); }},
    {"frmitem_inventry", [] { return std::ref(shown(frmitem_inventry()).txtitem); },
     [] { return std::ref(frmitem_inventry().lvitem_i); }},
    // the histories' document-number filters
    {"frmpuchasse_histry", [] { return std::ref(shown(frmpuchasse_histry()).txtpur_supply); },
     [] { return std::ref(frmpuchasse_histry().lvpuchase_histry); }},
    {"frmpurchase_return_histry", [] { return std::ref(shown(frmpurchase_return_histry()).txtpur_rtn); },
     [] { return std::ref(frmpurchase_return_histry().lvpurchase_rutun); }},
    {"frmseles_invoice_histry", [] { return std::ref(shown(frmseles_invoice_histry()).txtinvoice); },
     [] { return std::ref(frmseles_invoice_histry().lvseles); }},
    {"frmseles_rtn_histry", [] { return std::ref(shown(frmseles_rtn_histry()).txtseles_rtn); },
     [] { return std::ref(frmseles_rtn_histry().lvseles_rtn); }},
};

const std::string kFilterInputs[] = {"13", "1e308", "100abc", "-5", "12,50", "1,234.50", "1 308",
                                     "12345678901234567890", std::string(400, '9'), "\xd9\xa3"};

class FilterWalk : public SaleTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        usual_shop();
        // parties, invoices and items whose codes hold "13", "1308" and "1"
        for (const char* code : {"00013", "01308"}) {
            customer(code, std::string("Customer ") + code);
            database::conn().exec(
                "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite) VALUES (?, ?, '', '')", code,
                std::string("Supplier ") + code);
            database::conn().exec(
                "INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, "
                "less_discount, tex_amount, gross_sell, net_sale_amount, report, wfrom, [date], [time]) "
                "VALUES (?, '00001', '101', 1, 10, 10, 0, 0, 10, 10, '1', 'sales1_print', '2026/12/01', "
                "'10:00:00')",
                code);
            database::conn().exec(
                "INSERT INTO purchase (purchse_code, suplier_code, item_code, cost_code, pur_qty, pur_cost, "
                "sell_cost, Total_amount, total_qty, sih, avg, [date], [time], [user]) "
                "VALUES (?, ?, '101', 'X', 1, 5, 8, 5, 1, 0, 0, '2026/12/01', '10:00:00', 'Clerk')",
                code, code);
        }
        stock_item("1308", "Rice", "5", "3");
        login();
    }

    struct End {
        std::string held;
        bool refused = false;  // red at the end, or (typed) a key was refused on the way
        std::vector<std::string> rows;
    };
    std::vector<std::string> rows() {
        ui::ListView& lv = kFilters[GetParam()].list();
        std::vector<std::string> out;
        for (int i = 1; i <= lv.Count(); ++i) out.push_back(lv.Item(i).Text());
        return out;
    }
    // The window opened afresh, the input typed or pasted into its filter box.
    End put(const std::string& input, bool pasted, bool clean = false) {
        ui::reset_forms();
        expect_scripts_used();
        login();
        ui::TextBox& box = kFilters[GetParam()].box();
        settle();
        focus(box);
        int refused_keys = 0;
        if (pasted) paste(box, input);
        else refused_keys = typed_refusals(box, input);
        settle();
        End e{box.Text(), ui::refused(box) || refused_keys > 0, rows()};
        if (clean) {
            EXPECT_FALSE(e.refused);
        }
        return e;
    }
};

TEST_P(FilterWalk, ARefusedKeyOrPasteIsShownAndTheListFollowsTheBox) {
    for (const std::string& input : kFilterInputs) {
        SCOPED_TRACE(testing::Message() << '\'' << input.substr(0, 24) << '\'');
        const End typed = put(input, false), pasted = put(input, true);
        const bool digits = input.find_first_not_of("0123456789") == std::string::npos && input.size() <= 14;
        // digits are taken, typed or pasted; anything else is refused both ways
        EXPECT_EQ(typed.refused, !digits);
        EXPECT_EQ(pasted.refused, !digits);
        if (digits) {
            EXPECT_EQ(typed.held, input);
            EXPECT_EQ(pasted.held, input);
            EXPECT_EQ(typed.rows, pasted.rows);
        } else {
            EXPECT_EQ(pasted.held, "") << "a refused paste changed the box";
            // typed, each key that is no digit (or a digit past the box's
            // fourteen) is refused alone: the digits go in as typed
            std::string digits_typed;
            for (char ch : input)
                if (ch >= '0' && ch <= '9' && digits_typed.size() < 14) digits_typed += ch;
            EXPECT_EQ(typed.held, digits_typed);
        }
        // each list is the one the text it shows selects
        for (const End* e : {&typed, &pasted}) EXPECT_EQ(e->rows, put(e->held, false, true).rows) << e->held;
    }
}
INSTANTIATE_TEST_SUITE_P(EveryFilter, FilterWalk, ::testing::Range(0, int(std::size(kFilters))),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kFilters[i.param].window); });

}  // namespace

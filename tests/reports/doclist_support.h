#pragma once
// What the tests of the document lists share: a shop database with the main
// window open for a user with print rights, and writers of document lines
// for any of the four members.
#include <string>

#include "form/reports/doclist.h"
#include "support/ui_harness.h"

namespace doclist_test {

// One line of a document of any member. `link` is the linked document's
// number for the returns (Sold_code, pur_supply); invoices and purchases are
// linked by their own number.
struct Line {
    std::string number;
    std::string party;
    std::string date = "2024/03/20";   // yyyy/mm/dd
    std::string amount = "100";        // the document's total (on every line)
    std::string qty = "1";             // the document's total quantity
    std::string link = "";
    std::string time = "10:15:00";
    std::string extra = "0";           // tax / adjustment (on every line)
};

// The four members, each with the member its documents are linked to.
struct WalkedMember {
    const char* name;
    const doclist::Spec& (*spec)();
    const doclist::Spec& (*linked)();  // the member whose documents are linked to this one's
    bool link_by_own_number;           // invoices and purchases: linked rows name this number
};

inline const WalkedMember kWalkedMembers[] = {
    {"invoices", &doclist::invoices, &doclist::sales_returns, true},
    {"sales_returns", &doclist::sales_returns, &doclist::invoices, false},
    {"purchases", &doclist::purchases, &doclist::purchase_returns, true},
    {"purchase_returns", &doclist::purchase_returns, &doclist::purchases, false},
};

// Index of the member's first column taken from `from` (-1 for none).
int first_column(const doclist::Spec& s, doclist::From from);

// Index of the member's total over its documents' amounts, and over its
// linked documents' amounts and quantities.
int total_of(const doclist::Spec& s, doclist::From from, bool money);

class DocListTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A line of a document of the member.
    void add(const doclist::Spec& s, const Line& l);
    void add_customer(const std::string& code, const std::string& name);
    void add_supplier(const std::string& code, const std::string& name);
    // The party row every line of `add` names (customer or supplier by member).
    void add_party(const doclist::Spec& s, const std::string& code, const std::string& name);
    // A newest pre_print row of the user with `column` set to `value` (others "1 - Yes").
    void print_right(const std::string& user, const std::string& column, const std::string& value);
    void open_main(const std::string& user = "Admin", const std::string& shop = "Joe's Corner");
    // Keeps a copy of every row inserted into `table` (as written) in
    // `<table>_seen`, so a test sees what a print wrote before it was emptied.
    void capture(const std::string& table);
    std::vector<std::string> seen(const std::string& table, const std::string& column);
};

// The text of the print job a click on `print` made ("" when it made none).
std::string printed_by(ui::CommandButton& print);
// The line of a printed `text` that holds `part`, without its trailing
// blanks ("" when none does).
std::string printed_line(const std::string& text, const std::string& part);

}  // namespace doclist_test

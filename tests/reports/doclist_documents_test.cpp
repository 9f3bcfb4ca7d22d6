// The document lists over what another tool stored: each document stored
// without its number is a row of its own, counted alike in the two lists of
// a pair; a print writes the values the list computed for its documents,
// never a date or figure read back from a cell, so that a date no form
// reads prints as the list shows it; a list that changed since it was
// shown is said rather than printed.
#include "doclist_support.h"
#include "platform/report/engine.h"
#include "probe.h"

using namespace doclist;
using doclist_test::DocListTest;
using doclist_test::kWalkedMembers;
using doclist_test::Line;
using doclist_test::total_of;
using doclist_test::WalkedMember;
using namespace testing_support;

namespace {

class Documents : public DocListTest, public ::testing::WithParamInterface<WalkedMember> {
protected:
    const Spec& s() { return GetParam().spec(); }
    const Filter year{.text = "P1", .from = {2024, 1, 1}, .to = {2024, 12, 31}};
    // Takes the number off the lines numbered `number`, as an import may leave them.
    void unnumber(const Spec& spec, const std::string& number) {
        database::conn().exec(std::string("UPDATE ") + spec.table + " SET " + spec.number + " = NULL WHERE " +
                              spec.number + " = ?",
                              number);
    }
    static std::vector<std::string> column_of(const Result& r, int c) {
        std::vector<std::string> out;
        for (const auto& row : r.rows) out.push_back(row[std::size_t(c)]);
        return out;
    }
};

}  // namespace

// Three documents stored without a number: two of two lines apart in their
// party (an invoice, a purchase) or in the document they return (a return),
// and one more like the first but made an hour later. Each is a row of its
// own counted once (the lists showed the three as one row and left two out
// of their rows and totals), in every list that holds them.
TEST_P(Documents, EachDocumentWithoutANumberIsARowOfItsOwn) {
    const bool returns = !GetParam().link_by_own_number;
    add_party(s(), "P1", "Ann");
    add_party(s(), "P2", "Bob");
    add(s(), Line{.number = "00001", .party = "P1", .amount = "100", .link = "K1"});
    for (int i = 0; i < 2; ++i) {
        add(s(), Line{.number = "A", .party = "P1", .amount = "7", .link = "K1"});
        add(s(), Line{.number = "B", .party = returns ? "P1" : "P2", .amount = "5", .link = "K2"});
    }
    add(s(), Line{.number = "C", .party = "P1", .amount = "3", .link = "K1", .time = "11:15:00"});
    for (const char* n : {"A", "B", "C"}) unnumber(s(), n);
    for (List l : {List::All, List::Date, List::DateRange, List::Party}) {
        Filter f = year;
        if (l == List::Date) f.from = {2024, 3, 20};
        Result r = walk(s(), l, f);
        ASSERT_FALSE(r.stopped) << mode_of(l);
        const bool only_p1 = l == List::Party && !returns;
        EXPECT_EQ(column_of(r, 0), only_p1 ? (std::vector<std::string>{"00001", "", ""})
                                           : (std::vector<std::string>{"00001", "", "", ""}))
            << mode_of(l);
        EXPECT_EQ(r.totals[std::size_t(total_of(s(), From::Doc, true))], only_p1 ? "110.00" : "115.00") << mode_of(l);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, Documents, ::testing::ValuesIn(kWalkedMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// Supplier returns and sales returns stored without a number: one of two
// lines of the first document, and two of the second made at two moments.
// The list of returns shows the three, and the purchase or invoice list
// counts each once among its document's returns: the two lists of a pair
// count the same returns (the second document's second return was in the
// purchase list's sums and missing from the return list).
TEST_F(DocListTest, ReturnsWithoutANumberAreEachARowAndCountAlikeInBothLists) {
    struct Pair {
        const Spec& docs;
        const Spec& returns;
    };
    for (const Pair& p : {Pair{purchases(), purchase_returns()}, Pair{invoices(), sales_returns()}}) {
        SCOPED_TRACE(p.docs.table);
        database::conn().exec(std::string("DELETE FROM ") + p.docs.table);
        database::conn().exec(std::string("DELETE FROM ") + p.returns.table);
        add_party(p.docs, "S1", "Sam");
        add(p.docs, Line{.number = "00001", .party = "S1", .amount = "3000", .qty = "30"});
        add(p.docs, Line{.number = "00002", .party = "S1", .amount = "1000", .qty = "10"});
        for (int i = 0; i < 2; ++i)
            add(p.returns, Line{.number = "X", .party = "S1", .amount = "4", .qty = "1", .link = "00001"});
        add(p.returns, Line{.number = "X", .party = "S1", .amount = "6", .qty = "2", .link = "00002"});
        add(p.returns,
            Line{.number = "X", .party = "S1", .amount = "9", .qty = "3", .link = "00002", .time = "16:40:00"});
        database::conn().exec(std::string("UPDATE ") + p.returns.table + " SET " + p.returns.number + " = NULL");
        const Filter f{.from = {2024, 1, 1}, .to = {2024, 12, 31}};
        for (List l : {List::All, List::DateRange}) {
            Result r = walk(p.docs, l, f), back = walk(p.returns, l, f);
            ASSERT_FALSE(r.stopped || back.stopped) << mode_of(l);
            EXPECT_EQ(back.rows.size(), 3u) << mode_of(l);
            EXPECT_EQ(back.totals[std::size_t(total_of(p.returns, From::Doc, true))], "19.00") << mode_of(l);
            EXPECT_EQ(r.totals[std::size_t(total_of(p.docs, From::LinkSum, true))], "19.00") << mode_of(l);
            if (p.docs.link.sums_once_per) {  // a supplier return's quantity is its own total's
                EXPECT_EQ(back.totals[std::size_t(total_of(p.returns, From::Doc, false))], "6") << mode_of(l);
                EXPECT_EQ(r.totals[std::size_t(total_of(p.docs, From::LinkSum, false))], "6") << mode_of(l);
            }
        }
    }
}

namespace {

class Prints : public DocListTest, public ::testing::WithParamInterface<WalkedMember> {
protected:
    void SetUp() override {
        DocListTest::SetUp();
        open_main();
        print_right("Admin", s().print_right, "1 - Yes");
        add_party(s(), "P1", "Ann");
        capture(s().print_table);
    }
    const Spec& s() { return GetParam().spec(); }
    // The list of every document shown in the probe window and printed:
    // the rows its print wrote into `column` of the report table, and the
    // paper ("" when nothing was printed).
    struct Printed {
        std::vector<std::string> rows;
        std::string paper;
    };
    Printed list_and_print(const char* column) {
        auto& p = frmdoclist_probe();
        const doclist::Window w = p.window(s());
        show_list(s(), w, List::All);
        return print(column);
    }
    Printed print(const char* column) {
        auto& p = frmdoclist_probe();
        const std::size_t before = seen(s().print_table, column).size();
        report::clear_printed_jobs();
        ui::run_handler([&] { print_list(s(), p.window(s())); });
        close_previews();
        const std::vector<std::string> all = seen(s().print_table, column);
        return {{all.begin() + std::ptrdiff_t(before), all.end()},
                report::printed_jobs().empty() ? std::string() : report::printed_jobs().back().text};
    }
    // The column of the report table a list's own date goes to, and the
    // one a linked document's date goes to as a date ("" where none does).
    const char* own_date_column() {
        for (const PrintColumn& pc : s().print_columns)
            if (pc.date && s().columns[std::size_t(pc.list_col)].from == From::Doc) return pc.column;
        return "";
    }
    const char* linked_date() {
        for (const PrintColumn& pc : s().print_columns)
            if (pc.date && s().columns[std::size_t(pc.list_col)].from == From::Link) return pc.column;
        return "";
    }
};

// Column names of the report tables in brackets ("[Date]") as the capture
// names them ("Date").
std::string bare(const char* column) {
    std::string c = column;
    if (!c.empty() && c.front() == '[') c = c.substr(1, c.size() - 2);
    return c;
}

}  // namespace

// A document dated in a form no reading of dates reads, and a linked
// document dated so: the list shows each date as stored, and the print
// writes it so and prints (it gave "Type mismatch" and printed nothing);
// a readable date goes to paper as the day it names, and a document without
// a number prints as its own row.
TEST_P(Prints, ADateNoFormReadsIsPrintedAsTheListShowsIt) {
    const bool own = GetParam().link_by_own_number;
    add(s(), Line{.number = "N1", .party = "P1", .amount = "12.5", .link = "K1"});
    add(s(), Line{.number = "N2", .party = "P1", .date = "2024-03-21", .amount = "40", .link = "K1"});
    add(s(), Line{.number = "N3", .party = "P1", .amount = "2", .link = "K1", .time = "09:00:00"});
    database::conn().exec(std::string("UPDATE ") + s().table + " SET " + s().number + " = NULL WHERE " +
                          s().number + " = 'N3'");
    add(GetParam().linked(), Line{.number = own ? "R1" : "K1", .party = "P1", .date = "2024/02/01",
                                  .amount = "500", .link = own ? "N1" : ""});
    const std::string own_date = bare(own_date_column()), link_date = bare(linked_date());
    for (const char* odd : {"31/02/2026", "12/2026", "05.12.2026"}) {
        SCOPED_TRACE(odd);
        write_unchecked(std::string("UPDATE ") + s().table + " SET [date] = '" + odd + "' WHERE " + s().number +
                        " = 'N1'; UPDATE " + GetParam().linked().table + " SET [date] = '" + odd + "'");
        const Printed printed = list_and_print(own_date.c_str());
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        EXPECT_EQ(printed.rows, (std::vector<std::string>{odd, "2024/03/21", "2024/03/20"}));
        EXPECT_NE(printed.paper.find(odd), std::string::npos) << printed.paper;
        EXPECT_NE(printed.paper.find("21/03/2024"), std::string::npos) << printed.paper;
        if (!link_date.empty()) {
            EXPECT_EQ(seen(s().print_table, link_date).back(), odd);
        }
        ui::clear_shown_boxes();
    }
}

INSTANTIATE_TEST_SUITE_P(Members, Prints, ::testing::ValuesIn(kWalkedMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// A print writes what the list showed: a document saved after the list was
// shown is not on the window and not printed; a return saved meanwhile
// against a listed invoice changes what its row would show, which is said,
// and nothing is printed until the list is shown again.
TEST_F(DocListTest, APrintWritesTheListAsShownOrSaysItChanged) {
    open_main();
    print_right("Admin", "rsel", "1 - Yes");
    add_party(invoices(), "P1", "Ann");
    capture(invoices().print_table);
    add(invoices(), Line{.number = "00001", .party = "P1", .amount = "100"});
    add(invoices(), Line{.number = "00002", .party = "P1", .amount = "40"});
    auto& p = frmdoclist_probe();
    show_list(invoices(), p.window(invoices()), List::All);
    add(invoices(), Line{.number = "00003", .party = "P1", .amount = "7"});
    report::clear_printed_jobs();
    ui::run_handler([&] { print_list(invoices(), p.window(invoices())); });
    close_previews();
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    EXPECT_EQ(seen(invoices().print_table, "Invoice"), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(seen(invoices().print_table, "Total_Amount"), (std::vector<std::string>{"100", "40"}));
    EXPECT_EQ(report::printed_jobs().size(), 1u);

    add(sales_returns(), Line{.number = "R1", .party = "P1", .amount = "5", .link = "00002"});
    report::clear_printed_jobs();
    ui::run_handler([&] { print_list(invoices(), p.window(invoices())); });
    close_previews();
    EXPECT_EQ(last_box_text(),
              "The list changed after it was shown: list it again, then print");
    EXPECT_TRUE(report::printed_jobs().empty());
    EXPECT_EQ(count(invoices().print_table), 0);
    EXPECT_EQ(seen(invoices().print_table, "Invoice").size(), 2u);  // none of the second print's rows stayed
}

// The document lists' walk, one table of cases run over the four members:
// one row per document, the first linked document, totals, a missing party,
// the empty all-documents list; and the window side of a list.
#include <cstdio>

#include "doclist_support.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "probe.h"

using namespace doclist;
using doclist_test::DocListTest;
using doclist_test::first_column;
using doclist_test::kWalkedMembers;
using doclist_test::Line;
using doclist_test::total_of;
using doclist_test::WalkedMember;
using namespace testing_support;

namespace {

class Walk : public DocListTest, public ::testing::WithParamInterface<WalkedMember> {
protected:
    const Spec& s() { return GetParam().spec(); }
    // The invoices sum every return of theirs; the others count the first
    // linked document.
    bool sums() { return !s().link.sums.empty(); }
    From linked_totals() { return sums() ? From::LinkSum : From::Link; }
    // A document of the member with `lines` lines, whose linked document is `link`.
    void doc(const std::string& number, const std::string& amount, const std::string& link = "L",
             const std::string& party = "P1", const std::string& date = "2024/03/20") {
        add(s(), Line{.number = number, .party = party, .date = date, .amount = amount, .qty = "2", .link = link});
    }
    // A linked document naming `key`; for returns the key is the linked number.
    void linked(const std::string& key, const std::string& number, const std::string& amount,
                const std::string& qty = "2.5") {
        const WalkedMember& m = GetParam();
        Line l{.number = m.link_by_own_number ? number : key, .party = "P1", .amount = amount, .qty = qty,
               .link = key};
        add(m.linked(), l);
    }
    Result run(List l = List::All, Filter f = {}) { return walk(s(), l, f); }
    // The party row of `code` without a name (NULL, as an import leaves it).
    void unname(const std::string& code) {
        database::conn().exec(std::string("UPDATE ") + s().party.table + " SET " + s().party.name +
                              " = NULL WHERE " + s().party.key + " = ?",
                              code);
    }
    // The documents of party `code` with their time stored as `text`, as
    // another tool may write it.
    void store_time(const std::string& code, const std::string& text) {
        write_unchecked(std::string("UPDATE ") + s().table + " SET [time] = '" + text + "' WHERE " +
                        s().party.doc_field + " = '" + code + "'");
    }
    std::vector<std::string> numbers_of(const Result& r) {
        std::vector<std::string> out;
        for (const auto& row : r.rows) out.push_back(row[0]);
        return out;
    }
};

}  // namespace

// A three-line document is one row counted once, also when a line of
// another document stands between its lines.
TEST_P(Walk, EachDocumentIsOneRowCountedOnce) {
    add_party(s(), "P1", "Ann's Shop");
    doc("00001", "100");
    doc("00002", "40");
    doc("00001", "100");
    doc("00001", "100");
    Result r = run();
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(numbers_of(r), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(r.first, "00001");
    EXPECT_EQ(r.last, "00002");
    EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "140.00");
    EXPECT_EQ(r.rows[0][first_column(s(), From::Party)], "Ann's Shop");
}

// Only the first linked document shows and counts; linked quantities add up
// exactly (2.5 + 2.5 = 5). An invoice's or a purchase's returns count every
// one once.
TEST_P(Walk, OnlyTheFirstLinkedDocumentShows) {
    const bool own = GetParam().link_by_own_number;
    add_party(s(), "P1", "Ann");
    doc("00001", "100", own ? "" : "K1");
    doc("00002", "100", own ? "" : "K2");
    linked(own ? "00001" : "K1", "R1", "30");
    linked(own ? "00001" : "K1", "R2", "70");
    linked(own ? "00002" : "K2", "R3", "5");
    Result r = run();
    ASSERT_EQ(r.rows.size(), 2u);
    const int c = first_column(s(), From::Link);
    EXPECT_EQ(r.rows[0][c], own ? "R1" : "K1");
    EXPECT_EQ(r.totals[total_of(s(), linked_totals(), true)], sums() ? "105.00" : "35.00");
    EXPECT_EQ(r.totals[total_of(s(), linked_totals(), false)], sums() ? "7.5" : "5");
}

// The linked document's key matches the document whatever its case, in the
// list of every document as in a list of some: its first row (by srno
// among all the key's spellings) shows and counts.
TEST_P(Walk, TheFirstLinkedDocumentIsFoundWhateverTheCaseOfItsKey) {
    const bool own = GetParam().link_by_own_number;
    add_party(s(), "P1", "Ann");
    doc("AB1", "100", own ? "" : "ab1");
    linked(own ? "ab1" : "AB1", "R1", "30");
    linked(own ? "AB1" : "Ab1", "R2", "70");
    for (List l : {List::All, List::DateRange}) {
        Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_EQ(r.rows.size(), 1u) << mode_of(l);
        EXPECT_EQ(r.rows[0][first_column(s(), From::Link)], own ? "R1" : "AB1") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(s(), linked_totals(), true)], sums() ? "100.00" : "30.00") << mode_of(l);
    }
}

// Documents naming one linked document in two spellings of its key find its
// one first row and count it once, in the list of every document as in a
// list of some.
TEST_P(Walk, TwoSpellingsOfALinkedKeyCountItOnce) {
    if (GetParam().link_by_own_number) return;  // a document here links by its own number
    add_party(s(), "P1", "Ann");
    doc("00001", "100", "ab1");
    doc("00002", "100", "AB1");
    doc("00003", "100", "AB2");
    linked("AB1", "AB1", "30");
    linked("ab1", "ab1", "70");
    linked("aB2", "aB2", "5");
    for (List l : {List::All, List::DateRange}) {
        Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_EQ(r.rows.size(), 3u) << mode_of(l);
        EXPECT_EQ(r.rows[0][first_column(s(), From::Link)], "AB1") << mode_of(l);
        EXPECT_EQ(r.rows[1][first_column(s(), From::Link)], "AB1") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(s(), From::Link, true)], "35.00") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(s(), From::Link, false)], "5") << mode_of(l);
    }
}

// A party is named by its first row (the lowest srno) among every spelling
// of its code, whatever the case the document writes it in: the list of
// every document, which reads the names apart, names it as a list of some,
// whose statement finds it. A party row without a name (NULL, as an import
// leaves it) is an empty cell in either list, which goes on, its totals
// whole.
TEST_P(Walk, APartyIsNamedByTheFirstRowOfItsCodeInEveryList) {
    add_party(s(), "p1", "Ann");
    add_party(s(), "P1", "Bob");
    add_party(s(), "P2", "Cid");
    doc("00001", "100", "L", "P1");
    doc("00002", "100", "L", "p1");
    doc("00003", "100", "L", "P2");
    doc("00004", "100", "L", "P3");
    for (List l : {List::All, List::DateRange}) {
        Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_FALSE(r.stopped) << mode_of(l);
        std::vector<std::string> names;
        for (const auto& row : r.rows) names.push_back(row[first_column(s(), From::Party)]);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ann", "Cid", ""})) << mode_of(l);
    }
    unname("P2");
    for (List l : {List::All, List::DateRange}) {
        Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_FALSE(r.stopped) << mode_of(l) << " " << r.stopped->description;
        std::vector<std::string> names;
        for (const auto& row : r.rows) names.push_back(row[first_column(s(), From::Party)]);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ann", "", ""})) << mode_of(l);
        EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "400.00") << mode_of(l);
    }
}

// A time far into a list (the 45th of 70 documents) that no form of a time
// reads is shown as stored, as a date no form reads is, and the list goes on
// to its last row, its totals whole (it stopped there with "Invalid
// procedure call" twice, the rows after it missing); a time in another form
// the reading of stored times reads shows as the time it names, as every
// report reads it, and no other way ("7:5" and "1:05 PM" are no time there).
TEST_P(Walk, ATimeNoFormReadsIsShownAsStoredAndTheListGoesOn) {
    add_party(s(), "P1", "Ann");
    add_party(s(), "P2", "Cid");
    std::vector<std::string> expected;
    for (int i = 1; i <= 70; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", i);
        doc(number, "1", "L", i == 45 ? "P2" : "P1");
        expected.push_back(number);
    }
    int time = 0;
    while (s().columns[std::size_t(time)].show != Show::Time) ++time;
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"25:00", "25:00"},  {"7:5", "7:5"}, {"1:05 PM", "1:05 PM"}, {"x", "x"},
        {"7:05", " 07:05:00"}, {"2026/12/05 13:05", " 13:05:00"}, {"09:15:00.5", " 09:15:00"},
    };
    for (const auto& c : cases) {
        store_time("P2", c.stored);
        for (List l : {List::All, List::DateRange}) {
            Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
            ASSERT_FALSE(r.stopped) << c.stored << " " << mode_of(l) << " " << r.stopped->description;
            EXPECT_EQ(numbers_of(r), expected) << c.stored << " " << mode_of(l);
            EXPECT_EQ(r.rows[44][std::size_t(time)], c.shown) << c.stored << " " << mode_of(l);
            EXPECT_EQ(r.rows[45][std::size_t(time)], " 10:15:00") << c.stored << " " << mode_of(l);
            EXPECT_EQ(r.last, "00070") << c.stored << " " << mode_of(l);
            EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "70.00") << c.stored << " " << mode_of(l);
        }
    }
}

// A document or a linked one whose date and time another tool left empty
// (NULL) shows them as empty cells; the list goes on and its totals are
// whole.
TEST_P(Walk, AnEmptyDateOrTimeIsAnEmptyCell) {
    const bool own = GetParam().link_by_own_number;
    add_party(s(), "P1", "Ann");
    doc("00001", "100", own ? "" : "K1");
    doc("00002", "40", own ? "" : "K2");
    linked(own ? "00001" : "K1", "R1", "7");
    write_unchecked(std::string("UPDATE ") + s().table + " SET [date] = NULL, [time] = NULL WHERE " + s().number +
                    " = '00001'; UPDATE " + GetParam().linked().table + " SET [date] = NULL");
    Result r = run();
    ASSERT_FALSE(r.stopped) << r.stopped->description;
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][first_column(s(), From::Link)], own ? "R1" : "K1");
    for (std::size_t c = 0; c < s().columns.size(); ++c) {
        const Column& col = s().columns[c];
        if (col.show != Show::Date && col.show != Show::Time) continue;
        EXPECT_EQ(r.rows[0][c], "") << col.header;
        if (col.from == From::Doc) {
            EXPECT_NE(r.rows[1][c], "") << col.header;
        }
    }
    EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "140.00");
}

// A document another tool left without a number (NULL) is a row with an
// empty number cell, counted in the totals; the list goes on, and its range
// runs from the first number to the last there is.
TEST_P(Walk, ADocumentWithoutANumberIsARowAndTheListGoesOn) {
    add_party(s(), "P1", "Ann");
    doc("00001", "100", "none");
    doc("X", "7", "none");
    doc("00002", "40", "none");
    write_unchecked(std::string("UPDATE ") + s().table + " SET " + s().number + " = NULL WHERE " + s().number +
                    " = 'X'");
    Result r = run();
    ASSERT_FALSE(r.stopped) << r.stopped->description;
    EXPECT_EQ(numbers_of(r), (std::vector<std::string>{"00001", "", "00002"}));
    EXPECT_EQ(r.first, "00001");
    EXPECT_EQ(r.last, "00002");
    EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "147.00");
}

// A document without a linked one leaves those cells empty and the linked
// totals at zero; a document without lines in the list is not there.
TEST_P(Walk, NoLinkedDocumentLeavesItsCellsEmpty) {
    add_party(s(), "P1", "Ann");
    doc("00007", "12.5", "none");
    Result r = run();
    ASSERT_EQ(r.rows.size(), 1u);
    for (std::size_t c = 0; c < s().columns.size(); ++c) {
        if (s().columns[c].from == From::Link) {
            EXPECT_EQ(r.rows[0][c], "") << c;
        }
    }
    EXPECT_EQ(r.totals[total_of(s(), linked_totals(), true)], ".00");
    EXPECT_EQ(r.totals[total_of(s(), linked_totals(), false)], "0");
}

// A party code without a party row (deleted, never imported) is listed with
// an empty name and its figures in every list; the walk and the totals go
// on (the lists said "no data" with blank totals, and the one-party list
// kept the totals of the party listed before).
TEST_P(Walk, AMissingPartyIsListedWithAnEmptyName) {
    add_party(s(), "P1", "Ann");
    doc("00001", "100", "L", "P1");
    doc("00002", "40", "L", "GONE");
    doc("00003", "100", "L", "P1");
    for (List l : {List::All, List::DateRange, List::Range}) {
        Result r = run(l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}, .first = "00001", .last = "00003"});
        EXPECT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.rows.size(), 3u) << mode_of(l);
        EXPECT_EQ(r.rows[1][0], "00002");
        EXPECT_EQ(r.rows[1][first_column(s(), From::Party)], "");
        EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "240.00") << mode_of(l);
    }
    Result r = run(List::Party, Filter{.text = "GONE"});
    EXPECT_FALSE(r.stopped);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.totals[total_of(s(), From::Doc, true)], "40.00");
}

// The six lists select by their filter, bound as typed: a pattern is found
// literally (an apostrophe or a % is just a character), the party code is
// not trimmed, both ends of a range belong to it.
TEST_P(Walk, TheListsSelectTheirDocuments) {
    add_party(s(), "P1", "Ann");
    add_party(s(), "O'Neil", "O'Neil Ltd");
    doc("00010", "1", "L", "P1", "2024/03/01");
    doc("00015", "1", "L", "O'Neil", "2024/03/05");
    doc("00020", "1", "L", "P1", "2024/03/31");
    doc("0%1", "1", "L", "P1", "2024/04/01");
    struct Case {
        List list;
        Filter f;
        std::vector<std::string> expect;
    } cases[] = {
        {List::Pattern, {.text = " 01 "}, {"00010", "00015"}},
        {List::Pattern, {.text = ""}, {"00010", "00015", "00020", "0%1"}},
        {List::Pattern, {.text = "%"}, {"0%1"}},
        {List::Date, {.from = {2024, 3, 5}}, {"00015"}},
        {List::DateRange, {.from = {2024, 3, 1}, .to = {2024, 3, 31}}, {"00010", "00015", "00020"}},
        {List::DateRange, {.from = {2024, 3, 31}, .to = {2024, 3, 1}}, {}},
        {List::Range, {.first = "00010", .last = "00015"}, {"00010", "00015"}},
        {List::Party, {.text = "O'Neil"}, {"00015"}},
        {List::Party, {.text = " O'Neil"}, {}},
    };
    for (const Case& c : cases) {
        Result r = run(c.list, c.f);
        EXPECT_FALSE(r.stopped) << mode_of(c.list) << " " << c.f.text;
        EXPECT_EQ(numbers_of(r), c.expect) << mode_of(c.list) << " '" << c.f.text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Members, Walk, ::testing::ValuesIn(kWalkedMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// An invoice's returns summed in the list of every invoice (read for all
// invoices at once) and in a list of some (sought invoice by invoice) alike:
// a line counts its share of its return's net, a line stored without it its
// return's net once; a return line whose quantity is no figure the shop can
// use leaves that invoice's quantity cell empty and the totals marked
// incomplete, while its refund and the other invoices count and their
// totals say nothing of it.
TEST_F(DocListTest, InvoiceReturnSumsAreTheSameInEveryListAndSayWhatTheyLeftOut) {
    const Spec& inv = invoices();
    const Spec& rtn = sales_returns();
    add_party(inv, "P1", "Ann");
    add(inv, Line{.number = "00001", .party = "P1", .amount = "100"});
    add(inv, Line{.number = "00002", .party = "P1", .amount = "50"});
    add(rtn, Line{.number = "R1", .party = "P1", .amount = "50", .qty = "2", .link = "00001"});
    add(rtn, Line{.number = "R1", .party = "P1", .amount = "50", .qty = "1.5", .link = "00001"});
    add(rtn, Line{.number = "R2", .party = "P1", .amount = "5", .qty = "1", .link = "00001"});
    add(rtn, Line{.number = "R2", .party = "P1", .amount = "5", .qty = "1", .link = "00001"});
    add(rtn, Line{.number = "R3", .party = "P1", .amount = "10", .qty = "1", .link = "00002"});
    auto& db = database::conn();
    db.exec("UPDATE seles_return SET rtn_net = 30 WHERE srno = (SELECT min(srno) FROM seles_return)");
    db.exec("UPDATE seles_return SET rtn_net = 20 WHERE srno = (SELECT min(srno) + 1 FROM seles_return)");
    db.exec("UPDATE seles_return SET rtn_net = 10 WHERE seles_return_code = 'R3'");
    // R2 was stored without the lines' shares: its net counts once
    db.exec("DROP TRIGGER seles_return_numbers_update");
    db.exec("DROP TRIGGER seles_return_number_bounds_update");
    db.exec("UPDATE seles_return SET rtn_qty = 'abc' WHERE seles_return_code = 'R3'");
    const int amount = first_column(inv, From::LinkSum), qty = amount + 1;
    for (List l : {List::All, List::DateRange, List::Pattern}) {
        Result r = walk(inv, l, Filter{.text = "0000", .from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.rows.size(), 2u) << mode_of(l);
        EXPECT_EQ(r.rows[0][amount], l == List::All ? "55.00" : "55") << mode_of(l);
        EXPECT_EQ(r.rows[0][qty], "5.5") << mode_of(l);
        EXPECT_EQ(r.rows[1][amount], l == List::All ? "10.00" : "10") << mode_of(l);
        EXPECT_EQ(r.rows[1][qty], "") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(inv, From::LinkSum, true)], "65.00") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(inv, From::LinkSum, false)], "5.5 (incomplete)") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(inv, From::Doc, true)], "150.00") << mode_of(l);
    }
}

// Purchase 00009 (150.00, 10 units) sent back in two returns of two lines
// each (30.00 and 45.00): its row shows the first return's number and date
// beside what both sent back, each return once, not once a line; the
// purchase-return list counts the purchase once in its purchase totals. The
// same in the list of every document (read grouped) and in lists of some
// (sought document by document).
TEST_F(DocListTest, APurchaseSentBackTwiceCountsEachReturnOnceInBothLists) {
    const Spec& pur = purchases();
    const Spec& rtn = purchase_returns();
    add_party(pur, "S1", "Sam");
    for (int i = 0; i < 2; ++i) add(pur, Line{.number = "00009", .party = "S1", .amount = "150", .qty = "10"});
    add(pur, Line{.number = "00010", .party = "S1", .amount = "40", .qty = "4"});
    add(pur, Line{.number = "00011", .party = "S1", .amount = "7", .qty = "1"});
    for (int i = 0; i < 2; ++i) {
        add(rtn, Line{.number = "R1", .party = "S1", .date = "2024/03/21", .amount = "30", .qty = "2", .link = "00009"});
        add(rtn, Line{.number = "R2", .party = "S1", .date = "2024/03/22", .amount = "45", .qty = "3", .link = "00009"});
    }
    add(rtn, Line{.number = "R3", .party = "S1", .date = "2024/03/22", .amount = "20", .qty = "1.5", .link = "00010"});
    const int number = first_column(pur, From::Link), amount = first_column(pur, From::LinkSum);
    const Filter f{.text = "", .from = {2024, 1, 1}, .to = {2024, 12, 31}};
    for (List l : {List::All, List::DateRange, List::Pattern}) {
        Result r = walk(pur, l, f);
        ASSERT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.rows.size(), 3u) << mode_of(l);
        const std::vector<std::string> first(r.rows[0].begin() + number, r.rows[0].end());
        EXPECT_EQ(first, (std::vector<std::string>{"R1", rt::short_date({2024, 3, 21}), "75.00", "5"})) << mode_of(l);
        EXPECT_EQ(r.rows[1][amount], "20.00") << mode_of(l);
        EXPECT_EQ(r.rows[2][amount], "") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(pur, From::LinkSum, true)], "95.00") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(pur, From::LinkSum, false)], "6.5") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(pur, From::Doc, true)], "197.00") << mode_of(l);

        Result back = walk(rtn, l, f);
        ASSERT_FALSE(back.stopped) << mode_of(l);
        ASSERT_EQ(back.rows.size(), 3u) << mode_of(l);
        EXPECT_EQ(back.rows[2][0], "R3") << mode_of(l);
        EXPECT_EQ(back.rows[1][first_column(rtn, From::Link)], "00009") << mode_of(l);
        EXPECT_EQ(back.totals[total_of(rtn, From::Link, true)], "190.00") << mode_of(l);
        EXPECT_EQ(back.totals[total_of(rtn, From::Link, false)], "14") << mode_of(l);
        EXPECT_EQ(back.totals[total_of(rtn, From::Doc, true)], "95.00") << mode_of(l);
    }
}

// The lines that are one supplier return are alike in its number and its
// purchase's whatever their case ("R1" of "P9" and "r1" of "p9"); the lines
// of a return without a number (NULL) are one return too, and a return's
// figure that is none leaves the sum unknown. The same in the list of every purchase (read grouped) and in
// lists of some (sought purchase by purchase).
TEST_F(DocListTest, APurchaseCountsTheLinesOfOneReturnOnceWhateverTheirCase) {
    const Spec& pur = purchases();
    const Spec& rtn = purchase_returns();
    add_party(pur, "S1", "Sam");
    add(pur, Line{.number = "P9", .party = "S1", .amount = "150", .qty = "10"});
    add(pur, Line{.number = "00010", .party = "S1", .amount = "40", .qty = "4"});
    add(pur, Line{.number = "00011", .party = "S1", .amount = "7", .qty = "1"});
    add(rtn, Line{.number = "R1", .party = "S1", .amount = "30", .qty = "2", .link = "P9"});
    add(rtn, Line{.number = "r1", .party = "S1", .amount = "30", .qty = "2", .link = "p9"});
    add(rtn, Line{.number = "NONE", .party = "S1", .amount = "99", .qty = "9", .link = "P9"});
    add(rtn, Line{.number = "R2", .party = "S1", .amount = "4", .qty = "1", .link = "00010"});
    add(rtn, Line{.number = "R3", .party = "S1", .amount = "5", .qty = "1", .link = "00010"});
    add(rtn, Line{.number = "R4", .party = "S1", .amount = "6", .qty = "1", .link = "00011"});
    database::conn().exec("UPDATE puchase_return SET puchase_return_code = NULL WHERE puchase_return_code = 'NONE'");
    write_unchecked("UPDATE puchase_return SET total_amount = 'x' WHERE puchase_return_code = 'R3'");
    const int amount = first_column(pur, From::LinkSum);
    const Filter f{.text = "", .from = {2024, 1, 1}, .to = {2024, 12, 31}};
    for (List l : {List::All, List::DateRange, List::Pattern}) {
        Result r = walk(pur, l, f);
        ASSERT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.rows.size(), 3u) << mode_of(l);
        EXPECT_EQ((std::vector<std::string>{r.rows[0][amount], r.rows[0][amount + 1]}),
                  (std::vector<std::string>{"129.00", "11"}))
            << mode_of(l);
        EXPECT_EQ((std::vector<std::string>{r.rows[1][amount], r.rows[1][amount + 1]}),
                  (std::vector<std::string>{"", "2"}))
            << mode_of(l);
        EXPECT_EQ(r.rows[2][amount], "6.00") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(pur, From::LinkSum, true)], "135.00 (incomplete)") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(pur, From::LinkSum, false)], "14") << mode_of(l);
    }
}

// A supplier return another tool stored without a number (NULL) is sent
// back all the same: the purchase list counts it among its purchase's
// returns as the purchase-return list counts it among the returns (it once
// showed the purchase's return as .00 and totalled 4.00 less). A sales
// return without a number, its lines stored without their shares of its
// net, counts its net once in the invoice list, as the sales-return list
// counts it.
TEST_F(DocListTest, AReturnWithoutANumberCountsInBothListsAlike) {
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
        add(p.returns, Line{.number = "R1", .party = "S1", .amount = "900", .qty = "3", .link = "00001"});
        add(p.returns, Line{.number = "R1", .party = "S1", .amount = "900", .qty = "3", .link = "00001"});
        for (int i = 0; i < 2; ++i)
            add(p.returns, Line{.number = "NONE", .party = "S1", .amount = "4", .qty = "1", .link = "00002"});
        add(p.returns, Line{.number = "R2", .party = "S1", .amount = "15", .qty = "2", .link = "00002"});
        database::conn().exec(std::string("UPDATE ") + p.returns.table + " SET " + p.returns.number +
                              " = NULL WHERE " + p.returns.number + " = 'NONE'");
        const Filter f{.from = {2024, 1, 1}, .to = {2024, 12, 31}};
        for (List l : {List::All, List::DateRange}) {
            Result r = walk(p.docs, l, f), back = walk(p.returns, l, f);
            ASSERT_FALSE(r.stopped || back.stopped) << mode_of(l);
            EXPECT_EQ(r.totals[total_of(p.docs, From::LinkSum, true)], "919.00") << mode_of(l);
            EXPECT_EQ(back.totals[total_of(p.returns, From::Doc, true)], "919.00") << mode_of(l);
            if (p.docs.link.sums_once_per) {  // a supplier return's quantity is its own total's
                EXPECT_EQ(r.totals[total_of(p.docs, From::LinkSum, false)], "6") << mode_of(l);
                EXPECT_EQ(back.totals[total_of(p.returns, From::Doc, false)], "6") << mode_of(l);
            }
        }
    }
}

// Six hundred invoices each sent back twice, the second returns six hundred
// rows after the first: each invoice counts once in the sales-return list's
// invoice totals (1 + 2 + ... + 600), however many returns of it are listed.
TEST_F(DocListTest, EachInvoiceCountsOnceAmongManyReturns) {
    auto& db = database::conn();
    // the numbers 1 .. 600
    const std::string numbers = " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) ";
    db.exec("INSERT INTO sale_invoice (sales_invoice, cu_code, item, sale_qty, sale_rate, amount, tex_amount, "
            "gross_sell, less_discount, net_sale_amount, total_qty, avg_cost, last_cost, [date], [time])" +
            numbers + "SELECT printf('I%04d', i), 'P1', '00101', 1, 10, i, 0, i, 0, i, 1, 5, 5, '2024/03/20', "
            "'10:00:00' FROM n");
    for (const char* round : {"A", "B"})
        db.exec("INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty, cus_code, Adjustment, "
                "net_amount, Total_amount, total_qty, [date], [time])" +
                    numbers + "SELECT printf('R%s%04d', ?, i), '00101', printf('I%04d', i), 1, 'P1', 0, 1, 1, 1, "
                    "'2024/03/21', '11:00:00' FROM n",
                std::string(round));
    const Spec& s = sales_returns();
    Result r = walk(s, List::All, {});
    ASSERT_FALSE(r.stopped);
    ASSERT_EQ(r.rows.size(), 1200u);
    EXPECT_EQ(r.totals[total_of(s, From::Link, true)], "180,300.00");
    EXPECT_EQ(r.totals[total_of(s, From::Link, false)], "600");
}

namespace {

// One stored figure no list can use, and the one total of a list that left
// it out.
struct ShortTotal {
    const char* name;
    const Spec& (*spec)();
    const char* damage;
    const char* marked;  // the label of the total that says "(incomplete)"
};

const ShortTotal kShortTotals[] = {
    {"invoice_own_tax", &invoices, "UPDATE sale_invoice SET tex_amount = 'x'", "labtex_amount"},
    {"invoice_return_net", &invoices, "UPDATE seles_return SET net_amount = 'x'", "labseles_retun_amount"},
    {"invoice_return_qty", &invoices, "UPDATE seles_return SET rtn_qty = 'x'", "labseles_retun_qty"},
    {"return_invoice_net", &sales_returns, "UPDATE sale_invoice SET net_sale_amount = 'x'", "labseles_inv_amount"},
    {"purchase_return_amount", &purchases, "UPDATE puchase_return SET Total_amount = 'x'", "labpuchase_rtn_amount"},
    {"purchase_return_qty", &purchases, "UPDATE puchase_return SET total_qty = 'x'", "labpuchase_rtn_qty"},
    {"return_purchase_amount", &purchase_returns, "UPDATE purchase SET Total_amount = 'x'", "labpur_amount"},
    // an empty column (an older tool's row) is a figure the list cannot
    // know, in the document's own row and in the one linked to it
    {"purchase_qty_empty", &purchases, "UPDATE purchase SET total_qty = NULL", "labpuchase_qty"},
    {"return_purchase_qty_empty", &purchase_returns, "UPDATE purchase SET total_qty = NULL", "labpur_qty"},
    {"return_purchase_amount_empty", &purchase_returns, "UPDATE purchase SET Total_amount = NULL", "labpur_amount"},
    {"return_invoice_qty_empty", &sales_returns, "UPDATE sale_invoice SET total_qty = NULL", "labseles_inv_qty"},
    {"invoice_net_empty", &invoices, "UPDATE sale_invoice SET net_sale_amount = NULL", "labnet_inv_amount"},
    {"sales_return_adjustment_empty", &sales_returns, "UPDATE seles_return SET Adjustment = NULL", "labAdjustment"},
    {"purchase_return_qty_empty", &purchase_returns, "UPDATE puchase_return SET total_qty = NULL", "labrutan_qty"},
    // an invoice's tax and discount too: an empty one says nothing of what
    // was charged
    {"invoice_tax_empty", &invoices, "UPDATE sale_invoice SET tex_amount = NULL", "labtex_amount"},
    {"invoice_discount_empty", &invoices, "UPDATE sale_invoice SET less_discount = NULL", "labDiscount"},
    // and in the return columns: a return whose amount is empty gave back
    // an amount nobody stored, never 0
    {"invoice_return_net_empty", &invoices, "UPDATE seles_return SET net_amount = NULL", "labseles_retun_amount"},
    {"invoice_return_qty_empty", &invoices, "UPDATE seles_return SET rtn_qty = NULL", "labseles_retun_qty"},
    {"purchase_return_amount_empty", &purchases, "UPDATE puchase_return SET Total_amount = NULL",
     "labpuchase_rtn_amount"},
    {"purchase_return_sent_qty_empty", &purchases, "UPDATE puchase_return SET total_qty = NULL",
     "labpuchase_rtn_qty"},
};

class ShortTotals : public DocListTest, public ::testing::WithParamInterface<ShortTotal> {};

}  // namespace

// A figure no list can use marks the totals it was left out of and no
// other: a return's figure marks a return total, not the documents' own
// sums; a document's own figure marks its own total, not the returns'. No
// list stops at it.
TEST_P(ShortTotals, OnlyTheTotalThatLeftAFigureOutSaysSo) {
    add_customer("P1", "Ann");
    add_supplier("P1", "Sam");
    add(invoices(), Line{.number = "00001", .party = "P1", .amount = "100", .qty = "2"});
    add(sales_returns(), Line{.number = "R1", .party = "P1", .amount = "10", .qty = "1", .link = "00001"});
    add(purchases(), Line{.number = "00001", .party = "P1", .amount = "150", .qty = "10"});
    add(purchase_returns(), Line{.number = "R1", .party = "P1", .amount = "30", .qty = "2", .link = "00001"});
    write_unchecked(GetParam().damage);
    const Spec& s = GetParam().spec();
    for (List l : {List::All, List::DateRange}) {
        Result r = walk(s, l, Filter{.from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.totals.size(), s.totals.size());
        for (std::size_t t = 0; t < s.totals.size(); ++t)
            EXPECT_EQ(r.totals[t].ends_with(" (incomplete)"), std::string(s.totals[t].label) == GetParam().marked)
                << mode_of(l) << " " << s.totals[t].label << ": " << r.totals[t];
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, ShortTotals, ::testing::ValuesIn(kShortTotals),
                         [](const auto& info) { return std::string(info.param.name); });

// An invoice whose every return figure is unusable still shows its return,
// in every list: the return's number and date beside empty sums, the totals
// marked incomplete; an invoice without a return shows none.
TEST_F(DocListTest, AnInvoiceWhoseReturnFiguresAreAllUnusableStillShowsItsReturn) {
    const Spec& inv = invoices();
    const Spec& rtn = sales_returns();
    add_party(inv, "P1", "Ann");
    add(inv, Line{.number = "00001", .party = "P1", .amount = "100"});
    add(inv, Line{.number = "00002", .party = "P1", .amount = "50"});
    add(rtn, Line{.number = "R1", .party = "P1", .date = "2024/03/21", .amount = "10", .link = "00001"});
    auto& db = database::conn();
    db.exec("DROP TRIGGER seles_return_numbers_update");
    db.exec("DROP TRIGGER seles_return_number_bounds_update");
    db.exec("UPDATE seles_return SET rtn_net = 'x', net_amount = 'x', rtn_qty = 'y'");
    const int number = first_column(inv, From::Link), amount = first_column(inv, From::LinkSum);
    for (List l : {List::All, List::DateRange, List::Pattern}) {
        Result r = walk(inv, l, Filter{.text = "0000", .from = {2024, 1, 1}, .to = {2024, 12, 31}});
        ASSERT_FALSE(r.stopped) << mode_of(l);
        ASSERT_EQ(r.rows.size(), 2u) << mode_of(l);
        EXPECT_EQ(r.rows[0][number], "R1") << mode_of(l);
        EXPECT_EQ(r.rows[0][number + 1], rt::short_date({2024, 3, 21})) << mode_of(l);
        EXPECT_EQ(r.rows[0][amount], "") << mode_of(l);
        EXPECT_EQ(r.rows[0][amount + 1], "") << mode_of(l);
        EXPECT_EQ(r.rows[1][number], "") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(inv, From::LinkSum, true)], ".00 (incomplete)") << mode_of(l);
        EXPECT_EQ(r.totals[total_of(inv, From::LinkSum, false)], "0 (incomplete)") << mode_of(l);
    }
}

// ---- the window side --------------------------------------------------------

namespace {
class ShowList : public DocListTest, public ::testing::WithParamInterface<WalkedMember> {
protected:
    const Spec& s() { return GetParam().spec(); }
    doclist::Window w() { return frmdoclist_probe().window(s()); }
    void preset() {
        auto& p = frmdoclist_probe();
        p.lv.Add("old");
        p.labfrange.setCaption("F");
        p.lablrange.setCaption("L");
        p.tot[0].setCaption("T");
        p.cmdrange.setEnabled(true);
        p.labcha.setCaption("3");
    }
};
}  // namespace

// The all-documents list over an empty table: the mode becomes "1"; what
// else happens is the member's: the invoices change nothing else, the sales
// returns disable the range button, the purchases empty the list, the
// purchase returns do both.
TEST_P(ShowList, AllDocumentsOverAnEmptyTable) {
    preset();
    show_list(s(), w(), List::All);
    auto& p = frmdoclist_probe();
    EXPECT_EQ(p.labcha.Caption(), "1");
    EXPECT_EQ(p.lv.Count(), s().empty_all_clears_list ? 0 : 1);
    EXPECT_EQ(p.cmdrange.Enabled(), !s().all_sets_range_button);
    EXPECT_EQ(p.labfrange.Caption(), "F");
    EXPECT_EQ(p.lablrange.Caption(), "L");
    EXPECT_EQ(p.tot[0].Caption(), "T");
    EXPECT_TRUE(boxes().empty());
}

// A document whose party row is gone is listed and the totals are written:
// no "no data", no totals of an earlier list left beside it.
TEST_P(ShowList, AMissingPartyKeepsTheListAndWritesTheTotals) {
    add_party(s(), "P1", "Ann");
    add(s(), Line{.number = "00001", .party = "P1", .amount = "10"});
    add(s(), Line{.number = "00002", .party = "GONE", .amount = "5"});
    preset();
    auto& p = frmdoclist_probe();
    p.labfrange.setCaption("00001");
    p.lablrange.setCaption("00002");
    ui::run_handler([&] { show_list(s(), w(), List::Range); });
    EXPECT_EQ(p.lv.Count(), 2);
    EXPECT_EQ(p.lv.Item(2).Text(), "00002");
    EXPECT_EQ(p.tot[0].Caption(), "15.00");
    EXPECT_TRUE(boxes().empty()) << last_box_text();
}

// A complete all-documents list writes both range labels and every total.
TEST_P(ShowList, AllDocumentsWritesRangeAndTotals) {
    add_party(s(), "P1", "Ann");
    add(s(), Line{.number = "00003", .party = "P1", .amount = "1,250.00 "});
    add(s(), Line{.number = "00001", .party = "P1", .amount = ".50"});
    preset();
    show_list(s(), w(), List::All);
    auto& p = frmdoclist_probe();
    EXPECT_EQ(p.lv.Count(), 2);
    EXPECT_EQ(p.labfrange.Caption(), "00003");
    EXPECT_EQ(p.lablrange.Caption(), "00001");
    EXPECT_EQ(p.tot[0].Caption(), "1,250.50");
    EXPECT_TRUE(p.cmdrange.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Members, ShowList, ::testing::ValuesIn(kWalkedMembers),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A figure of a document's own that its list shows as stored: the stored
// column, its list column and the column of the report table its print
// fills ("" where the print has none).
struct OwnFigure {
    const char* name;
    const Spec& (*spec)();
    const char* field;
    int col;
    const char* printed;
};

const OwnFigure kOwnFigures[] = {
    {"invoice_amount", &invoices, "amount", 5, "Total_Amount"},
    {"invoice_tax", &invoices, "tex_amount", 6, "Tax_Amount"},
    {"invoice_gross", &invoices, "gross_sell", 7, "Gross_Amount"},
    {"invoice_discount", &invoices, "less_discount", 8, "Discount"},
    {"invoice_net", &invoices, "net_sale_amount", 9, "Net_Amount"},
    {"sales_return_total", &sales_returns, "Total_amount", 4, "Total_Refund_Am"},
    {"sales_return_adjustment", &sales_returns, "Adjustment", 5, ""},
    {"sales_return_net", &sales_returns, "net_amount", 6, ""},
    {"sales_return_qty", &sales_returns, "total_qty", 7, "Total_Rtn_Qty"},
    {"purchase_amount", &purchases, "Total_amount", 4, "Pur_Supply_Amt"},
    {"purchase_qty", &purchases, "total_qty", 5, "Pur_Suppy_Qty"},
    {"purchase_return_adjustment", &purchase_returns, "returnmoney", 5, ""},
    {"purchase_return_qty", &purchase_returns, "total_qty", 7, "Total_rtn_qty"},
};

class OwnFigures : public DocListTest, public ::testing::WithParamInterface<OwnFigure> {
protected:
    const Spec& s() { return GetParam().spec(); }
    // What a list showed: its rows' cells, its totals and what its print
    // wrote into the figure's column of the report table.
    struct Shown {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> totals;
        std::vector<std::string> paper;
    };
    Shown list(List l) {
        auto& p = frmdoclist_probe();
        const doclist::Window w = p.window(s());
        show_list(s(), w, l);
        Shown out;
        for (int i = 1; i <= p.lv.Count(); ++i) {
            std::vector<std::string> row{p.lv.Item(i).Text()};
            for (std::size_t c = 1; c < s().columns.size(); ++c) row.push_back(p.lv.Item(i).SubItem(int(c)));
            out.rows.push_back(row);
        }
        for (std::size_t t = 0; t < s().totals.size(); ++t) out.totals.push_back(p.tot[t].Caption());
        if (*GetParam().printed) {
            const std::size_t before = seen(s().print_table, GetParam().printed).size();
            print_list(s(), w);
            close_previews();
            const std::vector<std::string> all = seen(s().print_table, GetParam().printed);
            out.paper.assign(all.begin() + std::ptrdiff_t(before), all.end());
        }
        return out;
    }
    // The figure of document `number` as SQL writes it, stored as it is.
    void store(const std::string& number, const std::string& value) {
        write_unchecked("DROP TRIGGER IF EXISTS " + std::string(s().table) + "_numbers_update; UPDATE " +
                        s().table + " SET " + GetParam().field + " = " + value + " WHERE " + s().number + " = '" +
                        number + "'");
    }
};

}  // namespace

// A document's own figure that is no figure (an older tool's 'abc') is an
// empty cell in every list, and its print says "unknown" for it; the
// column's total says it left it out, and every other cell and total is as
// with a figure there. An empty column (NULL) is the same, an invoice's
// tax and discount too. A figure
// stored as a grouped text shows as the figure it reads as, in the form of
// a stored number, and prints as that figure, on every desktop.
TEST_P(OwnFigures, ANoFigureIsAnEmptyCellUnknownOnPaperAndMarksItsTotalAlone) {
    open_main();
    print_right("Admin", s().print_right, "1 - Yes");
    add_party(s(), "P1", "Ann");
    add(s(), Line{.number = "N1", .party = "P1", .amount = "1250.5", .qty = "2.5", .extra = "3.5"});
    add(s(), Line{.number = "N2", .party = "P1", .amount = "40", .qty = "1", .extra = "0.5"});
    capture(s().print_table);
    frmdoclist_probe().dtfrange.setValue(rt::Date{2024, 1, 1});
    frmdoclist_probe().dtlrange.setValue(rt::Date{2024, 12, 31});
    const int col = GetParam().col;
    std::size_t total = 0;
    while (std::string(s().totals[total].field) != GetParam().field) ++total;
    store("N2", "'1,250.00'");
    for (List l : {List::All, List::DateRange}) {
        SCOPED_TRACE(mode_of(l));
        store("N1", "1250.5");
        const Shown figure = list(l);
        store("N1", "0");
        const Shown zero = list(l);
        store("N1", "'abc'");
        const Shown none = list(l);
        ASSERT_EQ(figure.rows.size(), 2u);
        EXPECT_NE(figure.rows[0][col], "");
        EXPECT_EQ(figure.rows[1][col], "1250");
        std::vector<std::vector<std::string>> rows = figure.rows;
        rows[0][col] = "";
        EXPECT_EQ(none.rows, rows);
        std::vector<std::string> totals = figure.totals;
        totals[total] = zero.totals[total] + " (incomplete)";
        EXPECT_EQ(none.totals, totals);
        if (*GetParam().printed) {
            ASSERT_EQ(figure.paper.size(), 2u);
            EXPECT_EQ(none.paper, (std::vector<std::string>{"unknown", figure.paper[1]}));
        }
        // an empty column (NULL) is as unknown, an invoice's tax and
        // discount too: it says nothing of what was charged
        store("N1", "NULL");
        const Shown null = list(l);
        EXPECT_EQ(null.rows, none.rows);
        EXPECT_EQ(null.totals, none.totals);
        EXPECT_EQ(null.paper, none.paper);
    }
    EXPECT_TRUE(boxes().empty()) << last_box_text();
    // the grouped text on a comma desktop as on a point one
    struct Desktop {
        ~Desktop() { rt::set_desktop_decimal_mark('.'); }
    } point_again;
    store("N1", "1250.5");
    for (char mark : {'.', ','}) {
        SCOPED_TRACE(mark);
        rt::set_desktop_decimal_mark(mark);
        const Shown shown = list(List::All);
        ASSERT_EQ(shown.rows.size(), 2u);
        EXPECT_EQ(shown.rows[0][col], mark == '.' ? "1250.5" : "1250,5");
        EXPECT_EQ(shown.rows[1][col], "1250");
        if (*GetParam().printed) {
            ASSERT_EQ(shown.paper.size(), 2u);
            EXPECT_EQ(db::figure(shown.paper[0]), rt::Currency::parse("1250.5"));
            EXPECT_EQ(db::figure(shown.paper[1]), rt::Currency(1250));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, OwnFigures, ::testing::ValuesIn(kOwnFigures),
                         [](const auto& info) { return std::string(info.param.name); });

// Each number once, in the order of its first line (the range dialog).
TEST_F(DocListTest, NumbersOncePerDocumentInSrnoOrder) {
    for (const char* n : {"00005", "00002", "00005", "00003", "00002"})
        add(invoices(), Line{.number = n, .party = "C"});
    EXPECT_EQ(numbers(invoices()), (std::vector<std::string>{"00005", "00002", "00003"}));
    EXPECT_TRUE(numbers(purchases()).empty());
}

// Gaps computed by division round to whole twips, halves to even.
TEST(DocListGap, RoundsHalvesToEven) {
    EXPECT_EQ(gap(27.5), 28);
    EXPECT_EQ(gap(26.5), 26);
    EXPECT_EQ(gap(324.6), 325);
    EXPECT_EQ(gap(-12.5), -12);
}

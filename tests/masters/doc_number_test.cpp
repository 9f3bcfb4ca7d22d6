// Document numbers: the four forms as pure functions, and the proposals read
// from the database for each kind.
#include "form/domain/doc_number.h"
#include "platform/db/connection.h"
#include "platform/rt/error.h"
#include "support/fixture.h"

using namespace testing_support;
using doc_number::Kind;

namespace {

// Gives back the number of the rt::Error that f raises, or 0 when f returns normally, so a call
// that wrongly succeeds shows up as 0 against the expected number. An exception of another type
// isn't caught here and fails the test by itself.
int error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number;
    }
    return 0;
}

// One row of the table: form picks the function in run(), and newest is the last stored code, with
// nullopt for nothing stored. The forms that take no start number ignore start, so their rows
// leave it blank.
struct Case {
    const char* form;
    std::string start;
    std::optional<std::string> newest;
    std::string expected;
};

// The successor and advance forms dereference newest without a check, so their rows must hold a
// value, even if it is an empty string. A misspelt form falls through to "?", which no row
// expects, so the row fails instead of being skipped.
std::string run(const Case& c) {
    // Copied into a std::string so that == compares the characters and not two pointers.
    const std::string f = c.form;
    if (f == "propose") return doc_number::propose(c.start, c.newest);
    if (f == "code") return doc_number::propose_code(c.start, c.newest);
    if (f == "successor") return doc_number::successor(*c.newest);
    if (f == "advance") return doc_number::advance(*c.newest);
    if (f == "document") return doc_number::propose_document(c.start, c.newest);
    if (f == "document_successor") return doc_number::document_successor(*c.newest);
    return "?";
}

TEST(DocNumber, FormsTable) {
    // Start and newest are weighed as numbers: 00200 over a stored 00150 is proposed as it stands,
    // while 00101 gives way to 00151. The forms differ when the count gains a digit: from 999,
    // "propose" and "successor" give 01000, but "code", "advance" and "document" give 1000.
    // Five-digit results agree, as 32767 gives 32768 in each form.
    const std::vector<Case> cases = {
        // stored-code proposal
        {"propose", "00101", std::nullopt, "00101"},
        {"propose", "00101", "00150", "00151"},
        {"propose", "00200", "00150", "00200"},
        {"propose", "00500", "00120", "00500"},
        {"propose", "1", "999", "01000"},
        {"propose", "00050", "00099", "00100"},
        {"propose", "00001", "00041", "00042"},
        {"propose", "1", "32767", "32768"},
        {"propose", "0", "00999", "01000"},
        {"propose", "1", "99", "0100"},
        // item, customer and supplier codes: the width kept, never a zero too many
        {"code", "00101", std::nullopt, "00101"},
        {"code", "00001", "00105", "00106"},
        {"code", "00500", "00120", "00500"},
        {"code", "00001", "00999", "01000"},
        {"code", "00001", "99999", "100000"},
        {"code", "1", "999", "1000"},
        {"code", "1", "9", "10"},
        {"code", "1", "32767", "32768"},
        // plain successor (no start number)
        {"successor", "", "00041", "00042"},
        {"successor", "", "999", "01000"},
        {"successor", "", "32767", "32768"},
        // pending-row advance
        {"advance", "", "00105", "00106"},
        {"advance", "", "00999", "01000"},
        {"advance", "", "999", "1000"},
        {"advance", "", "99", "100"},
        {"advance", "", "32767", "32768"},
        {"advance", "", "", "1"},
        // invoice and purchase form
        {"document", "00001", std::nullopt, "00001"},
        {"document", "1", "9", "10"},
        {"document", "1", "00099", "00100"},
        {"document", "00001", "00123", "00124"},
        {"document", "00001", "00999", "01000"},
        {"document", "1", "999", "1000"},
        {"document", "00500", "00120", "00500"},
        {"document", "1", "32767", "32768"},
        {"document_successor", "", "00009", "00010"},
        {"document_successor", "", "9", "10"},
        {"document_successor", "", "32767", "32768"},
        // wider than 16 and than 53 bits: still exact
        {"propose", "1", "9007199254740993", "9007199254740994"},
        {"advance", "", "0009007199254740993", "0009007199254740994"},
        {"document", "1", "9223372036854775806", "9223372036854775807"},
        // more than nine zeros missing: none are added
        {"document", "1", "0000000000000000099", "100"},
    };
    // EXPECT_EQ doesn't stop the loop, so one run reports each failing row, with the inputs that
    // tell it apart.
    for (const Case& c : cases)
        EXPECT_EQ(run(c), c.expected) << c.form << " start=" << c.start << " newest=" << c.newest.value_or("(none)");
}

// Counts from 1 to 9 give that many zeros; 0, a negative count and 10 give an empty string. A
// number that has outgrown its old width therefore needs no special case, and a very wide stored
// code loses its padding, as in the last row of the table above.
TEST(DocNumber, LeadingZeroRule) {
    EXPECT_EQ(doc_number::zeros(0), "");
    EXPECT_EQ(doc_number::zeros(-2), "");
    EXPECT_EQ(doc_number::zeros(1), "0");
    EXPECT_EQ(doc_number::zeros(9), "000000000");
    EXPECT_EQ(doc_number::zeros(10), "");
}

// The text must be a number as a whole: "12A" is refused, not read as 12. The callers tell these
// failures apart by number, so each case checks which one is raised, not just that something is.
TEST(DocNumber, FailuresRaiseTheirNumbers) {
    // A stored code that is no number.
    EXPECT_EQ(error_of([] { doc_number::propose("1", std::string("12A")); }), rt::ErrTypeMismatch);
    EXPECT_EQ(error_of([] { doc_number::propose_document("1", std::string("x")); }), rt::ErrTypeMismatch);
    // The end of the 64-bit range.
    EXPECT_EQ(error_of([] { doc_number::propose("1", std::string("9223372036854775807")); }), rt::ErrOverflow);
    // The largest signed 64-bit value can still be read; it is adding one that overflows.
    EXPECT_EQ(error_of([] { doc_number::advance("9223372036854775807"); }), rt::ErrOverflow);
    // Twenty nines are beyond the range before one is added, and give the same error number.
    EXPECT_EQ(error_of([] { doc_number::document_successor("99999999999999999999"); }), rt::ErrOverflow);
    // Nothing stored and a start that is not above 0: no code to count from.
    EXPECT_EQ(error_of([] { doc_number::propose("0", std::nullopt); }), rt::ErrNoCurrentRecord);
    // An empty start counts as not above 0. With a code stored such a start does no harm: the
    // table has 0 with 00999 giving 01000.
    EXPECT_EQ(error_of([] { doc_number::propose_document("", std::nullopt); }), rt::ErrNoCurrentRecord);
}

class DocNumberDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    // Adds a settings row and never updates one, so a second call leaves two rows and tests which
    // is read. The invoice start fills all four document columns, and party fills both customer
    // and supplier.
    void starts(const std::string& invoice, const std::string& item, const std::string& party) {
        database::conn().exec("INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                    "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    invoice, invoice, invoice, invoice, item, party, party);
    }
    // The order of the calls matters, since the newest row counts and not the greatest code.
    void item(const std::string& code) {
        database::conn().exec("INSERT INTO new_item1 (Item_code, New_item) VALUES (?, 'x')", code);
    }
};

TEST_F(DocNumberDb, DefaultsWithoutSettingsRow) {
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::StockItem), "00101");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Customer), "00001");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Supplier), "00001");
    // Documents have no default without a settings row, unlike the three master kinds above. A row
    // with empty starts does give them one, as AnEmptyStartGivesTheKindsDefault shows.
    for (Kind k : {Kind::SalesInvoice, Kind::SalesReturn, Kind::Purchase, Kind::PurchaseReturn})
        EXPECT_EQ(error_of([&] { doc_number::next_number(database::conn(), k); }), rt::ErrNoCurrentRecord);
}

// A shop that never saved its numbers still counts on from what it stored:
// a second item, customer or supplier never gets the first one's code.
TEST_F(DocNumberDb, DefaultsCountOnFromStoredCodesWithoutSettingsRow) {
    item("00101");
    database::conn().exec("INSERT INTO new_custem1 (custem_code) VALUES ('00001')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code) VALUES ('00007')");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::StockItem), "00102");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Customer), "00002");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Supplier), "00008");
}

// A settings row that leaves the starts empty (NULL, as another tool may
// write them, or blank) starts each kind at its default: documents at
// 00001, stock items at 00101, and each counts on from its stored codes.
TEST_F(DocNumberDb, AnEmptyStartGivesTheKindsDefault) {
    struct Case {
        Kind kind;
        const char* first;
        const char* stored;  // a row of the kind stored
        const char* next;
    };
    // The width follows the stored code and not the default start: a purchase return stored as 7
    // is followed by 8, not 00008.
    const Case cases[] = {
        {Kind::SalesInvoice, "00001", "INSERT INTO sale_invoice (sales_invoice) VALUES ('00041')", "00042"},
        {Kind::SalesReturn, "00001", "INSERT INTO seles_return (seles_return_code) VALUES ('00009')", "00010"},
        {Kind::Purchase, "00001", "INSERT INTO purchase (purchse_code) VALUES ('00099')", "00100"},
        {Kind::PurchaseReturn, "00001", "INSERT INTO puchase_return (puchase_return_code) VALUES ('7')", "8"},
        {Kind::StockItem, "00101", "INSERT INTO new_item1 (Item_code, New_item) VALUES ('00150', 'x')", "00151"},
        {Kind::Customer, "00001", "INSERT INTO new_custem1 (custem_code) VALUES ('00003')", "00004"},
        {Kind::Supplier, "00001", "INSERT INTO supplier1 (supplier_code) VALUES ('00012')", "00013"},
    };
    // The second row has a single space for the sales return, so a blank start is tried as well as
    // an empty one.
    for (const char* row : {"INSERT INTO setting_numer DEFAULT VALUES",
                            "INSERT INTO setting_numer ([Sales Invoice], [Sales Return], [Purcheses Supply], "
                            "[Purcheses Return], [Inventry Item], [Customer Code], [Supplyer Code]) "
                            "VALUES ('', ' ', '', '', '', '', '')"}) {
        SCOPED_TRACE(row);
        // Both passes share one database. Without this the second would find the codes stored by
        // the first, and sales invoices would start at 00042 instead of 00001.
        for (const char* t : {"setting_numer", "sale_invoice", "seles_return", "purchase", "puchase_return",
                              "new_item1", "new_custem1", "supplier1"})
            database::conn().execute(std::string("DELETE FROM ") + t);
        database::conn().execute(row);
        // All the first numbers are checked before any code is stored.
        for (const Case& c : cases)
            EXPECT_EQ(doc_number::next_number(database::conn(), c.kind), c.first) << doc_number::kind_name(c.kind);
        // The rows pile up, so a kind that read an earlier kind's table would miss its expected
        // number.
        for (const Case& c : cases) {
            database::conn().execute(c.stored);
            EXPECT_EQ(doc_number::next_number(database::conn(), c.kind), c.next) << doc_number::kind_name(c.kind);
        }
    }
}

TEST_F(DocNumberDb, StockItemsCountOnlyAbove100AndFollowTheNewestRow) {
    starts("00001", "00101", "00001");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::StockItem), "00101");
    item("00150");
    item("00120");  // written last: the newest, not the greatest
    item("5");      // a non-inventory item written after both
    item("00050");
    // 5 and 00050 were written later but aren't above 100, so they are passed over. Counting from
    // the greatest code would propose 00151 instead of 00121.
    EXPECT_EQ(doc_number::newest_code(database::conn(), Kind::StockItem), "00120");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::StockItem), "00121");
    starts("00001", "00200", "00001");  // a newer settings row wins
    // The new start of 200 is above the next code in line, 121, so it is proposed unchanged.
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::StockItem), "00200");
}

TEST_F(DocNumberDb, EachKindReadsItsOwnTableAndForm) {
    // Each start lies below the code stored for its kind, so the results below come from the
    // stored codes.
    starts("1", "00101", "1");
    database::conn().exec("INSERT INTO sale_invoice (sales_invoice) VALUES ('9')");
    database::conn().exec("INSERT INTO purchase (purchse_code) VALUES ('00099')");
    database::conn().exec("INSERT INTO puchase_return (puchase_return_code) VALUES ('99')");
    database::conn().exec("INSERT INTO seles_return (seles_return_code) VALUES ('99')");
    database::conn().exec("INSERT INTO new_custem1 (custem_code) VALUES ('999')");
    database::conn().exec("INSERT INTO supplier1 (supplier_code) VALUES ('00041')");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::SalesInvoice), "10");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Purchase), "00100");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::PurchaseReturn), "100");
    // The same stored 99 gives 100 for a purchase return but 0100 here: sales returns follow the
    // "propose" form, with its extra zero.
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::SalesReturn), "0100");
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Customer),
              "1000");  // a master code outgrows its width bare
    EXPECT_EQ(doc_number::next_number(database::conn(), Kind::Supplier), "00042");
}

}  // namespace

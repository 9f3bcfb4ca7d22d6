// The settings saves and the session's rows run with no window loaded:
// each checks what it stores, whatever a box let through, writes it whole
// or refuses with words, and a save at another till is seen at the save.
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "form/domain/database.h"
#include "form/domain/refusal.h"
#include "form/domain/session_rows.h"
#include "form/domain/settings_posting.h"
#include "form/domain/shop.h"
#include "platform/db/password.h"
#include "platform/ui/form.h"
#include "support/fixture.h"
#include "support/short_write.h"

using namespace testing_support;
namespace sp = settings_posting;
using Strings = std::vector<std::string>;

namespace {

// Runs the settings saves straight against a test database and reads the tables back with SQL.
// Most saves take the values the caller was shown next to the values it wants stored; a stored row
// that no longer fits the shown one is how a change made through another connection comes to
// light. refusal() turns a thrown SaveRefused into its words, so tables of cases can compare text.
// OtherTill stands for a write that is finished before the save, ShortWrite for one still under
// way. After each test no form may be loaded.
class SettingsPosting : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    void TearDown() override {
        // Looked at before the base class takes the fixture down: a save that reached for a window
        // would have left a form in this list.
        EXPECT_TRUE(ui::loaded_forms().empty());
        DbTest::TearDown();
    }
    // The words of the refusal `save` raised; "" when it went through.
    static std::string refusal(const std::function<void()>& save) {
        // Only a refusal becomes text. An rt::Error for a locked or broken database is not caught
        // as one, so it fails the test instead of passing for an empty or unexpected answer.
        try {
            save();
        } catch (const refusal::SaveRefused& r) {
            return r.description;
        }
        return "";
    }
    // A second program on the shop: another till.
    struct OtherTill {
        db::Connection c;
        // A connection of its own, by the same data source name: what is saved through c reaches
        // the test's connection only by way of the database, never through shared objects.
        OtherTill() { c.open("DSN=tavrin"); }
    };
    // Lets the tables of cases carry a plain bool. In setting_tax true comes out as 1 and false as
    // 2.
    static sp::TaxMode mode(bool on_top) { return on_top ? sp::TaxMode::OnTop : sp::TaxMode::Included; }

    // Another till's write, begun before this till's save: it holds the
    // shop's write lock for a moment, then commits a row of its own.
    class ShortWrite {
    public:
        // Returns only when the other write holds the lock, so a save that follows the
        // construction is sure to start behind it. One object makes one write: the promise can be
        // fulfilled once.
        explicit ShortWrite(const std::string& db_file) {
            auto held = taken_.get_future();
            thread_ = std::thread([this, db_file] {
                sqlite3* h = nullptr;
                EXPECT_EQ(sqlite3_open(db_file.c_str(), &h), SQLITE_OK);
                // IMMEDIATE takes the write lock at BEGIN and not at the first change. The row
                // stays uncommitted until the COMMIT below, so the lock is held through the whole
                // sleep.
                EXPECT_EQ(sqlite3_exec(h, "BEGIN IMMEDIATE; INSERT INTO sec_log (name) VALUES ('another till')",
                                       nullptr, nullptr, nullptr),
                          SQLITE_OK)
                    << sqlite3_errmsg(h);
                // Signalled after the lock is taken; any earlier and the save could slip in first.
                // The checks above are EXPECT and not ASSERT, so this line is reached even when
                // they fail and the constructor does not wait for ever.
                taken_.set_value();
                // The time during which the save under test meets the lock. A save that gives up
                // sooner than this fails with an error instead of being stored.
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                EXPECT_EQ(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
                sqlite3_close(h);
            });
            held.wait();
        }
        // Waits for the commit, so whoever reads after the object's scope sees both writes done.
        // Without the join, destroying a running std::thread would end the program.
        ~ShortWrite() { thread_.join(); }
        // The thread holds this object's address, so the object must stay where it is; with the
        // copies deleted there is no implicit move either.
        ShortWrite(const ShortWrite&) = delete;
        ShortWrite& operator=(const ShortWrite&) = delete;

    private:
        std::promise<void> taken_;
        std::thread thread_;
    };
};

// ---- tax --------------------------------------------------------------------

// The rates as the tab shows them, a kept 7.5 included: stored as figures
// with their exact total, which is the rule every sale then reads.
TEST_F(SettingsPosting, TaxStoresTheThreeRatesAndTheirExactTotal) {
    struct Case {
        bool on_top;
        std::array<std::string, 3> rates;
        const char* stored;  // mode|tax1|tax2|tax3|total
        const char* total;
    };
    // The third row is the test of exactness: 0.1 + 0.2 in binary floating point is not 0.3, so
    // the total must be reckoned in decimals. Its rates also carry spaces, which are gone from the
    // stored row. The last row shows that the limit of 100 holds for each rate and not for their
    // sum, 300.
    const Case cases[] = {
        {true, {"5", "0", "10"}, "1|5|0|10|15", "15"},
        {false, {"7.5", "5", "5"}, "2|7.5|5|5|17.5", "17.5"},
        {true, {" 0.1", "0.2 ", "0"}, "1|0.1|0.2|0|0.3", "0.3"},
        {false, {"33.3333", "33.3333", "33.3334"}, "2|33.3333|33.3333|33.3334|100", "100"},
        {true, {"100", "100", "100"}, "1|100|100|100|300", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The shown values are read afresh for each case, so a row left by the case before is no
        // conflict.
        const sp::Tax saved = sp::save_tax(database::conn(), sp::read_tax(database::conn()), {mode(c.on_top), c.rates});
        EXPECT_EQ(sp::shown_tax_total(saved.rates)->text(), c.total);
        // Newest row first, so the comparison meets the row of this case whether a save changes a
        // row or adds one.
        EXPECT_EQ(value("SELECT tax_vaile || '|' || tax1 || '|' || tax2 || '|' || tax3 || '|' || total_tax "
                        "FROM setting_tax ORDER BY srno DESC"),
                  c.stored);
        // Read back through shop, a second reader of the same table: the row with 7.5, 5 and 5
        // must give a rate of 17.5 that is not on top.
        const shop::TaxRule rule = shop::read_tax_rule(database::conn());
        EXPECT_EQ(rule.rate.text(), c.total);
        EXPECT_EQ(rule.on_top, c.on_top);
    }
}

// The way of charging is read as every sale reads it: a stored 1 is on
// top, anything else another tool left (empty, lettered) included.
TEST_F(SettingsPosting, TaxIsShownChargedTheWayEverySaleChargesIt) {
    // Each text is pasted into the statement as an SQL literal: NULL without quotes is a real
    // null, '1abc' with them is a text.
    for (const char* stored : {"1", "2", "NULL", "'1abc'", "1.5"}) {
        SCOPED_TRACE(stored);
        // Leaves the row written next as the only one, so neither reader can pick an older one.
        database::conn().exec("DELETE FROM setting_tax");
        write_unchecked(std::string("INSERT INTO setting_tax (tax_vaile, tax1, tax2, tax3, total_tax) VALUES (") +
                        stored + ", 5, 0, 0, 5)");
        // The two readers are held against each other, not against a fixed answer. For 1.5 the
        // test does not say which way is right, only that the tab and the sales must agree.
        EXPECT_EQ(sp::read_tax(database::conn()).mode == sp::TaxMode::OnTop,
                  shop::read_tax_rule(database::conn()).on_top);
    }
}

// A blank rate is no 0 and a text is no rate: refused naming the rate, and
// nothing is written; so is a tax whose way of charging is not chosen.
TEST_F(SettingsPosting, TaxRefusesABlankOrNonFigureRateOrNoWayOfCharging) {
    struct Case {
        std::array<std::string, 3> rates;
        const char* words;
        // Chosen by default, so that only the rows about a missing choice have to name it.
        sp::TaxMode mode = sp::TaxMode::OnTop;
    };
    // 1e1 would be 10 as a number and is still refused, as only plain figures count. 7.12345 has
    // five decimals, while 33.3333 with four is stored in the test above. The last row fixes the
    // order of the checks: with a blank rate and no way of charging, the rate is named first.
    const Case cases[] = {
        {{"", "", ""}, "Choose the rate of Tax 1 : GST (0 when the shop charges none)"},
        {{"5", " ", "0"}, "Choose the rate of Tax 2 : NDT (0 when the shop charges none)"},
        {{"5", "0", "abc"}, "The rate of Tax 3 : BTT, \"abc\", is not a percentage from 0 to 100"},
        {{"7,5", "0", "0"}, "The rate of Tax 1 : GST, \"7,5\", is not a percentage from 0 to 100"},
        {{"5", "101", "0"}, "The rate of Tax 2 : NDT, \"101\", is not a percentage from 0 to 100"},
        {{"-5", "0", "0"}, "The rate of Tax 1 : GST, \"-5\", is not a percentage from 0 to 100"},
        {{"1e1", "0", "0"}, "The rate of Tax 1 : GST, \"1e1\", is not a percentage from 0 to 100"},
        {{"7.12345", "0", "0"}, "The rate of Tax 1 : GST, \"7.12345\", is not a percentage from 0 to 100"},
        {{"5", "0", "0"}, sp::kTaxModeUnchosen, sp::TaxMode::Unchosen},
        {{"", "0", "0"}, "Choose the rate of Tax 1 : GST (0 when the shop charges none)", sp::TaxMode::Unchosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(refusal([&] {
                      sp::save_tax(database::conn(), sp::read_tax(database::conn()), {c.mode, c.rates});
                  }),
                  c.words);
    }
    // Counted once after all the cases: no refused save, not even one with two good rates out of
    // three, may leave a row.
    EXPECT_EQ(count("setting_tax"), 0);
    // what the tab shows meanwhile: blanks count 0, a text leaves it empty
    EXPECT_EQ(sp::shown_tax_total({"7.5", "", "2.25"})->text(), "9.75");
    // An empty result and not a 0, so that a total that cannot be reckoned is not taken for a tax
    // of nothing.
    EXPECT_FALSE(sp::shown_tax_total({"7.5", "abc", ""}));
}

// ---- the shop's details, options, printers, letters, numbers -----------------

// The one row is changed in place and keeps its code. A till that showed
// no row while another till made one is refused, naming what it would have
// written over; shown the row as it is now, its change goes into that row.
TEST_F(SettingsPosting, ShopDetailsKeepOneRowAndItsCode) {
    // nullopt as the shown value means that the caller saw no stored row. The new values begin
    // with the code and the name; both are required, and a name of one space counts as blank.
    EXPECT_EQ(refusal([&] {
                  sp::save_shop_details(database::conn(), std::nullopt, {"", "Corner Shop", "", "", "", "", "", ""});
              }),
              "The shop's code is blank: type it, then save");
    EXPECT_EQ(refusal([&] {
                  sp::save_shop_details(database::conn(), std::nullopt, {"S01", " ", "", "", "", "", "", ""});
              }),
              "The shop's name is blank: type it, then save");
    EXPECT_EQ(count("Setting_detals"), 0);

    OtherTill other;
    sp::save_shop_details(other.c, std::nullopt, {"S01", "Corner Shop", "1 Main St", "", "", "", "", ""});
    // this till still showed "Save" with a code of its own
    EXPECT_EQ(refusal([&] {
                  sp::save_shop_details(database::conn(), std::nullopt,
                                        {"X99", "Corner Shop Ltd", "2 Main St", "Town", "0123", "", "", ""});
              }),
              sp::changed_elsewhere("The shop's code"));
    EXPECT_EQ(column("SELECT Code || '|' || Name || '|' || Address1 FROM Setting_detals"),
              Strings{"S01|Corner Shop|1 Main St"});

    // Reading again is what clears the conflict: the shown value now matches the stored row, so
    // the save below may change it.
    const std::optional<sp::ShopDetails> shown = sp::read_shop_details(database::conn());
    ASSERT_TRUE(shown);
    sp::ShopDetails mine = *shown;
    mine.code = "X99";  // a stored row keeps its code
    mine.name = "Corner Shop Ltd";
    mine.address1 = "2 Main St";
    mine.address2 = "Town";
    mine.phone = "0123";
    // The save gives back the row as stored. The X99 asked for is dropped without a refusal, and
    // S01 is what the caller gets to show.
    EXPECT_EQ(sp::save_shop_details(database::conn(), shown, mine).code, "S01");
    EXPECT_EQ(column("SELECT Code || '|' || Name || '|' || Address1 || '|' || Address2 || '|' || T_No "
                     "FROM Setting_detals"),
              Strings{"S01|Corner Shop Ltd|2 Main St|Town|0123"});
    // Read anew from the database through shop, so the new name is also what the rest of the
    // program gets.
    EXPECT_EQ(shop::reread_shop()->name, "Corner Shop Ltd");
}

TEST_F(SettingsPosting, OptionsPrintersAndLettersAreCheckedAtTheSave) {
    const std::string line40(40, 'x'), line41(41, 'x');
    const std::array<std::string, 10> profitable = {"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"};
    // Works on a copy, so each case differs from the full set of letters in one digit and the full
    // set stays whole for the good save below.
    auto with = [&](std::size_t digit, const std::string& letter) {
        auto l = profitable;
        l[digit] = letter;
        return l;
    };
    const rt::DateTime at{{2026, 12, 12}, {10, 30, 0}};
    struct Case {
        const char* table;
        std::function<void()> save;
        const char* words;
    };
    // The table named in each row is the one that must stay empty after the refusal. For the
    // letters, the slots that fail are an empty one, one with two letters and one with a figure.
    // The last case puts p at 9 while P is at 0: they clash, so capitals and small letters count
    // as the same.
    const Case cases[] = {
        {"setting_genaral", [&] { sp::save_general(database::conn(), {}, {"", "a", "b"}); },
         "Choose YES or NO for the cash window, then save"},
        {"setting_genaral", [&] { sp::save_general(database::conn(), {}, {"YES", line41, ""}); },
         "A footer line holds at most 40 characters"},
        {"setting_genaral", [&] { sp::save_general(database::conn(), {}, {"NO", "", line41}); },
         "A footer line holds at most 40 characters"},
        {"setting_print", [&] { sp::save_printers(database::conn(), {}, {"", "Office Laser", "Drawer"}); },
         "Choose the POS printer, then press Save Print"},
        {"setting_Charcter", [&] { sp::save_cost_letters(database::conn(), {}, with(4, ""), at); },
         "Pick a letter for the digit 4"},
        {"setting_Charcter", [&] { sp::save_cost_letters(database::conn(), {}, with(9, "XY"), at); },
         "Pick a letter for the digit 9"},
        {"setting_Charcter", [&] { sp::save_cost_letters(database::conn(), {}, with(7, "7"), at); },
         "Pick a letter for the digit 7"},
        {"setting_Charcter", [&] { sp::save_cost_letters(database::conn(), {}, with(9, "p"), at); },
         "The letter p stands for the digits 0 and 9: pick another letter for one of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(refusal(c.save), c.words);
        EXPECT_EQ(count(c.table), 0);
    }
    sp::save_general(database::conn(), {}, {"YES", line40, "Thank you"});  // 40 letters, a multi-byte one counted once
    // A row exists by now, so the shown values are read first, where the first save could pass an
    // empty set. The line is 39 letters and one of two bytes in UTF-8: 41 bytes but 40 characters,
    // which fits.
    sp::save_general(database::conn(), sp::read_general(database::conn()),
                     {"NO", std::string(39, 'x') + "\xC3\xA9", ""});
    sp::save_printers(database::conn(), {}, {"POS-58", "", ""});
    sp::save_cost_letters(database::conn(), {}, profitable, at);
    // Read after all the saves, so one object shows them together. The cash window is off because
    // the second save of the options, with NO, replaced the YES of the first.
    const auto shop = shop::reread_shop();
    EXPECT_FALSE(shop->sales_through_cash_window);
    EXPECT_EQ(shop->pos_printer, "POS-58");
    ASSERT_TRUE(shop->cost_letters);
    // The place in the array is the digit: slot 9 holds the tenth letter.
    EXPECT_EQ((*shop->cost_letters)[9].value_or(""), "E");
    EXPECT_EQ(value("SELECT [date] || ' ' || [time] FROM setting_Charcter"), "2026/12/12 10:30:00");
}

// Every start number 1 to 9 digits, the stock items' above 100; a shop's
// one row is changed, a new shop gets its first.
TEST_F(SettingsPosting, StartNumbersAreDigitsAndTheItemsStartAbove100) {
    // Starts as a new shop with no row, so the first good save has to make one and the second has
    // to change it.
    database::conn().execute("DELETE FROM setting_numer");
    const sp::StartNumbers good{"00050", "7", "8", "9", "00500", "11", "12"};
    // Changes one number in a copy of a good set, so a refusal can only be about that number.
    auto with_item = [&](const std::string& item) {
        auto n = good;
        n.item = item;
        return n;
    };
    auto with_invoice = [&](const std::string& invoice) {
        auto n = good;
        n.sales_invoice = invoice;
        return n;
    };
    struct Case {
        sp::StartNumbers numbers;
        std::string words;
    };
    // The item number is compared as a figure: 00099 is 99 and too low despite its five digits,
    // and 100 itself is still too low, while 00101 is saved below. The invoice numbers fail as
    // empty, lettered, ten digits long and signed.
    const Case cases[] = {
        {with_item("100"), sp::kItemStartTooLow},
        {with_item("00099"), sp::kItemStartTooLow},
        {with_invoice(""), "The start number of Sales Invoice, \"\", must be 1 to 9 digits"},
        {with_invoice("12a"), "The start number of Sales Invoice, \"12a\", must be 1 to 9 digits"},
        {with_invoice("1234567890"), "The start number of Sales Invoice, \"1234567890\", must be 1 to 9 digits"},
        {with_invoice("-1"), "The start number of Sales Invoice, \"-1\", must be 1 to 9 digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(refusal([&] { sp::save_start_numbers(database::conn(), {}, c.numbers); }), c.words);
    }
    EXPECT_EQ(count("setting_numer"), 0);
    sp::save_start_numbers(database::conn(), {}, good);
    sp::save_start_numbers(database::conn(), sp::read_start_numbers(database::conn()), with_item("00101"));
    // A single string back means a single row: the second save changed it. The numbers are kept as
    // text, so 00050 does not shrink to 50.
    EXPECT_EQ(column("SELECT [Sales Invoice] || '|' || [Inventry Item] FROM setting_numer"), Strings{"00050|00101"});
}

// ---- users and passwords ------------------------------------------------------

// A user gets one row; a change of his name keeps his password. A tab that
// showed him without a row, or with a name another till has changed since,
// is refused naming him, and nothing is written.
TEST_F(SettingsPosting, AUserGetsOneRowAndAChangeOfNameKeepsHisPassword) {
    // The third argument is the name the tab showed and the last one the new password, both
    // nullopt when there is none. Without a password no user can be made, so a missing row is
    // refused here instead of created.
    EXPECT_EQ(refusal([&] { sp::save_user(database::conn(), "User3", std::nullopt, "Bob", std::nullopt); }),
              "User User3 is not in the user list");
    EXPECT_EQ(refusal([&] { sp::save_user(database::conn(), "User3", std::nullopt, "", std::string("pw")); }),
              "Type the user's name, then save");
    // With a name and a password the row is made. The password has a quote and a space in it, to
    // show below that both survive the way to the table.
    EXPECT_EQ(sp::save_user(database::conn(), "User3", std::nullopt, "Bob", std::string("p@ss 'x")),
              sp::UserSaved::Created);
    // a "create" from another till's window that showed him without a row
    OtherTill other;
    EXPECT_EQ(refusal([&] { sp::save_user(other.c, "User3", std::nullopt, "Bob O'Hara", std::string("other")); }),
              sp::changed_elsewhere("User User3"));
    // shown as he is now, his name is changed; his password stays
    EXPECT_EQ(sp::save_user(other.c, "User3", "Bob", "Bob O'Hara", std::nullopt), sp::UserSaved::Renamed);
    // this till still shows "Bob"
    EXPECT_EQ(refusal([&] { sp::save_user(database::conn(), "User3", "Bob", "Robert", std::nullopt); }),
              sp::changed_elsewhere("User User3"));
    EXPECT_EQ(column("SELECT name FROM setting_username WHERE username = 'User3'"), Strings{"Bob O'Hara"});
    const std::string stored = value("SELECT password FROM setting_username WHERE username = 'User3'");
    EXPECT_TRUE(db::verify_password(stored, "p@ss 'x"));
    // The typed password must not be found in the stored text, not even in part; it can only be
    // checked with verify_password.
    EXPECT_EQ(stored.find("p@ss"), std::string::npos);
}

// The old password first, then the new one and its repetition; a stored
// password that is NULL never matches (and raises nothing), a user without
// a row is "no data".
TEST_F(SettingsPosting, AChangeOfPasswordNeedsTheOldOne) {
    sp::save_user(database::conn(), "User1", std::nullopt, "Ann", std::string("Old1"));
    // Only the name is given, so both password columns of this user are left without a value.
    database::conn().exec("INSERT INTO setting_username (username) VALUES ('User2')");
    using PC = sp::PasswordChange;
    struct Case {
        const char *user, *old_pw, *pw, *again;
        PC result;
    };
    // The checks run in order and the first failure is the answer: old1 is wrong for Old1, and
    // that is reported even when the new password is blank too. New2 and new2 differ, so capitals
    // count here as well. For User2 an empty old password does not match the missing one.
    const Case cases[] = {
        {"User1", "old1", "New2", "New2", PC::OldWrong}, {"User1", "old1", "", "", PC::OldWrong},
        {"User1", "Old1", "", "", PC::NewBlank},         {"User1", "Old1", "New2", "new2", PC::RepeatDiffers},
        {"User2", "", "New2", "New2", PC::OldWrong},
    };
    // group_concat leaves nulls out, so a null is written as a dash. Otherwise a change from null
    // to a value, or back, would be harder to tell from a missing row.
    const std::string before = value("SELECT group_concat(coalesce(password, '-')) FROM setting_username");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.old_pw + " " + c.pw + " " + c.again);
        EXPECT_EQ(sp::change_password(database::conn(), c.user, c.old_pw, c.pw, c.again), c.result);
    }
    EXPECT_EQ(value("SELECT group_concat(coalesce(password, '-')) FROM setting_username"), before);
    // A user without a row is an error and not one of the results, so getting past the call is
    // itself the failure.
    try {
        sp::change_password(database::conn(), "User9", "a", "b", "b");
        ADD_FAILURE() << "no row, no change";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 3021);
    }
    EXPECT_EQ(sp::change_password(database::conn(), "User1", "Old1", "New2", "New2"), PC::Changed);
    // The change goes to both columns. Updating only one of them would leave the old or no
    // password behind in the other.
    for (const char* column : {"password", "password1"})
        EXPECT_TRUE(db::verify_password(value(std::string("SELECT ") + column +
                                              " FROM setting_username WHERE username = 'User1'"),
                                        "New2"))
            << column;
}

// ---- rights -------------------------------------------------------------------

sp::Rights rights_of(const std::string& user, const std::string& sett) {
    // A small set of rights in three lists, stored in pre_dis, pre_print and pre_edit. Later tests
    // reach into it by place: display[1] is sett and print[0] is se, so the order of the entries
    // matters.
    sp::Rights r;
    r.user = user;
    r.date = {2026, 12, 12};
    r.display = {{"se", "3 - Save"}, {"sett", sett}, {"back", "2 - Display"}};
    r.print = {{"se", "1 - Yes"}};
    r.edit = {{"ri", "2 - No"}};
    return r;
}

TEST_F(SettingsPosting, WhoMayChangeWhoseRights) {
    using RR = sp::RightsRefusal;
    // The tables may hold rows from the start, so the rows are counted as a growth and not as a
    // total.
    const long long before[] = {count("pre_dis"), count("pre_print"), count("pre_edit")};
    struct Case {
        const char *by, *user, *sett;
        std::optional<RR> refused;
    };
    // Admin may change himself and others, Master may change User1 but not Admin, and User1 not
    // even himself. Admin's own sett at 2 - Display is refused, while the same value for User1 is
    // fine. An empty value is a right not chosen, whoever it is for.
    const Case cases[] = {
        {"Admin", "Admin", "3 - Save", std::nullopt},  {"Admin", "User1", "1 - No Display", std::nullopt},
        {"Master", "User1", "2 - Display", std::nullopt}, {"Master", "Admin", "3 - Save", RR::NotAllowed},
        {"User1", "User1", "3 - Save", RR::NotAllowed},   {"Admin", "Admin", "2 - Display", RR::AdminKeepsSaving},
        {"Admin", "Admin", "", RR::Unchosen},             {"Admin", "User2", "", RR::Unchosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.by) + " -> " + c.user + " " + c.sett);
        // The rule is asked on its own first and then through the save, so the two cannot drift
        // apart: what the check refuses the save refuses with the matching words.
        EXPECT_EQ(sp::rights_refusal(c.by, rights_of(c.user, c.sett)), c.refused);
        const sp::Rights r = rights_of(c.user, c.sett);
        EXPECT_EQ(refusal([&] { sp::save_rights(database::conn(), c.by, sp::read_rights(database::conn(), r), r); }),
                  c.refused ? sp::words(*c.refused) : "");
    }
    // Three of the cases are allowed, and each adds one row to each table. The refused ones add
    // none, so a refusal does not leave the rights half stored.
    EXPECT_EQ(count("pre_dis"), before[0] + 3);
    EXPECT_EQ(count("pre_print"), before[1] + 3);
    EXPECT_EQ(count("pre_edit"), before[2] + 3);
}

// The save number is taken at the save: two tills whose editors proposed
// the same number save under two, the three rows of a save under one.
TEST_F(SettingsPosting, RightsSavesAtTwoTillsTakeTwoNumbers) {
    // An empty table has no highest number; coalesce makes it 0, so that the first save is
    // expected to take 1.
    const long long start = std::stoll(value("SELECT coalesce(max(Srno), 0) FROM pre_dis"));
    OtherTill other;
    const sp::Rights user1 = rights_of("User1", "2 - Display"), user2 = rights_of("User2", "3 - Save");
    // Read before the other till saves and used after it, so this till works from an outdated
    // state. That is no conflict, since the two saves are for different users.
    const sp::Rights shown2 = sp::read_rights(database::conn(), user2);
    EXPECT_EQ(sp::save_rights(other.c, "Admin", sp::read_rights(other.c, user1), user1), start + 1);
    // Gets start + 2 although start + 1 was the next free number when its rights were read. A
    // number fixed at the reading would have been used twice.
    EXPECT_EQ(sp::save_rights(database::conn(), "Admin", shown2, user2), start + 2);
    EXPECT_EQ(column("SELECT username || '|' || Srno || '|' || sett || '|' || [date] FROM pre_dis "
                     "WHERE Srno > " + std::to_string(start) + " ORDER BY Srno"),
              (Strings{"User1|" + std::to_string(start + 1) + "|2 - Display|2026/12/12",
                       "User2|" + std::to_string(start + 2) + "|3 - Save|2026/12/12"}));
    // group_concat would give a list such as 4,4 if the save had written two rows, so equality
    // with one number also proves one row.
    EXPECT_EQ(value("SELECT group_concat(srno) FROM pre_print WHERE username = 'User2'"), std::to_string(start + 2));
    EXPECT_EQ(value("SELECT group_concat(srno) FROM pre_edit WHERE username = 'User2'"), std::to_string(start + 2));
}

// ---- non-inventory items --------------------------------------------------------

TEST_F(SettingsPosting, NonInventoryItemsAreSavedWholeWithOneItemRowEach) {
    const master_posting::SaveStamp stamp{"Admin", "2026/12/12", "10:30:00"};
    // the item row of a code deleted here and entered again
    database::conn().exec(
        "INSERT INTO new_item1 (Item_code, New_item, Cost_rate, Sell_rate) VALUES ('7', 'Old bag', 1, 2)");
    struct Case {
        sp::NonItem bad;
        const char* words;
    };
    // 0 and 101 lie just outside the range on either side. The price with a comma is refused
    // rather than read as 1 or 15.
    const Case cases[] = {
        {{"0", "Bag", "1", "2"}, "The code \"0\" is no non-inventory code (1 to 100)"},
        {{"101", "Bag", "1", "2"}, "The code \"101\" is no non-inventory code (1 to 100)"},
        {{"5", " ", "1", "2"}, "Item 5 has no name"},
        {{"5", "Bag", "1,5", "2"}, "A price of item 5 is no money figure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(refusal([&] {
                      // The good item 6 stands before the bad one in the list, so the empty table
                      // checked after the loop proves that nothing is written before the whole
                      // list has passed.
                      sp::save_non_items(database::conn(), {{"6", "Box", "1.00", "2.00"}, c.bad}, stamp);
                  }),
                  c.words);
    }
    EXPECT_EQ(count("non_item"), 0);

    // a code saved at another till since it was entered here refuses the
    // whole list, naming it; the other codes are saved with the next press
    OtherTill other;
    sp::save_non_items(other.c, {{"6", "Box", "1.00", "2.00"}}, stamp);
    // Item 7 is new and comes first, yet it is not stored either: the clash on 6 stops the list as
    // a whole, and 7 is saved by itself further down.
    EXPECT_EQ(refusal([&] {
                  sp::save_non_items(database::conn(), {{"7", "Bag", ".50", "1.00"}, {"6", "Big box", "1.50", "3.00"}},
                                     stamp);
              }),
              sp::non_item_changed_elsewhere("6"));
    EXPECT_EQ(column("SELECT item_code || '|' || item FROM non_item"), Strings{"6|Box"});
    sp::save_non_items(database::conn(), {{"7", "Bag", ".50", "1.00"}}, stamp);
    sp::edit_non_item(database::conn(), sp::read_non_item(database::conn(), "6"), {"6", "Big box", "1.50", "3.00"});
    // Sorted by srno, 6 comes first as it was saved first. Prices are stored as figures: 1.50
    // comes back as 1.5 and .50 as 0.5.
    EXPECT_EQ(column("SELECT item_code || '|' || item || '|' || cost_price || '|' || sell_price FROM non_item "
                     "ORDER BY srno"),
              (Strings{"6|Big box|1.5|3", "7|Bag|0.5|1"}));
    // Code 7 already had an item row named Old bag. It was taken over and renamed, where a second
    // insert would have shown two rows for 7.
    EXPECT_EQ(column("SELECT Item_code || '|' || New_item || '|' || Sell_rate FROM new_item1 ORDER BY Item_code"),
              (Strings{"6|Big box|3", "7|Bag|1"}));

    sp::edit_non_item(database::conn(), sp::read_non_item(database::conn(), "7"), {"7", "Paper bag", "0.60", "1.20"});
    // Deleting takes the code off non_item only. Its row in new_item1 stays, which is why Big box
    // is still in the second list below.
    sp::delete_non_item(database::conn(), *sp::read_non_item(database::conn(), "6"));
    EXPECT_EQ(column("SELECT item_code || '|' || item FROM non_item"), Strings{"7|Paper bag"});
    EXPECT_EQ(column("SELECT New_item FROM new_item1 ORDER BY Item_code"), (Strings{"Big box", "Paper bag"}));
}

// ---- two tills ------------------------------------------------------------------

// Rights are changed right by right: another till's change of one of a
// user's rights stays when this till changes another of them; this till's
// change of the same right is refused naming the user, nothing written.
TEST_F(SettingsPosting, RightsChangedAtTwoTillsAreBothKeptOrRefusedNamingTheUser) {
    sp::Rights r = rights_of("User1", "2 - Display");
    sp::save_rights(database::conn(), "Admin", sp::read_rights(database::conn(), r), r);
    // Kept on purpose through the other till's save, so that from here on it is outdated in one
    // right, sett.
    const sp::Rights shown_here = sp::read_rights(database::conn(), r);
    OtherTill other;
    sp::Rights theirs = sp::read_rights(other.c, r);
    theirs.display[1].value = "3 - Save";  // sett
    sp::save_rights(other.c, "Master", sp::read_rights(other.c, r), theirs);

    // Still carries the old sett, 2 - Display. As this equals the shown value it counts as
    // untouched, and the 3 - Save stored meanwhile is not written back; only the printing right
    // differs from what was shown.
    sp::Rights mine = shown_here;
    mine.print[0].value = "2 - No";  // se, printing
    sp::save_rights(database::conn(), "Admin", shown_here, mine);
    EXPECT_EQ(value("SELECT sett || '|' || se FROM pre_dis WHERE username = 'User1' ORDER BY Srno DESC"),
              "3 - Save|3 - Save");
    EXPECT_EQ(value("SELECT se FROM pre_print WHERE username = 'User1' ORDER BY srno DESC"), "2 - No");

    // Taken after both good saves. pre_print is held against the same figure, as a save adds one
    // row to each table and they stay level.
    const long long rows = count("pre_dis");
    // Now sett is changed here as well: shown 2, wanted 1, stored 3. Both tills moved the same
    // right to different values, so neither can be kept without losing the other.
    mine.display[1].value = "1 - No Display";
    EXPECT_EQ(refusal([&] { sp::save_rights(database::conn(), "Admin", shown_here, mine); }),
              sp::rights_changed_elsewhere("User1"));
    EXPECT_EQ(count("pre_dis"), rows);
    EXPECT_EQ(count("pre_print"), rows);
    // the same change another till made already is no conflict
    mine.display[1].value = "3 - Save";
    sp::save_rights(database::conn(), "Admin", shown_here, mine);
    // The wanted value is the stored one, so the save goes through and adds its row even though
    // the shown state is outdated.
    EXPECT_EQ(count("pre_dis"), rows + 1);
}

// A non-inventory item is edited field by field from what the tab showed:
// another till's change of its name stays under this till's new price; a
// price changed at both, or an item taken off the list, is refused naming
// the item's code, and nothing is written.
TEST_F(SettingsPosting, ANonInventoryItemChangedAtAnotherTillIsNamed) {
    const master_posting::SaveStamp stamp{"Admin", "2026/12/12", "10:30:00"};
    sp::save_non_items(database::conn(), {{"5", "Bag", "1.00", "2.00"}, {"6", "Box", "3.00", "4.00"}}, stamp);
    // Both are read before the other till's changes, so they keep the old state for the cases
    // below, box even after its row is gone.
    const std::optional<sp::NonItem> bag = sp::read_non_item(database::conn(), "5"),
                                     box = sp::read_non_item(database::conn(), "6");
    // as the tab shows them
    const sp::NonItem bag_shown{"5", "Bag", "1.00", "2.00"}, box_shown{"6", "Box", "3.00", "4.00"};
    OtherTill other;
    sp::edit_non_item(other.c, bag, {"5", "Paper bag", "1.00", "2.00"});
    sp::delete_non_item(other.c, box_shown);

    // The name equals the shown one and so is no change of this till's. Only the price moves from
    // 2.00 to 2.50, and the stored 2 still fits the shown 2.00, so it goes in next to the new
    // name.
    sp::edit_non_item(database::conn(), bag_shown, {"5", "Bag", "1.00", "2.50"});
    EXPECT_EQ(column("SELECT item || '|' || cost_price || '|' || sell_price FROM non_item"),
              Strings{"Paper bag|1|2.5"});
    EXPECT_EQ(value("SELECT New_item || '|' || Sell_rate FROM new_item1 WHERE Item_code = '5'"), "Paper bag|2.5");

    struct Case {
        const char* what;
        std::function<void()> save;
        std::string words;
    };
    // The row for 5 is now Paper bag at 2.5. A price of 3.00 against a shown 2.00 clashes with
    // that 2.5, and a deletion clashes because the row is no longer the one shown. nullopt claims
    // that no row was seen while one is stored.
    const Case cases[] = {
        {"a price changed at both tills",
         [&] {
             sp::edit_non_item(database::conn(), bag_shown, {"5", "Bag", "1.00", "3.00"});
         },
         sp::non_item_changed_elsewhere("5")},
        {"deleted as shown before", [&] { sp::delete_non_item(database::conn(), bag_shown); },
         sp::non_item_changed_elsewhere("5")},
        {"edited after another till deleted it",
         [&] {
             sp::edit_non_item(database::conn(), box, {"6", "Big box", "3.00", "4.00"});
         },
         sp::non_item_changed_elsewhere("6")},
        {"saved at another till while shown as new",
         [&] {
             sp::edit_non_item(database::conn(), std::nullopt, {"5", "Sack", "1.00", "2.00"});
         },
         sp::non_item_changed_elsewhere("5")},
        {"deleted after another till deleted it", [&] { sp::delete_non_item(database::conn(), box_shown); },
         sp::non_item_changed_elsewhere("6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.save), c.words);
        // Both tables are checked after each case, so a refusal that had already changed one of
        // them would be tied to its own trace.
        EXPECT_EQ(column("SELECT item_code || '|' || item || '|' || cost_price || '|' || sell_price FROM non_item"),
                  Strings{"5|Paper bag|1|2.5"});
        EXPECT_EQ(value("SELECT New_item || '|' || Cost_rate FROM new_item1 WHERE Item_code = '5'"), "Paper bag|1");
    }
}

// A save pressed while another till writes waits for that write and is
// stored, whatever it reads before it writes; the other till's row stays.
TEST_F(SettingsPosting, EverySaveWaitsForAnotherTillsShortWrite) {
    // Needed by the cases for a user's name and for a password, which change a row that must
    // already be there.
    sp::save_user(database::conn(), "User1", std::nullopt, "Ann", std::string("Old1"));
    const master_posting::SaveStamp stamp{"Admin", "2026/12/12", "10:30:00"};
    const sp::Rights rights = rights_of("User2", "2 - Display");
    const sp::StartNumbers numbers{"00050", "7", "8", "9", "00500", "11", "12"};
    const sp::Letters letters = {"P", "R", "O", "F", "I", "T", "A", "B", "L", "E"};
    const rt::DateTime at{{2026, 12, 12}, {10, 30, 0}};
    struct Case {
        const char* what;
        std::function<void()> save;
        // A function and not a value, since the table is built before any save has run and the
        // answer has to be fetched afterwards.
        std::function<std::string()> stored;
        std::string expected;
    };
    // The inner function takes a copy of the pointer, as the parameter is gone when this one
    // returns. The texts are literals and last as long as the program.
    auto read = [this](const char* sql) { return [this, sql] { return value(sql); }; };
    // The order counts: the second save of the details needs the first one's row, and the edit and
    // the deletion of item 5 need the item saved before them. A case put in between must not
    // disturb what the next one reads.
    const Case cases[] = {
        {"shop's details",
         [&] {
             sp::save_shop_details(database::conn(), std::nullopt, {"S01", "Corner Shop", "", "", "", "", "", ""});
         },
         read("SELECT Name FROM Setting_detals"), "Corner Shop"},
        {"shop's details again",
         [&] {
             auto shown = sp::read_shop_details(database::conn());
             auto now = *shown;
             now.address1 = "1 Main St";
             sp::save_shop_details(database::conn(), shown, now);
         },
         read("SELECT Address1 FROM Setting_detals"), "1 Main St"},
        {"general options",
         [&] {
             sp::save_general(database::conn(), {}, {"YES", "Thanks", ""});
         },
         read("SELECT line1 FROM setting_genaral"), "Thanks"},
        {"printers",
         [&] {
             sp::save_printers(database::conn(), {}, {"POS-58", "", ""});
         },
         read("SELECT pos FROM setting_print"), "POS-58"},
        {"tax",
         [&] {
             sp::save_tax(database::conn(), {}, {sp::TaxMode::OnTop, {"5", "0", "10"}});
         },
         read("SELECT total_tax FROM setting_tax"), "15"},
        {"cost letters", [&] { sp::save_cost_letters(database::conn(), {}, letters, at); },
         read("SELECT [0] || [9] FROM setting_Charcter"), "PE"},
        {"start numbers",
         [&] { sp::save_start_numbers(database::conn(), sp::read_start_numbers(database::conn()), numbers); },
         read("SELECT [Sales Invoice] FROM setting_numer ORDER BY Srno DESC"), "00050"},
        {"backup options",
         [&] {
             // Two copies: o stays as it was read and goes in as the shown state, now carries the
             // one change.
             auto o = sp::read_backup_options(database::conn());
             auto now = o;
             now.folder1 = "/bak";
             sp::save_backup_options(database::conn(), o, now);
         },
         read("SELECT Backup1 FROM setting_backup"), "/bak"},
        {"a new user", [&] { sp::save_user(database::conn(), "User3", std::nullopt, "Bob", std::string("pw")); },
         read("SELECT name FROM setting_username WHERE username = 'User3'"), "Bob"},
        {"a user's name", [&] { sp::save_user(database::conn(), "User1", "Ann", "Ann Lee", std::nullopt); },
         read("SELECT name FROM setting_username WHERE username = 'User1'"), "Ann Lee"},
        {"a password",
         [&] {
             // A wrong password is told by the result and not by an exception, so it would go
             // unnoticed if the result were not checked here.
             EXPECT_EQ(sp::change_password(database::conn(), "User1", "Old1", "New2", "New2"),
                       sp::PasswordChange::Changed);
         },
         [this] {
             // The stored text cannot be compared with the password, so the outcome of the check
             // is turned into a word that fits the expected column.
             return db::verify_password(value("SELECT password FROM setting_username WHERE username = 'User1'"), "New2")
                        ? "New2"
                        : "not changed";
         },
         "New2"},
        {"rights",
         [&] { sp::save_rights(database::conn(), "Admin", sp::read_rights(database::conn(), rights), rights); },
         read("SELECT sett FROM pre_dis WHERE username = 'User2'"), "2 - Display"},
        {"non-inventory items",
         [&] {
             sp::save_non_items(database::conn(), {{"5", "Bag", "1.00", "2.00"}}, stamp);
         },
         read("SELECT item FROM non_item"), "Bag"},
        {"a non-inventory item's edit",
         [&] {
             // The reading is part of the save under test: it too runs while the other till holds
             // its lock, before the edit asks for that lock.
             sp::edit_non_item(database::conn(), sp::read_non_item(database::conn(), "5"),
                               {"5", "Sack", "1.00", "2.00"});
         },
         read("SELECT item FROM non_item"), "Sack"},
        {"a non-inventory item's deletion",
         [&] { sp::delete_non_item(database::conn(), *sp::read_non_item(database::conn(), "5")); },
         read("SELECT count(*) FROM non_item"), "0"},
    };
    // The saves themselves write nothing to sec_log, so its growth counts the other till's rows
    // alone.
    const long long others_rows = count("sec_log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Lives for one save. Its destructor at the closing brace waits for the other commit,
            // so the stored value is read when both writes are over.
            ShortWrite other(db_file_);
            try {
                c.save();
            } catch (const rt::Error& e) {
                // Caught here so that one save that gives up is reported with its number and the
                // remaining cases still run.
                ADD_FAILURE() << e.number << " " << e.description;
            }
        }
        EXPECT_EQ(c.stored(), c.expected);
    }
    // One row for each case: no save may push the other till's write out.
    EXPECT_EQ(count("sec_log"), others_rows + std::ssize(cases));
}

// ---- the session's rows -----------------------------------------------------------

TEST_F(SettingsPosting, TheSessionLeavesItsInOutAndActionRows) {
    // The parts of the time are padded, so 0:05:09 is stored as 00:05:09. The name is kept as
    // given, small letters and the quote in O'Brien included, and the two directions are spelled
    // in and Out.
    session_rows::log_in(database::conn(), "admin", {{2026, 12, 12}, {0, 5, 9}});
    session_rows::log_action(database::conn(), "Sales Invoice", {{2026, 12, 12}, {9, 0, 0}});
    session_rows::log_out(database::conn(), "O'Brien", {{2026, 12, 13}, {18, 0, 1}});
    EXPECT_EQ(column("SELECT username || '|' || in_out || '|' || [date] || '|' || [time] FROM in_out ORDER BY srno"),
              (Strings{"admin|in|2026/12/12|00:05:09", "O'Brien|Out|2026/12/13|18:00:01"}));
    EXPECT_EQ(column("SELECT name || '|' || [date] || '|' || [time] FROM sec_log"),
              Strings{"Sales Invoice|2026/12/12|09:00:00"});
}

// Another till writes at the moment a session row is written: the row
// waits for that write and is stored.
TEST_F(SettingsPosting, TheSessionsRowsWaitForAnotherTillsShortWrite) {
    db::Connection till;
    watch_waits([&] { till.open("DSN=" + database::dsn_name); });
    const rt::DateTime at{{2026, 12, 12}, {9, 0, 0}};
    // The functions hold till and at by reference, so all three rows go through the one connection
    // opened above.
    const std::function<void()> rows[] = {
        [&] { session_rows::log_in(till, "admin", at); },
        [&] { session_rows::log_action(till, "Sales Invoice", at); },
        [&] { session_rows::log_out(till, "admin", at); },
    };
    for (const auto& write : rows) {
        // The full name is needed: inside the fixture the plain ShortWrite is its nested class,
        // which takes no statement and has no met().
        testing_support::ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other till')");
        write();
        EXPECT_TRUE(other.met());
    }
    EXPECT_EQ(count("in_out"), 2);
    // Three rows from the other till, one for each turn of the loop, and the one of log_action.
    // The in and out rows go to in_out.
    EXPECT_EQ(count("sec_log"), 4);
}

}  // namespace

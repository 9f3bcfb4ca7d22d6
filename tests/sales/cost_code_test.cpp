// The cost code: digits shown as the shop's letters, from the newest letter
// row, as the sale, goods-received and return windows use it.
#include "form/common/cost_code.h"
#include "platform/rt/action.h"
#include "support/fixture.h"

using namespace testing_support;

namespace {

class CostCode : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        connect();
    }
    void letters(const std::vector<std::string>& l) {
        database::conn().exec("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9],[date],[time]) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,'2026/01/01','09:00:00')",
                    l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
    }
    void a_to_j() { letters({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}); }
};

struct Case {
    const char* written;
    const char* shown;
};

TEST_F(CostCode, NumbersAreFormattedThenCodedAndCodesStay) {
    a_to_j();
    const Case cases[] = {
        {"1234.5", "B,CDE.FA"},  {"0.00", ".AA"},        {"0", ".AA"},
        {"-12.345", "-BC.DF"},   {"", ""},              {"B,CDE.FA", "B,CDE.FA"},
        {"999999999.99", "JJJ,JJJ,JJJ.JJ"},           // 14 characters, coded whole
        {"1000000000", "B,AAA,AAA,AAA."},             // longer: the first 14 only
        {"1,250.00", "B,CFA.AA"},                    // a formatted amount reads as a number
    };
    for (const Case& c : cases) EXPECT_EQ(cost_code_display(c.written), c.shown) << c.written;
}

TEST_F(CostCode, PlainTextIsCodedAsTypedAndTheNewestRowCounts) {
    a_to_j();
    EXPECT_EQ(cost_code_text("150"), "BFA");
    EXPECT_EQ(cost_code_text("12.5"), "BC.F");
    letters({"Z", "", "XY", "D", "E", "F", "G", "H", "I", "J"});  // a new row applies at once
    EXPECT_EQ(cost_code_text("1020"), "ZXYZ");                   // an empty letter drops its digit
}

TEST_F(CostCode, NoLetterRowIsNoDataAndAMissingLetterIsAnError) {
    try {
        cost_code_text("12");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrNoCurrentRecord);
    }
    EXPECT_EQ(cost_code_text(".-,"), ".-,");  // nothing to code reads nothing
    shop::CostLetters some{};
    some[1] = "Q";
    EXPECT_EQ(cost_code_with(some, "1.1"), "Q.Q");
    EXPECT_THROW(cost_code_with(some, "12"), rt::Error);
}

// A window codes with the letters of the shop in force: within one action
// of the user those it read first, after the settings stored new ones (in
// this program, read again at once, or at another till, seen at the next
// action) the new ones; no letter row is error 3021 and keeps nothing.
TEST_F(CostCode, KeptLettersLastUntilTheSettingsStoreNewOnes) {
    KeptCostLetters kept;
    EXPECT_THROW(kept.code_text("12"), rt::Error);
    a_to_j();
    {
        const rt::ActionScope key;
        EXPECT_EQ(kept.code_text("12"), "BC");
        letters({"Z", "Y", "X", "W", "V", "U", "T", "S", "R", "Q"});
        EXPECT_EQ(kept.code_display("12"), "BC.AA");  // read once in the action, kept
        shop::reread_shop();  // the settings window stored the new letters
        EXPECT_EQ(kept.code_display("12"), "YX.ZZ");
        letters({"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"});  // as another till would
        EXPECT_EQ(kept.code_display("12"), "YX.ZZ");
    }
    {
        const rt::ActionScope next_key;
        EXPECT_EQ(kept.code_display("12"), "LM.KK");
    }
    EXPECT_EQ(kept.code_text("no digit"), "no digit");
}

// A shop without letters never stops a window: the cost shows the window's
// stand-in, the window names the setting once, and the letters count from
// the first use after they are there.
TEST_F(CostCode, WithoutLettersAWindowShowsItsStandInAndSaysSoOnce) {
    KeptCostLetters kept;
    EXPECT_EQ(kept.code_or("12.50", "-"), "-");
    EXPECT_EQ(kept.code_or("7", ""), "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, kNoCostLetters);
    a_to_j();
    EXPECT_EQ(kept.code_or("12.50", "-"), "BC.FA");
    EXPECT_EQ(kept.code_or("no digit", "-"), "no digit");
    EXPECT_EQ(boxes().size(), 1u);
}

// Letters another tool left empty (NULL) are read as empty letters: a row
// with none at all sets no cost code (the window's stand-in, said once), one
// with some drops the digits whose letter is empty, as a stored empty letter
// does; never "Invalid use of Null".
TEST_F(CostCode, LettersLeftNullAreReadAsEmpty) {
    KeptCostLetters kept;
    database::conn().execute("INSERT INTO setting_Charcter DEFAULT VALUES");
    EXPECT_FALSE(shop::read_cost_letters(database::conn()));
    EXPECT_EQ(kept.code_or("12.50", "-"), "-");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, kNoCostLetters);
    database::conn().execute("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9]) "
                   "VALUES ('', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    EXPECT_FALSE(shop::read_cost_letters(database::conn()));  // empty and NULL alike: no letter at all
    database::conn().execute("INSERT INTO setting_Charcter ([0],[1],[2],[3],[4],[5],[6],[7],[8],[9]) "
                   "VALUES ('A', NULL, 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J')");
    EXPECT_EQ(cost_code_text("120"), "CA");
    EXPECT_EQ(cost_code_display("12.50"), "C.FA");
}

}  // namespace

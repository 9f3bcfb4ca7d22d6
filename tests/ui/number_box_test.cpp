// Number boxes: typed keys and pastes (Ctrl+V, Shift+Insert, the paste of
// the context menu) all pass the box's rule, as real Qt key events; the box
// is read only through Number(); a window's own KeyPress keeps running.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/rt/error.h"
#include "support/ui_harness.h"

using namespace testing_support;
using rt::Currency;
using rt::NumberKind;

class frmnumtest final : public ui::Form {
public:
    frmnumtest() : Form("frmnumtest") {
        Move(0, 0, 6000, 4000);
        float top = 120;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtmoney, &txtqty, &txtcount, &txtpct, &txtcode,
                                                                   &txtsigned, &txtfilter, &cmbnotes, &txtplain}) {
            c->Move(120, top, 2400, 315);
            top += 400;
        }
        cmbnotes.setNumberKind(NumberKind::Count);
        for (const char* n : {"0", "1", "2", "3"}) cmbnotes.AddItem(n);
        txtfilter.on_KeyPress([this](int& k) {
            keys.push_back(k);
            if (k == '5') k = 0;  // the window's own filter: no fives
        });
    }
    ui::TextBox txtmoney{this, "txtmoney", NumberKind::Money};
    ui::TextBox txtqty{this, "txtqty", NumberKind::Quantity};
    ui::TextBox txtcount{this, "txtcount", NumberKind::Count};
    ui::TextBox txtpct{this, "txtpct", NumberKind::Percent};
    ui::TextBox txtcode{this, "txtcode", NumberKind::Code, 5};
    ui::TextBox txtsigned{this, "txtsigned", NumberKind::SignedQuantity};
    ui::TextBox txtfilter{this, "txtfilter", NumberKind::Money};
    ui::ComboBox cmbnotes{this, "cmbnotes"};
    ui::TextBox txtplain{this, "txtplain"};
    std::vector<int> keys;
};
TAVRIN_FORM(frmnumtest)
TAVRIN_FORM_DEFINE(frmnumtest)

namespace {

class NumberBoxes : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        frmnumtest().Show();
    }
};

const std::string kTwenty = "12345678901234567890";
const std::string kFourHundred(400, '7');

// What each way of entering leaves in a box that was empty.
struct Entry { const char* input; const char* typed; const char* pasted; };

TEST_F(NumberBoxes, AMoneyBoxHoldsOnlyMoneyWhetherTypedOrPasted) {
    const Entry cases[] = {
        {"12.50", "12.50", "12.50"},
        {"12,50", "1250", ""},  // the separator is no key of a figure; pasted whole or not at all
        {"1e308", "1308", ""},
        {"100abc", "100", ""},
        {"-5", "5", ""},
        {"12.345", "12.34", ""},
        {"\xd9\xa3", "", ""},  // an Arabic-Indic three
        {"  42.10 ", "42.10", "42.10"},  // blanks around a paste are no part of it
        {"999999999.99", "999999999.99", "999999999.99"},
    };
    auto& f = frmnumtest();
    for (const Entry& c : cases) {
        for (bool pasting : {false, true}) {
            f.txtmoney.setText("");
            if (pasting) paste(f.txtmoney, c.input);
            else type(f.txtmoney, c.input);
            EXPECT_EQ(f.txtmoney.Text(), pasting ? c.pasted : c.typed) << (pasting ? "pasted " : "typed ") << c.input;
        }
    }
    for (const std::string& digits : {kTwenty, kFourHundred}) {
        f.txtmoney.setText("");
        type(f.txtmoney, digits);
        EXPECT_EQ(f.txtmoney.Text(), digits.substr(0, 9));
        f.txtmoney.setText("");
        paste(f.txtmoney, digits);
        EXPECT_EQ(f.txtmoney.Text(), "");
        paste(f.txtmoney, digits, PasteKey::ShiftInsert);
        EXPECT_EQ(f.txtmoney.Text(), "");
    }
}

TEST_F(NumberBoxes, EachKindKeepsItsOwnBounds) {
    struct Case { ui::TextBox frmnumtest::*box; const char* input; const char* typed; };
    const Case cases[] = {
        {&frmnumtest::txtqty, "12345678.5", "1234567.5"},
        {&frmnumtest::txtqty, "1.23456", "1.234"},
        {&frmnumtest::txtqty, "-3", "3"},
        {&frmnumtest::txtsigned, "-3.5", "-3.5"},
        {&frmnumtest::txtsigned, "3-5", "35"},
        {&frmnumtest::txtcount, "12.5", "125"},
        {&frmnumtest::txtcount, "1234567", "123456"},
        {&frmnumtest::txtpct, "100.5", "100."},
        {&frmnumtest::txtpct, "150", "15"},
        {&frmnumtest::txtcode, "0010123", "00101"},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        box.setText("");
        type(box, c.input);
        EXPECT_EQ(box.Text(), c.typed) << box.Name() << " " << c.input;
    }
}

TEST_F(NumberBoxes, APasteGoesInWholeAtTheCursorOrNotAtAll) {
    auto& f = frmnumtest();
    f.txtmoney.setText("12");
    focus(f.txtmoney);
    f.txtmoney.setSelStart(1);
    paste(f.txtmoney, "34");
    EXPECT_EQ(f.txtmoney.Text(), "1342");
    f.txtmoney.setSelStart(0);
    f.txtmoney.setSelLength(4);
    paste(f.txtmoney, "7.25");  // over a selection
    EXPECT_EQ(f.txtmoney.Text(), "7.25");
    paste(f.txtmoney, "1");  // would make 7.251
    EXPECT_EQ(f.txtmoney.Text(), "7.25");
    f.txtpct.setText("5");
    focus(f.txtpct);
    f.txtpct.setSelStart(0);
    paste(f.txtpct, "10");  // 105 per cent
    EXPECT_EQ(f.txtpct.Text(), "5");
}

TEST_F(NumberBoxes, TheWindowsKeyPressStillRunsAndARefusedCharacterRefusesThePaste) {
    auto& f = frmnumtest();
    type(f.txtfilter, "1a5.2");
    EXPECT_EQ(f.keys, (std::vector<int>{'1', 'a', '5', '.', '2'}));  // every key reaches the window
    EXPECT_EQ(f.txtfilter.Text(), "1.2");
    f.keys.clear();
    f.txtfilter.setText("");
    paste(f.txtfilter, "25");
    EXPECT_EQ(f.keys, (std::vector<int>{'2', '5'}));
    EXPECT_EQ(f.txtfilter.Text(), "");  // not "2": the window refused the 5
    paste(f.txtfilter, "3.4");
    EXPECT_EQ(f.txtfilter.Text(), "3.4");
}

TEST_F(NumberBoxes, AFigureTheWindowWroteIsReadAndEditedAsShown) {
    auto& f = frmnumtest();
    f.txtmoney.setText("1,250.00");
    EXPECT_EQ(f.txtmoney.Number(), Currency(1250));
    focus(f.txtmoney);
    f.txtmoney.setSelStart(8);
    key(f.txtmoney, ui::vbKeyBack);
    EXPECT_EQ(f.txtmoney.Text(), "1,250.0");
    EXPECT_EQ(f.txtmoney.Number(), Currency(1250));
    // deleting a digit before the point drops the separators: the box holds what it shows
    f.txtmoney.setSelStart(5);
    key(f.txtmoney, ui::vbKeyBack);
    EXPECT_EQ(f.txtmoney.Text(), "125.0");
    EXPECT_EQ(f.txtmoney.Number(), Currency(125));
    // a typed separator is refused
    f.txtmoney.setSelStart(1);
    type(f.txtmoney, ",");
    EXPECT_EQ(f.txtmoney.Text(), "125.0");
}

TEST_F(NumberBoxes, NumberIsNoneForWhatIsNoFigure) {
    auto& f = frmnumtest();
    struct Case { const char* text; std::optional<Currency> value; };
    for (Case c : {Case{"", std::nullopt}, {".", std::nullopt}, {"12.5", Currency::parse("12.5")},
                   {"abc", std::nullopt}, {"-5.00", std::nullopt}, {"1e5", std::nullopt}}) {
        f.txtmoney.setText(c.text);  // from code: shown as written
        EXPECT_EQ(f.txtmoney.Text(), c.text);
        EXPECT_EQ(f.txtmoney.Number(), c.value) << c.text;
    }
    // a box that declared nothing is no number box
    EXPECT_FALSE(f.txtplain.IsNumber());
    try {
        (void)f.txtplain.Number();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::ErrInvalidProcedureCall);
    }
}

TEST_F(NumberBoxes, AnEditableComboCountsNotesTypedPastedOrPicked) {
    auto& f = frmnumtest();
    type(f.cmbnotes, "1a2");
    EXPECT_EQ(f.cmbnotes.Text(), "12");
    f.cmbnotes.setText("");
    paste(f.cmbnotes, "100abc");
    EXPECT_EQ(f.cmbnotes.Text(), "");
    paste(f.cmbnotes, kTwenty);
    EXPECT_EQ(f.cmbnotes.Text(), "");
    paste(f.cmbnotes, "40");
    EXPECT_EQ(f.cmbnotes.Text(), "40");
    EXPECT_EQ(f.cmbnotes.Number(), Currency(40));
    pick(f.cmbnotes, "3");
    EXPECT_EQ(f.cmbnotes.Number(), Currency(3));
}

TEST_F(NumberBoxes, QtsOwnEditsPassTheRuleToo) {
    // an edit Qt makes without the layer (an input method, a middle-button
    // paste of the selection) meets the same rule
    auto& f = frmnumtest();
    auto* le = static_cast<QLineEdit*>(f.txtmoney.widget());
    f.txtmoney.setText("5");
    le->setCursorPosition(1);
    le->insert("e308");
    EXPECT_EQ(f.txtmoney.Text(), "5");
    le->insert("0.5");
    EXPECT_EQ(f.txtmoney.Text(), "50.5");
}

TEST_F(NumberBoxes, APlainBoxStillTakesAnyPaste) {
    auto& f = frmnumtest();
    paste(f.txtplain, "Rice 5kg, \xe0\xb6\x9a");
    EXPECT_EQ(f.txtplain.Text(), "Rice 5kg, \xe0\xb6\x9a");
}

}  // namespace

// Number boxes: typed keys and pastes (Ctrl+V, Shift+Insert, the paste of
// the context menu) all pass the box's rule, as real Qt key events, and end
// alike; a refused character shows; the box is read only through Number();
// a window's own KeyPress keeps running.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <functional>

#include "platform/rt/error.h"
#include "platform/ui/figures.h"
#include "platform/ui/number_box.h"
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

// What typing leaves in a box that was empty (as typed, its marks too: a
// refused key is refused alone, the keys after it go in), and whether the
// box showed that it refused a key, at that key, or, once Enter is
// pressed, the figure typed; what a paste of the same text leaves: the
// figure whole, or (nullptr) nothing, the box as it was and red.
struct Entry { const char* input; const char* held; bool refused; const char* pasted = nullptr; };

// Types the input and presses Enter, then pastes it into the box emptied
// again: a figure the box takes ends alike, the same text and figure
// either way once Enter judged what was typed; anything else is refused
// visibly both ways.
void enter_both_ways(ui::TextBox& box, const Entry& c) {
    std::optional<Currency> typed_figure;
    std::string typed_text;
    for (bool pasting : {false, true}) {
        box.setText("");
        const char* how = pasting ? "pasted " : "typed ";
        const std::string held = pasting ? (c.pasted ? c.pasted : "") : c.held;
        bool refused = pasting && c.pasted == nullptr;
        if (pasting) {
            paste(box, c.input);
        } else {
            refused = typed_refusals(box, c.input) > 0;
            EXPECT_EQ(box.Text(), held) << how << box.Name() << " '" << c.input << "'";
            const std::size_t said = ui::shown_boxes().size();
            key(box, ui::vbKeyReturn);  // the figure typed is judged whole
            // Enter in a red box says why, once
            EXPECT_EQ(ui::shown_boxes().size(), said + (ui::refused(box) ? 1 : 0)) << box.Name() << " '" << c.input << "'";
            refused = refused || ui::refused(box);
            EXPECT_EQ(refused, c.refused) << how << box.Name() << " '" << c.input << "'";
            typed_figure = box.Number();
            typed_text = box.Text();
        }
        if (pasting) {
            EXPECT_EQ(box.Text(), held) << how << box.Name() << " '" << c.input << "'";
            EXPECT_EQ(ui::refused(box), refused) << how << box.Name() << " '" << c.input << "'";
        } else if (!refused) {
            EXPECT_FALSE(ui::refused(box)) << how << box.Name() << " '" << c.input << "'";
        }
        if (ui::refused(box)) {
            EXPECT_NE(ui::refusal_reason(box), "") << how << box.Name() << " '" << c.input << "'";
        }
        if (pasting && !c.refused && c.pasted) {
            EXPECT_EQ(box.Number(), typed_figure) << box.Name() << " '" << c.input << "' typed and pasted";
            EXPECT_EQ(box.Text(), typed_text) << box.Name() << " '" << c.input << "' typed and pasted";
        }
    }
}

TEST_F(NumberBoxes, AMoneyBoxHoldsOnlyMoneyTypedOrPastedAlike) {
    const Entry cases[] = {
        {"12.50", "12.50", false, "12.50"},
        {"12,50", "12,50", false, "12.50"},  // a comma keyboard's decimal point, 12.50 either way
        {"1e308", "1308", true},             // the e refused alone
        {"100abc", "100", true},
        {"-5", "5", true},
        {"12.345", "12.34", true},  // pasted: 12345 or 12.345?
        {"1,250.00", "1,250.00", false, "1250.00"},  // typed as shown: the comma groups
        {"1.250,00", "1.25", true, "1250.00"},
        {"1 250,00", "1250,00", true, "1250.00"},
        {"\xd9\xa3", "", true},  // an Arabic-Indic three
        {"999999999.99", "999999999.99", false, "999999999.99"},
        {"1234567890", "123456789", true},  // a tenth digit of a price
    };
    auto& f = frmnumtest();
    for (const Entry& c : cases) enter_both_ways(f.txtmoney, c);
    for (const std::string& digits : {kTwenty, kFourHundred}) {
        for (PasteKey how : {PasteKey::CtrlV, PasteKey::ShiftInsert}) {
            f.txtmoney.setText("5");
            focus(f.txtmoney);
            key(f.txtmoney, ui::vbKeyHome);
            key(f.txtmoney, ui::vbKeyEnd, ui::vbShiftMask);
            paste(f.txtmoney, digits, how);
            EXPECT_EQ(f.txtmoney.Text(), "5");  // refused whole: the box as it was
            EXPECT_TRUE(ui::refused(f.txtmoney));
            EXPECT_NE(ui::refusal_reason(f.txtmoney).find("is refused"), std::string::npos);
        }
    }
    // blanks around a paste are no part of it; typed, a blank is refused
    f.txtmoney.setText("");
    paste(f.txtmoney, "  42.10 ");
    EXPECT_EQ(f.txtmoney.Text(), "42.10");
}

TEST_F(NumberBoxes, EachKindKeepsItsOwnBounds) {
    struct Case { ui::TextBox frmnumtest::*box; Entry entry; };
    const Case cases[] = {
        {&frmnumtest::txtqty, {"12345678.5", "1234567.5", true}},
        {&frmnumtest::txtqty, {"1.23456", "1.234", true}},
        {&frmnumtest::txtqty, {"12,5", "12,5", false, "12.5"}},
        {&frmnumtest::txtqty, {"-3", "3", true}},
        {&frmnumtest::txtqty, {"1,234.5", "1,234.5", false, "1234.5"}},
        {&frmnumtest::txtqty, {"1,2345", "1,234", true}},  // neither a group nor three decimals
        {&frmnumtest::txtsigned, {"-3,5", "-3,5", false, "-3.5"}},
        {&frmnumtest::txtsigned, {"3-5", "35", true}},
        {&frmnumtest::txtcount, {"12.5", "125", true}},  // the point refused, and said
        {&frmnumtest::txtcount, {"12,50", "1250", true}},
        {&frmnumtest::txtcount, {"1234567", "123456", true}},
        {&frmnumtest::txtpct, {"100.5", "100.", true}},
        {&frmnumtest::txtpct, {"150", "15", true}},
        {&frmnumtest::txtpct, {"12,5", "12,5", false, "12.5"}},
        {&frmnumtest::txtcode, {"0010123", "00101", true}},
        {&frmnumtest::txtcode, {"1,5", "15", true}},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) enter_both_ways(f.*c.box, c.entry);
}

// A minus in a box that takes no sign would leave the digits typed after it
// a figure of the other sign: its red stays over them (a letter's ends at
// the next key), Enter says why, and it ends when the user edits otherwise
// (Backspace, a caret move) or empties the box. A box with a sign takes it.
TEST_F(NumberBoxes, ARefusedMinusStaysRedOverTheDigitsTypedAfterIt) {
    struct Case { ui::TextBox frmnumtest::*box; const char* typed; const char* held; bool red; };
    const Case cases[] = {
        {&frmnumtest::txtqty, "-5", "5", true},
        {&frmnumtest::txtqty, "3-5", "35", true},
        {&frmnumtest::txtcount, "-12", "12", true},
        {&frmnumtest::txtmoney, "-5", "5", true},
        {&frmnumtest::txtqty, "a5", "5", false},
        {&frmnumtest::txtsigned, "-5", "-5", false},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        SCOPED_TRACE(box.Name() + " '" + c.typed + "'");
        box.setText("");
        focus(box);
        type(box, c.typed);
        EXPECT_EQ(box.Text(), c.held);
        EXPECT_EQ(ui::refused(box), c.red);
        if (!c.red) continue;
        EXPECT_EQ(ui::refusal_reason(box).rfind("\"-\" was refused", 0), 0u) << ui::refusal_reason(box);
        ui::clear_shown_boxes();
        key(box, ui::vbKeyReturn);
        ASSERT_EQ(ui::shown_boxes().size(), 1u);
        EXPECT_NE(ui::shown_boxes()[0].text.find("\"-\" was refused"), std::string::npos);
        // another edit ends it: Backspace, or a caret move and a key
        key(box, ui::vbKeyBack);
        EXPECT_FALSE(ui::refused(box)) << box.Text();
        box.setText("");
        type(box, c.typed);
        key(box, ui::vbKeyHome);
        type(box, "1");
        EXPECT_FALSE(ui::refused(box)) << box.Text();
    }
}

// "1,234" is 1234 on some desktops and 1.234 on others: every box with
// decimals refuses it, typed (judged whole at Enter: while it is typed a
// point or a further group may follow) or pasted, with the same words; a
// point typed or pasted before three decimals is the point where the box
// takes three.
TEST_F(NumberBoxes, ACommaBeforeThreeDigitsIsRefusedTypedOrPastedInEveryBox) {
    struct Case { ui::TextBox frmnumtest::*box; Entry entry; const char* reason; };
    const Case cases[] = {
        {&frmnumtest::txtmoney, {"1,234", "1,234", true}, "\"1,234\" is refused: it could be 1234 or 1.234"},
        {&frmnumtest::txtqty, {"1,234", "1,234", true}, "\"1,234\" is refused: it could be 1234 or 1.234"},
        {&frmnumtest::txtsigned, {"-12,500", "-12,500", true}, "it could be -12500 or -12.500"},
        {&frmnumtest::txtqty, {"1,23", "1,23", false, "1.23"}, ""},
        {&frmnumtest::txtqty, {"1.234", "1.234", false, "1.234"}, ""},
        {&frmnumtest::txtqty, {",234", ",234", false, ".234"}, ""},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        enter_both_ways(box, c.entry);
        for (bool pasting : {false, true}) {
            box.setText("");
            if (pasting) paste(box, c.entry.input);
            else type(box, c.entry.input);
            if (!pasting) key(box, ui::vbKeyReturn);
            EXPECT_NE(ui::refusal_reason(box).find(c.reason), std::string::npos)
                << (pasting ? "pasted " : "typed ") << box.Name() << " '" << c.entry.input << "': "
                << ui::refusal_reason(box);
        }
    }
    // the point typed as a comma and then deleted leaves no trace: a point
    // typed again takes three decimals
    f.txtqty.setText("");
    type(f.txtqty, "1,2");
    key(f.txtqty, ui::vbKeyBack);
    key(f.txtqty, ui::vbKeyBack);
    type(f.txtqty, ".234");
    EXPECT_EQ(f.txtqty.Text(), "1.234");
    EXPECT_FALSE(ui::refused(f.txtqty));
}

// On a desktop whose decimal mark is the comma "1.234" is one thousand two
// hundred and thirty-four: a quantity box refuses it, typed or pasted, as
// it refuses "1,234" on a point desktop, and takes the desktop's own comma
// before three decimals as the point. Boxes of fewer decimals refuse both
// as everywhere; grouped figures and short decimals are taken as anywhere,
// typed key by key as the desktop shows them ("1.234,50") or pasted. The
// comma typed is the point there, so a third decimal typed after it is
// refused at its key for what it is: too many decimals.
TEST_F(NumberBoxes, OnACommaDesktopAPointBeforeThreeDigitsIsRefusedInAQuantityBox) {
    struct MarkBack {
        ~MarkBack() { rt::set_desktop_decimal_mark('.'); }
    } back;
    rt::set_desktop_decimal_mark(',');
    const char* const two_decimals = "\" was refused: it has more than two decimals";
    struct Case { ui::TextBox frmnumtest::*box; Entry entry; const char* reason; const char* typed_reason = nullptr; };
    const Case cases[] = {
        {&frmnumtest::txtqty, {"1.234", "1.234", true},
         "\"1.234\" is refused: it could be 1234 or 1,234; write it without the separator, or with a comma for "
         "the decimals"},
        {&frmnumtest::txtsigned, {"-12.500", "-12.500", true}, "it could be -12500 or -12,500"},
        {&frmnumtest::txtqty, {"1,234", "1,234", false, "1,234"}, ""},
        {&frmnumtest::txtqty, {"1.5", "1.5", false, "1,5"}, ""},
        {&frmnumtest::txtqty, {"1.234,5", "1.234,5", false, "1234,5"}, ""},
        {&frmnumtest::txtmoney, {"1.234,50", "1.234,50", false, "1234,50"}, ""},
        {&frmnumtest::txtmoney, {"12.345.678,9", "12.345.678,9", false, "12345678,9"}, ""},
        {&frmnumtest::txtmoney, {"1.234", "1.234", true}, "\"1.234\" is refused: it could be 1234 or 1,234"},
        {&frmnumtest::txtmoney, {"1,234", "1,23", true}, "\"1,234\" is refused: it could be 1234 or 1,234", two_decimals},
        {&frmnumtest::txtmoney, {"0,995", "0,99", true}, "it could be 0995 or 0,995", two_decimals},
        {&frmnumtest::txtmoney, {"12,505", "12,50", true}, "it could be 12505 or 12,505", two_decimals},
        {&frmnumtest::txtmoney, {"12,50", "12,50", false, "12,50"}, ""},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        enter_both_ways(box, c.entry);
        if (!*c.reason) continue;
        for (bool pasting : {false, true}) {
            box.setText("");
            if (pasting) paste(box, c.entry.input);
            else type(box, c.entry.input);
            if (!pasting) key(box, ui::vbKeyReturn);
            const char* reason = !pasting && c.typed_reason ? c.typed_reason : c.reason;
            EXPECT_NE(ui::refusal_reason(box).find(reason), std::string::npos)
                << (pasting ? "pasted " : "typed ") << box.Name() << " '" << c.entry.input << "': "
                << ui::refusal_reason(box);
        }
    }
    // on a point desktop the same quantity box takes "1.234" and refuses "1,234"
    rt::set_desktop_decimal_mark('.');
    enter_both_ways(f.txtqty, {"1.234", "1.234", false, "1.234"});
    enter_both_ways(f.txtqty, {"1,234", "1,234", true});
    enter_both_ways(f.txtmoney, {"1,234.50", "1,234.50", false, "1234.50"});
    enter_both_ways(f.txtmoney, {"0.995", "0.99", true});
}

// On a comma desktop a box shows and reads its figure with the desktop's
// marks: a figure the window writes in that form reads as it shows, what is
// shown typed back is taken, and a text set whole (as an assistive tool or
// dictation sets a box's text) is read as a paste is. The window's KeyPress
// still sees the point.
TEST_F(NumberBoxes, OnACommaDesktopABoxShowsAndReadsTheDesktopsForm) {
    struct MarkBack {
        ~MarkBack() { rt::set_desktop_decimal_mark('.'); }
    } back;
    rt::set_desktop_decimal_mark(',');
    auto& f = frmnumtest();
    struct Case { ui::TextBox frmnumtest::*box; const char* written; std::optional<Currency> value; };
    const Case cases[] = {
        {&frmnumtest::txtmoney, "1.250,00", Currency(1250)},
        {&frmnumtest::txtmoney, "12,75", Currency::parse("12.75")},
        {&frmnumtest::txtmoney, " 999.999.999,99 ", Currency::parse("999999999.99")},
        {&frmnumtest::txtqty, "1,234", Currency::parse("1.234")},
        {&frmnumtest::txtqty, "1.234", Currency(1234)},  // the desktop groups with the point
        {&frmnumtest::txtsigned, "-0,5", Currency::parse("-0.5")},
        {&frmnumtest::txtmoney, "12.50", Currency::parse("12.50")},  // a lone point: read as a paste is
        {&frmnumtest::txtmoney, "12,5,0", std::nullopt},
        {&frmnumtest::txtmoney, "1.25,00", std::nullopt},
    };
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        box.setText(c.written);
        EXPECT_EQ(box.Text(), c.written);
        EXPECT_EQ(box.Number(), c.value) << c.written;
    }
    // what the box shows, typed back, is taken as the same figure
    for (auto [box, typed] : {std::pair<ui::TextBox*, const char*>{&f.txtqty, "1,234"}, {&f.txtmoney, "12,75"},
                              {&f.txtsigned, "-0,5"}, {&f.txtmoney, "0,05"}}) {
        box->setText(typed);
        const std::string shown = box->Text();
        const auto figure = box->Number();
        box->setText("");
        type(*box, shown);
        EXPECT_EQ(box->Text(), shown);
        EXPECT_FALSE(ui::refused(*box)) << ui::refusal_reason(*box);
        EXPECT_EQ(box->Number(), figure) << shown;
    }
    // a point or a comma typed goes in as typed; the window's KeyPress sees
    // a point for both, and a lone point before fewer than three digits is
    // the decimal point as on any desktop
    for (const char* typed : {"2.25", "2,25"}) {
        f.keys.clear();
        f.txtfilter.setText("");
        type(f.txtfilter, typed);
        EXPECT_EQ(f.txtfilter.Text(), std::string(typed).substr(0, 3));  // the window refuses fives
        EXPECT_EQ(f.keys, (std::vector<int>{'2', '.', '2', '5'}));
        EXPECT_EQ(f.txtfilter.Number(), Currency::parse("2.2")) << typed;
    }
    // deleting a digit before the comma of a written figure drops its grouping
    f.txtmoney.setText("1.250,00");
    focus(f.txtmoney);
    f.txtmoney.setSelStart(5);
    key(f.txtmoney, ui::vbKeyBack);
    EXPECT_EQ(f.txtmoney.Text(), "125,00");
    EXPECT_EQ(f.txtmoney.Number(), Currency(125));
    // a paste goes in as the desktop writes it
    f.txtmoney.setText("");
    paste(f.txtmoney, "1,234.50");
    EXPECT_EQ(f.txtmoney.Text(), "1234,50");
    EXPECT_EQ(f.txtmoney.Number(), Currency::parse("1234.5"));
}

// A text set whole that no rule reads (dictation, an assistive tool, a
// window's text) is refused where it is used: red, and named by the
// message of Enter and of the save, which add and save nothing; one set
// past the box's own checks shows red at once. On a point desktop "12,75"
// set whole is read as a paste of it is: 12.75.
TEST_F(NumberBoxes, ATextSetWholeIsReadAsAPasteOrRefusedByName) {
    auto& f = frmnumtest();
    ui::setFigureName(f.txtmoney, "Sell Rate");
    f.txtmoney.setText("12,75");
    EXPECT_EQ(f.txtmoney.Number(), Currency::parse("12.75"));
    EXPECT_FALSE(ui::refused_entry(f));
    f.txtmoney.setText("12,7x");
    EXPECT_EQ(f.txtmoney.Number(), std::nullopt);
    EXPECT_FALSE(ui::refused(f.txtmoney));  // written from code: shown as written...
    EXPECT_TRUE(ui::refused_entry(f));       // ...and refused by name where it is used
    EXPECT_TRUE(ui::refused(f.txtmoney));
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text.rfind("Sell Rate: \"12,7x\" is refused: it is not a figure up to 999,999,999.99", 0),
              0u) << boxes().back().text;
    // Enter in it says so again and goes no further
    const std::size_t said = ui::shown_boxes().size();
    enter(f);
    EXPECT_EQ(boxes().size(), said + 1);
    // the figure corrected: nothing to refuse
    f.txtmoney.setText("12.75");
    EXPECT_FALSE(ui::refused(f.txtmoney));
    EXPECT_FALSE(ui::refused_entry(f));
    // past the layer (an input method, an assistive tool's text): red at once
    static_cast<QLineEdit*>(f.txtqty.widget())->setText("two");
    EXPECT_TRUE(ui::refused(f.txtqty));
    EXPECT_EQ(f.txtqty.Number(), std::nullopt);
    static_cast<QLineEdit*>(f.txtqty.widget())->setText("2,5");
    EXPECT_FALSE(ui::refused(f.txtqty));
    EXPECT_EQ(f.txtqty.Number(), Currency::parse("2.5"));
}

// A second decimal mark typed is named as the key typed, and why.
TEST_F(NumberBoxes, ASecondDecimalMarkIsNamedAsTyped) {
    auto& f = frmnumtest();
    for (const char* second : {",", "."}) {
        for (ui::TextBox* box : {&f.txtqty, &f.txtmoney}) {
            box->setText("");
            type(*box, std::string("1.5") + second);
            EXPECT_EQ(box->Text(), "1.5");
            EXPECT_EQ(ui::refusal_reason(*box),
                      std::string("\"") + second + "\" was refused: the figure has its decimal point already")
                << box->Name();
            type(*box, "2");  // refused alone
            EXPECT_EQ(box->Text(), "1.52");
        }
    }
    // in a whole-number box a comma is no point, and refused as itself
    f.txtcount.setText("");
    type(f.txtcount, "12,");
    EXPECT_EQ(ui::refusal_reason(f.txtcount), "\",\" was refused: the box takes a whole number up to 999,999");
}

// Digits refused one after another are named with the figure as typed,
// each digit in its place, and why: a decimal too many says so, a digit
// past the box's figures says what the box takes. A refused key of another
// kind, or the refusal said at Enter ('\r'), ends the run: what it named
// stands, as the first refusal does.
TEST_F(NumberBoxes, RefusedDigitsAreNamedWithTheFigureAsTyped) {
    struct Case {
        ui::TextBox frmnumtest::*box;
        const char* before;  // the box's text, the caret at its start ("": empty)
        const char* keys;
        const char* left;
        const char* why;
    };
    const Case cases[] = {
        {&frmnumtest::txtmoney, "", "1.0015", "1.00", "\"1.0015\" was refused: it has more than two decimals"},
        {&frmnumtest::txtqty, "", "2.50009", "2.500", "\"2.50009\" was refused: it has more than three decimals"},
        {&frmnumtest::txtpct, "", "1005", "100",
         "\"1005\" was refused: the box takes a per cent figure up to 100 with at most two decimals"},
        {&frmnumtest::txtmoney, "12.50", "99999999", "999999912.50",
         "\"9999999912.50\" was refused: the box takes a figure up to 999,999,999.99 with at most two decimals"},
        {&frmnumtest::txtmoney, "", "1.001x5", "1.00", "\"1.001\" was refused: it has more than two decimals"},
        {&frmnumtest::txtmoney, "", "1.001\r5", "1.00", "\"1.001\" was refused: it has more than two decimals"},
    };
    auto& f = frmnumtest();
    for (const Case& c : cases) {
        ui::TextBox& box = f.*c.box;
        SCOPED_TRACE(box.Name() + " " + c.keys);
        box.setText(c.before);
        key(box, ui::vbKeyHome);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '\r') key(box, ui::vbKeyReturn);
            else type(box, std::string(1, *k));
        }
        EXPECT_EQ(box.Text(), c.left);
        EXPECT_EQ(ui::refusal_reason(box), c.why);
        key(box, ui::vbKeyBack);
    }
}

// A refused entry that left the box empty: Backspace or Delete, which
// leave it empty, end its red, and the box takes keys as ever; until then
// Enter and the saves stop at it and say how the red goes.
TEST_F(NumberBoxes, TheRedOfARefusalThatLeftTheBoxEmptyGoesWithBackspaceOrDelete) {
    auto& f = frmnumtest();
    ui::setFigureName(f.txtmoney, "Sell Rate");
    const std::pair<const char*, std::function<void()>> clears[] = {
        {"Backspace", [&] { key(f.txtmoney, ui::vbKeyBack); }},
        {"Delete", [&] { key(f.txtmoney, ui::vbKeyDelete); }},
        {"Ctrl+A, Backspace",
         [&] {
             key(f.txtmoney, 'A', ui::vbCtrlMask);
             key(f.txtmoney, ui::vbKeyBack);
         }},
    };
    for (const auto& [what, clear] : clears) {
        for (bool pasting : {true, false}) {
            SCOPED_TRACE(std::string(pasting ? "pasted, then " : "typed, then ") + what);
            f.txtmoney.setText("");
            if (pasting) paste(f.txtmoney, "abc");
            else type(f.txtmoney, "-");
            ASSERT_TRUE(ui::refused(f.txtmoney));
            ASSERT_EQ(f.txtmoney.Text(), "");
            clear();
            EXPECT_FALSE(ui::refused(f.txtmoney));
            EXPECT_FALSE(ui::refused_entry(f));
            type(f.txtmoney, "7");  // and it takes keys again
            EXPECT_EQ(f.txtmoney.Text(), "7");
        }
    }
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    // until then the save stops at it, saying how the red goes
    f.txtmoney.setText("");
    paste(f.txtmoney, "abc");
    EXPECT_TRUE(ui::refused_entry(f));
    key(f.txtmoney, ui::vbKeyReturn);
    const std::string said = "Sell Rate: \"abc\" is refused: it is not a figure up to 999,999,999.99 with at most "
                             "two decimals.\nNothing is added or saved while the box is red: ";
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               said + "type the figure, or press Backspace to leave the box empty.",
                               said + "type the figure, or press Backspace to leave the box empty."}));
    // over a figure it asks for the figure corrected
    ui::clear_shown_boxes();
    f.txtmoney.setText("12");
    focus(f.txtmoney);
    paste(f.txtmoney, "abc");
    EXPECT_EQ(f.txtmoney.Text(), "12");
    EXPECT_TRUE(ui::refused_entry(f));
    EXPECT_EQ(box_texts(), std::vector<std::string>{said + "correct the figure."});
    key(f.txtmoney, ui::vbKeyDelete);  // deletes nothing after the caret: the refusal stands
    EXPECT_TRUE(ui::refused(f.txtmoney));
}

// Keys typed over a selection replace it, also in a box that refused a key:
// selecting all (Ctrl+A) is an edit of the user's own, as a caret move is.
TEST_F(NumberBoxes, TypingOverASelectionReplacesARefusedFigure) {
    auto& f = frmnumtest();
    f.txtqty.setMaxLength(6);
    for (const char* over : {"5", "\b"}) {
        f.txtqty.setText("");
        type(f.txtqty, "1234567");
        ASSERT_EQ(f.txtqty.Text(), "123456");
        ASSERT_TRUE(ui::refused(f.txtqty));
        key(f.txtqty, 'A', ui::vbCtrlMask);
        if (*over == '\b') key(f.txtqty, ui::vbKeyBack);
        else type(f.txtqty, over);
        EXPECT_EQ(f.txtqty.Text(), *over == '\b' ? "" : over);
        EXPECT_FALSE(ui::refused(f.txtqty));
    }
    // without a new selection a full box refuses each further digit
    f.txtqty.setText("");
    type(f.txtqty, "12345678");
    EXPECT_EQ(f.txtqty.Text(), "123456");
}

// A box that holds fewer characters than its kind's longest entry says
// what it holds, not what its kind could.
TEST_F(NumberBoxes, AShortBoxSaysWhatItsCharactersHold) {
    auto& f = frmnumtest();
    f.txtsigned.setMaxLength(6);
    for (bool pasting : {false, true}) {
        f.txtsigned.setText("");
        if (pasting) paste(f.txtsigned, "1234567");
        else type(f.txtsigned, "1234567");
        EXPECT_NE(ui::refusal_reason(f.txtsigned)
                      .find("a quantity of at most 6 characters, up to 999,999, with at most three decimals, a "
                            "leading minus allowed"),
                  std::string::npos)
            << ui::refusal_reason(f.txtsigned);
    }
}

TEST_F(NumberBoxes, APasteGoesInAtTheCursorWholeOrNotAtAll) {
    auto& f = frmnumtest();
    f.txtmoney.setText("12");
    focus(f.txtmoney);
    f.txtmoney.setSelStart(1);
    paste(f.txtmoney, "34");
    EXPECT_EQ(f.txtmoney.Text(), "1342");
    f.txtmoney.setSelStart(0);
    f.txtmoney.setSelLength(4);
    paste(f.txtmoney, "7,25");  // over a selection
    EXPECT_EQ(f.txtmoney.Text(), "7.25");
    paste(f.txtmoney, "1");  // would make 7.251
    EXPECT_EQ(f.txtmoney.Text(), "7.25");
    EXPECT_TRUE(ui::refused(f.txtmoney));
    f.txtpct.setText("5");
    focus(f.txtpct);
    f.txtpct.setSelStart(0);
    paste(f.txtpct, "10");  // 105 per cent: refused whole
    EXPECT_EQ(f.txtpct.Text(), "5");
    EXPECT_TRUE(ui::refused(f.txtpct));
}

TEST_F(NumberBoxes, ARefusedKeyShowsRedUntilTheUserEditsOtherwise) {
    auto& f = frmnumtest();
    auto* le = static_cast<QLineEdit*>(f.txtmoney.widget());
    const QColor white = le->palette().color(QPalette::Base);
    type(f.txtmoney, "12w");
    EXPECT_EQ(f.txtmoney.Text(), "12");
    EXPECT_TRUE(ui::refused(f.txtmoney));
    EXPECT_NE(le->palette().color(QPalette::Base), white);
    // Backspace takes the refused keys back (deletes nothing)
    key(f.txtmoney, ui::vbKeyBack);
    EXPECT_EQ(f.txtmoney.Text(), "12");
    EXPECT_FALSE(ui::refused(f.txtmoney));
    EXPECT_EQ(le->palette().color(QPalette::Base), white);
    type(f.txtmoney, "5");
    EXPECT_EQ(f.txtmoney.Text(), "125");
    // a move of the caret, the focus leaving, the same figure written again
    // (as a window formats a box it leaves): the box stays red until its
    // text changes
    const std::function<void()> unblocks[] = {
        [&] { key(f.txtmoney, ui::vbKeyLeft); },
        [&] { focus(f.txtqty); },
        [&] { f.txtmoney.setText("125.00"); },
    };
    for (const auto& unblock : unblocks) {
        f.txtmoney.setText("125");
        focus(f.txtmoney);
        type(f.txtmoney, "x");
        EXPECT_TRUE(ui::refused(f.txtmoney));
        unblock();
        EXPECT_TRUE(ui::refused(f.txtmoney));
        focus(f.txtmoney);
        key(f.txtmoney, ui::vbKeyHome);
        type(f.txtmoney, "9");
        EXPECT_EQ(f.txtmoney.Text().substr(0, 4), "9125");
        EXPECT_FALSE(ui::refused(f.txtmoney));
    }
    // the window writing another figure ends it too
    type(f.txtmoney, "x");
    EXPECT_TRUE(ui::refused(f.txtmoney));
    f.txtmoney.setText("");
    EXPECT_FALSE(ui::refused(f.txtmoney));
    // a colour the window gave the box comes back
    f.txtmoney.setBackColor(ui::vbYellow);
    type(f.txtmoney, "x");
    EXPECT_NE(le->palette().color(QPalette::Base), QColor(255, 255, 0));
    key(f.txtmoney, ui::vbKeyBack);
    EXPECT_EQ(le->palette().color(QPalette::Base), QColor(255, 255, 0));
    // a key past the box's length is refused as one past its kind
    f.txtqty.setMaxLength(4);
    for (bool pasting : {false, true}) {
        f.txtqty.setText("");
        if (pasting) paste(f.txtqty, "12345");
        else type(f.txtqty, "12345");
        EXPECT_EQ(f.txtqty.Text(), pasting ? "" : "1234");
        EXPECT_TRUE(ui::refused(f.txtqty));
    }
}

TEST_F(NumberBoxes, TheWindowsKeyPressStillRunsAndWhatItRefusesIsShown) {
    auto& f = frmnumtest();
    type(f.txtfilter, "1a");
    EXPECT_EQ(f.keys, (std::vector<int>{'1', 'a'}));  // the window sees the keys
    EXPECT_EQ(f.txtfilter.Text(), "1");
    EXPECT_TRUE(ui::refused(f.txtfilter));
    key(f.txtfilter, ui::vbKeyBack);
    f.keys.clear();
    type(f.txtfilter, "2,5");
    EXPECT_EQ(f.keys, (std::vector<int>{'2', '.', '5'}));  // a comma reaches the window as the point
    EXPECT_EQ(f.txtfilter.Text(), "12,");                  // the window refused the 5
    EXPECT_TRUE(ui::refused(f.txtfilter));
    type(f.txtfilter, "2");  // refused alone: the key after it goes in
    EXPECT_EQ(f.txtfilter.Text(), "12,2");
    EXPECT_FALSE(ui::refused(f.txtfilter));
    f.keys.clear();
    f.txtfilter.setText("");
    paste(f.txtfilter, "25");
    EXPECT_EQ(f.keys, (std::vector<int>{'2', '5'}));
    EXPECT_EQ(f.txtfilter.Text(), "");  // the window refused the 5: the paste is refused whole
    EXPECT_TRUE(ui::refused(f.txtfilter));
    f.txtfilter.setText("");
    paste(f.txtfilter, "3,4");
    EXPECT_EQ(f.txtfilter.Text(), "3.4");
    EXPECT_FALSE(ui::refused(f.txtfilter));
    // a paste into the box while another has the focus is refused alike
    f.txtfilter.setText("");
    focus(f.txtmoney);
    f.txtfilter.Paste("151");
    EXPECT_EQ(f.txtfilter.Text(), "");
    EXPECT_TRUE(ui::refused(f.txtfilter));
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
    // a typed comma is a second point here: refused
    f.txtmoney.setSelStart(1);
    type(f.txtmoney, ",");
    EXPECT_EQ(f.txtmoney.Text(), "125.0");
    EXPECT_TRUE(ui::refused(f.txtmoney));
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
    for (bool pasting : {false, true}) {
        // typed, each refused key alone: red at the end where the last key was refused
        struct Notes { const char* input; const char* held; bool red; };
        for (Notes n : {Notes{"1a2", "12", false}, {"100abc", "100", true}, {"2,5", "25", false},
                        {kTwenty.c_str(), "123456", true}}) {
            f.cmbnotes.setText("");
            if (pasting) paste(f.cmbnotes, n.input);
            else EXPECT_GT(typed_refusals(f.cmbnotes, n.input), 0) << n.input;
            EXPECT_EQ(f.cmbnotes.Text(), pasting ? "" : n.held) << n.input;  // a paste is refused whole
            EXPECT_EQ(ui::refused(f.cmbnotes), pasting || n.red) << n.input;
        }
    }
    f.cmbnotes.setText("");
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

// A box of figures lays its text out without the font's shaping (every key
// typed costs less) and draws the figures as a plain box draws them; a
// plain box keeps its shaping (letters keep their kerning).
TEST_F(NumberBoxes, ABoxOfFiguresDrawsThemAsAPlainBoxDoes) {
    auto& f = frmnumtest();
    auto unshaped = [](ui::Control& c) { return (c.widget()->font().styleStrategy() & QFont::PreferNoShaping) != 0; };
    EXPECT_TRUE(unshaped(f.txtcount));
    EXPECT_FALSE(unshaped(f.txtplain));
    ui::show_figures(f.txtplain);  // as the sale window's item code box
    EXPECT_TRUE(unshaped(f.txtplain));
    EXPECT_EQ(f.txtplain.widget()->font().pointSizeF(), f.txtcount.widget()->font().pointSizeF());
    // a plain box of the same size and font as it was, to draw alike
    ui::TextBox shaped(&f, "txtshaped");
    shaped.Move(120, 120 + 400 * 9, 2400, 315);
    EXPECT_FALSE(unshaped(shaped));
    for (const std::string t : {"1,234,567.89", "-0.50", "100", "1111.11", "7410852963", ""}) {
        f.txtcount.setText(t);
        shaped.setText(t);
        EXPECT_EQ(f.txtcount.widget()->grab().toImage(), shaped.widget()->grab().toImage()) << t;
    }
}

TEST_F(NumberBoxes, APlainBoxStillTakesAnyPaste) {
    auto& f = frmnumtest();
    paste(f.txtplain, "Rice 5kg, \xe0\xb6\x9a");
    EXPECT_EQ(f.txtplain.Text(), "Rice 5kg, \xe0\xb6\x9a");
}

}  // namespace

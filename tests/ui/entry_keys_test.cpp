// Keys as the user types them into the toolkit's boxes, lists and pickers:
// a refused key stops nothing after it, Page Down and Page Up move a list by
// a screenful, and a time or date typed in part means what was typed.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QTreeView>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/number_box.h"
#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

namespace {

class EntryKeys : public UiTest {};

// One key refused is refused alone, in every kind of number box, text box
// or editable combo: the box shows red with the reason at that key, and the
// keys typed after it go in as typed, with no click between; the first one
// that goes in ends the red. Enter then reads what the box shows.
TEST_F(EntryKeys, ARefusedKeyIsRefusedAloneAndTheKeysAfterItGoIn) {
    struct Case {
        const char* what;
        rt::NumberKind kind;
        int digits;
        bool combo;
        const char* before;   // typed before the refused key
        const char* refused;  // the key refused
        const char* after;    // typed after it
        const char* held;     // what the box holds then
        const char* reason;   // how the refusal begins
    };
    const Case cases[] = {
        {"a sale's quantity", rt::NumberKind::Quantity, 0, false, "2", "a", "5", "25", "\"a\" was refused"},
        {"a code filter", rt::NumberKind::Code, 14, false, "12", ",", "50", "1250", "\",\" was refused"},
        {"an item filter", rt::NumberKind::Code, 14, false, "2", "a", "00", "200", "\"a\" was refused"},
        {"a price", rt::NumberKind::Money, 0, false, "1", "e", "308", "1308", "\"e\" was refused"},
        {"a count of notes", rt::NumberKind::Count, 0, true, "1", "x", "2", "12", "\"x\" was refused"},
    };
    auto& f = frmtest();
    f.Show();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "txtrefusedalone" + std::to_string(++n);
        std::unique_ptr<ui::Control> box;
        if (c.combo) {
            auto cb = std::make_unique<ui::ComboBox>(&f, name.c_str());
            cb->setNumberKind(c.kind);
            box = std::move(cb);
        } else {
            box = std::make_unique<ui::TextBox>(&f, name.c_str(), c.kind, c.digits);
        }
        box->Move(120, 6000, 2400, 315);
        type(*box, c.before);
        type(*box, c.refused);
        EXPECT_TRUE(ui::refused(*box));
        EXPECT_EQ(ui::refusal_reason(*box).rfind(c.reason, 0), 0u) << ui::refusal_reason(*box);
        type(*box, c.after);
        auto text = [&] {
            return c.combo ? static_cast<ui::ComboBox&>(*box).Text() : static_cast<ui::TextBox&>(*box).Text();
        };
        EXPECT_EQ(text(), c.held);
        EXPECT_FALSE(ui::refused(*box));
        EXPECT_EQ(ui::refusal_reason(*box), "");
        const std::size_t said = boxes().size();
        key(*box, ui::vbKeyReturn);
        EXPECT_EQ(boxes().size(), said);  // nothing red to say at Enter
        const auto figure = c.combo ? static_cast<ui::ComboBox&>(*box).Number()
                                    : static_cast<ui::TextBox&>(*box).Number();
        EXPECT_EQ(figure, rt::Currency::parse(c.held));
        focus(f.txtcode);
    }
}

// Page Down and Page Up move the selection by as many rows as the list
// shows at once, and the row reached is shown and clicked, as the arrows
// do; they stop at the first and the last row.
TEST_F(EntryKeys, PageDownAndPageUpMoveAListByAScreenful) {
    auto& f = frmtest();
    f.Show();
    for (int i = 1; i <= 300; ++i) f.lvcart.Add(std::to_string(i));
    std::vector<int> clicked;
    f.lvcart.on_ItemClick([&](ui::ListItem it) { clicked.push_back(it.Index()); });
    settle();
    auto* t = static_cast<QTreeView*>(f.lvcart.widget());
    const int height = t->viewport()->height();
    auto whole_on_screen = [&](int index) {
        const QRect r = t->visualRect(t->model()->index(index - 1, 0));
        return r.top() >= 0 && r.bottom() < height;
    };
    int screenful = 0;  // the rows shown whole from the top
    while (whole_on_screen(screenful + 1)) ++screenful;
    ASSERT_GT(screenful, 2);
    focus(f.lvcart);
    ASSERT_EQ(f.lvcart.SelectedItem().Index(), 1);
    struct Step { int key; int to; bool moves; };
    const Step steps[] = {
        {ui::vbKeyPageDown, 1 + screenful, true}, {ui::vbKeyPageDown, 1 + 2 * screenful, true},
        {ui::vbKeyPageUp, 1 + screenful, true},   {ui::vbKeyPageUp, 1, true},
        {ui::vbKeyPageUp, 1, false},              {ui::vbKeyEnd, 300, true},
        {ui::vbKeyPageDown, 300, false},          {ui::vbKeyPageUp, 300 - screenful, true},
    };
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("key " + std::to_string(++k));
        clicked.clear();
        key(f.lvcart, s.key);
        QApplication::processEvents();  // the list scrolls to the row from the event loop
        EXPECT_EQ(f.lvcart.SelectedItem().Index(), s.to);
        EXPECT_TRUE(whole_on_screen(s.to));
        EXPECT_EQ(clicked, s.moves ? std::vector<int>{s.to} : std::vector<int>{});
    }
}

// A time typed as hours and minutes means those minutes and second 0,
// whatever the picker showed before; digits not yet a whole part are that
// part when the picker is left or Enter is pressed. A date typed in part
// takes today's for the parts not typed (the tests' today: 12/12/2026).
TEST_F(EntryKeys, APartOfATimeOrDateNotTypedKeepsNothingOfTheValueBefore) {
    struct Case {
        const char* start;
        const char* keys;
        const char* leave;  // "left" (a click into another box), "enter" or "click" (a button)
        const char* shown;
    };
    const Case times[] = {
        {"23:59:30", "16:02", "left", "16:02:00"},
        {"16:02:30", "7:45", "left", "07:45:00"},
        {"16:02:59", "9:5", "left", "09:05:00"},
        {"16:02:59", "9:5", "enter", "09:05:00"},
        {"16:02:59", "9:5", "click", "09:05:00"},
        {"16:02:59", "16", "left", "16:00:00"},
        {"16:02:59", "1", "left", "01:00:00"},
        {"10:20:30", "16:02:07", "left", "16:02:07"},
    };
    const Case dates[] = {
        {"15/06/2025", "5/3", "left", "05/03/2026"},
        {"12/12/2026", "1/1", "left", "01/01/2026"},
        {"12/12/2026", "1/1", "enter", "01/01/2026"},
        {"15/06/2025", "28", "left", "28/12/2026"},
        {"15/06/2025", "05032027", "left", "05/03/2027"},
    };
    std::vector<std::pair<bool, Case>> all;
    for (const Case& c : times) all.emplace_back(true, c);
    for (const Case& c : dates) all.emplace_back(false, c);
    auto& f = frmtest();
    f.Show();
    int n = 0;
    for (const auto& [time, c] : all) {
        SCOPED_TRACE(std::string(c.start) + " '" + c.keys + "' " + c.leave);
        auto dt = std::make_unique<ui::DTPicker>(&f, ("dtpart" + std::to_string(++n)).c_str(),
                                                  time ? ui::dtpTime : ui::dtpShortDate);
        dt->Move(120, 6000, 1500, 315);
        dt->setValue(std::string(c.start));
        ui::CommandButton cmdok(&f, ("cmdpart" + std::to_string(n)).c_str(), "OK");
        cmdok.Move(1800, 6000, 1200, 375);
        std::string read_at_enter, read_at_click;
        dt->on_KeyDown([&](int& code, int) {
            if (code == ui::vbKeyReturn) read_at_enter = dt->Text();
        });
        cmdok.on_Click([&] { read_at_click = dt->Text(); });
        focus(*dt);
        type(*dt, c.keys);
        const std::string leave = c.leave;
        if (leave == "left") focus(f.txtcode);
        else if (leave == "enter") key(*dt, ui::vbKeyReturn);
        else click(cmdok);
        EXPECT_EQ(dt->Text(), c.shown);
        if (leave == "enter") {
            EXPECT_EQ(read_at_enter, c.shown);
        }
        if (leave == "click") {
            EXPECT_EQ(read_at_click, c.shown);
        }
    }
}

// A time typed over again in the picker without leaving it means what was
// typed then, as when the picker is entered anew: after the user moved to
// a part (a click on it, Home, the arrows) the parts after the one typing
// began at that are not typed are 0. Digits not yet a whole part when the
// user clicks another part are the part they were typed into.
TEST_F(EntryKeys, ATimeTypedAgainAfterMovingToAPartKeepsNothingOfTheTimeBefore) {
    enum Kind { Type, ClickHour, ClickMinute, Home, Left };
    struct Step {
        Kind kind;
        const char* text = "";
    };
    const struct {
        const char* what;
        std::vector<Step> steps;  // after "23:59:30" typed into the picker just entered
        const char* shown;
    } cases[] = {
        {"a click on the hour, Home", {{ClickHour}, {Home}, {Type, "16:02"}}, "16:02:00"},
        {"a click on the hour", {{ClickHour}, {Type, "16:02"}}, "16:02:00"},
        {"Home", {{Home}, {Type, "16:02"}}, "16:02:00"},
        {"the left arrow twice", {{Left}, {Left}, {Type, "7:45"}}, "07:45:00"},
        {"a click on the minutes", {{ClickMinute}, {Type, "5"}}, "23:05:00"},
        {"an hour begun, then a click on the minutes", {{Home}, {Type, "9"}, {ClickMinute}, {Type, "5"}}, "09:05:00"},
    };
    auto& f = frmtest();
    f.Show();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::DTPicker dt(&f, ("dtagain" + std::to_string(++n)).c_str(), ui::dtpTime);
        dt.Move(120, 6000, 1500, 315);
        dt.setValue(std::string("10:20:40"));
        focus(dt);
        type(dt, "23:59:30");
        ASSERT_EQ(dt.Text(), "23:59:30");
        QWidget* w = dt.widget();
        // the middle of the hour's first digit and of the minutes' in the box
        const QFontMetrics fm(w->font());
        const int left = (w->width() - fm.horizontalAdvance("00:00:00")) > 20 ? 4 : 2;
        const QPoint hour(left + fm.horizontalAdvance("0") / 2 + 2, w->height() / 2);
        const QPoint minute(left + fm.horizontalAdvance("00:0") + 2, w->height() / 2);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Type: type(dt, step.text); break;
            case ClickHour: real_click(w, hour); break;
            case ClickMinute: real_click(w, minute); break;
            case Home: key(dt, ui::vbKeyHome); break;
            case Left: key(dt, ui::vbKeyLeft); break;
            }
        }
        focus(f.txtcode);
        EXPECT_EQ(dt.Text(), c.shown);
    }
}

}  // namespace

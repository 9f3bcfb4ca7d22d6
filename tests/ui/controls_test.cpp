// Controls as the windows rely on them: combo text and picks, typed
// characters beyond Latin-1, drive and folder lists, the disabled look,
// list-view columns.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QPainter>
#include <QStyleFactory>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/rt/error.h"
#include "platform/ui/button_face.h"
#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class Controls : public UiTest {};

long count_of(const std::vector<std::string>& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry);
}

TEST_F(Controls, AnEditableComboRunsChangeWheneverItsTextDiffersListedOrNot) {
    auto& f = frmtest();  // cmbcust lists Anne and Bob
    struct Case { const char* text; bool change; int index; };
    for (Case c : {Case{"Bob", true, 1}, {"Bob", false, 1}, {"Zed", true, -1}, {"Anne", true, 0},
                   {"anne", true, -1}, {"", true, -1}, {"", false, -1}}) {
        f.log.clear();
        f.cmbcust.setText(c.text);
        EXPECT_EQ(f.cmbcust.Text(), c.text);
        EXPECT_EQ(f.cmbcust.ListIndex(), c.index) << c.text;
        EXPECT_EQ(f.log, c.change ? std::vector<std::string>{std::string("cmbcust_Change ") + c.text}
                                  : std::vector<std::string>{})
            << c.text;
    }
}

TEST_F(Controls, EntriesAddedInOneStepLeaveTheBoxAsAddedOneByOne) {
    // each style, empty or with entries, a text shown or not, an entry chosen or not
    struct Case { int style; std::vector<std::string> first; std::string text; };
    const std::vector<std::string> more{"7", "Anne", "", "7"};
    for (const Case& c : {Case{ui::vbComboDropdown, {}, ""}, Case{ui::vbComboDropdown, {}, "typed"},
                          Case{ui::vbComboDropdown, {"A", "B"}, "B"}, Case{ui::vbComboDropdown, {"A"}, "x"},
                          Case{ui::vbComboDropdownList, {}, ""}, Case{ui::vbComboDropdownList, {"A", "B"}, "B"},
                          Case{ui::vbComboDropdownList, {"A", "B"}, ""}}) {
        auto& f = frmtest();
        ui::ComboBox one(&f, "cmbone", c.style), all(&f, "cmball", c.style);
        std::vector<std::string> changed;
        one.on_Change([&] { changed.push_back("one"); });
        all.on_Change([&] { changed.push_back("all"); });
        for (ui::ComboBox* b : {&one, &all}) {
            for (const auto& e : c.first) b->AddItem(e);
            if (!c.text.empty()) b->setText(c.text);
        }
        changed.clear();
        for (const auto& e : more) one.AddItem(e);
        all.AddItems(more);
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(all.ListCount(), one.ListCount());
        for (int i = 0; i < one.ListCount(); ++i) EXPECT_EQ(all.List(i), one.List(i)) << i;
        EXPECT_EQ(all.ListIndex(), one.ListIndex()) << c.text;
        EXPECT_EQ(all.Text(), one.Text()) << c.text;
    }
}

// The box's own list of entries: removing before, at and after the chosen
// entry, finding one ignoring case, emptying the box.
TEST_F(Controls, AComboBoxsEntriesAreRemovedFoundAndCleared) {
    auto& f = frmtest();
    ui::ComboBox b{&f, "cmbnumbers", ui::vbComboDropdownList};
    f.Show();
    b.AddItems({"INV-1", "INV-2", "inv-3", "INV-4"});
    b.setText("INV-3");
    EXPECT_EQ(b.ListIndex(), 2);
    EXPECT_EQ(b.Text(), "inv-3");
    b.RemoveItem(0);
    EXPECT_EQ(b.ListIndex(), 1);
    EXPECT_EQ(b.Text(), "inv-3");
    b.RemoveItem(2);
    EXPECT_EQ(b.ListCount(), 2);
    EXPECT_EQ(b.List(1), "inv-3");
    EXPECT_EQ(b.List(2), "");
    b.Clear();
    EXPECT_EQ(b.ListCount(), 0);
    EXPECT_EQ(b.ListIndex(), -1);
    EXPECT_EQ(b.Text(), "");
}

TEST_F(Controls, TheUsersPickOfTheEntryAlreadyShownRunsClick) {
    auto& f = frmtest();
    f.Show();
    auto* cb = static_cast<QComboBox*>(f.cmbpay.widget());
    // as the drop-down list does it: the index (when it changes), then activated
    cb->setCurrentIndex(1);
    emit cb->activated(1);
    EXPECT_EQ(count_of(f.log, "cmbpay_Click Card"), 1);
    emit cb->activated(1);  // the same entry again
    EXPECT_EQ(count_of(f.log, "cmbpay_Click Card"), 2);
    pick(f.cmbpay, "Card");
    EXPECT_EQ(count_of(f.log, "cmbpay_Click Card"), 3);
}

TEST_F(Controls, CharactersBeyondLatin1ReachKeyPressAndTheBox) {
    auto& f = frmtest();
    f.Show();
    std::vector<int> seen;
    f.txtqty.on_KeyPress([&](int& k) { seen.push_back(k); });
    const std::string text = "€ ශ්‍රී தமிழ் é 😀";
    type(f.txtqty, text);
    EXPECT_EQ(f.txtqty.Text(), text);
    std::vector<int> expected;
    for (char32_t c : QString::fromStdString(text).toUcs4()) expected.push_back(int(c));
    EXPECT_EQ(seen, expected);
    // a KeyPress filter swallows them like any other key
    type(f.txtcode, "1€ශ2");
    EXPECT_EQ(f.txtcode.Text(), "12");
    // a handler may change one into another
    f.txtqty.setText("");
    f.txtqty.on_KeyPress([](int& k) {
        if (k == 0x20AC) k = 'E';
    });
    type(f.txtqty, "5€");
    EXPECT_EQ(f.txtqty.Text(), "5E");
    // editable combo boxes take them too
    type(f.cmbcust, "யாழ்");
    EXPECT_EQ(f.cmbcust.Text(), "யாழ்");
}

TEST_F(Controls, AKeyThatGivesSeveralCharactersDeliversEach) {
    auto& f = frmtest();
    f.Show();
    std::vector<int> seen;
    f.txtqty.on_KeyPress([&](int& k) { seen.push_back(k); });
    f.txtqty.SetFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ක්"));
    QApplication::sendEvent(f.txtqty.widget(), &down);
    EXPECT_EQ(f.txtqty.Text(), "ක්");
    EXPECT_EQ(seen, (std::vector<int>{0x0D9A, 0x0DCA}));
}

// Qt can move its focus without the window knowing (the window activated
// again after a message gives it to the widget Qt chose): the window's own
// SetFocus to the box it holds puts Qt's focus back there, so the keys go
// where the window says they go.
TEST_F(Controls, SetFocusToTheActiveBoxTakesBackTheFocusQtMovedElsewhere) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.SetFocus();
    f.log.clear();
    f.txtqty.widget()->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_EQ(f.ActiveControl(), &f.txtcode);
    ASSERT_EQ(f.window()->focusWidget(), f.txtqty.widget());
    f.txtcode.SetFocus();
    EXPECT_EQ(f.window()->focusWidget(), f.txtcode.widget());
    EXPECT_EQ(f.ActiveControl(), &f.txtcode);
    // no focus event of the window's for a box that never lost the focus
    EXPECT_EQ(f.log, std::vector<std::string>{});
}

TEST_F(Controls, TheUsersPickOfTheDriveAlreadyShownRunsChange) {
    auto& f = frmtest();
    ui::DriveListBox dri{&f, "dri"};
    int changes = 0;
    dri.on_Change([&] { ++changes; });
    f.Show();
    ASSERT_EQ(dri.Drive(), "/");
    pick(dri, "/");
    EXPECT_EQ(changes, 1);
    emit static_cast<QComboBox*>(dri.widget())->activated(0);  // through the drop-down
    EXPECT_EQ(changes, 2);
    dri.setDrive("/");  // from code, unchanged: nothing
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, TheFolderListShowsThePathFromTheRootAndGoesUpAsWellAsDown) {
    auto& f = frmtest();
    ui::DirListBox dir{&f, "dir"};
    std::vector<std::string> changes;
    dir.on_Change([&] { changes.push_back(dir.Path()); });
    f.Show();
    fs::path top = fs::path(dir_.path()) / "shop";
    fs::create_directories(top / "backups" / "daily");
    fs::create_directories(top / "data");
    dir.setPath((top / "backups").string());

    // rows: every folder from the root down to the open one, then its sub-folders
    auto* l = static_cast<QListWidget*>(dir.widget());
    std::vector<std::string> chain;
    for (fs::path p = top / "backups";; p = p.parent_path()) {
        chain.insert(chain.begin(), p.string());
        if (p == p.parent_path()) break;
    }
    ASSERT_EQ(l->count(), int(chain.size()) + 1);
    EXPECT_EQ(l->item(0)->text().trimmed().toStdString(), "/");
    EXPECT_EQ(l->item(int(chain.size()) - 1)->text().trimmed().toStdString(), "backups");
    EXPECT_EQ(l->item(int(chain.size()))->text().trimmed().toStdString(), "daily");
    EXPECT_EQ(dir.ListCount(), 1);
    EXPECT_EQ(dir.List(0), (top / "backups" / "daily").string());
    EXPECT_EQ(dir.List(-1), (top / "backups").string());
    EXPECT_EQ(dir.List(-2), top.string());
    EXPECT_EQ(dir.List(-int(chain.size())), "/");
    EXPECT_EQ(dir.List(-int(chain.size()) - 1), "");

    // up one, then back down, then to the root by a double click on its row
    changes.clear();
    open_folder(dir, -2);
    EXPECT_EQ(dir.Path(), top.string());
    EXPECT_EQ(dir.ListCount(), 2);
    EXPECT_EQ(dir.List(1), (top / "data").string());
    open_folder(dir, 0);
    EXPECT_EQ(dir.Path(), (top / "backups").string());
    emit l->itemDoubleClicked(l->item(0));
    EXPECT_EQ(dir.Path(), "/");
    EXPECT_EQ(changes, (std::vector<std::string>{top.string(), (top / "backups").string(), "/"}));
}

// The colour of the middle of a control as drawn.
QColor middle_colour(ui::Control& c) {
    QImage img = c.widget()->grab().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

TEST_F(Controls, ADisabledTextBoxLooksDisabledAfterItsColourWasSetAndReset) {
    auto& f = frmtest();
    f.Show();
    f.txtpw.setEnabled(false);  // never coloured
    QColor disabled = middle_colour(f.txtpw);
    ASSERT_NE(disabled, QColor(Qt::white));
    f.txtqty.setBackColor(ui::vbRed);
    f.txtqty.setBackColor(ui::vbWhite);
    f.txtqty.setText("");
    EXPECT_EQ(middle_colour(f.txtqty), QColor(Qt::white));
    f.txtqty.setEnabled(false);
    EXPECT_EQ(middle_colour(f.txtqty), disabled);
    f.txtqty.setEnabled(true);
    EXPECT_EQ(middle_colour(f.txtqty), QColor(Qt::white));
}

// A caption wider than its label breaks at its blanks onto more lines; a
// label set to one line (a total) draws it whole on one line, smaller.
TEST_F(Controls, ALabelBreaksAWideCaptionUnlessSetToOneLine) {
    auto& f = frmtest();
    f.Show();
    f.labstatus.Move(120, 3600, 1400, 600);  // 93 pixels wide, two lines high
    struct Case {
        bool one_line;
        int align;
        const char* caption;
        bool whole_on_one_line;
    };
    const Case cases[] = {
        {false, ui::vbLeftJustify, "Sales of the day", false},     // broken at a blank
        {false, ui::vbRightJustify, "1,234,567,890.12", false},    // broken or cut
        {false, ui::vbLeftJustify, "1,250.00", true},              // fits as it is
        {true, ui::vbRightJustify, "1,234,567,890.12", true},
        {true, ui::vbLeftJustify, "Sales of the day 1,234,567,890.12", true},
        {true, ui::vbCenter, "-1,234,567,890.12", true},
        {true, ui::vbRightJustify, "1,250.00", true},
    };
    for (const Case& c : cases) {
        f.labstatus.setOneLine(c.one_line);
        f.labstatus.setAlignment(c.align);
        f.labstatus.setCaption(c.caption);
        settle();
        EXPECT_EQ(drawn_whole_on_one_line(f.labstatus).empty(), c.whole_on_one_line)
            << c.caption << " one line " << c.one_line << ": " << drawn_whole_on_one_line(f.labstatus);
    }
}

// A one-line label given two lines (a total with its mark under it) puts
// the words that do not fit on the second: a ten-digit figure marked
// "(incomplete)" is drawn in the size the figure alone takes, whole on two
// lines, and drawn in one size with an unmarked total both take that size.
// A caption that fits on one line stays there in the label's own size.
TEST_F(Controls, AOneLineLabelOfTwoLinesPutsAMarkUnderItsFigure) {
    auto& f = frmtest();
    f.Show();
    for (ui::Label* l : {&f.labstatus, &f.labclock}) {
        l->Move(120, l == &f.labstatus ? 3600 : 4300, 1400, 600);  // 93 pixels wide, two lines high
        l->setOneLine(true);
        l->setAlignment(ui::vbRightJustify);
    }
    f.labstatus.setCaption("1");
    settle();
    const float own = f.labstatus.ShownFontSize();
    f.labstatus.setCaption("1,234,567,890.12");
    settle();
    const float figure = f.labstatus.ShownFontSize();
    ASSERT_LT(figure, own);  // the figure alone is wider than the label
    f.labstatus.setCaption("1,234,567,890.12 (incomplete)");
    settle();
    EXPECT_LT(f.labstatus.ShownFontSize(), figure);  // on one line, smaller still
    f.labstatus.setLines(2);
    settle();
    EXPECT_FLOAT_EQ(f.labstatus.ShownFontSize(), figure);
    EXPECT_EQ(drawn_whole_in_lines(f.labstatus, 2), "");
    EXPECT_NE(drawn_whole_on_one_line(f.labstatus), "");  // the mark under the figure
    // in one size with an unmarked total of ten digits, and with a small one
    f.labclock.setCaption("9,876,543,210.98");
    ui::draw_in_one_size({&f.labstatus, &f.labclock});
    settle();
    EXPECT_FLOAT_EQ(f.labstatus.ShownFontSize(), f.labclock.ShownFontSize());
    EXPECT_EQ(drawn_whole_in_lines(f.labstatus, 2), "");
    EXPECT_EQ(drawn_whole_on_one_line(f.labclock), "");
    // captions that fit as they are: the label's own size
    f.labstatus.setCaption(".00 (incomplete)");
    f.labclock.setCaption("1.00");
    settle();
    EXPECT_FLOAT_EQ(f.labstatus.ShownFontSize(), own);
    EXPECT_FLOAT_EQ(f.labclock.ShownFontSize(), own);
    EXPECT_EQ(drawn_whole_in_lines(f.labstatus, 2), "");
}

// Writing what a control already shows changes nothing on the screen, yet a
// label's Change handler runs at every write, a text box keeps its caret
// and selection rules, and a colour written again stays painted.
TEST_F(Controls, WritingTheSameCaptionTextOrColourAgainKeepsTheirEffects) {
    auto& f = frmtest();
    f.Show();
    auto* label = static_cast<QLabel*>(f.labstatus.widget());
    auto* edit = static_cast<QLineEdit*>(f.txtcode.widget());
    struct Step {
        const char* caption;
        const char* text;
        int sel_start, sel_length;  // the selection made before the write (-1: none)
    };
    const Step steps[] = {{"Ready", "A12", -1, 0}, {"Ready", "A12", -1, 0}, {"", "A12", 0, 3},
                          {"", "A12", 1, 0},       {"Done", "", -1, 0},     {"Done", "", -1, 0}};
    for (const Step& s : steps) {
        if (s.sel_start >= 0) {
            f.txtcode.setSelStart(s.sel_start);
            f.txtcode.setSelLength(s.sel_length);
        }
        f.log.clear();
        f.labstatus.setCaption(s.caption);
        const bool same_text = f.txtcode.Text() == s.text;
        f.txtcode.setText(s.text);
        EXPECT_EQ(label->text().toStdString(), s.caption);
        EXPECT_EQ(f.labstatus.Caption(), s.caption);
        // the caret ends after the text, nothing selected
        EXPECT_EQ(edit->text().toStdString(), s.text);
        EXPECT_EQ(edit->cursorPosition(), int(std::string(s.text).size())) << s.text << " " << s.sel_start;
        EXPECT_FALSE(edit->hasSelectedText());
        std::vector<std::string> expected{std::string("labstatus_Change ") + s.caption};
        if (!same_text) expected.push_back(std::string("txtcode_Change ") + s.text);
        EXPECT_EQ(f.log, expected) << s.caption << " / " << s.text;
    }
    f.txtqty.setBackColor(ui::vbRed);
    f.txtqty.setBackColor(ui::vbRed);
    EXPECT_EQ(middle_colour(f.txtqty), QColor(Qt::red));
}

TEST_F(Controls, ListViewColumnsStayInTheirPlaceAndAHiddenFirstColumnKeepsTheCheckBoxes) {
    auto& f = frmtest();
    auto* t = static_cast<QTreeView*>(f.lvcart.widget());
    EXPECT_FALSE(t->header()->sectionsMovable());

    ui::ListView lv{&f, "lvkeys"};
    lv.Move(120, 120, 6000, 2000);
    lv.setCheckboxes(true);
    lv.AddColumn("key", 0);
    lv.AddColumn("Name", 3000);
    lv.Add("k1").setSubItem(1, "Rice");
    lv.Add("k2").setSubItem(1, "Tea");
    std::vector<std::string> ticked;
    lv.on_ItemCheck([&](ui::ListItem it) { ticked.push_back(it.Text() + (it.Checked() ? " on" : " off")); });
    f.Show();
    auto* tv = static_cast<QTreeView*>(lv.widget());
    EXPECT_FALSE(tv->isColumnHidden(0));
    EXPECT_GT(tv->columnWidth(0), 10);
    EXPECT_LT(tv->columnWidth(0), 40);
    // the user ticks the second row's box with the mouse
    QRect cell = tv->visualRect(tv->model()->index(1, 0));
    cell.setWidth(tv->columnWidth(0));
    QPoint at = cell.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tv->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tv->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tv->viewport(), &press);
    QApplication::sendEvent(tv->viewport(), &release);
    EXPECT_EQ(ticked, std::vector<std::string>{"k2 on"});
    // a visible first column is plain again when it gets a width
    lv.setColumnWidth(1, 1200);
    EXPECT_EQ(tv->columnWidth(0), 80);
}

// Before a key Qt asks the focused box whether it keeps the key from the
// shortcuts; a box answers as a plain line edit in the same state would,
// editable or locked, for character keys and for the others.
TEST_F(Controls, ABoxKeepsFromTheShortcutsTheKeysALineEditKeeps) {
    auto& f = frmtest();
    ui::TextBox open{&f, "txtopen"}, locked{&f, "txtlocked"};
    locked.setLocked(true);
    f.Show();
    struct Key { int key; Qt::KeyboardModifiers mods; const char* text; };
    const Key keys[] = {{Qt::Key_5, Qt::NoModifier, "5"},          {Qt::Key_A, Qt::ShiftModifier, "A"},
                        {Qt::Key_5, Qt::KeypadModifier, "5"},      {Qt::Key_Space, Qt::NoModifier, " "},
                        {Qt::Key_C, Qt::ControlModifier, ""},      {Qt::Key_V, Qt::ControlModifier, ""},
                        {Qt::Key_Insert, Qt::ShiftModifier, ""},   {Qt::Key_X, Qt::AltModifier, "x"},
                        {Qt::Key_A, Qt::ShiftModifier | Qt::KeypadModifier, "A"},
                        {Qt::Key_Return, Qt::NoModifier, "\r"},    {Qt::Key_F1, Qt::NoModifier, ""},
                        {Qt::Key_Left, Qt::NoModifier, ""},        {Qt::Key_Escape, Qt::NoModifier, ""},
                        {Qt::Key_Backspace, Qt::NoModifier, "\b"}};
    auto kept = [](QWidget* w, const Key& k) {
        QKeyEvent e(QEvent::ShortcutOverride, k.key, k.mods, QString::fromLatin1(k.text));
        e.ignore();
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    for (ui::TextBox* box : {&open, &locked}) {
        QLineEdit plain;
        plain.setReadOnly(box == &locked);
        for (const Key& k : keys)
            EXPECT_EQ(kept(box->widget(), k), kept(&plain, k))
                << box->Name() << ", key " << k.key << " with modifiers " << int(k.mods);
    }
}

// A list measures its cells and headers as the style does: after a text,
// font or style change too (the sizes it found before are not taken for
// the new ones).
TEST_F(Controls, ListViewCellsAndHeadersMeasureAsTheStyleDoes) {
    auto& f = frmtest();
    ui::ListView lv{&f, "lvsizes"};
    lv.Move(120, 120, 6000, 2000);
    lv.AddColumn("Code", 1000);
    lv.AddColumn("No of Sales Rtns", 1500);
    lv.AddColumn("Qty", 1000, ui::lvwColumnRight);
    lv.Add("1", {"Rice", "2"});
    lv.Add("2", {"Tea with a longer name", "15"});
    lv.Add("3", {"", "1,250.00"});
    f.Show();
    auto* tv = static_cast<QTreeView*>(lv.widget());
    QAbstractItemModel* m = tv->model();
    QStyledItemDelegate cell_reference;
    auto same_as_the_style = [&](const std::string& when) {
        QStyleOptionViewItem o;
        o.initFrom(tv);
        o.font = tv->font();
        o.fontMetrics = QFontMetrics(o.font);
        o.widget = tv;
        o.rect.setWidth(-1);
        for (int pass = 0; pass < 2; ++pass)  // measured, then kept
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    EXPECT_EQ(tv->itemDelegateForIndex(i)->sizeHint(o, i), cell_reference.sizeHint(o, i))
                        << when << ": row " << r << ", column " << c;
                }
        QHeaderView header_reference(Qt::Horizontal);
        header_reference.setModel(m);
        header_reference.setFont(tv->header()->font());
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_EQ(tv->header()->sectionSizeHint(c), header_reference.sectionSizeHint(c)) << when << ": header " << c;
        EXPECT_EQ(tv->header()->sizeHint().height(), header_reference.sizeHint().height()) << when;
        return tv->sizeHintForRow(0);
    };
    const int row = same_as_the_style("at first");
    lv.Item(3).setSubItem(1, "Bread");
    lv.setColumnWidth(2, 300);  // the header breaks onto lines
    same_as_the_style("a new text, a header on lines");
    lv.setFontSize(20);
    EXPECT_GT(same_as_the_style("a larger font"), row);
    lv.setFontBold(true);
    same_as_the_style("bold");
    lv.setGridLines(true);
    same_as_the_style("grid lines");
}

// What the list's view paints and what its signals say of a row: the cells
// of an aligned column are aligned (also a row added with its cells, whose
// alignment comes from the column), a cell's own alignment wins, a cell never
// given a text has none, and a text changed on a listed row is signalled for
// its own column.
// A list of more rows than its view is told of at once reaches its last
// row, whether its rows came in one go or a step at a time from the idle
// loop: Ctrl+End from the first row, the scroll bar dragged to its bottom
// and a screen reader's row count all reach the whole list. So does Ctrl+End
// in a list whose first column is hidden (a sort key, hidden by the window's
// layout after its first rows came), selecting the last row alone.
TEST_F(Controls, EveryRowOfALongListIsReachedByEndTheScrollBarAndAScreenReader) {
    constexpr int kRows = 3000;
    auto& f = frmtest();
    f.Show();
    const struct {
        const char* name;
        bool in_steps, key_hidden;
    } cases[] = {{"lvonce", false, false}, {"lvsteps", true, false}, {"lvkeyed", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ListView lv{&f, c.name};
        lv.Move(120, 120, 6000, 2000);
        lv.AddColumn("Key", 1000);
        lv.AddColumn("Invoice", 1500);
        lv.AddColumn("Amount", 1500, ui::lvwColumnRight);
        int next = 1;
        auto add = [&] {
            char number[8];
            std::snprintf(number, sizeof number, "%05d", next++);
            lv.AddRow({number, number, "10.00"});
        };
        while (next <= (c.in_steps ? 1000 : kRows)) add();
        if (c.in_steps)
            lv.fill_later([&] {
                for (int i = 0; i < 500 && next <= kRows; ++i) add();
                return next <= kRows;
            });
        if (c.key_hidden) lv.setColumnWidth(1, 0);
        settle();
        QApplication::processEvents();  // the view lays its rows out
        auto* tv = static_cast<QTreeView*>(lv.widget());
        EXPECT_EQ(tv->model()->rowCount(), kRows);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tv);
        ASSERT_TRUE(a && a->tableInterface());
        EXPECT_EQ(a->tableInterface()->rowCount(), kRows);

        auto ctrl_end = [&](const char* from) {
            SCOPED_TRACE(from);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(tv, &key);
            QApplication::processEvents();
            EXPECT_EQ(tv->currentIndex().row(), kRows - 1);
            EXPECT_EQ(lv.SelectedItem().Text(), "03000");
            EXPECT_EQ(tv->selectionModel()->selectedRows().size(), 1);
        };
        if (!c.key_hidden) click_item(lv, 1);
        ctrl_end("the first row");
        click_item(lv, 2);
        ctrl_end("a row clicked");

        tv->scrollToTop();
        QScrollBar* bar = tv->verticalScrollBar();
        bar->setValue(bar->maximum());
        EXPECT_EQ(tv->indexAt(QPoint(4, tv->viewport()->height() - 2)).row(), kRows - 1);
    }
}

// Rows added together (a document list's batch) are told to the view
// together: the first row as it comes (it becomes the selected one), the
// rest at the end, every one of them then known to the view up to the
// first rows it is told of at once, the rest at the end of the handler as
// one by one; a row refused among them leaves the rows before it listed
// and known.
TEST_F(Controls, RowsAddedTogetherAreToldToTheViewTogether) {
    auto& f = frmtest();
    f.Show();
    ui::ListView lv{&f, "lvbatch"};
    lv.Move(120, 120, 6000, 2000);
    lv.AddColumn("Invoice", 1500);
    lv.AddColumn("Amount", 1500, ui::lvwColumnRight);
    auto* tv = static_cast<QTreeView*>(lv.widget());
    QAbstractItemModel* m = tv->model();
    int told = 0, told_calls = 0;
    QObject::connect(m, &QAbstractItemModel::rowsInserted, tv, [&](const QModelIndex&, int first, int last) {
        EXPECT_EQ(first, told) << "told in order";
        told = last + 1;
        ++told_calls;
    });
    int next = 1;
    auto batch = [&](int n) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < n; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%05d", next++);
            rows.push_back({number, "10.00"});
        }
        return rows;
    };
    auto rows = batch(40);
    lv.AddRows(rows.data(), rows.size());
    EXPECT_EQ(told_calls, 2);
    EXPECT_EQ(m->rowCount(), 40);
    EXPECT_EQ(told, 40);
    EXPECT_EQ(lv.SelectedItem().Text(), "00001");
    EXPECT_EQ(tv->currentIndex().row(), 0);
    EXPECT_EQ(m->index(39, 0).data().toString(), "00040");
    EXPECT_EQ(m->index(39, 1).data().toString(), "10.00");

    rows = batch(1000);  // past the first rows the view is told of at once
    lv.AddRows(rows.data(), rows.size());
    EXPECT_EQ(m->rowCount(), 1000);
    EXPECT_EQ(m->index(999, 0).data().toString(), "01000");
    settle();
    EXPECT_EQ(m->rowCount(), 1040);
    EXPECT_EQ(lv.Count(), 1040);

    lv.Clear();
    told = 0;
    rows = batch(6);
    rows[4].push_back("a cell past the columns");
    EXPECT_THROW(lv.AddRows(rows.data(), rows.size()), rt::Error);
    EXPECT_EQ(lv.Count(), 4);
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->index(3, 0).data().toString(), QString::fromLatin1(rows[3][0].c_str()));
}

TEST_F(Controls, ListViewRowsShowTheirColumnsAlignmentAndSignalTheirChanges) {
    auto& f = frmtest();
    ui::ListView lv{&f, "lvalign"};
    lv.AddColumn("Code", 1000);
    lv.AddColumn("Name", 2000);
    lv.AddColumn("Qty", 1000, ui::lvwColumnRight);
    lv.AddColumn("Unit", 1000, ui::lvwColumnCenter);
    auto* tv = static_cast<QTreeView*>(lv.widget());
    QAbstractItemModel* m = tv->model();
    auto cell = [m](int row, int column, int role = Qt::DisplayRole) { return m->index(row, column).data(role); };
    auto align = [&](int row, int column) { return qvariant_cast<Qt::Alignment>(cell(row, column, Qt::TextAlignmentRole)); };
    lv.Add("1", {"Rice", "2", "kg"});
    lv.Add("2").setSubItem(2, "15");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter, centre = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int row : {0, 1}) {
        EXPECT_FALSE(cell(row, 0, Qt::TextAlignmentRole).isValid());
        EXPECT_FALSE(cell(row, 1, Qt::TextAlignmentRole).isValid());
        EXPECT_EQ(align(row, 2), right);
        EXPECT_EQ(align(row, 3), centre);
    }
    m->setData(m->index(1, 2), QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)), Qt::TextAlignmentRole);
    EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(align(0, 2), right);
    // texts: set, never set, set empty
    EXPECT_EQ(cell(0, 1).toString(), "Rice");
    EXPECT_EQ(lv.Item(2).SubItem(1), "");
    EXPECT_FALSE(cell(1, 1).isValid());
    EXPECT_FALSE(cell(1, 3).isValid());
    lv.Item(1).setSubItem(1, "");
    EXPECT_TRUE(cell(0, 1).isValid());
    EXPECT_EQ(cell(0, 1).toString(), "");
    EXPECT_EQ(cell(0, 2).toString(), "2");
    // a change on a listed row: a longer text in the middle of the row
    std::vector<std::pair<QString, int>> changed;
    QObject::connect(m, &QAbstractItemModel::dataChanged, tv, [&](const QModelIndex& from, const QModelIndex& to) {
        for (int c = from.column(); c <= to.column(); ++c) changed.emplace_back(cell(from.row(), 0).toString(), c);
    });
    lv.Item(1).setSubItem(2, "125");
    lv.Item(1).setSubItem(2, "125");  // the same text again: no change
    lv.Item(2).setText("20");
    EXPECT_EQ(changed, (std::vector<std::pair<QString, int>>{{"1", 2}, {"20", 0}}));
    QString row;
    for (int c = 0; c < 4; ++c) row += (c ? "|" : "") + cell(0, c).toString();
    EXPECT_EQ(row, "1||125|kg");
    EXPECT_EQ(lv.Item(1).SubItem(3), "kg");
}

// The list looks as the style draws its cells: a plain delegate's picture
// of it is the reference.
void expect_as_the_style(QTreeView* tv, const std::string& when) {
    const QImage painted = tv->grab().toImage();
    QStyledItemDelegate reference;
    QAbstractItemDelegate* own = tv->itemDelegate();
    tv->setItemDelegate(&reference);
    const QImage drawn = tv->grab().toImage();
    tv->setItemDelegate(own);
    EXPECT_TRUE(painted == drawn) << when << ": the list does not look as the style draws it";
}

// A list paints its cells as the style draws them (a plain delegate is the
// reference), after every kind of change; and a list repainted whole, as
// Qt's view repaints it after a row is added, has the style draw only the
// cells that changed when it keeps its cells' images (a cart): the others
// are copied as they were painted.
TEST_F(Controls, AListPaintsAsTheStyleAndACartDrawsOnlyTheCellsThatChanged) {
    // the style's drawing of a cell, counted (it outlives the list)
    struct Counting : QProxyStyle {
        using QProxyStyle::QProxyStyle;
        int cells = 0;
        void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
            if (e == CE_ItemViewItem) ++const_cast<Counting*>(this)->cells;
            QProxyStyle::drawControl(e, o, p, w);
        }
    };
    auto counting = std::make_unique<Counting>();
    auto& f = frmtest();
    ui::ListView lv{&f, "lvpaint"};
    lv.Move(120, 120, 7000, 4000);
    lv.setFullRowSelect(true);
    lv.setKeepsCellImages(true);
    lv.AddColumn("Code", 1000);
    lv.AddColumn("Name", 2000);
    lv.AddColumn("Amount", 1500, ui::lvwColumnRight);
    for (int i = 1; i <= 6; ++i)
        lv.Add(std::to_string(100 + i), {"Item with a name longer than its column " + std::to_string(i),
                                         std::to_string(i * 125) + ".00"});
    lv.Item(2).setSubItemForeColor(1, ui::vbRed);
    lv.Item(3).setBold(true);
    f.Show();
    settle();
    auto* tv = static_cast<QTreeView*>(lv.widget());

    tv->setStyle(counting.get());
    auto as_the_style = [&](const std::string& when) { expect_as_the_style(tv, when); };
    auto drawn_on_repaint = [&] {
        counting->cells = 0;
        (void)tv->grab();
        return counting->cells;
    };
    as_the_style("at first");
    EXPECT_EQ(drawn_on_repaint(), 0) << "nothing changed";
    lv.Add("107", {"Tea", "15.00"});
    EXPECT_EQ(drawn_on_repaint(), 3) << "a row added: its three cells";
    lv.Item(4).setSubItem(2, "9.50");
    EXPECT_EQ(drawn_on_repaint(), 1) << "a cell changed";
    as_the_style("a row added, a text changed");
    // a list that keeps no images (the default) draws every cell it shows
    lv.setKeepsCellImages(false);
    EXPECT_EQ(drawn_on_repaint(), 3 * lv.Count()) << "no images kept";
    EXPECT_EQ(drawn_on_repaint(), 3 * lv.Count()) << "no images kept, again";
    as_the_style("keeping no images");
    lv.setKeepsCellImages(true);
    (void)drawn_on_repaint();
    EXPECT_EQ(drawn_on_repaint(), 0) << "images kept again";
    lv.Item(5).setSelected(true);
    as_the_style("another row selected");
    lv.setColumnWidth(2, 1200);
    as_the_style("a narrower column");
    lv.setGridLines(true);
    as_the_style("grid lines");
    lv.setFontBold(true);
    as_the_style("bold");
    lv.Remove(1);
    as_the_style("a row removed");
}

// A list draws a cell of one line of text that is neither selected nor
// current itself, the text laid out once and kept for its next paint:
// pixel for pixel as the style draws it (a plain delegate is the
// reference), with and without grid lines, in every alignment, colour and
// font, texts beyond ASCII, a text that just fits and one cut short, after
// a column's width or a cell's text changed, in a disabled list.
TEST_F(Controls, AListDrawsItsPlainCellsAsTheStyleDoes) {
    auto& f = frmtest();
    ui::ListView lv{&f, "lvplain"};
    lv.Move(120, 120, 9000, 4000);
    lv.setFullRowSelect(true);
    lv.AddColumn("Code", 700);
    lv.AddColumn("Name", 2200);
    lv.AddColumn("Amount", 1300, ui::lvwColumnRight);
    lv.AddColumn("Unit", 900, ui::lvwColumnCenter);
    lv.AddColumn("Note", 1500);
    const std::vector<std::vector<std::string>> rows = {
        {"1001", "Tea", "1,234.50", "kg", "first"},
        {"1002", "Müller & Söhne Kaffee", "-15.00", "pcs", ""},
        {"1003", "සිංහල අකුරු", "0.25", "ml", "தமிழ் எழுத்து"},
        {"1004", "A name much longer than its column can show", "123,456,789.00", "dozen boxes", "x"},
        {"", "", "", "", ""},
        {"2026/12/11", "Ünïcödé and spaces   ", "7", "l", "16:02:00"},
    };
    for (const auto& r : rows) lv.Add(r[0], {r[1], r[2], r[3], r[4]});
    // a text exactly as wide as its column's room for text
    lv.Add("1007", {"", lv.ColumnText(3), "", ""});
    lv.setColumnWidth(3, lv.CellWidth(lv.ColumnText(3)) - 15);
    lv.Item(2).setSubItemForeColor(2, ui::vbRed);
    lv.Item(3).setBold(true);
    lv.Item(5).setSelected(true);
    f.Show();
    settle();
    auto* tv = static_cast<QTreeView*>(lv.widget());
    auto as_the_style = [&](const std::string& when) { expect_as_the_style(tv, when); };
    for (bool grid : {false, true}) {
        lv.setGridLines(grid);
        const std::string lines = grid ? " (grid lines)" : "";
        as_the_style("at first" + lines);
        lv.setColumnWidth(2, 1000);
        as_the_style("a narrower column" + lines);
        lv.setColumnWidth(2, 2200);
        as_the_style("the column as wide again" + lines);
        lv.Item(1).setSubItem(2, grid ? "Coffee" : "Tea");
        lv.Item(2).setSubItem(2, "1,234.50");
        as_the_style("texts changed" + lines);
        lv.setFontBold(true);
        as_the_style("bold" + lines);
        lv.setFontBold(false);
        lv.setEnabled(false);
        as_the_style("disabled" + lines);
        lv.setEnabled(true);
        f.Hide();
        settle();
        f.Show();
        settle();
        as_the_style("shown again" + lines);
    }
}

// A picture button painted again the same over the same colour is copied
// from its pixels of before: pixel for pixel as it is drawn anew, at first,
// with the focus, disabled, over a new colour and in a window opened again.
TEST_F(Controls, APictureButtonCopiedFromItsKeptFaceLooksAsDrawnAnew) {
    class frmtest* f = &frmtest();
    f->Show();
    settle();
    // the window painted whole
    auto painted = [&] { return f->cmdsave.widget()->window()->grab().toImage(); };
    auto as_drawn_anew = [&](const std::string& when) {
        const QImage kept = painted();  // copied where it was kept before
        ui::forget_kept_faces();
        const QImage anew = painted();
        EXPECT_TRUE(kept == anew) << when << ": the button copied does not look as it is drawn";
        EXPECT_TRUE(painted() == anew) << when << ": the button copied does not look as it was drawn";
    };
    as_drawn_anew("at first");
    ASSERT_NE(ui::painted_face(f->cmdsave.widget()), nullptr);
    f->cmdsave.SetFocus();
    settle();
    as_drawn_anew("with the focus");
    f->cmdopen.SetFocus();
    f->cmdsave.setEnabled(false);
    settle();
    as_drawn_anew("disabled");
    f->cmdsave.setEnabled(true);
    f->setBackColor(ui::RGB(253, 245, 117));
    settle();
    as_drawn_anew("over a new colour");
    f->cmdsave.setBackColor(ui::RGB(200, 230, 200));
    settle();
    as_drawn_anew("a colour of its own");
    f->Unload();
    settle();
    f = &frmtest();
    f->Show();
    settle();
    as_drawn_anew("the window opened again");
}

// Under a style that animates its buttons (a hover fading in, each paint
// a step further) a picture button is painted anew each time, never copied
// from a step kept before; under the program's style its face is kept.
TEST_F(Controls, APictureButtonUnderAStyleThatAnimatesIsPaintedAnewEachTime) {
    class Fading : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int step = 0;
        void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
            if (e == CE_PushButtonBevel) {
                p->fillRect(o->rect, QColor(40 * step, 40 * step, 255));
                return;
            }
            QProxyStyle::drawControl(e, o, p, w);
        }
    };
    auto& f = frmtest();
    f.Show();
    settle();
    QWidget* button = f.cmdsave.widget();
    auto painted = [&] { return button->window()->grab().toImage(); };  // the window painted whole
    ui::forget_kept_faces();
    const QImage plain = painted();
    EXPECT_TRUE(painted() == plain);
    const auto fading = std::make_unique<Fading>(QStyleFactory::create("fusion"));
    button->setStyle(fading.get());
    fading->step = 1;
    const QImage first = painted();
    fading->step = 4;
    const QImage later = painted();
    EXPECT_FALSE(later == first) << "a step of the animation was kept";
    ui::forget_kept_faces();
    EXPECT_TRUE(painted() == later);
    button->setStyle(nullptr);
    EXPECT_TRUE(painted() == plain);
}

TEST_F(Controls, ATabStripTakesTheFocusFromItsTabBarAndItsArrowKeysChooseTabs) {
    auto& f = frmtest();
    f.Show();
    f.log.clear();
    auto* bar = static_cast<QTabWidget*>(f.sstab.widget())->tabBar();
    // a press on the tab bar focuses the strip, as a press on a tab does
    f.window()->activateWindow();
    QApplication::processEvents();
    bar->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.ActiveControl(), &f.sstab);
    EXPECT_EQ(f.log.front(), "txtcode_LostFocus");
    key(f.sstab, ui::vbKeyRight);
    EXPECT_EQ(f.sstab.Tab(), 1);
    EXPECT_EQ(f.log.back(), "sstab_Click 1");
    key(f.sstab, ui::vbKeyLeft);
    EXPECT_EQ(f.sstab.Tab(), 0);
}

// A colour given and then taken back (-1, "none") leaves the control as it
// was before: a button red while it worked looks as before it again.
TEST_F(Controls, ABackColourTakenBackLeavesTheControlAsBefore) {
    auto& f = frmtest();
    const QColor before = f.cmdsave.widget()->palette().color(QPalette::Button);
    const int none = f.cmdsave.BackColor();
    ASSERT_EQ(none, -1);
    f.cmdsave.setBackColor(ui::vbRed);
    EXPECT_EQ(f.cmdsave.widget()->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_FALSE(f.cmdsave.widget()->styleSheet().isEmpty());
    f.cmdsave.setBackColor(none);
    EXPECT_EQ(f.cmdsave.widget()->palette().color(QPalette::Button), before);
    EXPECT_TRUE(f.cmdsave.widget()->styleSheet().isEmpty());  // the button face is the style's again
    EXPECT_EQ(f.cmdsave.BackColor(), -1);
}

TEST_F(Controls, ANamedLookSetsPlaceColoursAndFontInOneCall) {
    auto& f = frmtest();
    f.labstatus.Place(200, 300, 4000, 495, ui::look::Title.centred());
    EXPECT_EQ(f.labstatus.Left(), 200);
    EXPECT_EQ(f.labstatus.Height(), 495);
    EXPECT_EQ(f.labstatus.BackColor(), ui::vbBlack);
    EXPECT_EQ(f.labstatus.ForeColor(), ui::vbWhite);
    EXPECT_EQ(f.labstatus.FontSize(), 14);
    EXPECT_TRUE(f.labstatus.FontBold());
    EXPECT_EQ(f.labstatus.Alignment(), ui::vbCenter);
    // what a look leaves open stays as it was
    f.labclock.setBackColor(ui::vbYellow);
    f.labclock.setFontSize(9);
    f.labclock.Place(100, 100, 1000, 315, ui::look::Caption);
    EXPECT_EQ(f.labclock.BackColor(), ui::vbYellow);
    EXPECT_EQ(f.labclock.FontSize(), 9);
    EXPECT_TRUE(f.labclock.FontBold());
    f.txtqty.setLook(ui::look::Figure.on(ui::vbWhite));
    EXPECT_EQ(f.txtqty.Alignment(), ui::vbRightJustify);
    EXPECT_EQ(f.txtqty.BackColor(), ui::vbWhite);
    // a clear caption over a picture keeps no back of its own
    f.labclock.setLook(ui::look::Caption.clear());
    EXPECT_FALSE(f.labclock.BackStyleOpaque());
    f.labclock.setLook(ui::look::Caption);
    EXPECT_FALSE(f.labclock.BackStyleOpaque());
    // a banner over a picture: navy, bold and clear, at the size it is given
    f.labstatus.setLook(ui::look::Banner.sized(18));
    EXPECT_FALSE(f.labstatus.BackStyleOpaque());
    EXPECT_EQ(f.labstatus.ForeColor(), ui::RGB(20, 40, 110));
    EXPECT_TRUE(f.labstatus.FontBold());
    EXPECT_EQ(f.labstatus.FontSize(), 18);
}

}  // namespace

// A double click of the mouse (press, release, press, release, as the window
// system sends it) runs DblClick once, wherever the control takes its mouse
// events; on a row of a list the row is clicked first, once.
TEST_F(Controls, ARealDoubleClickRunsDblClickOnce) {
    auto& f = frmtest();
    f.lvcart.Add("101").setSubItem(1, "Rice");
    f.lvcart.Add("102").setSubItem(1, "Tea");
    f.Show();
    struct Case {
        ui::Control* control;
        QWidget* target;  // the widget under the mouse
        std::vector<std::string> expected;
        bool disables = false;  // the handler disables the control (a row taken out for editing)
    };
    auto* tree = static_cast<QTreeView*>(f.lvcart.widget());
    auto* combo = static_cast<QComboBox*>(f.cmbcust.widget());
    const std::vector<Case> cases = {
        {&f.lvcart, tree->viewport(), {"Click", "DblClick"}},
        {&f.lvcart, tree->viewport(), {"Click", "DblClick"}, true},
        {&f.txtcode, f.txtcode.widget(), {"DblClick"}},
        {&f.cmbcust, combo->lineEdit(), {"DblClick"}},
        {&f.labstatus, f.labstatus.widget(), {"Click", "DblClick"}},
        {&f.picsale, f.picsale.widget(), {"Click", "DblClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->Name());
        std::vector<std::string> ran;
        c.control->on_Click([&] { ran.push_back("Click"); });
        c.control->on_DblClick([&] {
            ran.push_back("DblClick");
            if (c.disables) c.control->setEnabled(false);
        });
        QPoint at = c.target->rect().center();
        if (c.control == &f.lvcart) at = row_rect(f.lvcart, 2).center();
        real_dbl_click(c.target, at);
        settle();
        EXPECT_EQ(ran, c.expected);
        c.control->setEnabled(true);
    }
    EXPECT_EQ(f.lvcart.SelectedItem().Text(), "102");
}

// A button held down by the mouse: MouseUp runs before the click, and
// held_down() says then whether letting go clicks it. Let go over it: it
// does, and Click follows; let go off it, or turned off (or hidden) while
// held: no click follows, and held_down() said so at the MouseUp.
TEST_F(Controls, HeldDownSaysAtMouseUpWhetherAClickFollows) {
    auto& f = frmtest();
    f.Show();
    f.cmdtra.setVisible(true);
    QWidget* b = f.cmdtra.widget();
    struct Case {
        const char* what;
        std::function<void()> while_held;
        QPoint let_go;
        bool clicks;
    };
    const QPoint over = b->rect().center(), off = b->rect().bottomRight() + QPoint(40, 40);
    const Case cases[] = {
        {"let go over it", [] {}, over, true},
        {"let go off it", [] {}, off, false},
        {"turned off while held", [&] { f.cmdtra.setEnabled(false); }, over, false},
        {"turned off and on again while held", [&] {
             f.cmdtra.setEnabled(false);
             f.cmdtra.setEnabled(true);
         }, over, false},
        {"hidden while held", [&] { f.cmdtra.setVisible(false); }, over, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ran;
        f.cmdtra.on_MouseUp([&](int, int, float, float) {
            ran.push_back(std::string("MouseUp ") + (f.cmdtra.held_down() ? "held" : "not held"));
        });
        f.cmdtra.on_Click([&] { ran.push_back("Click"); });
        real_press(b, over);
        EXPECT_TRUE(f.cmdtra.held_down());
        c.while_held();
        real_release(b, c.let_go);
        settle();
        EXPECT_FALSE(f.cmdtra.held_down());
        if (c.clicks) EXPECT_EQ(ran, (std::vector<std::string>{"MouseUp held", "Click"}));
        else EXPECT_EQ(count_of(ran, "Click") + count_of(ran, "MouseUp held"), 0) << testing::PrintToString(ran);
        f.cmdtra.setVisible(true);
        f.cmdtra.setEnabled(true);
    }
}

// The last shown column takes the rest of the list: narrow columns fill it,
// columns a little too wide leave the last one its header's width and need
// no scroll bar, far too wide ones keep their widths and scroll; a hidden
// column at the end (a sort key) is not the last shown one; rows that bring
// a vertical scroll bar make the rest smaller.
TEST_F(Controls, TheLastShownColumnTakesTheRestOfTheList) {
    auto& f = frmtest();
    struct Case {
        const char* what;
        std::vector<float> widths;  // twips; 0 hides
        int rows;
        bool fits;                  // no horizontal scroll bar, the last column ends at the edge
    };
    const std::vector<Case> cases = {
        {"narrow columns", {1500, 1900, 2000}, 0, true},
        {"narrow, a hidden sort key last", {1500, 1900, 2000, 0}, 0, true},
        {"a little too wide", {2000, 2000, 2500}, 0, true},
        {"rows beyond the list", {1500, 1500, 1500}, 40, true},
        {"far too wide", {4000, 4000, 4000}, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lv = std::make_unique<ui::ListView>(&f, ("lvfit" + std::to_string(++n)).c_str());
        lv->Move(120, 120, 6000, 2000);  // 400 x 133 pixels
        for (float w : c.widths) lv->AddColumn("Amount", w, ui::lvwColumnRight);
        for (int i = 0; i < c.rows; ++i) lv->Add(std::to_string(i));
        if (!f.Visible()) f.Show();
        auto* t = static_cast<QTreeView*>(lv->widget());
        QApplication::processEvents();
        int last = 0, right = 0;
        for (int i = 0; i < t->model()->columnCount(); ++i)
            if (!t->isColumnHidden(i)) {
                last = i;
                right = t->columnViewportPosition(i) + t->columnWidth(i);
            }
        if (c.fits) {
            EXPECT_EQ(right, t->viewport()->width());
            EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_GT(right, t->viewport()->width());
            EXPECT_EQ(t->columnWidth(last), 267);
        }
        EXPECT_GE(t->columnWidth(last), t->fontMetrics().horizontalAdvance("Amount"));
        EXPECT_EQ(lv->ColumnWidth(lv->ColumnCount()), c.widths.back());  // the width given stays
    }
}

// A LostFocus handler that asks for a box of the page the user is leaving:
// with the window active, choosing the other tab moves Qt's focus onto the
// new page before the strip hears of it; the request changes nothing and
// raises no error.
TEST_F(Controls, AFocusRequestIntoAPageNotShownIsLeftAlone) {
    auto& f = frmtesttabs();
    f.Show();
    f.window()->activateWindow();
    QApplication::processEvents();
    focus(f.txtfirst);
    f.log.clear();
    act_on_tab(f.sstab, 1);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(f.sstab.Tab(), 1);
    EXPECT_EQ(f.log.back(), "sstab_Click 1");
    EXPECT_EQ(f.log.front(), "txtfirst_LostFocus");
    // from code, too: the page not shown keeps its box out of reach
    f.txtother.SetFocus();
    f.txtnext.SetFocus();
    EXPECT_EQ(f.ActiveControl(), &f.txtother);
    // a hidden box is no page's doing: error 5
    f.txtother.setVisible(false);
    int number = 0;
    try {
        f.txtother.SetFocus();
    } catch (const rt::Error& e) {
        number = e.number;
    }
    EXPECT_EQ(number, 5);
}

// What a screen reader finds of the controls and what its actions do: names
// stay the control names, the shown text is the description (a combo box's
// text its value too), and an action acts as the mouse does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "support/ui_harness.h"
#include "tests/ui/frmtest.h"

using namespace testing_support;

namespace {

class Accessibility : public UiTest {};

TEST_F(Accessibility, ControlsAreNamedByTheirNameAndDescribedByWhatTheyShow) {
    auto& f = frmtest();
    f.Show();
    struct Case { ui::Control* c; const char* description; };
    for (Case c : {Case{&f.labtitle, "Test window"}, {&f.cmdsave, "Save"}, {&f.fra, "Pay by"},
                   {&f.optcash, "Cash"}, {&f.chkprint, "Print"}}) {
        auto a = accessible(*c.c);
        EXPECT_EQ(a.name, c.c->Name());
        EXPECT_EQ(a.description, c.description) << c.c->Name();
    }
    // kept current on every change
    f.labstatus.setCaption("Admin");
    EXPECT_EQ(accessible(f.labstatus).description, "Admin");
    f.cmdsave.setCaption("Updata");
    EXPECT_EQ(accessible(f.cmdsave).description, "Updata");
    f.chkprint.setCaption("Print it");
    EXPECT_EQ(accessible(f.chkprint).description, "Print it");
}

TEST_F(Accessibility, AComboBoxKeepsItsNameAndShowsItsTextAsValue) {
    auto& f = frmtest();
    f.Show();
    for (ui::ComboBox* c : {&f.cmbpay, &f.cmbcust}) {
        EXPECT_EQ(accessible(*c).name, c->Name());
        EXPECT_EQ(accessible(*c).value, "");
    }
    pick(f.cmbpay, "Card");
    f.cmbcust.setText("Zed");
    EXPECT_EQ(accessible(f.cmbpay).name, "cmbpay");
    EXPECT_EQ(accessible(f.cmbpay).value, "Card");
    EXPECT_EQ(accessible(f.cmbpay).description, "Card");
    EXPECT_EQ(accessible(f.cmbcust).name, "cmbcust");
    EXPECT_EQ(accessible(f.cmbcust).value, "Zed");
}

TEST_F(Accessibility, ActionsActAsTheMouse) {
    auto& f = frmtest();
    f.Show();
    // an option toggled by its action is chosen: value, Click, the other one off
    f.log.clear();
    act(f.optcard, "Toggle");
    EXPECT_TRUE(f.optcard.Value());
    EXPECT_FALSE(f.optcash.Value());
    EXPECT_EQ(f.log.back(), "optcard_Click");
    EXPECT_EQ(f.ActiveControl(), &f.optcard);
    act(f.optcard, "Toggle");  // an option does not untick itself
    EXPECT_TRUE(f.optcard.Value());
    act(f.optcash, "Toggle");
    EXPECT_TRUE(f.optcash.Value());
    EXPECT_FALSE(f.optcard.Value());
    // a check box
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    EXPECT_EQ(f.log.back(), "chkprint_Click 1");
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbUnchecked);
    // a button pressed by its action takes the focus first, as a click does
    f.txtcode.SetFocus();
    f.log.clear();
    answers({ui::Yes});
    act(f.cmdsave, "Press");
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtcode_LostFocus", "cmdsave_GotFocus", "cmdsave_Click",
                                               "labstatus_Change saved"}));
    // a tab chosen by its action
    f.log.clear();
    act_on_tab(f.sstab, 1);
    EXPECT_EQ(f.sstab.Tab(), 1);
    EXPECT_EQ(f.log.back(), "sstab_Click 1");
}

// While a window is shown modally the window under it takes nothing from
// outside: a screen reader's press, toggle, tab or drop-down, a click or a
// key (the mouse and keys cannot reach it either). Its timers tick, and the
// dialog's own handlers still reach it.
TEST_F(Accessibility, AWindowUnderAModalOneTakesNoPressButTheModalOnesHandlersReachIt) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.SetFocus();
    f.log.clear();
    std::size_t shown = 0;  // the boxes shown before (the main window's load says its printer is not set)
    when_modal("frmtestdlg", [&](ui::Form&) {
        f.log.clear();
        shown = boxes().size();
        act(f.cmdsave, "Press");  // would ask "Do You Want To Save"
        act(f.cmdopen, "Press");  // would show the dialog modally again: error 400
        act(f.optcard, "Toggle");
        act(f.chkprint, "Toggle");
        act_on_tab(f.sstab, 1);
        act(f.cmbpay, "Press");
        click(f.cmdsave);
        click(f.chkprint);
        key(f.cmdopen, ui::vbKeySpace);
        EXPECT_EQ(f.log, std::vector<std::string>{});
        EXPECT_EQ(boxes().size(), shown);
        EXPECT_FALSE(f.optcard.Value());
        EXPECT_FALSE(static_cast<QRadioButton*>(f.optcard.widget())->isChecked());
        EXPECT_EQ(f.chkprint.Value(), ui::vbUnchecked);
        EXPECT_FALSE(static_cast<QCheckBox*>(f.chkprint.widget())->isChecked());
        EXPECT_EQ(f.sstab.Tab(), 0);
        EXPECT_FALSE(static_cast<QComboBox*>(f.cmbpay.widget())->view()->isVisible());
        EXPECT_EQ(f.ActiveControl(), &f.cmdopen);  // where the press that opened the dialog left it
        // its clock goes on behind the dialog
        rt::set_clock(rt::DateTime{{2026, 1, 2}, {9, 0, 5}});
        EXPECT_TRUE(tick(f, "tt"));
        EXPECT_EQ(f.labclock.Caption(), "09:00:05");
        // the dialog takes its own presses, and its OK presses a button of
        // the window under it and writes its answer there
        type(frmtestdlg().txtanswer, "42");
        act(frmtestdlg().cmdok, "Press");
    });
    click(f.cmdopen);
    EXPECT_EQ(ui::modal_log(), std::vector<std::string>{"frmtestdlg"});
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_EQ(f.log, (std::vector<std::string>{"cmdtra_Click", "labstatus_Change 42", "cmdopen_Click returned",
                                               "Form_Activate"}));
    // with the dialog gone the window takes presses again
    act(f.chkprint, "Toggle");
    EXPECT_EQ(f.chkprint.Value(), ui::vbChecked);
    answers({ui::No});
    act(f.cmdsave, "Press");
    EXPECT_EQ(f.labstatus.Caption(), "not saved");
}

namespace {
// The text a screen reader sets into a one-line box, by each of the ways
// Qt's accessible text interfaces offer.
void set_from_outside(QLineEdit* le, const std::string& how, const QString& text) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(le);
    ASSERT_TRUE(a && a->editableTextInterface()) << how;
    if (how == "setText") a->setText(QAccessible::Value, text);
    else if (how == "insertText") a->editableTextInterface()->insertText(0, text);
    else if (how == "replaceText") a->editableTextInterface()->replaceText(0, int(le->text().size()), text);
    else if (how == "deleteText") a->editableTextInterface()->deleteText(0, int(le->text().size()));
}

// The box's context menu, opened as a right click opens it; `choose` runs
// on the menu once it shows (it is closed after). False when no menu showed.
bool with_context_menu(QLineEdit* le, const std::function<void(QMenu&)>& choose) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            choose(*m);
            m->close();
        }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), le->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(le, &e);
    QApplication::processEvents();
    return shown;
}
// The code box's Change entries of a log.
std::vector<std::string> code_changes(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.rfind("txtcode_Change", 0) == 0) out.push_back(l);
    return out;
}
void choose_paste(QMenu& m) {
    for (QAction* a : m.actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
}
}  // namespace

// A window under a modal one takes no text from outside either: a text a
// screen reader sets into its boxes is put back at once and runs no Change,
// and no context menu opens there to paste with. What the window's own code
// writes there (the dialog's handlers, a script standing for them) is taken.
TEST_F(Accessibility, AWindowUnderAModalOneTakesNoTextFromOutside) {
    auto& f = frmtest();
    f.Show();
    f.txtcode.setText("12");
    f.cmbcust.setText("00001");
    QGuiApplication::clipboard()->setText("345");
    auto* code = static_cast<QLineEdit*>(f.txtcode.widget());
    auto* cust = static_cast<QComboBox*>(f.cmbcust.widget())->lineEdit();
    ASSERT_NE(cust, nullptr);
    const std::vector<std::string> ways = {"setText", "insertText", "replaceText", "deleteText"};
    when_modal("frmtestdlg", [&](ui::Form&) {
        f.log.clear();
        for (const std::string& how : ways) {
            SCOPED_TRACE(how);
            set_from_outside(code, how, "77");
            set_from_outside(cust, how, "00002");
            EXPECT_EQ(f.txtcode.Text(), "12");
            EXPECT_EQ(code->text(), "12");
            EXPECT_EQ(f.cmbcust.Text(), "00001");
        }
        EXPECT_FALSE(with_context_menu(code, choose_paste));
        EXPECT_EQ(f.txtcode.Text(), "12");
        EXPECT_EQ(f.log, std::vector<std::string>{});
        f.txtcode.setText("13");  // as the dialog's handler would write it
        EXPECT_EQ(f.log, std::vector<std::string>{"txtcode_Change 13"});
        click(frmtestdlg().cmdok);
    });
    click(f.cmdopen);
    // uncovered, the window takes the text a screen reader sets
    f.log.clear();
    set_from_outside(code, "setText", "14");
    EXPECT_EQ(f.txtcode.Text(), "14");
    EXPECT_EQ(code_changes(f.log), std::vector<std::string>{"txtcode_Change 14"});
}

// The context menu's Paste goes through the box's key filter as a typed
// paste does: the code box takes digits only.
TEST_F(Accessibility, TheContextMenusPasteGoesThroughTheBoxsKeyFilter) {
    auto& f = frmtest();
    f.Show();
    focus(f.txtcode);
    QGuiApplication::clipboard()->setText("1a2b3");
    auto* code = static_cast<QLineEdit*>(f.txtcode.widget());
    f.log.clear();
    EXPECT_TRUE(with_context_menu(code, choose_paste));
    EXPECT_EQ(f.txtcode.Text(), "123");
    EXPECT_EQ(code_changes(f.log), (std::vector<std::string>{"txtcode_Change 1", "txtcode_Change 12", "txtcode_Change 123"}));
}

}  // namespace

namespace {
// Every way Qt's accessible interfaces offer to set a text, tried on a box
// and on everything under it (its list, the list's entries, an edit box):
// the names of those that were offered.
std::vector<std::string> set_everywhere(QAccessibleInterface* a, const QString& text, int depth = 0) {
    std::vector<std::string> offered;
    if (!a || depth > 4) return offered;
    const std::string at = std::to_string(depth) + ":" + a->text(QAccessible::Name).toStdString();
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        a->setText(t, text);
    if (auto* e = a->editableTextInterface()) {
        offered.push_back(at + " editable");
        e->replaceText(0, a->textInterface() ? a->textInterface()->characterCount() : 0, text);
        e->insertText(0, text);
    }
    if (auto* v = a->valueInterface()) {
        offered.push_back(at + " value");
        v->setCurrentValue(text);
        v->setCurrentValue(2);
    }
    for (int i = 0; i < a->childCount(); ++i) {
        const std::vector<std::string> more = set_everywhere(a->child(i), text, depth + 1);
        offered.insert(offered.end(), more.begin(), more.end());
    }
    return offered;
}
}  // namespace

// A pick-only list takes no text from outside: whatever a screen reader or
// another tool sets into it, into its list or into one of its entries, the
// box shows and holds the entry picked, its entries stay as listed, and no
// Click or Change runs. An editable box shows what it holds.
TEST_F(Accessibility, APickOnlyListTakesNoTextSetFromOutside) {
    auto& f = frmtest();
    f.Show();
    pick(f.cmbpay, "Card");
    f.log.clear();
    auto* pay = static_cast<QComboBox*>(f.cmbpay.widget());
    pay->showPopup();  // the entries as a screen reader finds them in the open list
    QApplication::processEvents();
    EXPECT_EQ(set_everywhere(QAccessible::queryAccessibleInterface(pay), "00002"), std::vector<std::string>{});
    pay->hidePopup();
    EXPECT_EQ(f.cmbpay.Text(), "Card");
    EXPECT_EQ(f.cmbpay.ListIndex(), 1);
    EXPECT_EQ(pay->currentText(), "Card");
    EXPECT_EQ(accessible(f.cmbpay).value, "Card");
    std::vector<std::string> entries;
    for (int i = 0; i < f.cmbpay.ListCount(); ++i) entries.push_back(f.cmbpay.List(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"Cash", "Card", "Credit"}));
    EXPECT_EQ(f.log, std::vector<std::string>{});
    // the editable box: what it shows is its text, whichever way it was set
    f.cmbcust.setText("Anne");
    set_everywhere(QAccessible::queryAccessibleInterface(f.cmbcust.widget()), "Bob");
    EXPECT_EQ(static_cast<QComboBox*>(f.cmbcust.widget())->lineEdit()->text().toStdString(), f.cmbcust.Text());
    EXPECT_EQ(accessible(f.cmbcust).value, f.cmbcust.Text());
    EXPECT_EQ(f.cmbcust.List(0), "Anne");
    EXPECT_EQ(f.cmbcust.List(1), "Bob");
}

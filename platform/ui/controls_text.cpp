// Text controls: labels and text boxes.
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/rt/error.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {
// ---- Label ----------------------------------------------------------------------

Label::Label(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* l = new QLabel(qs(caption));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    click_on_release_ = true;
    set_widget(l, false);
    describe(caption_);
}

void Label::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QLabel*>(widget())->setText(qs(c));
    describe(c);
    fire(ev_Change);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyleOpaque(bool o) {
    opaque_ = o;
    apply_colours();
}

void Label::apply_colours() {
    Control::apply_colours();
    if (auto* w = widget()) w->setAutoFillBackground(opaque_ && back_colour_ >= 0);
}

// ---- TextBox ----------------------------------------------------------------------

namespace {
QLineEdit* line(QWidget* w) { return static_cast<QLineEdit*>(w); }

// A one-line edit whose context-menu Paste goes through the box's key
// filter like a typed text (see TextBox::Paste).
class FilteredLineEdit final : public QLineEdit {
public:
    explicit FilteredLineEdit(TextBox* box) : box_(box) { setAcceptDrops(false); }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        for (QAction* a : menu->actions()) {
            if (a->objectName() != "edit-paste") continue;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this,
                             [this] { box_->Paste(ss(QGuiApplication::clipboard()->text())); });
        }
        menu->exec(e->globalPos());
    }

private:
    TextBox* box_;
};
}  // namespace

TextBox::TextBox(Container* parent, const char* name, int flags) : Control(parent, name) {
    auto* le = new FilteredLineEdit(this);
    set_widget(le, true);
    if (flags & Password) setPasswordChar("*");
    if (flags & TextBoxFlags::Locked) setLocked(true);
    QObject::connect(le, &QLineEdit::textChanged, bridge_.get(), [this] { fire(ev_Change); });
}

std::string TextBox::Text() const { return ss(line(widget())->text()); }
void TextBox::setText(const std::string& t) {
    auto* le = line(widget());
    QString q = qs(t);
    if (max_length_ > 0 && q.size() > max_length_) q.truncate(max_length_);
    le->setText(q);
}
int TextBox::SelStart() const {
    auto* le = line(widget());
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}
void TextBox::setSelStart(int s) {
    auto* le = line(widget());
    le->setCursorPosition(std::clamp(s, 0, int(le->text().size())));
}
int TextBox::SelLength() const { return int(line(widget())->selectedText().size()); }
void TextBox::setSelLength(int n) {
    auto* le = line(widget());
    int start = SelStart();
    n = std::clamp(n, 0, int(le->text().size()) - start);
    if (n == 0) le->setCursorPosition(start);
    else le->setSelection(start, n);
}
std::string TextBox::SelText() const { return ss(line(widget())->selectedText()); }
void TextBox::setMaxLength(int n) {
    max_length_ = n;
    line(widget())->setMaxLength(n > 0 ? n : 32767);
}
void TextBox::setLocked(bool l) {
    locked_ = l;
    line(widget())->setReadOnly(l);
}
void TextBox::setPasswordChar(const std::string& c) {
    password_ = !c.empty();
    line(widget())->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
}
void TextBox::setAlignment(int a) {
    alignment_ = a;
    line(widget())->setAlignment(a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}
void TextBox::Paste(const std::string& text) {
    Busy b(&form());
    for (char32_t ch : qs(text).toUcs4()) {
        if (ch < 32 || ch == 127) continue;
        int a = int(ch);
        fire(ev_KeyPress, a);
        if (form().IsUnloaded()) return;
        if (a) key_edit(0, a, 0);
    }
}

void TextBox::key_edit(int code, int ascii, int shift) { edit_line(line(widget()), code, ascii, shift, locked_); }

}  // namespace ui

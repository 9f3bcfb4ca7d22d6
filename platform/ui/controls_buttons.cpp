// Buttons and options: command buttons, option buttons, check boxes,
// and the containers frames and picture boxes, and images.
#include "platform/ui/controls.h"

#include <QPalette>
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
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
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
#include "platform/ui/button_face.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {
// ---- CommandButton ----------------------------------------------------------------

namespace {

// A push button that draws a designed picture itself, at whatever size the
// button has: the design's glyph beside or above the caption (the design's
// own lettering when the button has no caption), the caption in the
// button's font, the design's lettering in the program's font. Other
// pictures are shown as Qt shows an icon.
class PictureButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    Picture picture;
    ButtonFace face;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        const PictureDesign* d = picture.design();
        if (!d) {
            painted = false;
            QPushButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        // a caption of the button's own in its font; the lettering of a
        // picture in the one size all pictures are lettered in
        QFont f = text().isEmpty() ? QApplication::font(this) : font();
        f.setBold(true);
        face = paint_button_face(p, room, *d, text(), f, isEnabled());
        painted = true;
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = room;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
        }
    }
};

}  // namespace

const ButtonFace* painted_face(const QWidget* button) {
    auto* b = dynamic_cast<const PictureButton*>(button);
    return b && b->painted && b->picture.design() ? &b->face : nullptr;
}

CommandButton::CommandButton(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* b = new PictureButton(qs(caption));
    b->setAutoDefault(false);
    set_widget(b, true);
    describe(caption_);
    // a press that did not come with the focus (an accessibility action)
    // moves the focus first, as a mouse click does
    QObject::connect(b, &QPushButton::clicked, bridge_.get(), [this] {
        if (under_cover(*form_)) return;  // a press on a window a modal one covers
        Busy busy(form_);
        if (!has_focus_ && usable()) FormAccess::move_focus(*form_, this);
        if (!form_->IsUnloaded()) fire(ev_Click);
    });
}
void CommandButton::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QPushButton*>(widget())->setText(qs(c));
    describe(c);
}
bool CommandButton::held_down() const {
    const auto* b = static_cast<const QPushButton*>(widget());
    return b->isDown() && b->isEnabled() && b->isVisible();
}
void CommandButton::setValue(bool pressed) {
    if (pressed) fire(ev_Click);
}
void CommandButton::setPicture(const Picture& p) {
    picture_ = p;
    auto* b = static_cast<PictureButton*>(widget());
    b->picture = p;
    // a button without a caption is described by its picture's lettering,
    // what its face says (not by its tip, which may say more)
    if (caption_.empty() && p.design() && !p.design()->text.empty()) describe(p.design()->text);
    if (p.empty() || p.design()) {
        // a designed picture is drawn by the button itself
        b->setIcon(QIcon());
        b->update();
        return;
    }
    b->setIcon(QIcon(QPixmap::fromImage(*p.image())));
    b->setIconSize(QSize(p.width_px(), p.height_px()));
}
void CommandButton::key_edit(int, int ascii, int) {
    if (ascii == 13 || ascii == 32) fire(ev_Click);
}
void CommandButton::apply_colours() {
    auto* w = widget();
    if (w && back_colour_ < 0 && !w->styleSheet().isEmpty()) {
        // a colour taken back: the style's face again. The sheet goes first,
        // as its going puts back the palette the button had under it.
        w->setStyleSheet(QString());
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
    }
    Control::apply_colours();
    if (w && back_colour_ >= 0) {
        auto c = qcolour(back_colour_);
        w->setStyleSheet(QString("QPushButton { background-color: %1; }").arg(c.name()));
    }
}

// ---- OptionButton, CheckBox -----------------------------------------------------------

OptionButton::OptionButton(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* r = new QRadioButton(qs(caption));
    r->setAutoExclusive(false);
    set_widget(r, true);
    describe(caption_);
    QObject::connect(r, &QRadioButton::clicked, bridge_.get(), [this, r](bool) {
        r->setChecked(value_);
        if (under_cover(*form_)) return;
        setValue(true);
    });
    // checked by other means than a click (an accessibility toggle): the
    // same as the user's click; an option is never unchecked by itself
    QObject::connect(r, &QRadioButton::toggled, bridge_.get(), [this, r](bool on) {
        if (syncing_ || on == value_) return;
        if (!on || under_cover(*form_)) {
            syncing_ = true;
            r->setChecked(value_);
            syncing_ = false;
            return;
        }
        user_click();
    });
}
void OptionButton::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QRadioButton*>(widget())->setText(qs(c));
    describe(c);
}
void OptionButton::setValue(bool v) {
    bool was = value_;
    if (v)
        for (Control* c : form_->controls())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->parent_ == parent_ && o->value_) {
                o->value_ = false;
                o->syncing_ = true;
                static_cast<QRadioButton*>(o->widget())->setChecked(false);
                o->syncing_ = false;
            }
    value_ = v;
    syncing_ = true;
    static_cast<QRadioButton*>(widget())->setChecked(v);
    syncing_ = false;
    if (v && !was) fire(ev_Click);
}
void OptionButton::user_click() {
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) setValue(true);
}

CheckBox::CheckBox(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* c = new QCheckBox(qs(caption));
    set_widget(c, true);
    describe(caption_);
    QObject::connect(c, &QCheckBox::clicked, bridge_.get(), [this, c](bool on) {
        c->setChecked(value_ == vbChecked);
        if (under_cover(*form_)) return;
        setValue(on ? vbChecked : vbUnchecked);
    });
    // toggled by other means than a click (an accessibility toggle): the
    // same as the user's click
    QObject::connect(c, &QCheckBox::toggled, bridge_.get(), [this, c](bool on) {
        if (syncing_ || on == (value_ == vbChecked)) return;
        if (under_cover(*form_)) {  // under a modal window: the box stays as it was
            syncing_ = true;
            c->setCheckState(value_ == vbChecked ? Qt::Checked : value_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
            syncing_ = false;
            return;
        }
        user_click();
    });
}
void CheckBox::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QCheckBox*>(widget())->setText(qs(c));
    describe(c);
}
void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = v != value_;
    value_ = v;
    syncing_ = true;
    static_cast<QCheckBox*>(widget())->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    syncing_ = false;
    if (changed) fire(ev_Click);
}
void CheckBox::user_click() {
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}
void CheckBox::key_edit(int, int ascii, int) {
    if (ascii == 32) setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

// ---- Frame, PictureBox, Image -----------------------------------------------------------

Frame::Frame(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* g = new QGroupBox(qs(caption));
    click_on_release_ = true;
    set_widget(g, false);
    describe(caption_);
}
void Frame::setCaption(const std::string& c) {
    caption_ = c;
    static_cast<QGroupBox*>(widget())->setTitle(qs(c));
    describe(c);
}

PictureBox::PictureBox(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    click_on_release_ = true;
    set_widget(l, false);
}
void PictureBox::setPicture(const Picture& p) {
    picture_ = p;
    auto* l = static_cast<QLabel*>(widget());
    l->setPixmap(p.empty() ? QPixmap() : QPixmap::fromImage(*p.image()));
}
void PictureBox::apply_colours() {
    Control::apply_colours();
}

Image::Image(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    click_on_release_ = true;
    set_widget(l, false);
}
void Image::show_picture() {
    auto* l = static_cast<QLabel*>(widget());
    l->setScaledContents(stretch_);
    l->setPixmap(picture_.empty() ? QPixmap() : QPixmap::fromImage(*picture_.image()));
}
void Image::setPicture(const Picture& p) {
    picture_ = p;
    show_picture();
}
void Image::setStretch(bool s) {
    stretch_ = s;
    show_picture();
}

}  // namespace ui

// Buttons and options: command buttons, option buttons, check boxes,
// and the containers frames and picture boxes, and images.
#include "platform/ui/controls.h"

#include <QPaintEngine>
#include <QPaintEvent>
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
#include <QPointer>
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
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <optional>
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

// What a picture button's pixels depend on: its design, caption, fonts,
// size, look and state, and the one colour under it. The style is held so
// that it reads as none once it is deleted: a style made after it, which
// may be where it was, is another.
struct FaceKey {
    PictureDesign design;
    QString caption;
    QFont font;
    bool enabled;
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    Qt::LayoutDirection direction;
    QPalette palette;
    QSize size;
    int dpi_x, dpi_y;
    QPointer<const QStyle> style;
    QString sheets;  // (a style made for style sheets: the sheets it follows)
    QImage::Format format;
    QRgb under;
    bool operator==(const FaceKey&) const = default;
};

// The faces the picture buttons painted, each as its pixels came out
// over one colour: a button painted again the same over the same colour
// (its window opened again, another window's Exit) is copied from them.
// The few buttons of the windows shown are kept; all go when there are many.
class KeptFaces {
public:
    struct Face {
        FaceKey key;
        QImage pixels;
        ButtonFace face;
    };
    const Face* find(const FaceKey& k) const {
        for (const Face& f : kept_)
            if (f.key == k) return &f;
        return nullptr;
    }
    void keep(FaceKey k, QImage pixels, ButtonFace face) {
        if (kept_.size() >= 64) kept_.clear();
        kept_.push_back({std::move(k), std::move(pixels), std::move(face)});
    }
    void clear() { kept_.clear(); }

private:
    std::vector<Face> kept_;
};

KeptFaces& kept_faces() {
    static auto* kept = new KeptFaces;  // (never destroyed: its fonts go with the application)
    return *kept;
}

// Where a widget's painter draws into the window's image at whole pixels
// (no scale, no turn), the part of the image it covers; none otherwise.
QImage* painted_image(QPainter& p, const QWidget* w, QRect* at) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
        image->devicePixelRatio() != 1.0)
        return nullptr;
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    *at = w->rect().translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(*at)) return nullptr;
    return image;
}

// The one colour of a part of an image; none where it has more.
std::optional<QRgb> one_colour(const QImage& image, const QRect& r) {
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(r.top()))[r.left()];
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (line[x] != first) return std::nullopt;
    }
    return first;
}

// The style a widget is drawn in for a face's key: the program's own, with
// the style sheets of the widget, its windows and the program where it has
// any (the style Qt makes for them is the widget's own, made anew with
// each window); a style set on the widget or a window is itself.
// (Kept only where the style is known to paint a button whole at once:
// one that animates it, a hover fading in, would have its face kept half
// way.)
const QStyle* drawn_in(const QWidget* w, QString* sheets) {
    const QStyle* style = w->style();
    if (style == QApplication::style()) return style;
    for (const QWidget* x = w; x; x = x->parentWidget()) {
        if (x->testAttribute(Qt::WA_SetStyle)) {
            sheets->clear();
            return style;
        }
        *sheets += x->styleSheet();
        *sheets += QChar(0);
    }
    *sheets += qApp->styleSheet();
    return QApplication::style();
}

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
        // a caption of the button's own in its font; the lettering of a
        // picture in the one size all pictures are lettered in
        QFont f = text().isEmpty() ? QApplication::font(this) : font();
        f.setBold(true);
        // painted whole over one colour: the same face painted so before
        // is copied, the pixels as they came out then; one painted now is
        // kept as it comes out
        QRect at;
        QImage* image = painted_image(p, this, &at);
        std::optional<FaceKey> key;
        if (image && (QRegion(rect()) - e->region()).isEmpty())
            if (const auto under = one_colour(*image, at)) {
                QString sheets;
                const QStyle* in = drawn_in(this, &sheets);
                if (paints_at_once(in))
                    key = FaceKey{*d,           text(),      f,      isEnabled(),   opt.state,     opt.features,
                                  opt.direction, opt.palette, size(), logicalDpiX(), logicalDpiY(), in,
                                  sheets,        image->format(), *under};
            }
        if (key)
            if (const KeptFaces::Face* kept = kept_faces().find(*key)) {
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(QPoint(0, 0), kept->pixels);
                face = kept->face;
                painted = true;
                return;
            }
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        face = paint_button_face(p, room, *d, text(), f, isEnabled());
        painted = true;
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = room;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
        }
        if (key) kept_faces().keep(std::move(*key), image->copy(at), face);
    }
};

}  // namespace

void forget_kept_faces() { kept_faces().clear(); }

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

// Text controls: labels and text boxes.
#include "platform/ui/controls.h"
#include "platform/ui/figures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QToolTip>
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
#include <QPainter>
#include <QPixmap>
#include <QPointer>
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
#include <cmath>
#include <memory>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/rt/error.h"
#include "platform/rt/shown.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {
// ---- Label ----------------------------------------------------------------------

namespace {
// A label's widget. Set to one line, a caption wider than the label is
// drawn in a font made smaller until the whole caption fits; the label's
// own font stays as the window set it. Labels drawn in one size share the
// smallest of their sizes.
class LabelWidget final : public QLabel {
public:
    using QLabel::QLabel;
    bool one_line = false;
    int lines = 1;  // a one-line label's lines, its caption broken at its blanks
    std::shared_ptr<std::vector<QPointer<LabelWidget>>> together;

    // The room the caption is drawn in, clear of the sides.
    QRect room() const { return contentsRect().adjusted(1, 0, -1, 0); }
    bool points() const { return font().pointSizeF() > 0; }
    qreal own_size() const { return points() ? font().pointSizeF() : font().pixelSize(); }
    // Whether the caption fits `width` in font `f`: on one line, or broken
    // at its blanks onto no more than `lines`, no word wider than `width`.
    bool fits(const QFont& f, qreal width) const {
        const QFontMetricsF m(f);
        if (lines <= 1) return m.horizontalAdvance(text()) <= width;
        const qreal blank = m.horizontalAdvance(QLatin1Char(' '));
        int used = 1;
        qreal line = -1;  // the current line's width; none yet
        for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qreal w = m.horizontalAdvance(word);
            if (w > width) return false;
            if (line < 0) line = w;
            else if (line + blank + w <= width) line += blank + w;
            else {
                ++used;
                line = w;
            }
        }
        return used <= lines;
    }
    // The size (points, or pixels for a font set in pixels) at which the
    // caption fits on its lines: its font's where it fits as it is.
    qreal fitting_size() const {
        const QString t = text();
        QFont f = font();
        if (!one_line || fits(f, contentsRect().width()) || room().width() <= 0) return own_size();
        // from the size at which the caption (on more lines its widest
        // word) would just fill the room, down until it fits
        qreal widest = QFontMetricsF(f).horizontalAdvance(t);
        if (lines > 1) {
            widest = 0;
            for (const QString& word : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, QFontMetricsF(f).horizontalAdvance(word));
        }
        qreal size = std::min(own_size(), widest > 0 ? own_size() * room().width() / widest : own_size());
        for (;;) {
            points() ? f.setPointSizeF(size) : f.setPixelSize(std::max(1, int(size)));
            if (fits(f, room().width()) || size <= 1) break;
            size -= points() ? 0.25 : 1;
        }
        return size;
    }
    // The size the caption is drawn in.
    qreal shown_size() const {
        qreal size = fitting_size();
        if (one_line && together)
            for (const auto& other : *together)
                if (other && other->one_line) size = std::min(size, other->fitting_size());
        return size;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        const qreal size = shown_size();
        if (size >= own_size() || room().width() <= 0) return QLabel::paintEvent(e);
        QFont f = font();
        points() ? f.setPointSizeF(size) : f.setPixelSize(std::max(1, int(size)));
        // on the baseline the label's own font would have
        QRect at = room();
        if (alignment() & Qt::AlignTop)
            at.translate(0, qRound(QFontMetricsF(font()).ascent() - QFontMetricsF(f).ascent()));
        QPainter p(this);
        drawFrame(&p);
        p.setFont(f);
        const int wrap = lines > 1 ? int(Qt::TextWordWrap) : 0;
        style()->drawItemText(&p, at, int(QStyle::visualAlignment(layoutDirection(), alignment())) | wrap,
                              palette(), isEnabled(), text(), foregroundRole());
    }
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        redraw_together();
    }

public:
    // the others drawn in one size with this one follow its caption and width
    void redraw_together() {
        if (!together) return;
        for (const auto& other : *together)
            if (other && other != this) other->update();
    }
};
}  // namespace

Label::Label(Container* parent, const char* name, const std::string& caption)
    : Control(parent, name), caption_(caption) {
    auto* l = new LabelWidget(qs(caption));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    click_on_release_ = true;
    set_widget(l, false);
    describe(caption_);
}

void Label::setCaption(const std::string& c) {
    // the same caption again changes nothing on the screen (the windows
    // write their labels at every key); its Change handler runs all the same
    if (c != caption_) {
        caption_ = c;
        auto* l = static_cast<LabelWidget*>(widget());
        l->setText(qs(c));
        l->redraw_together();
        describe(c);
    }
    fire(ev_Change);
}

float Label::ShownFontSize() const {
    const auto* l = static_cast<const LabelWidget*>(widget());
    const qreal size = l->shown_size();
    if (l->points()) return float(size);
    return float(size * 72.0 / l->logicalDpiY());  // a font set in pixels
}

float Label::CaptionWidth(const std::string& text) const {
    const auto* l = static_cast<const LabelWidget*>(widget());
    // the text, the room kept clear of the sides and the frame around it
    const int sides = l->width() - l->room().width();
    return tw(int(std::ceil(QFontMetricsF(l->font()).horizontalAdvance(qs(text)))) + std::max(sides, 2));
}

void draw_in_one_size(const std::vector<Label*>& labels) {
    auto together = std::make_shared<std::vector<QPointer<LabelWidget>>>();
    for (Label* l : labels) together->push_back(static_cast<LabelWidget*>(l->widget()));
    for (const auto& w : *together) {
        w->together = together;
        w->update();
    }
}

void Label::setAlignment(int a) {
    alignment_ = a;
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

void Label::setOneLine(bool o) {
    one_line_ = o;
    auto* l = static_cast<LabelWidget*>(widget());
    l->one_line = o;
    l->setWordWrap(!o || lines_ > 1);
    l->update();
}

void Label::setLines(int n) {
    lines_ = std::max(1, n);
    auto* l = static_cast<LabelWidget*>(widget());
    l->lines = lines_;
    l->setWordWrap(!one_line_ || lines_ > 1);
    l->update();
    l->redraw_together();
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

bool number_char(int ascii) { return (ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == '-'; }
}  // namespace

// ---- the number rule of a box ---------------------------------------------------

namespace {
// A box's text with C's marks, and a C-form text with the desktop's
// (platform/rt/shown.h); each mark is one character either way, so a
// position in one is the same in the other. A box holds a figure and
// nothing else: its decimal mark is the mark wherever it stands ("12,"
// while the user types), its grouping only between digits.
bool point_desktop() { return rt::desktop_decimal_mark() == '.'; }
QChar group_char() { return qs(rt::desktop_group_mark()).at(0); }
bool digit_at(const QString& t, int i) { return i >= 0 && i < t.size() && t[i].isDigit(); }
QString c_marks(const QString& shown) {
    if (point_desktop()) return shown;
    const QChar point(rt::desktop_decimal_mark()), group = group_char();
    QString c = shown;
    for (int i = 0; i < c.size(); ++i) {
        if (shown[i] == point) c[i] = '.';
        else if (shown[i] == group && digit_at(shown, i - 1) && digit_at(shown, i + 1)) c[i] = ',';
        else if (shown[i] == '.') c[i] = ',';  // on a comma desktop a point groups, wherever it stands
    }
    return c;
}
QString desktop_marks(const QString& c) {
    if (point_desktop()) return c;
    const QChar point(rt::desktop_decimal_mark()), group = group_char();
    QString shown = c;
    for (int i = 0; i < shown.size(); ++i) {
        if (c[i] == '.') shown[i] = point;
        else if (c[i] == ',') shown[i] = group == ',' ? QChar('.') : group;
    }
    return shown;
}
std::string c_marks(const std::string& shown) { return point_desktop() ? shown : ss(c_marks(qs(shown))); }
}  // namespace

int NumberEntry::chars_of(const QString& c_text) const {
    // with C's marks a comma groups, but on a point desktop a lone comma
    // with no point may still be the decimal mark typed as a comma ("12,5")
    const int commas = int(c_text.count(','));
    const bool grouping = !point_desktop() || c_text.contains('.') || commas > 1;
    return int(c_text.size()) - (grouping ? commas : 0);
}

int NumberEntry::typed_char(int ascii) const {
    if (ascii != '.' || rule.decimals == 0) return ascii;
    if (pasting) return rt::desktop_decimal_mark();
    return key_was_comma ? ',' : '.';
}

NumberEntry::NumberEntry(Control& owner, QLineEdit* le, const rt::NumberRule& r)
    : QValidator(le), rule(r), owner_(owner), le_(le) {
    prev_ = c_marks(le->text());
    QObject::connect(le, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != le_->text()) return;  // put back meanwhile (an outside edit under a cover)
        prev_ = c_marks(t);
        if (!prev_.contains(',')) typed_group_ = false;
        if (from_code) return;  // the window wrote it: written() has seen it
        refused_ = false;       // the user edited (or undid)
        digits_run_ = false;
        if (!sign_kept_ || t.trimmed().isEmpty()) unmark();
        // a text set whole past the rule (an input method, an assistive
        // tool): red at once, named at Enter and at the save
        std::string why;
        if (unreadable(&why, false)) refuse(why, false);
    });
}

QString NumberEntry::c_text() const { return c_marks(le_->text()); }

void NumberEntry::refuse(const std::string& reason, bool key) {
    if (key) refused_ = true;
    if (marked_) return;
    marked_ = true;
    ControlBridge::recolour(owner_);
    show_reason(reason);
}

void NumberEntry::show_reason(const std::string& reason) {
    reason_ = reason;
    // the reason beside the box at once, and while the mouse is over it
    if (QWidget* w = owner_.widget()) {
        w->setToolTip(qs(reason));
        if (w->isVisible()) QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), qs(reason), w);
    }
}

void NumberEntry::refuse_key(int ascii, const std::string& reason) {
    digits_run_ = false;
    refuse(reason);
    if (ascii == '-' && !rule.sign && rule.kind != rt::NumberKind::Code) sign_kept_ = true;
}

bool NumberEntry::refuse_typed(int ascii) {
    if (key_ok(ascii)) return false;
    if (ascii < '0' || ascii > '9') {
        refuse_key(ascii, key_words(ascii));
        return true;
    }
    // a digit: named with the figure as typed, the digits refused one after
    // another each in its place ("1.0015" typed into a box of two decimals
    // shows "1.00")
    const bool more = refused_ && digits_run_;
    if (!more) {
        const bool selected = le_->hasSelectedText();
        typed_ = le_->text();
        typed_at_ = selected ? le_->selectionStart() : le_->cursorPosition();
        if (selected) typed_.remove(typed_at_, int(le_->selectedText().size()));
    }
    typed_.insert(typed_at_++, QChar(ascii));
    const std::string why = typed_words();
    if (more) {
        show_reason(why);
        return true;
    }
    // a run of its own only where it is the refusal the box shows
    const bool shown = !marked_;
    refuse(why);
    digits_run_ = shown;
    return true;
}

std::string NumberEntry::typed_words() const {
    std::string words = "\"";  // appended: GCC 12 warns (falsely) of literal + temporary
    words += ss(typed_);
    words += "\" was refused: ";
    const QString c = c_marks(typed_);
    const qsizetype point = c.indexOf('.');
    if (rule.decimals > 0 && point >= 0 && c.size() - point - 1 > rule.decimals) {
        static const char* const count[] = {"one", "two", "three"};
        words += "it has more than ";
        words += rule.decimals <= 3 ? std::string(count[rule.decimals - 1]) : std::to_string(rule.decimals);
        words += " decimals";
        return words;
    }
    words += "the box takes ";
    words += this->words();
    return words;
}

void NumberEntry::end_refusal() {
    refused_ = false;
    digits_run_ = false;
    sign_kept_ = false;
}

void NumberEntry::unmark() {
    sign_kept_ = false;
    digits_run_ = false;
    if (!marked_) return;
    marked_ = false;
    reason_.clear();
    ControlBridge::recolour(owner_);
    if (QWidget* w = owner_.widget()) {
        w->setToolTip(qs(owner_.ToolTipText()));
        if (QToolTip::isVisible()) QToolTip::hideText();
    }
}

namespace {
// The figure a box's text stands for (NumberEntry::number).
std::optional<rt::Currency> figure_of(const std::string& shown, const rt::NumberRule& rule) {
    if (auto f = rt::read_number(c_marks(shown), rule)) return f;
    const rt::Pasted p = rt::read_paste(shown, rule);
    if (!p.taken() || p.entry.empty()) return std::nullopt;
    return rt::read_number(p.entry, rule);
}
}  // namespace

void NumberEntry::written(const QString& text) {
    refused_ = false;
    digits_run_ = false;
    if (text == le_->text()) return;  // the text the box holds, as it holds it
    typed_group_ = false;
    if (!marked_) return;
    // the same figure again, or the window's zero in a box left empty
    const auto was = figure_of(ss(le_->text()), rule), now = figure_of(ss(text), rule);
    const bool same = now && (was ? *was == *now : le_->text().trimmed().isEmpty() && *now == rt::Currency());
    if (!same) unmark();
}

QValidator::State NumberEntry::validate(QString& input, int& pos) const {
    if (from_code) return Acceptable;
    if (point_desktop()) return validate_c(input, pos);
    QString c = c_marks(input);
    const int size = int(c.size());
    const State s = validate_c(c, pos);
    if (s == Acceptable && c.size() != size) input = desktop_marks(c);
    return s;
}

QValidator::State NumberEntry::validate_c(QString& input, int& pos) const {
    std::string t = ss(input);
    if (rt::number_entry_ok(t, rule)) return Acceptable;
    // a figure typed as the desktop shows it, its grouping marks in their places
    if (rt::typed_entry_ok(t, rule)) return Acceptable;
    // the user edits a figure the window wrote ("1,250.00" to "1,350.00")
    if (!rt::number_entry_ok(ss(prev_), rule) && rt::read_number(t, rule)) return Acceptable;
    // the user deletes from a figure the window wrote ("1,250.00"): the
    // separators go, so the box holds what it shows
    if (input.contains(',') && input.size() < prev_.size()) {
        QString plain;
        int at = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (input[i] == ',') {
                if (i < pos) --at;
            } else {
                plain += input[i];
            }
        }
        std::string p = ss(plain);
        if (rt::number_entry_ok(p, rule) || rt::read_number(p, rule)) {  // shorter: a deletion
            input = plain;
            pos = at;
            return Acceptable;
        }
    }
    return Invalid;
}

bool NumberEntry::key_ok(int ascii) const {
    if (ascii < 32) return true;  // Backspace and the like
    if (!number_char(ascii)) return false;
    QString t = c_text();
    int start = le_->hasSelectedText() ? le_->selectionStart() : le_->cursorPosition();
    int len = le_->hasSelectedText() ? int(le_->selectedText().size()) : 0;
    t.replace(start, len, c_marks(char_text(typed_char(ascii))));
    // past the box's length: refused, not dropped unseen
    if (max_chars > 0 && chars_of(t) > max_chars) return false;
    int pos = start + 1;
    QString check = t;
    return validate_c(check, pos) == Acceptable && check == t;
}

std::string NumberEntry::words() const {
    return rt::rule_words(rule, max_chars);
}

std::string NumberEntry::key_words(int ascii) const {
    // a comma typed into a box with decimals comes as its point: named as typed
    const bool comma = ascii == '.' && key_was_comma;
    std::string words = "\"";  // appended: GCC 12 warns (falsely) of literal + temporary
    words += comma ? std::string(",") : ss(char_text(ascii));
    words += "\" was refused: ";
    if (ascii == '.' && rule.decimals > 0 && c_text().contains('.')) {
        words += "the figure has its decimal point already";
        return words;
    }
    words += "the box takes ";
    words += this->words();
    return words;
}

void NumberEntry::took_key(int ascii) {
    if (c_marks(char_text(typed_char(ascii))) == ",") typed_group_ = true;
}

std::optional<rt::Currency> NumberEntry::number() const {
    // a figure typed with grouping marks reads as its paste would
    if (typed_group_) return rt::read_typed(ss(le_->text()), rule).value;
    return figure_of(ss(le_->text()), rule);
}

bool NumberEntry::unreadable(std::string* why, bool whole) const {
    const std::string shown = ss(le_->text());
    if (shown.find_first_not_of(' ') == std::string::npos) return false;
    if (typed_group_) {
        if (!whole && rt::typed_entry_ok(ss(c_text()), rule)) return false;  // still being typed
        const rt::Typed t = rt::read_typed(shown, rule);
        if (t.value || t.refusal.empty()) return false;  // a figure, or an entry not finished
        if (why) *why = t.refusal;
        return true;
    }
    if (rt::number_entry_ok(ss(c_text()), rule) ||
        figure_of(shown, rule))
        return false;
    if (why) {
        const rt::Pasted p = rt::read_paste(shown, rule);
        *why = !p.taken() ? p.refusal : p.name + " is refused: it is not " + words();
    }
    return true;
}

bool NumberEntry::judge_typed() {
    if (!typed_group_ || read_only()) return false;
    if (marked_) return true;
    std::string why;
    if (unreadable(&why)) {
        refuse(why, false);
        return true;
    }
    // taken: the box holds the figure as its paste leaves it ("1.234,50"
    // typed on a comma desktop is "1234,50"), so a window reading its text
    // reads an entry
    const rt::Pasted p = rt::read_paste(ss(le_->text()), rule);
    if (p.taken() && !p.entry.empty()) {
        const QString entry = desktop_marks(qs(p.entry));
        if (entry != le_->text()) {
            FromCode code(this);
            le_->setText(entry);
        }
    }
    typed_group_ = false;
    return false;
}

FilteredLineEdit::FilteredLineEdit(std::function<void(const std::string&)> paste) : paste_(std::move(paste)) {
    setAcceptDrops(false);
    // (connected before the box's own handlers, which so see the text put
    // back first)
    QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (putting_back_ || layer_writes() > 0 || !under_cover(this)) {
            kept_ = t;
            return;
        }
        putting_back_ = true;
        {
            FromCode code(dynamic_cast<NumberEntry*>(const_cast<QValidator*>(validator())));
            setText(kept_);
        }
        putting_back_ = false;
    });
}

// The menu's Paste goes through the box's own Paste (its key filter, a
// number box's rule) instead of straight into the edit: the action the
// standard menu connects to QLineEdit::paste is found by that connection
// (made by name or by function, as Qt's versions make it).
void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* e) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* a : menu->actions())
        if (QObject::disconnect(a, SIGNAL(triggered()), this, SLOT(paste())) ||
            QObject::disconnect(a, &QAction::triggered, this, &QLineEdit::paste))
            QObject::connect(a, &QAction::triggered, this, [this] {
                if (!under_cover(this)) paste_(ss(QGuiApplication::clipboard()->text()));
            });
    menu->exec(e->globalPos());
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* e) {
    auto* cb = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && cb->supportsSelection()) {
        if (!isReadOnly()) paste_(ss(cb->text(QClipboard::Selection)));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void paste_number(Control& c, NumberEntry& n, const std::string& text) {
    n.end_refusal();  // a new entry
    const rt::Pasted p = rt::read_paste(text, n.rule);
    auto refuse = [&](const std::string& why) {
        n.unmark();
        n.refuse(why, false);
    };
    if (!p.taken()) return refuse(p.refusal);
    if (p.entry.empty()) return;
    // the text the paste makes, over the selection
    QLineEdit* le = n.line();
    const QString old = le->text();
    const bool selected = le->hasSelectedText();
    const int start = selected ? le->selectionStart() : le->cursorPosition();
    const int length = selected ? int(le->selectedText().size()) : 0;
    const int cursor = le->cursorPosition();
    QString made = old;
    made.replace(start, length, desktop_marks(qs(p.entry)));
    const std::string& named = p.name;
    if (!rt::typed_entry_ok(ss(c_marks(made)), n.rule) || (n.max_chars > 0 && n.chars_of(c_marks(made)) > n.max_chars))
        return refuse(named + " is refused: with what the box holds it would not be " + n.words());
    {
        struct Pasting {
            NumberEntry& n;
            explicit Pasting(NumberEntry& n) : n(n) { n.pasting = true; }
            ~Pasting() { n.pasting = false; }
        } pasting(n);
        for (char ch : p.entry) {
            ControlBridge::deliver_char(c, 0, int(static_cast<unsigned char>(ch)), 0);
            if (c.form().IsUnloaded()) return;
            if (n.refused()) break;
        }
    }
    if (!n.refused() && le->text() == made) return;
    // a character was refused on the way (the window takes no such figure
    // now): the box as it was
    n.end_refusal();
    if (le->text() != old) {
        FromCode code(&n);
        le->setText(old);
    }
    if (selected) le->setSelection(start, length);
    else le->setCursorPosition(cursor);
    refuse(named + " is refused: the box does not take it here");
}

// ---- TextBox ----------------------------------------------------------------------

TextBox::TextBox(Container* parent, const char* name, rt::NumberKind kind, int code_digits)
    : TextBox(parent, name) {
    setNumberKind(kind, code_digits);
}

void TextBox::setNumberKind(rt::NumberKind kind, int code_digits) {
    auto* le = line(widget());
    if (number_) number_->rule = rt::number_rule(kind, code_digits);
    else le->setValidator(number_ = new NumberEntry(*this, le, rt::number_rule(kind, code_digits)));
    apply_max_length();
    show_figures(*this);
}

void show_figures(TextBox& box) {
    QWidget* w = box.widget();
    QFont f = w->font();
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    w->setFont(f);
}

std::optional<rt::Currency> TextBox::Number() const {
    if (!number_) rt::raise(rt::ErrInvalidProcedureCall, name_);
    return number_->number();
}

TextBox::TextBox(Container* parent, const char* name, int flags) : Control(parent, name) {
    auto* le = new FilteredLineEdit([this](const std::string& t) { Paste(t); });
    set_widget(le, true);
    if (flags & Password) setPasswordChar("*");
    if (flags & TextBoxFlags::Locked) setLocked(true);
    QObject::connect(le, &QLineEdit::textChanged, bridge_.get(), [this, le](const QString& t) {
        if (le->taken(t)) fire(ev_Change);
    });
}

std::string TextBox::Text() const { return ss(line(widget())->text()); }
void TextBox::setText(const std::string& t) {
    auto* le = line(widget());
    QString q = qs(t);
    if (max_length_ > 0 && number_) {
        while (number_->chars_of(c_marks(q)) > max_length_) q.chop(1);
    } else if (max_length_ > 0 && q.size() > max_length_) {
        q.truncate(max_length_);
    }
    if (number_) number_->written(q);  // the window wrote the text
    // the same text again, with the caret at its end and nothing selected,
    // would change nothing but cost a new text layout
    if (q == le->text() && !le->hasSelectedText() && le->cursorPosition() == q.size()) return;
    FromCode code(number_);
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
    apply_max_length();
}

// A number box counts its figure's characters without the grouping marks
// (NumberEntry::max_chars); its line holds room for them beside, as many as
// a figure of that many digits can carry while it is typed ("1,234,56").
void TextBox::apply_max_length() {
    int room = max_length_ > 0 ? max_length_ : 32767;
    if (number_) {
        number_->max_chars = max_length_ > 0 ? max_length_ : 0;
        if (max_length_ > 0) room = max_length_ + (max_length_ + 2) / 3;
    }
    line(widget())->setMaxLength(room);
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
    if (locked_) return;
    if (number_) {
        paste_number(*this, *number_, text);
        return;
    }
    for (char32_t ch : qs(text).toUcs4()) {
        if (ch < 32 || ch == 127) continue;
        int a = int(ch);
        fire(ev_KeyPress, a);
        if (form().IsUnloaded()) return;
        if (a) key_edit(0, a, 0);
    }
}

void TextBox::key_edit(int code, int ascii, int shift) {
    if (number_ && !locked_) {
        if (number_->refuse_typed(ascii)) return;
    }
    edit_line(line(widget()), code, number_ ? number_->typed_char(ascii) : ascii, shift, locked_);
    if (number_ && !locked_) number_->took_key(ascii);
}

}  // namespace ui

// Pickers and bars: timers, progress bars, date pickers, tab strips,
// scroll bars and image lists.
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
#include <QLocale>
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
#include <utility>

#include "platform/rt/error.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {
// ---- Timer ------------------------------------------------------------------------

Timer::Timer(Container* parent, const char* name, int interval_ms, bool enabled)
    : Control(parent, name), interval_(interval_ms), on_(enabled) {
    restart();
}
Timer::~Timer() = default;

void Timer::restart() {
    if (test_mode() || dead_) {
        qtimer_.reset();
        return;
    }
    if (!qtimer_) {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, t, [this] { tick(); });
        qtimer_.reset(t);
    }
    auto* t = static_cast<QTimer*>(qtimer_.get());
    if (on_ && interval_ > 0) t->start(interval_);
    else t->stop();
}
void Timer::setInterval(int ms) {
    if (ms < 0 || ms > 65535) rt::raise(rt::ErrInvalidPropertyValue, name_);
    interval_ = ms;
    restart();
}
void Timer::setEnabled(bool on) {
    on_ = on;
    restart();
}
bool Timer::tick() {
    if (!on_ || interval_ <= 0 || dead_ || form_->IsUnloaded()) return false;
    // a tick is no input: it runs under a window shown modally too (a
    // clock goes on behind it)
    if (ev_Timer) {
        Busy b(form_);
        run_handler(ev_Timer);
    }
    return true;
}
void Timer::stop_for_unload() {
    dead_ = true;
    qtimer_.reset();
}
void Timer::start_as_made() {
    dead_ = false;
    restart();
}

// ---- ProgressBar --------------------------------------------------------------------

ProgressBar::ProgressBar(Container* parent, const char* name) : Control(parent, name) {
    auto* p = new QProgressBar;
    p->setTextVisible(false);
    set_widget(p, false);
    show_value();
}
void ProgressBar::show_value() {
    auto* p = static_cast<QProgressBar*>(widget());
    p->setRange(int(min_), int(max_));
    p->setValue(int(value_));
}
void ProgressBar::setMin(float v) {
    if (v > max_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    min_ = v;
    if (value_ < min_) value_ = min_;
    show_value();
}
void ProgressBar::setMax(float v) {
    if (v < min_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    max_ = v;
    if (value_ > max_) value_ = max_;
    show_value();
}
void ProgressBar::setValue(float v) {
    if (v < min_ || v > max_) rt::raise(rt::ErrInvalidPropertyValue, name_);
    value_ = v;
    show_value();
}

// ---- DTPicker -----------------------------------------------------------------------

namespace {
QDateTime qdt(const rt::DateTime& v) {
    return QDateTime(QDate(v.date.year, v.date.month, v.date.day), QTime(v.time.hour, v.time.minute, v.time.second));
}

// The set short-date format as the picker shows it ("dd/mm/yyyy" shows as
// "dd/MM/yyyy": month letters are capitals there).
QString shown_date_format() {
    QString f = qs(rt::short_date_format());
    f.replace(QLatin1Char('m'), QLatin1Char('M'));
    return f;
}
}  // namespace

DTPicker::DTPicker(Container* parent, const char* name, int format) : Control(parent, name), format_(format) {
    auto* e = new QDateTimeEdit;
    // the shop's digits and format under any desktop language
    e->setLocale(QLocale::c());
    if (format == dtpTime) e->setDisplayFormat("HH:mm:ss");
    else {
        e->setDisplayFormat(shown_date_format());
        e->setCalendarPopup(true);
    }
    set_widget(e, true);
    value_ = rt::now();
    show_value();
    QObject::connect(e, &QDateTimeEdit::dateTimeChanged, bridge_.get(), [this](const QDateTime& d) {
        if (programmatic_) return;
        if (under_cover(*form_)) {  // under a modal window: the value stays
            show_value();
            return;
        }
        rt::DateTime v = value_;
        if (format_ == dtpTime) v.time = {d.time().hour(), d.time().minute(), d.time().second()};
        else v.date = {d.date().year(), d.date().month(), d.date().day()};
        value_ = v;
        fire(ev_Change);
    });
}
void DTPicker::show_value() {
    programmatic_ = true;
    static_cast<QDateTimeEdit*>(widget())->setDateTime(qdt(value_));
    programmatic_ = false;
}
void DTPicker::setValue(const rt::DateTime& v) {
    if (!v.date.valid()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    value_ = v;
    show_value();
}
void DTPicker::setValue(const rt::Date& d) { setValue(rt::DateTime{d, value_.time}); }
void DTPicker::setValue(const rt::Time& t) { setValue(rt::DateTime{value_.date, t}); }
void DTPicker::setValue(const std::string& text) {
    static const std::regex dmy(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(\s.*)?$)");
    static const std::regex ymd(R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(\s.*)?$)");
    std::smatch m;
    auto parsed = rt::parse_datetime(text);
    if (std::regex_match(text, m, dmy) || std::regex_match(text, m, ymd)) {
        bool year_first = m[1].length() == 4;
        int y = std::stoi(year_first ? m[1].str() : m[3].str());
        int mo = std::stoi(m[2].str());
        int d = std::stoi(year_first ? m[3].str() : m[1].str());
        rt::Date date = rt::Date::strict(y, mo, d);
        setValue(rt::DateTime{date, parsed ? parsed->time : value_.time});
        return;
    }
    if (!parsed) rt::raise(rt::ErrTypeMismatch, name_);
    if (format_ == dtpTime) setValue(parsed->time);
    else setValue(*parsed);
}
std::string DTPicker::Text() const {
    return format_ == dtpTime ? rt::format_time(value_.time) : rt::short_date(value_.date);
}
void DTPicker::focus_came() {
    typed_.clear();
    want_day_ = 0;
    moved_to_ = -1;
    entry_from_ = -1;
    typed_parts_ = 0;
    static_cast<QDateTimeEdit*>(widget())->setCurrentSectionIndex(0);
    keys_left_at_ = 0;
}

// Digits typed into a part and not yet whole ("9:5", the 5) are that part
// when the picker is left or Enter is pressed, before anything reads it.
void DTPicker::focus_going() { take_typed(); }
void DTPicker::deliver_key(int key_code, int ascii, int shift) {
    if (key_code == vbKeyReturn) take_typed();
    Control::deliver_key(key_code, ascii, shift);
}
void DTPicker::take_typed() {
    if (typed_.empty()) return;
    const int v = std::stoi(typed_);
    typed_.clear();
    auto* e = static_cast<QDateTimeEdit*>(widget());
    if (e->sectionCount() > 0) typed_part(std::clamp(e->currentSectionIndex(), 0, e->sectionCount() - 1), v);
}

namespace {
// The largest value of a part, and how many digits it takes.
int part_max(QDateTimeEdit::Section s) {
    switch (s) {
    case QDateTimeEdit::DaySection: return 31;
    case QDateTimeEdit::MonthSection: return 12;
    case QDateTimeEdit::YearSection: return 9999;
    case QDateTimeEdit::HourSection: return 23;
    default: return 59;
    }
}
int part_digits(QDateTimeEdit::Section s) { return s == QDateTimeEdit::YearSection ? 4 : 2; }
}  // namespace

void DTPicker::key_edit(int code, int ascii, int) {
    auto* e = static_cast<QDateTimeEdit*>(widget());
    int parts = e->sectionCount();
    if (parts == 0) return;
    int part = std::clamp(e->currentSectionIndex(), 0, parts - 1);
    // whatever this key does, the next key knows where it left the picker
    struct Leaving {
        QDateTimeEdit* e;
        int& at;
        ~Leaving() { at = e->currentSectionIndex(); }
    } leaving{e, keys_left_at_};
    auto go = [&](int to) {
        e->setCurrentSectionIndex(std::clamp(to, 0, parts - 1));
    };
    // The user clicked another part than the keys left the picker on: the
    // digits typed before are the part they were typed into, and what is
    // typed now begins an entry of its own ("16:02" typed there after
    // 23:59:30 is 16:02:00, as it is when the picker is entered anew).
    if (keys_left_at_ >= 0 && part != keys_left_at_) {
        if (!typed_.empty()) {
            const int v = std::stoi(typed_);
            typed_.clear();
            typed_part(std::clamp(keys_left_at_, 0, parts - 1), v);
            go(part);
        }
        entry_from_ = -1;
        moved_to_ = -1;
    }
    // digits typed so far end with a part left unfinished
    auto finish = [&] {
        if (typed_.empty()) return;
        int v = std::stoi(typed_);
        typed_.clear();
        typed_part(part, v);
    };
    // a key that changes nothing here (the Shift held for ":", Ctrl, Alt)
    // leaves the part as it is, and what the picker did by itself with it
    if (!ascii && code != vbKeyLeft && code != vbKeyRight && code != vbKeyHome && code != vbKeyEnd &&
        code != vbKeyUp && code != vbKeyDown)
        return;
    // the part the picker moved on to by itself, a part being whole: the
    // separator the user types after it, as the date or time is written,
    // stays there ("16:02" is 16:02, not 16:00:02)
    const int moved_to = std::exchange(moved_to_, -1);
    if (ascii >= '0' && ascii <= '9') {
        if (typed_.empty() && entry_from_ < 0) {  // an entry begins here
            entry_from_ = part;
            typed_parts_ = 0;
        }
        typed_ += char(ascii);
        QDateTimeEdit::Section s = e->sectionAt(part);
        int v = std::stoi(typed_);
        // a part is whole with its digits, or when no further digit could follow
        if (int(typed_.size()) >= part_digits(s) || v * 10 > part_max(s)) {
            typed_.clear();
            typed_part(part, v);
            go(part + 1);
            moved_to_ = e->currentSectionIndex();
        }
        return;
    }
    if (ascii == '/' || ascii == '.' || ascii == '-' || ascii == ':') {
        if (moved_to == part && typed_.empty()) return;
        finish();
        go(part + 1);
        return;
    }
    if (ascii) return;
    // the user moves to a part: what is typed there begins an entry of its own
    switch (code) {
    case vbKeyLeft: finish(); entry_from_ = -1; go(part - 1); break;
    case vbKeyRight: finish(); entry_from_ = -1; go(part + 1); break;
    case vbKeyHome: finish(); entry_from_ = -1; go(0); break;
    case vbKeyEnd: finish(); entry_from_ = -1; go(parts - 1); break;
    // a step changes the value shown: the parts not typed keep it
    case vbKeyUp: finish(); entry_from_ = -1; step_part(part, 1); break;
    case vbKeyDown: finish(); entry_from_ = -1; step_part(part, -1); break;
    default: break;
    }
}

// A part typed whole: a value the part cannot take changes nothing; a day
// the month has not got shows as the month's last day until a month with
// that day is typed. The parts after the one an entry began at that are
// not typed yet never keep what the picker showed: a time's are 0 ("16:02"
// typed is 16:02:00, "9:5" 09:05:00), a date's today's (this month, this
// year). Parts before it, which the user moved past, stay as they are.
void DTPicker::typed_part(int part, int v) {
    auto* e = static_cast<QDateTimeEdit*>(widget());
    const QDateTimeEdit::Section typed = e->sectionAt(part);
    switch (typed) {
    case QDateTimeEdit::DaySection: if (v < 1 || v > 31) return; break;
    case QDateTimeEdit::MonthSection: if (v < 1 || v > 12) return; break;
    case QDateTimeEdit::YearSection: if (v < 1900) return; break;
    case QDateTimeEdit::HourSection: if (v > 23) return; break;
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection: if (v > 59) return; break;
    default: return;
    }
    rt::DateTime next = value_;
    rt::Date& d = next.date;
    auto set = [&](QDateTimeEdit::Section s, int to) {
        switch (s) {
        case QDateTimeEdit::DaySection: d.day = to; break;
        case QDateTimeEdit::MonthSection: d.month = to; break;
        case QDateTimeEdit::YearSection: d.year = to; break;
        case QDateTimeEdit::HourSection: next.time.hour = to; break;
        case QDateTimeEdit::MinuteSection: next.time.minute = to; break;
        case QDateTimeEdit::SecondSection: next.time.second = to; break;
        default: break;
        }
    };
    if (entry_from_ >= 0) {
        typed_parts_ |= 1u << part;
        const rt::Date today = rt::today();
        for (int p = entry_from_ + 1; p < e->sectionCount(); ++p) {
            if (typed_parts_ & (1u << p)) continue;
            const QDateTimeEdit::Section s = e->sectionAt(p);
            set(s, s == QDateTimeEdit::DaySection     ? today.day
                   : s == QDateTimeEdit::MonthSection ? today.month
                   : s == QDateTimeEdit::YearSection  ? today.year
                                                      : 0);
        }
    }
    set(typed, v);
    if (typed == QDateTimeEdit::DaySection) want_day_ = v;
    if (format_ != dtpTime) d.day = std::min(want_day_ ? want_day_ : d.day, rt::days_in_month(d.year, d.month));
    if (next == value_) return;
    value_ = next;
    show_value();
    e->setCurrentSectionIndex(part);
    fire(ev_Change);
}

// An arrow key steps the part: a day to the next or the day before (over
// the month's end), a month or a year with the day kept where the month has
// it; the parts of a time go round.
void DTPicker::step_part(int part, int by) {
    auto* e = static_cast<QDateTimeEdit*>(widget());
    rt::DateTime next = value_;
    auto round = [](int v, int n) { return ((v % n) + n) % n; };
    switch (e->sectionAt(part)) {
    case QDateTimeEdit::DaySection: next.date = next.date.add_days(by); break;
    case QDateTimeEdit::MonthSection: next.date = next.date.add_months(by); break;
    case QDateTimeEdit::YearSection: next.date = next.date.add_months(12 * by); break;
    case QDateTimeEdit::HourSection: next.time.hour = round(next.time.hour + by, 24); break;
    case QDateTimeEdit::MinuteSection: next.time.minute = round(next.time.minute + by, 60); break;
    case QDateTimeEdit::SecondSection: next.time.second = round(next.time.second + by, 60); break;
    default: return;
    }
    want_day_ = 0;
    value_ = next;
    show_value();
    e->setCurrentSectionIndex(part);
    fire(ev_Change);
}

void DTPicker::user_set(const rt::DateTime& v) {
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    value_ = v;
    show_value();
    fire(ev_Change);
}

// ---- TabStrip ------------------------------------------------------------------------------

struct TabStrip::Page : Container {
    Page(TabStrip* t, QWidget* w) : ts(t), w(w) {}
    Form& form() override { return ts->form(); }
    QWidget* host() override { return w; }
    TabStrip* ts;
    QWidget* w;
};

TabStrip::TabStrip(Container* parent, const char* name) : Control(parent, name) {
    auto* t = new QTabWidget;
    set_widget(t, true);
    // the tab bar is the tab strip: a press on a tab focuses the strip (the
    // old control's LostFocus runs while its page still shows), keys reach
    // the strip's handlers
    t->tabBar()->installEventFilter(bridge_.get());
    QObject::connect(t, &QTabWidget::currentChanged, bridge_.get(), [this, t](int i) {
        if (programmatic_ || i < 0) return;
        if (under_cover(*form_)) {  // a tab chosen under a modal window: the old one stays
            programmatic_ = true;
            t->setCurrentIndex(current_);
            programmatic_ = false;
            return;
        }
        Busy b(form_);
        if (!has_focus_ && usable()) {
            // a tab chosen without the mouse (an accessibility action): the
            // strip takes the focus first, as a press on the tab gives it,
            // with the old page shown while the old control is left
            programmatic_ = true;
            t->setCurrentIndex(current_);
            programmatic_ = false;
            FormAccess::move_focus(*form_, this);
            if (form_->IsUnloaded()) return;
            programmatic_ = true;
            t->setCurrentIndex(i);
            programmatic_ = false;
        }
        current_ = i;
        fire(ev_Click);
    });
}
TabStrip::~TabStrip() = default;

// Left and Right choose the tab before or after, as on the tab bar.
void TabStrip::key_edit(int code, int, int) {
    int to = current_;
    if (code == vbKeyLeft) to = std::max(0, current_ - 1);
    else if (code == vbKeyRight) to = std::min(Tabs() - 1, current_ + 1);
    if (to != current_) setTab(to);
}

Container* TabStrip::page(int index) {
    auto* t = static_cast<QTabWidget*>(widget());
    while (int(pages_.size()) <= index) {
        auto* w = new QWidget;
        int n = int(pages_.size());
        w->setObjectName(qs(name_ + "_page" + std::to_string(n)));
        programmatic_ = true;
        t->addTab(w, QString("Tab %1").arg(n));
        t->setCurrentIndex(current_);
        programmatic_ = false;
        pages_.push_back(std::make_unique<Page>(this, w));
    }
    return pages_[std::size_t(index)].get();
}
int TabStrip::Tabs() const { return int(pages_.size()); }
void TabStrip::setTabCaption(int index, const std::string& caption) {
    page(index);
    static_cast<QTabWidget*>(widget())->setTabText(index, qs(caption));
}
std::string TabStrip::TabCaption(int index) const {
    if (index < 0 || index >= Tabs()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    return ss(static_cast<QTabWidget*>(widget())->tabText(index));
}
void TabStrip::setTab(int index) {
    if (index < 0 || index >= Tabs()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = index != current_;
    current_ = index;
    programmatic_ = true;
    static_cast<QTabWidget*>(widget())->setCurrentIndex(index);
    programmatic_ = false;
    if (changed) fire(ev_Click);
}

// ---- HScrollBar ------------------------------------------------------------------------------

HScrollBar::HScrollBar(Container* parent, const char* name) : Control(parent, name) {
    auto* s = new QScrollBar(Qt::Horizontal);
    set_widget(s, true);
    sync();
    QObject::connect(s, &QScrollBar::valueChanged, bridge_.get(), [this](int v) {
        if (programmatic_ || v == value_) return;
        if (under_cover(*form_)) {  // under a modal window: the value stays
            sync();
            return;
        }
        value_ = v;
        fire(ev_Change);
    });
}
void HScrollBar::sync() {
    auto* s = static_cast<QScrollBar*>(widget());
    programmatic_ = true;
    s->setRange(std::min(min_, max_), std::max(min_, max_));
    s->setSingleStep(small_);
    s->setPageStep(large_);
    s->setValue(value_);
    programmatic_ = false;
}
void HScrollBar::setMin(int v) {
    min_ = v;
    if (value_ < std::min(min_, max_)) value_ = std::min(min_, max_);
    sync();
}
void HScrollBar::setMax(int v) {
    max_ = v;
    if (value_ > std::max(min_, max_)) value_ = std::max(min_, max_);
    sync();
}
void HScrollBar::setValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) rt::raise(rt::ErrInvalidPropertyValue, name_);
    bool changed = v != value_;
    value_ = v;
    sync();
    if (changed) fire(ev_Change);
}
void HScrollBar::setSmallChange(int v) {
    small_ = v;
    sync();
}
void HScrollBar::setLargeChange(int v) {
    large_ = v;
    sync();
}

// ---- ImageList ---------------------------------------------------------------------------------

ImageList::ImageList(Container* parent, const char* name, int width_px, int height_px)
    : Control(parent, name), w_(width_px), h_(height_px) {}

void ImageList::Add(const std::string& key) { Add(key, design_for_key(key)); }
void ImageList::Add(const std::string& key, const PictureDesign& design) {
    if (Has(key)) rt::raise(35602, "Key is not unique in collection", name_);
    items_.emplace_back(key, draw_picture(design, w_, h_));
}
bool ImageList::Has(const std::string& key) const {
    for (auto& [k, p] : items_)
        if (k == key) return true;
    return false;
}
std::vector<std::string> ImageList::Keys() const {
    std::vector<std::string> out;
    for (auto& [k, p] : items_) out.push_back(k);
    return out;
}
Picture ImageList::ListImages(const std::string& key) const {
    for (auto& [k, p] : items_)
        if (k == key) return p;
    rt::raise(35601, "Element not found", name_);
}

}  // namespace ui

// Lists: combo boxes, drive and folder lists (the list view is in
// listview.cpp).
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAbstractListModel>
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
#include <string_view>
#include <vector>

#include "platform/rt/error.h"
#include "platform/ui/detail.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {
// ---- ComboBox ----------------------------------------------------------------------

namespace {
QComboBox* combo(QWidget* w) { return static_cast<QComboBox*>(w); }

// What a screen reader gets of a combo box: its name is the control's name
// (Qt names a combo box by its current text on Linux, so a box could not be
// found by its name once it shows a value), its value and description the
// text it shows; its list and edit box are its children; pressing it opens
// the list.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* cb) : QAccessibleWidget(cb, QAccessible::ComboBox) {}
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Value:
        case QAccessible::Description: return box()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int i) const override {
        if (i == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (i == 1 && box()->lineEdit()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c) return i;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (under_cover(box())) return;  // a window shown modally is over this one
        if (action == showMenuAction() || action == pressAction()) box()->showPopup();
    }
};

QAccessibleInterface* combo_accessible(const QString& class_name, QObject* o) {
    if (class_name == QLatin1String("QComboBox") && o && o->property("tavrin_control").toBool())
        return new ComboAccessible(static_cast<QComboBox*>(o));
    return nullptr;
}

// A drop-down of the layer (combo box, drive list): named by its control
// name for screen readers, whatever entry it shows.
QComboBox* new_named_combo() {
    static const bool factory = [] {
        QAccessible::installFactory(&combo_accessible);
        return true;
    }();
    (void)factory;
    auto* cb = new QComboBox;
    cb->setProperty("tavrin_control", true);
    return cb;
}

// The entries of a combo box: their texts only, one after the other in one
// block (UTF-8) with the end of each. A box may list every invoice number of
// the shop: the box's standard model keeps an item object with a list of
// roles for each entry, and even a list of strings costs several times the
// texts' own size.
class ComboEntries : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(ends_.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!valid(i) || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return text(i.row());
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (!valid(i) || (role != Qt::DisplayRole && role != Qt::EditRole)) return false;
        const std::string t = v.toString().toStdString();
        if (entry(i.row()) != t) {
            splice(i.row(), 1, {t});
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
        return true;
    }
    // An entry is not editable: the entries are the window's (AddItem,
    // RemoveItem), and one renamed from outside (a screen reader setting the
    // text of an entry of the open list, an edit key there) would show a
    // value the window never listed, a pick-only box showing one entry
    // while its window holds another.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!valid(i)) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
               Qt::ItemNeverHasChildren;
    }
    bool insertRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
        beginInsertRows({}, row, row + count - 1);
        splice(row, 0, std::vector<std::string>(std::size_t(count)));
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
        beginRemoveRows({}, row, row + count - 1);
        splice(row, count, {});
        endRemoveRows();
        return true;
    }
    // Entries at the end, with their texts: one insertion for the lot.
    void append(const std::vector<std::string>& items) {
        if (items.empty()) return;
        int from = rowCount();
        beginInsertRows({}, from, from + int(items.size()) - 1);
        std::size_t bytes = text_.size();
        for (const std::string& t : items) bytes += t.size();
        // grown by doubling: a box filled by one AddItem after another
        // (thousands of numbers) would otherwise copy every entry each time
        if (text_.capacity() < bytes) text_.reserve(std::max(bytes, 2 * text_.capacity()));
        if (ends_.capacity() < ends_.size() + items.size())
            ends_.reserve(std::max(ends_.size() + items.size(), 2 * ends_.capacity()));
        for (const std::string& t : items) {
            text_ += t;
            ends_.push_back(quint32(text_.size()));
        }
        endInsertRows();
    }
private:
    bool valid(const QModelIndex& i) const { return i.isValid() && i.row() < rowCount(); }
    std::size_t begin_of(int row) const { return row == 0 ? 0 : ends_[std::size_t(row - 1)]; }
    std::string_view entry(int row) const {
        return std::string_view(text_).substr(begin_of(row), ends_[std::size_t(row)] - begin_of(row));
    }
    QString text(int row) const {
        const std::string_view e = entry(row);
        return QString::fromUtf8(e.data(), qsizetype(e.size()));
    }
    // `count` entries from `row` replaced by `with` (the block is rebuilt:
    // entries are changed or taken out one by one only in short lists).
    void splice(int row, int count, const std::vector<std::string>& with) {
        std::string text;
        std::vector<quint32> ends;
        ends.reserve(ends_.size() - std::size_t(count) + with.size());
        auto add = [&](std::string_view t) {
            text += t;
            ends.push_back(quint32(text.size()));
        };
        for (int i = 0; i < row; ++i) add(entry(i));
        for (const std::string& t : with) add(t);
        for (int i = row + count; i < rowCount(); ++i) add(entry(i));
        text_.swap(text);
        ends_.swap(ends);
    }
    std::string text_;
    std::vector<quint32> ends_;
};
}  // namespace

ComboBox::ComboBox(Container* parent, const char* name, int style) : Control(parent, name), style_(style) {
    auto* cb = new_named_combo();
    cb->setModel(new ComboEntries(cb));
    // A box that takes typing is given the layer's line edit alone: Qt's
    // setEditable would first make a line edit and a completer of its own
    // (which the layer's then replace), the drop-down list and a size for the
    // box, several times the cost of the box itself, and a window such as the
    // cash tender makes a dozen boxes every time it opens. The list is made
    // when first needed, as setEditable would have left it.
    if (style != vbComboDropdownList)
        cb->setLineEdit(new FilteredLineEdit([this](const std::string& t) { Paste(t); }));
    cb->setInsertPolicy(QComboBox::NoInsert);
    set_widget(cb, true);
    if (auto* le = cb->lineEdit()) {
        le->installEventFilter(bridge_.get());
        le->setObjectName(qs(name_) + "_edit");
    }
    // A pick of the user runs Click, also when it is the entry already shown
    // (Qt tells of that only through activated, after currentIndexChanged).
    QObject::connect(cb, &QComboBox::currentIndexChanged, bridge_.get(), [this](int) {
        if (programmatic_ || under_cover(*form_)) return;
        click_ran_ = true;
        fire(ev_Click);
    });
    QObject::connect(cb, &QComboBox::activated, bridge_.get(), [this](int) {
        if (programmatic_ || under_cover(*form_)) return;
        if (!click_ran_) fire(ev_Click);
        click_ran_ = false;
    });
    QObject::connect(cb, &QComboBox::editTextChanged, bridge_.get(), [this](const QString&) {
        if (!programmatic_ && !under_cover(*form_)) fire(ev_Change);
    });
}

std::string ComboBox::Text() const { return ss(combo(widget())->currentText()); }

void ComboBox::select(int index) {
    auto* cb = combo(widget());
    programmatic_ = true;
    FromCode code(number_);
    QString before = cb->currentText();
    cb->setCurrentIndex(index);
    programmatic_ = false;
    if (style_ != vbComboDropdownList && cb->currentText() != before) fire(ev_Change);
    fire(ev_Click);
}

void ComboBox::setText(const std::string& t) {
    auto* cb = combo(widget());
    int idx = cb->findText(qs(t), Qt::MatchFixedString);
    if (style_ == vbComboDropdownList) {
        if (idx < 0) rt::raise(383, "'Text' property is read-only", name_);
        select(idx);
        return;
    }
    // Change runs whenever the text differs, whether it is an entry or not
    QString before = cb->currentText();
    programmatic_ = true;
    if (number_) number_->written(qs(t));  // the window wrote the text
    FromCode code(number_);
    if (idx >= 0 && cb->itemText(idx) == qs(t)) cb->setCurrentIndex(idx);
    cb->setEditText(qs(t));
    programmatic_ = false;
    if (cb->currentText() != before) fire(ev_Change);
}

void ComboBox::AddItem(const std::string& item) { AddItems({item}); }
void ComboBox::AddItems(const std::vector<std::string>& items) {
    auto* cb = combo(widget());
    if (items.empty()) return;
    programmatic_ = true;
    FromCode code(number_);
    QString keep = cb->currentText();
    bool editable = style_ != vbComboDropdownList;
    int before = cb->currentIndex();
    if (auto* m = dynamic_cast<ComboEntries*>(cb->model())) m->append(items);
    else
        for (const std::string& t : items) cb->addItem(qs(t));
    // adding never selects: a pick-only list stays without a choice
    if (before < 0) cb->setCurrentIndex(-1);
    if (editable) cb->setEditText(keep);
    programmatic_ = false;
}
void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    programmatic_ = true;
    FromCode code(number_);
    combo(widget())->removeItem(index);
    programmatic_ = false;
}
void ComboBox::Clear() {
    auto* cb = combo(widget());
    programmatic_ = true;
    FromCode code(number_);
    cb->clear();
    programmatic_ = false;
    if (style_ != vbComboDropdownList) fire(ev_Change);
}
int ComboBox::ListCount() const { return combo(widget())->count(); }
std::string ComboBox::List(int i) const {
    auto* cb = combo(widget());
    return (i >= 0 && i < cb->count()) ? ss(cb->itemText(i)) : "";
}
int ComboBox::ListIndex() const {
    auto* cb = combo(widget());
    int i = cb->currentIndex();
    if (i < 0) return -1;
    if (style_ != vbComboDropdownList && cb->itemText(i) != cb->currentText()) return -1;
    return i;
}
void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    select(i);
}
void ComboBox::Paste(const std::string& text) {
    auto* le = combo(widget())->lineEdit();
    if (!le) return;
    Busy b(form_);
    if (number_) paste_number(*this, *number_, text);
    else le->insert(qs(text));
}
void ComboBox::setNumberKind(rt::NumberKind kind, int code_digits) {
    auto* le = combo(widget())->lineEdit();
    if (!le) rt::raise(rt::ErrInvalidProcedureCall, name_);  // a pick-only list holds entries only
    if (number_) number_->rule = rt::number_rule(kind, code_digits);
    else le->setValidator(number_ = new NumberEntry(*this, le, rt::number_rule(kind, code_digits)));
}
std::optional<rt::Currency> ComboBox::Number() const {
    if (!number_) rt::raise(rt::ErrInvalidProcedureCall, name_);
    return number_->number();
}
void ComboBox::user_pick(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) select(index);
}
void ComboBox::key_edit(int code, int ascii, int shift) {
    auto* cb = combo(widget());
    if (style_ != vbComboDropdownList) {
        if (code == vbKeyDown || code == vbKeyUp) {
            int i = cb->currentIndex() + (code == vbKeyDown ? 1 : -1);
            if (i >= 0 && i < cb->count()) select(i);
            return;
        }
        if (number_) {
            if (number_->refuse_typed(ascii)) return;
        }
        edit_line(cb->lineEdit(), code, number_ ? number_->typed_char(ascii) : ascii, shift, false);
        if (number_) number_->took_key(ascii);
        return;
    }
    int i = -1;
    if (code == vbKeyDown || code == vbKeyUp) i = cb->currentIndex() + (code == vbKeyDown ? 1 : -1);
    else if (ascii >= 32) {
        QString ch = char_text(ascii);
        for (int k = 0; k < cb->count(); ++k)
            if (cb->itemText(k).startsWith(ch, Qt::CaseInsensitive)) { i = k; break; }
    }
    if (i >= 0 && i < cb->count() && i != cb->currentIndex()) select(i);
}

// ---- DriveListBox, DirListBox ------------------------------------------------------------------

namespace {
std::vector<std::string> mount_points() {
    static const std::set<std::string> pseudo = {
        "proc", "sysfs", "devpts", "devtmpfs", "cgroup", "cgroup2", "mqueue", "debugfs", "tracefs",
        "securityfs", "pstore", "bpf", "autofs", "hugetlbfs", "fusectl", "configfs", "binfmt_misc",
        "rpc_pipefs", "nsfs", "efivarfs", "ramfs"};
    std::set<std::string> out{"/"};
    std::ifstream in("/proc/mounts");
    std::string dev, dir, type, rest;
    while (in >> dev >> dir >> type && std::getline(in, rest)) {
        if (pseudo.count(type) || dir.rfind("/proc", 0) == 0 || dir.rfind("/sys", 0) == 0 || dir.rfind("/dev", 0) == 0 ||
            dir.rfind("/run", 0) == 0)
            continue;
        std::string clean;  // octal escapes such as \040 for a blank
        for (std::size_t i = 0; i < dir.size(); ++i) {
            if (dir[i] == '\\' && i + 3 < dir.size()) {
                clean += char(std::stoi(dir.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else clean += dir[i];
        }
        out.insert(clean);
    }
    return {out.begin(), out.end()};
}
}  // namespace

DriveListBox::DriveListBox(Container* parent, const char* name) : Control(parent, name) {
    auto* cb = new_named_combo();
    set_widget(cb, true);
    Refresh();
    // the user's pick runs Change, also when it is the drive already shown
    QObject::connect(cb, &QComboBox::activated, bridge_.get(), [this, cb](int i) {
        if (programmatic_ || i < 0 || under_cover(*form_)) return;
        drive_ = ss(cb->itemText(i));
        fire(ev_Change);
    });
}
void DriveListBox::user_pick(int index) {
    if (index < 0 || index >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    drive_ = list_[std::size_t(index)];
    programmatic_ = true;
    combo(widget())->setCurrentIndex(index);
    programmatic_ = false;
    fire(ev_Change);
}
void DriveListBox::Refresh() {
    list_ = mount_points();
    auto* cb = combo(widget());
    programmatic_ = true;
    cb->clear();
    for (auto& d : list_) cb->addItem(qs(d));
    if (drive_.empty()) drive_ = list_.front();
    cb->setCurrentIndex(ListIndex());
    programmatic_ = false;
}
std::string DriveListBox::List(int i) const { return (i >= 0 && i < ListCount()) ? list_[std::size_t(i)] : ""; }
int DriveListBox::ListIndex() const {
    auto it = std::find(list_.begin(), list_.end(), drive_);
    return it == list_.end() ? -1 : int(it - list_.begin());
}
void DriveListBox::setDrive(const std::string& d) {
    auto it = std::find(list_.begin(), list_.end(), d);
    if (it == list_.end()) rt::raise(rt::ErrDeviceUnavailable, name_);
    bool changed = d != drive_;
    drive_ = d;
    programmatic_ = true;
    combo(widget())->setCurrentIndex(ListIndex());
    programmatic_ = false;
    if (changed) fire(ev_Change);
}

DirListBox::DirListBox(Container* parent, const char* name) : Control(parent, name) {
    auto* l = new QListWidget;
    set_widget(l, true);
    path_ = QDir::homePath().toStdString();
    Refresh();
    QObject::connect(l, &QListWidget::currentRowChanged, bridge_.get(), [this](int r) {
        if (!programmatic_) index_ = r < 0 ? -1 : r - int(chain_.size());
    });
    // a double click opens the folder of the row: one of the open folder's
    // sub-folders, or the open folder or any folder above it
    QObject::connect(l, &QListWidget::itemDoubleClicked, bridge_.get(), [this, l](QListWidgetItem* it) {
        std::string p = List(l->row(it) - int(chain_.size()));
        if (!p.empty() && !under_cover(*form_)) fire_impl([&] { setPath(p); });
    });
}
void DirListBox::Refresh() {
    namespace fs = std::filesystem;
    list_.clear();
    std::error_code ec;
    for (auto it = fs::directory_iterator(path_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) list_.push_back(it->path().string());
    }
    std::sort(list_.begin(), list_.end());
    // the folders from the root down to the open one
    chain_.clear();
    for (fs::path p = fs::path(path_);; p = p.parent_path()) {
        chain_.insert(chain_.begin(), p.string());
        if (p == p.parent_path() || p.parent_path().empty()) break;
    }
    auto* l = static_cast<QListWidget*>(widget());
    programmatic_ = true;
    l->clear();
    auto row = [&](const std::string& full, std::size_t level, bool open) {
        std::string shown = fs::path(full).filename().string();
        if (shown.empty()) shown = full;  // the root
        auto* it = new QListWidgetItem(QString(int(level) * 2, QLatin1Char(' ')) + qs(shown));
        if (open) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
        it->setToolTip(qs(full));
        l->addItem(it);
    };
    for (std::size_t i = 0; i < chain_.size(); ++i) row(chain_[i], i, i + 1 == chain_.size());
    for (auto& d : list_) row(d, chain_.size(), false);
    index_ = -1;
    programmatic_ = false;
}
std::string DirListBox::List(int i) const {
    if (i >= 0) return i < ListCount() ? list_[std::size_t(i)] : "";
    int up = -i;  // -1: the open folder, -2: its parent... up to the root
    return up <= int(chain_.size()) ? chain_[chain_.size() - std::size_t(up)] : "";
}
void DirListBox::setListIndex(int i) {
    if (i < -int(chain_.size()) || i >= ListCount()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    index_ = i;
    programmatic_ = true;
    static_cast<QListWidget*>(widget())->setCurrentRow(i + int(chain_.size()));
    programmatic_ = false;
}
void DirListBox::user_open(int i) {
    std::string p = List(i);
    if (p.empty()) rt::raise(rt::ErrInvalidPropertyValue, name_);
    if (under_cover(*form_)) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    if (!form_->IsUnloaded()) fire_impl([&] { setPath(p); });
}
void DirListBox::setPath(const std::string& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (p.empty() || !fs::is_directory(p, ec)) rt::raise(rt::ErrPathNotFound, name_);
    std::string canon = fs::weakly_canonical(fs::path(p), ec).string();
    if (canon.empty()) canon = p;
    if (canon.size() > 1 && canon.back() == '/') canon.pop_back();
    bool changed = canon != path_;
    path_ = canon;
    Refresh();
    if (changed) fire(ev_Change);
}

}  // namespace ui

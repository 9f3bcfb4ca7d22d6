// The list view in report mode over QTreeWidget.
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"

namespace ui {

namespace {
QTreeWidget* tree(QWidget* w) { return static_cast<QTreeWidget*>(w); }
constexpr int ColourRole = Qt::UserRole + 1;  // the colour a cell was given

// The model index of a row's cell, as the tree finds it (it keeps a guess of
// the row, so this is quick also in a long list).
struct TreeIndex : QTreeWidget {
    static QModelIndex of(const QTreeWidget* t, const QTreeWidgetItem* it, int column) {
        return (t->*(&TreeIndex::indexFromItem))(it, column);
    }
};

// A row of a list. A long list holds hundreds of thousands of rows, so the
// texts of a row's cells are kept together in one string (the plain item
// keeps a variant per cell and a list of roles per column). A cell without
// an alignment of its own shows the alignment of its column (the header's),
// as the cells of a row did when each was given it. Every other role
// (colour, font, check state, a cell's own alignment) stays with the item.
class Row : public QTreeWidgetItem {
public:
    Row() = default;
    Row(const Row& o) : QTreeWidgetItem(o), text_(o.text_), n_(o.n_) {
        if (n_ > 0) {
            ends_.reset(new quint32[std::size_t(n_)]);
            std::copy(o.ends_.get(), o.ends_.get() + n_, ends_.get());
        }
    }
    Row& operator=(const Row&) = delete;

    // The cells of a new row, before it joins a list (empty ones stay unset).
    void set_cells(const std::string& first, const std::vector<std::string>& rest) {
        std::size_t chars = first.size();
        for (const auto& r : rest) chars += r.size();
        text_.reserve(qsizetype(chars));
        n_ = int(rest.size()) + 1;
        ends_.reset(new quint32[std::size_t(n_)]);
        for (int c = 0; c < n_; ++c) {
            const std::string& t = c == 0 ? first : rest[std::size_t(c - 1)];
            if (!t.empty()) text_ += QString::fromUtf8(t.data(), qsizetype(t.size()));
            ends_[c] = quint32(text_.size()) | (c == 0 || !t.empty() ? kSet : 0);
        }
        text_.squeeze();
    }
    // The text of a cell; empty when never set.
    QStringView cell(int column) const {
        if (column < 0 || column >= n_) return {};
        qsizetype from = column == 0 ? 0 : end(column - 1);
        return QStringView(text_).mid(from, end(column) - from);
    }

    QVariant data(int column, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (column < 0 || column >= n_ || !(ends_[column] & kSet)) return {};
            return cell(column).toString();
        }
        if (role == Qt::TextAlignmentRole && column > 0) {
            QVariant own = QTreeWidgetItem::data(column, role);
            if (own.isValid()) return own;
            if (QTreeWidget* t = treeWidget(); t && column < t->columnCount()) {
                QVariant a = t->headerItem()->data(column, role);
                if (a.isValid() && (qvariant_cast<Qt::Alignment>(a) & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) return a;
            }
            return {};
        }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || column < 0) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        bool set = value.isValid();
        QString s = value.toString();
        if (column < n_ && bool(ends_[column] & kSet) == set && cell(column) == s) return;  // unchanged
        if (column >= n_) {
            std::unique_ptr<quint32[]> more(new quint32[std::size_t(column + 1)]);
            if (n_ > 0) std::copy(ends_.get(), ends_.get() + n_, more.get());
            for (int c = n_; c <= column; ++c) more[c] = quint32(text_.size());
            ends_ = std::move(more);
            n_ = column + 1;
        }
        qsizetype from = column == 0 ? 0 : end(column - 1), to = end(column);
        text_.replace(from, to - from, s);
        qint64 grow = s.size() - (to - from);
        ends_[column] = quint32(to + grow) | (set ? kSet : 0);
        for (int c = column + 1; c < n_; ++c) ends_[c] = quint32(qint64(end(c)) + grow) | (ends_[c] & kSet);
        // as the plain item tells of a changed text: the list repaints the
        // cell and signals the change of that column
        if (QTreeWidget* t = treeWidget()) {
            QModelIndex i = TreeIndex::of(t, this, column);
            if (i.isValid()) emit t->model()->dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
    }
    QTreeWidgetItem* clone() const override { return new Row(*this); }

private:
    static constexpr quint32 kSet = 0x80000000u;  // the cell was given a text
    qsizetype end(int column) const { return qsizetype(ends_[column] & ~kSet); }
    QString text_;                      // the cells' texts, one after the other
    std::unique_ptr<quint32[]> ends_;   // where each cell's text ends (| kSet)
    int n_ = 0;                         // cells held
};

// The text of a cell, read without a variant for the rows of a list.
QStringView cell_text(const QTreeWidgetItem* it, int column, QString& keep) {
    if (auto* r = dynamic_cast<const Row*>(it)) return r->cell(column);
    keep = it->text(column);
    return keep;
}

// The width a header needs to show its whole text.
struct HeaderSize : QHeaderView {
    static int of(const QHeaderView* h, int section) {
        return (h->*(&HeaderSize::sectionSizeFromContents))(section).width();
    }
};

// The list's view; tells when its viewport changes width (the list was
// resized, or a vertical scroll bar came or went).
class Tree : public QTreeWidget {
public:
    std::function<void()> resized;
    int fitted = -1;  // the column that was given the rest
protected:
    bool viewportEvent(QEvent* e) override {
        bool done = QTreeWidget::viewportEvent(e);
        if (e->type() == QEvent::Resize && resized) resized();
        return done;
    }
};

// The first column of a list with check boxes whose width is 0: the boxes
// stay, the text is not drawn.
class CheckOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->text.clear();
        o->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};
}  // namespace

// ---- ListItem ----------------------------------------------------------------------

void ListItem::need() const {
    if (!item_) rt::raise(91, "Object variable or With block variable not set", "tavrin");
}
int ListItem::Index() const {
    need();
    return tree(lv_->widget())->indexOfTopLevelItem(item_) + 1;
}
std::string ListItem::Text() const {
    need();
    return ss(item_->text(0));
}
void ListItem::setText(const std::string& t) {
    need();
    lv_->programmatic_ = true;
    item_->setText(0, qs(t));
    lv_->programmatic_ = false;
}
std::string ListItem::SubItem(int i) const {
    need();
    if (i < 1 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    return ss(item_->text(i));
}
void ListItem::setSubItem(int i, const std::string& t) {
    need();
    if (i < 1 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    lv_->programmatic_ = true;
    item_->setText(i, qs(t));
    lv_->programmatic_ = false;
}
bool ListItem::Checked() const {
    need();
    return item_->checkState(0) == Qt::Checked;
}
void ListItem::setChecked(bool c) {
    need();
    lv_->programmatic_ = true;
    item_->setCheckState(0, c ? Qt::Checked : Qt::Unchecked);
    lv_->programmatic_ = false;
}
bool ListItem::Selected() const {
    need();
    return item_->isSelected();
}
void ListItem::setSelected(bool s) {
    need();
    lv_->programmatic_ = true;
    if (s) tree(lv_->widget())->setCurrentItem(item_);
    item_->setSelected(s);
    lv_->programmatic_ = false;
}
int ListItem::ForeColor() const { return SubItemForeColor(0); }
void ListItem::setForeColor(int c) { setSubItemForeColor(0, c); }
int ListItem::SubItemForeColor(int i) const {
    need();
    QVariant v = item_->data(i, ColourRole);
    return v.isValid() ? v.toInt() : vbBlack;
}
void ListItem::setSubItemForeColor(int i, int c) {
    need();
    if (i < 0 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    lv_->programmatic_ = true;
    item_->setData(i, ColourRole, c);
    item_->setForeground(i, QBrush(qcolour(c)));
    lv_->programmatic_ = false;
}
bool ListItem::Bold() const {
    need();
    return item_->font(0).bold();
}
void ListItem::setBold(bool b) {
    need();
    lv_->programmatic_ = true;
    for (int i = 0; i < std::max(1, lv_->ColumnCount()); ++i) {
        QFont f = item_->font(i);
        f.setBold(b);
        item_->setFont(i, f);
    }
    lv_->programmatic_ = false;
}
void ListItem::EnsureVisible() {
    need();
    tree(lv_->widget())->scrollToItem(item_);
}

// ---- ListView ------------------------------------------------------------------------------

ListView::ListView(Container* parent, const char* name) : Control(parent, name) {
    auto* t = new Tree;
    t->resized = [this] { fit_last_column(); };
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setColumnCount(0);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsClickable(true);
    // the windows address columns by position: the user cannot reorder them
    t->header()->setSectionsMovable(false);
    t->viewport()->setMouseTracking(true);
    set_widget(t, true);
    t->viewport()->installEventFilter(bridge_.get());
    QObject::connect(t, &QTreeWidget::itemClicked, bridge_.get(), [this](QTreeWidgetItem* it, int) {
        Busy b(form_);
        fire(ev_ItemClick, ListItem(this, it));
        fire(ev_Click);
    });
    // DblClick comes from the viewport's double click (the bridge), once:
    // the view's itemDoubleClicked tells of the same click
    QObject::connect(t, &QTreeWidget::itemChanged, bridge_.get(), [this](QTreeWidgetItem* it, int col) {
        if (programmatic_ || col != 0 || !checkboxes_) return;
        fire(ev_ItemCheck, ListItem(this, it));
    });
    QObject::connect(t->header(), &QHeaderView::sectionResized, bridge_.get(), [this](int, int, int) {
        if (!fitting_) fit_last_column();
    });
    QObject::connect(t->header(), &QHeaderView::sectionClicked, bridge_.get(),
                     [this](int col) { fire(ev_ColumnClick, col + 1); });
    QObject::connect(t, &QTreeWidget::currentItemChanged, bridge_.get(), [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
        if (programmatic_ || !it) return;
        // a row reached with the arrow keys is clicked, as a mouse click would
        if (QApplication::mouseButtons() == Qt::NoButton) fire(ev_ItemClick, ListItem(this, it));
    });
}

void ListView::AddColumn(const std::string& header, float width, int alignment) {
    auto* t = tree(widget());
    int n = t->columnCount();
    t->setColumnCount(n + 1);
    auto* h = t->headerItem();
    h->setText(n, qs(header));
    Qt::Alignment a = alignment == lvwColumnRight ? Qt::AlignRight : alignment == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    h->setTextAlignment(n, a | Qt::AlignVCenter);
    widths_.push_back(width);
    aligns_.push_back(alignment);
    setColumnWidth(n + 1, width);
}
void ListView::ClearColumns() {
    auto* t = tree(widget());
    t->setColumnCount(0);
    widths_.clear();
    aligns_.clear();
}
int ListView::ColumnCount() const { return tree(widget())->columnCount(); }
std::string ListView::ColumnText(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    return ss(tree(widget())->headerItem()->text(c - 1));
}
float ListView::ColumnWidth(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    return widths_[std::size_t(c - 1)];
}
void ListView::setColumnWidth(int c, float width) {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    widths_[std::size_t(c - 1)] = width;
    show_column(c);
}
// A width of 0 hides a column, but the first column of a list with check
// boxes keeps room for the boxes (they belong to the row, not to the text).
void ListView::show_column(int c) {
    auto* t = tree(widget());
    float width = widths_[std::size_t(c - 1)];
    bool boxes_only = c == 1 && checkboxes_ && width <= 0;
    if (boxes_only) {
        if (!check_only_) check_only_ = new CheckOnlyDelegate(t);
        t->setItemDelegateForColumn(0, static_cast<QStyledItemDelegate*>(check_only_));
        int box = t->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) +
                  2 * t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 8;
        t->setColumnHidden(0, false);
        t->setColumnWidth(0, box);
        return;
    }
    if (c == 1 && check_only_) t->setItemDelegateForColumn(0, nullptr);
    t->setColumnHidden(c - 1, width <= 0);
    if (width > 0) t->setColumnWidth(c - 1, px(width));
    fit_last_column();
}

// The last shown column takes the rest of the list: columns narrower than
// the list fill it, and columns a little too wide give up the room of the
// last one down to the width its header needs (no scroll bar for a few
// pixels, the header's text whole).
void ListView::fit_last_column() {
    auto* t = tree(widget());
    if (std::size_t(t->columnCount()) != widths_.size()) return;  // a column being added
    int last = -1;
    for (int c = t->columnCount() - 1; c >= 0 && last < 0; --c)
        if (!t->isColumnHidden(c) && widths_[std::size_t(c)] > 0) last = c;
    auto* view = static_cast<Tree*>(t);
    // a column that is no longer the last one shown gets its own width back
    if (view->fitted >= 0 && view->fitted != last && view->fitted < t->columnCount()) {
        fitting_ = true;
        if (!t->isColumnHidden(view->fitted)) t->setColumnWidth(view->fitted, px(widths_[std::size_t(view->fitted)]));
        fitting_ = false;
    }
    view->fitted = last;
    if (last < 0) return;
    int others = 0;
    for (int c = 0; c < last; ++c)
        if (!t->isColumnHidden(c)) others += t->columnWidth(c);
    int given = px(widths_[std::size_t(last)]);
    int room = t->viewport()->width() - others;
    // the rest; or, when even the header's text would not fit there, the
    // width given (the list scrolls)
    int width = room >= std::min(given, HeaderSize::of(t->header(), last)) ? room : given;
    if (width == t->columnWidth(last)) return;
    fitting_ = true;
    t->setColumnWidth(last, width);
    fitting_ = false;
}
float ListView::ColumnLeft(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    float left = 0;
    for (int i = 0; i < c - 1; ++i) left += std::max(0.0f, widths_[std::size_t(i)]);
    return left;
}
int ListView::ColumnAlignment(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    return aligns_[std::size_t(c - 1)];
}

namespace {
bool less_text(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
}  // namespace

ListItem ListView::Add(const std::string& text) { return Add(text, {}); }

ListItem ListView::Add(const std::string& text, const std::vector<std::string>& sub_items) {
    auto* t = tree(widget());
    if (t->columnCount() > 0 && sub_items.size() >= std::size_t(t->columnCount()))
        rt::raise(rt::ErrInvalidPropertyValue, Name());
    programmatic_ = true;
    // the row's cells are written before it joins the list: no change is
    // signalled per cell; the cells of aligned columns show the column's
    // alignment (see Row)
    auto* it = new Row;
    it->set_cells(text, sub_items);
    if (checkboxes_) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
    }
    int pos = t->topLevelItemCount();
    if (sorted_ && sort_key_ == 0) {
        QStringView q = it->cell(0);
        QString keep;
        int lo = 0, hi = pos;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            QStringView m = cell_text(t->topLevelItem(mid), 0, keep);
            bool before = sort_order_ == lvwAscending ? !less_text(q, m) : !less_text(m, q);
            if (before) lo = mid + 1;
            else hi = mid;
        }
        pos = lo;
    }
    bool first = t->topLevelItemCount() == 0;
    t->insertTopLevelItem(pos, it);
    if (first) {  // the first row of a list becomes its selected item
        t->setCurrentItem(it);
        it->setSelected(true);
    }
    programmatic_ = false;
    return ListItem(this, it);
}

ListItem ListView::Item(int index) const {
    auto* t = tree(widget());
    if (index < 1 || index > t->topLevelItemCount()) rt::raise(35600, "Index out of bounds", name_);
    return ListItem(const_cast<ListView*>(this), t->topLevelItem(index - 1));
}
int ListView::Count() const { return tree(widget())->topLevelItemCount(); }
void ListView::Remove(int index) {
    auto* t = tree(widget());
    if (index < 1 || index > t->topLevelItemCount()) rt::raise(35600, "Index out of bounds", name_);
    programmatic_ = true;
    delete t->takeTopLevelItem(index - 1);
    programmatic_ = false;
}
void ListView::Clear() {
    programmatic_ = true;
    tree(widget())->clear();
    programmatic_ = false;
}

ListItem ListView::FindItem(const std::string& text, int match) const {
    auto* t = tree(widget());
    QString q = qs(text), keep;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QStringView s = cell_text(t->topLevelItem(i), 0, keep);
        bool hit = match == lvwPartial ? s.startsWith(q, Qt::CaseInsensitive) : s.compare(q, Qt::CaseInsensitive) == 0;
        if (hit) return ListItem(const_cast<ListView*>(this), t->topLevelItem(i));
    }
    return {};
}

ListItem ListView::SelectedItem() const {
    auto* t = tree(widget());
    auto* cur = t->currentItem();
    if (cur && cur->isSelected()) return ListItem(const_cast<ListView*>(this), cur);
    auto sel = t->selectedItems();
    if (!sel.isEmpty()) return ListItem(const_cast<ListView*>(this), sel.front());
    return {};
}
void ListView::setSelectedItem(const ListItem& item) {
    if (!item.valid()) return;
    ListItem(item).setSelected(true);
}

void ListView::setCheckboxes(bool on) {
    checkboxes_ = on;
    auto* t = tree(widget());
    programmatic_ = true;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        auto* it = t->topLevelItem(i);
        if (on) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    programmatic_ = false;
    if (ColumnCount() > 0) show_column(1);
}
void ListView::setFullRowSelect(bool on) {
    full_row_ = on;
    tree(widget())->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}
void ListView::setGridLines(bool on) {
    grid_ = on;
    // a style sheet on the items replaces the style's selection painting, so
    // the selected row's colours are given here too (else white on white)
    tree(widget())->setStyleSheet(
        on ? "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
             "QTreeView::item:selected { background: #3874d8; color: white; }"
           : "");
}

void ListView::sort_now() {
    auto* t = tree(widget());
    programmatic_ = true;
    auto* cur = t->currentItem();
    // the rows leave the list all at once (one by one from the front would
    // move the rest of the list each time) and come back all at once
    int n = t->topLevelItemCount();
    std::vector<std::pair<QString, QTreeWidgetItem*>> items;
    items.reserve(std::size_t(n));
    QString keep;
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* it = t->topLevelItem(i);
        items.emplace_back(cell_text(it, sort_key_, keep).toString(), it);
    }
    t->invisibleRootItem()->takeChildren();
    bool asc = sort_order_ == lvwAscending;
    std::stable_sort(items.begin(), items.end(), [asc](const auto& a, const auto& b) {
        return asc ? less_text(a.first, b.first) : less_text(b.first, a.first);
    });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(n);
    for (auto& p : items) sorted.append(p.second);
    items.clear();
    t->addTopLevelItems(sorted);
    if (cur) t->setCurrentItem(cur);
    programmatic_ = false;
}
void ListView::setSorted(bool s) {
    sorted_ = s;
    if (s) sort_now();
}
void ListView::setSortKey(int column) {
    if (column < 0 || (ColumnCount() > 0 && column >= ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, name_);
    sort_key_ = column;
    if (sorted_) sort_now();
}
void ListView::setSortOrder(int order) {
    sort_order_ = order;
    if (sorted_) sort_now();
}

void ListView::key_edit(int code, int ascii, int) {
    auto* t = tree(widget());
    int n = t->topLevelItemCount();
    if (n == 0) return;
    int cur = t->currentItem() ? t->indexOfTopLevelItem(t->currentItem()) : -1;
    int to = cur;
    if (code == vbKeyDown) to = std::min(n - 1, cur + 1);
    else if (code == vbKeyUp) to = std::max(0, cur - 1);
    else if (code == vbKeyHome) to = 0;
    else if (code == vbKeyEnd) to = n - 1;
    else if (ascii == 32 && checkboxes_ && cur >= 0) {
        user_check(cur + 1);
        return;
    }
    if (to != cur && to >= 0) {
        auto* it = t->topLevelItem(to);
        programmatic_ = true;
        t->setCurrentItem(it);
        it->setSelected(true);
        programmatic_ = false;
        fire(ev_ItemClick, ListItem(this, it));
    }
}

void ListView::user_check(int index) {
    ListItem it = Item(index);
    if (!checkboxes_) return;
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    it.setChecked(!it.Checked());
    fire(ev_ItemCheck, it);
}
void ListView::user_click_item(int index) {
    ListItem it = Item(index);
    Busy b(form_);
    FormAccess::move_focus(*form_, this);
    it.setSelected(true);
    fire(ev_ItemClick, it);
    fire(ev_Click);
}
void ListView::user_column_click(int column) {
    if (column < 1 || column > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    fire(ev_ColumnClick, column);
}

}  // namespace ui

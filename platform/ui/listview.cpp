// The list view in report mode: a table model of compact rows (list_rows.h,
// list_model.h) under a QTreeView with rows of one line. Here the view, its
// columns, its items and what is selected; the fill in steps is in
// listview_fill.cpp, the rows added, found and sorted in listview_rows.cpp,
// the user's keys and clicks in listview_keys.cpp, the cells' painting in
// list_cells.cpp.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_cells.h"
#include "platform/ui/list_model.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {

namespace {

using cells::CellDelegate;
using cells::CheckOnlyDelegate;
using cells::Header;

// The width a header needs to show its whole text.
struct HeaderSize : QHeaderView {
    static int of(const QHeaderView* h, int section) {
        return (h->*(&HeaderSize::sectionSizeFromContents))(section).width();
    }
};

// The list's view; tells when its viewport changes width (the list was
// resized, or a vertical scroll bar came or went).
class Tree : public QTreeView {
public:
    Tree() {
        // the header a tree view makes for itself, with its sizes kept
        auto* h = new Header(this);
        h->setSectionsMovable(true);
        h->setStretchLastSection(true);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setHeader(h);
        setItemDelegate(cells = new CellDelegate(this));
    }
    std::function<void()> resized;
    int fitted = -1;  // the column that was given the rest
    CellDelegate* cells = nullptr;
    int columns() const { return model() ? model()->columnCount() : 0; }
protected:
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::Paint)
            for (QStyledItemDelegate* d : findChildren<QStyledItemDelegate*>())
                if (auto* c = dynamic_cast<CellDelegate*>(d)) c->painted.next_paint();
        bool done = QTreeView::viewportEvent(e);
        if (e->type() == QEvent::Resize && resized) resized();
        return done;
    }
    void changeEvent(QEvent* e) override {
        // a new style or font: measured and painted again
        for (QStyledItemDelegate* d : findChildren<QStyledItemDelegate*>())
            if (auto* c = dynamic_cast<CellDelegate*>(d)) {
                c->sizes.clear();
                c->painted.clear();
            }
        QTreeView::changeEvent(e);
    }
    void hideEvent(QHideEvent* e) override {
        // what a list not shown painted is let go
        for (QStyledItemDelegate* d : findChildren<QStyledItemDelegate*>())
            if (auto* c = dynamic_cast<CellDelegate*>(d)) c->painted.clear();
        QTreeView::hideEvent(e);
    }
};
Tree* tree(QWidget* w) { return static_cast<Tree*>(w); }

// The column a row's current cell is in: the first the list shows. The view
// finds a row it moves to by itself (Ctrl+End) by its current cell's place,
// and a cell of a hidden column (a sort key) has none: it would select the
// row at the top of the list instead, beside the current one.
int shown_column(const QTreeView* t) {
    const QHeaderView* h = t->header();
    for (int v = 0; v < h->count(); ++v)
        if (const int c = h->logicalIndex(v); !h->isSectionHidden(c)) return c;
    return 0;
}

// A header's text broken at its blanks into lines that each fit `room`
// pixels; empty when the text fits on one line or has one word.
QString header_lines(const QString& text, const QFontMetrics& fm, int room) {
    if (fm.horizontalAdvance(text) <= room) return {};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2) return {};
    QStringList lines;
    QString line;
    for (const QString& w : words) {
        const QString longer = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= room) {
            line = longer;
        } else {
            lines << line;
            line = w;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

// A header wider than its column is shown on more lines (the header grows
// to the most lines any column needs) instead of being cut at both ends.
void wrap_header(QTreeView* t, ListModel* m, int column) {
    QHeaderView* h = t->header();
    const int room = h->sectionSize(column) - 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    m->set_shown_header(column, h->isSectionHidden(column) || room <= 0
                                    ? QString()
                                    : header_lines(m->column_text(column), h->fontMetrics(), room));
}

}  // namespace

// ---- ListItem ----------------------------------------------------------------------

void ListItem::need() const {
    if (!item_) rt::raise(91, "Object variable or With block variable not set", "tavrin");
}
int ListItem::Index() const {
    need();
    return item_->pos + 1;
}
std::string ListItem::Text() const {
    need();
    return item_->utf8(0, lv_->model_->pool());
}
void ListItem::setText(const std::string& t) {
    need();
    ++lv_->revision_;
    lv_->model_->set_text(item_, 0, qs(t));
}
std::string ListItem::SubItem(int i) const {
    need();
    if (i < 1 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    return item_->utf8(i, lv_->model_->pool());
}
void ListItem::setSubItem(int i, const std::string& t) {
    need();
    if (i < 1 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    ++lv_->revision_;
    lv_->model_->set_text(item_, i, qs(t));
}
bool ListItem::Checked() const {
    need();
    return item_->flags & ListRow::Checked;
}
void ListItem::setChecked(bool c) {
    need();
    lv_->model_->set_checked(item_, c);
}
bool ListItem::Selected() const {
    need();
    if (!lv_->model_->known(item_)) return false;
    return tree(lv_->widget())->selectionModel()->rowIntersectsSelection(item_->pos, {});
}
void ListItem::setSelected(bool s) {
    need();
    if (s) {
        lv_->select_row(item_->pos);
        return;
    }
    if (!lv_->model_->known(item_)) return;  // a row the view does not know yet is not selected
    auto* t = tree(lv_->widget());
    lv_->programmatic_ = true;
    t->selectionModel()->select(lv_->model_->index(item_->pos, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    lv_->programmatic_ = false;
}
int ListItem::ForeColor() const { return SubItemForeColor(0); }
void ListItem::setForeColor(int c) { setSubItemForeColor(0, c); }
int ListItem::SubItemForeColor(int i) const {
    need();
    return item_->colour(i).value_or(vbBlack);
}
void ListItem::setSubItemForeColor(int i, int c) {
    need();
    if (i < 0 || (lv_->ColumnCount() > 0 && i >= lv_->ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, lv_->Name());
    auto& colours = item_->more().colours;
    if (colours.size() <= std::size_t(i)) colours.resize(std::size_t(i) + 1);
    colours[std::size_t(i)] = c;
    lv_->model_->changed(item_, i, {Qt::ForegroundRole});
}
bool ListItem::Bold() const {
    need();
    return item_->flags & ListRow::Bold;
}
void ListItem::setBold(bool b) {
    need();
    quint8 f = b ? quint8(item_->flags | ListRow::Bold) : quint8(item_->flags & ~ListRow::Bold);
    if (f == item_->flags) return;
    item_->flags = f;
    lv_->model_->changed_row(item_, {Qt::FontRole});
}
void ListItem::EnsureVisible() {
    need();
    lv_->model_->show_to(item_->pos);
    lv_->scroll_to(item_->pos);
}

// ---- ListView ------------------------------------------------------------------------------

ListView::ListView(Container* parent, const char* name) : Control(parent, name) {
    auto* t = new Tree;
    model_ = new ListModel(t);
    t->setModel(model_);
    t->resized = [this] { fit_last_column(); };
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsClickable(true);
    // the windows address columns by position: the user cannot reorder them
    t->header()->setSectionsMovable(false);
    t->viewport()->setMouseTracking(true);
    set_widget(t, true);
    t->viewport()->installEventFilter(bridge_.get());
    model_->grew_untold = [this] { tell_later(); };
    model_->user_checked = [this](ListRow* r) {
        if (programmatic_ || !checkboxes_) return;
        fire(ev_ItemCheck, ListItem(this, r));
    };
    QObject::connect(t, &QAbstractItemView::clicked, bridge_.get(), [this](const QModelIndex& i) {
        if (!i.isValid() || under_cover(*form_)) return;
        Busy b(form_);
        fire(ev_ItemClick, ListItem(this, model_->row(i.row())));
        fire(ev_Click);
    });
    // DblClick comes from the viewport's double click (the bridge), once:
    // the view's doubleClicked tells of the same click
    QObject::connect(t->header(), &QHeaderView::sectionResized, bridge_.get(), [this, t](int column, int, int) {
        wrap_header(t, model_, column);
        if (!fitting_) fit_last_column();
    });
    QObject::connect(t->header(), &QHeaderView::sectionClicked, bridge_.get(),
                     [this](int col) {
                         if (!under_cover(*form_)) fire(ev_ColumnClick, col + 1);
                     });
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, bridge_.get(),
                     [this](const QModelIndex& i, const QModelIndex&) {
        if (programmatic_ || !i.isValid() || under_cover(*form_)) return;
        // a row reached with the arrow keys is clicked, as a mouse click would
        if (QApplication::mouseButtons() == Qt::NoButton) fire(ev_ItemClick, ListItem(this, model_->row(i.row())));
    });
}

void ListView::AddColumn(const std::string& header, float width, int alignment) {
    int n = model_->columnCount();
    Qt::Alignment a = alignment == lvwColumnRight ? Qt::AlignRight : alignment == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    widths_.push_back(width);
    aligns_.push_back(alignment);
    ++revision_;
    fitting_ = true;  // the new column is not fitted before it has its width
    model_->add_column(qs(header), a | Qt::AlignVCenter);
    fitting_ = false;
    setColumnWidth(n + 1, width);
}
void ListView::ClearColumns() {
    ++revision_;
    widths_.clear();
    aligns_.clear();
    model_->clear_columns();
    tree(widget())->fitted = -1;
}
int ListView::ColumnCount() const { return model_->columnCount(); }
std::string ListView::ColumnText(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    return ss(model_->column_text(c - 1));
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
        if (!check_only_) {
            auto* d = new CheckOnlyDelegate(t);
            d->keep_images = keep_images_;
            d->grid_lines = grid_;
            check_only_ = d;
        }
        t->setItemDelegateForColumn(0, static_cast<QStyledItemDelegate*>(check_only_));
        int box = t->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, t) +
                  2 * t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 8;
        t->setColumnHidden(0, false);
        t->setColumnWidth(0, box);
        return;
    }
    if (c == 1 && check_only_) t->setItemDelegateForColumn(0, nullptr);
    t->setColumnHidden(c - 1, width <= 0);
    // the current row's cell moves out of a column hidden now
    if (const QModelIndex cur = t->currentIndex(); cur.isValid() && t->isColumnHidden(cur.column())) {
        programmatic_ = true;
        t->selectionModel()->setCurrentIndex(model_->index(cur.row(), shown_column(t)), QItemSelectionModel::NoUpdate);
        programmatic_ = false;
    }
    if (width > 0) t->setColumnWidth(c - 1, px(width));
    wrap_header(t, model_, c - 1);
    fit_last_column();
}

// The last shown column takes the rest of the list: columns narrower than
// the list fill it, and columns a little too wide give up the room of the
// last one down to the width its header needs (no scroll bar for a few
// pixels, the header's text whole).
void ListView::fit_last_column() {
    auto* t = tree(widget());
    if (std::size_t(t->columns()) != widths_.size()) return;  // a column being added
    int last = -1;
    for (int c = t->columns() - 1; c >= 0 && last < 0; --c)
        if (!t->isColumnHidden(c) && widths_[std::size_t(c)] > 0) last = c;
    // a column that is no longer the last one shown gets its own width back
    if (t->fitted >= 0 && t->fitted != last && t->fitted < t->columns()) {
        fitting_ = true;
        if (!t->isColumnHidden(t->fitted)) t->setColumnWidth(t->fitted, px(widths_[std::size_t(t->fitted)]));
        fitting_ = false;
    }
    t->fitted = last;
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
float ListView::CellWidth(const std::string& text) const {
    auto* t = tree(widget());
    QStyleOptionViewItem o;
    o.initFrom(t);
    o.font = t->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.text = qs(text);
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    o.textElideMode = t->textElideMode();
    o.widget = t;
    const QSize cell = t->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), t);
    return tw(cell.width() + 1);  // and the grid line between cells
}
int ListView::ColumnAlignment(int c) const {
    if (c < 1 || c > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    return aligns_[std::size_t(c - 1)];
}

ListItem ListView::SelectedItem() const {
    whole();
    auto* t = tree(widget());
    auto* sm = t->selectionModel();
    QModelIndex cur = t->currentIndex();
    if (cur.isValid() && sm->rowIntersectsSelection(cur.row(), {}))
        return ListItem(const_cast<ListView*>(this), model_->row(cur.row()));
    QModelIndexList sel = sm->selectedIndexes();
    if (!sel.isEmpty()) return ListItem(const_cast<ListView*>(this), model_->row(sel.front().row()));
    return {};
}
void ListView::setSelectedItem(const ListItem& item) {
    whole();
    if (!item.valid()) return;
    ListItem(item).setSelected(true);
}
// The row becomes the current one and is selected (alone), without an event.
// A list on the screen is not told at once: told, it would lay its rows out
// there and then to find the row's place (a list just given a row, as a
// cart after each line, lays them all out again), where the event loop lays
// them out once before they are painted; it is repainted and scrolled to the
// row from there, as it would have been.
void ListView::select_row(int row) {
    auto* t = tree(widget());
    model_->show_to(row);
    QModelIndex i = model_->index(row, shown_column(t));
    programmatic_ = true;
    if (!t->isVisible()) {
        t->setCurrentIndex(i);  // a hidden list scrolls to its current row as it shows
        t->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        programmatic_ = false;
        return;
    }
    {
        const QSignalBlocker quiet(t->selectionModel());
        t->setCurrentIndex(i);
        t->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    programmatic_ = false;
    t->viewport()->update();
    if (t->hasAutoScroll()) scroll_to(row);
}

// Scrolls the list to a row from the event loop (the row as it stands then:
// nothing when it is gone), when the list's rows are laid out for painting.
void ListView::scroll_to(int row) {
    auto* t = tree(widget());
    const QPersistentModelIndex at(model_->index(row, 0));
    QMetaObject::invokeMethod(
        t, [t, at] {
            if (at.isValid()) t->scrollTo(at);
        },
        Qt::QueuedConnection);
}

void ListView::setCheckboxes(bool on) {
    checkboxes_ = on;
    programmatic_ = true;
    model_->set_checkable(on);
    programmatic_ = false;
    if (ColumnCount() > 0) show_column(1);
}
void ListView::setFullRowSelect(bool on) {
    full_row_ = on;
    tree(widget())->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}
void ListView::setRepeatingColumn(int column) {
    if (model_->count() > 0) return;  // rows held already keep their form
    model_->set_repeating(column);
}

void ListView::setKeepsCellImages(bool on) {
    keep_images_ = on;
    for (QStyledItemDelegate* d : widget()->findChildren<QStyledItemDelegate*>())
        if (auto* c = dynamic_cast<CellDelegate*>(d)) {
            c->keep_images = on;
            if (!on) c->painted.clear();
        }
    widget()->update();
}

void ListView::setGridLines(bool on) {
    grid_ = on;
    // a style sheet on the items replaces the style's selection painting, so
    // the selected row's colours are given here too (else white on white);
    // the cells the delegate draws itself take their lines from it too
    const QString line = QStringLiteral("1px solid #%1").arg(cells::kGridColour & 0xffffff, 6, 16, QLatin1Char('0'));
    tree(widget())->setStyleSheet(on ? "QTreeView::item { border-right: " + line + "; border-bottom: " + line + "; }"
                                       "QTreeView::item:selected { background: #3874d8; color: white; }"
                                     : QString());
    for (QStyledItemDelegate* d : widget()->findChildren<QStyledItemDelegate*>())
        if (auto* c = dynamic_cast<CellDelegate*>(d)) c->grid_lines = on;
}

}  // namespace ui

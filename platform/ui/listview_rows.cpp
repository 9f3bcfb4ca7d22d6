// A list view's rows: added (in their place when the list is sorted),
// read, removed, found by their text, and sorted.
#include <QAnyStringView>
#include <QModelIndex>
#include <QString>
#include <QTreeView>
#include <string>
#include <vector>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_model.h"

namespace ui {

ListItem ListView::Add(const std::string& text) { return Add(text, {}); }

ListItem ListView::Add(const std::string& text, const std::vector<std::string>& sub_items) {
    whole();
    if (ColumnCount() > 0 && sub_items.size() >= std::size_t(ColumnCount()))
        rt::raise(rt::ErrInvalidPropertyValue, Name());
    int pos = model_->count();
    if (sorted_ && sort_key_ == 0) {
        QString q = qs(text);
        int lo = 0, hi = pos;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            QAnyStringView m = model_->row(mid)->cell(0, model_->pool());
            bool before = sort_order_ == lvwAscending ? !less_text(q, m) : !less_text(m, q);
            if (before) lo = mid + 1;
            else hi = mid;
        }
        pos = lo;
    }
    programmatic_ = true;
    bool first = model_->count() == 0;
    ListRow* r = model_->insert(pos, text, sub_items);
    programmatic_ = false;
    if (first) select_row(r->pos);  // the first row of a list becomes its selected item
    return ListItem(this, r);
}

ListItem ListView::Item(int index) const {
    whole();
    if (index < 1 || index > model_->count()) rt::raise(35600, "Index out of bounds", name_);
    return ListItem(const_cast<ListView*>(this), model_->row(index - 1));
}
int ListView::Count() const {
    whole();
    return model_->count();
}
void ListView::Remove(int index) {
    whole();
    if (index < 1 || index > model_->count()) rt::raise(35600, "Index out of bounds", name_);
    programmatic_ = true;
    model_->remove(index - 1);
    programmatic_ = false;
}
void ListView::Clear() {
    whole();
    programmatic_ = true;
    model_->clear();
    programmatic_ = false;
}

ListItem ListView::FindItem(const std::string& text, int match) const {
    whole();
    QString q = qs(text);
    for (int i = 0; i < model_->count(); ++i) {
        QAnyStringView s = model_->row(i)->cell(0, model_->pool());
        bool hit = match == lvwPartial ? s.toString().startsWith(q, Qt::CaseInsensitive)
                                       : QAnyStringView::compare(s, q, Qt::CaseInsensitive) == 0;
        if (hit) return ListItem(const_cast<ListView*>(this), model_->row(i));
    }
    return {};
}

void ListView::sort_now() {
    whole();
    auto* t = static_cast<QTreeView*>(widget());
    programmatic_ = true;
    QModelIndex cur = t->currentIndex();
    ListRow* current = cur.isValid() ? model_->row(cur.row()) : nullptr;
    model_->sort(sort_key_, sort_order_ == lvwAscending);
    programmatic_ = false;
    // the current row stays current, and selected
    if (current) select_row(current->pos);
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

}  // namespace ui

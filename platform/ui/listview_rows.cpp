// A list view's rows: added (in their place when the list is sorted),
// read, removed, found by their text, and sorted.
#include <QAnyStringView>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QModelIndex>
#include <QString>
#include <QTreeView>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <string>
#include <vector>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_model.h"

namespace ui {

namespace {
// the slabs waiting for the next list: enough for a list of every document
// of a busy shop (some 300,000 rows) to fill again mostly from memory
// already touched
constexpr std::size_t kMostKept = (16u << 20) / RowArena::kMostSlab;
// (in static memory: a note on the heap made while a long list is held
// would keep the heap's top from going back to the system after it)
unsigned char* g_kept[kMostKept];
std::size_t g_kept_count = 0;
}  // namespace

unsigned char* new_slab() {
    if (g_kept_count > 0) {
        unsigned char* slab = g_kept[--g_kept_count];
        ASAN_UNPOISON_MEMORY_REGION(slab, RowArena::kMostSlab);
        return slab;
    }
    void* at = ::mmap(nullptr, RowArena::kMostSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : static_cast<unsigned char*>(at);
}

namespace {
// Slabs no list took again within this time go back to the system: a
// program left idle after a long list holds no more than it uses.
constexpr int kKeepForMs = 30000;

void give_back_later() {
    if (!QCoreApplication::instance()) return;  // the program ends
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kKeepForMs);
        QObject::connect(timer, &QTimer::timeout, [] { give_back_kept_slabs(); });
    }
    timer->start();
}
}  // namespace

void keep_slab(unsigned char* slab) {
    if (g_kept_count < kMostKept) {
        // (a kept slab is no list's: a checked build stops at any use of it)
        ASAN_POISON_MEMORY_REGION(slab, RowArena::kMostSlab);
        g_kept[g_kept_count++] = slab;
        give_back_later();
    } else {
        ::munmap(slab, RowArena::kMostSlab);
    }
}

void give_back_kept_slabs() {
    while (g_kept_count > 0) {
        unsigned char* slab = g_kept[--g_kept_count];
        ASAN_UNPOISON_MEMORY_REGION(slab, RowArena::kMostSlab);
        ::munmap(slab, RowArena::kMostSlab);
    }
}

std::size_t kept_slab_bytes() { return g_kept_count * RowArena::kMostSlab; }

ListItem ListView::Add(const std::string& text) { return Add(text, {}); }

ListItem ListView::Add(const std::string& text, const std::vector<std::string>& sub_items) {
    return add_row(text, sub_items.data(), sub_items.size());
}

ListItem ListView::AddRow(const std::vector<std::string>& cells) {
    if (cells.empty()) return add_row(std::string(), nullptr, 0);
    return add_row(cells[0], cells.data() + 1, cells.size() - 1);
}

void ListView::AddRows(const std::vector<std::string>* rows, std::size_t n) {
    // the view is told of the rows together, however the adding ends
    struct TellHeld {
        ListModel* model;
        ~TellHeld() { model->tell_held(); }
    } tell{model_};
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<std::string>& cells = rows[i];
        if (cells.empty()) add_row(std::string(), nullptr, 0, true);
        else add_row(cells[0], cells.data() + 1, cells.size() - 1, true);
    }
}

ListItem ListView::add_row(const std::string& text, const std::string* sub_items, std::size_t n_sub, bool hold) {
    whole();
    if (ColumnCount() > 0 && n_sub >= std::size_t(ColumnCount())) rt::raise(rt::ErrInvalidPropertyValue, Name());
    ++revision_;
    int pos = model_->count();
    if (sorted_ && sort_key_ == 0) {
        QString q = qs(text);
        std::string room;
        int lo = 0, hi = pos;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            QAnyStringView m = model_->row(mid)->cell(0, model_->pool(), room);
            bool before = sort_order_ == lvwAscending ? !less_text(q, m) : !less_text(m, q);
            if (before) lo = mid + 1;
            else hi = mid;
        }
        pos = lo;
    }
    programmatic_ = true;
    bool first = model_->count() == 0;
    ListRow* r = model_->insert(pos, text, sub_items, n_sub, hold);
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
unsigned ListView::Revision() const {
    whole();
    return revision_;
}
void ListView::Remove(int index) {
    whole();
    if (index < 1 || index > model_->count()) rt::raise(35600, "Index out of bounds", name_);
    ++revision_;
    programmatic_ = true;
    model_->remove(index - 1);
    programmatic_ = false;
}
void ListView::Clear() {
    whole();
    ++revision_;
    programmatic_ = true;
    model_->clear();
    programmatic_ = false;
}

ListItem ListView::FindItem(const std::string& text, int match) const {
    whole();
    QString q = qs(text);
    std::string room;
    for (int i = 0; i < model_->count(); ++i) {
        QAnyStringView s = model_->row(i)->cell(0, model_->pool(), room);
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
    ++revision_;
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

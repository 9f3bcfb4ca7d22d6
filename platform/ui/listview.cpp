// The list view in report mode: a table model of compact rows under a
// QTreeView with rows of one line.
#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <unordered_map>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>

#include "platform/rt/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/list_cells.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

namespace ui {

// What few rows have: colours and alignments of their own.
struct RowExtra {
    std::vector<std::optional<int>> colours;  // per column
    std::vector<int> aligns;   // per column; 0: the column's
};

// Where a list's rows and their blocks are put as the rows come into the
// list: one after the other in slabs, so that a long list does not pay a
// memory allocation's bookkeeping and rounding (8 to 24 bytes) twice for
// every row. A row removed, or a block given up, stays in its slab until
// the list is emptied.
class RowArena {
public:
    // `n` bytes starting on a multiple of `align` (blocks on an even
    // address, as UTF-16 texts want).
    unsigned char* take(std::size_t n, std::size_t align = 2) {
        const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
        if (pad <= room_) {
            next_ += pad;
            room_ -= pad;
        }
        n += (align - n % align) % align;
        if (n > room_) {
            const std::size_t size = 
                std::max(n, std::min<std::size_t>(kMostSlab, kFirstSlab << std::min<std::size_t>(slabs_.size(), 16)));
            slabs_.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[size]));  // not cleared: untouched until used
            next_ = slabs_.back().get();
            room_ = size;
        }
        unsigned char* at = next_;
        next_ += n;
        room_ -= n;
        return at;
    }
    void clear() {
        slabs_.clear();
        next_ = nullptr;
        room_ = 0;
    }

private:
    // slabs stay small enough to come from the heap, not mapped apart: the
    // memory of a list emptied serves the next list without being touched
    // anew (a page touched the first time costs more than the row put in it)
    static constexpr std::size_t kFirstSlab = 1024, kMostSlab = 64 * 1024;
    std::vector<std::unique_ptr<unsigned char[]>> slabs_;
    unsigned char* next_ = nullptr;
    std::size_t room_ = 0;
};

// The texts a list holds once for all its rows: those of the columns whose
// texts repeat from row to row (a date, a party's name). A row of plain
// ASCII keeps, for such a cell, the two bytes of its text's number here.
struct CellPool {
    std::uint64_t columns = 0;  // the columns whose texts are held here (the first 64)
    std::vector<std::string> texts;
    std::unordered_map<std::string, quint16> numbers;

    bool holds(int c) const { return c >= 0 && c < 64 && (columns >> c & 1u); }
    // The number of a text, given it now where it has none; none when the
    // pool is full.
    std::optional<quint16> number(const std::string& t) {
        if (auto it = numbers.find(t); it != numbers.end()) return it->second;
        if (texts.size() >= 0xffff) return std::nullopt;
        texts.push_back(t);
        return numbers.emplace(t, quint16(texts.size() - 1)).first->second;
    }
    void clear() {
        texts.clear();
        numbers.clear();
    }
};

// A row of a list. A long list holds hundreds of thousands of rows, so a
// row is its position, its flags and one block with the ends of its cells
// followed by their texts, one after the other: one byte a character when
// every character of the row is Latin-1 (the usual case), else UTF-16; the
// ends take one, two or four bytes each, as the row's length needs. Cells
// after the last given one are not held; a second cell the same as the first
// is held once (Twin); a cell of a column whose texts repeat is the number
// of its text in the list's pool (Pooled). The few rows with colours or
// alignments of their own hold them apart, with the pointer to their block,
// so that a row is 16 bytes besides its block.
struct ListRow {
    static constexpr quint32 kSet = 0x80000000u;  // (in `fill`'s ends) the cell was given a text
    enum : quint8 { Checked = 1, Bold = 2, Narrow = 4, InArena = 8, HasExtra = 16, Pooled = 32, Twin = 64 };
    int pos = 0;          // the row's place in the list (kept up to date)
    quint16 n = 0;        // cells held
    quint8 flags = 0;
    quint8 width = 4;     // bytes of a cell's end

    ListRow() = default;
    ListRow(const ListRow&) = delete;
    ListRow& operator=(const ListRow&) = delete;
    ~ListRow() {
        free_block();
        if (flags & HasExtra) delete static_cast<Apart*>(data_);
    }
    void free_block() {
        if (!(flags & InArena)) std::free(block());
    }
    const unsigned char* block() const { return flags & HasExtra ? static_cast<Apart*>(data_)->block : static_cast<unsigned char*>(data_); }
    unsigned char* block() { return flags & HasExtra ? static_cast<Apart*>(data_)->block : static_cast<unsigned char*>(data_); }

private:
    // what a row with colours or alignments of its own holds apart
    struct Apart {
        unsigned char* block;
        RowExtra extra;
    };
    void set_block(unsigned char* b) {
        if (flags & HasExtra) static_cast<Apart*>(data_)->block = b;
        else data_ = b;
    }
    const RowExtra* extra() const { return flags & HasExtra ? &static_cast<const Apart*>(data_)->extra : nullptr; }
    void* data_ = nullptr;  // the block, or (HasExtra) the Apart holding it

public:

    // A cell's end as `fill` was given it (| kSet when given a text).
    quint32 stored_end(int c) const {
        switch (width) {
        case 1: return block()[c] & 0x80u ? (block()[c] & 0x7fu) | kSet : block()[c];
        case 2: {
            quint16 v;
            std::memcpy(&v, block() + 2 * c, 2);
            return v & 0x8000u ? (v & 0x7fffu) | kSet : v;
        }
        default: {
            quint32 v;
            std::memcpy(&v, block() + 4 * c, 4);
            return v;
        }
        }
    }
    qsizetype end(int c) const { return qsizetype(stored_end(c) & ~kSet); }
    bool set(int c) const { return c >= 0 && c < n && (stored_end(c) & kSet); }
    // The text of a cell held in the list's pool, or none.
    const std::string* pooled(int c, const CellPool& pool) const {
        if (!(flags & Pooled) || !pool.holds(c) || c >= n) return nullptr;
        const qsizetype from = c == 0 ? 0 : end(c - 1);
        if (end(c) - from != 2) return nullptr;  // an empty cell is held as itself
        const unsigned char* at = block() + std::size_t(n) * width + from;
        const std::size_t number = std::size_t(at[0]) | std::size_t(at[1]) << 8;
        return number < pool.texts.size() ? &pool.texts[number] : nullptr;
    }
    // The text of a cell; empty when never set.
    QAnyStringView cell(int c, const CellPool& pool) const {
        if (c == 1 && (flags & Twin)) c = 0;
        if (c < 0 || c >= n) return {};
        if (const std::string* t = pooled(c, pool)) return QLatin1StringView(t->data(), qsizetype(t->size()));
        qsizetype from = c == 0 ? 0 : end(c - 1);
        const unsigned char* chars = block() + std::size_t(n) * width;
        if (flags & Narrow) return QLatin1StringView(reinterpret_cast<const char*>(chars) + from, end(c) - from);
        return QStringView(reinterpret_cast<const QChar*>(chars) + from, end(c) - from);
    }
    // The text of a cell in UTF-8, as the windows take it: a cell of plain
    // ASCII in a row of one byte a character is its bytes as they are (a
    // cart's totals read every line's cells at every line added).
    std::string utf8(int c, const CellPool& pool) const {
        if (c == 1 && (flags & Twin)) c = 0;
        if (c < 0 || c >= n) return {};
        if (const std::string* t = pooled(c, pool)) return *t;
        if (flags & Narrow) {
            const qsizetype from = c == 0 ? 0 : end(c - 1);
            const char* chars = reinterpret_cast<const char*>(block() + std::size_t(n) * width) + from;
            const std::size_t size = std::size_t(end(c) - from);
            if (std::all_of(chars, chars + size, [](char ch) { return (static_cast<unsigned char>(ch) & 0x80) == 0; }))
                return std::string(chars, size);
        }
        return cell(c, pool).toString().toStdString();
    }
    // The cells from their texts, one after the other in `text`, with their
    // ends (| kSet); the block in `arena` when one is given.
    void fill(QStringView text, const quint32* ends, int cells, RowArena* arena = nullptr) {
        const bool narrow = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 256; });
        const std::size_t chars = std::size_t(text.size()) * (narrow ? 1 : sizeof(QChar));
        const quint8 w = text.size() < 0x80 ? 1 : text.size() < 0x8000 ? 2 : 4;
        const std::size_t size = std::size_t(cells) * w + chars;
        auto* b = arena ? arena->take(size) : static_cast<unsigned char*>(std::malloc(size));
        if (!b) throw std::bad_alloc();
        put_ends(b, ends, cells, w);
        unsigned char* to = b + std::size_t(cells) * w;
        if (narrow) {
            for (QChar ch : text) *to++ = static_cast<unsigned char>(ch.unicode());
        } else {
            std::memcpy(to, text.data(), chars);
        }
        free_block();
        set_block(b);
        width = w;
        n = quint16(cells);
        flags = narrow ? quint8(flags | Narrow) : quint8(flags & ~Narrow);
        flags = arena ? quint8(flags | InArena) : quint8(flags & ~InArena);
        flags = quint8(flags & ~(Pooled | Twin));  // every cell held as its text
    }
    // The same from texts of one byte a character (Latin-1), as they are.
    void fill_narrow(std::string_view text, const quint32* ends, int cells, RowArena& arena) {
        const quint8 w = text.size() < 0x80 ? 1 : text.size() < 0x8000 ? 2 : 4;
        unsigned char* b = arena.take(std::size_t(cells) * w + text.size());
        put_ends(b, ends, cells, w);
        if (!text.empty()) std::memcpy(b + std::size_t(cells) * w, text.data(), text.size());
        free_block();
        set_block(b);
        width = w;
        n = quint16(cells);
        flags = quint8((flags & ~(Pooled | Twin)) | Narrow | InArena);
    }
    static void put_ends(unsigned char* b, const quint32* ends, int cells, quint8 w) {
        for (int c = 0; c < cells; ++c) {
            const quint32 e = ends[c] & ~kSet;
            const bool given = ends[c] & kSet;
            if (w == 1) {
                b[c] = static_cast<unsigned char>(e | (given ? 0x80u : 0u));
            } else if (w == 2) {
                const quint16 v = quint16(e | (given ? 0x8000u : 0u));
                std::memcpy(b + 2 * c, &v, 2);
            } else {
                std::memcpy(b + 4 * c, &ends[c], 4);
            }
        }
    }
    // A cell's text set or changed; false when it is as it was.
    bool set_cell(int c, const QString& t, const CellPool& pool) {
        if (c < n && set(c) && QAnyStringView::equal(cell(c, pool), t)) return false;
        int cells = std::max<int>(n, c + 1);
        QString text;
        std::vector<quint32> ends(std::size_t(cells), 0);
        text.reserve((n > 0 ? end(n - 1) : 0) + t.size());
        for (int i = 0; i < cells; ++i) {
            bool given = i == c || set(i);
            if (i == c) text += t;
            else text += cell(i, pool).toString();
            ends[std::size_t(i)] = quint32(text.size()) | (given ? kSet : 0);
        }
        fill(text, ends.data(), cells);
        return true;
    }
    std::optional<int> colour(int c) const {
        const RowExtra* extra = this->extra();
        if (!extra || c < 0 || std::size_t(c) >= extra->colours.size()) return std::nullopt;
        return extra->colours[std::size_t(c)];
    }
    int align(int c) const {
        const RowExtra* extra = this->extra();
        if (!extra || c < 0 || std::size_t(c) >= extra->aligns.size()) return 0;
        return extra->aligns[std::size_t(c)];
    }
    RowExtra& more() {
        if (!(flags & HasExtra)) {
            data_ = new Apart{static_cast<unsigned char*>(data_), {}};
            flags = quint8(flags | HasExtra);
        }
        return static_cast<Apart*>(data_)->extra;
    }
};
static_assert(sizeof(ListRow) == 16, "a long list holds hundreds of thousands of rows");

namespace {
bool less_text(QAnyStringView a, QAnyStringView b) { return QAnyStringView::compare(a, b, Qt::CaseInsensitive) < 0; }
// A text read from the database, at the end of `to` (most are plain ASCII:
// widened in place, without a string of their own).
void append_utf8(QString& to, const std::string& t) {
    bool ascii = std::all_of(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (!ascii) {
        to += QString::fromUtf8(t.data(), qsizetype(t.size()));
        return;
    }
    qsizetype at = to.size();
    to.resize(at + qsizetype(t.size()));
    QChar* d = to.data() + at;
    for (char c : t) *d++ = QLatin1Char(c);
}
}  // namespace

// The rows and the column headers of a list.
class ListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    ~ListModel() override {
        for (ListRow* r : rows_) r->~ListRow();
    }
    std::function<void(ListRow*)> user_checked;  // the user ticked or unticked a row
    bool checkable = false;

    // The view is told of the first rows of a long list at once and of the
    // rest as it scrolls to them: it keeps an item of its own for every row
    // it knows, and a list filled row by row is not laid out again for each.
    static constexpr int kFirstShown = 1000, kMoreShown = 1000;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shown_; }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && std::size_t(shown_) < rows_.size();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!parent.isValid()) show_to(std::min<int>(count(), shown_ + kMoreShown) - 1);
    }
    // The view knows the rows up to `row`.
    void show_to(int row) {
        row = std::min(row, count() - 1);
        if (row < shown_) return;
        beginInsertRows({}, shown_, row);
        shown_ = row + 1;
        endInsertRows();
    }
    bool known(const ListRow* r) const { return r->pos < shown_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || std::size_t(i.row()) >= rows_.size()) return {};
        const ListRow* r = rows_[std::size_t(i.row())];
        int c = i.column();
        switch (role) {
        case Qt::DisplayRole: case Qt::EditRole:
            if (!r->set(c)) return {};
            return r->cell(c, pool_).toString();
        case Qt::TextAlignmentRole: {
            // a cell without an alignment of its own shows its column's
            if (int own = r->align(c)) return QVariant::fromValue(Qt::Alignment(own));
            if (c > 0 && std::size_t(c) < columns_.size() && (columns_[std::size_t(c)].align & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
                return QVariant::fromValue(columns_[std::size_t(c)].align);
            return {};
        }
        case Qt::ForegroundRole: {
            std::optional<int> colour = r->colour(c);
            if (!colour) return {};
            return QBrush(qcolour(*colour));
        }
        case Qt::FontRole: {
            if (!(r->flags & ListRow::Bold)) return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::CheckStateRole:
            if (c != 0 || !checkable) return {};
            return (r->flags & ListRow::Checked) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (!i.isValid() || std::size_t(i.row()) >= rows_.size()) return false;
        ListRow* r = rows_[std::size_t(i.row())];
        if (role == Qt::CheckStateRole && i.column() == 0 && checkable) {
            set_checked(r, v.toInt() == Qt::Checked);
            if (user_checked) user_checked(r);
            return true;
        }
        if (role == Qt::TextAlignmentRole) {  // a cell's own alignment
            auto& a = r->more().aligns;
            if (a.size() <= std::size_t(i.column())) a.resize(std::size_t(i.column()) + 1, 0);
            int given = !v.isValid() ? 0
                        : v.metaType() == QMetaType::fromType<Qt::Alignment>() ? int(v.value<Qt::Alignment>()) : v.toInt();
            a[std::size_t(i.column())] = given;
            emit dataChanged(i, i, {Qt::TextAlignmentRole});
            return true;
        }
        return false;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        if (checkable && i.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || std::size_t(section) >= columns_.size()) return {};
        if (role == Qt::DisplayRole) {
            const Column& c = columns_[std::size_t(section)];
            return c.shown.isEmpty() ? c.text : c.shown;
        }
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[std::size_t(section)].align);
        return {};
    }

    // ---- columns
    void add_column(const QString& text, Qt::Alignment align) {
        int n = int(columns_.size());
        beginInsertColumns({}, n, n);
        columns_.push_back({text, {}, align});
        endInsertColumns();
    }
    void clear_columns() {
        if (columns_.empty()) return;
        beginRemoveColumns({}, 0, int(columns_.size()) - 1);
        columns_.clear();
        endRemoveColumns();
    }
    QString column_text(int c) const { return columns_[std::size_t(c)].text; }
    // The header of column `c` shown on the lines of `shown` (empty: as it is).
    void set_shown_header(int c, const QString& shown) {
        if (c < 0 || std::size_t(c) >= columns_.size() || columns_[std::size_t(c)].shown == shown) return;
        columns_[std::size_t(c)].shown = shown;
        emit headerDataChanged(Qt::Horizontal, c, c);
    }

    // ---- rows
    int count() const { return int(rows_.size()); }
    ListRow* row(int i) const { return rows_[std::size_t(i)]; }
    // A new row made from its cells, in the list at `pos`.
    ListRow* insert(int pos, const std::string& first, const std::vector<std::string>& rest) {
        // the texts are gathered in one buffer kept between rows, then copied
        // into the row's own block at their size
        // (texts of plain ASCII, the usual case, are copied as they are)
        static thread_local QString text;
        static thread_local std::string bytes;
        static thread_local std::vector<quint32> ends;
        int cells = int(rest.size()) + 1;
        auto cell = [&](int c) -> const std::string& { return c == 0 ? first : rest[std::size_t(c - 1)]; };
        // the cells after the last given one are not held: they read empty
        while (cells > 1 && cell(cells - 1).empty()) --cells;
        bool ascii = true;
        for (int c = 0; c < cells && ascii; ++c)
            for (char ch : cell(c))
                if (static_cast<unsigned char>(ch) & 0x80) {
                    ascii = false;
                    break;
                }
        ends.assign(std::size_t(cells), 0);
        quint8 kept = 0;  // the row's Twin and Pooled
        if (ascii) {
            // a second cell the same as the first is held once; the texts
            // of a repeating column by their numbers in the pool, where the
            // pool has room for every one of the row
            if (cells > 1 && !first.empty() && cell(1) == first) kept |= ListRow::Twin;
            bool pooled = pool_.columns != 0;
            static thread_local std::vector<quint16> numbers;
            numbers.assign(std::size_t(cells), 0);
            for (int c = 0; c < cells && pooled; ++c)
                if (pool_.holds(c) && !cell(c).empty()) {
                    if (const auto number = pool_.number(cell(c))) numbers[std::size_t(c)] = *number;
                    else pooled = false;
                }
            if (pooled) kept |= ListRow::Pooled;
            bytes.clear();
            for (int c = 0; c < cells; ++c) {
                const std::string& t = cell(c);
                if (c == 1 && (kept & ListRow::Twin)) {
                    // held once, as the first
                } else if (pooled && pool_.holds(c) && !t.empty()) {
                    bytes += char(numbers[std::size_t(c)] & 0xff);
                    bytes += char(numbers[std::size_t(c)] >> 8);
                } else {
                    bytes += t;
                }
                ends[std::size_t(c)] = quint32(bytes.size()) | (c == 0 || !t.empty() ? ListRow::kSet : 0);
            }
        } else {
            text.resize(0);
            for (int c = 0; c < cells; ++c) {
                const std::string& t = cell(c);
                if (!t.empty()) append_utf8(text, t);
                ends[std::size_t(c)] = quint32(text.size()) | (c == 0 || !t.empty() ? ListRow::kSet : 0);
            }
        }
        ListRow* r = new (rows_room_.take(sizeof(ListRow), alignof(ListRow))) ListRow;
        try {
            if (ascii) r->fill_narrow(bytes, ends.data(), cells, blocks_);
            else r->fill(text, ends.data(), cells, &blocks_);
            r->flags = quint8(r->flags | kept);
        } catch (...) {
            r->~ListRow();
            throw;
        }
        if (text.capacity() > 4096) text.squeeze();
        if (bytes.capacity() > 8192) std::string().swap(bytes);
        // a row among the rows the view knows, or one of a list's first rows,
        // is told at once; a row after them when the view comes to it
        const bool tell = pos < shown_ || (pos == shown_ && shown_ < kFirstShown);
        if (tell) beginInsertRows({}, pos, pos);
        try {
            rows_.insert(rows_.begin() + pos, r);
        } catch (...) {
            r->~ListRow();
            throw;
        }
        renumber(pos);
        if (tell) {
            ++shown_;
            endInsertRows();
        }
        return r;
    }
    void remove(int pos) {
        const bool tell = pos < shown_;
        if (tell) beginRemoveRows({}, pos, pos);
        ListRow* r = rows_[std::size_t(pos)];
        rows_.erase(rows_.begin() + pos);
        renumber(pos);
        if (tell) {
            --shown_;
            endRemoveRows();
        }
        r->~ListRow();
    }
    void clear() {
        beginResetModel();
        for (ListRow* r : rows_) r->~ListRow();
        std::vector<ListRow*>().swap(rows_);
        blocks_.clear();
        rows_room_.clear();
        pool_.clear();
        shown_ = 0;
        endResetModel();
    }
    void changed(ListRow* r, int c, QList<int> roles) {
        if (!known(r)) return;
        QModelIndex i = index(r->pos, c);
        emit dataChanged(i, i, roles);
    }
    void changed_row(ListRow* r, QList<int> roles) {
        if (columns_.empty() || !known(r)) return;
        emit dataChanged(index(r->pos, 0), index(r->pos, int(columns_.size()) - 1), roles);
    }
    void set_text(ListRow* r, int c, const QString& t) {
        if (r->set_cell(c, t, pool_)) changed(r, c, {Qt::DisplayRole, Qt::EditRole});
    }
    void set_checked(ListRow* r, bool on) {
        quint8 f = on ? quint8(r->flags | ListRow::Checked) : quint8(r->flags & ~ListRow::Checked);
        if (f == r->flags) return;
        r->flags = f;
        changed(r, 0, {Qt::CheckStateRole});
    }
    void set_checkable(bool on) {
        checkable = on;
        for (ListRow* r : rows_) r->flags &= quint8(~ListRow::Checked);
        if (shown_ > 0 && !columns_.empty()) emit dataChanged(index(0, 0), index(shown_ - 1, 0), {Qt::CheckStateRole});
    }
    // The rows in the order of a column's texts, ignoring case; rows of
    // equal texts keep their order. Selection and current row follow their rows.
    void sort(int column, bool ascending) {
        std::vector<ListRow*> sorted = rows_;
        const CellPool& pool = pool_;
        std::stable_sort(sorted.begin(), sorted.end(), [column, ascending, &pool](const ListRow* a, const ListRow* b) {
            return ascending ? less_text(a->cell(column, pool), b->cell(column, pool))
                             : less_text(b->cell(column, pool), a->cell(column, pool));
        });
        // the rows the view holds on to (selection, current row) stay among
        // the rows it knows
        int last_held = -1;
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->pos = int(i);
        for (const QModelIndex& i : persistentIndexList())
            if (i.isValid()) last_held = std::max(last_held, rows_[std::size_t(i.row())]->pos);
        renumber(0);
        show_to(last_held);
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QModelIndexList from = persistentIndexList();
        std::vector<std::pair<ListRow*, int>> held;
        held.reserve(std::size_t(from.size()));
        for (const QModelIndex& i : from) held.emplace_back(i.isValid() ? rows_[std::size_t(i.row())] : nullptr, i.column());
        rows_.swap(sorted);
        renumber(0);
        QModelIndexList to;
        to.reserve(from.size());
        for (const auto& [r, c] : held) to.append(r ? index(r->pos, c) : QModelIndex());
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    const CellPool& pool() const { return pool_; }
    // The texts of column `c` held once for all rows (rows come in after).
    void set_repeating(int c) {
        if (c >= 0 && c < 64) pool_.columns |= std::uint64_t(1) << c;
    }

private:
    void renumber(int from) {
        for (std::size_t i = std::size_t(from); i < rows_.size(); ++i) rows_[i]->pos = int(i);
    }
    struct Column {
        QString text;
        QString shown;  // the text broken into lines; empty: shown as it is
        Qt::Alignment align;
    };
    std::vector<Column> columns_;
    RowArena rows_room_, blocks_;  // the rows and their blocks as they came in
    CellPool pool_;                // the texts of repeating columns
    std::vector<ListRow*> rows_;
    int shown_ = 0;  // the rows the view knows: the first ones
};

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
    model_->user_checked = [this](ListRow* r) {
        if (programmatic_ || !checkboxes_) return;
        fire(ev_ItemCheck, ListItem(this, r));
    };
    QObject::connect(t, &QAbstractItemView::clicked, bridge_.get(), [this](const QModelIndex& i) {
        if (!i.isValid()) return;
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
                     [this](int col) { fire(ev_ColumnClick, col + 1); });
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, bridge_.get(),
                     [this](const QModelIndex& i, const QModelIndex&) {
        if (programmatic_ || !i.isValid()) return;
        // a row reached with the arrow keys is clicked, as a mouse click would
        if (QApplication::mouseButtons() == Qt::NoButton) fire(ev_ItemClick, ListItem(this, model_->row(i.row())));
    });
}

namespace {
// The lists whose fill goes on (test mode: run_idle ends them).
std::vector<ListView*>& filling_lists() {
    static std::vector<ListView*> lists;
    return lists;
}
void forget_filling(ListView* lv) {
    auto& l = filling_lists();
    l.erase(std::remove(l.begin(), l.end(), lv), l.end());
}
}  // namespace

namespace {
bool g_fill_from_event_loop = false;
}  // namespace

void fill_lists_from_event_loop_in_test_mode(bool on) { g_fill_from_event_loop = on; }

void finish_list_fills() {
    while (!filling_lists().empty()) filling_lists().front()->finish_fill();
}

ListView::~ListView() { forget_filling(this); }

void ListView::fill_later(std::function<bool()> step) {
    finish_fill();
    filler_ = std::move(step);
    ++fill_generation_;
    if (test_mode() && !g_fill_from_event_loop) {
        forget_filling(this);
        filling_lists().push_back(this);
        return;
    }
    // a step at a time from the event loop, so the window answers (and
    // paints its first rows) meanwhile
    fill_on(fill_generation_);
}

void ListView::fill_on(unsigned generation) {
    QTimer::singleShot(0, widget(), [this, generation] {
        if (generation != fill_generation_ || !filler_ || in_fill_) return;
        if (fill_step()) fill_on(generation);
    });
}

bool ListView::fill_step() {
    if (form_ && form_->IsUnloaded()) {  // the window is closing: its list is not filled for nobody
        filler_ = nullptr;
        forget_filling(this);
        return false;
    }
    // the step runs from a copy: it may set a new fill in place of its own
    const std::function<bool()> step = filler_;
    const unsigned generation = fill_generation_;
    bool more = false;
    in_fill_ = true;
    try {
        run_handler([&] { more = step(); });
    } catch (...) {  // the program ends
        in_fill_ = false;
        if (generation == fill_generation_) {
            filler_ = nullptr;
            forget_filling(this);
        }
        throw;
    }
    in_fill_ = false;
    if (generation != fill_generation_) return bool(filler_);  // a new fill took its place
    if (!more) {
        filler_ = nullptr;
        forget_filling(this);
    }
    return more;
}

void ListView::finish_fill() {
    if (in_fill_) return;
    while (filler_ && fill_step()) {
    }
}

void ListView::whole() const {
    if (filler_ && !in_fill_) const_cast<ListView*>(this)->finish_fill();
}

void ListView::AddColumn(const std::string& header, float width, int alignment) {
    int n = model_->columnCount();
    Qt::Alignment a = alignment == lvwColumnRight ? Qt::AlignRight : alignment == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    widths_.push_back(width);
    aligns_.push_back(alignment);
    fitting_ = true;  // the new column is not fitted before it has its width
    model_->add_column(qs(header), a | Qt::AlignVCenter);
    fitting_ = false;
    setColumnWidth(n + 1, width);
}
void ListView::ClearColumns() {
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
    QModelIndex i = model_->index(row, 0);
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
    // the selected row's colours are given here too (else white on white)
    tree(widget())->setStyleSheet(
        on ? "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
             "QTreeView::item:selected { background: #3874d8; color: white; }"
           : "");
}

void ListView::sort_now() {
    whole();
    auto* t = tree(widget());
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

void ListView::key_edit(int code, int ascii, int) {
    whole();
    auto* t = tree(widget());
    int n = model_->count();
    if (n == 0) return;
    int cur = t->currentIndex().isValid() ? t->currentIndex().row() : -1;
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
        select_row(to);
        fire(ev_ItemClick, ListItem(this, model_->row(to)));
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
    whole();
    if (column < 1 || column > ColumnCount()) rt::raise(35600, "Index out of bounds", name_);
    fire(ev_ColumnClick, column);
}

}  // namespace ui

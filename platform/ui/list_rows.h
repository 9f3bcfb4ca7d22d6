#pragma once
// The rows of a list view (listview.cpp), held compactly: where their
// blocks are put, the texts of repeating columns held once, the row itself
// and its cells. Inside platform/ui only.
#include <QAnyStringView>
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

// What few rows have: colours and alignments of their own.
struct RowExtra {
    std::vector<std::optional<int>> colours;  // per column
    std::vector<int> aligns;   // per column; 0: the column's
};

// The full-sized slabs of a list's rows (RowArena): mapped apart from the
// heap, and kept, up to a bound, for the next list when a list is emptied or
// closed. Memory the program has touched before costs a row nothing more;
// fresh memory costs the system a page fault every few rows. Mapped apart,
// the slabs kept never hold the heap's freed memory from going back.
// `new_slab` gives a kept slab, else a new one (null when the system has
// none); `keep_slab` keeps it or gives it back to the system. Kept slabs
// no list takes again go back after a while, or at `give_back_kept_slabs`.
// GUI thread only, as the lists are.
unsigned char* new_slab();
void keep_slab(unsigned char* slab);
void give_back_kept_slabs();
std::size_t kept_slab_bytes();  // what waits now

// Where a list's rows and their blocks are put as the rows come into the
// list: one after the other in slabs, so that a long list does not pay a
// memory allocation's bookkeeping and rounding (8 to 24 bytes) twice for
// every row. A row removed, or a block given up, stays in its slab until
// the list is emptied.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena() { clear(); }

    // a list's first slabs small, then growing to the full size
    static constexpr std::size_t kFirstSlab = 1024, kMostSlab = 64 * 1024;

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
            // (room noted first: the slab is never lost to a full vector)
            if (slabs_.size() == slabs_.capacity()) slabs_.reserve(slabs_.size() * 2 + 8);
            unsigned char* slab = size == kMostSlab ? new_slab() : nullptr;
            const bool mapped = slab != nullptr;
            if (!slab) slab = new unsigned char[size];  // not cleared: untouched until used
            slabs_.push_back({slab, mapped});
            next_ = slab;
            room_ = size;
        }
        unsigned char* at = next_;
        next_ += n;
        room_ -= n;
        return at;
    }
    void clear() {
        for (const Slab& s : slabs_) {
            if (s.mapped) keep_slab(s.at);
            else delete[] s.at;
        }
        slabs_.clear();
        next_ = nullptr;
        room_ = 0;
    }

private:
    struct Slab {
        unsigned char* at;
        bool mapped;  // a full-sized slab from new_slab
    };
    std::vector<Slab> slabs_;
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
    // by column: the numbers of the texts it brought last, the latest
    // first (a list in date order brings a day's date on row after row, a
    // shop's walk-in customer on most of them)
    struct Recent {
        std::array<quint16, 4> numbers{};
        quint8 size = 0;
    };
    std::vector<Recent> recent;

    bool holds(int c) const { return c >= 0 && c < 64 && (columns >> c & 1u); }
    // The number of a text of column `c`, given it now where it has none;
    // none when the pool is full.
    std::optional<quint16> number(int c, const std::string& t) {
        Recent* r = c >= 0 && c < 64 ? &recent_of(std::size_t(c)) : nullptr;
        if (r)
            for (quint8 i = 0; i < r->size; ++i)
                if (texts[r->numbers[i]] == t) {
                    std::swap(r->numbers[0], r->numbers[i]);
                    return r->numbers[0];
                }
        quint16 n;
        if (auto it = numbers.find(t); it != numbers.end()) {
            n = it->second;
        } else {
            if (texts.size() >= 0xffff) return std::nullopt;
            texts.push_back(t);
            n = numbers.emplace(t, quint16(texts.size() - 1)).first->second;
        }
        if (r) {
            if (r->size < r->numbers.size()) ++r->size;
            std::copy_backward(r->numbers.begin(), r->numbers.begin() + r->size - 1, r->numbers.begin() + r->size);
            r->numbers[0] = n;
        }
        return n;
    }
    void clear() {
        texts.clear();
        numbers.clear();
        recent.clear();
    }

private:
    Recent& recent_of(std::size_t c) {
        if (recent.size() <= c) recent.resize(c + 1);
        return recent[c];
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
    // The same from texts of one byte a character (Latin-1): `size` bytes,
    // which `write` puts where it is given.
    template <class Write>
    void fill_narrow(std::size_t size, const quint32* ends, int cells, RowArena& arena, const Write& write) {
        const quint8 w = size < 0x80 ? 1 : size < 0x8000 ? 2 : 4;
        unsigned char* b = arena.take(std::size_t(cells) * w + size);
        put_ends(b, ends, cells, w);
        write(b + std::size_t(cells) * w);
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

inline bool less_text(QAnyStringView a, QAnyStringView b) { return QAnyStringView::compare(a, b, Qt::CaseInsensitive) < 0; }
// A text read from the database, at the end of `to` (most are plain ASCII:
// widened in place, without a string of their own).
inline void append_utf8(QString& to, const std::string& t) {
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

}  // namespace ui

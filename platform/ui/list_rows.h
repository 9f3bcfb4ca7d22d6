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

// Where a list's rows, each with its block after it, are put as the rows
// come into the list: one after the other in slabs, so that a long list
// does not pay a memory allocation's bookkeeping and rounding (8 to 24
// bytes) for every row. A row is found again by its handle, 4 bytes (its
// slab and its place there), which the list keeps in its order instead of
// an address of 8. A row removed stays in its slab until the list is
// emptied.
class RowArena {
public:
    RowArena() = default;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;
    ~RowArena() { clear(); }

    // a list's first slabs small, then growing to the full size
    static constexpr std::size_t kFirstSlab = 1024, kMostSlab = 64 * 1024;
    // what is taken starts on a multiple of kUnit (a row's alignment)
    static constexpr std::size_t kUnit = 4;

    // `n` bytes, and their handle.
    unsigned char* take(std::size_t n, quint32& handle) {
        n += (kUnit - n % kUnit) % kUnit;
        if (n > room_) {
            const std::size_t size =
                std::max(n, std::min<std::size_t>(kMostSlab, kFirstSlab << std::min<std::size_t>(slabs_.size(), 16)));
            if (slabs_.size() >= kMostSlabs) throw std::bad_alloc();
            // (room noted first: the slab is never lost to a full vector)
            if (slabs_.size() == slabs_.capacity()) slabs_.reserve(slabs_.size() * 2 + 8);
            unsigned char* slab = size == kMostSlab ? new_slab() : nullptr;
            const bool mapped = slab != nullptr;
            if (!slab) slab = new unsigned char[size];  // not cleared: untouched until used
            slabs_.push_back({slab, mapped});
            next_ = slab;
            room_ = size;
        }
        // (a slab larger than kMostSlab holds one thing, at its start)
        const std::size_t offset = std::size_t(next_ - slabs_.back().at) / kUnit;
        handle = quint32((slabs_.size() - 1) << kOffsetBits | offset);
        unsigned char* at = next_;
        next_ += n;
        room_ -= n;
        return at;
    }
    unsigned char* at(quint32 handle) const {
        return slabs_[handle >> kOffsetBits].at + std::size_t(handle & ((1u << kOffsetBits) - 1)) * kUnit;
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
    static constexpr unsigned kOffsetBits = 14;  // kMostSlab / kUnit places
    static constexpr std::size_t kMostSlabs = std::size_t(1) << (32 - kOffsetBits);
    static_assert(kMostSlab / kUnit <= (std::size_t(1) << kOffsetBits));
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

// The characters a row of figures, codes, dates and times is written in:
// such a row holds two of them a byte (Packed).
inline constexpr char kPackedChars[17] = "0123456789 ,.:/-";
// A character's number among kPackedChars, or -1, by the character.
inline constexpr std::array<signed char, 256> kPackedNumbers = [] {
    std::array<signed char, 256> t{};
    for (signed char& v : t) v = -1;
    for (int i = 0; i < 16; ++i) t[static_cast<unsigned char>(kPackedChars[i])] = static_cast<signed char>(i);
    return t;
}();
// Whether every character of `t` is one of kPackedChars.
inline bool packs(const std::string& t) {
    for (char ch : t)
        if (kPackedNumbers[static_cast<unsigned char>(ch)] < 0) return false;
    return true;
}
// Numbers of up to 15 written half a byte each, one after the other.
struct HalfBytes {
    unsigned char* to;
    bool high = false;  // the next goes into the high half of *to
    void put(unsigned number) {
        if (high) *to++ |= static_cast<unsigned char>(number << 4);
        else *to = static_cast<unsigned char>(number);
        high = !high;
    }
    // a number of 16 bits, in four halves, the lowest first
    void put16(quint16 number) {
        if (high) {
            for (int i = 0; i < 4; ++i) put(number >> (4 * i) & 0xfu);
        } else {
            *to++ = static_cast<unsigned char>(number & 0xff);
            *to++ = static_cast<unsigned char>(number >> 8);
        }
    }
    // the characters of a text that packs
    void put(const std::string& t) {
        const auto* c = reinterpret_cast<const unsigned char*>(t.data());
        const auto* end = c + t.size();
        if (c != end && high) put(unsigned(kPackedNumbers[*c++]));
        for (; end - c >= 2; c += 2)
            *to++ = static_cast<unsigned char>(kPackedNumbers[c[0]] | kPackedNumbers[c[1]] << 4);
        if (c != end) put(unsigned(kPackedNumbers[*c]));
    }
};

// A row of a list. A long list holds hundreds of thousands of rows, so a
// row is its position, its flags and one block with the ends of its cells
// followed by their texts, one after the other: half a byte a character
// when each is a digit or one of the few signs figures, dates and times
// are written with (Packed, the usual row of a document list), else one
// byte a character when every character of the row is Latin-1 (Narrow),
// else UTF-16; the ends take one, two or four bytes each, as the row's
// length needs, or half a byte each, the cell's length, where each cell
// is at most 15 characters long and given a text when not empty (the first
// always, and the second of a Twin). Cells after the last given one are not held; a second cell
// the same as the first is held once (Twin); a cell of a column whose
// texts repeat is the number of its text in the list's pool (Pooled). The
// row is 8 bytes and its block follows it in the list's memory (RowArena,
// the room given by `room_for`); a row whose block grew (a cell changed)
// or that has colours or alignments of its own holds them apart (Away),
// with the block, and keeps there only where they are.
struct ListRow {
    static constexpr quint32 kSet = 0x80000000u;  // (in the ends given to a fill) the cell was given a text
    enum : quint8 { Checked = 1, Bold = 2, Narrow = 4, Packed = 8, Away = 16, Pooled = 32, Twin = 64 };
    int pos = 0;          // the row's place in the list (kept up to date)
    quint16 n = 0;        // cells held (0: a new row, its block not yet written)
    quint8 flags = 0;
    quint8 width = 4;     // bytes of a cell's end (0: half a byte, its length)

    // The room a new row takes for a block of `block` bytes after it.
    static std::size_t room_for(std::size_t block) { return sizeof(ListRow) + std::max(block, sizeof(void*)); }
    // The bytes of the block of `cells` cells, their ends `w` wide
    // (end_width), of `units` characters in all (a byte each; packed: half
    // a byte).
    static std::size_t block_bytes(quint8 w, int cells, std::size_t units, bool packed) {
        return ends_bytes(w, cells) + (packed ? (units + 1) / 2 : units);
    }
    // ... of characters of up to 16 bits: a byte each when all are Latin-1.
    static std::size_t block_bytes(const quint32* ends, int cells, QStringView text) {
        const std::size_t units = std::size_t(text.size());
        return ends_bytes(end_width(ends, cells, units, false), cells) + (latin1(text) ? units : units * sizeof(QChar));
    }
    // The width of the ends of cells ending at `ends` (| kSet), `units` in
    // all, the row a Twin or not.
    static quint8 end_width(const quint32* ends, int cells, std::size_t units, bool twin) {
        quint32 from = 0;
        bool lengths = true;  // each a half byte
        for (int c = 0; c < cells && lengths; ++c) {
            const quint32 e = ends[c] & ~kSet;
            lengths = e - from <= 15 && bool(ends[c] & kSet) == (c == 0 || e > from || (c == 1 && twin));
            from = e;
        }
        return lengths ? 0 : units < 0x80 ? 1 : units < 0x8000 ? 2 : 4;
    }

    ListRow() = default;
    ListRow(const ListRow&) = delete;
    ListRow& operator=(const ListRow&) = delete;
    ~ListRow() {
        if (flags & Away) {
            Apart* a = apart();
            std::free(a->block);
            delete a;
        }
    }
    const unsigned char* block() const { return flags & Away ? apart()->block : after(); }

private:
    // what a row holds apart: its block, and its colours or alignments
    struct Apart {
        unsigned char* block;  // (malloc)
        RowExtra extra;
    };
    unsigned char* after() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* after() const { return reinterpret_cast<const unsigned char*>(this + 1); }
    Apart* apart() const {
        Apart* a;
        std::memcpy(&a, after(), sizeof a);
        return a;
    }
    void set_apart(Apart* a) {
        std::memcpy(after(), &a, sizeof a);
        flags = quint8(flags | Away);
    }
    const RowExtra* extra() const { return flags & Away ? &apart()->extra : nullptr; }
    static std::size_t ends_bytes(quint8 w, int cells) {
        return w ? std::size_t(cells) * w : (std::size_t(cells) + 1) / 2;
    }
    // where the cells' texts begin
    const unsigned char* chars() const { return block() + ends_bytes(width, n); }
    static bool latin1(QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 256; });
    }
    // The bytes of the block as it is.
    std::size_t block_size() const {
        if (n == 0) return 0;
        const std::size_t units = std::size_t(end(n - 1));
        const std::size_t bytes = flags & Packed ? (units + 1) / 2 : flags & Narrow ? units : units * sizeof(QChar);
        return ends_bytes(width, n) + bytes;
    }
    // Where a block of `size` bytes is written: after the row when the row
    // is new (its room taken by `room_for`) or the block there is as large;
    // else apart.
    unsigned char* block_room(std::size_t size) {
        if (!(flags & Away)) {
            if (n == 0 || size <= std::max(block_size(), sizeof(void*))) return after();
            return move_apart(size, 0)->block;
        }
        Apart* a = apart();
        auto* b = static_cast<unsigned char*>(std::realloc(a->block, std::max<std::size_t>(size, 1)));
        if (!b) throw std::bad_alloc();
        a->block = b;
        return b;
    }
    // The row's block apart from it from now on: `size` bytes, the first
    // `kept` of them those of the block after the row.
    Apart* move_apart(std::size_t size, std::size_t kept) {
        auto* a = new Apart{static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(size, 1))), {}};
        if (!a->block) {
            delete a;
            throw std::bad_alloc();
        }
        std::memcpy(a->block, after(), kept);
        set_apart(a);
        return a;
    }
    // Character `i` of a packed block's texts `chars`.
    static int nibble(const unsigned char* chars, qsizetype i) { return (chars[i / 2] >> (i % 2 * 4)) & 0xf; }
    static void unpack(const unsigned char* chars, qsizetype from, qsizetype to, std::string& out) {
        out.resize(std::size_t(to - from));
        for (qsizetype i = from; i < to; ++i) out[std::size_t(i - from)] = kPackedChars[nibble(chars, i)];
    }

public:
    // A cell's end as the fill was given it (| kSet when given a text).
    quint32 stored_end(int c) const {
        switch (width) {
        case 0: {
            quint32 e = 0;
            int length = 0;
            for (int i = 0; i <= c; ++i) {
                length = nibble(block(), i);
                e += quint32(length);
            }
            return c == 0 || length > 0 || (c == 1 && (flags & Twin)) ? e | kSet : e;
        }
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
        // (two bytes; an empty cell is held as itself)
        if (end(c) - from != (flags & Packed ? 4 : 2)) return nullptr;
        const unsigned char* chars = this->chars();
        std::size_t number = 0;
        if (flags & Packed) {
            for (int i = 0; i < 4; ++i) number |= std::size_t(nibble(chars, from + i)) << (4 * i);
        } else {
            number = std::size_t(chars[from]) | std::size_t(chars[from + 1]) << 8;
        }
        return number < pool.texts.size() ? &pool.texts[number] : nullptr;
    }
    // The text of a cell; empty when never set. A cell of a packed row is
    // written out into `room`, which the text read then shows.
    QAnyStringView cell(int c, const CellPool& pool, std::string& room) const {
        if (c == 1 && (flags & Twin)) c = 0;
        if (c < 0 || c >= n) return {};
        if (const std::string* t = pooled(c, pool)) return QLatin1StringView(t->data(), qsizetype(t->size()));
        qsizetype from = c == 0 ? 0 : end(c - 1);
        const unsigned char* chars = this->chars();
        if (flags & Packed) {
            unpack(chars, from, end(c), room);
            return QLatin1StringView(room.data(), qsizetype(room.size()));
        }
        if (flags & Narrow) return QLatin1StringView(reinterpret_cast<const char*>(chars) + from, end(c) - from);
        return QStringView(reinterpret_cast<const QChar*>(chars) + from, end(c) - from);
    }
    QString text(int c, const CellPool& pool) const {
        std::string room;
        return cell(c, pool, room).toString();
    }
    // The text of a cell in UTF-8, as the windows take it: a cell of plain
    // ASCII is its bytes as they are (a cart's totals read every line's
    // cells at every line added).
    std::string utf8(int c, const CellPool& pool) const {
        if (c == 1 && (flags & Twin)) c = 0;
        if (c < 0 || c >= n) return {};
        if (const std::string* t = pooled(c, pool)) return *t;
        const qsizetype from = c == 0 ? 0 : end(c - 1);
        const unsigned char* chars = this->chars();
        if (flags & Packed) {
            std::string t;
            unpack(chars, from, end(c), t);
            return t;
        }
        if (flags & Narrow) {
            const char* at = reinterpret_cast<const char*>(chars) + from;
            const std::size_t size = std::size_t(end(c) - from);
            if (std::all_of(at, at + size, [](char ch) { return (static_cast<unsigned char>(ch) & 0x80) == 0; }))
                return std::string(at, size);
        }
        return text(c, pool).toStdString();
    }
    // The cells from their texts, one after the other in `text`, with their
    // ends (| kSet).
    void fill(QStringView text, const quint32* ends, int cells) {
        const bool narrow = latin1(text);
        const quint8 w = end_width(ends, cells, std::size_t(text.size()), false);
        unsigned char* b = block_room(block_bytes(ends, cells, text));
        put_ends(b, ends, cells, w);
        unsigned char* to = b + ends_bytes(w, cells);
        if (narrow) {
            for (QChar ch : text) *to++ = static_cast<unsigned char>(ch.unicode());
        } else {
            std::memcpy(to, text.data(), std::size_t(text.size()) * sizeof(QChar));
        }
        width = w;
        n = quint16(cells);
        flags = narrow ? quint8(flags | Narrow) : quint8(flags & ~Narrow);
        flags = quint8(flags & ~(Pooled | Twin | Packed));  // every cell held as its text
    }
    // The same from texts of one byte a character (Latin-1), or (`packed`)
    // of the characters of kPackedChars, half a byte each (HalfBytes):
    // `units` characters in all, which `write` puts where it is given; the
    // ends `w` wide (end_width); `kept` says which cells are held other than
    // as their text (Twin, Pooled).
    template <class Write>
    void fill_narrow(quint8 w, std::size_t units, bool packed, quint8 kept, const quint32* ends, int cells,
                     const Write& write) {
        unsigned char* b = block_room(block_bytes(w, cells, units, packed));
        put_ends(b, ends, cells, w);
        write(b + ends_bytes(w, cells));
        width = w;
        n = quint16(cells);
        flags = quint8((flags & ~(Pooled | Twin | Packed | Narrow)) | (packed ? Packed : Narrow) | (kept & (Pooled | Twin)));
    }
    static void put_ends(unsigned char* b, const quint32* ends, int cells, quint8 w) {
        if (w == 0) {  // the lengths, half a byte each
            HalfBytes lengths{b};
            quint32 from = 0;
            for (int c = 0; c < cells; ++c) {
                const quint32 e = ends[c] & ~kSet;
                lengths.put(e - from);
                from = e;
            }
            return;
        }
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
        std::string room;
        if (c < n && set(c) && QAnyStringView::equal(cell(c, pool, room), t)) return false;
        int cells = std::max<int>(n, c + 1);
        QString text;
        std::vector<quint32> ends(std::size_t(cells), 0);
        text.reserve((n > 0 ? end(n - 1) : 0) + t.size());
        for (int i = 0; i < cells; ++i) {
            bool given = i == c || set(i);
            if (i == c) text += t;
            else text += cell(i, pool, room).toString();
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
        if (!(flags & Away)) {
            // the block moves apart, where it can grow too
            const std::size_t size = block_size();
            move_apart(size, size);
        }
        return apart()->extra;
    }
};
static_assert(sizeof(ListRow) == 8, "a long list holds hundreds of thousands of rows");
static_assert(alignof(ListRow) <= RowArena::kUnit);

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

#pragma once
// The model of a list view (listview.cpp): its rows and column headers,
// told to the view a part at a time. Inside platform/ui only.
#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/list_rows.h"

namespace ui {

// The rows and the column headers of a list.
class ListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    ~ListModel() override {
        for (quint32 h : rows_) at(h)->~ListRow();
    }
    std::function<void(ListRow*)> user_checked;  // the user ticked or unticked a row
    bool checkable = false;

    // The view is told of the first rows of a long list at once and of the
    // rest in one go once the handler or fill step that added them has
    // ended (`grew_untold`): it keeps an item of its own for every row it
    // knows, and a list filled row by row is not laid out again for each.
    // Until then it is told of more as it scrolls to them.
    static constexpr int kFirstShown = 1000, kMoreShown = 1000;
    // A row came in that the view is not told of, the first since the view
    // was last told of every row (`untold_asked` is set until then).
    std::function<void()> grew_untold;
    bool untold_asked = false;
    int told() const { return shown_; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shown_; }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && std::size_t(shown_) < rows_.size();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!parent.isValid()) show_to(std::min<int>(count(), shown_ + kMoreShown) - 1);
    }
    // The view knows the rows up to `row`.
    void show_to(int row) {
        tell_held();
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
        const ListRow* r = row(i.row());
        int c = i.column();
        switch (role) {
        case Qt::DisplayRole: case Qt::EditRole:
            if (!r->set(c)) return {};
            return r->text(c, pool_);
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
        ListRow* r = row(i.row());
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
    ListRow* row(int i) const { return at(rows_[std::size_t(i)]); }
    // A new row made from its cells (`first` and the `n_rest` after it), in
    // the list at `pos`. Held (`hold`): a row the view would be told of at
    // once, put after the last row, waits for `tell_held`, which tells the
    // view of every such row together (a batch of a long list's first rows
    // told row by row costs the view a layout note and the selection its
    // bookkeeping for each).
    ListRow* insert(int pos, const std::string& first, const std::string* rest, std::size_t n_rest,
                    bool hold = false) {
        int cells = int(n_rest) + 1;
        auto cell = [&](int c) -> const std::string& { return c == 0 ? first : rest[std::size_t(c - 1)]; };
        // the cells after the last given one are not held: they read empty
        while (cells > 1 && cell(cells - 1).empty()) --cells;
        // any byte of a character beyond ASCII; by cell, whether it has a
        // character that does not pack (kPackedNumbers: -1, the high bit)
        unsigned char high = 0;
        unpacked_.assign(std::size_t(cells), 0);
        for (int c = 0; c < cells; ++c) {
            unsigned char odd = 0;
            for (char ch : cell(c)) {
                high |= static_cast<unsigned char>(ch);
                odd |= static_cast<unsigned char>(kPackedNumbers[static_cast<unsigned char>(ch)]);
            }
            unpacked_[std::size_t(c)] = odd & 0x80;
        }
        const bool ascii = !(high & 0x80);
        ends_.assign(std::size_t(cells), 0);
        quint8 kept = 0;  // the row's Twin and Pooled
        bool pooled = false, packed = false;
        std::size_t units = 0;  // (ASCII) the characters of the row's texts as held
        std::size_t block = 0;  // the bytes of the row's block
        quint8 width = 0;       // (ASCII) of its ends
        if (ascii) {
            // a second cell the same as the first is held once; the texts
            // of a repeating column by their numbers in the pool, where the
            // pool has room for every one of the row
            how_.assign(std::size_t(cells), AsText);
            if (cells > 1 && !first.empty() && cell(1) == first) {
                kept |= ListRow::Twin;
                how_[1] = AsFirst;
            }
            pooled = pool_.columns != 0;
            numbers_.assign(std::size_t(cells), 0);
            for (int c = 0; c < cells && pooled; ++c)
                if (pool_.holds(c) && !cell(c).empty() && how_[std::size_t(c)] == AsText) {
                    if (const auto number = pool_.number(c, cell(c))) numbers_[std::size_t(c)] = *number;
                    else pooled = false;
                    how_[std::size_t(c)] = InPool;
                }
            if (pooled) kept |= ListRow::Pooled;
            else std::replace(how_.begin(), how_.end(), InPool, AsText);
            // half a byte a character when every text held is written in
            // figures, dates and times
            packed = true;
            for (int c = 0; c < cells; ++c)
                if (how_[std::size_t(c)] == AsText && unpacked_[std::size_t(c)]) packed = false;
            for (int c = 0; c < cells; ++c) {
                const std::string& t = cell(c);
                const std::size_t length = how_[std::size_t(c)] == AsText ? t.size()
                                           : how_[std::size_t(c)] == InPool ? (packed ? 4 : 2)  // its number
                                                                             : 0;
                units += length;
                ends_[std::size_t(c)] = quint32(units) | (c == 0 || !t.empty() ? ListRow::kSet : 0);
            }
            width = ListRow::end_width(ends_.data(), cells, units, kept & ListRow::Twin);
            block = ListRow::block_bytes(width, cells, units, packed);
        } else {
            text_.resize(0);
            for (int c = 0; c < cells; ++c) {
                const std::string& t = cell(c);
                if (!t.empty()) append_utf8(text_, t);
                ends_[std::size_t(c)] = quint32(text_.size()) | (c == 0 || !t.empty() ? ListRow::kSet : 0);
            }
            block = ListRow::block_bytes(ends_.data(), cells, text_);
        }
        // the row and, after it, its block
        quint32 handle = 0;
        ListRow* r = new (rows_room_.take(ListRow::room_for(block), handle)) ListRow;
        try {
            if (ascii) {
                // the texts written into the row's block as they are, or
                // half a byte a character
                r->fill_narrow(width, units, packed, kept, ends_.data(), cells, [&](unsigned char* to) {
                    HalfBytes half{to};  // (packed)
                    for (int c = 0; c < cells; ++c) {
                        const std::string& t = cell(c);
                        if (how_[std::size_t(c)] == AsFirst) continue;
                        if (how_[std::size_t(c)] == InPool) {
                            const quint16 number = numbers_[std::size_t(c)];
                            if (packed) {
                                half.put16(number);
                            } else {
                                *to++ = static_cast<unsigned char>(number & 0xff);
                                *to++ = static_cast<unsigned char>(number >> 8);
                            }
                        } else if (packed) {
                            half.put(t);
                        } else if (!t.empty()) {
                            std::memcpy(to, t.data(), t.size());
                            to += t.size();
                        }
                    }
                });
            } else {
                r->fill(text_, ends_.data(), cells);
            }
        } catch (...) {
            r->~ListRow();
            throw;
        }
        if (text_.capacity() > 4096) text_.squeeze();
        // a row among the rows the view knows, or one of a list's first rows,
        // is told at once (or with the rows held before it); a row after
        // them when the view comes to it
        const int seen = shown_ + held_;  // as the view will know them
        if (hold && pos == count() && pos == seen && seen < kFirstShown) {
            try {
                rows_.push_back(handle);
            } catch (...) {
                r->~ListRow();
                throw;
            }
            r->pos = pos;
            ++held_;
            return r;
        }
        tell_held();
        const bool tell = pos < shown_ || (pos == shown_ && shown_ < kFirstShown);
        if (tell) beginInsertRows({}, pos, pos);
        try {
            rows_.insert(rows_.begin() + pos, handle);
        } catch (...) {
            r->~ListRow();
            throw;
        }
        renumber(pos);
        if (tell) {
            ++shown_;
            endInsertRows();
        } else if (!untold_asked && grew_untold) {
            untold_asked = true;
            grew_untold();
        }
        return r;
    }
    // The view told of the rows held (insert), all at once.
    void tell_held() {
        if (held_ == 0) return;
        const int from = shown_;
        beginInsertRows({}, from, from + held_ - 1);
        shown_ += held_;
        held_ = 0;
        endInsertRows();
    }
    void remove(int pos) {
        tell_held();
        const bool tell = pos < shown_;
        if (tell) beginRemoveRows({}, pos, pos);
        ListRow* r = row(pos);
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
        for (quint32 h : rows_) at(h)->~ListRow();
        std::deque<quint32>().swap(rows_);
        rows_room_.clear();
        pool_.clear();
        shown_ = 0;
        held_ = 0;
        untold_asked = false;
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
        for (quint32 h : rows_) at(h)->flags &= quint8(~ListRow::Checked);
        if (shown_ > 0 && !columns_.empty()) emit dataChanged(index(0, 0), index(shown_ - 1, 0), {Qt::CheckStateRole});
    }
    using QAbstractTableModel::sort;  // Qt's, which no view of ours calls
    // The rows in the order of a column's texts, ignoring case; rows of
    // equal texts keep their order. Selection and current row follow their rows.
    void sort(int column, bool ascending) {
        tell_held();
        std::vector<quint32> sorted(rows_.begin(), rows_.end());
        const CellPool& pool = pool_;
        std::string room_a, room_b;  // (a packed row's cells written out)
        std::stable_sort(sorted.begin(), sorted.end(), [&](quint32 a, quint32 b) {
            const QAnyStringView ta = at(a)->cell(column, pool, room_a), tb = at(b)->cell(column, pool, room_b);
            return ascending ? less_text(ta, tb) : less_text(tb, ta);
        });
        // the rows the view holds on to (selection, current row) stay among
        // the rows it knows
        int last_held = -1;
        for (std::size_t i = 0; i < sorted.size(); ++i) at(sorted[i])->pos = int(i);
        for (const QModelIndex& i : persistentIndexList())
            if (i.isValid()) last_held = std::max(last_held, row(i.row())->pos);
        renumber(0);
        show_to(last_held);
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QModelIndexList from = persistentIndexList();
        std::vector<std::pair<ListRow*, int>> held;
        held.reserve(std::size_t(from.size()));
        for (const QModelIndex& i : from) held.emplace_back(i.isValid() ? row(i.row()) : nullptr, i.column());
        rows_.assign(sorted.begin(), sorted.end());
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
    ListRow* at(quint32 handle) const { return reinterpret_cast<ListRow*>(rows_room_.at(handle)); }
    void renumber(int from) {
        for (std::size_t i = std::size_t(from); i < rows_.size(); ++i) at(rows_[i])->pos = int(i);
    }
    struct Column {
        QString text;
        QString shown;  // the text broken into lines; empty: shown as it is
        Qt::Alignment align;
    };
    std::vector<Column> columns_;
    RowArena rows_room_;  // the rows, each with its block after it, as they came in
    CellPool pool_;       // the texts of repeating columns
    // the rows in their order, by their handles in rows_room_ (in blocks: a
    // long list grows without a second copy of its rows for a moment, as a
    // vector's would be when it moves)
    std::deque<quint32> rows_;
    // kept between the rows coming in: a row's ends, its cells' numbers in
    // the pool, and its texts when beyond ASCII
    std::vector<quint32> ends_;
    std::vector<quint16> numbers_;
    enum How : quint8 { AsText, AsFirst, InPool };  // how a cell is held (ASCII)
    std::vector<quint8> how_;
    std::vector<quint8> unpacked_;  // a cell has a character that does not pack
    QString text_;
    int shown_ = 0;  // the rows the view knows: the first ones
    int held_ = 0;   // the rows after them the view is told of at tell_held
};

}  // namespace ui

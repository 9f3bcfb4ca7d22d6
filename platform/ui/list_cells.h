#pragma once
// The painting half of the list view (listview.cpp): what the size and the
// look of a cell or a header depend on (their keys), the sizes measured
// once, the images of the cells a list painted, the delegate that draws a
// list's cells through them and the header that keeps its sections' sizes.
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QPen>
#include <QPointer>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::cells {

// The colour of a list's grid lines.
inline constexpr QRgb kGridColour = 0xffd0d0d0;

// Sizes measured once for what they depend on. Laying a list out again
// (after every row added to a cart) measures the first row's cells and
// every header, each a text layout, though the texts are seldom new: a
// size found before is taken again. The key holds everything the style
// measures by, so a size taken again is the size the style would give.
template <class Key>
class SizeMemo {
public:
    std::optional<QSize> find(const Key& k) const {
        for (const auto& [key, size] : kept_)
            if (key == k) return size;
        return std::nullopt;
    }
    QSize keep(const Key& k, QSize size) {
        if (kept_.size() >= kMost) kept_.erase(kept_.begin());
        kept_.emplace_back(k, size);
        return size;
    }
    void clear() { kept_.clear(); }

private:
    static constexpr std::size_t kMost = 64;
    std::vector<std::pair<Key, QSize>> kept_;
};

// What a cell's size depends on: its dressed style option and the style.
struct CellKey {
    QString text;
    QFont font;
    QStyleOptionViewItem::ViewItemFeatures features;
    QStyle::State state;
    QSize rect, decoration;
    Qt::Alignment display_align, decoration_align;
    QStyleOptionViewItem::Position decoration_position;
    QStyleOptionViewItem::ViewItemPosition item_position;
    Qt::TextElideMode elide;
    Qt::CheckState check;
    Qt::LayoutDirection direction;
    qint64 icon;
    const QStyle* style;
    bool operator==(const CellKey&) const = default;
};

CellKey cell_key(const QStyleOptionViewItem& o, const QStyle* style);

// What a painted cell looks like depends on: what its size does, its
// colours and background, and the pen, brush and font the view's painter
// hands over; its place does not (a row moved up the list looks the same).
struct PaintKey {
    CellKey cell;
    QPalette palette;
    QBrush background;
    bool decoration_selected;
    qreal ratio;  // device pixels a pixel
    QPen pen;
    QBrush brush;
    QFont painter_font;
    bool operator==(const PaintKey&) const = default;
};

std::size_t hash_of(const PaintKey& k);

// The cells a list painted, as images: a list repainted whole (Qt's views
// repaint every row shown when a row is added or removed, and when they
// scroll) copies the cells that did not change from their images instead
// of laying their texts out and drawing them again. The images kept cover
// the list's visible area (and a row more at its top and foot): the cells
// painted last are kept, those not painted for longest go first; when the
// cells of one paint alone fill that (columns wider than the list), the
// first ones painted stay and the rest are drawn as they come. A list
// hidden lets them go.
class CellImages {
public:
    // A new paint of the list begins.
    void next_paint() { ++paint_; }
    const QImage* find(const PaintKey& k, std::size_t hash) {
        auto [from, to] = by_hash_.equal_range(hash);
        for (auto it = from; it != to; ++it) {
            if (!(it->second->key == k)) continue;
            lru_.splice(lru_.begin(), lru_, it->second);  // used last
            it->second->paint = paint_;
            return &it->second->image;
        }
        return nullptr;
    }
    void keep(PaintKey k, std::size_t hash, QImage image, qsizetype budget) {
        const qsizetype size = image.sizeInBytes();
        while (bytes_ + size > budget && !lru_.empty() && lru_.back().paint != paint_) drop_last();
        if (bytes_ + size > budget) return;
        lru_.push_front({std::move(k), hash, std::move(image), paint_});
        by_hash_.emplace(hash, lru_.begin());
        bytes_ += size;
    }
    void clear() {
        lru_.clear();
        by_hash_.clear();
        bytes_ = 0;
    }
    std::size_t count() const { return lru_.size(); }

private:
    struct Entry {
        PaintKey key;
        std::size_t hash;
        QImage image;
        unsigned paint;  // the paint that used it last
    };
    void drop_last() {
        auto last = std::prev(lru_.end());
        auto [from, to] = by_hash_.equal_range(last->hash);
        for (auto it = from; it != to; ++it)
            if (it->second == last) {
                by_hash_.erase(it);
                break;
            }
        bytes_ -= last->image.sizeInBytes();
        lru_.erase(last);
    }
    std::list<Entry> lru_;  // the cell painted last first
    std::unordered_multimap<std::size_t, std::list<Entry>::iterator> by_hash_;
    qsizetype bytes_ = 0;
    unsigned paint_ = 0;
};

// The texts of the cells the lists drew, each laid out on its line: a
// text shown again at the same width and in the same font (a date or a
// quantity that repeats down a column, the rows still shown after a scroll
// or a new selection, a list's first rows when its window opens again) is
// drawn from its layout instead of being shaped anew. Up to a few
// screenfuls of texts are kept for all the lists of the program; when they
// are full they go all at once.
class TextLayouts {
public:
    struct Key {
        QString text;
        QFont font;
        int width;  // the line's
        int align;  // (visual)
        bool operator==(const Key&) const = default;
    };
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        bool fits = false;  // on one line within the width
    };
    // The text laid out as `make` lays it, once for its key.
    template <class Make>
    const Laid& get(Key&& k, Make make) {
        if (auto it = kept_.find(k); it != kept_.end()) return it->second;
        if (kept_.size() >= kMost) kept_.clear();
        Laid laid = make(k);
        return kept_.emplace(std::move(k), std::move(laid)).first->second;
    }
    void clear() { kept_.clear(); }

private:
    struct Hash {
        std::size_t operator()(const Key& k) const { return qHashMulti(0, k.text, k.width, k.align); }
    };
    static constexpr std::size_t kMost = 600;
    std::unordered_map<Key, Laid, Hash> kept_;
};

// The delegate of a list's cells; its sizes and painted cells are kept.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // As QStyledItemDelegate paints a cell (the style draws the dressed
    // option), through the cell's kept image.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    mutable SizeMemo<CellKey> sizes;
    mutable CellImages painted;
    // the list draws grid lines (the right and bottom borders of its items)
    bool grid_lines = false;
    // whether the images of painted cells are kept (the list's
    // KeepsCellImages); a list that does not draws each cell as it is shown
    bool keep_images = false;

private:
    // A cell of one line of text that is neither selected nor current
    // drawn as the style draws it, the text laid out once (the style lays
    // it out five times: three to place it, one to elide it, one to draw
    // it); false, and nothing drawn, for any other cell.
    bool draw_plain(QPainter* p, const QStyleOptionViewItem& o) const;
    mutable QPointer<const QStyle> plain_style_;  // none once deleted: the next style is another
    mutable int plain_margin_ = -1;  // the text's margin, -1: the style is not one drawn so
};

// What a header's size depends on.
struct HeaderKey {
    QString text;
    QFont font;
    QStyle::State state;
    Qt::LayoutDirection direction;
    bool sort_indicator;
    const QStyle* style;
    bool operator==(const HeaderKey&) const = default;
};

// The header of a list; its sections' sizes are kept (its model gives a
// section a text and an alignment, nothing else it is measured by).
class Header : public QHeaderView {
public:
    explicit Header(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    mutable SizeMemo<HeaderKey> sizes;
protected:
    QSize sectionSizeFromContents(int logical) const override;
    void changeEvent(QEvent* e) override;
};

// The first column of a list with check boxes whose width is 0: the boxes
// stay, the text is not drawn.
class CheckOnlyDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        CellDelegate::initStyleOption(o, i);
        o->text.clear();
        o->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

}  // namespace ui::cells

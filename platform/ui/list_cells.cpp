#include "platform/ui/list_cells.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QTransform>

namespace ui::cells {

CellKey cell_key(const QStyleOptionViewItem& o, const QStyle* style) {
    return {o.text, o.font, o.features, o.state, o.rect.size(), o.decorationSize, o.displayAlignment,
            o.decorationAlignment, o.decorationPosition, o.viewItemPosition, o.textElideMode, o.checkState,
            o.direction, o.icon.cacheKey(), style};
}

std::size_t hash_of(const PaintKey& k) {
    // (a palette given a cell's own colour is a new one each time: compared, not hashed)
    return qHashMulti(0, k.cell.text, int(k.cell.state), int(k.cell.features), k.cell.rect.width(),
                      k.cell.rect.height(), int(k.cell.check), int(k.cell.display_align));
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(Qt::SizeHintRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QWidget* w = o.widget;
    const CellKey k = cell_key(o, w ? w->style() : QApplication::style());
    if (auto size = sizes.find(k)) return *size;
    return sizes.keep(k, QStyledItemDelegate::sizeHint(option, index));
}

void CellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // whether more rows follow is for a tree's branch lines, which a
    // list has none of: the last row looks as the others (and the row
    // above a new one is not drawn again)
    o.state &= ~QStyle::State_Sibling;
    const QWidget* w = o.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const auto* view = qobject_cast<const QAbstractScrollArea*>(w);
    // an image drawn scaled or turned would not be the cell drawn so
    if (!keep_images || !view || o.rect.isEmpty() || p->worldTransform().type() > QTransform::TxTranslate ||
        !p->device()) {
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        return;
    }
    const qreal ratio = p->device()->devicePixelRatio();
    PaintKey k{cell_key(o, style), o.palette, o.backgroundBrush, o.showDecorationSelected, ratio,
               p->pen(),           p->brush(), p->font()};
    const std::size_t hash = hash_of(k);
    if (const QImage* kept = painted.find(k, hash)) {
        p->drawImage(o.rect.topLeft(), *kept);
        return;
    }
    QImage image(o.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        ip.setPen(p->pen());
        ip.setBrush(p->brush());
        ip.setFont(p->font());
        ip.setRenderHints(p->renderHints());
        ip.setLayoutDirection(p->layoutDirection());
        ip.translate(-o.rect.topLeft());
        style->drawControl(QStyle::CE_ItemViewItem, &o, &ip, w);
    }
    p->drawImage(o.rect.topLeft(), image);
    // room for the cells of the rows shown, the part-shown ones at the top and foot too
    const QSize shown = view->viewport()->size() * ratio;
    const qsizetype rows_high = shown.height() + 2 * image.height();
    painted.keep(std::move(k), hash, std::move(image), qsizetype(shown.width()) * rows_high * 4);
}

QSize Header::sectionSizeFromContents(int logical) const {
    const QAbstractItemModel* m = model();
    if (!m || m->headerData(logical, orientation(), Qt::SizeHintRole).isValid() ||
        m->headerData(logical, orientation(), Qt::FontRole).isValid() ||
        m->headerData(logical, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logical);
    QStyleOptionHeader o;
    initStyleOption(&o);
    HeaderKey k{m->headerData(logical, orientation(), Qt::DisplayRole).toString(), font(), o.state, o.direction,
                isSortIndicatorShown(), style()};
    if (auto size = sizes.find(k)) return *size;
    return sizes.keep(k, QHeaderView::sectionSizeFromContents(logical));
}

void Header::changeEvent(QEvent* e) {
    sizes.clear();  // a new style or font: measured again
    QHeaderView::changeEvent(e);
}

}  // namespace ui::cells

#include "platform/ui/list_cells.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include "platform/ui/detail.h"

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

namespace {
// (never destroyed: its fonts' engines go with the application)
TextLayouts& kept_layouts() {
    static auto* kept = new TextLayouts;
    return *kept;
}
}  // namespace

bool CellDelegate::draw_plain(QPainter* p, const QStyleOptionViewItem& o) const {
    // a cell of text alone, as the view draws most: not selected, current,
    // hovered or edited, without box, icon, background or alternate colour,
    // its text on one line
    constexpr QStyle::State kNotPlain =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Editing;
    if (o.features != QStyleOptionViewItem::HasDisplay || !o.showDecorationSelected || (o.state & kNotPlain) ||
        o.direction != Qt::LeftToRight || o.backgroundBrush.style() != Qt::NoBrush || o.text.isEmpty() ||
        o.text.contains(QLatin1Char('\n')) || o.text.contains(QChar::LineSeparator))
        return false;
    // drawn by the style this program runs (the list's own sheet aside)
    const QWidget* w = o.widget;
    if (!w || w->testAttribute(Qt::WA_SetStyle) || !qApp->styleSheet().isEmpty()) return false;
    const QStyle* style = QApplication::style();
    if (style != plain_style_) {
        plain_style_ = style;
        plain_margin_ = paints_at_once(style) ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1 : -1;
    }
    if (plain_margin_ < 0) return false;
    // the grid's lines are the item's right and bottom borders; the text
    // is laid out within them, between the style's margins
    const QRect inside = grid_lines ? o.rect.adjusted(0, 0, -1, -1) : o.rect;
    const QRect r = inside.adjusted(plain_margin_, 0, -plain_margin_, 0);
    const Qt::Alignment align = QStyle::visualAlignment(o.direction, o.displayAlignment);
    const TextLayouts::Laid& laid = kept_layouts().get({o.text, o.font, r.width(), int(align)},
                                                 [&](const TextLayouts::Key& k) {
        TextLayouts::Laid l;
        QTextOption to;
        to.setWrapMode(QTextOption::ManualWrap);
        to.setTextDirection(o.direction);
        to.setAlignment(align);
        l.layout = std::make_unique<QTextLayout>(k.text, k.font);
        l.layout->setTextOption(to);
        l.layout->setCacheEnabled(true);  // shaped once, drawn from that
        l.layout->beginLayout();
        QTextLine line = l.layout->createLine();
        line.setLineWidth(k.width);
        line.setPosition(QPointF(0, 0));
        const bool one_line = !l.layout->createLine().isValid();
        l.layout->endLayout();
        l.fits = one_line && line.naturalTextWidth() <= k.width;
        return l;
    });
    if (!laid.fits) return false;  // cut short: the style elides it
    const QTextLine line = laid.layout->lineAt(0);
    p->save();
    p->setClipRect(o.rect);
    if (grid_lines) {
        p->fillRect(QRect(o.rect.right(), o.rect.top(), 1, o.rect.height()), QColor(kGridColour));
        p->fillRect(QRect(o.rect.left(), o.rect.bottom(), o.rect.width(), 1), QColor(kGridColour));
    }
    const qreal height = line.height();
    qreal y = r.top();
    switch (o.displayAlignment & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: break;
    case Qt::AlignBottom: y = r.bottom() - height; break;
    default: y = r.top() + (r.height() - height) / 2; break;
    }
    const QPalette::ColorGroup cg = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                    : !(o.state & QStyle::State_Active) ? QPalette::Inactive
                                                                        : QPalette::Normal;
    p->setPen(o.palette.color(cg, QPalette::Text));
    laid.layout->draw(p, QPointF(r.x(), y));
    p->restore();
    return true;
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
        if (!draw_plain(p, o)) style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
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
        if (!draw_plain(&ip, o)) style->drawControl(QStyle::CE_ItemViewItem, &o, &ip, w);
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

/*
 * Paints tiles, icons, the emblem and background panels in memory and hands them out as
 * ui::Picture. The picture functions share one path: canvas gives a transparent image, a QPainter
 * draws on it, the painter is ended, and the image moves into the Picture. Icons and the emblem
 * are laid out in fractions of their box, so one drawing serves any size. The button pictures go
 * another way: fill_button_pictures paints nothing itself but gives the image list a design of
 * text, glyph and back colour under each key.
 */
#include "form/common/frmmen_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Red sits in the lowest byte, then green, then blue, so 255 gives pure red and 255 * 65536 pure
// blue. Bits above the third byte are dropped.
QColor qc(int c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

std::shared_ptr<QImage> canvas(int w, int h) {
    // A QImage with no width or height is null and cannot be painted on, so each side is at least
    // one pixel.
    auto img = std::make_shared<QImage>(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; the fill makes sure that what is not painted stays
    // see-through.
    img->fill(Qt::transparent);
    return img;
}

QFont font(int pixels, bool bold = true) {
    QFont f("DejaVu Sans");
    // Callers work the size out from a picture's height, which can round down to 0; Qt takes no
    // pixel size of 0 or less, hence the floor of 6.
    f.setPixelSize(std::max(6, pixels));
    f.setBold(bold);
    return f;
}

// Text fitted into a rectangle: the largest size up to `max_px` that fits.
void fitted_text(QPainter& p, const QRectF& r, const QString& text, int max_px, int flags = Qt::AlignCenter) {
    int size = max_px;
    // Steps down one pixel at a time and stops at the first size that fits. Size 7 is the floor
    // and is used without being measured, so a long text in a very small box may still not fit.
    for (; size > 7; --size) {
        QFontMetricsF m(font(size));
        // Measured with the same wrap flag and the same bold font as the drawing below; if the two
        // differed, the size found would not hold for what is drawn.
        QRectF need = m.boundingRect(r, flags | Qt::TextWordWrap, text);
        if (need.width() <= r.width() && need.height() <= r.height()) break;
    }
    p.setFont(font(size));
    p.drawText(r, flags | Qt::TextWordWrap, text);
}

// Draws one icon into `r` in the single colour `c`. The lambdas draw shapes that several icons
// share or that need steps of their own; the switch puts them together and adds details. Shapes
// are given as fractions of the box, 0,0 at the top left and 1,1 at the bottom right. Pen, brush
// and font change freely on the way, since the save here and the restore at the end give the
// caller its painter back as it was.
void draw_icon(QPainter& p, MenuIcon icon, const QRectF& r, const QColor& c) {
    p.save();
    const double w = r.width(), h = r.height();
    // The line grows with the icon but never falls under 1.6 pixels: a box 70 wide gets a pen of
    // 5, one 14 wide gets 1.6 instead of 1.
    QPen pen(c, std::max(1.6, w / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto pt = [&](double fx, double fy) { return QPointF(r.x() + fx * w, r.y() + fy * h); };
    auto rect = [&](double x1, double y1, double x2, double y2) { return QRectF(pt(x1, y1), pt(x2, y2)); };
    QColor soft = c;
    // Alpha 60 of 255 is about a quarter opaque, so filled areas show as a pale tint of the
    // outline's colour.
    soft.setAlpha(60);
    auto receipt = [&]() {
        QPainterPath path;
        path.moveTo(pt(0.22, 0.1));
        path.lineTo(pt(0.78, 0.1));
        path.lineTo(pt(0.78, 0.88));
        // The torn lower edge, walked from right to left in four teeth of 0.14 each. The last
        // point is 0.78 - 0.14 - 0.42 = 0.22, right under the starting corner, so closing the path
        // draws an upright left side.
        for (int i = 0; i < 4; ++i) {
            path.lineTo(pt(0.78 - 0.07 - i * 0.14, 0.82));
            path.lineTo(pt(0.78 - 0.14 - i * 0.14, 0.88));
        }
        path.closeSubpath();
        p.setBrush(soft);
        p.drawPath(path);
        p.setBrush(Qt::NoBrush);
        for (double y : {0.28, 0.42, 0.56}) p.drawLine(pt(0.33, y), pt(0.67, y));
    };
    auto truck = [&]() {
        p.setBrush(soft);
        p.drawRect(rect(0.06, 0.3, 0.6, 0.68));
        QPainterPath cab;
        cab.moveTo(pt(0.6, 0.4));
        cab.lineTo(pt(0.8, 0.4));
        cab.lineTo(pt(0.94, 0.55));
        cab.lineTo(pt(0.94, 0.68));
        cab.lineTo(pt(0.6, 0.68));
        cab.closeSubpath();
        p.drawPath(cab);
        // The wheels come last and in the full colour, so that they cover the lower edge of the
        // body and cab.
        p.setBrush(c);
        p.drawEllipse(rect(0.16, 0.64, 0.3, 0.78));
        p.drawEllipse(rect(0.7, 0.64, 0.84, 0.78));
        p.setBrush(Qt::NoBrush);
    };
    auto person = [&](double dx, double scale) {
        p.setBrush(soft);
        p.drawEllipse(QRectF(pt(0.36 + dx, 0.12), QSizeF(0.28 * w * scale, 0.28 * h * scale)));
        QPainterPath body;
        body.moveTo(pt(0.16 + dx, 0.9));
        // Both control points lie at 0.5, so with a scale of 1 the shoulders rise to 0.6 of the
        // height, below the head, which ends at 0.4. The path stays open: the brush still fills
        // it, but the pen draws no line along the bottom.
        body.cubicTo(pt(0.16 + dx, 0.5), pt(0.84 + dx * scale, 0.5), pt(0.16 + dx + 0.68 * scale, 0.9));
        p.drawPath(body);
        p.setBrush(Qt::NoBrush);
    };
    auto calendar = [&]() {
        p.setBrush(soft);
        p.drawRoundedRect(rect(0.12, 0.18, 0.88, 0.88), w * 0.06, h * 0.06);
        p.setBrush(Qt::NoBrush);
        p.drawLine(pt(0.12, 0.36), pt(0.88, 0.36));
        p.drawLine(pt(0.32, 0.1), pt(0.32, 0.26));
        p.drawLine(pt(0.68, 0.1), pt(0.68, 0.26));
    };
    auto bars = [&](double x0, double y0, double x1, double y1) {
        p.setBrush(c);
        // The span is cut into quarters for three bars. With the offsets below they run from 0.2
        // to 0.9, 1.4 to 2.1 and 2.6 to 3.3 quarters, which leaves half a quarter between
        // neighbours.
        const double bw = (x1 - x0) / 4;
        // Bar heights as shares of the span. They are taken off y1 because y grows downwards, so
        // the bars stand on y1.
        const double hs[] = {0.45, 0.75, 0.6};
        for (int i = 0; i < 3; ++i)
            p.drawRect(rect(x0 + bw * (i + 0.2) + bw * 0.2 * i, y1 - (y1 - y0) * hs[i], x0 + bw * (i + 0.9) + bw * 0.2 * i, y1));
        p.setBrush(Qt::NoBrush);
    };
    switch (icon) {
    case MenuIcon::Invoice:
        receipt();
        break;
    case MenuIcon::SalesReturn:
        receipt();
        p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This one starts at the top and runs round the left side to the bottom; its upper end,
        // 0.68 by 0.5, is the tip of the arrowhead drawn next.
        p.drawArc(rect(0.38, 0.5, 0.98, 1.0), 90 * 16, 180 * 16);
        p.drawLine(pt(0.68, 0.5), pt(0.82, 0.42));
        p.drawLine(pt(0.68, 0.5), pt(0.82, 0.58));
        break;
    case MenuIcon::Purchase:
        truck();
        break;
    case MenuIcon::PurchaseReturn:
        truck();
        p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(0.1, 0.14), pt(0.6, 0.14));
        p.drawLine(pt(0.1, 0.14), pt(0.24, 0.05));
        p.drawLine(pt(0.1, 0.14), pt(0.24, 0.23));
        break;
    case MenuIcon::Item:
    case MenuIcon::Inventory: {
        // A box seen from a corner, filling a square of side `s` whose top left is x, y. The three
        // faces meet at the middle of the square and differ in tint, the top lightest, which gives
        // the look of depth.
        auto cube = [&](double x, double y, double s) {
            QPolygonF top, left, right;
            top << pt(x, y + s * 0.25) << pt(x + s * 0.5, y) << pt(x + s, y + s * 0.25) << pt(x + s * 0.5, y + s * 0.5);
            left << pt(x, y + s * 0.25) << pt(x + s * 0.5, y + s * 0.5) << pt(x + s * 0.5, y + s) << pt(x, y + s * 0.75);
            right << pt(x + s * 0.5, y + s * 0.5) << pt(x + s, y + s * 0.25) << pt(x + s, y + s * 0.75) << pt(x + s * 0.5, y + s);
            QColor t = c.lighter(170), l = c.lighter(130);
            t.setAlpha(200);
            l.setAlpha(160);
            p.setBrush(t);
            p.drawPolygon(top);
            p.setBrush(l);
            p.drawPolygon(left);
            p.setBrush(soft);
            p.drawPolygon(right);
            p.setBrush(Qt::NoBrush);
        };
        if (icon == MenuIcon::Item) {
            cube(0.12, 0.1, 0.76);
            p.setPen(QPen(c, std::max(2.0, w / 9), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(pt(0.78, 0.62), pt(0.78, 0.98));
            p.drawLine(pt(0.6, 0.8), pt(0.96, 0.8));
        } else {
            // Two boxes side by side and a third above them. The third is drawn last because it
            // overlaps both, and the tints let the lower ones show through.
            cube(0.05, 0.45, 0.5);
            cube(0.47, 0.45, 0.5);
            cube(0.26, 0.05, 0.5);
        }
        break;
    }
    case MenuIcon::Customer:
        person(0, 1);
        break;
    case MenuIcon::Supplier:
        p.setBrush(soft);
        p.drawRect(rect(0.08, 0.45, 0.92, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawLine(pt(0.08, 0.45), pt(0.3, 0.25));
        p.drawLine(pt(0.3, 0.25), pt(0.3, 0.45));
        p.drawLine(pt(0.3, 0.45), pt(0.52, 0.25));
        p.drawLine(pt(0.52, 0.25), pt(0.52, 0.45));
        p.drawLine(pt(0.72, 0.45), pt(0.72, 0.08));
        p.drawLine(pt(0.86, 0.45), pt(0.86, 0.08));
        p.drawLine(pt(0.72, 0.08), pt(0.86, 0.08));
        p.drawRect(rect(0.42, 0.66, 0.58, 0.9));
        break;
    case MenuIcon::DayEnd:
        calendar();
        // The figure's size follows the icon: a box 100 high gives 36 pixels.
        p.setFont(font(int(h * 0.36)));
        p.drawText(rect(0.12, 0.36, 0.88, 0.9), Qt::AlignCenter, "1");
        break;
    case MenuIcon::MonthEnd:
        calendar();
        p.setBrush(c);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                // Day cells in three rows of four. The last one ends at 0.77 across and 0.79 down,
                // inside the page, whose edges are at 0.88.
                double x = 0.2 + col * 0.16, y = 0.46 + row * 0.13;
                p.drawRect(rect(x, y, x + 0.09, y + 0.07));
            }
        break;
    case MenuIcon::Transactions:
        p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(pt(0.12, 0.35), pt(0.85, 0.35));
        p.drawLine(pt(0.85, 0.35), pt(0.68, 0.2));
        p.drawLine(pt(0.15, 0.65), pt(0.88, 0.65));
        p.drawLine(pt(0.15, 0.65), pt(0.32, 0.8));
        break;
    case MenuIcon::New:
        p.setBrush(soft);
        p.drawEllipse(rect(0.1, 0.1, 0.9, 0.9));
        p.setPen(QPen(c, std::max(2.0, w / 9), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(0.5, 0.28), pt(0.5, 0.72));
        p.drawLine(pt(0.28, 0.5), pt(0.72, 0.5));
        break;
    case MenuIcon::Reports:
        p.drawLine(pt(0.1, 0.9), pt(0.92, 0.9));
        p.drawLine(pt(0.1, 0.9), pt(0.1, 0.1));
        bars(0.12, 0.15, 0.95, 0.88);
        break;
    case MenuIcon::Settings: {
        p.setBrush(soft);
        QPainterPath gear;
        const QPointF ctr = pt(0.5, 0.5);
        // Both radii come from the width alone, so the gear is round whatever the height; the hub
        // below uses both sides and is round only in a square box.
        const double ro = 0.42 * w, ri = 0.32 * w;
        for (int i = 0; i < 16; ++i) {
            // Sixteen stops of 22.5 degrees, the even ones on the outer radius and the odd ones on
            // the inner, make eight teeth. Each stop covers 0.17 radians to either side, 0.34 of
            // the 0.39 between stops; the small rest becomes the sloping flank of a tooth.
            double a0 = i * M_PI / 8, rad = (i % 2 == 0) ? ro : ri;
            QPointF a(ctr.x() + rad * std::cos(a0 - 0.17), ctr.y() + rad * std::sin(a0 - 0.17));
            QPointF b(ctr.x() + rad * std::cos(a0 + 0.17), ctr.y() + rad * std::sin(a0 + 0.17));
            if (i == 0) gear.moveTo(a);
            else gear.lineTo(a);
            gear.lineTo(b);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ctr, 0.12 * w, 0.12 * h);
        break;
    }
    case MenuIcon::Backup:
        p.setBrush(soft);
        p.drawRect(rect(0.15, 0.2, 0.7, 0.8));
        p.drawEllipse(rect(0.15, 0.1, 0.7, 0.3));
        // From nine o'clock through 180 degrees counter-clockwise is the lower half of the
        // ellipse, which rounds off the bottom of the drum. The arc at 0.4 to 0.6 repeats it as a
        // band across the front.
        p.drawArc(rect(0.15, 0.7, 0.7, 0.9), 180 * 16, 180 * 16);
        p.setBrush(Qt::NoBrush);
        p.drawArc(rect(0.15, 0.4, 0.7, 0.6), 180 * 16, 180 * 16);
        p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(0.85, 0.3), pt(0.85, 0.85));
        p.drawLine(pt(0.85, 0.85), pt(0.74, 0.72));
        p.drawLine(pt(0.85, 0.85), pt(0.96, 0.72));
        break;
    case MenuIcon::Report:
        p.setBrush(soft);
        p.drawRect(rect(0.18, 0.08, 0.82, 0.92));
        p.setBrush(Qt::NoBrush);
        bars(0.24, 0.3, 0.8, 0.82);
        break;
    case MenuIcon::Gross:
        p.drawLine(pt(0.1, 0.9), pt(0.92, 0.9));
        p.drawLine(pt(0.1, 0.9), pt(0.1, 0.1));
        p.setPen(QPen(c, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        {
            // The last point, 0.86 by 0.22, is also where the two strokes of the arrowhead start;
            // move them together.
            QPolygonF line;
            line << pt(0.16, 0.75) << pt(0.38, 0.55) << pt(0.56, 0.65) << pt(0.86, 0.22);
            p.drawPolyline(line);
        }
        p.drawLine(pt(0.86, 0.22), pt(0.7, 0.24));
        p.drawLine(pt(0.86, 0.22), pt(0.84, 0.38));
        break;
    }
    p.restore();
}

// The gradient is fixed to the coordinates of `r`, not to the shape later painted with it. Give it
// the rectangle that is being filled, or the colours run out of step; beyond its ends Qt goes on
// with the end colour.
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Paints from back to front: the shaded disc with its ring, a thin inner ring, the cart, its
// wheels and the lettering. Pen widths follow the size but have lower limits, so that a small
// emblem keeps its lines. The painter's pen, brush and font are left changed, so callers set their
// own afterwards.
void draw_emblem(QPainter& p, const QRectF& r) {
    const QColor navy(22, 52, 112), teal(30, 140, 120);
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.8, QColor(226, 240, 236));
    g.setColorAt(1, QColor(200, 226, 218));
    p.setPen(QPen(teal, std::max(2.0, r.width() / 40)));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setPen(QPen(navy, std::max(1.0, r.width() / 120)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.07, r.height() * 0.07, -r.width() * 0.07, -r.height() * 0.07));
    // a cart
    const double w = r.width(), h = r.height();
    auto pt = [&](double fx, double fy) { return QPointF(r.x() + fx * w, r.y() + fy * h); };
    p.setPen(QPen(navy, std::max(2.0, w / 28), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF cart;
    // One stroke without a break: handle, front of the basket, floor, back, and then the rim,
    // which ends close to the first downward line so that the basket looks closed.
    cart << pt(0.22, 0.26) << pt(0.32, 0.26) << pt(0.4, 0.52) << pt(0.72, 0.52) << pt(0.78, 0.33) << pt(0.35, 0.33);
    p.drawPolyline(cart);
    p.setBrush(teal);
    p.drawEllipse(pt(0.43, 0.6), w * 0.035, h * 0.035);
    p.drawEllipse(pt(0.68, 0.6), w * 0.035, h * 0.035);
    // Text is drawn in the pen's colour, so the wide pen of the cart gives way to a plain one
    // here.
    p.setPen(navy);
    p.setFont(font(int(h * 0.13)));
    p.drawText(QRectF(pt(0.1, 0.66), pt(0.9, 0.84)), Qt::AlignCenter, "tavrin");
}

}  // namespace

ui::Picture menu_tile(MenuIcon icon, const std::string& text, int accent, int w, int h) {
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor a = qc(accent);
    // An inset of 1.5 on all sides keeps the whole width of the border pen inside the image.
    QRectF r(1.5, 1.5, w - 3, h - 3);
    p.setPen(QPen(a.darker(130), 1.5));
    p.setBrush(vertical(r, QColor(255, 255, 255), QColor(238, 244, 250)));
    const double radius = std::min(w, h) / 10.0;
    p.drawRoundedRect(r, radius, radius);
    // Chooses the layout by shape: 320 x 100 is wide, as 320 is more than 160, and gets its
    // lettering beside the icon; 200 x 150 is not, as 240 would be needed, and gets the band.
    if (w > 1.6 * h) {
        // a wide, low tile: the icon at the left, the lettering beside it
        const double is = h * 0.72;
        draw_icon(p, icon, QRectF(r.x() + h * 0.18, (h - is) / 2, is, is), a);
        p.setPen(a.darker(120));
        // The lettering starts 6 pixels after the icon and keeps 6 from the right edge. At 320 x
        // 100 the icon is 72 wide from 19.5, so the text box runs from 97.5 for 215 pixels.
        const double tx = r.x() + h * 0.18 + is + 6;
        fitted_text(p, QRectF(tx, r.y() + 4, r.right() - tx - 6, r.height() - 8), QString::fromStdString(text),
                    int(h * 0.3));
        // The painter works on the image through a bare pointer, so it is ended before the image
        // is moved away. The other functions here keep the same order.
        p.end();
        return ui::Picture(std::move(img));
    }
    // coloured band at the bottom carrying the lettering
    const double band = std::max(22.0, h * 0.3);
    p.save();
    // The whole rounded tile is painted again with all but the band clipped off, so the band gets
    // the tile's own lower corners. The restore lifts the clip; without it the icon above would
    // not appear.
    p.setClipRect(QRectF(0, r.bottom() - band, w, band + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, r.bottom() - band, 1, band), a.lighter(115), a.darker(110)));
    p.drawRoundedRect(r, radius, radius);
    p.restore();
    // The largest square that fits above the band with 10 pixels to spare, and no more than 60% of
    // the width. At 200 x 150 that is min(95, 120) = 95. When the width is the limit, the height
    // left over is shared above and below the icon.
    const double is = std::min(h - band - 10, w * 0.6);
    draw_icon(p, icon, QRectF((w - is) / 2, 6 + (h - band - 10 - is) / 2, is, is), a);
    p.setPen(Qt::white);
    fitted_text(p, QRectF(r.x() + 4, r.bottom() - band + 2, r.width() - 8, band - 4), QString::fromStdString(text),
                int(band * 0.5));
    p.end();
    return ui::Picture(std::move(img));
}

ui::Picture menu_icon(MenuIcon icon, int colour, int w, int h, double scale, bool right) {
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    // Four pixels come off before scaling, which leaves 2 on each side at full scale. In 100 x 60
    // with a scale of 0.5 the icon is 28; it starts at 36 when centred and at 70 when `right` is
    // set, always 2 from that edge.
    const double s = (std::min(w, h) - 4) * scale;
    const double x = right ? w - s - 2 : (w - s) / 2;
    draw_icon(p, icon, QRectF(x, (h - s) / 2, s, s), qc(colour));
    p.end();
    return ui::Picture(std::move(img));
}

ui::Picture emblem_picture(int w, int h) {
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The emblem takes the largest centred square: in 300 x 200 it is 200 wide and starts 50 from
    // the left.
    const double s = std::min(w, h);
    draw_emblem(p, QRectF((w - s) / 2, (h - s) / 2, s, s));
    p.end();
    return ui::Picture(std::move(img));
}

ui::Picture welcome_picture(int w, int h) {
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF r(1.5, 1.5, w - 3, h - 3);
    p.setPen(QPen(QColor(30, 140, 120), 1.5));
    p.setBrush(vertical(r, QColor(255, 255, 255), QColor(232, 244, 238)));
    p.drawRoundedRect(r, 12, 12);
    p.setPen(QColor(22, 52, 112));
    fitted_text(p, QRectF(12, h * 0.08, w - 24, h * 0.22), "Welcome", int(h * 0.16));
    p.setPen(QColor(60, 80, 110));
    int size = std::max(8, int(h * 0.07));
    // One size serves all four lines, found by measuring the longest of them against the 80% of
    // the width the lines are drawn in. The measured words repeat an entry of `lines`; if that
    // text changes or a longer one is added, change it here too. At 8 pixels the search ends,
    // fitting or not.
    for (; size > 8; --size)
        if (QFontMetricsF(font(size, false)).horizontalAdvance("Keep items, customers and suppliers") < w * 0.8) break;
    p.setFont(font(size, false));
    const char* lines[] = {"Sell at the counter", "Receive and return goods", "Keep items, customers and suppliers",
                           "Day, month and profit reports"};
    // Rows start at 0.36 of the height and are 0.14 apart, so the fourth starts at 0.78 and ends
    // at 0.88. A fifth would run past the bottom.
    double y = h * 0.36;
    for (const char* line : lines) {
        p.setBrush(QColor(30, 140, 120));
        // The bullet has no outline, but text needs a pen, so both are set anew for each line.
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(w * 0.12, y + h * 0.045), h * 0.018, h * 0.018);
        p.setPen(QColor(50, 70, 100));
        p.drawText(QRectF(w * 0.17, y, w * 0.8, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += h * 0.14;
    }
    p.end();
    return ui::Picture(std::move(img));
}

ui::Picture splash_picture(int w, int h) { return emblem_picture(w, h); }

ui::Picture login_picture(int w, int h) {
    // drawn once for its size (the splash has it drawn while it waits)
    static ui::Picture kept;
    // One picture is kept, for the last size asked for. Another size draws again and replaces it,
    // so going back and forth between two sizes gains nothing.
    if (!kept.empty() && kept.width_px() == w && kept.height_px() == h) return kept;
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, w, h), vertical(QRectF(0, 0, w, h), QColor(246, 249, 253), QColor(226, 234, 246)));
    const double left = w * 0.34;
    p.fillRect(QRectF(0, 0, left, h), vertical(QRectF(0, 0, left, h), QColor(30, 64, 130), QColor(18, 40, 90)));
    // The emblem is bound by both the side panel and the height. At 800 x 600 the panel is 272
    // wide and the emblem min(217.6, 300) = 217.6; the caption below starts 8 pixels under it.
    const double s = std::min(left * 0.8, h * 0.5);
    draw_emblem(p, QRectF((left - s) / 2, h * 0.14, s, s));
    p.setPen(QColor(220, 232, 250));
    fitted_text(p, QRectF(6, h * 0.14 + s + 8, left - 12, h * 0.2), "Point of Sale", int(h * 0.06));
    p.end();
    kept = ui::Picture(std::move(img));
    return kept;
}

ui::Picture about_picture(int w, int h) {
    auto img = canvas(w, h);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, w, h), vertical(QRectF(0, 0, w, h), QColor(255, 255, 236), QColor(236, 246, 255)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 120, 40));
    // Both discs have their centres near a corner, so the image's edge cuts them off. Both radii
    // come from the width, which keeps them round in any shape of window, and the low alpha lets
    // the background through.
    p.drawEllipse(QPointF(w * 0.92, h * 0.95), w * 0.3, w * 0.3);
    p.setBrush(QColor(22, 52, 112, 30));
    p.drawEllipse(QPointF(w * 0.05, h * 0.02), w * 0.18, w * 0.18);
    p.end();
    return ui::Picture(std::move(img));
}

void fill_button_pictures(ui::ImageList& list) {
    using G = ui::Glyph;
    // The back colour groups the buttons: red leaves or cancels, green saves or sells, amber is
    // mostly purchases and holding, grey is dates and times, and blue the rest.
    const int blue = ui::RGB(228, 237, 250), green = ui::RGB(224, 242, 232), red = ui::RGB(248, 224, 222),
              amber = ui::RGB(252, 240, 214), grey = ui::RGB(236, 238, 242);
    struct Key {
        const char* key;
        const char* text;
        G glyph;
        int back;
    };
    // The keys are looked up by their exact spelling, as history_window does with "exitb", so an
    // odd one must stay as it is. A key says nothing binding about its picture: "previwe" carries
    // "Next Day". Near twins such as "customerb" and "customerb1" are separate entries with the
    // same design, and the order here is the order in the list.
    static const Key keys[] = {
        {"exitb", "Exit", G::Exit, red},
        {"Item_searchb1", "Item Search", G::Search, blue},
        {"printb", "Print", G::Print, blue},
        {"saveprintb", "Save & Print", G::SavePrint, green},
        {"saveb", "Save", G::Save, green},
        {"cancelb", "Cancel", G::Cancel, red},
        {"customer_searchb", "Customer", G::Search, blue},
        {"supplier_searchb", "Supplier", G::Search, blue},
        {"customerb1", "Customer", G::Person, blue},
        {"itemb", "Item", G::Box, blue},
        {"purchasertnb", "Purchase Return", G::Return, amber},
        {"purchaseb", "Purchase", G::Cart, amber},
        {"salesinvb1", "Sales Invoice", G::Document, green},
        {"salesrtnb1", "Sales Return", G::Return, green},
        {"supplierb", "Supplier", G::Supplier, blue},
        {"nextmontb1", "Next Month", G::Next, grey},
        {"previewmont1", "Prev Month", G::Previous, grey},
        {"previewyear1", "Prev Year", G::PreviousFast, grey},
        {"nextyearb1", "Next Year", G::NextFast, grey},
        {"newsales", "New Sale", G::Cart, green},
        {"temparysaveb", "Hold", G::Hold, amber},
        {"todayb", "Today", G::Calendar, grey},
        {"lastdayb", "Last Day", G::Calendar, grey},
        {"hourlyb", "Hourly", G::Clock, grey},
        {"purrtnrangeb", "Return Range", G::Range, amber},
        {"pursupplyrangeb", "Purchase Range", G::Range, amber},
        {"salesinvrangeb", "Invoice Range", G::Range, green},
        {"salesrtnrangeb", "Return Range", G::Range, green},
        {"itemrangeb", "Item Range", G::Range, blue},
        {"lastqtyb", "Last Qty", G::Box, blue},
        {"saver", "Save", G::Save, green},
        {"lastday", "Last Day", G::Calendar, grey},
        {"previwe", "Next Day", G::Next, grey},
        {"previewmont", "Prev Month", G::Previous, grey},
        {"nextmontb", "Next Month", G::Next, grey},
        {"nextyearb", "Next Year", G::NextFast, grey},
        {"previewyear", "Prev Year", G::PreviousFast, grey},
        {"thismonth", "This Month", G::Calendar, grey},
        {"thisyear", "This Year", G::Calendar, grey},
        {"non", "Non Stock", G::Money, amber},
        {"Item_searchb", "Item Search", G::Search, blue},
        {"salesrtnb", "Sales Return", G::Return, green},
        {"customerb", "Customer", G::Person, blue},
        {"salesinvb", "Sales Invoice", G::Document, green},
        {"new_sales", "New Sale", G::Cart, green},
        {"tempory_save", "Hold Sale", G::Hold, amber},
    };
    for (const Key& k : keys) {
        // A new design for each key, so nothing carries over from the one before.
        ui::PictureDesign d;
        d.text = k.text;
        d.glyph = k.glyph;
        d.back = k.back;
        list.Add(k.key, d);
    }
}

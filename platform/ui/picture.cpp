// Button and box pictures drawn with QPainter: a rounded panel, a glyph and
// lettering.
#include "platform/ui/picture.h"

#include "platform/ui/button_face.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/detail.h"

namespace ui {

// A picture without an image measures 0 by 0.
int Picture::width_px() const { return img_ ? img_->width() : 0; }
int Picture::height_px() const { return img_ ? img_->height() : 0; }

namespace {

// Draws the glyph in outline inside r, with all places given as fractions of r, so one drawing
// serves every size. The painter's pen and brush are put back at the end.
void draw_glyph(QPainter& p, Glyph g, const QRectF& r, const QColor& c) {
    p.save();
    // The line grows with the glyph but stays at least 1.5 wide: a glyph 48 wide gets a line of 4,
    // one of 12 gets 1.5.
    QPen pen(c, std::max(1.5, r.width() / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    auto pt = [&](double fx, double fy) { return QPointF(x + fx * w, y + fy * h); };
    // A filled triangle pointing right or left. A positive offset moves it the way it points, so
    // the fast glyphs draw two, at -0.15 and 0.15: pointing right, their tips come to 0.5 and 0.8.
    auto arrow = [&](bool right, double off) {
        QPolygonF tri;
        if (right) tri << pt(0.3 + off, 0.25) << pt(0.65 + off, 0.5) << pt(0.3 + off, 0.75);
        else tri << pt(0.7 - off, 0.25) << pt(0.35 - off, 0.5) << pt(0.7 - off, 0.75);
        p.setBrush(c);
        p.drawPolygon(tri);
        // The brush goes off again so that shapes drawn after the arrow stay outlines.
        p.setBrush(Qt::NoBrush);
    };
    switch (g) {
    case Glyph::None:
        break;
    case Glyph::Exit:
        p.drawRect(QRectF(pt(0.2, 0.15), pt(0.6, 0.85)));
        p.drawLine(pt(0.45, 0.5), pt(0.9, 0.5));
        p.drawLine(pt(0.75, 0.35), pt(0.9, 0.5));
        p.drawLine(pt(0.75, 0.65), pt(0.9, 0.5));
        break;
    case Glyph::Search:
        p.drawEllipse(QRectF(pt(0.15, 0.15), pt(0.6, 0.6)));
        p.drawLine(pt(0.55, 0.55), pt(0.85, 0.85));
        break;
    case Glyph::Print:
    case Glyph::SavePrint:
        p.drawRect(QRectF(pt(0.15, 0.4), pt(0.85, 0.75)));
        p.drawRect(QRectF(pt(0.3, 0.15), pt(0.7, 0.4)));
        p.drawRect(QRectF(pt(0.3, 0.62), pt(0.7, 0.9)));
        if (g == Glyph::SavePrint) p.drawEllipse(QRectF(pt(0.72, 0.45), pt(0.8, 0.53)));
        break;
    case Glyph::Save:
        p.drawRect(QRectF(pt(0.15, 0.15), pt(0.85, 0.85)));
        p.drawRect(QRectF(pt(0.3, 0.15), pt(0.7, 0.4)));
        p.drawRect(QRectF(pt(0.28, 0.55), pt(0.72, 0.85)));
        break;
    case Glyph::Cancel:
        p.drawEllipse(QRectF(pt(0.15, 0.15), pt(0.85, 0.85)));
        p.drawLine(pt(0.35, 0.35), pt(0.65, 0.65));
        p.drawLine(pt(0.65, 0.35), pt(0.35, 0.65));
        break;
    case Glyph::Person:
    case Glyph::Supplier:
        p.drawEllipse(QRectF(pt(0.35, 0.12), pt(0.65, 0.42)));
        // Arc angles count in sixteenths of a degree. Only the upper half of the ellipse is drawn,
        // so the shoulders end at 0.79 of the height although the ellipse's box reaches 1.1.
        p.drawArc(QRectF(pt(0.18, 0.48), pt(0.82, 1.1)), 0, 180 * 16);
        if (g == Glyph::Supplier) p.drawRect(QRectF(pt(0.62, 0.55), pt(0.9, 0.8)));
        break;
    case Glyph::Box:
        p.drawRect(QRectF(pt(0.18, 0.3), pt(0.82, 0.85)));
        p.drawLine(pt(0.18, 0.3), pt(0.35, 0.15));
        p.drawLine(pt(0.82, 0.3), pt(0.65, 0.15));
        p.drawLine(pt(0.35, 0.15), pt(0.65, 0.15));
        break;
    case Glyph::Cart:
        p.drawLine(pt(0.1, 0.2), pt(0.25, 0.2));
        p.drawLine(pt(0.25, 0.2), pt(0.35, 0.65));
        p.drawLine(pt(0.35, 0.65), pt(0.8, 0.65));
        p.drawLine(pt(0.3, 0.35), pt(0.88, 0.35));
        p.drawLine(pt(0.88, 0.35), pt(0.8, 0.65));
        p.drawEllipse(QRectF(pt(0.36, 0.74), pt(0.46, 0.84)));
        p.drawEllipse(QRectF(pt(0.7, 0.74), pt(0.8, 0.84)));
        break;
    case Glyph::Return:
        // The arc starts at 12 o'clock and runs clockwise (negative) through three quarters to 9
        // o'clock, at 0.2 across. The arrow, moved left by 0.3, spans 0.05 to 0.4 there and so
        // sits on the arc's end.
        p.drawArc(QRectF(pt(0.2, 0.2), pt(0.8, 0.8)), 90 * 16, -270 * 16);
        arrow(false, 0.3);
        break;
    case Glyph::Next: arrow(true, 0); break;
    case Glyph::Previous: arrow(false, 0); break;
    case Glyph::NextFast: arrow(true, -0.15); arrow(true, 0.15); break;
    case Glyph::PreviousFast: arrow(false, -0.15); arrow(false, 0.15); break;
    case Glyph::Calendar:
        p.drawRect(QRectF(pt(0.15, 0.2), pt(0.85, 0.85)));
        p.drawLine(pt(0.15, 0.38), pt(0.85, 0.38));
        // A point takes the size of the pen, whose round cap turns these into six dots.
        for (double fx : {0.3, 0.5, 0.7})
            for (double fy : {0.52, 0.7}) p.drawPoint(pt(fx, fy));
        break;
    case Glyph::Clock:
        p.drawEllipse(QRectF(pt(0.15, 0.15), pt(0.85, 0.85)));
        p.drawLine(pt(0.5, 0.5), pt(0.5, 0.25));
        p.drawLine(pt(0.5, 0.5), pt(0.7, 0.6));
        break;
    case Glyph::Preview:
        p.drawRect(QRectF(pt(0.2, 0.12), pt(0.7, 0.88)));
        p.drawEllipse(QRectF(pt(0.45, 0.45), pt(0.75, 0.75)));
        p.drawLine(pt(0.72, 0.72), pt(0.9, 0.9));
        break;
    case Glyph::Hold:
        p.drawRect(QRectF(pt(0.25, 0.2), pt(0.42, 0.8)));
        p.drawRect(QRectF(pt(0.58, 0.2), pt(0.75, 0.8)));
        break;
    case Glyph::Range:
        p.drawLine(pt(0.15, 0.5), pt(0.85, 0.5));
        p.drawLine(pt(0.15, 0.3), pt(0.15, 0.7));
        p.drawLine(pt(0.85, 0.3), pt(0.85, 0.7));
        break;
    case Glyph::Document:
        p.drawRect(QRectF(pt(0.22, 0.12), pt(0.78, 0.88)));
        for (double fy : {0.35, 0.5, 0.65}) p.drawLine(pt(0.32, fy), pt(0.68, fy));
        break;
    case Glyph::Money:
        p.drawRect(QRectF(pt(0.1, 0.28), pt(0.9, 0.72)));
        p.drawEllipse(QRectF(pt(0.4, 0.38), pt(0.6, 0.62)));
        break;
    case Glyph::Gear:
        p.drawEllipse(QRectF(pt(0.3, 0.3), pt(0.7, 0.7)));
        // Eight teeth, 45 degrees apart, each turned about the glyph's centre. The save and
        // restore around each keep the turns from adding up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(pt(0.5, 0.5));
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -0.22 * h), QPointF(0, -0.36 * h));
            p.restore();
        }
        break;
    }
    p.restore();
}

// Matches w anywhere in s and minds the case, so design_for_key hands it a lowercased key.
bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// The picture's plate: a rounded rectangle filled top to bottom from a
// lighter to a darker shade of its back colour, edged darker still.
void paint_plate(QPainter& p, const QRectF& r, int colour) {
    const QColor back = qcolour(colour);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, back.lighter(112));
    grad.setColorAt(1, back.darker(108));
    p.setPen(QPen(back.darker(140), 1));
    p.setBrush(grad);
    // A sixth of the shorter side, so a flat plate keeps straight sides: 120 by 30 gives corners
    // of 5.
    const double radius = std::min(r.width(), r.height()) / 6;
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace

namespace {
// Declared ahead because draw_picture calls it before its body appears.
Picture drawn_anew(const PictureDesign& d, int width_px, int height_px);
}  // namespace

// Keeps what it has drawn and looks it up by size and whole design, so a repeated request costs a
// short search and no painting. The list is shared by all callers without a lock.
Picture draw_picture(const PictureDesign& d, int width_px, int height_px) {
    struct Drawn {
        PictureDesign design;
        int w, h;
        Picture picture;
    };
    // the few pictures of the windows' designs; all go when there are many
    static std::vector<Drawn> drawn;
    for (const Drawn& x : drawn)
        if (x.w == width_px && x.h == height_px && x.design == d) return x.picture;
    // Clearing before the new picture is added keeps the list at 64 entries or fewer. Pictures
    // dropped here are drawn again when next asked for; callers hold their own Picture, as it is
    // returned by value.
    if (drawn.size() >= 64) drawn.clear();
    drawn.push_back({d, width_px, height_px, drawn_anew(d, width_px, height_px)});
    return drawn.back().picture;
}

namespace {
Picture drawn_anew(const PictureDesign& d, int width_px, int height_px) {
    // An image of no width or height would be null and could not be painted on, hence at least one
    // pixel each way.
    auto img = std::make_shared<QImage>(std::max(1, width_px), std::max(1, height_px), QImage::Format_ARGB32_Premultiplied);
    img->fill(Qt::transparent);
    QPainter p(img.get());
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free all round, so the plate's edge line is not cut off by the image's
    // border.
    QRectF r(1, 1, width_px - 2, height_px - 2);
    paint_plate(p, r, d.back);
    double gs = 0;
    if (d.glyph != Glyph::None) {
        // The glyph is a square that leaves 4 pixels above and below and takes at most two fifths
        // of the width. For 120 by 40 the plate is 118 by 38, so gs is min(30, 47.2) = 30, and the
        // glyph spans 6 to 36 across and 5 to 35 down.
        gs = std::min(r.height() - 8, r.width() / 2.5);
        draw_glyph(p, d.glyph, QRectF(r.x() + 5, r.center().y() - gs / 2, gs, gs), qcolour(d.accent));
    }
    if (!d.text.empty()) {
        // The lettering takes what the glyph leaves. In the 120 by 40 picture it starts at 39 and
        // is 76 wide, ending 4 pixels before the plate's edge; without a glyph it has 4 free on
        // both sides.
        QRectF tr(r.x() + (gs > 0 ? gs + 8 : 4), r.y() + 2, r.width() - (gs > 0 ? gs + 12 : 8), r.height() - 4);
        QFont f("DejaVu Sans");
        f.setBold(true);
        // The first size tried is 36% of the lettering's height, never under 6 pixels: a height of
        // 34 starts at 12.
        int size = std::max(6, int(tr.height() * 0.36));
        QString text = qs(d.text);
        // Shrinks a pixel at a time until the wrapped text fits both ways. Size 6 is the floor and
        // is used unmeasured, so very long lettering can still be larger than its room.
        for (; size > 6; --size) {
            f.setPixelSize(size);
            QRectF need = QFontMetrics(f).boundingRect(tr.toRect(), Qt::AlignCenter | Qt::TextWordWrap, text);
            if (need.width() <= tr.width() && need.height() <= tr.height()) break;
        }
        // Needed when the loop ran down to 6, since the font was last set to 7 then, and when it
        // started at 6 and never ran.
        f.setPixelSize(size);
        p.setFont(f);
        p.setPen(qcolour(d.fore));
        p.drawText(tr, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    // The painter must let go of the image before the Picture takes it; its destructor would run
    // only after the return value is built.
    p.end();
    return Picture(std::move(img), std::make_shared<const PictureDesign>(d));
}
}  // namespace

namespace {

// Every way of putting the words on lines in order (a blank between two
// words either stays or breaks the line); long captions only as one line
// per word or all on one.
std::vector<QStringList> line_breaks(const QStringList& words) {
    std::vector<QStringList> out;
    const int n = int(words.size());
    if (n == 0) return {QStringList{}};
    // The ways double with each word: 8 words give 128, and each is measured at every font size
    // tried.
    if (n > 8) {
        out.push_back({words.join(' ')});
        out.push_back(words);
        return out;
    }
    // Each bit of the mask stands for one blank, set where the line breaks. For "Save and Print"
    // mask 2 leaves the first blank and breaks at the second, giving "Save and" over "Print". Mask
    // 0 comes first and is the single line.
    for (unsigned mask = 0; mask < (1u << (n - 1)); ++mask) {
        QStringList lines{words[0]};
        for (int i = 1; i < n; ++i) {
            if (mask & (1u << (i - 1))) lines.push_back(words[i]);
            else lines.back() += ' ' + words[i];
        }
        out.push_back(lines);
    }
    return out;
}

constexpr double kGap = 4;        // between the glyph and the caption
constexpr double kSmallest = 12;  // a glyph smaller than this is left out

}  // namespace

// Finds the largest font size, from the given one down in half points, at which the caption fits
// the room, and at that size the arrangement with the largest glyph. The font must have its size
// in points, as pointSizeF gives -1 for one set in pixels. An empty caption yields the glyph
// alone, centred, or an empty face.
ButtonFace button_face(const QRectF& room, const QString& caption, bool glyph, const QFont& font) {
    ButtonFace face;
    face.font = font;
    const QStringList words = caption.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        if (glyph) {
            const double g = std::min(room.width(), room.height());
            face.glyph = QRectF(room.center().x() - g / 2, room.center().y() - g / 2, g, g);
        }
        return face;
    }
    const auto breaks = line_breaks(words);
    for (double size = font.pointSizeF(); ; size -= 0.5) {
        QFont f = font;
        f.setPointSizeF(size);
        const QFontMetricsF fm(f);
        // the best face at this size: the largest glyph, then the fewest lines
        double best_glyph = -1;
        int best_lines = 0;
        bool found = false;
        for (const QStringList& lines : breaks) {
            double tw = 0;
            for (const QString& l : lines) tw = std::max(tw, fm.horizontalAdvance(l));
            const double th = fm.lineSpacing() * lines.size();
            struct Way { double g; bool beside; };
            std::vector<Way> ways;
            if (tw <= room.width() && th <= room.height()) ways.push_back({0, false});
            if (glyph && th <= room.height())
                ways.push_back({std::min(room.height(), room.width() - tw - kGap), true});
            if (glyph && tw <= room.width())
                ways.push_back({std::min(room.width(), room.height() - th - kGap), false});
            for (const Way& w : ways) {
                // Sizes below zero, where the words leave no room for a glyph, drop out here too;
                // 0 passes because it means no glyph at all.
                if (w.g != 0 && w.g < kSmallest) continue;
                // On equal glyph and equal line count the earlier way stays, and that is the one
                // with the lower mask.
                if (found && (w.g < best_glyph || (w.g == best_glyph && lines.size() >= best_lines))) continue;
                found = true;
                best_glyph = w.g;
                best_lines = int(lines.size());
                face.lines = lines;
                face.font = f;
                if (w.g <= 0) {
                    face.glyph = QRectF();
                    face.text = room;
                } else if (w.beside) {
                    face.glyph = QRectF(room.x(), room.center().y() - w.g / 2, w.g, w.g);
                    face.text = QRectF(room.x() + w.g + kGap, room.y(), room.width() - w.g - kGap, room.height());
                } else {
                    // the glyph and the lines below it, centred together
                    const double top = room.y() + (room.height() - w.g - kGap - th) / 2;
                    face.glyph = QRectF(room.center().x() - w.g / 2, top, w.g, w.g);
                    face.text = QRectF(room.x(), top + w.g + kGap, room.width(), th);
                }
            }
        }
        // The first size at which anything fits ends the search, so a glyph is given up before the
        // lettering is made smaller.
        if (found) return face;
        // Cleared as soon as the font's own size does not fit, and not set again when a smaller
        // one does. paint_button_face relies on this to drop a picture's own lettering.
        face.whole = false;
        // The search stops at 5 points whether or not the words fit: one word per line over the
        // whole room and no glyph. This is what ends the loop.
        if (size <= 5) {
            face.lines = words;
            face.font = f;
            face.text = room;
            face.glyph = QRectF();
            return face;
        }
    }
}

// Paints straight onto the caller's painter and leaves its state as it was. The face is returned
// so that the caller knows which font, lines and glyph were used.
ButtonFace paint_button_face(QPainter& p, const QRectF& room, const PictureDesign& d, const QString& caption,
                             const QFont& font, bool enabled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one-pixel edge line fully inside the room.
    const QRectF r = room.adjusted(0.5, 0.5, -0.5, -0.5);
    paint_plate(p, r, d.back);
    if (!enabled) p.setOpacity(0.45);
    // A caption of the button's own goes before the lettering of the picture's design.
    const QString text = caption.isEmpty() ? qs(d.text) : caption;
    const QRectF inner = room.adjusted(2, 2, -2, -2);
    ButtonFace face = button_face(inner, text, d.glyph != Glyph::None, font);
    // the picture's own lettering that cannot be read whole is left out:
    // the glyph alone says more than lettering too small to read
    if (!face.whole && caption.isEmpty() && d.glyph != Glyph::None) face = button_face(inner, "", true, font);
    if (!face.glyph.isEmpty()) draw_glyph(p, d.glyph, face.glyph, qcolour(d.accent));
    if (!face.lines.isEmpty()) {
        p.setFont(face.font);
        p.setPen(qcolour(d.fore));
        // The lines are joined with the breaks button_face chose; word wrap stays off so that they
        // are not broken anew.
        p.drawText(face.text, Qt::AlignCenter, face.lines.join('\n'));
    }
    p.restore();
    return face;
}

// Works out a picture from its key alone: lettering from the key as written, glyph from the words
// found in it. "sales_return2" gives the lettering "Sales Return" and the Return glyph.
PictureDesign design_for_key(const std::string& key) {
    std::string k;
    for (char c : key) k += char(std::tolower(static_cast<unsigned char>(c)));
    PictureDesign d;
    // lettering: the key without the trailing "b"/digits, words split at "_"
    std::string base = key;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    // Digits go first, then one "b", so "exitb2" becomes "exit", while "exit2b" keeps its 2. A key
    // of one or two characters keeps its "b".
    if (base.size() > 2 && base.back() == 'b') base.pop_back();
    std::string text;
    bool up = true;
    for (char c : base) {
        if (c == '_') {
            text += ' ';
            up = true;
            continue;
        }
        // Only the first letter of each word is raised; the others keep the key's own case.
        text += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    d.text = text;
    // The first match wins, so the order carries meaning: "saveprint" stands before "print" and
    // "save", and "return" before "sales" and "purchase". A key with both "save" and "temp" passes
    // over Save and gets Hold further down. Exit and cancel alone set a back colour; the others
    // keep the design's default.
    if (has(k, "exit")) d.glyph = Glyph::Exit, d.back = RGB(245, 220, 220);
    else if (has(k, "search")) d.glyph = Glyph::Search;
    else if (has(k, "saveprint")) d.glyph = Glyph::SavePrint;
    else if (has(k, "print")) d.glyph = Glyph::Print;
    else if (has(k, "save") && !has(k, "temp")) d.glyph = Glyph::Save;
    else if (has(k, "cancel")) d.glyph = Glyph::Cancel, d.back = RGB(245, 225, 215);
    else if (has(k, "range")) d.glyph = Glyph::Range;
    else if (has(k, "customer")) d.glyph = Glyph::Person;
    else if (has(k, "supplier")) d.glyph = Glyph::Supplier;
    else if (has(k, "rtn") || has(k, "return")) d.glyph = Glyph::Return;
    else if (has(k, "next")) d.glyph = has(k, "year") ? Glyph::NextFast : Glyph::Next;
    else if (has(k, "previ")) d.glyph = has(k, "year") ? Glyph::PreviousFast : Glyph::Previous;
    else if (has(k, "hour")) d.glyph = Glyph::Clock;
    else if (has(k, "day") || has(k, "month") || has(k, "year")) d.glyph = Glyph::Calendar;
    else if (has(k, "temp")) d.glyph = Glyph::Hold;
    else if (has(k, "sales") || has(k, "purchase")) d.glyph = Glyph::Cart;
    else if (has(k, "item") || has(k, "qty")) d.glyph = Glyph::Box;
    else if (has(k, "new")) d.glyph = Glyph::Document;
    else d.glyph = Glyph::Document;
    return d;
}

}  // namespace ui

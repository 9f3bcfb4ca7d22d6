// Drawing a laid-out report: plain text, and on any Qt paint device (printer,
// PDF, preview, image) in a fixed-pitch font sized to the page's columns.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

#include "platform/report/document.h"
#include "platform/rt/error.h"

namespace report {

namespace {

// A line's text without its cells' marks.
std::string without_cell_marks(const std::string& text) {
    if (text.find(kCellOpen) == std::string::npos && text.find(kCellClose) == std::string::npos) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kCellOpen.size(), kCellOpen) == 0) i += kCellOpen.size();
        else if (text.compare(i, kCellClose.size(), kCellClose) == 0) i += kCellClose.size();
        else out += text[i++];
    }
    return out;
}

// A part of a line drawn on its own: the text between two cells in a
// right-to-left script, or such a cell, from column `at` over `columns`.
struct Run {
    QString text;
    int at = 0, columns = 0;
    bool cell = false;
};

// The runs of a line, left to right; a cell whose closing mark is missing
// runs to the line's end.
std::vector<Run> runs_of(const std::string& text) {
    std::vector<Run> out;
    int at = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool cell = text.compare(i, kCellOpen.size(), kCellOpen) == 0;
        if (cell) i += kCellOpen.size();
        std::size_t end = text.find(cell ? kCellClose : kCellOpen, i);
        if (end == std::string::npos) end = text.size();
        Run r;
        r.text = QString::fromStdString(without_cell_marks(text.substr(i, end - i)));
        r.at = at;
        r.columns = int(r.text.toUcs4().size());
        r.cell = cell;
        at += r.columns;
        if (r.columns > 0) out.push_back(std::move(r));
        i = cell && end < text.size() ? end + kCellClose.size() : end;
    }
    return out;
}

}  // namespace

std::string to_text(const Document& doc) {
    std::string out;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        if (p) out += "\f";
        for (const auto& l : doc.pages[p].lines) out += without_cell_marks(l.text) + "\n";
    }
    return out;
}

namespace {

QFont grid_font(double char_width_px, const QPaintDevice* device, bool bold, double scale) {
    QFont f("DejaVu Sans Mono");
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(bold);
    // unhinted, so the advance is exactly one grid column at any resolution
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(100);
    double advance = QFontMetricsF(f, device).horizontalAdvance(QLatin1Char('0'));
    f.setPointSizeF(100 * char_width_px * scale / advance);
    return f;
}

}  // namespace

void paint_page(QPainter& painter, const Document& doc, std::size_t page, double px_per_mm) {
    const PageSpec& ps = doc.page;
    const double margin = ps.margin_mm * px_per_mm;
    const double cw = (ps.width_mm - 2 * ps.margin_mm) * px_per_mm / ps.columns;
    const double rh = cw * kRowHeight;
    const double content = cw * ps.columns;
    const QPaintDevice* dev = painter.device();
    QFont normal = grid_font(cw, dev, false, 1.0), bold = grid_font(cw, dev, true, 1.0);
    QFont big = grid_font(cw, dev, true, 1.6);
    painter.setPen(Qt::black);
    double y = margin;
    for (const auto& l : doc.pages.at(page).lines) {
        if (l.large) {
            painter.setFont(big);
            int flags = Qt::AlignVCenter | (l.align == '^' ? Qt::AlignHCenter : l.align == '>' ? Qt::AlignRight : Qt::AlignLeft);
            painter.drawText(QRectF(margin, y, content, 2 * rh), flags,
                             QString::fromStdString(without_cell_marks(l.text)).trimmed());
        } else {
            const QFont& f = l.bold ? bold : normal;
            painter.setFont(f);
            const QFontMetricsF metrics(f, dev);
            // the font's size is rounded on the device: the line is drawn
            // stretched by what is left, so that its last column ends at
            // the grid's and a wide page's last figure stays on the paper
            const double stretch = cw / metrics.horizontalAdvance(QLatin1Char('0'));
            // the line left to right, whatever script a cell is in: the
            // text around the cells in a right-to-left script as it stands,
            // each such cell on its own in its columns, reading in its own
            // direction, drawn as wide as its columns whatever width the
            // font that has its letters gives them
            for (const Run& r : runs_of(l.text)) {
                const bool rtl = r.cell && r.text.isRightToLeft();
                double scale = stretch;
                if (r.cell) {
                    const double natural = metrics.horizontalAdvance(r.text);
                    if (natural > 0) scale = r.columns * cw / natural;
                }
                painter.save();
                painter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
                painter.translate(margin + r.at * cw, y);
                painter.scale(scale, 1);
                const double room = r.cell ? r.columns * cw / scale : (content + cw - r.at * cw) / scale;
                painter.drawText(QRectF(0, 0, room, rh),
                                 Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter |
                                     (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
                                 r.text);
                painter.restore();
            }
        }
        y += l.rows() * rh;
    }
}

void set_page_size(const Document& doc, QPagedPaintDevice& device) {
    QPageSize size(QSizeF(doc.page.width_mm, doc.page.height_mm), QPageSize::Millimeter,
                   QString::fromStdString(doc.page.name), QPageSize::ExactMatch);
    device.setPageSize(size);
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paint_document(const Document& doc, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) rt::raise(ErrPrinter, "The printer cannot print this report", "report");
    // the painter's origin is the printable area's corner; pages are laid out from the paper's corner
    QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(paper.topLeft() - printable.topLeft());
    double px_per_mm = device.logicalDpiX() / 25.4;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        if (p && !device.newPage()) rt::raise(ErrPrinter, "The printer cannot start a new page", "report");
        paint_page(painter, doc, p, px_per_mm);
    }
    if (!painter.end()) rt::raise(ErrPrinter, "The printer did not take the report", "report");
}

void write_pdf(const Document& doc, const std::string& file) {
    QPdfWriter pdf(QString::fromStdString(file));
    pdf.setTitle(QString::fromStdString(doc.title));
    pdf.setCreator("tavrin");
    pdf.setResolution(600);
    set_page_size(doc, pdf);
    paint_document(doc, pdf);
}

void write_png(const Document& doc, const std::string& file, int dpi) {
    const double px_per_mm = dpi / 25.4;
    const int w = int(doc.page.width_mm * px_per_mm + 0.5);
    const int h = int(doc.page.height_mm * px_per_mm + 0.5);
    const int gap = doc.pages.size() > 1 ? int(5 * px_per_mm) : 0;
    QImage img(w, int(h * doc.pages.size() + gap * (doc.pages.size() - 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(px_per_mm * 1000));
    img.setDotsPerMeterY(int(px_per_mm * 1000));
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        painter.save();
        painter.translate(0, double(p) * (h + gap));
        if (p) painter.fillRect(QRectF(0, -gap, w, gap), QColor(200, 200, 200));
        paint_page(painter, doc, p, px_per_mm);
        painter.restore();
    }
    painter.end();
    if (!img.save(QString::fromStdString(file), "PNG")) rt::raise(75, "Cannot write " + file, "report");
}

}  // namespace report

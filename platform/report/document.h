#pragma once
// A laid-out report: pages of lines on a grid of character columns, ready
// for the printer, the preview window, PDF, PNG or plain text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/template.h"

class QPainter;
class QPagedPaintDevice;

namespace report {

// A cell written in a right-to-left script (a Hebrew or Arabic name)
// stands in a line between these two marks (Unicode's first strong isolate
// and pop directional isolate): it is drawn on its own, in its own columns,
// reading in its own direction, while the line keeps its cells in their
// order from the left (the row number at the left edge, each figure under
// its heading). The marks take no column; the text of a report (to_text)
// leaves them out.
inline constexpr std::string_view kCellOpen = "\xE2\x81\xA8", kCellClose = "\xE2\x81\xA9";

struct Line {
    std::string text;  // exactly as wide as the page has columns (or less)
    bool bold = false;
    bool large = false;  // drawn at a larger size, taking two rows
    char align = '<';    // how a large line sits: '<', '^' or '>'
    bool joined = false; // goes on the line before (a wrapped name): kept on its page
    int rows() const { return large ? 2 : 1; }
};

struct Page {
    std::vector<Line> lines;
};

struct Document {
    std::string title;
    PageSpec page;  // a roll's height_mm is set to fit its content
    std::vector<Page> pages;
};

// A row is this many character widths high.
constexpr double kRowHeight = 2.0;

// Plain text: the lines, pages separated by a form feed.
std::string to_text(const Document& doc);

// Draws one page on a painter whose device is `px_per_mm` pixels per
// millimetre and whose top-left corner is the page's top-left corner.
void paint_page(QPainter& painter, const Document& doc, std::size_t page, double px_per_mm);

// Prints every page on a printer or PDF writer whose page size is already
// set to the document's (see set_page_size); raises ErrPrinter when the
// device cannot be painted on.
void paint_document(const Document& doc, QPagedPaintDevice& device);
void set_page_size(const Document& doc, QPagedPaintDevice& device);

void write_pdf(const Document& doc, const std::string& file);
// The pages one below the other at `dpi` (203 is a thermal receipt printer).
void write_png(const Document& doc, const std::string& file, int dpi = 203);

}  // namespace report

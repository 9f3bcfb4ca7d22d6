#pragma once
// Inside platform/report only: text on a printed page (page_text.cpp), for
// the layout of a template (build.cpp).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/template.h"

namespace report::layout {

// The mark a name cut to fit its column ends with.
inline const std::string kCutMark = "\u2026";
// What a figure that cannot be placed whole shows instead.
inline const std::string kNoRoom = "###";

// A column of a sheet grown for a figure wider than it keeps this many
// blanks more before (or after) the figure than its template gave it, so
// that the widest figure does not run into the column beside it.
constexpr std::size_t kGrownGap = 2;

// A name goes on over more lines, whole, in a column of at least this many
// characters; in fewer it is cut with the mark.
constexpr std::size_t kLeastWrap = 8;

// The most digits a figure holds (fifteen before its point and four after,
// as rt::Currency): a text of more digits is never a figure.
constexpr std::size_t kFigureDigits = 19;

std::string lower(std::string s);
// A cell's mark (kCellOpen, kCellClose) at byte `i`.
bool cell_mark_at(const std::string& s, std::size_t i);
// Width in characters of UTF-8 text (code points; a cell's marks take none).
std::size_t width_of(const std::string& s);
// The first `n` characters of UTF-8 text (a cell's marks within them kept).
std::string cut(const std::string& s, std::size_t n);
// A cell's text as the line holds it: a cell with a letter past ASCII (in
// a right-to-left script, or one the grid's font may not draw a column
// wide) between its marks (its blanks outside them), any other as it is.
std::string as_cell(const std::string& s);
// Text in a field `width` characters wide, aligned '<', '>' or '^'.
std::string fit(const std::string& s, std::size_t width, char align);
// A name cut to `width` characters, its last one the cut mark.
std::string cut_name(const std::string& s, std::size_t width);
// The first line of a name in at most `width` characters, and what is left
// of it for the lines after it.
std::pair<std::string, std::string> first_line(const std::string& s, std::size_t width);
// A name in lines of at most `width` characters, broken between words.
std::vector<std::string> name_lines(std::string rest, std::size_t width);

// A printed line in pieces, so that it can be fitted to its room without
// losing a digit: figures are placed whole, names too wide for their room
// go on over the lines after it (or, with too little room, are cut with
// the mark), and blanks between columns give way first.
struct Segment {
    enum class Kind { Text, Blank, Figure, Name };
    Segment(Kind k, std::string t, bool fitted = false) : kind(k), text(std::move(t)), sized(fitted) {}
    Kind kind;
    std::string text;
    bool sized;            // a name already fitted to its field's width
    std::string rest;      // a wrapped name: what goes on the lines after it...
    std::size_t wrap = 0;  // ...in a column this wide, from this segment's first column
    char align = '<';      // ...placed in it as the field says
};
using Segments = std::vector<Segment>;

std::size_t width_of(const Segments& line);
// The line's text, each cell in a right-to-left script between its marks
// (`cells`), or all as plain text.
std::string joined(const Segments& line, bool cells = true);
// Fits a line into `room` columns (page_text.cpp says how).
void squeeze(Segments& line, std::size_t room, bool last_resort, bool wrap_names);

// The width a field takes on the page; -1 for a field as wide as its value.
int field_width(const Placeholder& f);
// The byte of the `n`th character of UTF-8 text (its size past the end).
std::size_t byte_of(const std::string& s, std::size_t n);
// Makes a sheet's column `by` characters wider in one line of its layout.
void widen(Picture& line, std::size_t from, std::size_t width, char align, std::size_t by);

}  // namespace report::layout

// Text on a printed page: widths and cuts of UTF-8 text, names broken over
// lines, a line fitted to its room, a sheet's column grown for a figure.
#include "platform/report/page_text.h"

#include <algorithm>
#include <cctype>

namespace report::layout {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A cell's mark (kCellOpen, kCellClose) at byte `i`.
bool cell_mark_at(const std::string& s, std::size_t i) {
    return s.compare(i, kCellOpen.size(), kCellOpen) == 0 || s.compare(i, kCellClose.size(), kCellClose) == 0;
}

// Width in characters of UTF-8 text (code points; a cell's marks take none).
std::size_t width_of(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && !cell_mark_at(s, i)) ++n;
    return n;
}

// The first `n` characters of UTF-8 text (a cell's marks within them kept).
std::string cut(const std::string& s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && !cell_mark_at(s, i)) {
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// A cell's text as the line holds it: a cell with a letter past ASCII
// between its marks (its blanks outside them), any other as it is. Such a
// letter may be drawn wider or narrower than a column of the grid (a font
// other than the grid's has it, a script that joins its letters, a wide
// one), or right to left: the page draws the cell on its own, across
// exactly its columns, so that the row keeps its columns.
std::string as_cell(const std::string& s) {
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return s;
    const std::size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ') + 1;
    return s.substr(0, from) + std::string(kCellOpen) + s.substr(from, to - from) + std::string(kCellClose) +
           s.substr(to);
}

std::string fit(const std::string& s, std::size_t width, char align) {
    std::string t = cut(s, width);
    std::size_t gap = width - width_of(t);
    if (align == '>') return std::string(gap, ' ') + t;
    if (align == '^') return std::string(gap / 2, ' ') + t + std::string(gap - gap / 2, ' ');
    return t + std::string(gap, ' ');
}

// A name cut to `width` characters, its last one the cut mark.
std::string cut_name(const std::string& s, std::size_t width) {
    if (width_of(s) <= width) return s;
    if (width == 0) return "";
    return cut(s, width - 1) + kCutMark;
}

// The first line of a name in at most `width` characters, broken after its
// last word that fits (a word longer than the line is broken at the
// width), and what is left of the name for the lines after it.
std::pair<std::string, std::string> first_line(const std::string& s, std::size_t width) {
    const std::size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos || width == 0) return {"", ""};
    const std::string text = s.substr(from);
    if (width_of(text) <= width) return {text, ""};
    const std::size_t at = cut(text, width).size();  // the byte of the first character past the line
    const std::size_t blank = text.rfind(' ', at);
    std::size_t head_end = at, rest_from = at;
    if (blank != std::string::npos) {
        head_end = text.find_last_not_of(' ', blank) + 1;
        rest_from = blank;
    }
    const std::size_t next = text.find_first_not_of(' ', rest_from);
    return {text.substr(0, head_end), next == std::string::npos ? "" : text.substr(next)};
}

// A name in lines of at most `width` characters, broken between words.
std::vector<std::string> name_lines(std::string rest, std::size_t width) {
    std::vector<std::string> out;
    while (true) {
        auto [head, more] = first_line(rest, width);
        if (head.empty()) break;
        out.push_back(std::move(head));
        rest = std::move(more);
    }
    return out;
}

std::size_t width_of(const Segments& line) {
    std::size_t n = 0;
    for (const auto& s : line) n += width_of(s.text);
    return n;
}

// The line's text, each cell in a right-to-left script between its marks
// (`cells`), or all as plain text.
std::string joined(const Segments& line, bool cells) {
    std::string out;
    for (const auto& s : line)
        out += cells && (s.kind == Segment::Kind::Name || s.kind == Segment::Kind::Figure) ? as_cell(s.text) : s.text;
    return out;
}

// Fits a line into `room` columns. With `wrap_names`, names of no set
// width go on over the lines after it where they keep a column of
// kLeastWrap characters; then blanks give way from the right; then names
// still too wide wrap in the room they have, or are cut (with the mark)
// in less than kLeastWrap. Figures stay whole, so a line of
// figures may stay wider than its room; with `last_resort` the widest
// figures then show the overflow mark instead.
void squeeze(Segments& line, std::size_t room, bool last_resort, bool wrap_names) {
    std::size_t w = width_of(line);
    // where a name keeps room enough it wraps before the blanks give way,
    // so that the columns and indents stay as they are
    for (auto it = line.rbegin(); wrap_names && it != line.rend() && w > room; ++it) {
        if (it->kind != Segment::Kind::Name || it->sized || it->wrap) continue;
        const std::size_t has = width_of(it->text);
        if (has <= w - room || has - (w - room) < kLeastWrap) continue;
        const std::size_t keep = has - (w - room);
        auto [head, rest] = first_line(it->text, keep);
        it->text = head + std::string(keep - width_of(head), ' ');
        it->rest = std::move(rest);
        it->wrap = keep;
        w = width_of(line);
    }
    for (auto it = line.rbegin(); it != line.rend() && w > room; ++it) {
        if (it->kind != Segment::Kind::Blank) continue;
        const std::size_t take = std::min(w - room, width_of(it->text));
        it->text = std::string(width_of(it->text) - take, ' ');
        w -= take;
    }
    for (auto it = line.rbegin(); it != line.rend() && w > room; ++it) {
        if (it->kind != Segment::Kind::Name || it->sized || it->wrap) continue;
        const std::size_t has = width_of(it->text);
        const std::size_t keep = has > w - room ? has - (w - room) : 0;
        if (wrap_names && keep >= std::min(has, kLeastWrap)) {
            auto [head, rest] = first_line(it->text, keep);
            it->text = head + std::string(keep - width_of(head), ' ');
            it->rest = std::move(rest);
            it->wrap = keep;
        } else {
            it->text = cut_name(it->text, std::max<std::size_t>(keep, std::min<std::size_t>(has, 2)));
        }
        w = width_of(line);
    }
    while (last_resort && w > room) {
        Segment* widest = nullptr;
        for (auto& s : line)
            if (s.kind == Segment::Kind::Figure && width_of(s.text) > kNoRoom.size() &&
                (!widest || width_of(s.text) > width_of(widest->text)))
                widest = &s;
        if (!widest) break;
        widest->text = kNoRoom;
        w = width_of(line);
    }
}

// The width a field takes on the page: its own, or for a field of no set
// width shown by a date or time pattern ("dd/mm/yyyy", "hh:mm:ss") the
// pattern's, so that an empty date keeps the columns after it in place;
// -1 for a field as wide as its value.
int field_width(const Placeholder& f) {
    if (f.width >= 0) return f.width;
    const std::string& p = f.format;
    if (p.empty() || p.find("ddd") != std::string::npos || p.find("mmm") != std::string::npos ||
        p.find_first_not_of("dmyhs/:-. ") != std::string::npos || p.find_first_of("dmyhs") == std::string::npos)
        return -1;
    return int(p.size());
}

// The byte of the `n`th character of UTF-8 text (its size past the end).
std::size_t byte_of(const std::string& s, std::size_t n) { return cut(s, n).size(); }

// Makes the column of a sheet's layout that starts at `from` and is `width`
// characters wide `by` characters wider in one line of the layout: a field
// of the line over that column is widened; where the line has only text
// there (a heading), blanks go in before a right-aligned column, after a
// left-aligned one, at the nearest gap between headings (two blanks or
// more, or the edge of a field), or right there when a heading begins
// (ends) with the column. A line with a field of no set width is
// running text, not columns, and is left as it is.
void widen(Picture& line, std::size_t from, std::size_t width, char align, std::size_t by) {
    if (std::any_of(line.begin(), line.end(), [](const Piece& p) { return p.is_field && field_width(p.field) < 0; }))
        return;
    const std::size_t q = align == '<' ? from + width : from;  // where blanks go in
    std::size_t at = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        Piece& piece = line[i];
        if (piece.is_field) {
            const std::size_t w = std::size_t(field_width(piece.field));
            if (at < from + width && at + w > from) {
                piece.field.width = int(w + by);
                return;
            }
            at += w;
            continue;
        }
        std::string& text = piece.text;
        const std::size_t len = width_of(text);
        if (q >= at && q < at + len) {
            auto blank = [&](std::size_t c) { return text[byte_of(text, c)] == ' '; };
            // a gap: the blanks around the place, or the edge of a field
            auto gap = [&](std::size_t o) {
                if ((o == 0 && i > 0) || (o == len && i + 1 < line.size())) return true;
                std::size_t n = 0;
                for (std::size_t c = o; c > 0 && blank(c - 1); --c) ++n;
                for (std::size_t c = o; c < len && blank(c); ++c) ++n;
                return n >= 2 || (o == 0 && i == 0);
            };
            std::size_t o = q - at;
            // a heading as wide as its column ("Sell Q" over six
            // characters) stands right at the place: the blank beside it
            // is gap enough
            const bool edge = o > 0 && o < len &&
                              (align == '<' ? !blank(o - 1) && blank(o) : blank(o - 1) && !blank(o));
            if (align == '<')
                while (!edge && o < len && !gap(o)) ++o;
            else
                while (!edge && o > 0 && !gap(o)) --o;
            text.insert(byte_of(text, o), std::string(by, ' '));
            return;
        }
        at += len;
    }
}

}  // namespace report::layout

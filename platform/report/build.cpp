// Laying a template out: reading its rows, evaluating fields, formulas and
// running totals, and cutting the lines into pages.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace report {

namespace {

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

// The text holds a letter of a right-to-left script (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and the scripts and forms after them).
bool right_to_left(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0xC0) continue;
        char32_t cp = 0;
        std::size_t more = 0;
        if (c < 0xE0) cp = c & 0x1F, more = 1;
        else if (c < 0xF0) cp = c & 0x0F, more = 2;
        else cp = c & 0x07, more = 3;
        for (std::size_t k = 1; k <= more && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += more;
        if ((cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
            (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF))
            return true;
    }
    return false;
}

// A cell's text as the line holds it: a cell in a right-to-left script
// between its marks (its blanks outside them), any other as it is.
std::string as_cell(const std::string& s) {
    if (!right_to_left(s)) return s;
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

// The mark a name cut to fit its column ends with.
const std::string kCutMark = "\u2026";
// What a figure that cannot be placed whole shows instead.
const std::string kNoRoom = "###";

// A name cut to `width` characters, its last one the cut mark.
std::string cut_name(const std::string& s, std::size_t width) {
    if (width_of(s) <= width) return s;
    if (width == 0) return "";
    return cut(s, width - 1) + kCutMark;
}

// A column of a sheet grown for a figure wider than it keeps this many
// blanks more before (or after) the figure than its template gave it, so
// that the widest figure does not run into the column beside it.
constexpr std::size_t kGrownGap = 2;

// A name goes on over more lines, whole, in a column of at least this many
// characters; in fewer it is cut with the mark.
constexpr std::size_t kLeastWrap = 8;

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

std::size_t width_of(const Segments& line) {
    std::size_t n = 0;
    for (const auto& s : line) n += width_of(s.text);
    return n;
}

// The line's text, each cell in a right-to-left script between its marks
// (`cells`), or all as plain text.
std::string joined(const Segments& line, bool cells = true) {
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

const std::string kIncomplete = " (incomplete)";

// The known part of a figure as a window showed it in a cell it marked
// ("705.00 (incomplete)", handed over in C form), or nothing for any other
// value.
std::optional<std::string> known_part_of(const db::Value& x) {
    const std::string& raw = x.raw();
    if (x.kind() != db::Value::Kind::Text || raw.size() <= kIncomplete.size() || !raw.ends_with(kIncomplete))
        return std::nullopt;
    std::string part = raw.substr(0, raw.size() - kIncomplete.size());
    if (!db::figure(part)) return std::nullopt;
    return part;
}

// What a sum counts of a cell: its figure; of a cell a window showed as the
// known part of a figure, that part, the sum then marked as incomplete too;
// of anything else nothing, marked.
rt::Currency known_part(const db::Value& x) {
    if (const auto part = known_part_of(x)) {
        db::note_unusable_figure();
        return *db::figure(*part);
    }
    return db::figure_or_zero(x);
}

// A figure as a window shows it, with the desktop's marks and blanks
// around it, maybe marked " (incomplete)"; nothing for any other text.
struct ShownFigure {
    rt::Currency figure;
    std::string mark;
};
std::optional<ShownFigure> shown_figure(const std::string& text) {
    std::string t = rt::trim(text);
    std::string mark;
    if (t.size() > kIncomplete.size() && t.ends_with(kIncomplete)) {
        t = rt::trim(t.substr(0, t.size() - kIncomplete.size()));
        mark = kIncomplete;
    }
    if (t.empty()) return std::nullopt;
    const auto f = db::figure(rt::as_c(t));
    if (!f) return std::nullopt;
    return ShownFigure{*f, mark};
}

bool numeric_format(const std::string& f) {
    return !f.empty() && std::all_of(f.begin(), f.end(), [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; });
}

[[noreturn]] void unknown_field(const std::string& name, const Template& t, int line = 0) {
    rt::raise(ErrUnknownField,
              "Unknown field {" + name + "} in report template " + t.file +
                  (line ? " line " + std::to_string(line) : std::string()),
              "report");
}

std::string sql_name(const std::string& n) { return "[" + n + "]"; }

// Columns of a table or view, read from an empty result.
std::vector<std::string> columns_of(const std::string& table) {
    auto rs = db::program_connection().query("SELECT * FROM " + sql_name(table) + " WHERE 1=0");
    return rs.column_names();
}

struct Table {
    std::string name;
    std::map<std::string, std::size_t> index;  // lower-case column -> position
};

using Row = std::vector<db::Value>;  // source columns, then each lookup's columns

// A value as it is placed on the page.
struct Cell {
    enum class Kind { Value, Text, Money } kind = Kind::Text;
    db::Value value;
    std::string text;
    rt::Currency money;
    bool incomplete = false;  // a total that left out a figure it could not use
};

// A value as the page shows it: every figure with the desktop's marks
// (platform/rt/shown.h), whatever the template's format; texts, dates and
// times as they are.
std::string show(const Cell& c, const std::string& format) {
    if (c.kind == Cell::Kind::Money) {
        const std::string shown = numeric_format(format) ? rt::shown_number(c.money, format) : rt::shown_text(c.money);
        return c.incomplete ? shown + kIncomplete : shown;
    }
    if (c.kind == Cell::Kind::Value && c.value.is_null()) return "";
    // the known part of a figure a window marked: shown as a figure is, the
    // mark after it
    if (c.kind == Cell::Kind::Value)
        if (const auto part = known_part_of(c.value)) {
            if (!numeric_format(format)) return rt::as_shown(*part) + kIncomplete;
            return rt::shown_number(*db::figure(*part), format) + kIncomplete;
        }
    std::string text = c.kind == Cell::Kind::Text ? c.text : c.value.raw();
    if (format.empty()) {
        if (c.kind == Cell::Kind::Value) {
            if (c.value.kind() == db::Value::Kind::Time) return rt::format_time(c.value.datetime().time);
            if (c.value.kind() == db::Value::Kind::Real) return rt::as_shown(c.value.text());
            return c.value.text();
        }
        return text;
    }
    if (numeric_format(format)) {
        if (text.empty()) return "";
        // a figure a window passed as it shows it (its total, with the
        // desktop's marks, "1.250,50 (incomplete)" on a German desktop):
        // placed in the field's format, its mark after it
        if (c.kind == Cell::Kind::Text)
            if (const auto shown = shown_figure(text)) return rt::shown_number(shown->figure, format) + shown->mark;
        if (c.kind == Cell::Kind::Value && c.value.kind() != db::Value::Kind::Text) {
            // a figure no report can use (a row stored before the database
            // checked its figures) shows as stored
            if (c.value.kind() == db::Value::Kind::Date || c.value.kind() == db::Value::Kind::Time)
                return rt::shown_number(c.value.currency(), format);
            const auto f = db::figure(c.value);
            return f ? rt::shown_number(*f, format) : text;
        }
        if (!rt::is_numeric(text)) return text;
        const auto f = db::figure(text);
        return f ? rt::shown_number(*f, format) : text;
    }
    std::optional<rt::DateTime> dt;
    if (c.kind == Cell::Kind::Value && (c.value.kind() == db::Value::Kind::Date || c.value.kind() == db::Value::Kind::Time))
        dt = c.value.datetime();
    else
        dt = rt::parse_datetime(text);
    return dt ? rt::format_date(*dt, format) : text;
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

class Builder {
public:
    Builder(const Template& t, const ReportRequest& r) : t_(t), r_(r) {}

    Document run() {
        doc_.title = t_.title;
        doc_.page = t_.page;
        formulas();
        read_rows();
        check_fields();
        lay_out();
        if (!grow_.empty()) {
            // figures wider than their columns on a sheet: those columns
            // grow, in every line, so that each figure stands whole under
            // its heading
            // (columns of several lines that overlap are one column)
            std::vector<std::pair<std::size_t, Growth>> columns;
            for (const auto& [from, g] : grow_) {
                if (!columns.empty() && from < columns.back().first + columns.back().second.width) {
                    auto& [at, last] = columns.back();
                    last.width = std::max(at + last.width, from + g.width) - at;
                    last.by = std::max(last.by, g.by);
                    if (g.align != '<') last.align = g.align;
                    continue;
                }
                columns.emplace_back(from, g);
            }
            for (auto it = columns.rbegin(); it != columns.rend(); ++it)
                for (Band& b : t_.bands)
                    for (BandLine& l : b.lines)
                        if (l.kind == BandLine::Kind::Left)
                            widen(l.left, it->first, it->second.width, it->second.align, it->second.by);
            grow_.clear();
            grown_ = true;
            wanted_ = 0;
            doc_.pages.clear();
            body_.clear();
            totals_.clear();
            lay_out();
        }
        if (wanted_ > cols_) {
            // figures wider than their columns: the page takes more columns
            // (a smaller font) so that every figure prints whole
            cols_ = std::min(wanted_, max_cols());
            doc_.pages.clear();
            body_.clear();
            totals_.clear();
            lay_out();
        }
        doc_.page.columns = int(cols_);
        return std::move(doc_);
    }

private:
    Template t_;  // its columns grow to fit the figures of a run
    const ReportRequest& r_;
    std::set<std::string> left_out_;  // lower-case names of the totals that left out a figure
    Document doc_;
    std::map<std::string, std::string> formula_;  // lower-case name -> value
    std::vector<Table> tables_;                   // source first, then lookups
    std::vector<std::size_t> offset_;             // each table's first position in a row
    std::vector<Row> rows_;
    const Row* row_ = nullptr;                    // the row fields are read from
    std::map<std::string, rt::Currency> totals_;  // lower-case name -> value
    std::map<std::string, std::set<std::string>> counted_;  // lower-case name -> the `once` values counted
    std::vector<Line> body_;                      // lines before paging
    std::vector<Line> report_header_;             // the top of page 1
    std::size_t cols_ = std::size_t(t_.page.columns);  // columns of the laid-out page
    mutable std::size_t wanted_ = 0;              // columns a line's figures needed
    // A column of a sheet's layout too narrow for a figure of the run: by
    // its first column, its width, alignment and the characters it lacks.
    struct Growth {
        std::size_t width = 0;
        char align = '>';
        std::size_t by = 0;
    };
    mutable std::map<std::size_t, Growth> grow_;
    bool grown_ = false;  // the columns have grown for this run

    void formulas() {
        for (const auto& [name, def] : t_.formulas) formula_[lower(name)] = def;
        for (const auto& text : r_.formulas.items()) {
            if (text.empty()) continue;
            auto f = parse_formula(text);
            // A formula the template does not use is passed over: windows
            // keep earlier runs' formulas on their engine.
            auto it = formula_.find(lower(f.name));
            if (it != formula_.end()) it->second = f.value;
        }
    }

    void add_table(const std::string& name) {
        Table tab;
        tab.name = name;
        auto cols = columns_of(name);
        for (std::size_t i = 0; i < cols.size(); ++i) tab.index.emplace(lower(cols[i]), i);
        offset_.push_back(offset_.empty() ? 0 : offset_.back() + tables_.back().index.size());
        tables_.push_back(std::move(tab));
    }

    // Position of a field in a row, or nothing.
    std::optional<std::size_t> position(const std::string& field) const {
        std::string f = lower(field);
        auto dot = f.find('.');
        if (dot != std::string::npos) {
            std::string table = f.substr(0, dot), col = f.substr(dot + 1);
            for (std::size_t i = 0; i < tables_.size(); ++i)
                if (lower(tables_[i].name) == table) {
                    auto it = tables_[i].index.find(col);
                    if (it != tables_[i].index.end()) return offset_[i] + it->second;
                    return std::nullopt;
                }
            return std::nullopt;
        }
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            auto it = tables_[i].index.find(f);
            if (it != tables_[i].index.end()) return offset_[i] + it->second;
        }
        return std::nullopt;
    }

    void read_rows() {
        if (t_.source.empty()) {
            if (!trim_empty(r_.selection_formula)) {
                auto sel = parse_selection(r_.selection_formula);
                if (!sel.empty()) unknown_field(sel[0].table + "." + sel[0].column, t_);
            }
            return;
        }
        add_table(t_.source);
        for (const auto& l : t_.lookups) add_table(l.table);

        std::string sql = "SELECT * FROM " + sql_name(t_.source);
        db::Params params;
        std::string where;
        for (const auto& c : parse_selection(r_.selection_formula)) {
            if (lower(c.table) != lower(t_.source) || !tables_[0].index.count(lower(c.column)))
                unknown_field(c.table + "." + c.column, t_);
            std::string col = sql_name(c.column);
            where += where.empty() ? " WHERE " : " AND ";
            if (c.kind == Condition::Kind::EqualsText) {
                where += col + " = ?";
                params.push_back(c.text);
            } else {
                // whole days: from the first day's start to before the day after the last
                where += "(" + col + " >= ? AND " + col + " < ?)";
                params.emplace_back(rt::format_date(c.from, "yyyy/mm/dd"));
                params.emplace_back(rt::format_date(c.to.add_days(1), "yyyy/mm/dd"));
            }
        }
        sql += where;
        for (std::size_t i = 0; i < t_.order.size(); ++i) {
            if (!tables_[0].index.count(lower(t_.order[i]))) unknown_field(t_.order[i], t_);
            sql += (i == 0 ? " ORDER BY " : ", ") + sql_name(t_.order[i]);
        }

        std::vector<std::optional<std::size_t>> keys;
        for (const auto& l : t_.lookups) {
            auto k = position(l.key);
            if (!k || *k >= tables_[0].index.size()) unknown_field(l.key, t_);
            keys.push_back(k);
        }
        for (std::size_t i = 0; i < t_.lookups.size(); ++i)
            if (!tables_[i + 1].index.count(lower(t_.lookups[i].column)))
                unknown_field(t_.lookups[i].table + "." + t_.lookups[i].column, t_);

        auto rs = db::program_connection().query(sql, params);
        std::size_t n = tables_[0].index.size();
        while (!rs.eof()) {
            Row row(n);
            for (std::size_t i = 0; i < n; ++i) row[i] = rs.field(i);
            rows_.push_back(std::move(row));
            rs.move_next();
        }
        rs.close();

        // lookups: the first matching row of each, once per key
        for (std::size_t li = 0; li < t_.lookups.size(); ++li) {
            const auto& l = t_.lookups[li];
            std::size_t width = tables_[li + 1].index.size();
            std::map<std::string, Row> cache;
            auto stmt = db::program_connection().prepare("SELECT * FROM " + sql_name(l.table) + " WHERE " + sql_name(l.column) + " = ?");
            for (auto& row : rows_) {
                const db::Value& key = row[*keys[li]];
                std::string k = key.raw();
                auto it = cache.find(k);
                if (it == cache.end()) {
                    Row found(width);
                    if (!key.is_null()) {
                        auto q = stmt.query(db::params(k));
                        if (!q.eof())
                            for (std::size_t i = 0; i < width; ++i) found[i] = q.field(i);
                    }
                    it = cache.emplace(k, std::move(found)).first;
                }
                row.insert(row.end(), it->second.begin(), it->second.end());
            }
        }
    }

    static bool trim_empty(const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    }

    bool is_total(const std::string& n) const {
        return std::any_of(t_.totals.begin(), t_.totals.end(), [&](const Total& x) { return lower(x.name) == n; });
    }

    bool known(const std::string& name) const {
        std::string n = lower(name);
        return formula_.count(n) || is_total(n) || calc(n) || n == "page" || n == "today" || position(name).has_value();
    }

    const Calc* calc(const std::string& lower_name) const {
        for (const auto& c : t_.calcs)
            if (lower(c.name) == lower_name) return &c;
        return nullptr;
    }

    // A calc operand: a number written in the template, or a field (empty: 0).
    rt::Currency operand(const std::string& x) const {
        if (rt::is_numeric(x)) return rt::Currency::parse(x);
        if (!row_) return {};
        const db::Value& v = (*row_)[*position(x)];
        if (v.is_null() || v.raw().empty()) return {};
        if (v.kind() == db::Value::Kind::Date || v.kind() == db::Value::Kind::Time) return v.currency();
        return db::figure_or_zero(v);
    }

    // Lines a flag of this template switches off are not part of its layout.
    bool switched_off(const BandLine& l) const {
        return std::any_of(l.when.begin(), l.when.end(), [this](const BandLine::Condition& c) {
            return t_.flags.count(lower(c.name)) && (t_.flags_on.count(lower(c.name)) > 0) == c.negated;
        });
    }

    void check_fields() const {
        for (const auto& b : t_.bands)
            for (const auto& l : b.lines) {
                if (switched_off(l)) continue;
                for (const Picture* p : {&l.left, &l.right})
                    for (const auto& piece : *p)
                        if (piece.is_field && !known(piece.field.name)) unknown_field(piece.field.name, t_, l.source_line);
                for (const auto& c : l.when)
                    if (!t_.flags.count(lower(c.name)) && !known(c.name)) unknown_field(c.name, t_, l.source_line);
            }
        for (const auto& g : t_.groups)
            if (!position(g)) unknown_field(g, t_);
        for (const auto& tot : t_.totals) {
            if (tot.is_sum && !position(tot.field) && !calc(lower(tot.field))) unknown_field(tot.field, t_);
            if (!tot.when.empty() && !position(tot.when) && !calc(lower(tot.when))) unknown_field(tot.when, t_);
            if (!tot.once.empty() && !position(tot.once) && !calc(lower(tot.once))) unknown_field(tot.once, t_);
        }
        for (const auto& c : t_.calcs)
            for (const auto* x : {&c.a, &c.b})
                if (!rt::is_numeric(*x) && !position(*x)) unknown_field(*x, t_);
    }

    Cell cell(const std::string& name) const {
        std::string n = lower(name);
        Cell c;
        if (auto f = formula_.find(n); f != formula_.end()) {
            c.text = f->second;
            return c;
        }
        if (auto tt = totals_.find(n); tt != totals_.end()) {
            c.kind = Cell::Kind::Money;
            c.money = tt->second;
            c.incomplete = left_out_.count(n) > 0;
            return c;
        }
        if (const Calc* k = calc(n)) {
            c.kind = Cell::Kind::Money;
            rt::Currency a = operand(k->a), b = operand(k->b);
            // a product is a line's amount, rounded once to the cent as
            // the document's rows were (db::checked_line)
            c.money = k->op == '+' ? db::checked_plus(a, b)
                      : k->op == '-' ? db::checked_plus(a, -b)
                                     : db::checked_line(a, b);
            return c;
        }
        if (n == "page") {
            c.text = std::to_string(doc_.pages.size() + 1);
            return c;
        }
        if (n == "today") {
            c.text = rt::short_date(rt::today());
            return c;
        }
        c.kind = Cell::Kind::Value;
        if (row_) c.value = (*row_)[*position(name)];
        return c;
    }

    // Whether a shown value is a figure (placed whole) rather than a name
    // (cut with the mark when its column is too narrow, or broken over
    // lines). A text as the desktop writes a figure is one, and so is a
    // total a window marked as leaving something out ("170.99
    // (incomplete)"): the mark stays whole beside its figure.
    static bool is_figure(const Cell& c, const std::string& format, const std::string& shown) {
        if (c.kind == Cell::Kind::Money || !format.empty()) return true;
        if (c.kind == Cell::Kind::Value && c.value.kind() != db::Value::Kind::Text) return true;
        std::string_view figure = shown;
        if (figure.size() > kIncomplete.size() && figure.ends_with(kIncomplete))
            figure.remove_suffix(kIncomplete.size());
        std::string plain;
        for (char ch : rt::as_c(figure))
            if (ch != ',' && ch != ' ') plain += ch;
        return !plain.empty() && rt::is_numeric(plain);
    }

    // A picture's pieces. A figure wider than its field is placed whole;
    // the columns after it give up blanks until they are back in line (in
    // a `tabular` line the run notes the column, to grow it). A name wider
    // than its field goes on over the lines after it with `wrap_names`.
    Segments render(const Picture& p, bool wrap_names = false, bool tabular = false, bool* all_sized = nullptr) const {
        using K = Segment::Kind;
        Segments out;
        std::size_t behind = 0;  // columns the line runs past its template
        std::size_t at = 0;      // the template's column of the piece
        bool known = true;       // no field of no set width before it
        auto blank = [&](std::size_t n) {
            const std::size_t take = std::min(n, behind);
            behind -= take;
            if (n > take) out.push_back({K::Blank, std::string(n - take, ' ')});
        };
        for (const auto& piece : p) {
            if (!piece.is_field) {
                at += width_of(piece.text);
                // a run of blanks keeps one, the rest can give way
                const std::string& t = piece.text;
                std::size_t i = 0;
                while (i < t.size()) {
                    std::size_t j = i;
                    if (t[i] == ' ') {
                        while (j < t.size() && t[j] == ' ') ++j;
                        out.push_back({K::Text, " "});
                        blank(j - i - 1);
                    } else {
                        while (j < t.size() && t[j] != ' ') ++j;
                        out.push_back({K::Text, t.substr(i, j - i)});
                    }
                    i = j;
                }
                continue;
            }
            const Cell c = cell(piece.field.name);
            std::string v = show(c, piece.field.format);
            const K kind = is_figure(c, piece.field.format, v) ? K::Figure : K::Name;
            if (field_width(piece.field) < 0) {
                out.push_back({kind, v});
                known = false;
                continue;
            }
            const std::size_t width = std::size_t(field_width(piece.field));
            const std::size_t field_at = at;
            at += width;
            if (width_of(v) > width) {
                if (kind == K::Name) {
                    if (wrap_names && width >= kLeastWrap) {
                        auto [head, rest] = first_line(v, width);
                        Segment& name = out.emplace_back(K::Name, fit(head, width, piece.field.align), true);
                        name.rest = std::move(rest);
                        name.wrap = width;
                        name.align = piece.field.align;
                    } else {
                        out.push_back({K::Name, cut_name(v, width), true});
                    }
                    continue;
                }
                if (tabular && known && !grown_) {
                    Growth& g = grow_[field_at];
                    g.width = width;
                    g.align = piece.field.align;
                    g.by = std::max(g.by, width_of(v) - width + kGrownGap);
                }
                // the blanks just before it make room first
                std::size_t over = width_of(v) - width;
                for (auto it = out.rbegin(); it != out.rend() && it->kind == K::Blank && over; ++it) {
                    const std::size_t take = std::min(over, it->text.size());
                    it->text.resize(it->text.size() - take);
                    over -= take;
                }
                out.push_back({K::Figure, v});
                behind += over;
                continue;
            }
            const std::size_t gap = width - width_of(v);
            const char align = piece.field.align;
            const std::size_t before = align == '>' ? gap : align == '^' ? gap / 2 : 0;
            blank(before);
            out.push_back({kind, v, true});
            blank(gap - before);
        }
        if (all_sized) *all_sized = known;
        return out;
    }

    // A picture as text in at most `room` columns when it can be; a line
    // whose figures need more asks for a wider page.
    std::string placed(const Picture& p, std::size_t room) const { return placed(p, room, false, false).front(); }

    // ... and with `wrap_names`, the lines after it that its wrapped names
    // go on over, each part under the column of its name.
    std::vector<std::string> placed(const Picture& p, std::size_t room, bool wrap_names, bool tabular) const {
        bool all_sized = false;
        Segments line = render(p, wrap_names, tabular, &all_sized);
        // a line of a sheet's columns keeps its blanks: they keep its columns
        // under those of its heading, and the page takes more columns instead
        const std::size_t whole = tabular && all_sized ? width_of(line) : 0;
        squeeze(line, room, cols_ >= max_cols(), wrap_names);
        const std::size_t need = std::max(whole, width_of(line));
        if (need > room) wanted_ = std::max(wanted_, cols_ + need - room);
        std::vector<std::string> out = {joined(line)};
        std::size_t col = 0;
        for (const Segment& s : line) {
            if (s.wrap) {
                const std::vector<std::string> parts = name_lines(s.rest, s.wrap);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (out.size() < i + 2) out.emplace_back();
                    std::string& more = out[i + 1];
                    more += std::string(col - std::min(col, width_of(more)), ' ') +
                            as_cell(fit(parts[i], s.wrap, s.align));
                }
            }
            col += width_of(s.text);
        }
        return out;
    }

    // The widest a page may grow to fit its figures (its font shrinks).
    std::size_t max_cols() const { return std::size_t(t_.page.columns) * 2; }

    // A line shows when each of its conditions holds: a switch that is on,
    // a calc that is not zero, a formula or field whose text is not empty.
    bool shown(const BandLine& l) const {
        return std::all_of(l.when.begin(), l.when.end(), [this](const BandLine::Condition& c) {
            const std::string n = lower(c.name);
            bool on;
            if (t_.flags.count(n)) on = t_.flags_on.count(n) > 0;
            else if (calc(n)) on = cell(c.name).money != rt::Currency();
            else on = !show(cell(c.name), "").empty();
            return on != c.negated;
        });
    }

    std::vector<Line> band_lines(const Band* b) const {
        std::vector<Line> out;
        if (!b) return out;
        const std::size_t cols = cols_;
        for (const auto& l : b->lines) {
            if (!shown(l)) continue;
            // a large line's letters are twice as wide
            const std::size_t room = l.large ? cols / 2 : cols;
            Line line;
            line.bold = l.bold;
            line.large = l.large;
            std::vector<Line> wrapped_lines;  // a wrapped name's lines after it
            switch (l.kind) {
            case BandLine::Kind::Left: {
                // the columns of a sheet's lines grow for their figures;
                // names too long for their room go on over more lines
                std::vector<std::string> parts = placed(l.left, room, true, !t_.page.roll);
                line.text = std::move(parts.front());
                for (std::size_t i = 1; i < parts.size(); ++i) {
                    Line more = line;
                    more.text = std::move(parts[i]);
                    more.joined = true;
                    wrapped_lines.push_back(std::move(more));
                }
                break;
            }
            case BandLine::Kind::Center: {
                line.align = '^';
                // a centred heading wider than its room (a long shop name)
                // goes on over as many lines as it needs, never cut
                const Segments whole = render(l.left);
                const bool figures = std::any_of(whole.begin(), whole.end(),
                                                 [](const Segment& s) { return s.kind == Segment::Kind::Figure; });
                if (!figures && width_of(whole) > room && room > 0) {
                    for (const std::string& part : name_lines(joined(whole, false), room)) {
                        Line more = line;
                        more.text = fit(part, cols, '^');
                        while (!more.text.empty() && more.text.back() == ' ') more.text.pop_back();
                        out.push_back(std::move(more));
                    }
                    continue;
                }
                line.text = fit(placed(l.left, room), cols, '^');
                break;
            }
            case BandLine::Kind::Right: line.text = fit(placed(l.left, room), cols, '>'); line.align = '>'; break;
            case BandLine::Kind::Split: {
                std::string right = placed(l.right, cols);
                std::size_t room = cols > width_of(right) ? cols - width_of(right) : 0;
                // the left part's long names go on below it
                std::vector<std::string> parts = placed(l.left, room ? room - 1 : 0, true, false);
                std::string left = std::move(parts.front());
                for (std::size_t i = 1; i < parts.size(); ++i) {
                    Line more = line;
                    more.text = std::move(parts[i]);
                    more.joined = true;
                    wrapped_lines.push_back(std::move(more));
                }
                if (left.empty()) {
                    line.text = std::string(cols - std::min(cols, width_of(right)), ' ') + right;
                    break;
                }
                const std::size_t used = width_of(left) + 1 + width_of(right);
                if (used > cols) wanted_ = std::max(wanted_, used);
                line.text = left + std::string(std::max<std::size_t>(1, cols - std::min(cols, used - 1)), ' ') + right;
                break;
            }
            case BandLine::Kind::Rule: line.text = std::string(cols, l.rule_char); break;
            case BandLine::Kind::Blank: break;
            }
            while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
            out.push_back(std::move(line));
            for (Line& more : wrapped_lines) {
                while (!more.text.empty() && more.text.back() == ' ') more.text.pop_back();
                out.push_back(std::move(more));
            }
        }
        return out;
    }

    void emit(const Band* b) {
        for (auto& l : band_lines(b)) body_.push_back(std::move(l));
    }

    // Pages: a roll is one page as long as its lines; a sheet takes as many
    // rows as fit between its margins, with the page header and footer on each.
    void paginate(const Row* first, const Row* last) {
        const Band* ph = t_.band(BandKind::PageHeader);
        const Band* pf = t_.band(BandKind::PageFooter);
        double cw = (t_.page.width_mm - 2 * t_.page.margin_mm) / double(cols_);
        auto rows = [](const std::vector<Line>& v) {
            int n = 0;
            for (const auto& l : v) n += l.rows();
            return n;
        };
        if (t_.page.roll) {
            Page p;
            row_ = first;
            p.lines = report_header_;
            auto head = band_lines(ph);
            p.lines.insert(p.lines.end(), head.begin(), head.end());
            p.lines.insert(p.lines.end(), body_.begin(), body_.end());
            row_ = last;
            auto foot = band_lines(pf);
            p.lines.insert(p.lines.end(), foot.begin(), foot.end());
            doc_.page.height_mm = 2 * t_.page.margin_mm + rows(p.lines) * cw * kRowHeight + 12;
            doc_.pages.push_back(std::move(p));
            return;
        }
        int per_page = int((t_.page.height_mm - 2 * t_.page.margin_mm) / (cw * kRowHeight));
        std::size_t i = 0;
        do {
            row_ = first;
            Page p;
            if (doc_.pages.empty()) p.lines = report_header_;
            auto head = band_lines(ph);
            p.lines.insert(p.lines.end(), head.begin(), head.end());
            row_ = last;
            auto foot = band_lines(pf);
            int used = rows(p.lines) + rows(foot);
            bool placed = false;
            while (i < body_.size()) {
                // a line and the lines of its wrapped names stay on one page
                // (a run longer than a page is cut where the page ends)
                std::size_t end = i + 1;
                int block = body_[i].rows();
                while (end < body_.size() && body_[end].joined) block += body_[end++].rows();
                if (used + block > per_page) {
                    if (placed) break;
                    end = i + 1;
                    block = body_[i].rows();
                }
                for (; i < end; ++i) p.lines.push_back(body_[i]);
                used += block;
                placed = true;
            }
            while (used < per_page) {
                p.lines.push_back({});
                ++used;
            }
            p.lines.insert(p.lines.end(), foot.begin(), foot.end());
            doc_.pages.push_back(std::move(p));
        } while (i < body_.size());
    }

    std::string key(const Row& row, const std::string& group) const { return row[*position(group)].raw(); }

    void reset_totals(const std::string& group) {
        for (const auto& tot : t_.totals)
            if (lower(tot.per) == lower(group)) {
                totals_[lower(tot.name)] = rt::Currency{};
                left_out_.erase(lower(tot.name));
                counted_.erase(lower(tot.name));
            }
    }

    // A field or calc of the row the totals are adding (`row_`).
    Cell row_cell(const std::string& name) const {
        if (const Calc* k = calc(lower(name))) {
            Cell c;
            c.kind = Cell::Kind::Money;
            rt::Currency a = operand(k->a), b = operand(k->b);
            c.money = k->op == '+' ? a + b : k->op == '-' ? a - b : db::checked_line(a, b);
            return c;
        }
        Cell c;
        c.kind = Cell::Kind::Value;
        c.value = (*row_)[*position(name)];
        return c;
    }

    void add_to_totals() {
        for (const auto& tot : t_.totals) {
            // each total says for itself whether it left a figure out
            db::FigureTally tally;
            add_to_total(tot);
            if (tally.incomplete()) left_out_.insert(lower(tot.name));
        }
    }

    void add_to_total(const Total& tot) {
        {
            auto& v = totals_[lower(tot.name)];
            if (!tot.when.empty() && show(row_cell(tot.when), "").empty()) return;
            // a value counted once: the first row that carries it
            if (!tot.once.empty() && !counted_[lower(tot.name)].insert(show(row_cell(tot.once), "")).second) return;
            if (!tot.is_sum) {
                v += rt::Currency(1);
                return;
            }
            const Cell c = row_cell(tot.field);
            if (c.kind == Cell::Kind::Money) {
                v += c.money;
                return;
            }
            const db::Value& x = c.value;
            if (x.is_null() || x.raw().empty()) return;
            if (x.kind() == db::Value::Kind::Date || x.kind() == db::Value::Kind::Time) v += x.currency();
            else v = db::checked_plus(v, known_part(x));
        }
    }

    void lay_out() {
        reset_totals("");
        for (const auto& g : t_.groups) reset_totals(g);
        const Row* first = rows_.empty() ? nullptr : &rows_.front();
        const Row* last = rows_.empty() ? nullptr : &rows_.back();
        row_ = first;
        // the report header opens page 1, above its page header
        report_header_ = band_lines(t_.band(BandKind::ReportHeader));
        const Band* detail = t_.band(BandKind::Detail);
        const std::size_t ng = t_.groups.size();
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const Row& row = rows_[r];
            // the outermost group whose value changed (ng: none)
            std::size_t changed = ng;
            if (r == 0) changed = 0;
            else
                for (std::size_t g = 0; g < ng; ++g)
                    if (key(row, t_.groups[g]) != key(rows_[r - 1], t_.groups[g])) {
                        changed = g;
                        break;
                    }
            if (r > 0 && changed < ng) {
                row_ = &rows_[r - 1];
                for (std::size_t g = ng; g-- > changed;) emit(t_.band(BandKind::GroupFooter, t_.groups[g]));
            }
            row_ = &row;
            for (std::size_t g = changed; g < ng; ++g) {
                reset_totals(t_.groups[g]);
                emit(t_.band(BandKind::GroupHeader, t_.groups[g]));
            }
            add_to_totals();
            emit(detail);
        }
        if (last) {
            row_ = last;
            for (std::size_t g = ng; g-- > 0;) emit(t_.band(BandKind::GroupFooter, t_.groups[g]));
        }
        row_ = last;
        emit(t_.band(BandKind::ReportFooter));
        paginate(first, last);
    }
};

}  // namespace

Document build_document(const Template& t, const ReportRequest& request) {
    return Builder(t, request).run();
}

}  // namespace report

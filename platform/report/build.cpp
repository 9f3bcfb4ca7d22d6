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
#include "platform/db/stored_dates.h"
#include "platform/report/cells.h"
#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/report/page_text.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"
#include "platform/rt/text.h"

namespace report {

namespace {

using namespace layout;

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
                // whole days, each stored date read as the day it names
                where += db::day_between(col);
                const db::Params days = db::between_params(c.from, c.to);
                params.insert(params.end(), days.begin(), days.end());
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

    // A calc operand: a number written in the template, or a field (blank:
    // 0; empty, NULL, 0 too unless the template's empty figures are
    // unknown: then nothing, and the calc is unknown).
    std::optional<rt::Currency> operand(const std::string& x) const {
        if (rt::is_numeric(x)) return rt::Currency::parse(x);
        if (!row_) return rt::Currency();
        const db::Value& v = (*row_)[*position(x)];
        if (v.is_null() && t_.empty_unknown) return std::nullopt;
        if (v.is_null() || v.raw().empty()) return rt::Currency();
        if (v.kind() == db::Value::Kind::Date || v.kind() == db::Value::Kind::Time) return v.currency();
        return db::known_figure_or_zero(v);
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
        if (const Calc* k = calc(n)) return calc_cell(*k, true);
        if (n == "page") {
            c.text = std::to_string(doc_.pages.size() + 1);
            return c;
        }
        if (n == "today") {
            c.text = rt::short_date(rt::today());
            return c;
        }
        c.kind = Cell::Kind::Value;
        if (row_) {
            c.value = (*row_)[*position(name)];
            c.unknown = t_.empty_unknown && c.value.is_null();
        }
        return c;
    }

    // A calc of the row: a product is a line's amount, rounded once to the
    // cent as the document's rows were (db::checked_line); a sum or
    // difference `checked` past what a figure holds is noted as left out.
    Cell calc_cell(const Calc& k, bool checked) const {
        Cell c;
        c.kind = Cell::Kind::Money;
        const auto a = operand(k.a), b = operand(k.b);
        if (!a || !b) {
            c.unknown = true;
            return c;
        }
        c.money = k.op == '*'   ? db::checked_line(*a, *b)
                  : !checked    ? (k.op == '+' ? *a + *b : *a - *b)
                  : k.op == '+' ? db::checked_plus(*a, *b)
                                : db::checked_plus(*a, -*b);
        return c;
    }

    // Whether a shown value is a figure (placed whole) rather than a name
    // (cut with the mark when its column is too narrow, or broken over
    // lines). A text as the desktop writes a figure is one, and so is a
    // total a window marked as leaving something out ("170.99
    // (incomplete)"): the mark stays whole beside its figure. A text of
    // more digits than any figure holds reads as a number too, but is a
    // name (a customer named in 150 digits): it goes on over the lines in
    // its column rather than widening the column past the page.
    static bool is_figure(const Cell& c, const std::string& format, const std::string& shown) {
        if (c.kind == Cell::Kind::Money || !format.empty()) return true;
        if (c.kind == Cell::Kind::Value && c.value.kind() != db::Value::Kind::Text) return true;
        std::string_view figure = shown;
        if (figure.size() > kIncomplete.size() && figure.ends_with(kIncomplete))
            figure.remove_suffix(kIncomplete.size());
        std::string plain;
        for (char ch : rt::as_c(figure))
            if (ch != ',' && ch != ' ') plain += ch;
        const auto digits = std::count_if(plain.begin(), plain.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        return !plain.empty() && std::size_t(digits) <= kFigureDigits && rt::is_numeric(plain);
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
            else if (calc(n)) {
                const Cell k = cell(c.name);
                on = k.unknown || k.money != rt::Currency();  // an unknown calc is not known to be 0
            }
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
        if (const Calc* k = calc(lower(name))) return calc_cell(*k, false);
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
            if (c.unknown || (c.kind == Cell::Kind::Value && c.value.is_null() && t_.empty_unknown)) {
                db::note_unusable_figure();  // an unknown figure: the sum leaves it out, and says so
                return;
            }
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

// Every shipped template against the tables it reads: a total, calc or
// formula named like a column of its source would show in place of that
// column wherever the template writes the column (names are found ignoring
// case, formulas and totals before fields), and a line whose fixed parts are
// already wider than the page loses its right end.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "platform/report/template.h"
#include "report_support.h"

using report_tests::ReportTest;
namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The least width a picture takes: its literal text, the fixed widths, and
// the width of a date or time pattern.
int least_width(const report::Picture& p) {
    int w = 0;
    for (const report::Piece& piece : p) {
        if (!piece.is_field) {
            w += int(piece.text.size());
            continue;
        }
        if (piece.field.width >= 0) w += piece.field.width;
        else if (piece.field.format.find_first_of("dmyhs") != std::string::npos &&
                 piece.field.format.find('#') == std::string::npos)
            w += int(piece.field.format.size());
    }
    return w;
}

class TemplateRules : public ReportTest {
protected:
    std::set<std::string> columns_of(const std::string& table) {
        std::set<std::string> out;
        for (const std::string& c : column("SELECT name FROM pragma_table_info('" + table + "')")) out.insert(lower(c));
        return out;
    }
};

TEST_F(TemplateRules, NoNameHidesAColumnOfTheSourceAndNoLineIsWiderThanThePage) {
    connect();
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(TAVRIN_SOURCE_DIR "/report")) {
        if (entry.path().extension() != ".tpl") continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const report::Template t = report::load_template(entry.path().string());
        ++checked;
        if (!t.source.empty()) {
            const std::set<std::string> cols = columns_of(t.source);
            EXPECT_FALSE(cols.empty()) << "source " << t.source << " has no columns";
            std::vector<std::string> names;
            for (const auto& total : t.totals) names.push_back(total.name);
            for (const auto& calc : t.calcs) names.push_back(calc.name);
            for (const auto& formula : t.formulas) names.push_back(formula.first);
            for (const std::string& n : names)
                EXPECT_EQ(cols.count(lower(n)), 0u) << "\"" << n << "\" hides the column of " << t.source;
        }
        for (const report::Band& band : t.bands)
            for (const report::BandLine& line : band.lines) {
                if (line.kind == report::BandLine::Kind::Rule || line.kind == report::BandLine::Kind::Blank) continue;
                const int width = least_width(line.left) + least_width(line.right) +
                                  (line.kind == report::BandLine::Kind::Split ? 1 : 0);
                EXPECT_LE(width, t.page.columns) << "line " << line.source_line;
            }
    }
    EXPECT_GT(checked, 60);
}

// The column a field takes in a line of a sheet's list: its width, or the
// width of a date or time pattern; -1 where it depends on the value.
int fixed_width(const report::Placeholder& f) {
    if (f.width >= 0) return f.width;
    const std::string& p = f.format;
    if (p.empty() || p.find_first_not_of("dmyhs/: ") != std::string::npos || p.find("ddd") != std::string::npos)
        return -1;
    return int(p.size());
}

// In every list printed on a sheet, each figure column of its rows and
// totals ends where a heading ends, and each column of a row that starts
// on the left starts where a heading starts: a figure stands under its
// heading, however small.
TEST_F(TemplateRules, EveryColumnOfASheetsListStandsUnderItsHeading) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(TAVRIN_SOURCE_DIR "/report")) {
        if (entry.path().extension() != ".tpl") continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const report::Template t = report::load_template(entry.path().string());
        if (t.page.roll) continue;
        std::set<int> starts, ends;
        std::string heading;
        for (const report::Band& band : t.bands) {
            if (band.kind != report::BandKind::PageHeader && band.kind != report::BandKind::ReportHeader) continue;
            for (const report::BandLine& line : band.lines) {
                if (line.kind != report::BandLine::Kind::Left || line.left.size() != 1 || line.left[0].is_field)
                    continue;
                const std::string& text = line.left[0].text;
                int words = 0;
                for (std::size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos; ++words) {
                    const std::size_t end = std::min(text.find(' ', at), text.size());
                    starts.insert(int(at));
                    ends.insert(int(end));
                    at = end;
                }
                if (words >= 4) heading = text;
            }
        }
        if (heading.empty()) continue;
        ++checked;
        for (const report::Band& band : t.bands) {
            if (band.kind == report::BandKind::PageHeader || band.kind == report::BandKind::ReportHeader ||
                band.kind == report::BandKind::PageFooter)
                continue;
            for (const report::BandLine& line : band.lines) {
                if (line.kind != report::BandLine::Kind::Left) continue;
                int at = 0;
                for (const report::Piece& piece : line.left) {
                    if (!piece.is_field) {
                        at += int(piece.text.size());
                        continue;
                    }
                    const int w = fixed_width(piece.field);
                    if (w < 0) break;  // the columns after it move with its value
                    if (piece.field.align == '>') {
                        EXPECT_TRUE(ends.count(at + w)) << "{" << piece.field.name << "} ends at " << at + w
                                                        << ", under no heading (line " << line.source_line << ")\n"
                                                        << heading;
                    } else if (band.kind == report::BandKind::Detail && at > 0) {
                        EXPECT_TRUE(starts.count(at)) << "{" << piece.field.name << "} starts at " << at
                                                      << ", under no heading (line " << line.source_line << ")\n"
                                                      << heading;
                    }
                    at += w;
                }
            }
        }
    }
    EXPECT_GT(checked, 30);
}

}  // namespace

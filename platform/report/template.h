#pragma once
// Report templates: readable text files of our own format (report/README.md
// describes it). A template names its data (a table or view, lookups into
// others), the formula values it accepts, its groups and running totals,
// and its bands of lines laid out on a grid of character columns.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace report {

constexpr int ErrTemplate = 20510;      // a template that cannot be read
constexpr int ErrUnknownField = 20520;  // a field no table or formula has
constexpr int ErrNoTemplate = 20525;    // a run without report_file
constexpr int ErrPrinter = 20530;       // the printer refused, or the one named is gone
constexpr int ErrNoPrinter = 20531;     // the machine has no printer at all

struct PageSpec {
    std::string name = "a4";
    double width_mm = 210, height_mm = 297;  // a roll's height follows its content
    double margin_mm = 10;
    int columns = 90;
    bool roll = false;
};

// {name} or {name:SPEC}; SPEC = [<|>|^][width][ format].
struct Placeholder {
    std::string name;
    char align = '<';
    int width = -1;      // -1: the value's own width
    std::string format;  // "#,##0.00", "dd/mm/yyyy", "hh:mm:ss" ...
};

struct Piece {
    bool is_field = false;
    std::string text;  // literal text
    Placeholder field;
};
using Picture = std::vector<Piece>;

struct BandLine {
    enum class Kind { Left, Center, Right, Split, Rule, Blank } kind = Kind::Left;
    bool bold = false;
    bool large = false;
    // The conditions the line is shown under, all of them ("when A when not
    // B"): a switch that is on, a formula or field whose text is not empty,
    // a calc that is not zero; `negated` turns one round. None: always.
    struct Condition {
        std::string name;
        bool negated = false;
    };
    std::vector<Condition> when;
    Picture left, right;  // right: the right-hand part of a split line
    char rule_char = '-';
    int source_line = 0;
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    std::string group;  // group headers and footers: the group's field
    std::vector<BandLine> lines;
};

struct Lookup {
    std::string table;   // table or view looked into
    std::string column;  // its column that must equal...
    std::string key;     // ...this field of the source row
};

struct Total {
    std::string name;
    bool is_sum = false;  // sum of `field` (a field or a calc), else a count of rows
    std::string field;
    std::string per;      // group field it restarts with; "" for the whole report
    std::string when;     // "" every row; else only rows where this field or calc is not empty
    std::string once;     // "" every row; else a row only where this field's value was not counted before
};

struct Calc {
    std::string name;
    std::string a, b;  // fields or numbers
    char op = '*';     // '+', '-' or '*'
};

struct Template {
    std::string file;   // where it was read from
    std::string title;
    PageSpec page;
    std::string source;  // "" when the template reads no rows
    std::vector<std::string> order;
    std::vector<Lookup> lookups;
    std::vector<std::pair<std::string, std::string>> formulas;  // name, default value
    std::vector<std::string> groups;                            // outermost first
    std::vector<Total> totals;
    std::vector<Calc> calcs;
    std::set<std::string> flags;     // declared switches (lower case)
    std::set<std::string> flags_on;  // the switches this template turns on
    // `empty unknown`: its rows are the shop's own, where a figure left
    // empty (NULL) is unknown, never 0 (a window's list copied for a print
    // leaves a cell empty where there is nothing)
    bool empty_unknown = false;
    std::vector<Band> bands;

    const Band* band(BandKind kind, const std::string& group = "") const;
};

// Reads a template file (with its includes); a missing file raises 53, a
// fault in it ErrTemplate naming the file and line.
Template load_template(const std::string& path);

// Where the template a window names lives: "D:\tavrin\Report\seles.rpt"
// (any folder written with backslashes) is report_dir()/seles.tpl; a name
// whose letter case differs from the file's still finds it. An existing
// path on this machine is taken as it is.
std::string template_path(const std::string& report_file);

// Copies the shipped templates (the report/ folder shipped with the
// program, or report/ of the source tree for the tests) into report_dir().
// A file already there is kept, a shop's own changes with it, unless it is
// byte for byte a version an earlier program shipped (listed by its SHA-256
// in the shipped folder's earlier.sha256): that one nobody changed, and the
// shipped one takes its place. Returns how many were copied. Never throws: a
// folder that cannot be made or a file that cannot be copied is said on
// stderr, and the templates there are used as they are.
int install_templates(const std::string& from_dir);

// The SHA-256 of a file's bytes in lower-case hexadecimal, as sha256sum
// writes it ("" when it cannot be read).
std::string file_sha256(const std::string& path);

}  // namespace report

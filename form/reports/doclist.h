#pragma once
// The document lists: four windows (sales invoices, sales returns, purchases,
// purchase returns) that show one row per document with its party's name,
// its totals and the first document linked to it, with totals under the
// list. They differ only by data: each member is a `Spec` below, and every
// behaviour they share lives here once:
//
//   - the walk: six lists per member (all, number pattern, one date, date
//     range, number range, one party), one row per document (from its
//     first line, however its lines lie; by its number, or where it has
//     none by the columns its lines share), names and first linked
//     documents read in the same statement (walk(), headless);
//   - the window side of a list: mode label, range labels, list rows,
//     totals and the range button (show_list());
//   - date navigation: month and year steps, this month, this year (pure
//     functions and the button handlers around them);
//   - the number-range protocol with frmseles_invo_range (range flag);
//   - printing the list through the member's report table from the values
//     the walk computes for the documents the window lists (Listed), and
//     the one-document preview of a double-click;
//   - the gaps of the window layouts.
//
// The sources, by subject: doclist_walk.h names them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form/domain/session.h"
#include "form/reports/documents.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "platform/ui/ui.h"

namespace doclist {

// The six lists of a member; each records a mode in the window's mode label.
enum class List { All, Pattern, Date, DateRange, Range, Party };
constexpr unsigned bit(List l) { return 1u << unsigned(l); }
constexpr unsigned kNoList = 0;
constexpr unsigned kEveryList = bit(List::All) | bit(List::Pattern) | bit(List::Date) | bit(List::DateRange) |
                                bit(List::Range) | bit(List::Party);
// "1" all documents and number range, "2" one date and date range,
// "3" number pattern, "4" one party.
const char* mode_of(List l);

// Where a cell or a total takes its value from: the document's first line,
// its party row, the first row of the linked document, or a sum over every
// linked row (Link::sums; empty where nothing is linked).
enum class From { Doc, Party, Link, LinkSum };

enum class Show {
    Same,    // (per-list override only) as the column's own show
    Stored,  // the stored value's text
    Date,    // a date in the system short-date form
    Time,    // the date-time text from its eleventh character on
    Money,   // converted strictly to currency, "#,###.00"
    Number,  // converted strictly to a number, plain number text
    Figure,  // a stored figure as the figure it reads as, its decimals as
             // they are (a number as Stored shows it, a text another tool
             // wrote in that same form, a fifth decimal rounded as the
             // totals count it); empty where it is no figure the shop can
             // use, as Money and Number
};

struct Column {
    const char* header;
    int align;  // ui::lvwColumnLeft / Right / Center
    From from;
    const char* field;            // column of the document, party or linked table
    Show show = Show::Stored;
    Show show_in_all = Show::Same;  // the all-documents list shows it so
};

struct Total {
    const char* label;
    From from;            // Doc or Link
    const char* field;
    const char* format;   // "#,###.00", "#.00"; "" for plain number text
    bool blank_unset = false;     // "" when no value was added
    List alt_list = List::All;    // with alt_format: the format of that list
    const char* alt_format = nullptr;
    // a Link total that counts each linked document once, however many
    // documents of the list link to it
    bool once_per_link = false;
};

// The party (customer or supplier) of a document. A document whose party
// row is gone is listed with the code's name empty, in every list.
struct Party {
    const char* doc_field;   // the document's party code
    const char* table;       // new_custem1, supplier1
    const char* key;         // custem_code, supplier_code
    const char* name;        // newcustem, supplier_name
    unsigned trim_in = kNoList;          // lists that trim the code first
};

// A figure summed over every row linked to a document, as the reports sum
// it (stored_sums): SQL over a linked row `k` giving its part in
// ten-thousandths where SQL can add it as stored (NULL otherwise, and for
// none), and the stored value where it cannot (NULL otherwise), which the
// list reads by the rule of stored figures.
struct LinkSum {
    const char* name;  // the field name its columns and totals give
    std::string (*units)(const std::string& k);
    std::string (*left)(const std::string& k);
};

// The first row of the document linked to each document.
struct Link {
    const char* doc_field;  // the value looked up
    const char* table;
    const char* key;
    unsigned trim_in = kNoList;
    // the linked table holds few rows beside the documents (the returns
    // beside the invoices, a tenth of them or less): the list of every
    // document reads each key's first row (and its sums) once for all,
    // grouped, instead of seeking it document by document
    bool few = false;
    std::span<const LinkSum> sums{};  // summed over every linked row (From::LinkSum)
    // the sums count one row of each linked document, its first line (the
    // lowest srno) for the document linked to: a supplier return stores its
    // own totals on each of its lines, so each return counts once for each
    // document. The linked documents' kind (which lines are one of them:
    // documents); nothing: every linked row counts.
    std::optional<documents::Kind> sums_once_per{};
};

// A column of the report table and the list column it takes.
struct PrintColumn {
    const char* column;
    int list_col;           // 0 = the row text
    bool date = false;      // short-date text written "yyyy/mm/dd" ("" stays "")
};

// A total of the window as its print's formula gives it to the paper.
struct PrintTotal {
    const char* formula;
    std::size_t total;  // by Spec::totals
};

struct Spec {
    const char* window;      // frmseles_invoice_report ...
    const char* caller_code; // of the number-range dialog: "1" .. "4"

    // the data
    // The member's documents: which lines are one (a document stored
    // without its number too), each its own row.
    documents::Kind kind;
    const char* table;       // sale_invoice ... (documents::table(kind))
    const char* number;      // sales_invoice ...
    Party party;
    Link link;
    std::vector<Column> columns;  // columns[0] is the row text
    std::vector<Total> totals;
    std::array<const char*, 6> procedures;  // list procedure names, by List

    // what the all-documents list does besides the walk
    bool empty_all_clears_list = false;  // an empty table still empties the list
    bool all_sets_range_button = false;  // disables the range button on an empty table, else enables it

    // date navigation
    bool year_sets_to_today = true;       // the year buttons set the to-date to today
    bool year_forward_shows_error = false;  // a failed year forward goes to show_error

    // printing
    const char* print_right;             // column of pre_print
    const char* print_table;
    const char* print_srno;              // "Srno" / "srno"
    std::vector<PrintColumn> print_columns;
    std::vector<PrintTotal> print_totals;     // the window's totals the templates print
    std::array<const char*, 4> templates;     // by mode "1".."4"
    std::array<const char*, 4> formula_names; // formula 1, by mode
    int party_col;                            // list column of the party name (mode "4")
    const char* one_doc_template;
    const char* one_doc_selection;            // "{sale_invoice.sales_invoice}  ="

    // the number-range dialog
    const char* range_caption;
    const char* range_from_caption;
    const char* range_to_caption;
    const char* range_flag = "labcc";  // the window's range flag label
};

const Spec& invoices();
const Spec& sales_returns();
const Spec& purchases();
const Spec& purchase_returns();
const std::vector<const Spec*>& members();
// The member of a dialog caller code, nullptr for any other code.
const Spec* member_of_code(const std::string& code);

// ---- the walk -----------------------------------------------------------

// What a list reads from its window.
struct Filter {
    std::string text{};          // number pattern (trimmed here) or party code (as typed)
    rt::Date from{}, to{};       // date range; one date: from
    std::string first{}, last{}; // number range
};

struct Result {
    std::vector<std::vector<std::string>> rows;  // cells by column, [0] the row text
    std::vector<std::string> totals;             // by Spec::totals; empty when stopped
    std::string first;   // number of the first listed document with one ("" when none)
    std::string last;    // number of the last listed document with one
    bool any = false;    // the result had lines
    std::optional<rt::Error> stopped;  // the error that ended the walk; the last row may be partial
};

// Reads the list's documents, one row per document from its first line
// in srno order (documents: those without a number too), with party names and first linked documents, and sums
// the totals (each document once). A failure of the statement itself raises; a failure at one
// document ends the walk there and is returned in `stopped`.
Result walk(const Spec& spec, List list, const Filter& filter);
// The same walk handing each row to `on_row` as soon as it is read (the
// last one partial when the walk stops at a failure) instead of keeping it
// in the result; `first`, when given, gets the first number before the first
// row is handed over.
Result walk_rows(const Spec& spec, List list, const Filter& filter,
                 const std::function<void(std::vector<std::string>&&)>& on_row, std::string* first = nullptr);

// Every document number of the member's table once, in the srno order of
// its first line (the number-range dialog's boxes); a document stored
// without a number has none to pick.
std::vector<std::string> numbers(const Spec& spec);

// ---- a member window ------------------------------------------------------

// What a window's list shows, kept beside its rows: the list and the
// filter it was listed by, and each row's document by its key (the srno of
// its first line, which a document without a number has too), in the
// list's order. A print reads those documents again by the same walk and
// prints the values it computes for each row that shows on the window as
// the window showed it, never a value read back from a cell.
class Listed {
public:
    // A new listing: its rows follow.
    void start(List list, const Filter& f);
    void add(std::int64_t key);
    // The list as it now stands shows the rows added.
    void seen(const ui::ListView& lv);
    // Nothing changed the list's rows since it was seen.
    bool holds(const ui::ListView& lv) const;

    List list() const { return list_; }
    const Filter& filter() const { return filter_; }
    std::vector<std::int64_t> keys() const;

private:
    List list_ = List::All;
    Filter filter_{};
    // each key as its step from the one before (the first from 0), which
    // the srno order keeps small: seven bits a byte, the sign in the lowest
    std::vector<std::uint8_t> steps_;
    std::int64_t last_ = 0;
    std::size_t count_ = 0;
    std::optional<unsigned> revision_;
};

// The controls of a member window that the family reads and writes.
struct Window {
    ui::Form* form;
    ui::ListView* list;
    ui::Label* mode;            // labre / labcha
    ui::Label* first;           // labfrange
    ui::Label* last;            // lablrange
    ui::Label* flag;            // labcc / labch
    ui::CommandButton* range_button;
    std::vector<ui::Label*> totals;  // by Spec::totals
    ui::DTPicker* from;         // dtfrange
    ui::DTPicker* to;           // dtlrange
    ui::DTPicker* one_date;     // dtdate_change
    ui::DTPicker* cha;          // dtcha
    ui::TextBox* pattern;       // number filter box
    ui::TextBox* party;         // txtcustem / txtsupplier
    ui::Label* to_range;        // labto_i
    ui::Label* to_dates;        // labto
    ui::CommandButton* print;   // cmdprint
    report::ReportEngine* cr1;  // one document
    report::ReportEngine* cr2;  // the list
    Listed* listed;             // what the list shows
};

// Rebuilds the window's list: the mode first, then the walk; rows, range
// labels (all-documents list) and totals. A stop is raised after the rows
// reached are shown (the totals keep their texts).
void show_list(const Spec& spec, const Window& w, List list);
// The filter a list reads from its window.
Filter filter_of(const Window& w);

// Print right: true when the session user's newest pre_print row holds a
// value of the column whose first character is a digit other than 2. No row
// or an unreadable value: "no data" is shown once and printing stays off.
// `say_missing` false: nothing is shown (the check at each activation).
bool print_allowed(const Spec& spec, const session::Session& session, bool say_missing = true);

// ---- dates ------------------------------------------------------------------

// One month back (-1) or forward (+1): from January back (December forward)
// keeps the day and changes the year; otherwise today's day in the target
// month, or that month's last day when it is shorter.
rt::Date month_step(rt::Date from, rt::Date today, int direction);
// One year back or forward; nothing when the date does not exist (29/02).
std::optional<rt::Date> year_step(rt::Date from, int direction);

// The button handlers: the button is disabled while they run and enabled
// again on every path; `date_range` is the member's date-range list. A
// month or year step never leaves From after To (a step forward stops at
// To); This Month and This Year set both dates (date_range::this_month,
// this_year); a date range listed with From after To is said.
void month_button(const Spec& spec, const Window& w, ui::CommandButton& button, int direction);
void year_button(const Spec& spec, const Window& w, ui::CommandButton& button, int direction);
void this_month_button(const Spec& spec, const Window& w);
void this_year_button(const Spec& spec, const Window& w);
// A date picked in the one-date picker: its list, then both range pickers.
void one_date_changed(const Spec& spec, const Window& w);

// ---- number range ---------------------------------------------------------

// The range command: dims the window and the main window, sets the range
// flag "1", hands the dialog the caller code and shows it modally.
void range_command(const Spec& spec, const Window& w);
// The change of lablrange: while the flag reads "1" the number-range list
// runs once and the flag becomes "0".
void last_range_changed(const Spec& spec, const Window& w);

// A lookup window (party search, history) shown modally: `code_label` of
// it receives `code` first (none when empty) and the caller is dimmed when
// `dim`. A window the program does not have yet says "<title> is not built
// yet" and nothing is dimmed.
void open_window(const Window& w, const char* name, const char* code_label, const char* code, bool dim,
                 const char* title);

// ---- printing ---------------------------------------------------------------

// Copies the list into the report table (Srno 1..n), previews the mode's
// template with the shop name and the mode's formula, and empties the table
// again, also when the run fails. A mode other than "1".."4" runs nothing.
// Each row's values are those the walk computes for its document (Listed);
// a list whose rows another till's documents have changed since it was
// shown is said, and nothing is printed.
void print_list(const Spec& spec, const Window& w);
// The double-click: the selected document's own report; nothing without a
// selected row, "No Permission" without the print right as it is now.
void preview_document(const Spec& spec, const Window& w);

// ---- layout -----------------------------------------------------------------

// A gap computed by division, rounded to a whole number, halves to even.
float gap(double value);

// The date row of a member window: thirteen controls (date and time
// captions, date range with Set, number range) from `left` at `top`. The
// gaps are 50, 100, 50, G, 50, 50, 50, 50, G, 50, 50, 50, where the two
// row gaps G share what the window's width W leaves: (W - widths - 950) / 2.
void place_date_row(ui::Control* const (&row)[13], float left, float top, float W);

// A button row placed leftwards: each button's right edge stands `gap`
// before the left of the one placed before it (the first: `start`).
struct ButtonStep {
    ui::Control* button;
    float gap;
};
void place_leftwards(const ui::Control& start, std::initializer_list<ButtonStep> steps, float top);

// Column widths from a unit: width = k * unit + add, column by column.
struct ColumnWidth {
    float k, add;
};
void set_column_widths(ui::ListView& list, float unit, const std::vector<ColumnWidth>& widths);

}  // namespace doclist

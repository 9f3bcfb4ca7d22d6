// The window side of the document lists: a list shown in its window, the
// print right, the date steps, the number range, printing and the layout's
// gaps (the walk itself: doclist_walk.h).
#include "form/reports/doclist.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/date_range.h"
#include "form/common/permission.h"
#include "form/domain/amounts.h"
#include "form/domain/rights.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "form/reports/doclist_walk.h"
#include "platform/report/scratch.h"
#include "platform/rt/number.h"
#include "platform/rt/shown.h"

namespace doclist {

const char* mode_of(List l) {
    switch (l) {
    case List::All:
    case List::Range: return "1";
    case List::Date:
    case List::DateRange: return "2";
    case List::Pattern: return "3";
    case List::Party: return "4";
    }
    return "1";
}

// ---- a member window ------------------------------------------------------

Filter filter_of(const Window& w) {
    Filter f;
    f.from = w.from->date();
    f.to = w.to->date();
    f.first = w.first->Caption();
    f.last = w.last->Caption();
    return f;
}

namespace {
// A list shows its first rows at once (more than its window holds); the rest
// follow from the event loop, kMoreRows at a time. Whatever asks the list
// for its rows before runs the rest first, so they read as the whole list.
constexpr std::size_t kFirstRows = 1000, kMoreRows = 2000;

// A list being shown: the rows go into the list as they are read (a list
// of every document is never held twice); at its end the range label, the
// stop or the totals.
struct Shown {
    Shown(const Spec& spec, const Window& window, List l, const Filter& f)
        : s(spec), w(window), list(l), walk(spec, l, f) {}

    void start(const std::string& number) {
        listed = true;
        if (list == List::All && s.all_sets_range_button) w.range_button->setEnabled(true);
        w.list->Clear();
        if (list == List::All) w.first->setCaption(number);
    }
    void add(std::vector<std::vector<std::string>>& rows, std::size_t n) {
        if (!listed) start(first);
        w.list->AddRows(rows.data(), n);
    }
    void end() {
        Result r = walk.finish();
        if (list == List::All && !r.any) {
            if (s.empty_all_clears_list) w.list->Clear();
            if (s.all_sets_range_button) w.range_button->setEnabled(false);
            return;
        }
        if (!listed) start(r.first);
        if (list == List::All && r.any) w.last->setCaption(r.last);
        if (r.stopped) throw *r.stopped;
        for (std::size_t t = 0; t < r.totals.size() && t < w.totals.size(); ++t)
            w.totals[t]->setCaption(r.totals[t]);
    }

    const Spec& s;
    const Window w;
    const List list;
    Walk walk;
    bool listed = false;
    std::string first;
};
}  // namespace

void show_list(const Spec& s, const Window& w, List list) {
    w.list->finish_fill();  // a list still filling ends first, as it would have
    Filter f = filter_of(w);
    // a range the wrong way round holds no day: said, and the list shows it empty
    if (list == List::DateRange) date_range::said_backwards(f.from, f.to);
    switch (list) {
    case List::Pattern: f.text = w.pattern->Text(); break;
    case List::Party: f.text = w.party->Text(); break;
    case List::Date: f.from = w.one_date->date(); break;
    default: break;
    }
    w.mode->setCaption(mode_of(list));
    auto shown = std::make_shared<Shown>(s, w, list, f);
    auto add = [shown](std::vector<std::vector<std::string>>& rows, std::size_t n) { shown->add(rows, n); };
    if (shown->walk.read_batches(kFirstRows, add, &shown->first)) {
        w.list->fill_later([shown, add] {
            if (shown->walk.read_batches(kMoreRows, add)) return true;
            shown->end();
            return false;
        });
        return;
    }
    shown->end();
}

namespace {
// The right's value, or nothing when the user has no row or the value is
// unreadable (empty, NULL, not beginning with a digit).
std::optional<int> print_level(const Spec& s, const session::Session& session) {
    auto v = rights::newest(session, "pre_print", s.print_right);
    if (!v || v->is_null()) return std::nullopt;
    const std::string t = v->text();
    if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
    return t[0] - '0';
}
}  // namespace

bool print_allowed(const Spec& s, const session::Session& session, bool say_missing) {
    auto level = print_level(s, session);
    if (!level) {
        if (say_missing) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record", "doclist"));
        return false;
    }
    return *level != 2;
}

// ---- dates ------------------------------------------------------------------

rt::Date month_step(rt::Date from, rt::Date today, int direction) {
    if (direction < 0 && from.month == 1) return {from.year - 1, 12, from.day};
    if (direction > 0 && from.month == 12) return {from.year + 1, 1, from.day};
    const int month = from.month + (direction < 0 ? -1 : 1);
    return {from.year, month, std::min(today.day, rt::days_in_month(from.year, month))};
}

std::optional<rt::Date> year_step(rt::Date from, int direction) {
    rt::Date d{from.year + (direction < 0 ? -1 : 1), from.month, from.day};
    if (!d.valid()) return std::nullopt;
    return d;
}


namespace {
// Enables the button again however the handler ends.
struct Reenable {
    ui::CommandButton& b;
    explicit Reenable(ui::CommandButton& button) : b(button) { b.setEnabled(false); }
    ~Reenable() {
        try { b.setEnabled(true); } catch (...) {}
    }
};
}  // namespace

void month_button(const Spec& s, const Window& w, ui::CommandButton& button, int direction) {
    Reenable guard(button);
    const rt::Date today = rt::today();
    w.to->setValue(today);
    const rt::Date from = w.from->date();
    const rt::Date next = month_step(from, today, direction);
    if (!(from.month == 1 && direction < 0) && !(from.month == 12 && direction > 0)) w.cha->setValue(next);
    // a step forward stops at the end of the range (today)
    w.from->setValue(date_range::not_after(next, today));
    show_list(s, w, List::DateRange);
}

void year_button(const Spec& s, const Window& w, ui::CommandButton& button, int direction) {
    Reenable guard(button);
    if (s.year_sets_to_today) w.to->setValue(rt::today());
    auto next = year_step(w.from->date(), direction);
    if (!next) {
        if (direction > 0 && s.year_forward_shows_error)
            show_error(rt::Error(rt::ErrInvalidPropertyValue, rt::standard_description(rt::ErrInvalidPropertyValue)));
        else
            ui::msgbox("Invail Date", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    w.from->setValue(date_range::not_after(*next, w.to->date()));
    show_list(s, w, List::DateRange);
}

namespace {
void set_range(const Spec& s, const Window& w, const date_range::Range& r) {
    w.cha->setValue(r.from);
    w.from->setValue(r.from);
    w.to->setValue(r.to);
    show_list(s, w, List::DateRange);
}
}  // namespace

void this_month_button(const Spec& s, const Window& w) { set_range(s, w, date_range::this_month(rt::today())); }

void this_year_button(const Spec& s, const Window& w) { set_range(s, w, date_range::this_year(rt::today())); }

void one_date_changed(const Spec& s, const Window& w) {
    const rt::Date d = w.one_date->date();
    w.from->setValue(d);
    w.to->setValue(d);
    show_list(s, w, List::Date);
}

// ---- number range -------------------------------------------------------------

void range_command(const Spec& s, const Window& w) {
    w.list->finish_fill();  // the list's range labels are final before the dialog arms the flag
    dim_main();
    set_alpha(*w.form, win_alpha);
    w.flag->setCaption("1");
    auto& dialog = ui::form_by_name("frmseles_invo_range");
    static_cast<ui::Label*>(dialog.control("labchack"))->setCaption(s.caller_code);
    dialog.Show(ui::vbModal);
}

void last_range_changed(const Spec& s, const Window& w) {
    if (w.flag->Caption() != "1") return;
    // the flag falls back first, so a stopped list leaves no armed range
    w.flag->setCaption("0");
    show_list(s, w, List::Range);
}

void open_window(const Window& w, const char* name, const char* code_label, const char* code, bool dim,
                 const char* title) {
    if (!ui::form_registered(name)) {
        ui::msgbox(std::string(title) + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    if (dim) {
        dim_main();
        set_alpha(*w.form, win_alpha);
    }
    ui::Form& f = ui::form_by_name(name);
    if (*code_label)
        if (auto* l = dynamic_cast<ui::Label*>(f.control(code_label))) l->setCaption(code);
    f.Show(ui::vbModal);
}

// ---- printing -------------------------------------------------------------------

namespace {
std::string report_path(const char* name) { return std::string("D:\\tavrin\\Report\\") + name; }

// The row shows a linked document (its number and date are never empty).
bool shows_link(const Spec& s, const ui::ListItem& item) {
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].from == From::Link && !(c == 0 ? item.Text() : item.SubItem(int(c))).empty()) return true;
    return false;
}

// An empty cell of the column is a figure the list could not know (a
// stored figure no list can use or left empty, a sum that left one out): a
// sum over the linked documents or a linked document's figure beside a
// linked document, a document's own figure.
bool unknown_when_empty(const Spec& s, const Column& c, const ui::ListItem& item) {
    const bool figure = c.show == Show::Money || c.show == Show::Number || c.show == Show::Figure;
    switch (c.from) {
    case From::LinkSum: return shows_link(s, item);
    case From::Link: return figure && shows_link(s, item);
    case From::Doc: return figure;
    case From::Party: break;
    }
    return false;
}

std::string print_value(const Spec& s, const ui::ListView& lv, int index, const PrintColumn& pc) {
    ui::ListItem item = lv.Item(index);
    std::string t = pc.list_col == 0 ? item.Text() : item.SubItem(pc.list_col);
    const std::size_t col = std::size_t(pc.list_col);
    // the paper says so, and its totals say they left it out
    if (t.empty() && col < s.columns.size() && unknown_when_empty(s, s.columns[col], item))
        return amounts::kUnknownFigure;
    // the report table takes a figure in C form; a party's name as shown
    const bool name = col < s.columns.size() && s.columns[col].from == From::Party;
    if (!pc.date && !name) return rt::as_c(t);
    if (!pc.date || t.empty()) return t;
    auto dt = rt::parse_datetime(t);
    if (!dt) rt::raise(rt::ErrTypeMismatch);
    return ymd(dt->date);
}

}  // namespace

void print_list(const Spec& s, const Window& w) {
    // the right as it is at the press: "No Permission" without it
    auto level = print_level(s, session::current());
    if (!permitted(level && *level != 2)) return;
    const std::string mode = w.mode->Caption();
    int m = 0;
    if (mode == "1") m = 1;
    else if (mode == "2") m = 2;
    else if (mode == "3") m = 3;
    else if (mode == "4") m = 4;

    report::ScratchTable table(s.print_table);
    std::string cols = s.print_srno, marks = "?";
    for (const PrintColumn& pc : s.print_columns) {
        cols += std::string(", ") + pc.column;
        marks += ", ?";
    }
    {
        auto insert = database::conn().prepare(std::string("INSERT INTO ") + s.print_table + " (" + cols +
                                               ") VALUES (" + marks + ")");
        const int n = w.list->Count();
        for (int i = 1; i <= n; ++i) {
            db::Params p{std::to_string(i)};
            for (const PrintColumn& pc : s.print_columns) p.push_back(print_value(s, *w.list, i, pc));
            insert.execute(p);
        }
    }
    if (m == 0) return;
    std::string value;
    switch (m) {
    case 1: value = w.first->Caption() + "   " + w.to_range->Caption() + "   " + w.last->Caption(); break;
    case 2: value = w.from->Text() + "   " + w.to_dates->Caption() + "   " + w.to->Text(); break;
    case 3: value = w.pattern->Text(); break;
    case 4: value = w.list->Count() > 0 ? w.list->Item(1).SubItem(s.party_col) : std::string(); break;
    }
    report::ReportEngine& cr = *w.cr2;
    cr.report_file = report_path(s.templates[m - 1]);
    cr.formulas[0] = report::formula("fname", shop::current_shop()->name);  // the shop in force, not the heading
    cr.formulas[1] = report::formula(s.formula_names[m - 1], value);
    // the paper's totals are the window's (its rows were read whole above),
    // never a second sum of rows shown to the cent
    int f = 2;
    for (const PrintTotal& t : s.print_totals)
        cr.formulas[f++] = report::formula(t.formula, t.total < w.totals.size() ? w.totals[t.total]->Caption() : "");
    cr.destination = report::Destination::Window;
    cr.window_maximized = true;
    cr.run_report();
}

void preview_document(const Spec& s, const Window& w) {
    ui::ListItem item = w.list->SelectedItem();
    if (!item) return;
    auto level = print_level(s, session::current());
    if (!permitted(level && *level != 2)) return;
    // a document stored without its number (as an import may leave one)
    // cannot be picked out by it: said, rather than an empty page
    if (item.Text().empty()) {
        ui::msgbox("This document has no number, so it cannot be shown on its own "
                   "(tavrin-setup --check lists it)",
                   ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    report::ReportEngine& cr = *w.cr1;
    cr.report_file = report_path(s.one_doc_template);
    cr.selection_formula = std::string(s.one_doc_selection) + report::quote(item.Text(), '"');
    cr.destination = report::Destination::Window;
    cr.window_maximized = true;
    cr.run_report();
}

float gap(double value) { return float(rt::round_even(value)); }

void place_date_row(ui::Control* const (&row)[13], float left, float top, float W) {
    static constexpr float kGaps[13] = {0, 50, 100, 50, -1, 50, 50, 50, 50, -1, 50, 50, 50};
    float widths = 0;
    for (ui::Control* c : row) widths += c->Width();
    const float G = gap((W - widths - 400 - 550) / 2);
    row[0]->Move(left, top);
    for (int i = 1; i < 13; ++i) row[i]->Move(row[i - 1]->Left() + row[i - 1]->Width() + (kGaps[i] < 0 ? G : kGaps[i]), top);
}

void place_leftwards(const ui::Control& start, std::initializer_list<ButtonStep> steps, float top) {
    float left = start.Left();
    for (const ButtonStep& s : steps) {
        left = left - s.button->Width() - s.gap;
        s.button->Move(left, top);
    }
}

void set_column_widths(ui::ListView& list, float unit, const std::vector<ColumnWidth>& widths) {
    int c = 1;
    for (const ColumnWidth& w : widths) list.setColumnWidth(c++, w.k * unit + w.add);
}

}  // namespace doclist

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
#include "form/common/listed_lines.h"
#include "form/common/report_layout.h"
#include "form/common/permission.h"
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
        : s(spec), w(window), list(l), filter(f), walk(spec, l, f) {}

    void start(const std::string& number) {
        listed = true;
        if (list == List::All && s.all_sets_range_button) w.range_button->setEnabled(true);
        w.list->Clear();
        w.listed->start(list, filter);
        w.listed->seen(*w.list);
        if (list == List::All) w.first->setCaption(number);
    }
    void add(std::vector<std::vector<std::string>>& rows, std::size_t n) {
        if (!listed) start(first);
        for (std::size_t i = 0; i < n; ++i) w.listed->add(walk.key(i));
        w.list->AddRows(rows.data(), n);
        w.listed->seen(*w.list);
    }
    void end() {
        Result r = walk.finish();
        if (list == List::All && !r.any) {
            if (s.empty_all_clears_list) {
                w.list->Clear();
                w.listed->start(list, filter);
                w.listed->seen(*w.list);
            }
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
    const Filter filter;
    Walk walk;
    bool listed = false;
    std::string first;
};
}  // namespace

void Listed::start(List list, const Filter& f) {
    list_ = list;
    filter_ = f;
    steps_.clear();
    last_ = 0;
    count_ = 0;
    revision_.reset();
}

void Listed::add(std::int64_t key) {
    // the step from the last key, its sign in the lowest bit
    const std::uint64_t d = std::uint64_t(key) - std::uint64_t(last_);
    const std::uint64_t step = (d << 1) ^ (std::uint64_t(0) - (d >> 63));
    for (std::uint64_t rest = step;; rest >>= 7) {
        if (rest < 0x80) {
            steps_.push_back(std::uint8_t(rest));
            break;
        }
        steps_.push_back(std::uint8_t(rest & 0x7f) | 0x80);
    }
    last_ = key;
    ++count_;
}

void Listed::seen(const ui::ListView& lv) { revision_ = lv.Revision(); }

bool Listed::holds(const ui::ListView& lv) const {
    return revision_ && *revision_ == lv.Revision() && std::size_t(lv.Count()) == count_;
}

std::vector<std::int64_t> Listed::keys() const {
    std::vector<std::int64_t> out;
    out.reserve(count_);
    std::uint64_t key = 0, step = 0;
    int shift = 0;
    for (const std::uint8_t b : steps_) {
        step |= std::uint64_t(b & 0x7f) << shift;
        shift += 7;
        if (b & 0x80) continue;
        key += (step >> 1) ^ (std::uint64_t(0) - (step & 1));
        out.push_back(std::int64_t(key));
        step = 0;
        shift = 0;
    }
    return out;
}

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
    const std::string t = v->text_or();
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

// Writes a row into the report table for each row of the window's list:
// the values the walk computes for its document (Walk::printed), read again
// by the list and filter it was listed by. False, and the table is left
// as it is, where a row's document no longer shows as the window shows it
// (another till saved a document, a return of a listed one, meanwhile), is
// gone, or the read stopped.
bool print_rows(const Spec& s, const Window& w, db::Statement& insert) {
    const std::vector<std::int64_t> keys = w.listed->keys();
    Walk walk(s, w.listed->list(), w.listed->filter(), true);
    std::size_t at = 0;
    bool same = true;
    auto rows = [&](std::vector<std::vector<std::string>>& cells, std::size_t n) {
        for (std::size_t i = 0; i < n && same; ++i) {
            const std::int64_t key = walk.key(i);
            if (at == keys.size() || key < keys[at]) continue;  // a document listed since: not on the window
            if (key > keys[at] || !listed_lines::shows(w.list->Item(int(at) + 1), cells[i])) {
                same = false;
                break;
            }
            db::Params p{std::to_string(++at)};
            for (const std::string& v : walk.printed(i)) p.push_back(v);
            insert.execute(p);
        }
    };
    while (same && walk.read_batches(2000, rows)) {
    }
    const bool stopped = walk.finish().stopped.has_value();
    return same && !stopped && at == keys.size();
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

    w.list->finish_fill();
    report::ScratchTable table(s.print_table);
    std::string cols = s.print_srno, marks = "?";
    for (const PrintColumn& pc : s.print_columns) {
        cols += std::string(", ") + pc.column;
        marks += ", ?";
    }
    bool as_shown = w.listed->holds(*w.list);
    if (as_shown) {
        db::Transaction tx(database::conn());  // the rows in one go, or none
        auto insert = database::conn().prepare(std::string("INSERT INTO ") + s.print_table + " (" + cols +
                                               ") VALUES (" + marks + ")");
        as_shown = print_rows(s, w, insert);
        if (as_shown) tx.commit();
    }
    if (!as_shown) {
        report_layout::say_list_changed();
        return;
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

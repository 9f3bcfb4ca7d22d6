#include "form/reports/party_report.h"

#include "form/common/date_range.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "form/common/permission.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/lock_boxes.h"
#include "form/common/menu.h"
#include "form/common/report_layout.h"
#include "form/domain/rights.h"
#include "form/common/masters_common.h"
#include "form/domain/amounts.h"
#include "form/domain/master_edit.h"
#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/db/number_bounds.h"
#include "platform/db/stored_dates.h"
#include "platform/report/request.h"
#include "platform/report/scratch.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/ui/number_box.h"

namespace party {

namespace {

std::string key_of(const std::string& code) {
    std::string k = code;
    for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

struct Counted {
    std::string party;
    db::Value amount, day;
};

// Hands every document of the twin's dated from..to to `on_row` once for
// each party its rows name, by its first row of that party (which holds the
// document's whole amount), however its rows lie among other documents'
// rows; which rows are one document, with or without a number, is the
// lists' rule (documents). A year of a busy shop is a hundred thousand
// documents: they are summed as they are read, never held.
void each_counted(const PartyTwin& t, const rt::Date& from, const rt::Date& to,
                  const std::function<void(const Counted&)>& on_row) {
    const std::string party = t.doc_party_column;
    const std::string table = documents::table(t.documents).name;
    const db::DayTerms days(database::conn(), table);
    const std::string sql = "SELECT f." + party + " AS party, f." + std::string(t.doc_amount_column) +
                            " AS amount, f.[date] AS day FROM (" +
                            documents::each_document(t.documents, "", days.between("[date]"), party) + ") g JOIN " +
                            table + " f ON f.srno = g.first";
    db::Params params = days.days(from, to);
    const db::Params again = params;  // the lines without a number read apart
    params.insert(params.end(), again.begin(), again.end());
    auto rs = database::conn().query_long(sql, params);
    const std::size_t at_party = rs.column("party"), at_amount = rs.column("amount"), at_day = rs.column("day");
    Counted d;
    for (; !rs.eof(); rs.move_next()) {
        d.party = rs.field(at_party).text_or();
        d.amount = rs.field(at_amount);
        d.day = rs.field(at_day);
        on_row(d);
    }
}

// Adds a document's amount to a party's sum: an amount no reader can use
// (lettered, infinite, past its bound, left empty) is left out and the sum
// marked so.
void add_amount(rt::Currency& sum, bool& incomplete, const db::Value& amount) {
    db::FigureTally tally;
    sum = db::checked_plus(sum, db::known_figure_or_zero(amount));
    incomplete = incomplete || tally.incomplete();
}

const std::string kAmount = "#,###.00";

}  // namespace

rt::Date year_window_start(const rt::Date& end) {
    rt::Date d{end.year - 1, end.month, end.day};
    if (!d.valid()) d.day = rt::days_in_month(d.year, d.month);
    return d;
}

rt::Currency monthly_average(rt::Currency year_sum) { return year_sum / rt::Currency(12); }

std::vector<PartyRow> party_list(const PartyTwin& t, const rt::Date& start, const rt::Date& end, bool filtered,
                                 const std::string& filter) {
    auto& c = database::conn();
    std::vector<PartyRow> rows;
    std::map<std::string, std::size_t> index;
    {
        const std::string head = std::string("SELECT * FROM ") + t.party_table;
        auto rs = filtered ? c.read(head + " WHERE " + t.code_column + " LIKE ? ESCAPE '\\' ORDER BY srno",
                                    masters::like_containing(filter))
                           : c.read(head + " ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            PartyRow r;
            r.code = rs.field(t.code_column).text_or();
            r.name = rs.field(t.name_column).text_or();
            r.address = rs.field("address").text_or();
            r.city = rs.field("cite").text_or();
            r.telephone = rs.field(t.tel_column).text_or();
            r.flag = rs.field("chack").text_or();
            index.emplace(key_of(r.code), rows.size());
            rows.push_back(std::move(r));
        }
    }
    if (rows.empty()) return rows;
    // the range: every party's sum, and the day of its latest document
    std::vector<std::optional<rt::Date>> last(rows.size());
    each_counted(t, start, end, [&](const Counted& d) {
            auto it = index.find(key_of(d.party));
            if (it == index.end()) return;
            PartyRow& r = rows[it->second];
            add_amount(r.turnover, r.turnover_incomplete, d.amount);
            const std::optional<rt::Date> day = db::stored_date(d.day);
            if (day && (!last[it->second] || *day > *last[it->second])) {
                last[it->second] = day;
                r.last_date = rt::short_date(*day);
            }
        });
    each_counted(t, year_window_start(end), end, [&](const Counted& d) {
        auto it = index.find(key_of(d.party));
        if (it == index.end()) return;
        PartyRow& r = rows[it->second];
        add_amount(r.year_sum, r.year_incomplete, d.amount);
    });
    return rows;
}

rt::Date month_step_click(const rt::Date& start, const rt::Date& end, bool forward) {
    if (forward && start.month == 12) return {start.year + 1, 1, start.day};
    if (!forward && start.month == 1) return {start.year - 1, 12, start.day};
    const int month = start.month + (forward ? 1 : -1);
    return {start.year, month, std::min(end.day, rt::days_in_month(start.year, month))};
}

std::optional<rt::Date> year_step(const rt::Date& start, bool forward) {
    rt::Date d{start.year + (forward ? 1 : -1), start.month, start.day};
    if (!d.valid()) return std::nullopt;
    return d;
}

std::optional<rt::Date> month_step_tick(const rt::Date& start, bool forward) {
    rt::Date d = start;
    if (forward) {
        if (d.month == 12) d = {d.year + 1, 1, d.day};
        else d.month += 1;
    } else {
        if (d.month == 1) d = {d.year - 1, 12, d.day};
        else d.month -= 1;
    }
    if (!d.valid()) return std::nullopt;
    return d;
}

rt::Date default_range_start(const rt::Date& today) {
    if (today.month == 1) return {today.year - 1, 12, today.day};
    const int month = today.month - 1;
    return {today.year, month, std::min(today.day, rt::days_in_month(today.year, month))};
}

// ---- the window ------------------------------------------------------------

namespace {

// The picture buttons but the history, whose picture is the twin's: tip and picture.
const report_layout::PictureButton<PartyReportWindow> buttons[] = {
    {&PartyReportWindow::cmdsave, "Save", "saver"},
    {&PartyReportWindow::cmbnext_m, "Next Month", "nextmontb"},
    {&PartyReportWindow::cmbpreview_m, "Previous Month", "previewmont"},
    {&PartyReportWindow::cmbnext_y, "Next Year", "nextyearb"},
    {&PartyReportWindow::cmbpriew_y, "Previous Year", "previewyear"},
    {&PartyReportWindow::cmdprint, "Print", "printb"},
    {&PartyReportWindow::cmdexit, "Exit", "exitb"},
};

}  // namespace

PartyReportWindow::PartyReportWindow(const PartyTwin& t) : Form(t.window), DateRow(this), twin(t) {
    setCaption(t.title);
    setBackColor(ui::RGB(193, 230, 184));
    Move(0, 0, 15360, 10000);

    labname.Place(200, 200, 7000, 495, ui::look::Title);
    anchor.setVisible(false);
    anchor.Move(0, 0, 7000, 495);
    caption.Place(0, 0, 6900, 495, ui::look::Subject.clear());
    imgleft.Move(0, 0, 300, 150);
    imgright.Move(0, 0, 300, 150);

    report_layout::size_clock(clock_row(), clock);
    report_layout::size_range(range_row(cmbset));
    scratch.setVisible(false);
    labti.setVisible(false);

    report_layout::dress_list(list, true);
    const int aligns[9] = {ui::lvwColumnLeft,  ui::lvwColumnLeft,  ui::lvwColumnLeft,
                           ui::lvwColumnLeft,  ui::lvwColumnLeft,  ui::lvwColumnRight,
                           ui::lvwColumnRight, ui::lvwColumnCenter, ui::lvwColumnLeft};
    for (int i = 0; i < 9; ++i) list.AddColumn(t.headers[i], i == 8 ? 0 : 1200, aligns[i]);

    for (ui::Label* l : {&count_title_all, &count_title_active, &count_title_locked})
        l->Place(0, 0, 2000, 315, ui::look::Caption);
    for (ui::Label* l : {&count_all, &count_active, &count_locked}) l->Move(0, 0, 2000, 315);

    fmeedit.Move(0, 0, 14000, 1100);
    for (ui::TextBox* b : {&name_box, &txtaddrest, &txtcite, &txttele}) b->Move(0, 440, 1500, 315);
    cmdsave.Move(0, 220);
    code_label.setVisible(false);

    filter_caption.Move(0, 0, 1500, 315);
    filter_box.Move(0, 0, 1800, 315);  // room for the fourteen digits it takes
    report_layout::size_buttons(*this, buttons);
    report_layout::size_button(history, "History");

    cmbset.on_Click([this] {
        date_range::said_backwards(dtfrange.date(), dtlrange.date());  // then listed: every party, no figure
        full_list();
    });
    dtfrange.on_Change([this] { scratch.setValue(dtfrange.date()); });
    // digits only: a key or paste that is none is refused visibly, so the
    // list always follows what the box shows
    filter_box.setNumberKind(rt::NumberKind::Code, 14);
    ui::setFigureName(filter_box, filter_caption.Caption());
    filter_box.on_Change([this] { filtered_list(); });
    filter_box.on_KeyPress([](int& key) {
        if (!((key >= '0' && key <= '9') || key == 8 || key == 9)) key = 0;
    });
    cmbnext_m.on_Click([this] { month_click(true); });
    cmbpreview_m.on_Click([this] { month_click(false); });
    cmbnext_y.on_Click([this] { year_click(true); });
    cmbpriew_y.on_Click([this] { year_click(false); });
    const std::pair<ui::CommandButton*, const char*> codes[] = {
        {&cmbnext_m, "1"}, {&cmbpreview_m, "2"}, {&cmbnext_y, "3"}, {&cmbpriew_y, "4"}};
    for (const auto& [button, code] : codes) {
        const char* c = code;
        button->on_MouseDown([this, c](int, int, float, float) { press(c); });
        button->on_MouseUp([this](int, int, float, float) { release(); });
    }
    repeat.on_Timer(this, &PartyReportWindow::repeat_Timer);
    list.on_DblClick(this, &PartyReportWindow::list_DblClick);
    cmdsave.on_Click(this, &PartyReportWindow::cmdsave_Click);
    cmdprint.on_Click(this, &PartyReportWindow::cmdprint_Click);
    history.on_Click(this, &PartyReportWindow::history_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void PartyReportWindow::Form_Load() {
    layout();
    read_rights();
    show_shop_name(labname);
    report_layout::show_clock(clock_row());
    dtlrange.setValue(rt::today());
    set_start(default_range_start(rt::today()));
    full_list();
    report_layout::colour_clock(clock_row());
    report_layout::dress_buttons(*this, buttons);
    report_layout::dress_button(history, twin.history_picture);
}

// Everything placed from the main window's size; the window's own left and
// top are its place on the screen, so its controls start from 0.
void PartyReportWindow::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    auto right_of = [](const ui::Control& b, float gap) { return b.Left() + b.Width() + gap; };

    labname.Move(200, 200, W / 2 - 300, labname.Height());
    anchor.Move(W - 200 - labname.Width(), labname.Top(), labname.Width(), labname.Height());

    report_layout::rightwards(labname.Left(), labname.Top() + labname.Height() + twin.gap_below_name,
                              {{labdate1, 0}, {labdate, 20}, {labtime1, twin.gap_before_time}, {labtime, 20},
                               {labrange, twin.gap_before_range}, {dtfrange, 20}, {labto, 20}, {dtlrange, 20},
                               {cmbset, 20}});

    caption.Move(anchor.Left() + 50, labname.Top(), anchor.Width() - (twin.caption_narrower ? 100 : 0),
                 caption.Height());
    imgleft.Move(anchor.Left(), 0);
    imgright.Move(anchor.Left() + anchor.Width() - imgright.Width(), 0);

    filter_box.Move(labname.Left(), H - filter_box.Height() - 200);
    report_layout::leftwards(W - 200, H - cmdexit.Height() - 200, {{cmdexit, 0}, {cmdprint, 50}, {history, 50}});
    filter_caption.Move(filter_box.Left(), filter_box.Top() - filter_caption.Height());

    if (twin.narrow_rule && W < 15500) {
        for (ui::Label* l : {&count_all, &count_title_all, &count_active, &count_title_active, &count_locked,
                             &count_title_locked})
            l->setWidth(1850);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&count_title_all, &count_title_active,
                                                                  &count_title_locked, &cmbnext_m, &cmbpreview_m,
                                                                  &cmbnext_y, &cmbpriew_y})
            c->setFontSize(10);
    }

    count_all.Move(labname.Left(), filter_caption.Top() - 100 - count_all.Height());
    count_title_all.Move(labname.Left(), count_all.Top() - count_title_all.Height());
    count_title_active.Move(right_of(count_title_all, 200), count_title_all.Top());
    count_title_locked.Move(right_of(count_title_active, 200), count_title_all.Top());
    count_active.Move(count_title_active.Left(), count_all.Top());
    count_locked.Move(count_title_locked.Left(), count_all.Top());

    const float caption_right = filter_caption.Left() + filter_caption.Width();
    cmbnext_y.Move(history.Left() - (history.Left() - caption_right) / 2, cmdexit.Top());
    ui::CommandButton& nearer = twin.next_month_first ? cmbpreview_m : cmbnext_m;
    ui::CommandButton& further = twin.next_month_first ? cmbnext_m : cmbpreview_m;
    nearer.Move(cmbnext_y.Left() - 200 - nearer.Width(), cmdexit.Top());
    further.Move(nearer.Left() - 200 - further.Width(), cmdexit.Top());
    cmbpriew_y.Move(right_of(cmbnext_y, 200), cmdexit.Top());

    fmeedit.Move(labname.Left(), count_title_all.Top() - 150 - fmeedit.Height(), W - 400, fmeedit.Height());
    const float list_top = labdate1.Top() + labdate1.Height() + 150;
    list.Move(labname.Left(), list_top, W - 400, std::max(0.0f, fmeedit.Top() - 150 - list_top));

    const float part = list.Width() / twin.column_parts;
    for (int i = 0; i < 9; ++i) list.setColumnWidth(i + 1, part * twin.widths[i].parts + twin.widths[i].plus);
    // the two figures' columns as wide as a ten-digit figure marked
    // incomplete takes; the address's gives up what they gain
    float gained = 0;
    for (int c : {6, 7}) {
        const float designed = list.ColumnWidth(c);
        list.setColumnWidth(c, report_layout::marked_total_width(list, kAmount.c_str(), designed));
        gained += list.ColumnWidth(c) - designed;
    }
    list.setColumnWidth(3, std::max(0.0f, list.ColumnWidth(3) - gained));
    const std::pair<ui::TextBox*, int> boxes[] = {{&name_box, 2}, {&txtaddrest, 3}, {&txtcite, 4}, {&txttele, 5}};
    for (const auto& [box, column] : boxes) box->Move(list.ColumnLeft(column), box->Top(), list.ColumnWidth(column), box->Height());
    cmdsave.Move(list.ColumnLeft(1), cmdsave.Top());
}

// A right allows unless its first character is "2"; no row or a value that
// does not begin with a digit allows nothing.
void PartyReportWindow::read_rights(bool say_missing) {
    bool missing = false;
    auto apply = [&](const char* table, ui::CommandButton& button) {
        const auto v = rights::newest(session::current(), table, twin.right);
        const std::string text = v ? v->text_or() : "";
        const bool readable = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
        if (!readable) missing = true;
        button.setEnabled(readable && text[0] != '2');
    };
    apply("pre_print", cmdprint);
    apply("pre_edit", cmdsave);
    if (missing && say_missing) ui::msgbox("no data", ui::OkOnly, "message");
}

// A right granted or taken away while the window is open counts from its
// next activation.
void PartyReportWindow::Form_Activated() { read_rights(false); }

bool PartyReportWindow::allowed(const char* table) const { return report_layout::allows(table, twin.right); }

void PartyReportWindow::set_start(const rt::Date& d) {
    dtfrange.setValue(d);
    scratch.setValue(d);
}

void PartyReportWindow::full_list() {
    show_rows(party_list(twin, dtfrange.date(), dtlrange.date()));
}

void PartyReportWindow::filtered_list() {
    show_rows(party_list(twin, dtfrange.date(), dtlrange.date(), true, filter_box.Text()));
}

void PartyReportWindow::show_rows(const std::vector<PartyRow>& rows) {
    list.Clear();
    listed_fields.clear();
    listed_flags.clear();
    listed_rows = rows;
    for (const PartyRow& r : rows) {
        listed_fields[r.code] = {r.name, r.address, r.city, r.telephone};
        listed_flags[r.code] = db::flag(r.flag);
        list.Add(r.code, {r.name, r.address, r.city, r.telephone,
                          amounts::marked(rt::shown_number(r.turnover, kAmount), r.turnover_incomplete),
                          amounts::marked(rt::shown_number(monthly_average(r.year_sum), kAmount), r.year_incomplete),
                          r.last_date, r.flag});
    }
    std::int64_t active = 0, locked = 0;
    for (int i = 1; i <= list.Count(); ++i) {
        ui::ListItem row = list.Item(i);
        // a flag that is neither 0 nor 1 (lettered by a hand edit) is no lock
        if (listed_flags[row.Text()].value_or(false)) {
            row.setChecked(true);
            row.setForeColor(255);
            for (int s = 1; s <= 8; ++s) row.setSubItemForeColor(s, 255);
            ++locked;
        } else {
            row.setChecked(false);
            ++active;
        }
    }
    count_all.setCaption(std::to_string(list.Count()));
    count_active.setCaption(std::to_string(active));
    count_locked.setCaption(std::to_string(locked));
}

// A step never leaves the start after the end: forward it stops there.
void PartyReportWindow::month_click(bool forward) {
    set_start(date_range::not_after(month_step_click(dtfrange.date(), dtlrange.date(), forward), dtlrange.date()));
    full_list();
}

void PartyReportWindow::year_click(bool forward) {
    const auto d = year_step(dtfrange.date(), forward);
    if (!d) {
        ui::msgbox("Invail Date", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    set_start(date_range::not_after(*d, dtlrange.date()));
    full_list();
}

void PartyReportWindow::press(const char* code) {
    labti.setCaption(code);
    repeat.setEnabled(true);
}

void PartyReportWindow::release() {
    repeat.setEnabled(false);
    labti.setCaption("0");
}

// One step of a held month or year button, from the start's own day. A step
// that finds no such day stops the repeat and is reported once.
void PartyReportWindow::repeat_Timer() {
    const std::string code = labti.Caption();
    if (code != "1" && code != "2" && code != "3" && code != "4") return;
    const bool month = code == "1" || code == "2";
    const bool forward = code == "1" || code == "3";
    const auto d = month ? month_step_tick(dtfrange.date(), forward) : year_step(dtfrange.date(), forward);
    if (d) {
        // held forward, the start stops at the end
        set_start(date_range::not_after(*d, dtlrange.date()));
        if (*d > dtlrange.date()) release();
        return;
    }
    release();
    if (!month && twin.tick_year_message) ui::msgbox("Invail Date", ui::OkOnly + ui::Exclamation, "Message");
    else rt::raise(rt::ErrInvalidPropertyValue);
}

namespace {

bool operator==(const master_edit::PartyFields& a, const master_edit::PartyFields& b) {
    return a.name == b.name && a.address == b.address && a.city == b.city && a.telephone == b.telephone;
}

}  // namespace

void PartyReportWindow::list_DblClick() {
    ui::ListItem row = list.SelectedItem();
    if (!row) return;
    edit_row(row);
}

void PartyReportWindow::edit_row(ui::ListItem row) {
    code_label.setCaption(row.Text());
    edit_shown = listed_fields[row.Text()];
    name_box.setText(edit_shown.name);
    txtaddrest.setText(edit_shown.address);
    txtcite.setText(edit_shown.city);
    txttele.setText(edit_shown.telephone);
}

// The lock boxes the user changed, the quick edit and the unlock of the
// table's first party, saved together, each over what the list showed; then
// the full list again. A refused save (a party gone, or changed at another
// till since the list was read) shows its box over the list as the shop now
// holds it: the boxes the user changed on other rows stay as he left them,
// and the quick edit keeps its boxes unless its party changed meanwhile,
// which it then shows as it now stands.
void PartyReportWindow::cmdsave_Click() {
    if (!cmdsave.Enabled() || !permitted(allowed("pre_edit"))) return;
    const std::vector<master_edit::Lock> locks = lock_boxes::changed(list, listed_flags);
    std::optional<master_edit::PartyEdit> edit;
    bool empty_name = false;
    if (!code_label.Caption().empty()) {
        if (name_box.Text().empty()) empty_name = true;
        else
            edit = master_edit::PartyEdit{
                code_label.Caption(), edit_shown, {name_box.Text(), txtaddrest.Text(), txtcite.Text(), txttele.Text()}};
    }
    const named_rows::Party party =
        std::string(twin.party_table) == "supplier1" ? named_rows::Party::Supplier : named_rows::Party::Customer;
    try {
        master_edit::save_party_changes(database::conn(), party, locks, edit);
    } catch (const refusal::SaveRefused&) {
        full_list();
        lock_boxes::tick_again(list, listed_flags, locks);
        if (ui::ListItem row = code_label.Caption().empty() ? ui::ListItem() : list.FindItem(code_label.Caption()))
            if (!(listed_fields[row.Text()] == edit_shown)) edit_row(row);
        throw;
    }
    if (edit) {
        name_box.setText("");
        txtaddrest.setText("");
        txtcite.setText("");
        code_label.setCaption("");
        txttele.setText("");
        edit_shown = {};
    }
    if (empty_name) ui::msgbox("Not Edit Item Please Try Again", ui::OkOnly + ui::Exclamation, "message");
    full_list();
}

// The listed rows into the report table (their values, as the list
// computed them), the preview over it, and the table emptied again, also
// when the run fails.
void PartyReportWindow::cmdprint_Click() {
    if (!cmdprint.Enabled() || !permitted(allowed("pre_print"))) return;
    const std::string table = twin.report_table;
    report::ScratchTable scratch(table);
    std::string cols, marks;
    for (int i = 0; i < 9; ++i) {
        cols += std::string(i ? ", " : "") + "[" + twin.report_columns[i] + "]";
        marks += i ? ", ?" : "?";
    }
    report_layout::insert_rows("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")",
                               listed_rows.size(), [this](std::size_t i) {
                                   const PartyRow& r = listed_rows[i - 1];
                                   // the figures (turnover, average) in C form, as the table holds
                                   // figures, marked where they left a document out
                                   return db::Params{
                                       db::param(std::int64_t(i)), db::param(r.code), db::param(r.name),
                                       db::param(r.address), db::param(r.city), db::param(r.telephone),
                                       db::param(amounts::marked(r.turnover.text(), r.turnover_incomplete)),
                                       db::param(amounts::marked(monthly_average(r.year_sum).text(), r.year_incomplete)),
                                       db::param(r.last_date)};
                               });
    cr2.report_file = twin.report_file;
    cr2.formulas[0] = report::formula("fname", shop::current_shop()->name);
    cr2.formulas[1] = report::formula("frange", rt::short_date(dtfrange.date()) + "   " + labto.Caption() + "   " +
                                                    rt::short_date(dtlrange.date()));
    cr2.destination = report::Destination::Window;
    cr2.window_maximized = true;
    cr2.run_report();
}

void PartyReportWindow::history_Click() { show_menu_window(twin.history_window, twin.history_title); }

}  // namespace party

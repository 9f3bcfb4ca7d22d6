#include "form/reports/frmhouly.h"
#include "form/domain/amounts.h"

#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/reports/period_figures.h"
#include "platform/rt/shown.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"

#include <algorithm>
#include <cmath>

TAVRIN_FORM_DEFINE(frmhouly)

namespace {

struct Measure {
    const char* caption;
    const char* prefix;
};
// The rows of the grid, top to bottom, in groups separated by a wider gap.
const Measure kMeasures[] = {
    {"  Sales", "labs"},
    {"  Sales Return", "labsr"},
    {"  Purchase", "labp"},
    {"  Purchase Return", "labpr"},
    {"  No of Sales Invoices", "labns"},
    {"  No of Sales Returns", "labnsr"},
    {"  No of Purchase Supply", "labnp"},
    {"  No of Purchase Returns", "labnpr"},
    {"  No of Sales Qty", "labnsq"},
    {"  No of Sales Return Qty", "labnsrq"},
    {"  No of Purchase Qty", "labnpq"},
    {"  No of Purchase Ret Qty", "labnprq"},
    {"  Tax Amount", "labta"},
    {"  Discounts Given", "labdg"},
    {"  Actual Sales", "labas"},
    {"  Actual Purchase", "labap"},
};
// The first row of each group after the first.
bool starts_group(int row) { return row == 4 || row == 8 || row == 12 || row == 14; }

std::string money(const rt::Currency& c) { return rt::shown_number(c, "#.00"); }

constexpr ui::Look kRowCaption = ui::look::Caption.clear();

// The grid's columns as designed: the row captions, then a column every
// 1500 twips for each slot, its cells 60 narrower (the gap to the next), and
// the frame's margin after the last.
constexpr float kSlotsLeft = 2880;
constexpr float kSlotWidth = 1500;
constexpr float kCellGap = 60;
constexpr float kGridRight = 240;

}  // namespace

std::string frmhouly::cell_name(const std::string& prefix, int slot) {
    const std::string suffix = period::time_slots()[std::size_t(slot)].suffix;
    if (prefix == "labnprq" && suffix == "2p") return "labnprq2";
    return prefix + suffix;
}

frmhouly::frmhouly() : Form("frmhouly") {
    setCaption("Hourly Transaction Report");
    setBackColor(ui::RGB(153, 204, 255));
    Move(0, 0, 19200, 10500);
    labname.Place(200, 200, 18800, 495, ui::look::Title.centred());
    // the date row and the picker's caption: bold, clear over the window
    labdate1.Place(0, 0, 600, 315, kRowCaption);
    labdate.Place(0, 0, 1300, 315, kRowCaption);
    labtime1.Place(0, 0, 600, 315, kRowCaption);
    labtime.Place(0, 0, 1300, 315, kRowCaption);
    labdataf.Place(0, 0, 1000, 315, kRowCaption);

    // The grid inside the frame.
    fra1.Place(200, 1300, kSlotsLeft + period::kSlots * kSlotWidth + kGridRight, 7600, ui::Look{}.on(BackColor()));
    grid_.emplace_back(&fra1, "labhead", "Details").Place(120, 240, 2775, 315, kRowCaption);
    for (int s = 0; s < period::kSlots; ++s) {
        const std::string name = std::string("labhead") + period::time_slots()[std::size_t(s)].suffix;
        ui::Label& head = grid_.emplace_back(&fra1, name.c_str(), period::time_slots()[std::size_t(s)].head);
        head.Place(kSlotsLeft + kSlotWidth * s, 240, kSlotWidth, 315, kRowCaption.centred());
        cells_[name] = &head;
    }
    float top = 600;
    for (int r = 0; r < int(std::size(kMeasures)); ++r) {
        if (starts_group(r)) top += 240;
        const std::string cap_name = std::string(kMeasures[r].prefix) + "_caption";
        ui::Label& cap = grid_.emplace_back(&fra1, cap_name.c_str(), kMeasures[r].caption);
        cap.Place(120, top, 2775, 375, ui::Look{}.on(ui::RGB(255, 255, 192)));
        for (int s = 0; s < period::kSlots; ++s) {
            const std::string name = cell_name(kMeasures[r].prefix, s);
            ui::Label& c = grid_.emplace_back(&fra1, name.c_str());
            c.Place(kSlotsLeft + kSlotWidth * s, top, kSlotWidth - kCellGap, 375, ui::look::Value.right());
            cells_[name] = &c;
        }
        top += 360;
    }

    dtdate.Move(200, 9300, 1800, 375);
    cmdtoday.Move(4000, 9300, 1500, 450);
    cmdyesterday.Move(5600, 9300, 1500, 450);
    cmdexit.Move(17500, 9000, 1458, 755);
    cmdexit.setToolTipText("Exit");
    lableft_out.Place(7300, 9000, 10000, 600, ui::look::Caption.in(ui::RGB(128, 0, 0)).clear());
    hs.Move(200, fra1.Top() + fra1.Height() + 60, fra1.Width(), 255);
    hs.setMax(0);
    hs.setVisible(false);

    cmdtoday.on_Click(this, &frmhouly::cmdtoday_Click);
    cmdyesterday.on_Click(this, &frmhouly::cmdyesterday_Click);
    dtdate.on_Change(this, &frmhouly::dtdate_Change);
    cmdexit.on_Click(this, &frmhouly::cmdexit_Click);
    tt.on_Timer(this, &frmhouly::tt_Timer);
    hs.on_Change(this, &frmhouly::hs_Change);
}

ui::Label& frmhouly::cell(const std::string& name) {
    auto it = cells_.find(name);
    if (it == cells_.end()) throw rt::Error(35601, "Element not found", "frmhouly");
    return *it->second;
}

void frmhouly::Form_Load() {
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtdate.setValue(now.date);
    grid_fill();
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
}

void frmhouly::Form_Activate() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
    labname.Move(Left() + 200, Top() + 200, W - 400, labname.Height());
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 300, labdate1.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate1.Top());
    fra1.Move(labname.Left(), labdate1.Top() + labdate1.Height() + 200);
    dtdate.Move(labname.Left(), H - 200 - dtdate.Height());
    labdataf.Move(labname.Left(), dtdate.Top() - 50 - labdataf.Height());
    cmdtoday.Move(dtdate.Left() + dtdate.Width() + 2000, H - 200 - cmdtoday.Height());
    cmdyesterday.Move(cmdtoday.Left() + cmdtoday.Width() + 100, cmdtoday.Top());
    // what the hours leave out, between the day's buttons and Exit
    lableft_out.Move(cmdyesterday.Left() + cmdyesterday.Width() + 300, cmdexit.Top(),
                     std::max(0.0f, cmdexit.Left() - 300 - (cmdyesterday.Left() + cmdyesterday.Width() + 300)),
                     cmdexit.Height());
    place_columns();
}

void frmhouly::grid_fill() {
    no_time_ = 0;
    houly_load();
    fseles_re();
    fseles_p();
    fpurcha_retun();
    athural();
    left_out();
    place_columns();
}

period::DaySlots frmhouly::slots_of(period::Docs docs, period::Qty qty) {
    period::DaySlots figures = period::by_slot(docs, dtdate.date(), qty);
    no_time_ += figures.no_time.count;
    return figures;
}

// A document of the day whose time no form reads is in no hour: the grid
// leaves it out and says how many; so are the documents of no day. (A count
// that cannot be made is said there: the filler that met the same fault has
// shown it already.)
void frmhouly::left_out() {
    lableft_out.setCaption("");
    try {
        std::string said;
        if (no_time_ > 0)
            said = "Hours (incomplete): " + std::to_string(no_time_) + " document" +
                   (no_time_ == 1 ? " of this day has" : "s of this day have") + " no time a form reads and " +
                   (no_time_ == 1 ? "is" : "are") + " in no hour (tavrin-setup --check names " +
                   (no_time_ == 1 ? "it" : "them") + ")";
        const std::string no_day = period::no_day_note(period::in_no_day().all());
        if (!no_day.empty()) said += (said.empty() ? "" : ". ") + no_day;
        lableft_out.setCaption(said);
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        lableft_out.setCaption("What the hours leave out could not be counted");
    }
}

std::vector<ui::Label*> frmhouly::column(int slot) {
    std::vector<ui::Label*> out{&cell(std::string("labhead") + period::time_slots()[std::size_t(slot)].suffix)};
    for (const Measure& m : kMeasures) out.push_back(&cell(cell_name(m.prefix, slot)));
    return out;
}

float frmhouly::slots_room() const { return labname.Width() - kSlotsLeft - kGridRight; }

// Each slot's column as wide as the widest caption it shows whole on its
// line (a figure of ten digits marked incomplete), never narrower than
// designed. Where the columns need more than the room, the scroll bar
// steps through them a slot at a time, up to the slot from which the rest
// fit.
void frmhouly::place_columns() {
    for (int s = 0; s < period::kSlots; ++s) {
        float w = kSlotWidth;
        for (const ui::Label* l : column(s)) w = std::max(w, std::ceil(l->CaptionWidth(l->Caption())) + kCellGap);
        widths_[std::size_t(s)] = w;
    }
    int last = period::kSlots - 1;
    for (float rest = widths_[std::size_t(last)]; last > 0 && rest + widths_[std::size_t(last - 1)] <= slots_room();)
        rest += widths_[std::size_t(--last)];
    hs.setMax(last);
    hs.setVisible(last > 0);
    show_columns();
}

// The columns from the slot the scroll bar is on, as many as the room
// holds; the frame as wide as they are, the scroll bar under it.
void frmhouly::show_columns() {
    float left = kSlotsLeft;
    bool full = false;
    for (int s = 0; s < period::kSlots; ++s) {
        const float w = widths_[std::size_t(s)];
        full = full || (s >= hs.Value() && left - kSlotsLeft + w > slots_room());
        const bool shown = s >= hs.Value() && !full;
        const std::vector<ui::Label*> labels = column(s);
        for (ui::Label* l : labels) l->setVisible(shown);
        if (!shown) continue;
        // the head over the whole column, the cells short of the gap to the next
        for (ui::Label* l : labels) l->Move(left, l->Top(), l == labels.front() ? w : w - kCellGap, l->Height());
        left += w;
    }
    fra1.setWidth(left + kGridRight);
    hs.Move(fra1.Left(), fra1.Top() + fra1.Height() + 60, fra1.Width(), hs.Height());
}

void frmhouly::hs_Change() { show_columns(); }

void frmhouly::houly_load() {
    for (int s = 0; s < period::kSlots; ++s)
        for (const char* p : {"labs", "labns", "labnsq", "labta", "labdg"}) cell(cell_name(p, s)).setCaption("");
    sales_ = {};
    try {
        const auto figures = slots_of(period::Docs::Sales, period::Qty::PerLine).per_slot;
        sales_ = figures;
        for (int s = 0; s < period::kSlots; ++s) {
            const period::Totals& t = figures[std::size_t(s)];
            const bool any = t.count > 0;
            cell(cell_name("labnsq", s)).setCaption(any ? amounts::marked(rt::shown_text(t.qty), t.qty_incomplete) : "");
            cell(cell_name("labns", s)).setCaption(any ? std::to_string(t.count) : "");
            cell(cell_name("labs", s)).setCaption(amounts::marked(money(t.amount), t.amount_incomplete));
            cell(cell_name("labta", s)).setCaption(amounts::marked(money(t.tax), t.tax_incomplete));
            cell(cell_name("labdg", s)).setCaption(amounts::marked(money(t.discount), t.discount_incomplete));
        }
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        show_error();
    }
}

void frmhouly::fill_member(period::Docs docs, period::Qty qty, const char* amount, const char* count,
                           const char* quantity, std::array<period::Totals, period::kSlots>& kept) {
    for (int s = 0; s < period::kSlots; ++s)
        for (const char* p : {amount, count, quantity}) cell(cell_name(p, s)).setCaption("");
    kept = {};
    try {
        const auto figures = slots_of(docs, qty).per_slot;
        kept = figures;
        for (int s = 0; s < period::kSlots; ++s) {
            const period::Totals& t = figures[std::size_t(s)];
            cell(cell_name(quantity, s)).setCaption(amounts::marked(rt::shown_text(t.qty), t.qty_incomplete));
            cell(cell_name(count, s)).setCaption(t.count > 0 ? std::to_string(t.count) : "");
            cell(cell_name(amount, s)).setCaption(amounts::marked(money(t.amount), t.amount_incomplete));
        }
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        show_error();
    }
}

void frmhouly::fseles_re() {
    fill_member(period::Docs::SalesReturns, period::Qty::PerLine, "labsr", "labnsr", "labnsrq", sales_returns_);
}

void frmhouly::fseles_p() {
    fill_member(period::Docs::Purchases, period::Qty::PerLine, "labp", "labnp", "labnpq", purchases_);
}

void frmhouly::fpurcha_retun() {
    // A purchase return's quantity is its total_qty, taken once per return.
    fill_member(period::Docs::PurchaseReturns, period::Qty::PerDocument, "labpr", "labnpr", "labnprq",
                purchase_returns_);
}

// The actual rows from the figures the rows show, exactly (never from
// their captions).
void frmhouly::athural() {
    for (const auto& [out, in, back] : {std::tuple{"labas", &sales_, &sales_returns_},
                                        std::tuple{"labap", &purchases_, &purchase_returns_}})
        for (int s = 0; s < period::kSlots; ++s) {
            const period::Net n = period::actual((*in)[std::size_t(s)], (*back)[std::size_t(s)]);
            cell(cell_name(out, s)).setCaption(amounts::marked(money(n.amount), n.incomplete));
        }
}

void frmhouly::cmdtoday_Click() {
    dtdate.setValue(rt::today());
    grid_fill();
}

void frmhouly::cmdyesterday_Click() {
    dtdate.setValue(rt::today().add_days(-1));
    grid_fill();
}

void frmhouly::dtdate_Change() { grid_fill(); }

void frmhouly::cmdexit_Click() { Unload(); }

void frmhouly::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

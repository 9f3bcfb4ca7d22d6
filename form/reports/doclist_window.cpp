/*
 * Builds and runs the window of a document list from two constant descriptions, a Spec for what is
 * listed and a Face for how it looks. The constructor makes the controls, gives them sizes,
 * colours and texts and ties their events; layout() later works out their places from the main
 * window's size, reading back many of those sizes. Events that list, step or print go to free
 * functions of doclist, which get the Spec and, through family(), pointers to the controls and to
 * the shared listed_. Form_Load runs layout, connection, dates and print right in that order and
 * fills the list last.
 */
#include "form/reports/doclist_window.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"

namespace doclist {

namespace {
// Widths in twips, matched by position with the `row` arrays of the constructor and of layout(): a
// control added or moved in one has to be changed in all three.
constexpr float kDateRowWidths[] = {975, 1215, 975, 1575, 855, 1575, 495, 1575, 615, 1335, 1335, 495, 1335};
// Two narrow step buttons take about the place of one wide button (2 * 730 = 1460 against 1458);
// layout() counts on this when it shares out the button row.
constexpr float kWide = 1458, kNarrow = 730, kButtonHeight = 755;
constexpr int kPink = ui::RGB(244, 184, 244), kFigures = ui::RGB(255, 204, 153);
// Two lines of the totals' type (11.25 points at most).
constexpr float kListTotalsHeight = 600;

// One label for each total, in the order of spec.totals, which layout() and family() rely on. Held
// by pointer, the labels keep their addresses when the vector grows or moves.
std::vector<std::unique_ptr<ui::Label>> figures_of(ui::Form* form, const Spec& spec) {
    std::vector<std::unique_ptr<ui::Label>> labels;
    for (const Total& t : spec.totals) labels.push_back(std::make_unique<ui::Label>(form, t.label));
    return labels;
}

// A null name gives a null button, so every use of `history` has to test for it first.
std::unique_ptr<ui::CommandButton> button_of(ui::Form* form, const LookupButton& b) {
    return b.name ? std::make_unique<ui::CommandButton>(form, b.name) : nullptr;
}
}  // namespace

// `spec` and `face` are kept by reference, so both must outlive the window. The initializers read
// the parameters, not spec_ and face_: members are made in the order of the class, where those two
// come near the end and are not yet bound.
ListWindow::ListWindow(const char* name, const Spec& spec, const Face& face)
    : Form(name),
      DateRow(this),
      title{this, face.title.name, face.title.caption},
      image{this, face.image.name},
      corner{this, face.corner.name},
      list_view{this, face.list},
      figures{figures_of(this, spec)},
      pattern_label{this, face.pattern_label.name, face.pattern_label.caption},
      pattern{this, face.pattern},
      party_label{this, face.party_label.name, face.party_label.caption},
      party{this, face.party},
      search{this, face.search.name},
      range{this, face.range.name},
      history{button_of(this, face.history)},
      mode{this, face.mode},
      flag{this, face.flag},
      timer{this, face.timer, 1000, true},
      spec_(spec),
      face_(face) {
    setCaption(face.caption);
    setTitleBar(false);
    // A starting size only, as layout() takes over the main window's. The places given below are
    // provisional in the same way, but many of the widths and heights are read back there and do
    // count.
    Move(0, 0, 19200, 11000);

    // the title row; its places follow the window's width (layout)
    labname.Place(200, 200, 9135, 615, ui::look::Title.sized(18).centred());
    labname.setOneLine(true);  // a long name whole on its one line, smaller, never wrapped and cut
    title.Place(9800, 200, 9135, 615, ui::Look{}.sized(18).centred().on(face.title_back));
    image.Move(9800, 200, face.image.width, face.image.height);
    corner.Move(17635, 0, face.corner.width, face.corner.height);
    image.setStretch(true);
    corner.setStretch(true);
    // the title row lies under the date row (made before it), where a
    // picture reaches down to the row
    for (ui::Control* c : std::initializer_list<ui::Control*>{&corner, &image, &title, &labname}) c->ZOrder(1);

    // the date row
    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    // All thirteen start on the same spot because only width and height matter here; layout()
    // hands them to place_date_row() for their places.
    for (int i = 0; i < 13; ++i) row[i]->Move(200, 1015, kDateRowWidths[i], 375);
    labdate1.setLook(report_layout::kClockCaption);
    labtime1.setLook(report_layout::kClockCaption);
    labdate.setLook(report_layout::kClock.centred());
    labtime.setLook(report_layout::kClock.centred());
    for (ui::Label* l : {&labfrange, &lablrange}) l->setLook(ui::Look{}.centred());
    for (ui::Label* l : {&labto, &labto_i}) l->setLook(ui::Look{}.centred().on(face.pink_captions ? kPink : -1));
    for (ui::Label* l : {&labrange, &labrenge_item}) l->setLook(ui::Look{}.on(face.pink_captions ? kPink : -1));

    // the list
    list_view.setFontSize(face.list_font);
    list_view.setGridLines(true);
    list_view.setFullRowSelect(true);
    // The 1000 holds until layout() sets the widths from the face. A column's index in the list is
    // its index in spec.columns, as the loop below assumes.
    for (const Column& c : spec.columns) list_view.AddColumn(c.header, 1000, c.align);
    // a party's name and a date repeat from document to document: held once
    // each, the list of every document stays small
    for (std::size_t c = 0; c < spec.columns.size(); ++c)
        if (spec.columns[c].from == From::Party || spec.columns[c].show == Show::Date)
            list_view.setRepeatingColumn(int(c));

    // the totals: amounts right-aligned, quantities centred; the row two
    // lines high, for a total marked "(incomplete)" has its mark under it
    labtotal.setLook(ui::Look{}.centred().on(kFigures));
    labtotal.setHeight(kListTotalsHeight);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The first character of the format decides: a non-empty format aligns right, "" centres.
        // It is read through the pointer, so a total's format may be empty but not null.
        figures[i]->Place(0, 0, 1215, kListTotalsHeight,
                          ui::look::Figure.sized(face.figure_font)
                              .with_align(*spec.totals[i].format ? ui::vbRightJustify : ui::vbCenter)
                              .on(kFigures));
        // a figure wider than its place shrinks, never breaks at its commas
        figures[i]->setOneLine(true);
        figures[i]->setLines(2);
    }
    {
        // the totals in one size: a wide one makes them all smaller alike
        std::vector<ui::Label*> totals;
        for (const auto& f : figures) totals.push_back(f.get());
        ui::draw_in_one_size(totals);
    }

    // the filter row
    const ui::Look filter_caption = ui::Look{}.centred().on(face.pink_captions ? kPink : -1);
    for (ui::Label* l : {&pattern_label, &labdate_change, &party_label})
        l->Place(200, 8000, face.filter_width, 375, filter_caption);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&pattern, &dtdate_change, &party})
        c->Move(200, 8400, face.filter_width, 495);

    // the button row
    for (ui::CommandButton* b : {&search, &cmdthismonth, &cmdthisyear, &range, history.get(), &cmdprint, &cmdexit})
        if (b) b->Move(200, 9000, kWide, kButtonHeight);
    for (ui::CommandButton* b : {&cmbnext_m, &cmbpreview_m, &cmbnext_y, &cmbpriew_y})
        b->Move(200, 9000, kNarrow, kButtonHeight);
    search.setToolTipText(face.search.tip);
    // The names of the step buttons run against their direction: cmbnext_m and cmbnext_y go back,
    // cmbpreview_m and cmbpriew_y forward. The tips, the -1 and +1 of the handlers and the picture
    // keys in Form_Load agree with each other; go by those.
    cmbnext_m.setToolTipText("Month Back");
    cmdthismonth.setToolTipText("This Month");
    cmbpreview_m.setToolTipText("Month Forward");
    cmbnext_y.setToolTipText("Year Back");
    cmdthisyear.setToolTipText("This Year");
    cmbpriew_y.setToolTipText("Year Forward");
    range.setToolTipText(face.range.caption);
    if (history) history->setToolTipText(face.history.tip);
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");
    for (ui::CommandButton* b : {&cmbnext_m, &cmbpreview_m}) b->setBackColor(ui::RGB(251, 175, 203));
    for (ui::CommandButton* b : {&cmbnext_y, &cmbpriew_y}) b->setBackColor(ui::RGB(215, 175, 203));
    cmdprint.setLook(ui::Look{}.on(face.print_back));
    cmdexit.setBackColor(ui::RGB(255, 155, 197));

    // Hidden, yet still wired: dtcha goes out with family(), and cmdtra's click handler calls
    // report_layout::restore().
    dtcha.setVisible(false);
    cmdtra.setVisible(false);

    cmbnext_m.on_Click([this] { month_button(spec_, family(), cmbnext_m, -1); });
    cmbpreview_m.on_Click([this] { month_button(spec_, family(), cmbpreview_m, +1); });
    cmbnext_y.on_Click([this] { year_button(spec_, family(), cmbnext_y, -1); });
    cmbpriew_y.on_Click([this] { year_button(spec_, family(), cmbpriew_y, +1); });
    cmdthismonth.on_Click([this] { this_month_button(spec_, family()); });
    cmdthisyear.on_Click([this] { this_year_button(spec_, family()); });
    cmbset.on_Click([this] { list(List::DateRange); });
    dtdate_change.on_Change([this] { one_date_changed(spec_, family()); });
    // The pattern lists anew at each change of its text, while a party code waits for Enter (key
    // 13), so a half-typed code starts no listing.
    pattern.on_Change([this] { list(List::Pattern); });
    party.on_KeyPress([this](int& key) {
        if (key == 13) list(List::Party);
    });
    // Coming back to a box that holds a code lists that party without another Enter; an empty box
    // leaves the list as it stands.
    party.on_GotFocus([this] {
        if (!party.Text().empty()) list(List::Party);
    });
    search.on_Click([this] {
        const LookupButton& s = face_.search;
        open_window(family(), s.window, s.code_label, s.code, true, s.title);
    });
    if (history)
        history->on_Click([this] {
            const LookupButton& h = face_.history;
            open_window(family(), h.window, h.code_label, h.code, false, h.title);
        });
    range.on_Click([this] { range_command(spec_, family()); });
    // The trigger is a label, not a box to type in: code that changes the last number's caption
    // sets off last_range_changed().
    lablrange.on_Change([this] { last_range_changed(spec_, family()); });
    cmdtra.on_Click([this] { report_layout::restore(*this); });
    // the clock, and the shop asked after: a name saved at another till
    // heads the list within a tick
    timer.on_Timer([this] {
        labtime.setCaption(rt::format_time(rt::now().time));
        ask_for_the_shop();
    });
    cmdexit.on_Click([this] { Unload(); });
    cmdprint.on_Click([this] { print_list(spec_, family()); });
    list_view.on_DblClick([this] { preview_document(spec_, family()); });
}

// Bundles pointers to the window's own controls for the free functions, made afresh at each call.
// The pointers hold only while the window lives. Through `listed` every call reaches the same
// listed_, so what one action records there the next one finds.
Window ListWindow::family() {
    Window w{
        .form = this,
        .list = &list_view,
        .mode = &mode,
        .first = &labfrange,
        .last = &lablrange,
        .flag = &flag,
        .range_button = &range,
        .totals = {},
        .from = &dtfrange,
        .to = &dtlrange,
        .one_date = &dtdate_change,
        .cha = &dtcha,
        .pattern = &pattern,
        .party = &party,
        .to_range = &labto_i,
        .to_dates = &labto,
        .print = &cmdprint,
        .cr1 = &cr1,
        .cr2 = &cr2,
        .listed = &listed_,
    };
    for (const auto& f : figures) w.totals.push_back(f.get());
    return w;
}

void ListWindow::list(List l) { show_list(spec_, family(), l); }

// The order of the steps matters: each control is placed from the edges of those placed before it,
// so moving a line up can make it read a provisional place from the constructor.
void ListWindow::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();

    labname.Move(Left() + 200, Top() + 200, W / 2 - face_.name_width_less, labname.Height());
    title.Move(Left() + W - labname.Width() - 200, labname.Top(), labname.Width(), title.Height());
    // The picture takes the left end of the title's band, so it has to be placed before the band
    // is cut shorter below.
    image.Move(title.Left(), face_.image_on_title_row ? title.Top() : 0);
    corner.Move(W - corner.Width() - face_.corner_margin, 0);
    // the title's band runs between the two pictures, never under them
    {
        // With the title at 9800 and 9135 wide, a picture 1500 wide and the corner at 17635, left
        // is 11400 and right is min(18935, 17535) = 17535, a band of 6135. Where the pictures
        // meet, the width stops at 0.
        const float left = image.Left() + image.Width() + 100;
        const float right = std::min(title.Left() + title.Width(), corner.Left() - 100);
        title.Move(left, title.Top(), std::max(0.0f, right - left), title.Height());
    }

    ui::Control* const row[13] = {&labdate1, &labdate, &labtime1, &labtime, &labrange, &dtfrange, &labto,
                                  &dtlrange, &cmbset, &labrenge_item, &labfrange, &labto_i, &lablrange};
    // Has to come before the picture's height is checked and the list is placed, as both read
    // labdate1's place as that of the whole row.
    place_date_row(row, labname.Left(), labname.Top() + labname.Height() + 200, W);
    // a picture on the title row stays clear of the date row under it
    if (face_.image_on_title_row)
        image.setTop(std::max(0.0f, std::min(image.Top(), labdate1.Top() - image.Height() - 15)));

    // the button row's ends, the filter row over it
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    cmdprint.Move(cmdexit.Left() - cmdprint.Width() - 50, cmdexit.Top());
    search.Move(labname.Left(), cmdexit.Top());
    // The filter row is built upwards from the search button: the boxes 100 above it, their
    // captions 20 above the boxes.
    pattern.Move(labname.Left(), search.Top() - pattern.Height() - 100);
    dtdate_change.Move(pattern.Left() + pattern.Width() + 50, pattern.Top());
    pattern_label.Move(pattern.Left(), pattern.Top() - pattern_label.Height() - 20);
    labdate_change.Move(dtdate_change.Left(), pattern_label.Top());
    party_label.Move(labdate_change.Left() + labdate_change.Width() + 50, pattern_label.Top());
    party.Move(party_label.Left(), pattern.Top());

    // the button row between them, right to left
    const int wide = history ? 6 : 5;
    // With 12000 between search and print and no history, 12000 - 5 * 1458 = 4710 is free; a face
    // with 10 parts passes 471 to gap().
    const float B = gap((cmdprint.Left() - (search.Left() + search.Width()) - wide * range.Width()) /
                        face_.button_gap_parts);
    // History goes first, since the chain below starts from it; without it the chain starts from
    // print.
    if (history) place_leftwards(cmdprint, {{history.get(), 4 * B}}, cmdexit.Top());
    place_leftwards(history ? *history : cmdprint,
                    {{&range, B}, {&cmbpriew_y, 4 * B}, {&cmdthisyear, 100}, {&cmbnext_y, 100}, {&cmbpreview_m, B},
                     {&cmdthismonth, 100}, {&cmbnext_m, 100}},
                    cmdexit.Top());

    // the list, its columns and the totals under them
    list_view.setWidth(W - 400);
    // Needs the list's new width. A ColumnWidth is k units plus `add` twips: with W = 19200 the
    // list is 18800 wide, 10 units make U 1880, and {1.5, 200} comes to 3020.
    const float U = list_view.Width() / face_.column_units;
    set_column_widths(list_view, U, face_.columns);
    const ColumnWidth t = face_.total_caption;
    // figure(0) throws when the spec has no totals, so a list needs at least one.
    labtotal.Move(labname.Left(), pattern_label.Top() - figure(0).Height() - 50, t.k * U + t.add, labtotal.Height());
    const float list_top = labdate1.Top() + labdate1.Height() + 200;
    // The list gets the height left between the date row and the totals, or 0 when the window is
    // too low for both.
    list_view.Move(labname.Left(), list_top, list_view.Width(),
                   std::max(0.0f, labtotal.Top() - list_top - face_.list_bottom_gap));
    std::size_t i = 0;
    float left = labtotal.Left() + labtotal.Width();
    // `i` runs on through both loops, so the face's two groups together follow the order of
    // spec.totals. More widths than totals would make figure() throw; a total without a width
    // stays where the constructor put it.
    for (const ColumnWidth& w : face_.figures) {
        figure(i).Move(left, labtotal.Top(), w.k * U + w.add, figure(i).Height());
        left += figure(i++).Width();
    }
    // Read only after the column widths are set and the list is moved, so that the second group
    // stands over its column.
    left = list_view.ColumnLeft(face_.second_column) + 100;
    for (const ColumnWidth& w : face_.second_figures) {
        figure(i).Move(left, labtotal.Top(), w.k * U + w.add, figure(i).Height());
        left += figure(i++).Width();
    }
}

// Print follows the right in force at each activation (a press reads it again).
void ListWindow::Form_Activated() {
    // The member is renewed along with the button, so print_right() and the button's state agree.
    print_right_ = print_allowed(spec_, session::current(), false);
    cmdprint.setEnabled(print_right_);
}

void ListWindow::Form_Load() {
    layout();
    db_connect();
    // One reading serves the date label and all three pickers, so they agree even when the window
    // loads at midnight.
    const rt::DateTime now = rt::now();
    show_shop_name(labname);
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtfrange.setValue(now.date);
    dtlrange.setValue(now.date);
    dtdate_change.setValue(now.date);

    print_right_ = print_allowed(spec_, session::current());
    cmdprint.setEnabled(print_right_);

    setBackColor(ui::RGB(253, 245, 117));
    const struct {
        ui::CommandButton* b;
        const char* key;
    } pictures[] = {{&cmdexit, "exitb"},           {&cmdprint, "printb"},          {&search, face_.search.picture},
                    {history.get(), face_.history.picture}, {&cmbnext_m, "previewmont"}, {&cmbpreview_m, "nextmontb"},
                    {&cmbnext_y, "previewyear"},   {&cmbpriew_y, "nextyearb"},     {&range, face_.range_picture},
                    {&cmdthismonth, "thismonth"},  {&cmdthisyear, "thisyear"}};
    for (const auto& p : pictures)
        if (p.b) p.b->setPicture(button_pictures().ListImages(p.key));
    // Each picture is drawn at the face's pixel size; the controls, set to stretch, fit it to
    // their size in twips.
    for (auto [img, d] : {std::pair{&image, &face_.image}, std::pair{&corner, &face_.corner}})
        img->setPicture(ui::draw_picture(d->design, d->pixels_w, d->pixels_h));

    list(List::All);
}

}  // namespace doclist

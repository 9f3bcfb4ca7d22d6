#include "form/purchasing/frmPurchase_Supply.h"

#include <algorithm>
#include <tuple>

#include "form/common/permission.h"
#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/domain/rights.h"
#include "form/domain/till.h"
#include "form/domain/doc_number.h"
#include "form/domain/master_rows.h"
#include "form/domain/posting.h"
#include "form/common/masters_common.h"
#include "form/purchasing/purchase_lines.h"
#include "form/common/windows.h"
#include "form/common/cost_code.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmPurchase_Supply)

namespace {

using purchasing_windows::kEntryBox;
using purchasing_windows::kEntryColour;

// The window's colours: captions on amber, what the window shows on pale
// yellow, the entry row's captions on green, the boxes the user types into.
constexpr ui::Look kBand = ui::Look{}.on(ui::RGB(255, 204, 0));
constexpr ui::Look kShown = ui::Look{}.on(ui::RGB(245, 239, 151));
constexpr ui::Look kEntryCaption = ui::Look{}.on(ui::RGB(43, 158, 103));
constexpr ui::Look kEntry = ui::Look{}.on(kEntryColour);

// The room between Cancel and Exit, side by side under the picture.
constexpr float kButtonGap = 100;

std::string supply_money(rt::Currency v) { return rt::shown_number(v, "#,###.00"); }

// A key typed into a listed item's kept price box, noted in `typed` (what
// the user meant the box to hold): Backspace takes the last character back.
void note_kept_key(std::string& typed, int key_ascii) {
    if (key_ascii == 8 && !typed.empty()) typed.pop_back();
    else if (key_ascii >= 32 && key_ascii < 127) typed += char(key_ascii);
}

// Cost and sell rate: figures only while the item has no line yet; the
// price of a listed item cannot be typed over. True for Enter.
bool price_key(int& key_ascii, bool listed) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) return true;
    if (!listed && ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.')) return false;
    key_ascii = 0;
    return false;
}

}  // namespace

// The window as designed; Form_Resize places it over the main window.
frmPurchase_Supply::frmPurchase_Supply() : Form("frmPurchase_Supply") {
    setCaption("Purchase Supply");
    Move(0, 0, 15360, 11000);
    setBackColor(ui::RGB(160, 240, 240));

    // header
    img1.Move(12000, 200, 2895, 1215);
    labname.Move(200, 200, 11000, 495);
    purchasing_windows::dress_title(labname, img1, "Goods Received", ui::Glyph::None, 193, 81);
    labpuchase_supplier1.Place(200, 800, 2055, 375, kBand);
    labpuchase_supplier.Place(2300, 800, 1815, 375, ui::look::Caption.centred().on(kShown.back));
    labsaved.Move(4200, 800, 1750, 375);
    purchasing_windows::dress_saved(labsaved);
    labdate1.Place(6000, 800, 1215, 375, kBand);
    labdate.Place(7300, 800, 1695, 375, kShown.centred());
    labtime1.Place(9100, 800, 1695, 375, kBand);
    labtime.Place(10850, 800, 1695, 375, kShown.centred());

    // supplier
    labcode.Place(200, 1280, 2055, 375, kBand);
    cmbcode.Place(2300, 1280, 1815, 450, kEntry);
    labsupplier.Place(4250, 1280, 1335, 375, kBand);
    cmbsupplier.Place(6120, 1280, 5000, 450, kEntry);
    LABADDRESS.Place(200, 1760, 2055, 375, kBand);
    cmbaddress.Place(2640, 1760, 8500, 375, kShown);
    labnew_c.Place(4150, 1280, 500, 375, ui::Look{}.on(ui::vbRed));
    labnew_c.setVisible(false);
    labse.setVisible(false);

    // item entry
    labitem_code.Place(200, 8000, 1600, 480, kEntryCaption);
    txtitemcode.Place(200, 8500, 1600, 600, kEntryBox.on(kEntryColour));
    labitem.Place(1800, 8000, 2700, 480, kEntryCaption);
    txtitem.Place(1800, 8500, 2700, 600, kShown);
    labpurchase_qty.Place(4500, 8000, 1400, 480, kEntryCaption);
    txtpurchese_qty.Place(4500, 8500, 1400, 600, kEntryBox.on(kEntryColour));
    labpuchese_cost.Place(5900, 8000, 2500, 480, kEntryCaption);
    txtpurchese_cost.Place(5900, 8500, 2500, 600, kEntryBox.right().on(kEntryColour));
    labsell_cost.Place(8400, 8000, 2800, 480, kEntryCaption);
    txtsell_rate.Place(8400, 8500, 2800, 600, kEntryBox.right().on(kEntryColour));
    labkept.Place(3300, 8000, 1200, 480, ui::look::Caption.on(kShown.back));
    labkept.setOneLine(true);
    labkept.setVisible(false);
    txtitemcode.setMaxLength(9);
    txtpurchese_qty.setMaxLength(6);
    // signed: a negative quantity entered again for a listed item takes it
    // off the line
    txtpurchese_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    for (ui::TextBox* t : {&txtpurchese_cost, &txtsell_rate}) t->setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(txtpurchese_qty, "Pur Qty");
    ui::setFigureName(txtpurchese_cost, "Pur Cost");
    ui::setFigureName(txtsell_rate, "Sell Rate");
    labsih_qty1.Place(13500, 8000, 1447, 480, kBand);
    labsih_qty2.Place(13500, 8480, 1447, 585, kShown);
    LABSIH_QTY.Place(13500, 8585, 1447, 375, ui::look::Caption.centred().clear());
    labavrg_cost1.Place(12000, 8000, 1447, 480, kBand);
    labavrg_cost2.Place(12000, 8480, 1447, 585, kShown);
    labavrg_cost.Place(12000, 8585, 1447, 375, ui::look::Caption.centred().clear());

    // lines and totals
    lvpuchase.Move(200, 2300, 11000, 5500);
    lvpuchase.setToolTipText("Click On The Report");
    lvpuchase.setFullRowSelect(true);
    lvpuchase.setGridLines(true);
    lvpuchase.setKeepsCellImages(true);  // a line at a time: the unchanged rows are copied
    const std::tuple<const char*, int, int> columns[] = {
        {"Item Code", 1600, ui::lvwColumnLeft}, {" Item Name", 2000, ui::lvwColumnLeft},
        {"Cost Code", 2000, ui::lvwColumnRight}, {"Pur Qty", 1400, ui::lvwColumnCenter},
        {"Pur Cost", 2500, ui::lvwColumnRight},  {"Amount", 2500, ui::lvwColumnRight},
        {"avg", 0, ui::lvwColumnLeft},           {"sell cost", 0, ui::lvwColumnLeft}};
    for (auto [header, width, align] : columns) lvpuchase.AddColumn(header, width, align);
    labtotal_puchase1.Place(12000, 2400, 2895, 375, kBand);
    labtotal_puchase.Place(12000, 2760, 2895, 375, ui::look::Figure.on(kShown.back));
    labtotal_puchase_qty1.Place(12000, 4000, 2895, 375, kBand);
    labtotal_puchase_qty.Place(12000, 4375, 2895, 375, ui::look::Caption.on(kShown.back));
    labcc.Place(840, 6840, 375, 375, ui::Look{}.clear());
    for (ui::Label* l : {&labty, &labtt, &labtem}) l->setVisible(false);
    Label1.Move(2760, 7080, 6255, 15);

    // commands
    static const char* const history_tips[] = {"Supplier History", "Purchase History", "Purchase Return History"};
    purchasing_windows::dress_buttons({&cmditem_seach, {&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history},
                                       history_tips, &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit},
                                      9500);
    cmdTemporary_save.Place(0, 9500, 1458, 755, ui::Look{}.on(ui::RGB(0, 192, 192)));
    cmdTemporary_save.setToolTipText("Temporary Save");
    cmdtra.setVisible(false);

    // tab order of the controls that take the focus
    const std::pair<ui::Control*, int> order[] = {
        {&txtitemcode, 0},        {&txtpurchese_qty, 1},     {&txtpurchese_cost, 2},   {&txtsell_rate, 3},
        {&cmdexit, 4},            {&cmbcode, 5},             {&cmdsave_print, 7},      {&cmdsave, 8},
        {&cmbsupplier, 14},       {&lvpuchase, 16},          {&cmditem_seach, 22},     {&cmdcancel, 23},
        {&cmdsuplier_history, 24}, {&cmdpuchase_history, 25}, {&cmdpuchase_rtn_history, 26},
        {&cmdTemporary_save, 44}, {&lvcode, 45},             {&lvSupplier, 46},        {&cmdtra, 47}};
    for (auto [c, i] : order) c->setTabIndex(i);

    txtitemcode.on_Change([this] {
        show_average("");
        LABSIH_QTY.setCaption("");
        if (lvpuchase.Count() == 0) show_total(std::nullopt);
    });
    txtitemcode.on_GotFocus(this, &frmPurchase_Supply::txtitemcode_GotFocus);
    txtitemcode.on_KeyDown([this](int& key_code, int) {
        if (key_code != ui::vbKeyF1) return;
        txtitemcode.setText("");
        purchasing_windows::open_item_search(*this, nullptr, "2");
    });
    txtitemcode.on_KeyPress(this, &frmPurchase_Supply::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmPurchase_Supply::txtitemcode_LostFocus);
    txtpurchese_qty.on_Change([this] { txtpurchese_qty.setBackColor(kEntryColour); });
    txtpurchese_qty.on_GotFocus([this] {
        txtpurchese_qty.setText("1");
        sel_text(txtpurchese_qty);
    });
    txtpurchese_qty.on_KeyPress([this](int& key_ascii) {
        const int k = key_ascii;
        if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '-' || k == '.') return;
        key_ascii = 0;
        if (k == ui::vbKeyReturn) txtpurchese_cost.SetFocus();
    });
    txtpurchese_qty.on_LostFocus([this] {
        if (txtitemcode.Text().empty() || !txtpurchese_qty.Text().empty()) return;
        ui::msgbox("Purchase Qty Invaild", ui::OkOnly, "message");
        txtpurchese_qty.SetFocus();
    });
    // the prices: a "0.00" cleared on entering, another figure selected; a
    // figure shown "###,###.00" on leaving, an empty cost "0.00"
    for (const auto& box : {std::pair{&txtpurchese_cost, &typed_cost_}, std::pair{&txtsell_rate, &typed_sell_}})
        box.first->on_GotFocus([t = box.first, typed = box.second] {
            typed->clear();
            if (rt::as_c(t->Text()) == "0.00") t->setText("");
            else sel_text(*t);
        });
    txtpurchese_cost.on_KeyPress([this](int& key_ascii) {
        const bool listed = bool(line_of(txtitemcode.Text()).row);
        if (listed) note_kept_key(typed_cost_, key_ascii);
        if (!price_key(key_ascii, listed)) return;
        key_ascii = 0;
        txtsell_rate.SetFocus();
    });
    txtpurchese_cost.on_LostFocus([this] {
        if (txtpurchese_cost.Text().empty()) txtpurchese_cost.setText(rt::as_shown("0.00"));
        else masters::format_box(txtpurchese_cost, "###,###.00");
    });
    txtsell_rate.on_KeyPress(this, &frmPurchase_Supply::txtsell_rate_KeyPress);
    txtsell_rate.on_LostFocus([this] {
        const std::string t = txtsell_rate.Text();
        if (!t.empty() && rt::as_c(t) != "0.00") masters::format_box(txtsell_rate, "###,###.00");
    });
    labavrg_cost.on_MouseMove([this](int, int, float, float) { labavrg_cost.setToolTipText(labavrg_cost.Caption()); });

    // the rights are read again when a save is pressed, also from code
    // (the number compared with the one stored is the one seen at the press)
    cmdsave.on_Click([this] { press_save(cmdsave, false); });
    cmdsave_print.on_Click([this] { press_save(cmdsave_print, true); });
    cmdTemporary_save.on_Click(this, &frmPurchase_Supply::cmdTemporary_save_Click);
    cmdcancel.on_Click(this, &frmPurchase_Supply::cmdcancel_Click);
    cmdexit.on_Click(this, &frmPurchase_Supply::cmdexit_Click);
    cmditem_seach.on_Click([this] { purchasing_windows::open_item_search(*this, &labcc, "2"); });
    purchasing_windows::open_histories_on({&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history},
                                          [this] { return cmbcode.Text(); });
    cmdtra.on_Click([this] {
        undim_main();
        set_alpha(*this, win_alpha);
    });
    // the clock; after another till saved, the number shown is read again
    tt.on_Timer([this] {
        labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
        if (other_saves_.since_last_ask(database::conn())) refresh_number();
    });
}

// ---- layout --------------------------------------------------------------------------------

// Over the main window, 500 twips shorter: the name bar with the picture
// beside it, the header rows, the lines list, the entry row and the button
// row at the foot; the totals and the item's figures in the picture's column.
void frmPurchase_Supply::Form_Resize() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    const float picture = img1.Width(), half = picture / 2, column = W - (picture + 200);
    const float name_width = W - (picture + 500), name_right = 200 + name_width;
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    auto bottom = [](const ui::Control& c) { return c.Top() + c.Height(); };

    labname.Move(200, 200, name_width, labname.Height());
    img1.Move(column, labname.Top());
    purchasing_windows::place_number_row({&labpuchase_supplier1, &labpuchase_supplier, &labsaved, &labdate1, &labdate,
                                          &labtime1, &labtime},
                                         labname, bottom(labname) + 100, 300);
    // The address box is as wide as from where it stood before to the name
    // bar's right (from its design place on the first pass), the supplier
    // box as much narrower as it stood right of it.
    const float address_width = name_right - cmbaddress.Left();
    const float supplier_width = address_width - (cmbsupplier.Left() - cmbaddress.Left());
    const float row2 = bottom(labpuchase_supplier1) + 100, row3 = row2 + labcode.Height() + 100;
    labcode.Move(200, row2, labpuchase_supplier1.Width(), labcode.Height());
    cmbcode.Move(labpuchase_supplier.Left(), row2, labpuchase_supplier.Width(), cmbcode.Height());
    labsupplier.Move(right(cmbcode) + 100, row2);
    cmbsupplier.Move(right(labsupplier) + 50, row2, supplier_width, cmbsupplier.Height());
    LABADDRESS.Move(200, row3, labpuchase_supplier1.Width(), LABADDRESS.Height());
    cmbaddress.Move(cmbcode.Left(), row3, address_width, cmbaddress.Height());

    // the buttons at the foot: cancel and exit under the picture, save at
    // the list's right (button widths as the last pass left them)
    const float foot = H - cmditem_seach.Height() - 100;
    cmditem_seach.Move(200, foot);
    cmdexit.Move(W - (half + 200), foot, half, cmdexit.Height());
    // apart by a gap, as the other buttons of the row are, so that the two
    // read as two at any screen size
    cmdcancel.Move(column, foot, cmdexit.Left() - column - kButtonGap, cmdcancel.Height());
    cmdsave.Move(name_right - cmdsave.Width(), foot);
    const float gap = purchasing_windows::place_histories(
        cmditem_seach, {&cmdsuplier_history, &cmdpuchase_history, &cmdpuchase_rtn_history}, cmdsave, foot);
    cmdsave_print.Move(cmdsave.Left() - cmdsave_print.Width() - gap, foot);
    cmdTemporary_save.Move(cmdsave_print.Left() - 2 * cmdTemporary_save.Width() - 8 * gap, foot);

    // the entry row over the buttons, the item's figures beside it
    purchasing_windows::place_entry_row({{&txtitemcode, &labitem_code, 1600},
                                         {&txtitem, &labitem, name_width - 8300},
                                         {&txtpurchese_qty, &labpurchase_qty, 1400},
                                         {&txtpurchese_cost, &labpuchese_cost, 2500},
                                         {&txtsell_rate, &labsell_cost, 2800}},
                                        200, foot - txtitemcode.Height() - 100, 20);
    // the note beside the caption "Item Name", on its band
    labkept.Move(labitem.Left() + 1500, labitem.Top() + 60, std::max(0.0f, labitem.Width() - 1560),
                 labitem.Height() - 120);
    for (auto [left, caption, box, figure] : {std::tuple{column, &labavrg_cost1, &labavrg_cost2, &labavrg_cost},
                                              {column + half, &labsih_qty1, &labsih_qty2, &LABSIH_QTY}}) {
        caption->Move(left, labitem_code.Top(), half, caption->Height());
        box->Move(left, bottom(*caption), half, box->Height());
        figure->Move(left, box->Height() / 2 - figure->Height() / 2 + box->Top(), half, figure->Height());
    }

    // the lines list between the address and the entry row, the totals
    // beside it
    const float list_top = bottom(LABADDRESS) + 100;
    lvpuchase.Move(200, list_top, name_width, std::max(0.0f, labitem_code.Top() - list_top - 100));
    const float widths[] = {1600, name_width - 10300, 2000, 1400, 2500, 2500, 0, 0};  // "avg", "sell cost" hidden
    for (int c = 1; c <= 8; ++c) lvpuchase.setColumnWidth(c, widths[c - 1]);
    const float qty_top = lvpuchase.Top() + lvpuchase.Height() / 2;
    labtotal_puchase_qty.Move(column, qty_top, picture, labtotal_puchase_qty.Height());
    const float qty_caption = labtotal_puchase_qty1.Height();
    labtotal_puchase_qty1.Move(column, qty_top - qty_caption, picture, qty_caption);
    for (ui::Label* l : {&labtotal_puchase1, &labtotal_puchase}) l->Move(column, l->Top(), picture, l->Height());

    suppliers_.place_lists();

    // a narrow window: narrower buttons, placed so from the next pass on
    if (W < 15500) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmditem_seach, &cmdsuplier_history,
                                                                  &cmdpuchase_history, &cmdpuchase_rtn_history,
                                                                  &cmdTemporary_save, &cmdsave_print, &cmdsave})
            c->setWidth(1455);
        cmdexit.setWidth(half - 50);
        cmdcancel.setWidth(half - 50);
    }
}

// ---- opening ----------------------------------------------------------------------

void frmPurchase_Supply::Form_Load() {
    db_connect();
    // Saving and parking need the save right, printing the print right as
    // well; a missing rights row says "no data".
    const rights::Document r = rights_now();
    apply_rights(r);
    if (!r.rows) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));

    show_shop_name(labname);
    // the day a purchase is stored under, also when it is saved after
    // midnight (the time is the clock's at the save)
    shown_day_ = rt::today();
    labdate.setCaption(rt::short_date(shown_day_));
    suppliers_.load();
    // Without a number to propose (no start number, no purchase yet) the
    // window cannot book a purchase: it says so and closes.
    try {
        labpuchase_supplier.setCaption(doc_number::next_number(database::conn(), doc_number::Kind::Purchase));
    } catch (const rt::Error& e) {
        show_error(e);
        Unload();
        return;
    }

    const std::pair<ui::CommandButton*, const char*> pictures[] = {
        {&cmdexit, "exitb"},          {&cmdsave, "saveb"},
        {&cmdcancel, "cancelb"},      {&cmdsave_print, "saveprintb"},
        {&cmditem_seach, "Item_searchb"}, {&cmdsuplier_history, "supplierb"},
        {&cmdpuchase_history, "purchaseb"}, {&cmdpuchase_rtn_history, "purchasertnb"},
        {&cmdTemporary_save, "temparysaveb"}};  // "Hold"; the sale windows hold with "Hold Sale"
    for (auto [b, key] : pictures) b->setPicture(button_pictures().ListImages(key));
}

rights::Document frmPurchase_Supply::rights_now() { return rights::document(session::current(), "pur", "pur"); }

void frmPurchase_Supply::apply_rights(const rights::Document& r) {
    cmdsave.setEnabled(r.save && !parked_);
    cmdsave_print.setEnabled(r.print && !parked_);
    cmdTemporary_save.setEnabled(r.save && !parked_ && !other_parked_);
}

// A right granted or taken away while the window is open counts from its
// next activation (and a press reads it again); the number shown is the one
// a save takes now, also after another till saved.
void frmPurchase_Supply::Form_Activated() {
    apply_rights(rights_now());
    refresh_number();
}

void frmPurchase_Supply::refresh_number() {
    show_next_free(labpuchase_supplier, doc_number::Kind::Purchase, number_at_press_);
}

// The till's parked purchase comes back when the window is first shown,
// never in a hidden load; its rows stay in the table until the purchase is
// saved, parked again or cancelled. Without one, the first supplier.
void frmPurchase_Supply::Form_Activate() {
    if (shown_before_) return;
    shown_before_ = true;
    posting::claim_unowned_parked(database::conn(), session::current().till(), session::current().user());
    const posting::Parked parked = posting::read_parked_purchase(database::conn(), session::current().till());
    if (parked.rows.empty()) {
        first_supplier();
        return;
    }
    parked_rows_.clear();
    labpuchase_supplier.setCaption(parked.header.number);
    refresh_number();  // parked under a number another till may have used since
    cmbcode.setText(parked.header.supplier_code);
    cmbsupplier.setText(parked.header.supplier_name);
    // the address was parked as shown, its one leading blank included
    const std::string& address = parked.header.supplier_address;
    std::string shown(1, ' ');
    shown += address.substr(std::min(address.find_first_not_of(' '), address.size()));
    cmbaddress.setCaption(shown);
    clear_lines();
    for (std::size_t n = 0; n < parked.lines.size(); ++n) {
        // parked in C form, listed with the desktop's marks
        const posting::ParkedLine& l = parked.lines[n];
        parked_rows_.push_back(parked.rows[n]);
        const purchasing::ReceivedLine line =
            purchasing::from_parked(l.code, l.name, cost_code_shown(l.cost_code), l.qty, l.cost, l.sell, l.avg);
        lines_.add(line, cells(line));
    }
    show_totals();
    lvcode.setVisible(false);
    txtitemcode.setTabIndex(0);
}

// The first supplier into the supplier boxes; with no supplier at all the
// user is asked to create one, in the supplier window as the main menu would
// open it for him, and the supplier he made is shown.
void frmPurchase_Supply::first_supplier() {
    if (suppliers_.show_first()) return;
    ui::msgbox("Please Frist Create  Supplier", ui::OkOnly, "Message");
    if (!permitted(rights::may_open(session::current(), "ns"))) return;
    if (ui::Form* f = purchasing_windows::built("frmSupplier", "New Supplier")) {
        f->Show(ui::vbModal);
        suppliers_.show_first();
    }
}

// ---- item entry ----------------------------------------------------------------------

frmPurchase_Supply::Shown frmPurchase_Supply::line_of(const std::string& code) {
    return lines_.find([&](const purchasing::ReceivedLine& l) { return l.code == code; });
}

const purchasing::ReceivedLine* frmPurchase_Supply::line_value(const ui::ListItem& row) {
    return lines_.line_of(row);
}

listed_lines::Cells frmPurchase_Supply::cells(const purchasing::ReceivedLine& line) {
    listed_lines::Cells out{line.code};
    for (std::string& c : purchasing::drawn(line)) out.push_back(std::move(c));
    return out;
}

void frmPurchase_Supply::clear_lines() { lines_.clear(); }

void frmPurchase_Supply::txtitemcode_GotFocus() {
    if (!labcc.Caption().empty()) {
        labcc.setCaption("");
        return;
    }
    lvcode.setVisible(false);
    lvSupplier.setVisible(false);
    txtitem.setCaption("");
    txtitemcode.setText("");
    txtpurchese_qty.setText("");
    txtpurchese_cost.setText("");
    txtsell_rate.setText("");
    keep_prices({});
}

void frmPurchase_Supply::txtitemcode_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if (k == ui::vbKeyReturn) {
        key_ascii = 0;
        if (!txtitemcode.Text().empty()) {
            txtsell_rate.SetFocus();
            if (txtitemcode.Text().empty()) return;  // the code was refused; its box has the focus
            txtpurchese_cost.SetFocus();
            txtpurchese_qty.SetFocus();
        } else if (lvpuchase.Count() > 0 && cmdsave.Enabled()) {
            if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
            else cmdsave.SetFocus();
        } else {
            cmdexit.SetFocus();
        }
        return;
    }
    if ((k >= '0' && k <= '9') || k == 8 || k == 9 || k == '.') return;
    key_ascii = 0;
}

void frmPurchase_Supply::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    const auto item = master_rows::item_by_code(database::conn(), code);
    if (!item) {
        ui::msgbox("Invalid Item Code", ui::OkOnly + ui::Exclamation, "Item Code");
        txtitemcode.setText("");
        txtitemcode.SetFocus();
        return;
    }
    txtitem.setCaption(' ' + item->name);
    const Shown shown = line_of(code);
    ui::ListItem line = shown.row;
    if (line) {
        line.setSelected(true);
        // the line's prices as its row shows them
        const std::vector<std::string> drawn = purchasing::drawn(lines_[shown]);
        txtpurchese_cost.setText(drawn[3]);
        txtsell_rate.setText(drawn[6]);
    } else {
        txtpurchese_cost.setText(rt::as_shown(item->cost_rate.text_or("")));
        txtsell_rate.setText(rt::as_shown(item->sell_rate.text_or("")));
    }
    keep_prices(line);
    // An item without a stock row (the non-inventory codes) simply shows no
    // stock in hand.
    const auto sih = posting::stock_in_hand(code);
    LABSIH_QTY.setCaption(sih ? rt::shown_text(*sih) : "");
    const auto average = posting::batch_totals(code).average();
    show_average(average ? rt::format_number(*average, "#.00") : "0.00");
}

void frmPurchase_Supply::show_average(const std::string& c_form) {
    average_ = c_form;
    labavrg_cost.setCaption(rt::as_shown(c_form));
}

void frmPurchase_Supply::txtsell_rate_KeyPress(int& key_ascii) {
    if (txtitemcode.Text().empty()) {
        if (key_ascii == ui::vbKeyReturn) key_ascii = 0;  // every key, and Enter does nothing
        return;
    }
    const bool listed = bool(line_of(txtitemcode.Text()).row);
    if (listed) note_kept_key(typed_sell_, key_ascii);
    if (price_key(key_ascii, listed)) {
        key_ascii = 0;
        enter_line();
    }
}

// Enter in the sell rate: a new line, or the quantity added to the item's
// line after "Do You Want Double Enter".
void frmPurchase_Supply::enter_line() {
    // a box showing a refused entry adds no line
    if (ui::refused_entry({&txtpurchese_qty, &txtpurchese_cost, &txtsell_rate})) return;
    const std::string code = txtitemcode.Text();
    const std::string letters = kept_letters_.code_or(txtpurchese_cost.Text(), "");
    if (const Shown shown = line_of(code); shown.row) {
        // keys cannot type over a listed item's cost, but a tool can set it:
        // a different cost is refused in words, never dropped by the merge
        if (const auto refused = purchasing::other_cost(lines_[shown], txtpurchese_cost.Number())) {
            ui::msgbox(*refused, ui::OkOnly + ui::Exclamation, "Message");
            txtpurchese_cost.setText(purchasing::drawn(lines_[shown])[3]);
            return;
        }
        // another price typed into the kept boxes: said, nothing added
        if (const auto refused = purchasing::typed_over(lines_[shown], typed_cost_, typed_sell_)) {
            typed_cost_.clear();
            typed_sell_.clear();
            ui::msgbox(*refused, ui::OkOnly + ui::Exclamation, "Message");
            return;
        }
        if (ui::msgbox("Do You Want Double Enter", ui::YesNo + ui::Exclamation, "Massege") != ui::Yes) {
            clear_entry();
            return;
        }
        // the line as it is after the question (its row may have moved)
        Shown same = line_of(code);
        if (!same.row) {
            clear_entry();
            return;
        }
        same.row.setSelected(true);
        // the quantity added at the line's own cost (its prices are kept)
        purchasing::ReceivedLine line = lines_[same];
        const auto merged = line.qty.value ? purchasing::merged_line(*line.qty.value, txtpurchese_qty.Number(),
                                                                     line.cost.value)
                                           : std::nullopt;
        if (!merged) {
            txtpurchese_qty.setBackColor(ui::vbRed);
            return;
        }
        if (merged->qty > rt::Currency()) {
            line.qty = {merged->qty, ""};
            line.amount = merged->amount;
            const listed_lines::Cells drawn = cells(line);
            std::vector<std::pair<int, std::string>> changed;
            for (std::size_t c = 1; c < drawn.size(); ++c) changed.emplace_back(int(c), drawn[c]);
            lines_.change(same, line, changed);
            ui::ListItem last = lvpuchase.Item(lvpuchase.Count());
            last.setSelected(true);
            last.EnsureVisible();
        } else {
            lines_.remove(same);
        }
        show_totals();
        clear_entry();
        // the emptied code box blanks the total of an empty list; the
        // list was emptied by this merge, so its total of .00 stands
        if (lvpuchase.Count() == 0) show_totals();
        return;
    }
    // A figure that is none, or a cost of 0, is asked for (its box turns
    // red), never stored as 0.
    const auto cost = txtpurchese_cost.Number(), sell = txtsell_rate.Number();
    const auto check = purchasing::check_new_line(txtpurchese_qty.Number(), cost, sell);
    using purchasing::LineFault;
    switch (check.fault) {
        case LineFault::Cost:
            txtpurchese_cost.setBackColor(ui::vbRed);
            txtpurchese_cost.SetFocus();
            return;
        case LineFault::Sell:
            txtsell_rate.setBackColor(ui::vbRed);
            return;
        case LineFault::Qty:
            // red after taking the focus, whose "1" would clear the colour
            txtpurchese_qty.SetFocus();
            txtpurchese_qty.setBackColor(ui::vbRed);
            return;
        default:
            break;
    }
    txtpurchese_cost.setText(*check.cost_shown);
    txtsell_rate.setText(*check.sell_shown);
    if (check.fault == LineFault::SellBelowCost) {
        txtpurchese_cost.setBackColor(ui::vbRed);
        txtsell_rate.setBackColor(ui::vbRed);
        return;
    }
    if (check.fault == LineFault::QtyUnderOne) {
        // said in words: the box then proposes 1 again (red after taking
        // the focus, whose "1" would clear the colour)
        ui::msgbox("Pur Qty: " + txtpurchese_qty.Text() +
                       " is refused: a line received takes a quantity of at least 1 (goods sent back to the "
                       "supplier are a purchase return)",
                   ui::OkOnly + ui::Exclamation, "Message");
        txtpurchese_qty.SetFocus();
        txtpurchese_qty.setBackColor(ui::vbRed);
        return;
    }
    // the sell rate grouped as the cost and the amount
    const purchasing::ReceivedLine line{code,        txtitem.Caption(), letters,      {txtpurchese_qty.Number(), ""},
                                        {*cost, ""}, {*sell, ""},       check.amount, average_};
    lines_.add(line, cells(line));
    txtpurchese_cost.setBackColor(kEntryColour);
    txtsell_rate.setBackColor(kEntryColour);
    ui::ListItem last = lvpuchase.Item(lvpuchase.Count());
    last.setSelected(true);
    last.EnsureVisible();
    show_totals();
    clear_entry();
}

// Both totals over the lines listed, each line's amount as it shows it (to
// the cent once), as the save sums them and the slip prints them (a figure
// that is none adds nothing; the save refuses its line).
void frmPurchase_Supply::show_totals() {
    rt::Currency qty, amount;
    for (const purchasing::ReceivedLine& line : lines_.values()) {
        qty += line.qty.value.value_or(rt::Currency());
        amount += line.amount.value_or(rt::Currency());
    }
    labtotal_puchase_qty.setCaption(rt::shown_text(qty));
    show_total(amount);
}

void frmPurchase_Supply::show_total(std::optional<rt::Currency> amount) {
    shown_total_ = amount;
    labtotal_puchase.setCaption(amount ? supply_money(*amount) + " " : std::string());
}

void frmPurchase_Supply::clear_entry() {
    txtitemcode.setText("");
    txtpurchese_qty.setText("");
    txtpurchese_cost.setText("");
    txtsell_rate.setText("");
    txtitem.setCaption("");
    keep_prices({});
    txtitemcode.SetFocus();
}

// A listed item's line keeps its cost and sell rate (a merge adds only the
// quantity): the boxes show them, take no typing, look like the window's
// shown figures, and the note and the boxes' tips say why. A key typed
// there is no refusal: nothing is marked that Save would answer; a price
// typed there is noted, and Enter says it is not taken (typed_over).
void frmPurchase_Supply::keep_prices(const ui::ListItem& line) {
    typed_cost_.clear();
    typed_sell_.clear();
    const purchasing::ReceivedLine* listed = line ? line_value(line) : nullptr;
    const bool kept = listed != nullptr;
    const std::string why = kept ? listed->code + " is already on the list at " +
                                       rt::trim(purchasing::drawn(*listed)[3]) + "; its cost and sell rate are kept"
                                 : std::string();
    for (ui::TextBox* box : {&txtpurchese_cost, &txtsell_rate}) {
        if (box->Locked() == kept && box->ToolTipText() == why) continue;
        box->setLocked(kept);
        box->setBackColor(kept ? kShown.back : kEntryColour);
        box->setToolTipText(why);
    }
    labkept.setCaption(why);
    labkept.setVisible(kept);
}

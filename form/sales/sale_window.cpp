/*
 * Builds the body the sale windows share, fills its header from the shop and the customers, and
 * lays it out. The constructor gives the controls their sizes, looks, number rules and handlers,
 * and most positions it sets are only placeholders. Form_Resize then works out the real positions
 * from the main window's size, reading back the heights and many of the widths set before, so the
 * constructor's sizes are part of the layout. What differs between the windows comes in through
 * the design: captions, gaps, the window's height and a column heading.
 */
#include "form/sales/sale_window.h"

#include <algorithm>
#include <tuple>

#include "form/domain/master_rows.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/common/frmmen_pictures.h"
#include "form/common/report_layout.h"
#include "platform/rt/shown.h"
#include "platform/ui/figures.h"
#include "platform/ui/number_box.h"

// The sale windows' common body as it is made, opened and laid out; its
// customer boxes, item entry, cart and totals, and commands are in
// sale_window_customer.cpp, sale_window_entry.cpp, sale_window_cart.cpp and
// sale_window_commands.cpp.

namespace {

constexpr int kCaptionColour = report_layout::kAmber;
constexpr int kShowColour = ui::RGB(245, 239, 151);
constexpr int kClockColour = report_layout::kPaleYellow;
constexpr int kNetColour = ui::RGB(249, 153, 60);
constexpr int kEntryCaptionColour = ui::RGB(43, 158, 103);

// the entry row's boxes and the cost figures
constexpr ui::Look kEntry = ui::look::Caption.sized(14);
// the figures of the totals column; the discount, a box, in a size that
// shows the largest discount it takes (999,999,999.99) whole in the column
constexpr ui::Look kTotal = ui::look::Figure.sized(20);
constexpr float kDiscountSize = 15.75f;
// what the quantity and rate boxes (and their cart columns) take from the
// name's width
constexpr float kWiderQty = 150, kWiderRate = 225, kWider = kWiderQty + kWiderRate;

// The picture buttons both windows have: tip and picture.
const report_layout::PictureButton<SaleWindow> buttons[] = {
    {&SaleWindow::cmditem_seach, "Item Search", "Item_searchb"},
    {&SaleWindow::cmdsave, "Save", "saveb"},
    {&SaleWindow::cmdsave_print, "Save And Print", "saveprintb"},
    {&SaleWindow::cmdsales_return_history, "Sales Return History", "salesrtnb"},
    {&SaleWindow::cmdsales_invoice_history, "Sales Invoice History", "salesinvb"},
    {&SaleWindow::cmdcustomer_history, "Customer History", "customerb"},
    {&SaleWindow::cmdcancel, "Cancel", "cancelb"},
    {&SaleWindow::cmdexit, "Exit", "exitb"},
};

// The cart's columns: heading, width, alignment (the last cost's heading is the window's).
const std::tuple<const char*, float, int> cart_columns[] = {
    {"Item Code", 1600, ui::lvwColumnLeft}, {" Item Name", 3000, ui::lvwColumnLeft},
    {"Sale Qty", 1300, ui::lvwColumnRight}, {"Sale Rate", 1300, ui::lvwColumnRight},
    {"Amount", 1300, ui::lvwColumnRight},   {"avg", 0, ui::lvwColumnLeft}};

}  // namespace

std::string sale_window::user_name() { return session::current().user(); }

// The blanks are put in whatever the parts hold: address "A" and city "B" give " A   B", and an
// empty city leaves three blanks at the end.
std::string sale_window::address_line(const master_rows::Party& customer) {
    return ' ' + customer.address + "   " + customer.city;
}

using sale_window::address_line;

// Controls placed at 0, 0 below get their position in Form_Resize, which keeps their heights and,
// for the header's captions and the date and time, their widths too. Changing a size here
// therefore moves the neighbours as well.
SaleWindow::SaleWindow(const char* name, const SaleWindowDesign& design) : Form(name), design_(design) {
    setTitleBar(false);
    Move(0, 0, 15360, design.layout.height);
    labCustomer.setCaption(design.captions.customer);
    labitem.setCaption(design.captions.item);
    labtotal_sale_amount1.setCaption(design.captions.total);
    labtax_amount1.setCaption(design.captions.tax);
    labgross_sale_amount1.setCaption(design.captions.gross);
    labnet_sale_amount1.setCaption(design.captions.net);

    // design sizes the layout reads
    img1.Move(12145, 200, 3015, 1695);
    img1.setStretch(true);
    // The picture is asked for at the size of its box: at 15 units to a pixel, 3015 x 1695 is 201
    // x 113.
    img1.setPicture(emblem_picture(201, 113));
    labname.Place(200, 200, 9000, 495, ui::look::Title.sized(18));
    report_layout::size_buttons(*this, buttons);
    txtitemcode.Place(0, 0, 1600, 600, kEntry);
    // The element type is written out because the list mixes labels and boxes, and a plain braced
    // list of different pointer types gives the loop no type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitem, &txtsell_qty, &txtsell_rate, &LABSIH_QTY})
        c->Place(0, 0, 1200, 600, kEntry);
    for (ui::Label* l : {&labitem_code, &labitem, &labsale_qty, &labsale_rate, &labsih_qty1, &lablast_cost1,
                         &labavg_cost1})
        l->Move(0, 0, 1200, 480);
    lablast_cost.Place(0, 0, 1500, 600, kEntry.centred());
    labavg_cost.Place(0, 0, 1500, 600, kEntry.centred());
    for (ui::Label* l : {&labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1})
        l->Move(0, 0, 3015, 375);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labtotal_sale_amount, &labtax_amount,
                                                              &labgross_sale_amount, &lablass_discount,
                                                              &labnet_sale_amount})
        c->Place(0, 0, 3015, 735, kTotal);
    // Must follow the loop above, which gave the discount the same size 20 as the labels.
    lablass_discount.setLook(kTotal.sized(kDiscountSize));
    // a total wider than its box is drawn smaller, never broken over two
    // lines, where the box showed only its last digits
    for (ui::Label* l : {&labtotal_sale_amount, &labtax_amount, &labgross_sale_amount, &labnet_sale_amount})
        l->setOneLine(true);
    labseles_invoice1.Place(0, 0, 1935, 375, ui::look::Caption);
    labseles_invoice.Place(0, 0, 1695, 375, ui::look::Caption);
    labtime.Place(0, 0, 1695, 375, ui::look::Caption);
    labdate.Place(0, 0, 1695, 375, ui::look::Caption);
    labtime1.Place(0, 0, 1215, 375, ui::look::Caption);
    labdate1.Place(0, 0, 1215, 375, ui::look::Caption);
    labcode.Place(0, 0, 1935, 375, ui::look::Caption);
    labCustomer.Place(0, 0, 1455, 375, ui::look::Caption);
    cmbcode.Move(0, 0, 1935, 375);
    cmbcustomer.Move(0, 0, 4000, 375);
    labaddress1.Place(0, 0, 1935, 375, ui::look::Caption);
    LABADDRESS.Place(0, 0, 6000, 375, ui::look::Caption);

    // the cart
    report_layout::dress_list(lvseles, false);
    for (const auto& [heading, width, align] : cart_columns) lvseles.AddColumn(heading, width, align);
    // This is column 7, after the six of the table; Form_Resize sets the widths by these numbers,
    // counted from 1. Columns 6 and 7, the average and last cost, have width 0, so they are in the
    // list but not seen.
    lvseles.AddColumn(design.lines.last_cost_column, 0);
    lvseles.setKeepsCellImages(true);  // a line at a time: the unchanged rows are copied

    // Hidden, but several still carry values: read_receipt_lines fills labline1, labline2 and
    // labrepot_cc, read_tax_setting fills labtax and labtax_v, and sale_from_window reads the
    // layout from labrepor_cc1. Note that labrepot_cc and labrepor_cc1 are two different labels.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labavg12, &lablast12, &labcon_qty, &labline1,
                                                              &labline2, &labrepot_cc, &labtax, &labtax_v,
                                                              &labrepor_cc1, &labft, &labfl, &labitem_chack})
        c->setVisible(false);

    // button looks
    for (ui::CommandButton* b : {&cmdsave, &cmdsave_print}) b->setBackColor(ui::RGB(0, 192, 192));
    cmdcancel.setBackColor(ui::RGB(255, 128, 255));
    cmdexit.setBackColor(ui::RGB(255, 0, 0));
    for (ui::CommandButton* b : {&cmdcustomer_history, &cmdsales_invoice_history, &cmdsales_return_history})
        b->setBackColor(ui::RGB(255, 192, 128));

    // what the number boxes hold (a re-entered quantity may take a line down)
    txtsell_qty.setNumberKind(rt::NumberKind::SignedQuantity);
    txtsell_rate.setNumberKind(rt::NumberKind::Money);
    lablass_discount.setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(txtsell_qty, "Sale Qty");
    ui::setFigureName(txtsell_rate, "Sale Rate");
    ui::setFigureName(lablass_discount, "Discount");
    ui::show_figures(txtitemcode);  // the item codes are digits

    // handlers both windows take alike; the virtual ones each window may vary
    txtitemcode.on_KeyPress(this, &SaleWindow::txtitemcode_KeyPress);
    txtitemcode.on_KeyDown(this, &SaleWindow::txtitemcode_KeyDown);
    txtitemcode.on_GotFocus(this, &SaleWindow::txtitemcode_GotFocus);
    txtitemcode.on_Change(this, &SaleWindow::txtitemcode_Change);
    txtitemcode.on_LostFocus(this, &SaleWindow::txtitemcode_LostFocus);
    txtsell_qty.on_GotFocus(this, &SaleWindow::txtsell_qty_GotFocus);
    txtsell_qty.on_KeyPress(this, &SaleWindow::txtsell_qty_KeyPress);
    txtsell_rate.on_GotFocus(this, &SaleWindow::txtsell_rate_GotFocus);
    txtsell_rate.on_KeyPress(this, &SaleWindow::txtsell_rate_KeyPress);
    lablass_discount.on_GotFocus(this, &SaleWindow::lablass_discount_GotFocus);
    lablass_discount.on_KeyPress(this, &SaleWindow::lablass_discount_KeyPress);
    lablass_discount.on_LostFocus(this, &SaleWindow::lablass_discount_LostFocus);
    // This and the tax below are labels, so their Change comes from a caption set by code, not
    // from typing.
    labnet_sale_amount.on_Change(this, &SaleWindow::labnet_sale_amount_Change);
    labtax_amount.on_Change(this, &SaleWindow::labtax_amount_Change);
    cmbcode.on_Change(this, &SaleWindow::cmbcode_Change);
    cmbcustomer.on_Change(this, &SaleWindow::cmbcustomer_Change);
    tt.on_Timer(this, &SaleWindow::tt_Timer);
    // Tied to the focus, not the click: a save started without either button taking the focus does
    // not run layout_number from here.
    cmdsave.on_GotFocus(this, &SaleWindow::layout_number);
    cmdsave_print.on_GotFocus(this, &SaleWindow::layout_number);
}

// ---- opening ---------------------------------------------------------------

// The shop's name, and the day the sale is written on.
void SaleWindow::show_shop_and_date() {
    show_shop_name(labname);
    // The day is read once and the label is written from the kept value, so the two cannot differ
    // when this runs around midnight.
    sale_date_ = rt::today();
    labdate.setCaption(rt::short_date(sale_date_));
}

void SaleWindow::read_receipt_lines() {
    const auto shop = shop::current_shop();
    labline1.setCaption(shop->footer1);
    labline2.setCaption(shop->footer2);
    const bool l1 = !labline1.Caption().empty(), l2 = !labline2.Caption().empty();
    // The number tells which footer lines are filled: "4" for both, "3" for the first only, "2"
    // for the second only, "1" for none. A first line "Thank you" with an empty second gives "3".
    labrepot_cc.setCaption(l1 && l2 ? "4" : l1 ? "3" : l2 ? "2" : "1");
}

// The labels are copies for showing. The cart's totals take the rule from current_shop(), so a
// changed caption changes no figure.
void SaleWindow::read_tax_setting() {
    const auto shop = shop::current_shop();
    labtax.setCaption(rt::as_shown(shop->tax_total));
    labtax_v.setCaption(shop->tax_mode);
}

// Shows the first customer and fills the lists, or returns false and leaves the controls alone
// when there is none. Nothing is cleared first, so the lists must be empty when this is called.
// With `names` false the name box gets its text but no list; with it true, a code and its name
// stand at the same place in both lists.
bool SaleWindow::show_first_customer(bool names) {
    const auto customers = master_rows::customers(database::conn());
    if (customers.empty()) return false;
    cmbcode.setText(customers.front().code);
    cmbcustomer.setText(customers.front().name);
    LABADDRESS.setCaption(address_line(customers.front()));
    for (const master_rows::Party& c : customers) {
        cmbcode.AddItem(c.code);
        if (names) cmbcustomer.AddItem(c.name);
    }
    return true;
}

// paint() leaves these six boxes out, so their colour comes from here. It sets them all whatever
// colour they had, so it can be run again to put back one that was changed.
void SaleWindow::paint_entry_boxes() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtsell_qty, &lablass_discount,
                                                              &cmbcustomer, &cmbcode, &txtsell_rate})
        c->setBackColor(kEntryColour);
}

// The window's colours and the shared buttons' pictures.
void SaleWindow::paint() {
    setBackColor(ui::RGB(160, 240, 239));
    for (ui::Label* l : {&labseles_invoice1, &labdate1, &labtime1, &labcode, &labCustomer, &labaddress1,
                         &labtotal_sale_amount1, &labtax_amount1, &labgross_sale_amount1, &lablass_discount1,
                         &labnet_sale_amount1, &lablast_cost1, &labavg_cost1})
        l->setBackColor(kCaptionColour);
    for (ui::Label* l : {&txtitem, &LABSIH_QTY, &LABADDRESS, &labseles_invoice, &labtotal_sale_amount,
                         &labtax_amount, &labgross_sale_amount, &labavg_cost, &lablast_cost})
        l->setBackColor(kShowColour);
    labdate.setBackColor(kClockColour);
    labtime.setBackColor(kClockColour);
    labnet_sale_amount.setBackColor(kNetColour);
    for (ui::Label* l : {&labitem_code, &labitem, &labsih_qty1, &labsale_rate, &labsale_qty})
        l->setLook(ui::Look{}.on(kEntryCaptionColour).in(ui::vbWhite));

    // Takes the same table as size_buttons in the constructor, so a button added there is both
    // sized and dressed.
    report_layout::dress_buttons(*this, buttons);
}

// ---- layout ----------------------------------------------------------------

// The window fills the main window but its status band; the totals column
// and the cost boxes stand under the emblem on the right, the button row at
// the foot, the entry row over it and the cart between the header and it.
void SaleWindow::Form_Resize() {
    ui::Form& main = main_window();
    // Moving the window can raise Resize again. This test lets the second call find the window in
    // place and go on without another move; the 500 is the height left to the status band.
    if (Left() != main.Left() || Top() != main.Top() || Width() != main.Width() ||
        Height() != main.Height() - 500) {
        Move(main.Left(), main.Top(), main.Width(), main.Height() - 500);
    }
    // Read after the move, so that the layout below uses the new size.
    const double W = Width(), H = Height();
    auto whole = [](double v) { return double(rt::to_int64(v)); };

    labname.setLeft(200);
    labname.setTop(200);
    // Placed early because the totals column, the cost boxes, the cart and the right end of the
    // header are all measured from the emblem's left edge. At a width of 15360 it stands at 15360
    // - 3015 - 200 = 12145.
    img1.setLeft(float(W - img1.Width() - 200));
    img1.setTop(labname.Top());

    cmditem_seach.Move(labname.Left(), float(H - cmditem_seach.Height() - 100));
    // Exit and cancel share the emblem's width, each taking half of it less 50, which leaves 100
    // between them: for 3015, two buttons of 1457.5. Each width is set first because the positions
    // are worked out from it.
    cmdexit.setWidth(img1.Width() / 2 - 50);
    cmdexit.Move(float(W - cmdexit.Width() - 200), cmditem_seach.Top());
    cmdcancel.setWidth(img1.Width() / 2 - 50);
    cmdcancel.Move(img1.Left(), cmdexit.Top());
    cmdsave.Move(cmdcancel.Left() - cmdsave.Width() - 200, cmdexit.Top());
    // The gap handed on is the room between the search and save buttons, less six buttons as wide
    // as cmdsave_print, divided by 25. A room of 17000 with buttons of 1500 gives (17000 - 9000) /
    // 25 = 320.
    place_buttons(whole((cmdsave.Left() - (cmditem_seach.Left() + cmditem_seach.Width()) -
                         6.0 * cmdsave_print.Width()) / 25.0));

    // One seventh of the entry row, which ends 200 before the cancel button. Code and name share
    // four sevenths, and quantity, rate and stock take one each, with 375 moved from the name to
    // quantity and rate. For a = 2000 the name gets 8000 - 1600 - 375 = 6025, the quantity 2150,
    // the rate 2225 and the stock 2000.
    const double a = whole((cmdcancel.Left() - 200 - cmditem_seach.Left()) / 7.0);
    txtitemcode.Move(cmditem_seach.Left(), cmditem_seach.Top() - txtitemcode.Height() - 50, 1600,
                     txtitemcode.Height());
    // The foot of the window is laid out upwards from the button row: this top also places the
    // captions, the cost boxes and, through them, the lower end of the totals column.
    const float top = txtitemcode.Top();
    const float h = txtitemcode.Height();
    // the quantity and rate boxes wide enough for the largest figure each
    // takes, taken from the name; the cart's columns follow
    txtitem.Move(txtitemcode.Left() + txtitemcode.Width(), top, float(std::max(0.0, 4 * a - 1600 - kWider)), h);
    // Starts 15 units, one pixel, before the end of the name, so that the two borders overlap; the
    // next two boxes do the same.
    txtsell_qty.Move(txtitem.Left() + txtitem.Width() - 15, top, float(a + kWiderQty), h);
    txtsell_rate.Move(txtsell_qty.Left() + txtsell_qty.Width() - 15, top, float(a + kWiderRate), h);
    LABSIH_QTY.Move(txtsell_rate.Left() + txtsell_rate.Width() - 15, top, float(a), h);
    const std::pair<ui::Label*, ui::Control*> captions[] = {{&labitem_code, &txtitemcode},
                                                             {&labitem, &txtitem},
                                                             {&labsale_qty, &txtsell_qty},
                                                             {&labsale_rate, &txtsell_rate},
                                                             {&labsih_qty1, &LABSIH_QTY}};
    // Each caption copies the left edge and width of its box, so this must come after the boxes
    // are placed.
    for (const auto& [label, box] : captions)
        label->Move(box->Left(), box->Top() - label->Height(), box->Width(), label->Height());

    const float half = img1.Width() / 2;
    lablast_cost1.Move(img1.Left(), top - lablast_cost1.Height(), half, lablast_cost1.Height());
    labavg_cost1.Move(img1.Left() + half, top - labavg_cost1.Height(), half, labavg_cost1.Height());
    place_cost_boxes(top);

    // Shares the free height between the emblem and the cost captions into six gaps, one above
    // each of the five pairs and one under the last. Every pair is taken to be as high as the
    // first. With the emblem ending at 1895, the cost captions at 8045 and pairs of 375 + 735, the
    // gap is (6150 - 5550) / 6 = 100.
    double g = (lablast_cost1.Top() - (img1.Top() + img1.Height()) -
                (5.0 * labtotal_sale_amount.Height() + 5.0 * labtotal_sale_amount1.Height())) / 6.0;
    if (design_.layout.totals_gap_whole) g = whole(g);
    const std::pair<ui::Control*, ui::Control*> pairs[] = {{&labtotal_sale_amount1, &labtotal_sale_amount},
                                                           {&labtax_amount1, &labtax_amount},
                                                           {&labgross_sale_amount1, &labgross_sale_amount},
                                                           {&lablass_discount1, &lablass_discount},
                                                           {&labnet_sale_amount1, &labnet_sale_amount}};
    // The foot of what was placed last; each pair goes one gap below it and then moves it down.
    float y = img1.Top() + img1.Height();
    for (const auto& [caption, figure] : pairs) {
        caption->Move(img1.Left(), float(y + g), img1.Width(), caption->Height());
        figure->Move(img1.Left(), caption->Top() + caption->Height(), img1.Width(), figure->Height());
        y = figure->Top() + figure->Height();
    }

    // Widths made from the space left over are held at 0 or more, here and below, because a narrow
    // window would make them negative.
    labname.setWidth(std::max(0.0f, img1.Left() - 200 - labname.Left()));
    const float row1 = labname.Top() + labname.Height() + 100;
    labseles_invoice1.Move(labname.Left(), row1);
    labseles_invoice.Move(labseles_invoice1.Left() + labseles_invoice1.Width() + 30, row1);
    // This group is placed from right to left, starting 200 before the emblem, so each control
    // needs the one to its right already in place.
    labtime.Move(img1.Left() - labtime.Width() - 200, row1);
    labtime1.Move(labtime.Left() - labtime1.Width() - 30, row1);
    labdate.Move(labtime1.Left() - labdate.Width() - 200, row1);
    labdate1.Move(labdate.Left() - labdate1.Width() - design_.layout.date_gap, row1);

    const float row2 = labseles_invoice1.Top() + labseles_invoice1.Height() + 100;
    labcode.Move(labname.Left(), row2);
    cmbcode.Move(labcode.Left() + labcode.Width() + design_.layout.code_gap, row2);
    labCustomer.Move(cmbcode.Left() + cmbcode.Width() + 300, row2);
    const float name_left = labCustomer.Left() + labCustomer.Width() + design_.layout.code_gap;
    // The name takes what the fixed widths before it leave, up to 200 before the emblem.
    cmbcustomer.Move(name_left, row2, std::max(0.0f, img1.Left() - 200 - name_left), cmbcustomer.Height());
    const float row3 = labcode.Top() + labcode.Height() + 100;
    labaddress1.Move(labname.Left(), row3);
    LABADDRESS.Move(cmbcode.Left(), row3, std::max(0.0f, img1.Left() - 200 - cmbcode.Left()), LABADDRESS.Height());

    const float list_top = labaddress1.Top() + labaddress1.Height() + 100;
    const float L = std::max(0.0f, img1.Left() - 200 - labname.Left());
    // The height runs down to 100 above the entry captions, so those must have been placed before
    // the cart.
    lvseles.Move(labname.Left(), list_top, L, std::max(0.0f, labitem_code.Top() - 100 - list_top));
    lvseles.setColumnWidth(1, 1600);
    // Gives up the same 375 as the name box above, and the quantity and rate columns take it.
    // Unless the name is held at 0, the five visible columns add up to L + 1600 -
    // name_column_less.
    lvseles.setColumnWidth(2, std::max(0.0f, L / 7 * 4 - design_.layout.name_column_less - kWider));
    lvseles.setColumnWidth(3, L / 7 + kWiderQty);
    lvseles.setColumnWidth(4, L / 7 + kWiderRate);
    lvseles.setColumnWidth(5, L / 7);
    lvseles.setColumnWidth(6, 0);
    lvseles.setColumnWidth(7, 0);
    // Called last, when the shared controls are in place and can be measured from; it is given the
    // top of the header's first row.
    place_own(row1);
}

// Both cost figures fill their boxes under their captions.
void SaleWindow::place_cost_boxes(float top) {
    // `top` is that of the entry row, so the cost figures stand level with its boxes. The split in
    // halves must match the captions placed in Form_Resize.
    const float half = img1.Width() / 2;
    lablast_cost.Move(img1.Left(), top, half, lablast_cost.Height());
    labavg_cost.Move(img1.Left() + half, top, half, labavg_cost.Height());
}

// The common body has no further controls to place.
void SaleWindow::place_own(float) {}

#include "form/returns/frmsell_return.h"

#include <algorithm>
#include <optional>

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/save_refused.h"
#include "form/core/frmmen.h"
#include "form/core/rights.h"
#include "form/masters/doc_number.h"
#include "form/masters/masters_common.h"
#include "platform/rt/number_rule.h"
#include "form/purchasing/posting.h"
#include "form/purchasing/windows.h"
#include "form/returns/sales_return.h"
#include "form/sales/cost_code.h"

TAVRIN_FORM_DEFINE(frmsell_return)

namespace {

constexpr int kEntryColour = ui::RGB(175, 248, 135);

using masters::trim;

// A shown figure as an exact number: "" is 0, "1,250.00 " is 1250; a text
// that is no number is read leniently ("12abc" is 12).
rt::Currency amount(const std::string& shown) {
    if (trim(shown).empty()) return rt::Currency();
    if (rt::is_numeric(shown)) return rt::Currency::parse(shown);
    return rt::Currency::from_double(rt::val(shown));
}

std::string money(rt::Currency v) { return rt::format_number(v, "#,###.00"); }

// The net amount as shown: "#,###.00 ", zero as "0.00".
std::string net_text(rt::Currency v) { return v == rt::Currency() ? "0.00" : money(v) + " "; }

bool starts_with(const std::optional<db::Value>& v, char c) {
    if (!v || v->is_null()) return false;
    const std::string t = v->text();
    return !t.empty() && t[0] == c;
}

// Save needs the display right "3 - Save"; save and print also the print
// right "1 - Yes". No row, or any other value, allows nothing.
struct ReturnRights {
    bool rows = false;
    bool save = false;
    bool print = false;
};
ReturnRights return_rights() {
    const std::string user = frmmen().labusername.Caption();
    const auto shown = rights::newest("pre_dis", "sr", user);
    const auto print = rights::newest("pre_print", "sr", user);
    ReturnRights r;
    r.rows = shown.has_value() && print.has_value();
    r.save = r.rows && starts_with(shown, '3');
    r.print = r.save && starts_with(print, '1');
    return r;
}

}  // namespace

frmsell_return::frmsell_return() : Form("frmsell_return") {
    setCaption("Sales Return");
    Move(0, 0, 15360, 11000);
    labname.setHeight(495);
    labname.setAlignment(ui::vbCenter);
    labname.setFontSize(16);
    labname.setFontBold(true);
    labname.setBackColor(ui::RGB(0, 64, 64));
    labname.setForeColor(ui::vbWhite);
    img1.setStretch(true);
    img1.setPicture(
        ui::draw_picture({"Sales Return", ui::Glyph::Return, ui::RGB(0, 128, 128), ui::vbWhite, ui::RGB(255, 204, 0)},
                         200, 90));
    imgse.setVisible(false);
    for (ui::Label* l : {&labsell_return1, &labsell_return, &labdate1, &labdate, &labtime1, &labtime, &labcode1,
                         &labcode, &labcustemr1, &labcustem, &labaddress1, &LABADDRESS})
        l->setHeight(375);
    for (ui::Label* l : {&labsell_return1, &labcode1, &labcustemr1, &labaddress1}) l->setWidth(2055);
    labsell_return.setWidth(1815);
    labsell_return.setAlignment(ui::vbCenter);
    labsell_return.setFontBold(true);
    labsaved.setHeight(375);
    labsaved.setFontBold(true);
    labsaved.setForeColor(ui::RGB(128, 0, 0));
    labsaved.setVisible(false);
    labcode.setWidth(1815);
    for (ui::Label* l : {&labdate, &labtime}) {
        l->setWidth(1695);
        l->setAlignment(ui::vbCenter);
    }
    labdate1.setWidth(1215);
    labtime1.setWidth(1215);
    for (ui::Label* l : {&labcc, &labccc, &lablast12, &labavg12}) l->setVisible(false);

    for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &LABseles_SUPPLY, &LABRTN_QTY,
                                                              &LABRTN_RATE, &LABSHI_QTY1, &LABAVG_QTY1, &lablast_cost1})
        c->setHeight(480);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &txtitem, &TXTseles_SUPPY, &TXTRTN_QTY,
                                                              &TXTRTN_RATE, &LABSIH_QTY})
        c->setHeight(600);
    for (ui::TextBox* t : {&txtitemcode, &TXTseles_SUPPY, &TXTRTN_QTY}) {
        t->setFontSize(12);
        t->setAlignment(ui::vbCenter);
    }
    txtitem.setFontBold(true);
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &LABAVG_QTY, &lablast_COSE}) {
        l->setAlignment(ui::vbCenter);
        l->setFontBold(true);
    }
    LABAVG_QTY2.setHeight(600);
    lablast_COSE2.setHeight(600);
    LABAVG_QTY.setHeight(375);
    lablast_COSE.setHeight(375);
    LABAVG_QTY.setBackStyleOpaque(false);
    lablast_COSE.setBackStyleOpaque(false);

    for (ui::Control* c : std::initializer_list<ui::Control*>{&lavtotal_return_amount1, &lavtotal_return_amount,
                                                              &labtotal_return_qty1, &labtotal_return_qty,
                                                              &labreturn1, &labreturn, &labnet_amount1, &labnet_amount})
        c->setHeight(375);
    for (ui::Label* l : {&lavtotal_return_amount, &labnet_amount, &labtotal_return_qty}) {
        l->setAlignment(ui::vbRightJustify);
        l->setFontBold(true);
    }
    labreturn.setAlignment(ui::vbRightJustify);
    labreturn.setNumberKind(rt::NumberKind::Money);
    TXTRTN_QTY.setNumberKind(rt::NumberKind::Quantity);

    lvseles_return.setFullRowSelect(true);
    lvseles_return.setGridLines(true);
    const std::pair<const char*, int> columns[] = {
        {"Item Code", ui::lvwColumnLeft}, {" Item Name", ui::lvwColumnLeft}, {"Sold Inv", ui::lvwColumnLeft},
        {"Rtn Qty", ui::lvwColumnCenter}, {"Rtn Rate", ui::lvwColumnRight}, {"Amount", ui::lvwColumnRight},
        {"avg", ui::lvwColumnLeft},       {"last", ui::lvwColumnLeft}};
    for (auto [header, align] : columns) lvseles_return.AddColumn(header, 1000, align);
    lvsel.AddColumn("Last Inv", 1000);
    lvsel.setFullRowSelect(true);
    lvsel.setToolTipText("Double Click For Select");
    lvsel.setVisible(false);

    for (ui::CommandButton* b : {&cmditem_seach, &cmdcustemr_history, &cmdseles_history, &cmdSeles_rtn_history,
                                 &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit})
        b->Move(0, 0, 1458, 755);
    for (ui::CommandButton* b : {&cmdsave, &cmdsave_print}) b->setBackColor(ui::RGB(0, 192, 192));
    for (ui::CommandButton* b : {&cmdcustemr_history, &cmdseles_history, &cmdSeles_rtn_history})
        b->setBackColor(ui::RGB(255, 192, 128));
    cmdcancel.setBackColor(ui::RGB(255, 128, 255));
    cmdexit.setBackColor(ui::RGB(255, 0, 0));
    cmdsave.setToolTipText("Save");
    cmdsave_print.setToolTipText("Save And Print");
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
    cmditem_seach.setToolTipText("Item Search");
    cmdcustemr_history.setToolTipText("Customer History");
    cmdseles_history.setToolTipText("Sales Invoice History");
    cmdSeles_rtn_history.setToolTipText("Sales Return History");
    cmdtra.Move(0, 0, 255, 255);
    cmdtra.setVisible(false);
    // both saves start disabled; the load opens them by the rights
    cmdsave.setEnabled(false);
    cmdsave_print.setEnabled(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtitemcode, &TXTseles_SUPPY, &TXTRTN_QTY, &labreturn, &cmdsave_print, &cmdsave, &cmdcancel, &cmdexit,
             &cmditem_seach, &cmdcustemr_history, &cmdseles_history, &cmdSeles_rtn_history, &lvseles_return, &lvsel,
             &cmdtra})
        c->setTabIndex(tab++);

    txtitemcode.on_Change(this, &frmsell_return::txtitemcode_Change);
    txtitemcode.on_GotFocus(this, &frmsell_return::txtitemcode_GotFocus);
    txtitemcode.on_KeyDown(this, &frmsell_return::txtitemcode_KeyDown);
    txtitemcode.on_KeyPress(this, &frmsell_return::txtitemcode_KeyPress);
    txtitemcode.on_LostFocus(this, &frmsell_return::txtitemcode_LostFocus);
    LABAVG_QTY.on_Change(this, &frmsell_return::LABAVG_QTY_Change);
    LABAVG_QTY.on_MouseMove([this](int, int, float, float) { LABAVG_QTY.setToolTipText(LABAVG_QTY.Caption()); });
    lablast_COSE.on_MouseMove([this](int, int, float, float) { lablast_COSE.setToolTipText(lablast_COSE.Caption()); });
    TXTseles_SUPPY.on_KeyPress(this, &frmsell_return::TXTseles_SUPPY_KeyPress);
    TXTseles_SUPPY.on_GotFocus(this, &frmsell_return::TXTseles_SUPPY_GotFocus);
    TXTseles_SUPPY.on_Change(this, &frmsell_return::TXTseles_SUPPY_Change);
    labcode.on_Change(this, &frmsell_return::labcode_Change);
    lvsel.on_Click(this, &frmsell_return::lvsel_Click);
    lvsel.on_DblClick(this, &frmsell_return::lvsel_DblClick);
    TXTRTN_QTY.on_GotFocus(this, &frmsell_return::TXTRTN_QTY_GotFocus);
    TXTRTN_QTY.on_KeyPress(this, &frmsell_return::TXTRTN_QTY_KeyPress);
    labreturn.on_GotFocus(this, &frmsell_return::labreturn_GotFocus);
    labreturn.on_KeyPress(this, &frmsell_return::labreturn_KeyPress);
    labreturn.on_LostFocus(this, &frmsell_return::labreturn_LostFocus);

    cmdsave.on_Click(this, &frmsell_return::cmdsave_Click);
    cmdsave_print.on_Click(this, &frmsell_return::cmdsave_print_Click);
    cmdcancel.on_Click(this, &frmsell_return::cmdcancel_Click);
    cmdexit.on_Click([this] { Unload(); });
    cmditem_seach.on_Click(this, &frmsell_return::cmditem_seach_Click);
    cmdtra.on_Click(this, &frmsell_return::cmdtra_Click);
    cmdcustemr_history.on_Click(this, &frmsell_return::cmdcustemr_history_Click);
    cmdseles_history.on_Click(
        [this] { open_history(cmdseles_history, "frmseles_invoice_histry", "Sales Invoice History"); });
    cmdSeles_rtn_history.on_Click(
        [this] { open_history(cmdSeles_rtn_history, "frmseles_rtn_histry", "Sales Return History"); });
    tt.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); });
}

// ---- opening ----------------------------------------------------------------------------------

void frmsell_return::Form_Load() {
    layout();
    db_connect();
    auto& m = frmmen();
    labdate.setCaption(rt::short_date(rt::today()));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    show_shop_name(labname);

    const ReturnRights r = return_rights();
    cmdsave.setEnabled(r.save);
    cmdsave_print.setEnabled(r.print);
    if (!r.rows) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record"));

    try {
        propose_number();
    } catch (const rt::Error& e) {
        labsell_return.setCaption("");  // the save tries again and says why it cannot
        show_error(e);
    }
    {
        auto rs = conn().read("select custem_code, newcustem from new_custem ORDER BY srno");
        if (!rs.eof()) {
            const std::string code = rs.field("custem_code").text_or("");
            const std::string name = rs.field("newcustem").text_or("");
            rs.close();
            labcode.setCaption(" " + code);
            labcustem.setCaption(" " + name);
        }
    }

    setBackColor(ui::RGB(160, 240, 239));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labsell_return1, &labcustemr1, &labcode1, &labaddress1, &labtotal_return_qty1, &lavtotal_return_amount1,
             &labreturn1, &lablast_cost1, &LABAVG_QTY1, &labnet_amount1})
        c->setBackColor(ui::RGB(255, 201, 1));
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labsell_return, &labcustem, &labcode, &LABADDRESS, &labtotal_return_qty, &lavtotal_return_amount,
             &txtitem, &TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE2, &LABAVG_QTY2})
        c->setBackColor(ui::RGB(245, 239, 151));
    labnet_amount.setBackColor(ui::RGB(249, 153, 60));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    for (ui::Label* l : {&labitem_code, &labitem, &LABseles_SUPPLY, &LABRTN_QTY, &LABRTN_RATE, &LABSHI_QTY1}) {
        l->setBackColor(ui::RGB(43, 158, 103));
        l->setForeColor(ui::vbWhite);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtitemcode, &TXTseles_SUPPY, &TXTRTN_QTY, &labreturn})
        c->setBackColor(kEntryColour);

    const std::pair<ui::CommandButton*, const char*> pictures[] = {
        {&cmdexit, "exitb"},           {&cmdsave, "saveb"},
        {&cmdcancel, "cancelb"},       {&cmdsave_print, "saveprintb"},
        {&cmditem_seach, "Item_searchb"}, {&cmdcustemr_history, "customerb"},
        {&cmdseles_history, "salesinvb"}, {&cmdSeles_rtn_history, "salesrtnb"}};
    for (auto [b, key] : pictures) b->setPicture(m.imlist.ListImages(key));
}

void frmsell_return::propose_number() {
    labsell_return.setCaption(docno::next_number(conn(), docno::Kind::SalesReturn));
}

// Placement from the main window, then the rows from the top and the
// bottom; the totals stand in the picture's column.
void frmsell_return::layout() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    if (W < 15500)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&labitem_code, &labitem, &LABseles_SUPPLY,
                                                                  &LABRTN_QTY, &LABRTN_RATE, &LABSHI_QTY1,
                                                                  &lablast_cost1, &LABAVG_QTY1})
            c->setFontSize(12);
    auto right = [](const ui::Control& c) { return c.Left() + c.Width(); };
    auto bottom = [](const ui::Control& c) { return c.Top() + c.Height(); };

    img1.setWidth(cmdexit.Width() + cmdcancel.Width() + 50);
    img1.setLeft(W - img1.Width() - 200);
    labname.Move(200, 200, img1.Left() - 300 - 200, labname.Height());
    img1.setTop(labname.Top());
    img1.setHeight(1400);

    const float buttons = H - cmditem_seach.Height() - 100 - 400;  // above the frame's title bar
    cmditem_seach.Move(labname.Left(), buttons);
    cmdexit.Move(W - cmdexit.Width() - 200, buttons);
    cmdcancel.Move(img1.Left(), buttons);
    cmdsave.Move(img1.Left() - 200 - cmdsave.Width(), buttons);
    cmdsave_print.Move(cmdsave.Left() - cmdsave_print.Width() - 100, buttons);
    const float g = float(rt::round_even((cmdsave.Left() - right(cmditem_seach) - 6.0 * cmdsave.Width()) / 25.0));
    cmdcustemr_history.Move(right(cmditem_seach) + 7 * g, buttons);
    cmdseles_history.Move(right(cmdcustemr_history) + g, buttons);
    cmdSeles_rtn_history.Move(right(cmdseles_history) + g, buttons);

    const float row1 = bottom(labname) + 100;
    labsell_return1.Move(labname.Left(), row1);
    labsell_return.Move(right(labsell_return1) + 50, row1);
    labtime.Move(right(labname) - labtime.Width(), row1);
    labtime1.Move(labtime.Left() - 50 - labtime1.Width(), row1);
    labdate.Move(labtime1.Left() - 200 - labdate.Width(), row1);
    labdate1.Move(labdate.Left() - 50 - labdate1.Width(), row1);
    labsaved.Move(right(labsell_return) + 200, row1, std::max(0.0f, labdate1.Left() - 200 - right(labsell_return) - 200),
                  labsaved.Height());
    const float row2 = row1 + labsell_return1.Height() + 100;
    labcode1.Move(labname.Left(), row2, labsell_return1.Width(), labcode1.Height());
    labcode.Move(right(labcode1) + 50, row2, labcode.Width(), labcode.Height());
    labcustemr1.Move(right(labcode) + 200, row2, labcustemr1.Width(), labcustemr1.Height());
    labcustem.Move(right(labcustemr1) + 50, row2, right(labtime) - right(labcustemr1) - 50, labcustem.Height());
    const float row3 = row2 + labcode1.Height() + 100;
    labaddress1.Move(labname.Left(), row3, labsell_return1.Width(), labaddress1.Height());
    LABADDRESS.Move(labsell_return.Left(), row3, right(labname) - labsell_return.Left(), LABADDRESS.Height());

    // entry row over the buttons
    const float entry_top = cmditem_seach.Top() - txtitemcode.Height() - 100;
    const float item_width = std::max(1500.0f, labname.Width() - 8700);
    const std::pair<ui::Control*, float> widths[] = {{&txtitemcode, 1600},  {&txtitem, item_width},
                                                     {&TXTseles_SUPPY, 1300}, {&TXTRTN_QTY, 1500},
                                                     {&TXTRTN_RATE, 2000},  {&LABSIH_QTY, 2300}};
    ui::Control* captions[] = {&labitem_code, &labitem, &LABseles_SUPPLY, &LABRTN_QTY, &LABRTN_RATE, &LABSHI_QTY1};
    float left = labname.Left();
    for (int i = 0; i < 6; ++i) {
        auto [box, w] = widths[i];
        box->Move(left, entry_top, w, box->Height());
        captions[i]->Move(left, entry_top - captions[i]->Height(), w, captions[i]->Height());
        left += w;
    }
    const float list_top = bottom(labaddress1) + 100;
    lvseles_return.Move(labname.Left(), list_top, labname.Width(),
                        std::max(0.0f, labitem_code.Top() - 100 - list_top));
    const float sel_height = std::min(2055.0f, std::max(0.0f, TXTseles_SUPPY.Top() - list_top));
    lvsel.Move(TXTseles_SUPPY.Left(), TXTseles_SUPPY.Top() - sel_height, 1300, sel_height);

    // cost boxes in the picture's column
    const float half = img1.Width() / 2;
    lablast_cost1.Move(img1.Left(), labitem.Top(), half, lablast_cost1.Height());
    lablast_COSE2.Move(img1.Left(), txtitem.Top(), half, lablast_COSE2.Height());
    LABAVG_QTY1.Move(W - 200 - half, labitem.Top(), half, LABAVG_QTY1.Height());
    LABAVG_QTY2.Move(W - 200 - half, txtitem.Top(), half, LABAVG_QTY2.Height());
    const float letters_top = LABAVG_QTY2.Top() + (LABAVG_QTY2.Height() - LABAVG_QTY.Height()) / 2;
    lablast_COSE.Move(lablast_COSE2.Left(), letters_top, half, LABAVG_QTY.Height());
    LABAVG_QTY.Move(LABAVG_QTY2.Left(), letters_top, half, LABAVG_QTY.Height());
    lablast_COSE.ZOrder(0);
    LABAVG_QTY.ZOrder(0);

    // totals panel between the picture and the cost captions
    ui::Control* column[] = {&lavtotal_return_amount1, &lavtotal_return_amount, &labtotal_return_qty1,
                             &labtotal_return_qty, &labreturn1, &labreturn, &labnet_amount1, &labnet_amount};
    float heights = 0;
    for (ui::Control* c : column) heights += c->Height();
    const float gap = std::max(0.0f, float(rt::round_even((lablast_cost1.Top() - bottom(img1) - heights) / 5.0)));
    float top = bottom(img1);
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0) top += gap;
        column[i]->Move(img1.Left(), top, img1.Width(), column[i]->Height());
        top += column[i]->Height();
    }

    const float w = lvseles_return.Width();
    const float cols[] = {1600, std::max(1000.0f, w - 8700), 1300, 1500, 2000, 2000, 0, 0};
    for (int c = 1; c <= 8; ++c) lvseles_return.setColumnWidth(c, cols[c - 1]);
    lvsel.setColumnWidth(1, lvsel.Width() - 20);
}

// ---- item and sold invoice ---------------------------------------------------------------------

void frmsell_return::txtitemcode_Change() {
    txtitemcode.setBackColor(kEntryColour);
    txtitem.setCaption("");
    TXTseles_SUPPY.setText("");
    lvsel.Clear();
    lvsel.setVisible(false);
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
}

void frmsell_return::txtitemcode_GotFocus() {
    if (!labcc.Caption().empty()) {  // a pick of the item search is arriving: keep it
        labcc.setCaption("");
        return;
    }
    txtitem.setCaption("");
    TXTseles_SUPPY.setText("");
    lvsel.Clear();
    lvsel.setVisible(false);
    txtitemcode.setText("");
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
    TXTRTN_QTY.setText("");
}

void frmsell_return::open_item_search() {
    if (!ui::form_registered("frmitem_search")) {
        masters::show_by_name("frmitem_search", "Item Search");
        return;
    }
    dim_main();
    set_alpha(*this, win_alpha);
    labcc.setCaption("1");
    ui::Form& search = ui::form_by_name("frmitem_search");
    purchasing_windows::set_caption(search, "labcheck", "6");
    search.Show(ui::vbModal);
}

void frmsell_return::txtitemcode_KeyDown(int& key_code, int) {
    if (key_code == ui::vbKeyF1) open_item_search();
}

void frmsell_return::cmditem_seach_Click() { open_item_search(); }

void frmsell_return::to_save_or_exit() {
    if (cmdsave_print.Enabled()) cmdsave_print.SetFocus();
    else cmdexit.SetFocus();
}

void frmsell_return::txtitemcode_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    if (!txtitemcode.Text().empty()) TXTseles_SUPPY.SetFocus();
    else to_save_or_exit();
}

// The invoices that sold the item, newest first, at most `keep` of them.
void frmsell_return::fill_sold_list(int keep, float less) {
    lvsel.setVisible(true);
    lvsel.setColumnWidth(1, lvsel.Width() - less);
    lvsel.Clear();
    auto rs = conn().read("select sales_invoice from sale_invoice where item = ? ORDER BY srno DESC",
                          txtitemcode.Text());
    for (; !rs.eof() && lvsel.Count() < keep; rs.move_next()) lvsel.Add(rs.field("sales_invoice").text_or(""));
}

void frmsell_return::txtitemcode_LostFocus() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    // no line carries the costs of the item looked up before
    lablast12.setCaption("0.00");
    labavg12.setCaption("0.00");
    std::optional<std::string> name;
    {
        auto item = conn().read("select New_item from new_item where Item_code = ? ORDER BY srno", code);
        if (!item.eof()) name = item.field("New_item").text_or("");
    }
    if (!name && !purchasing::is_stock_item(code)) {
        // the non-inventory items are kept with the settings
        auto non = conn().read("select item from non_item1 where Item_code = ? ORDER BY srno", code);
        if (!non.eof()) name = non.field("item").text_or("");
    }
    if (!name) {
        ui::msgbox("InValid Item No", ui::OkOnly + ui::Exclamation, "Massege");
        txtitemcode.SetFocus();
        txtitemcode.setText("");
        return;
    }
    txtitem.setCaption(" " + *name);
    {
        auto sold = conn().read("select srno from sale_invoice where item = ? ORDER BY srno DESC", code);
        if (sold.eof()) {
            sold.close();
            ui::msgbox("Not Valid Seles No", ui::OkOnly + ui::Exclamation, "Massege");
            txtitemcode.setText("");
            return;
        }
    }
    fill_sold_list(5, 20);
    if (ui::ListItem newest = lvsel.SelectedItem()) TXTseles_SUPPY.setText(newest.Text());

    const auto sih = purchasing::stock_in_hand(code);
    if (!sih) return;  // a non-inventory item: no stock, no costs
    LABSIH_QTY.setCaption(sih->text());
    {
        auto last = conn().read("select cost_code, pur_cost from purchase where item_code = ? ORDER BY srno DESC",
                                code);
        if (last.eof()) {
            lablast_COSE.setCaption("0.00");
        } else {
            lablast_COSE.setCaption(last.field("cost_code").text_or(""));
            lablast12.setCaption(last.field("pur_cost").text_or("0"));
        }
    }
    // Batches adding up to no units count as no batch.
    const auto average = purchasing::batch_totals(code).average();
    if (!average) {
        LABAVG_QTY.setCaption("0.00");
        return;
    }
    LABAVG_QTY.setCaption(average->text());
    labavg12.setCaption(rt::format_number(*average, "#.00"));
}

// The average cost in the shop's letters, coded from its "#.00" text.
void frmsell_return::LABAVG_QTY_Change() {
    if (in_avg_change_) return;
    const std::string written = LABAVG_QTY.Caption();
    if (!rt::is_numeric(written)) return;
    in_avg_change_ = true;
    try {
        if (!kept_letters_.has_letters()) LABAVG_QTY.setCaption("-");
        LABAVG_QTY.setCaption(
            kept_letters_.code_or(rt::format_number(rt::Currency::parse(written), "#.00"), "-"));
    } catch (...) {
        in_avg_change_ = false;
        throw;
    }
    in_avg_change_ = false;
}

void frmsell_return::TXTseles_SUPPY_KeyPress(int& key_ascii) {
    TXTseles_SUPPY.setBackColor(kEntryColour);
    if (txtitemcode.Text().empty()) {
        txtitemcode.setBackColor(ui::vbRed);
        return;
    }
    if (key_ascii == ui::vbKeyReturn) {
        key_ascii = 0;
        TXTRTN_QTY.SetFocus();
        return;
    }
    fill_sold_list(100, 250);
}

void frmsell_return::TXTseles_SUPPY_GotFocus() {
    sel_text(TXTseles_SUPPY);
    if (TXTseles_SUPPY.Text().empty()) return;
    const std::string code = txtitemcode.Text(), invoice = TXTseles_SUPPY.Text();
    if (const auto sold = sales_return::sold_qty(conn(), code, invoice)) {
        TXTRTN_QTY.setText(sold->text());
        fseles_rtn_rate();
    }
}

void frmsell_return::TXTseles_SUPPY_Change() {
    const std::string code = txtitemcode.Text(), invoice = TXTseles_SUPPY.Text();
    std::string customer;
    {
        auto rs = conn().read("select cu_code from sale_invoice where item = ? and sales_invoice = ? ORDER BY srno",
                              code, invoice);
        if (rs.eof()) {
            TXTRTN_RATE.setCaption("0.00");
            return;
        }
        customer = rs.field("cu_code").text_or("");
    }
    fseles_rtn_rate();
    auto rs = conn().read("select custem_code, newcustem, address from new_custem where custem_code = ? ORDER BY srno",
                          customer);
    if (rs.eof()) return;
    const std::string c = rs.field("custem_code").text_or(""), n = rs.field("newcustem").text_or(""),
                      a = rs.field("address").text_or("");
    rs.close();
    labcode.setCaption(" " + c);
    labcustem.setCaption(" " + n);
    LABADDRESS.setCaption(" " + a);
}

void frmsell_return::labcode_Change() {
    auto rs = conn().read("select newcustem, address from new_custem where custem_code = ? ORDER BY srno",
                          trim(labcode.Caption()));
    if (rs.eof()) return;
    const std::string n = rs.field("newcustem").text_or(""), a = rs.field("address").text_or("");
    rs.close();
    labcustem.setCaption(" " + n);
    LABADDRESS.setCaption(" " + a);
}

void frmsell_return::lvsel_Click() {
    ui::ListItem picked = lvsel.SelectedItem();
    if (lvsel.Count() == 0 || !picked) return;
    TXTseles_SUPPY.setText(picked.Text());
    TXTRTN_QTY.setText(sales_return::returnable_qty(conn(), txtitemcode.Text(), TXTseles_SUPPY.Text()).text());
    fseles_rtn_rate();
}

void frmsell_return::lvsel_DblClick() {
    ui::ListItem picked = lvsel.SelectedItem();
    if (lvsel.Count() == 0 || !picked) return;
    TXTseles_SUPPY.setText(picked.Text());
    TXTRTN_QTY.SetFocus();
}

// ---- quantity, rate and totals -----------------------------------------------------------------

void frmsell_return::fseles_rtn_rate() {
    const auto rate = sales_return::invoice_rate(conn(), txtitemcode.Text(), TXTseles_SUPPY.Text());
    if (!rate) rt::raise(rt::ErrNoCurrentRecord, "No such invoice line", "tavrin");
    TXTRTN_RATE.setCaption(money(*rate));
}

void frmsell_return::TXTRTN_QTY_GotFocus() {
    const std::string code = txtitemcode.Text();
    if (!code.empty()) {
        const std::string invoice = TXTseles_SUPPY.Text();
        if (!sales_return::sold_qty(conn(), code, invoice)) {
            ui::msgbox("Not valid Seles Invoice No", ui::OkOnly + ui::Information, "Massege");
            TXTseles_SUPPY.setBackColor(ui::vbRed);
            if (ui::ListItem row = lvsel.SelectedItem(); row && lvsel.Count() > 0) {
                TXTseles_SUPPY.setText(row.Text());
                TXTseles_SUPPY.SetFocus();
                TXTRTN_QTY.SetFocus();
                return;
            }
        } else {
            TXTRTN_QTY.setText(sales_return::returnable_qty(conn(), code, invoice).text());
        }
    }
    sel_text(TXTRTN_QTY);
    lvsel.setVisible(false);
    returnable_qty = amount(TXTRTN_QTY.Text());
}

void frmsell_return::TXTRTN_QTY_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    add_line();
}

// Enter in the quantity box: the checks, then the line and the totals.
void frmsell_return::add_line() {
    const std::string code = txtitemcode.Text();
    if (code.empty()) return;
    const std::string qty_text = trim(TXTRTN_QTY.Text());
    const auto qty_n = TXTRTN_QTY.Number();
    if (!qty_n || *qty_n <= rt::Currency()) {
        ui::msgbox("Not Vaild Return Qty", ui::OkOnly, "message");
        return;
    }
    const rt::Currency qty = *qty_n;
    if (lvseles_return.FindItem(code, ui::lvwWhole)) {
        ui::msgbox("Not is Double Enter", ui::OkOnly + ui::Information, "massege");
        return;
    }
    // every line is held to what is still returnable on its invoice
    const rt::Currency left = sales_return::returnable_qty(conn(), code, TXTseles_SUPPY.Text());
    if (qty > left) {
        ui::msgbox("SOld Qty    " + left.text(), ui::OkOnly + ui::Information, "massege");
        return;
    }
    if (lvseles_return.Count() == 0) {
        labccc.setCaption(labcode.Caption());
    } else if (trim(labccc.Caption()) != trim(labcode.Caption())) {
        ui::msgbox("Custem IS Different", ui::OkOnly + ui::Exclamation, "Custem Message");
        return;
    }
    const rt::Currency rate = amount(TXTRTN_RATE.Caption());
    // a line amount or a total past what a return holds adds no line
    const auto line_amount = rt::checked_amount(qty, rate);
    const auto sum = line_amount ? rt::checked_sum(amount(lavtotal_return_amount.Caption()), *line_amount)
                                 : std::nullopt;
    if (!sum) {
        ui::msgbox("Not Vaild Return Qty", ui::OkOnly, "message");
        return;
    }
    ui::ListItem line = lvseles_return.Add(code);
    line.setSubItem(1, txtitem.Caption());
    line.setSubItem(2, TXTseles_SUPPY.Text());
    line.setSubItem(3, qty_text);
    line.setSubItem(4, money(rate));
    TXTRTN_RATE.setCaption(rt::format_number(rate, "#.00"));
    line.setSubItem(5, money(*line_amount));
    line.setSubItem(6, labavg12.Caption());
    line.setSubItem(7, lablast12.Caption());

    const rt::Currency total = *sum;
    lavtotal_return_amount.setCaption(money(total) + " ");
    labnet_amount.setCaption(net_text(total - amount(labreturn.Text())));
    labtotal_return_qty.setCaption((amount(labtotal_return_qty.Caption()) + qty).text());

    txtitem.setCaption("");
    txtitemcode.setText("");
    TXTRTN_QTY.setText("");
    TXTseles_SUPPY.setText("");
    for (ui::Label* l : {&TXTRTN_RATE, &LABSIH_QTY, &lablast_COSE, &LABAVG_QTY}) l->setCaption("");
    txtitemcode.SetFocus();
    returnable_qty = rt::Currency();
}

void frmsell_return::labreturn_GotFocus() {
    const std::string t = labreturn.Text();
    if (t == "0.00" || t == "0.00 ") labreturn.setText("");
    else sel_text(labreturn);
}

void frmsell_return::show_net() {
    if (trim(lavtotal_return_amount.Caption()).empty()) return;
    labnet_amount.setCaption(net_text(amount(lavtotal_return_amount.Caption()) - amount(labreturn.Text())));
}

void frmsell_return::labreturn_KeyPress(int& key_ascii) {
    if (key_ascii != ui::vbKeyReturn) return;
    key_ascii = 0;
    show_net();
    to_save_or_exit();
}

// An adjustment of the whole return or more would make the refund nothing
// or negative: refused as the purchase return refuses it.
bool frmsell_return::adjustment_refused() {
    if (trim(lavtotal_return_amount.Caption()).empty()) return false;
    const rt::Currency total = amount(lavtotal_return_amount.Caption());
    const auto a = labreturn.Number();
    if (trim(labreturn.Text()).empty() || (a && (*a == rt::Currency() || *a < total))) return false;
    ui::msgbox("Adjustment Amount Not Vailed", ui::OkOnly, "Message");
    labreturn.setText("");
    labnet_amount.setCaption(net_text(total));  // the emptied box takes nothing off
    return true;
}

void frmsell_return::labreturn_LostFocus() {
    adjustment_refused();
    show_net();
    const std::string t = labreturn.Text();
    const rt::Currency a = amount(t);
    if (trim(t).empty() || a == rt::Currency()) labreturn.setText("0.00 ");
    else if (!trim(lavtotal_return_amount.Caption()).empty()) labreturn.setText(rt::format_number(a, "#.00") + " ");
}

// ---- saving -------------------------------------------------------------------------------------

void frmsell_return::cmdsave_Click() {
    if (!cmdsave.Enabled() || !return_rights().save) return;
    save(false);
}

void frmsell_return::cmdsave_print_Click() {
    if (!cmdsave_print.Enabled() || !return_rights().print) return;
    save(true);
}

void frmsell_return::save(bool print) {
    if (lvseles_return.Count() == 0) return;
    if (trim(labsell_return.Caption()).empty()) propose_number();
    // the return belongs to the customer its lines were checked against
    if (!trim(labccc.Caption()).empty() && trim(labccc.Caption()) != trim(labcode.Caption()))
        labcode.setCaption(" " + trim(labccc.Caption()));
    lvseles_return.Item(1).setSelected(true);

    sales_return::Header h;
    h.number = labsell_return.Caption();
    h.customer = trim(labcode.Caption());
    if (adjustment_refused()) return;  // checked again: nothing is written
    h.adjustment = amount(labreturn.Text());
    h.net_amount = amount(labnet_amount.Caption());
    h.total_amount = amount(lavtotal_return_amount.Caption());
    h.total_qty = amount(labtotal_return_qty.Caption());
    const auto day = rt::parse_datetime(labdate.Caption());
    h.date = day ? day->date : rt::today();
    const auto clock = rt::parse_time(labtime.Caption());
    h.time = clock ? *clock : rt::now().time;
    h.user = frmmen().labusername.Caption();
    std::vector<sales_return::Line> lines;
    for (int i = 1; i <= lvseles_return.Count(); ++i) {
        ui::ListItem row = lvseles_return.Item(i);
        lines.push_back({row.Text(), row.SubItem(2), amount(row.SubItem(3)), amount(row.SubItem(4)), row.SubItem(6),
                         row.SubItem(7)});
    }
    // whole or not at all; the lines stay on failure
    const std::string saved = sales_return::post(conn(), h, lines);
    // the printed return and the window name the number it was saved under
    labsell_return.setCaption(saved);
    show_saved_as(*this, docno::saved_as(docno::Kind::SalesReturn, h.number, saved));

    lvseles_return.Clear();
    std::optional<rt::Error> print_failure;
    if (print) {
        try {
            print_return();
        } catch (const rt::Error& e) {
            print_failure = e;
        }
    }
    // The number moves on whatever the printer did, so no number is used twice.
    if (const auto newest = docno::newest_code(conn(), docno::Kind::SalesReturn))
        labsell_return.setCaption(docno::successor(*newest));
    default_customer();
    labreturn.setText("");
    lavtotal_return_amount.setCaption("");
    labtotal_return_qty.setCaption("");
    if (!print) TXTRTN_QTY.setText("");
    labnet_amount.setCaption("");
    labccc.setCaption("");
    txtitemcode.SetFocus();
    if (print_failure) show_error(*print_failure);
}

void frmsell_return::default_customer() {
    auto rs = conn().read("select custem_code, newcustem, address from new_custem ORDER BY srno");
    if (rs.eof()) return;
    const std::string c = rs.field("custem_code").text_or(""), n = rs.field("newcustem").text_or(""),
                      a = rs.field("address").text_or("");
    rs.close();
    labcode.setCaption(" " + c);
    labcustem.setCaption(" " + n);
    LABADDRESS.setCaption(" " + a);
}

void frmsell_return::print_return() {
    crsele.destination = report::Destination::Printer;
    crsele.report_file = trim(LABADDRESS.Caption()).empty() ? "D:\\tavrin\\Report\\seles_Retun_add.rpt"
                                                            : "D:\\tavrin\\Report\\seles_Retun.rpt";
    crsele.selection_formula = "{seles_return.seles_return_code} =" + report::quote(labsell_return.Caption(), '"');
    purchasing_windows::shop_formulas(crsele);
    report::choose_pos_printer(crsele, purchasing_windows::pos_printer());
    crsele.run_report();
}

// ---- commands ----------------------------------------------------------------------------------

void frmsell_return::cmdcancel_Click() {
    lvseles_return.Clear();
    labtotal_return_qty.setCaption("");
    lavtotal_return_amount.setCaption("");
    labccc.setCaption("");
    labnet_amount.setCaption("");
    labreturn.setText("");
    txtitemcode.SetFocus();
}

void frmsell_return::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}

void frmsell_return::cmdcustemr_history_Click() {
    cmdcustemr_history.setEnabled(false);
    if (ui::form_registered("frmcustmer_histry")) {
        ui::Form& history = ui::form_by_name("frmcustmer_histry");
        masters::set_shown_text(history, "txtcustam_code", trim(labcode.Caption()));
        history.Show(ui::vbModal);
    } else {
        masters::show_by_name("frmcustmer_histry", "Customer History");
    }
    cmdcustemr_history.setEnabled(true);
}

void frmsell_return::open_history(ui::CommandButton& button, const char* name, const char* title) {
    button.setEnabled(false);
    masters::show_by_name(name, title);
    button.setEnabled(true);
}

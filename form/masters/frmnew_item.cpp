#include "form/masters/frmnew_item.h"

#include "form/common/permission.h"
#include "form/domain/master_rows.h"
#include "platform/rt/shown.h"
#include "platform/rt/number_rule.h"

#include <algorithm>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/domain/rights.h"
#include "form/domain/doc_number.h"
#include "form/common/masters_common.h"
#include "form/domain/master_posting.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/text.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmnew_item)

namespace {
constexpr int kPendingColour = ui::RGB(142, 248, 249);
// what each figure column of the entry row and the lists takes from the name
constexpr float kFigureMore = 300;
}

frmnew_item::frmnew_item() : Form("frmnew_item"), EntryTop(this) {
    setCaption("New Item");
    Move(0, 0, 15360, 10500);

    for (ui::ListView* lv : {&lvitem, &lvnew_item}) {
        lv->setFullRowSelect(true);
        for (const char* h : {"Item Code", "New Item", "ROL Qty", "RO Qty", "Cost Rate", "Sell Rate"})
            lv->AddColumn(h, 1440, ui::lvwColumnLeft);
    }
    lvnew_item.setToolTipText("Edit For Double Click");

    // the entry row's boxes, placed by layout()
    txtitem_code.setEnabled(false);
    txtitem_code.setLook(ui::look::Caption.sized(20.25f).centred());
    // the figures in a size that shows the largest each takes (9,999,999.999
    // and 999,999,999.99) whole in its column
    for (ui::TextBox* b : {&txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate})
        b->setLook(ui::look::Figure.sized(14));
    // reorder level and quantity are quantities, cost and sell rate money
    txtrol_qty.setNumberKind(rt::NumberKind::Quantity);
    txtro_qty.setNumberKind(rt::NumberKind::Quantity);
    txtcost_rate.setNumberKind(rt::NumberKind::Money);
    txtsell_rate.setNumberKind(rt::NumberKind::Money);
    const std::pair<ui::TextBox*, ui::Label*> named[] = {
        {&txtrol_qty, &labrol_qty}, {&txtro_qty, &labro_qty}, {&txtcost_rate, &labcost_rate}, {&txtsell_rate, &labsell_rate}};
    for (auto [box, caption] : named) ui::setFigureName(*box, caption->Caption());
    txtnew_item1.setTabStop(false);
    txtcha.setTabStop(false);
    cmdtra.setVisible(false);
    sno.setVisible(false);
    ino.setVisible(false);
    labset.setVisible(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtnew_item, &txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate, &cmdsave, &cmdcancel, &cmdexit,
             &cmditem_seach, &cmditem_history, &lvnew_item, &lvitem, &txtnew_item1, &txtcha, &txtitem_code})
        c->setTabIndex(tab++);

    txtnew_item.on_GotFocus(this, &frmnew_item::txtnew_item_GotFocus);
    txtnew_item.on_KeyPress(this, &frmnew_item::txtnew_item_KeyPress);
    txtrol_qty.on_KeyPress(this, &frmnew_item::txtrol_qty_KeyPress);
    txtro_qty.on_KeyPress(this, &frmnew_item::txtro_qty_KeyPress);
    txtcost_rate.on_KeyPress(this, &frmnew_item::txtcost_rate_KeyPress);
    txtcost_rate.on_GotFocus(this, &frmnew_item::txtcost_rate_GotFocus);
    txtcost_rate.on_LostFocus(this, &frmnew_item::txtcost_rate_LostFocus);
    txtsell_rate.on_KeyPress(this, &frmnew_item::txtsell_rate_KeyPress);
    txtsell_rate.on_GotFocus(this, &frmnew_item::txtsell_rate_GotFocus);
    txtsell_rate.on_LostFocus(this, &frmnew_item::txtsell_rate_LostFocus);
    for (ui::TextBox* b : {&txtnew_item, &txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate}) {
        b->on_Change([b] { b->setBackColor(ui::vbWhite); });
        b->on_KeyDown(this, &frmnew_item::entry_KeyDown);
    }
    txtrol_qty.on_LostFocus([this] {
        if (txtrol_qty.Text().empty()) txtrol_qty.setText("0");
    });
    txtro_qty.on_LostFocus([this] {
        if (txtro_qty.Text().empty()) txtro_qty.setText("0");
    });
    cmditem_seach.on_KeyDown(this, &frmnew_item::entry_KeyDown);
    cmditem_seach.on_Click([this] { open_item_search(); });
    lvnew_item.on_DblClick(this, &frmnew_item::lvnew_item_DblClick);
    labcount.on_Change(this, &frmnew_item::labcount_Change);
    cmdsave.on_Click(this, &frmnew_item::cmdsave_Click);
    cmdcancel.on_Click(this, &frmnew_item::cmdcancel_Click);
    cmdexit.on_Click(this, &frmnew_item::cmdexit_Click);
    cmditem_history.on_Click(this, &frmnew_item::cmditem_history_Click);
    cmdtra.on_Click(this, &frmnew_item::cmdtra_Click);
    time1.on_Timer(this, &frmnew_item::time1_Timer);

    cmdsave.setToolTipText("Save");
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
    cmditem_seach.setToolTipText("Item Search");
    cmditem_history.setToolTipText("Item History");
}

// ---- opening ------------------------------------------------------------------

void frmnew_item::layout() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float SW = ScaleWidth(), SH = ScaleHeight();
    const float bw = 1455, bh = 735;

    const ui::Look button = ui::look::Caption.sized(15.75f);
    cmdexit.Place(SW - 200 - bw, SH - 100 - bh - 400, bw, bh, button);
    cmdcancel.Place(cmdexit.Left() - 100 - bw, cmdexit.Top(), bw, bh, button);
    cmdsave.Place(cmdcancel.Left() - 100 - bw, cmdexit.Top(), bw, bh, button);

    const float img_w = cmdcancel.Width() + cmdexit.Width() + 100;
    labname.Place(200, 200, SW - 500 - img_w, 495, ui::look::Caption.sized(18));
    img1.Move(SW - 200 - img_w, 200, img_w, 1300);
    const float W = labname.Width();

    cmditem_seach.Place(labname.Left(), cmdexit.Top(), bw, bh, button);
    const float gap_left = cmditem_seach.Left() + cmditem_seach.Width();
    cmditem_history.Place(gap_left + (cmdsave.Left() - gap_left - bw) / 2, cmdexit.Top(), bw, bh,
                          button.on(ui::RGB(192, 192, 192)));

    const float row = labname.Top() + labname.Height() + 100;
    labdate1.Place(labname.Left(), row, 900, 400, masters::kClockCaption.sized(15.75f));
    labdate.Place(labdate1.Left() + labdate1.Width(), row, 2300, 400, masters::kClock.sized(15.75f));
    labtime.Place(labname.Left() + W - 1900, row, 1900, 400, masters::kClock.sized(15.75f));
    labtime1.Place(labtime.Left() - 900, row, 900, 400, masters::kClockCaption.sized(15.75f));

    // The entry row, 100 above the buttons, captions directly above it.
    const float box_h = 555, cap_h = 400;
    const float box_top = cmdexit.Top() - 100 - box_h;
    const float cap_top = box_top - cap_h;
    const float widths[] = {W / 8 - 170, 3 * W / 8 - 600 - 4 * kFigureMore, W / 8 + kFigureMore, W / 8 + 50 + kFigureMore,
                            W / 8 + 300 + kFigureMore, W / 8 + 550 + kFigureMore};
    ui::Control* boxes[] = {&txtitem_code, &txtnew_item1, &txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate};
    ui::Label* caps[] = {&labitem_cde, &labnew_item, &labrol_qty, &labro_qty, &labcost_rate, &labsell_rate};
    const ui::Look caption = masters::kEntryCaption.sized(W <= 11700 ? 14 : 15.75f);
    float left = labname.Left();
    for (int i = 0; i < 6; ++i) {
        boxes[i]->Move(left, box_top, widths[i], box_h);
        caps[i]->Place(left, cap_top, i == 5 ? W / 8 + 570 + kFigureMore : widths[i], cap_h, caption);
        left += widths[i] - (i >= 2 ? 50 : 0);
    }
    txtnew_item.Place(txtnew_item1.Left() + 100, box_top + 50, std::max(0.0f, txtnew_item1.Width() - 200), box_h - 100,
                      ui::look::Caption.sized(18));
    txtnew_item.ZOrder(0);

    // The two lists share the space between the date row and the captions.
    const float top = labdate.Top() + labdate.Height();
    const float list_h = std::max(0.0f, (cap_top - top - 200) / 2 - 50);
    lvitem.Move(labname.Left(), top + 100, W, list_h);
    lvnew_item.Move(labname.Left(), cap_top - 100 - list_h, W, list_h);
    const float cols[] = {W / 8 - 170, 3 * W / 8 - 670 - 4 * kFigureMore, W / 8 + kFigureMore, W / 8 + kFigureMore,
                          W / 8 + 300 + kFigureMore, W / 8 + 300 + kFigureMore};
    for (int c = 1; c <= 6; ++c) {
        lvitem.setColumnWidth(c, cols[c - 1]);
        lvnew_item.setColumnWidth(c, cols[c - 1]);
    }

    labitemcount.Place(img1.Left(), lvnew_item.Top(), img_w, 400, masters::kCountCaption.sized(14.25f));
    labcount1.Place(img1.Left(), labitemcount.Top() + 400, img_w, 500, masters::kCount);
    labnew_item_count.Place(img1.Left(), labcount1.Top() + labcount1.Height() + 400, img_w, 400,
                            masters::kCountCaption.sized(14.25f));
    labcount.Place(img1.Left(), labnew_item_count.Top() + 400, img_w, 500, masters::kCount);
    // the cover box lies out of sight until the item history stretches it
    txtcha.Move(0, 0, 0, 0);
}

bool frmnew_item::save_right() const { return masters::save_right("ni"); }

void frmnew_item::propose_code() {
    const auto start = doc_number::start_number(database::conn(), doc_number::Kind::StockItem);
    sno.setCaption(start.value_or(""));
    const auto newest = doc_number::newest_code(database::conn(), doc_number::Kind::StockItem);
    ino.setCaption(newest.value_or(""));
    txtitem_code.setText(master_posting::proposal(database::conn(), doc_number::Kind::StockItem, pending_codes()));
}

std::vector<std::string> frmnew_item::pending_codes() const {
    std::vector<std::string> out;
    for (int i = 1; i <= lvnew_item.Count(); ++i) out.push_back(rt::trim(lvnew_item.Item(i).Text()));
    return out;
}

// Another till may have saved items since the code was proposed: the
// proposal is read again (the one parked while a pending row is edited, or
// the one shown). A proposal that cannot be read leaves the code shown; the
// save still takes a free code and says so.
void frmnew_item::refresh_code() {
    std::string next;
    try {
        next = master_posting::proposal(database::conn(), doc_number::Kind::StockItem, pending_codes());
    } catch (const rt::Error&) {
        return;
    }
    if (!labset.Caption().empty()) labset.setCaption(next);
    else txtitem_code.setText(next);
}

// Save follows the save right in force at each activation (off after a
// save until the next item is begun, as ever), and the code proposed is
// read again.
void frmnew_item::Form_Activated() {
    cmdsave.setEnabled(save_right() && !off_after_save_);
    refresh_code();
}

void frmnew_item::Form_Load() {
    layout();
    cmdsave.setEnabled(save_right());

    setBackColor(ui::RGB(255, 203, 153));
    lvnew_item.setBackColor(kPendingColour);

    show_shop_name(labname);
    shown_day_ = rt::today();
    labdate.setCaption(rt::short_date(shown_day_));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));

    // A proposal that cannot be made is reported; the window still opens
    // whole, with an empty code box.
    try {
        propose_code();
    } catch (const rt::Error& e) {
        show_error(e);
    }
    displysub();

    txtcost_rate.setText(rt::as_shown("0.00"));
    txtsell_rate.setText(rt::as_shown("0.00"));

    auto& pics = button_pictures();
    cmdexit.setPicture(pics.ListImages("exitb"));
    cmdsave.setPicture(pics.ListImages("saveb"));
    cmdcancel.setPicture(pics.ListImages("cancelb"));
    cmditem_seach.setPicture(pics.ListImages("Item_searchb"));
    cmditem_history.setPicture(pics.ListImages("itemb"));
    img1.setStretch(true);
    img1.setPicture(pics.ListImages("itemb"));
}

void frmnew_item::displysub() {
    try {
        const auto items = master_rows::stock_items(database::conn());
        lvitem.Clear();
        for (const master_rows::Item& item : items) {
            ui::ListItem row = lvitem.Add("  " + item.code);
            row.setSubItem(1, "  " + item.name);
            row.setSubItem(2, rt::as_shown(item.reorder_level.text_or()) + "     ");
            row.setSubItem(3, rt::as_shown(item.reorder_qty.text_or()) + "     ");
            row.setSubItem(4, masters::format_text(rt::as_shown(item.cost_rate.text_or()), "#,###.00"));
            row.setSubItem(5, masters::format_text(rt::as_shown(item.sell_rate.text_or()), "#,###.00"));
        }
        labcount1.setCaption(std::to_string(lvitem.Count()));
    } catch (const rt::Error& e) {
        show_error(e);
    }
}

// ---- the entry chain -------------------------------------------------------------

void frmnew_item::txtnew_item_GotFocus() {
    displysub();
    refresh_code();
    if (lvitem.Count() > 0) {
        ui::ListItem last = lvitem.Item(lvitem.Count());
        last.setSelected(true);
        last.EnsureVisible();
    }
    off_after_save_ = false;
    cmdsave.setEnabled(save_right());
}

void frmnew_item::txtnew_item_KeyPress(int& key_ascii) {
    if (key_ascii != 13) return;
    key_ascii = 0;
    if (!rt::trim(txtnew_item.Text()).empty()) txtrol_qty.SetFocus();
    else if (cmdsave.Enabled()) cmdsave.SetFocus();
    else cmdexit.SetFocus();
}

void frmnew_item::txtrol_qty_KeyPress(int& key_ascii) {
    masters::number_key(key_ascii);
    if (key_ascii == 13) txtro_qty.SetFocus();
}

void frmnew_item::txtro_qty_KeyPress(int& key_ascii) {
    masters::number_key(key_ascii);
    if (key_ascii == 13) txtcost_rate.SetFocus();
}

void frmnew_item::txtcost_rate_KeyPress(int& key_ascii) {
    masters::number_key(key_ascii);
    if (key_ascii == 13) txtsell_rate.SetFocus();
}

void frmnew_item::txtcost_rate_GotFocus() {
    if (rt::as_c(txtcost_rate.Text()) == "0.00") txtcost_rate.setText("");
}

void frmnew_item::txtcost_rate_LostFocus() {
    if (!txtcost_rate.Text().empty()) {
        masters::format_box(txtcost_rate, "###,###.00");
    } else {
        txtcost_rate.setText(rt::as_shown("0.00"));
        txtcost_rate.setBackColor(ui::vbRed);
    }
}

// A figure the box shows formatted (from leaving it) is selected, so that
// a figure typed again replaces it rather than adding to its decimals.
void frmnew_item::txtsell_rate_GotFocus() {
    if (rt::as_c(txtsell_rate.Text()) == "0.00") txtsell_rate.setText("");
    else sel_text(txtsell_rate);
}

// A figure left in the box is shown as the cost box beside it shows its
// own ("###,###.00"); the "0.00" the window writes stays as it is.
void frmnew_item::txtsell_rate_LostFocus() {
    if (txtsell_rate.Text().empty()) {
        txtsell_rate.setText(rt::as_shown("0.00"));
        txtcost_rate.setText(rt::as_shown("0.00"));
        return;
    }
    // (a box showing a refused entry keeps it as typed, for the user to mend)
    if (rt::as_c(txtsell_rate.Text()) != "0.00" && !ui::refused(txtsell_rate))
        masters::format_box(txtsell_rate, "###,###.00");
    if (rt::trim(txtnew_item.Text()).empty()) return;
    for (ui::TextBox* b : {&txtrol_qty, &txtro_qty, &txtcost_rate})
        if (b->Text().empty()) {
            b->setBackColor(ui::vbRed);
            return;
        }
}

void frmnew_item::txtsell_rate_KeyPress(int& key_ascii) {
    const int key = key_ascii;
    masters::number_key(key_ascii);
    if (rt::trim(txtnew_item.Text()).empty()) {
        txtnew_item.setBackColor(ui::vbRed);
        return;
    }
    if (key != 13) return;
    key_ascii = 0;
    // a box showing a refused entry adds no item
    if (ui::refused_entry({&txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate})) return;

    // an item is not listed without its price: an empty sell rate is asked for
    if (rt::trim(txtsell_rate.Text()).empty()) {
        ui::msgbox("Enter the Sell Rate of the item", ui::OkOnly + ui::Exclamation, "message");
        txtsell_rate.SetFocus();
        return;
    }
    masters::format_box(txtsell_rate, "###,###.00");
    // The columns hold numbers: a box whose text is no figure of its kind
    // (set from code, or past its bounds) is refused here.
    for (ui::TextBox* b : {&txtrol_qty, &txtro_qty, &txtcost_rate, &txtsell_rate})
        if (!rt::trim(b->Text()).empty() && !b->Number()) {
            b->setBackColor(ui::vbRed);
            return;
        }

    const bool edit = !labset.Caption().empty();
    const auto figure = [](const ui::TextBox& b) {
        return rt::trim(b.Text()).empty() ? std::nullopt : b.Number();
    };
    const Pending item{txtitem_code.Text(),  txtnew_item.Text(),    figure(txtrol_qty),
                       figure(txtro_qty),    figure(txtcost_rate),  figure(txtsell_rate)};
    ui::ListItem row = edit ? editing_ : lvnew_item.Add("");
    if (edit) pending_.erase(rt::trim(row.Text()));
    pending_[rt::trim(item.code)] = item;
    const std::vector<std::string> shown = cells(item);
    row.setText(shown[0]);
    for (int c = 1; c <= 5; ++c) row.setSubItem(c, shown[std::size_t(c)]);
    if (edit) lvnew_item.setEnabled(true);
    labcount.setCaption(std::to_string(lvnew_item.Count()));

    if (edit) {
        txtitem_code.setText(labset.Caption());
        labset.setCaption("");
        editing_ = {};
        cmdcancel.setEnabled(true);
    } else {
        const std::string next = doc_number::advance(txtitem_code.Text());
        ino.setCaption(next);
        txtitem_code.setText(next);
        refresh_code();  // the next code free in the shop and in this list
    }

    txtnew_item.setText("");
    txtrol_qty.setText("");
    txtro_qty.setText("");
    txtcost_rate.setText(rt::as_shown("0.00"));
    txtsell_rate.setText(rt::as_shown("0.00"));
    txtnew_item.SetFocus();
}

void frmnew_item::entry_KeyDown(int& key_code, int) {
    if (key_code == ui::vbKeyF1) open_item_search();
}

void frmnew_item::lvnew_item_DblClick() {
    if (lvnew_item.Count() == 0) return;
    ui::ListItem row = lvnew_item.SelectedItem();
    if (!row) return;
    // the boxes as the row is drawn from its item
    const auto item = pending_.find(rt::trim(row.Text()));
    if (item == pending_.end()) return;
    labset.setCaption(txtitem_code.Text());
    editing_ = row;
    const std::vector<std::string> shown = cells(item->second);
    for (auto [box, c] : {std::pair{&txtitem_code, 0}, {&txtnew_item, 1}, {&txtrol_qty, 2}, {&txtro_qty, 3},
                          {&txtcost_rate, 4}, {&txtsell_rate, 5}})
        box->setText(rt::trim(shown[std::size_t(c)]));
    lvnew_item.setEnabled(false);
    cmdcancel.setEnabled(false);
}

void frmnew_item::labcount_Change() { lvnew_item.setBackColor(kPendingColour); }

std::vector<std::string> frmnew_item::cells(const Pending& item) {
    const auto quantity = [](const std::optional<rt::Currency>& v) {
        return (v ? rt::shown_text(*v) : std::string()) + "     ";
    };
    const auto money = [](const std::optional<rt::Currency>& v) {
        return (v ? rt::shown_number(*v, "###,###.00") : std::string()) + " ";
    };
    return {"  " + item.code, "  " + item.name, quantity(item.rol), quantity(item.ro), money(item.cost),
            money(item.sell)};
}

const frmnew_item::Pending* frmnew_item::in_step(const ui::ListItem& row) const {
    const auto item = pending_.find(rt::trim(row.Text()));
    if (item == pending_.end()) return nullptr;
    const std::vector<std::string> shown = cells(item->second);
    if (row.Text() != shown[0]) return nullptr;
    for (int c = 1; c <= 5; ++c)
        if (row.SubItem(c) != shown[std::size_t(c)]) return nullptr;
    return &item->second;
}

void frmnew_item::clear_pending() {
    lvnew_item.Clear();
    pending_.clear();
}

void frmnew_item::cmdcancel_Click() {
    clear_pending();
    labcount.setCaption("0");
    propose_code();
}

// ---- save -----------------------------------------------------------------------

// Every pending row becomes one `new_item1` and one `stock1` row, top to
// bottom, all in one transaction: a failure writes none of them and keeps the
// pending list as it was.
void frmnew_item::cmdsave_Click() {
    if (!permitted(save_right())) return;
    if (labcount.Caption().empty()) {
        lvnew_item.setBackColor(ui::vbRed);
        return;
    }
    if (ui::refused_entry(*this)) return;
    // Every pending row is handed over as its item's values; a row that does
    // not show what its item holds is selected, the list turns red and
    // nothing is written.
    std::vector<master_posting::NewItem> rows;
    const auto plain = [](const std::optional<rt::Currency>& v) { return v ? v->text() : std::string(); };
    const auto rate = [](const std::optional<rt::Currency>& v) {
        return v ? rt::trim(rt::format_number(*v, "#.00")) : std::string();
    };
    for (int i = 1; i <= lvnew_item.Count(); ++i) {
        ui::ListItem row = lvnew_item.Item(i);
        const Pending* item = in_step(row);
        if (!item) {
            row.setSelected(true);
            row.EnsureVisible();
            lvnew_item.setBackColor(ui::vbRed);
            return;
        }
        rows.push_back({rt::trim(item->code), rt::trim(item->name), plain(item->rol), plain(item->ro),
                        rate(item->cost), rate(item->sell)});
    }
    // the date the window shows (kept beside its label) and the clock now
    const master_posting::SaveStamp stamp{rt::trim(session::current().user()),
                                          rt::format_date(shown_day_, "yyyy/mm/dd"),
                                          rt::format_time(rt::now().time, "hh:mm:ss")};
    const auto saved = master_posting::save_items(database::conn(), rows, stamp);

    clear_pending();
    labcount.setCaption("0");
    if (!labset.Caption().empty()) {
        // The row being edited is saved as it stood; the edit ends.
        txtitem_code.setText(labset.Caption());
        labset.setCaption("");
        editing_ = {};
        lvnew_item.setEnabled(true);
        cmdcancel.setEnabled(true);
    }
    displysub();
    if (lvitem.Count() > 5) {  // the count labcount1 shows
        ui::ListItem last = lvitem.Item(lvitem.Count());
        last.setSelected(true);
        last.EnsureVisible();
    }
    off_after_save_ = true;
    cmdsave.setEnabled(false);
    refresh_code();
    const std::string moved = master_posting::moved_codes(doc_number::Kind::StockItem, saved);
    if (!moved.empty()) ui::msgbox(moved, ui::OkOnly + ui::Exclamation, "Saved");
}

// ---- exit, the opener buttons, restore, clock -----------------------------------

void frmnew_item::cmdexit_Click() {
    if (lvnew_item.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::No)
        return;
    enable_main();
    Unload();
}

void frmnew_item::open_item_search() {
    masters::open_lookup(*this, "frmitem_search", "labcheck", "5", "Item Search");
}

void frmnew_item::cmditem_history_Click() {
    if (!ui::form_registered("frmitem_histery")) {
        ui::msgbox("Item History is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    ui::Form& history = ui::form_by_name("frmitem_histery");
    if (auto* code = dynamic_cast<ui::Label*>(history.control("labcha1"))) code->setCaption("2");
    history.Show(ui::vbModal);
}

void frmnew_item::cmdtra_Click() {
    undim_main();
    set_alpha(*this, win_alpha);
}

// The clock; after another till saved, the code proposed is read again.
void frmnew_item::time1_Timer() {
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    if (other_saves_.since_last_ask(database::conn())) refresh_code();
}

#include "form/settings/setting_nonitem.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/common/masters_common.h"
#include "form/domain/master_rows.h"
#include "form/domain/refusal.h"
#include "form/domain/session.h"
#include "form/domain/settings_posting.h"
#include "platform/db/stored_figures.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/number_rule.h"
#include "platform/ui/number_box.h"

namespace {

constexpr int kEnter = 13;

// Digits, the point, Backspace, Tab and Enter pass; every other key is
// discarded.
void digits_and_point(int& key_ascii) {
    const bool pass = (key_ascii >= '0' && key_ascii <= '9') || key_ascii == '.' || key_ascii == 8 ||
                      key_ascii == 9 || key_ascii == kEnter;
    if (!pass) key_ascii = 0;
}

// A stored price as the boxes and the saved list show it.
std::string price_text(const db::Value& v) {
    if (v.is_null()) return "";
    if (v.kind() == db::Value::Kind::Text) return v.raw();
    // a number by the one reader of stored figures, exactly; one it cannot
    // read (an infinity) as stored, as a text is
    const auto f = db::known_figure(v);
    return f ? rt::shown_number(*f, "0.00") : v.raw();
}

// A code the tab accepts: a number above 0 and at most 100.
bool code_in_range(double code) { return code > 0 && code <= 100; }

void highlight(ui::ListView& list, int index) {
    ui::ListItem it = list.Item(index);
    list.setSelectedItem(it);
    it.EnsureVisible();
}

// The row of a list whose code is exactly `code` (0 when none).
int row_of(const ui::ListView& list, const std::string& code) {
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Item(i).Text() == code) return i;
    return 0;
}

}  // namespace

SettingNonItemTab::SettingNonItemTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageNonItem) {
    LVNON_ITEM.Move(750, 500, 10000, 3800);
    lvnon_item1.Move(750, 4500, 10000, 2300);
    for (ui::ListView* list : {&LVNON_ITEM, &lvnon_item1}) {
        list->setGridLines(true);
        show_columns(*list);
    }
    for (ui::Control* c : {static_cast<ui::Control*>(&labitem_code), static_cast<ui::Control*>(&labitem),
                           static_cast<ui::Control*>(&labcose_price), static_cast<ui::Control*>(&labsell_price)})
        c->setHeight(300);
    // placed by layout()
    labcu1.setLook(ui::Look{}.right());
    labcu2.setLook(ui::Look{}.centred());
    labcurrent_counter.setLook(ui::look::Caption);
    labnew_counter1.setLook(ui::look::Caption);
    cmdsave_non.Move(5280, 8500, 1695, 495);
    cmdcancel.Move(7475, 8500, 1695, 495);
    txtcost_price.setNumberKind(rt::NumberKind::Money);
    txtsell_price.setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(txtcost_price, "Cost Price");
    ui::setFigureName(txtsell_price, "Sell Price");
    PB.setMin(0);
    PB.setMax(100);
    layout();

    txtitem_code.on_KeyPress(this, &SettingNonItemTab::txtitem_code_KeyPress);
    txtitem_code.on_Change(this, &SettingNonItemTab::txtitem_code_Change);
    txtitem_code.on_GotFocus(this, &SettingNonItemTab::txtitem_code_GotFocus);
    txtitem_code.on_LostFocus(this, &SettingNonItemTab::txtitem_code_LostFocus);
    txtitem.on_KeyPress(this, &SettingNonItemTab::txtitem_KeyPress);
    txtitem.on_Change(this, &SettingNonItemTab::txtitem_Change);
    txtitem.on_GotFocus(this, &SettingNonItemTab::txtitem_GotFocus);
    txtcost_price.on_KeyPress(this, &SettingNonItemTab::txtcost_price_KeyPress);
    txtcost_price.on_GotFocus(this, &SettingNonItemTab::txtcost_price_GotFocus);
    txtcost_price.on_LostFocus(this, &SettingNonItemTab::txtcost_price_LostFocus);
    txtsell_price.on_KeyPress(this, &SettingNonItemTab::txtsell_price_KeyPress);
    txtsell_price.on_GotFocus(this, &SettingNonItemTab::txtsell_price_GotFocus);
    txtsell_price.on_LostFocus(this, &SettingNonItemTab::txtsell_price_LostFocus);
    cmdsave_non.on_Click(this, &SettingNonItemTab::cmdsave_non_Click);
    cmdcancel.on_Click(this, &SettingNonItemTab::cmdcancel_Click);
    LVNON_ITEM.on_DblClick(this, &SettingNonItemTab::LVNON_ITEM_DblClick);
    LVNON_ITEM.on_KeyDown(this, &SettingNonItemTab::LVNON_ITEM_KeyDown);
    labcu1.on_Change(this, &SettingNonItemTab::labcu1_Change);
}

void SettingNonItemTab::show_columns(ui::ListView& list) {
    list.ClearColumns();
    list.AddColumn("Item Code");
    list.AddColumn("Item Name");
    list.AddColumn("Cost Price", 1440, ui::lvwColumnRight);
    list.AddColumn("Sell Price", 1440, ui::lvwColumnRight);
}

// The saved items, their count (the bar follows) and, when there are any,
// the code after the last one proposed.
void SettingNonItemTab::load() {
    txtcost_price.setText(rt::as_shown("0.00"));
    txtsell_price.setText(rt::as_shown("0.00"));
    fnon();
    labcu1.setCaption(std::to_string(LVNON_ITEM.Count()));
    if (LVNON_ITEM.Count() != 0) {
        highlight(LVNON_ITEM, LVNON_ITEM.Count());
        propose_next_code(LVNON_ITEM);
    }
}

// The page is laid out afresh from the window's width each time it is
// chosen, and the code box takes the focus.
void SettingNonItemTab::tab_chosen() {
    layout();
    txtitem_code.SetFocus();
}

void SettingNonItemTab::layout() {
    LVNON_ITEM.setWidth(frame_.Width() >= 15500 ? 11500 : 10000);
    LVNON_ITEM.setLeft(frame_.Left() + 750);
    lvnon_item1.setLeft(LVNON_ITEM.Left());
    lvnon_item1.setWidth(LVNON_ITEM.Width());
    for (ui::ListView* list : {&LVNON_ITEM, &lvnon_item1}) {
        const float w = list->Width();
        list->setColumnWidth(1, w / 6);
        list->setColumnWidth(2, w / 6 * 3 - 400);
        list->setColumnWidth(3, w / 6);
        list->setColumnWidth(4, w / 6);
    }

    const float col1 = LVNON_ITEM.ColumnWidth(1), col2 = LVNON_ITEM.ColumnWidth(2);
    for (ui::Control* c : {static_cast<ui::Control*>(&labitem_code), static_cast<ui::Control*>(&labcose_price),
                           static_cast<ui::Control*>(&labsell_price), static_cast<ui::Control*>(&txtitem_code),
                           static_cast<ui::Control*>(&txtcost_price), static_cast<ui::Control*>(&txtsell_price)})
        c->setWidth(col1);
    labitem.setWidth(col2);
    txtitem.setWidth(col2);

    labitem_code.setLeft(lvnon_item1.Left());
    labitem.setLeft(labitem_code.Left() + labitem_code.Width());
    labcose_price.setLeft(labitem.Left() + labitem.Width());
    labsell_price.setLeft(labcose_price.Left() + labcose_price.Width());
    txtitem_code.setLeft(labitem_code.Left());
    txtitem.setLeft(labitem.Left());
    txtcost_price.setLeft(labcose_price.Left());
    txtsell_price.setLeft(labsell_price.Left());

    labitem_code.setTop(lvnon_item1.Top() + lvnon_item1.Height());
    labitem.setTop(labitem_code.Top());
    labcose_price.setTop(labitem_code.Top());
    labsell_price.setTop(labitem_code.Top());
    txtitem_code.setTop(labitem_code.Top() + labitem_code.Height());
    txtitem.setTop(txtitem_code.Top());
    txtcost_price.setTop(txtitem_code.Top());
    txtsell_price.setTop(txtitem_code.Top());

    const float block_left = LVNON_ITEM.Left() + LVNON_ITEM.Width() + 200;
    for (ui::Control* c : {static_cast<ui::Control*>(&labcurrent_counter), static_cast<ui::Control*>(&labcu1),
                           static_cast<ui::Control*>(&PB), static_cast<ui::Control*>(&labnew_counter),
                           static_cast<ui::Control*>(&labnew_counter1)})
        c->setLeft(block_left);
    labcurrent_counter.setTop(LVNON_ITEM.Top() + 500);
    const float cu_top = labcurrent_counter.Top() + labcurrent_counter.Height() + 100;
    labcu1.setTop(cu_top);
    labcu2.setTop(cu_top);
    labcu3.setTop(cu_top);
    PB.setTop(labcu1.Top() + labcu1.Height());
    labnew_counter1.setTop(lvnon_item1.Top());
    labnew_counter.setTop(labnew_counter1.Top() + labnew_counter1.Height());

    const float block_width = frame_.sstab.Width() - LVNON_ITEM.Width() - 1150;
    for (ui::Control* c : {static_cast<ui::Control*>(&labcurrent_counter), static_cast<ui::Control*>(&PB),
                           static_cast<ui::Control*>(&labnew_counter), static_cast<ui::Control*>(&labnew_counter1)})
        c->setWidth(block_width);
    labcu1.setWidth(PB.Width() * 0.4f);
    labcu2.setWidth(PB.Width() * 0.2f);
    labcu3.setWidth(PB.Width() * 0.4f);
    labcu1.setLeft(PB.Left());
    labcu2.setLeft(labcu1.Left() + labcu1.Width());
    labcu3.setLeft(labcu2.Left() + labcu2.Width());
}

void SettingNonItemTab::place_buttons(const SaveButtonRow& row) {
    cmdsave_non.Move(row.left, row.top);
    cmdcancel.Move(row.cancel_left, row.top);
}

// ---- the entry row ----------------------------------------------------------

// Enter: an empty code goes on to the save button; a code already pending
// is refused ("Before Enter"); then the name box.
void SettingNonItemTab::txtitem_code_KeyPress(int& key_ascii) {
    digits_and_point(key_ascii);
    if (key_ascii != kEnter) return;
    key_ascii = 0;
    const std::string code = txtitem_code.Text();
    if (code.empty()) {
        cmdsave_non.SetFocus();
        return;
    }
    if (int row = row_of(lvnon_item1, code)) {
        highlight(lvnon_item1, row);
        ui::msgbox("Before Enter", ui::OkOnly + ui::Exclamation, "Message");
        txtitem_code.setText("");
    }
    txtitem.SetFocus();
}

void SettingNonItemTab::txtitem_code_Change() {
    entry_shown_.reset();
    txtitem_code.setBackColor(ui::vbWhite);
    txtitem.setText("");
    txtcost_price.setText(rt::as_shown("0.00"));
    txtsell_price.setText(rt::as_shown("0.00"));
}

void SettingNonItemTab::txtitem_code_GotFocus() { sel_text(txtitem_code); }

// Leaving the code box: a code outside 0 (exclusive) to 100 is refused ("Not
// Valued"); a saved code loads its item for an edit, a new one goes on to
// the name box. A code that is no number is an error and stays in the box.
void SettingNonItemTab::txtitem_code_LostFocus() {
    const std::string code = txtitem_code.Text();
    if (code.empty()) return;
    if (!code_in_range(rt::cdbl(code))) {
        ui::msgbox("Not Valued", ui::OkOnly + ui::Exclamation, "Message");
        txtitem_code.setText("");
        txtitem_code.SetFocus();
        return;
    }
    if (!load_entry(code)) {
        txtitem.SetFocus();
        return;
    }
    if (int row = row_of(LVNON_ITEM, code)) highlight(LVNON_ITEM, row);
}

bool SettingNonItemTab::load_entry(const std::string& code) {
    const auto item = master_rows::non_item_by_code(database::conn(), code);
    if (!item) return false;
    txtitem.setText(item->name);
    txtcost_price.setText(price_text(item->cost_price));
    txtsell_price.setText(price_text(item->sell_price));
    // as stored, as the rows are compared
    entry_shown_ = settings_posting::read_non_item(database::conn(), code);
    return true;
}

void SettingNonItemTab::txtitem_KeyPress(int& key_ascii) {
    if (key_ascii != kEnter) return;
    key_ascii = 0;
    txtcost_price.SetFocus();
}

void SettingNonItemTab::txtitem_Change() { txtitem.setBackColor(ui::vbWhite); }
void SettingNonItemTab::txtitem_GotFocus() { sel_text(txtitem); }

void SettingNonItemTab::txtcost_price_KeyPress(int& key_ascii) {
    digits_and_point(key_ascii);
    if (key_ascii != kEnter) return;
    key_ascii = 0;
    txtsell_price.SetFocus();
}

void SettingNonItemTab::txtcost_price_GotFocus() {
    if (rt::as_c(txtcost_price.Text()) == "0.00") txtcost_price.setText("");
    else sel_text(txtcost_price);
}

void SettingNonItemTab::txtcost_price_LostFocus() {
    if (txtcost_price.Text().empty()) txtcost_price.setText(rt::as_shown("0.00"));
    else masters::format_box(txtcost_price, "#.00");  // 12.5 gives 12.50, 0.5 gives .50
}

void SettingNonItemTab::txtsell_price_KeyPress(int& key_ascii) {
    digits_and_point(key_ascii);
    if (key_ascii != kEnter) return;
    key_ascii = 0;
    sell_entered();
}

void SettingNonItemTab::txtsell_price_GotFocus() {
    if (rt::as_c(txtsell_price.Text()) == "0.00") txtsell_price.setText("");
    else sel_text(txtsell_price);
}

void SettingNonItemTab::txtsell_price_LostFocus() {
    if (txtsell_price.Text().empty()) txtsell_price.setText(rt::as_shown("0.00"));
}

// Enter in the sell box: a new code is appended to the pending list and the
// code after it proposed; a saved code is edited at once (both its
// `non_item` row and its item-master rows).
void SettingNonItemTab::sell_entered() {
    if (ui::refused_entry({&txtcost_price, &txtsell_price})) return;  // a box showing a refused entry adds no item
    const std::string code = txtitem_code.Text();
    if (code.empty()) {
        txtitem_code.setBackColor(ui::vbRed);
        return;
    }
    if (txtitem.Text().empty()) {
        txtitem.setBackColor(ui::vbRed);
        return;
    }
    // Only a code and prices that are numbers reach the lists and the tables.
    if (!rt::is_numeric(code) || !code_in_range(rt::cdbl(code))) {
        ui::msgbox("Not Valued", ui::OkOnly + ui::Exclamation, "Message");
        txtitem_code.SetFocus();
        return;
    }
    // the prices read through their boxes' rule, whatever reached the boxes
    for (ui::TextBox* price : {&txtcost_price, &txtsell_price}) {
        if (!price->Text().empty() && !price->Number()) {
            ui::msgbox("Not Valued", ui::OkOnly + ui::Exclamation, "Message");
            price->SetFocus();
            return;
        }
    }
    const auto shown_price = [](ui::TextBox& box) {
        const auto v = box.Number();
        return v ? rt::shown_number(*v, "#.00") : box.Text();
    };
    // an empty price box is 0
    const auto price = [](ui::TextBox& box) { return box.Text().empty() ? rt::Currency() : *box.Number(); };
    const std::string name = txtitem.Text();
    const std::string cost = shown_price(txtcost_price);
    const std::string sell = txtsell_price.Text().empty() ? rt::as_shown("0.00") : shown_price(txtsell_price);

    const bool saved = master_rows::non_item_by_code(database::conn(), code).has_value();
    if (!saved) {
        // A code is pending once only.
        if (int row = row_of(lvnon_item1, code)) {
            highlight(lvnon_item1, row);
            ui::msgbox("Before Enter", ui::OkOnly + ui::Exclamation, "Message");
            txtitem_code.SetFocus();
            return;
        }
        const Pending item{code, name, price(txtcost_price), price(txtsell_price)};
        pending_[code] = item;
        const std::vector<std::string> shown = cells(item);
        ui::ListItem it = lvnon_item1.Add(shown[0]);
        for (int c = 1; c <= 3; ++c) it.setSubItem(c, shown[std::size_t(c)]);
        txtitem.setText("");
        txtitem_code.setText("");
        txtcost_price.setText(rt::as_shown("0.00"));
        txtsell_price.setText(rt::as_shown("0.00"));
        txtitem_code.SetFocus();
        labnew_counter.setCaption(std::to_string(lvnon_item1.Count()));
        highlight(lvnon_item1, lvnon_item1.Count());
        propose_next_code(lvnon_item1);
        return;
    }

    if (!frame_.save_allowed()) return;
    // only what was changed from what the entry row showed is written; an
    // item changed at another till since is refused and shown as it is now
    try {
        settings_posting::edit_non_item(database::conn(),
                                        entry_shown_ && entry_shown_->code == code ? entry_shown_ : std::nullopt,
                                        {code, name, rt::as_c(cost), rt::as_c(sell)});
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show_as_now();
        frame_.say_refused(refused);
        return;
    }
    txtitem.setText("");
    txtitem_code.setText("");
    txtcost_price.setText(rt::as_shown("0.00"));
    txtsell_price.setText(rt::as_shown("0.00"));
    fnon();
    propose_next_code(LVNON_ITEM);
    txtitem_code.SetFocus();
}

// The code box proposes the highlighted row's code plus 1 (6 after 5, 3.5
// after 2.5, 101 after 100).
void SettingNonItemTab::propose_next_code(const ui::ListView& list) {
    ui::ListItem it = list.SelectedItem();
    if (!it || !rt::is_numeric(it.Text())) return;
    txtitem_code.setText(rt::num_text(rt::cdbl(it.Text()) + 1));
    if (txtitem_code.HasFocus()) sel_text(txtitem_code);
}

// ---- buttons and the saved list ---------------------------------------------

// Writes every pending item into `non_item` and `new_item1`, all or none; a
// code saved meanwhile is updated rather than written twice.
void SettingNonItemTab::cmdsave_non_Click() {
    if (ui::refused_entry({&txtcost_price, &txtsell_price})) return;
    if (lvnon_item1.Count() != 0) {
        // every pending row is handed over as its item's values: a row that
        // does not show what its item holds is selected, the list turns red
        // and nothing is written
        std::vector<settings_posting::NonItem> pending;
        for (int i = 1; i <= lvnon_item1.Count(); ++i) {
            const Pending* item = in_step(lvnon_item1.Item(i));
            if (!item) {
                highlight(lvnon_item1, i);
                lvnon_item1.setBackColor(ui::vbRed);
                return;
            }
            pending.push_back({item->code, item->name, item->cost.text(), item->sell.text()});
        }
        if (!frame_.save_allowed()) return;
        const rt::DateTime at = rt::now();
        try {
            settings_posting::save_non_items(database::conn(), pending,
                                             {session::current().user(), rt::format_date(at.date, "yyyy/mm/dd"),
                                              rt::format_time(at.time, "hh:mm:ss")});
        } catch (const refusal::SaveRefused& refused) {
            if (refused.kind != refusal::RefusalKind::Changed) throw;
            show_as_now();
            frame_.say_refused(refused);
            return;
        }
        clear_pending();
        fnon();
        labcu1.setCaption(std::to_string(LVNON_ITEM.Count()));
        labnew_counter.setCaption(std::to_string(lvnon_item1.Count()));
        frame_.say_saved();
    }
    if (LVNON_ITEM.Count() == 0) return;
    highlight(LVNON_ITEM, LVNON_ITEM.Count());
    propose_next_code(LVNON_ITEM);
}

void SettingNonItemTab::show_as_now() {
    fnon();
    labcu1.setCaption(std::to_string(LVNON_ITEM.Count()));
    for (int i = lvnon_item1.Count(); i >= 1; --i) {
        const std::string code = lvnon_item1.Item(i).Text();
        if (!row_of(LVNON_ITEM, code)) continue;
        lvnon_item1.Remove(i);
        pending_.erase(code);
    }
    labnew_counter.setCaption(std::to_string(lvnon_item1.Count()));
    // the entry row: the item of its code as it is now; one it showed that
    // was taken off the list empties it, a new code's entry stays
    const std::string code = txtitem_code.Text();
    const bool showed_item = entry_shown_.has_value();
    if (code.empty() || !rt::is_numeric(code)) return;
    if (!load_entry(code) && showed_item) txtitem_code.setText("");
}

std::vector<std::string> SettingNonItemTab::cells(const Pending& item) {
    // the prices as the saved list shows them
    return {item.code, item.name, rt::shown_number(item.cost, "0.00"), rt::shown_number(item.sell, "0.00")};
}

const SettingNonItemTab::Pending* SettingNonItemTab::in_step(const ui::ListItem& row) const {
    const auto item = pending_.find(row.Text());
    if (item == pending_.end()) return nullptr;
    const std::vector<std::string> shown = cells(item->second);
    for (int c = 1; c <= 3; ++c)
        if (row.SubItem(c) != shown[std::size_t(c)]) return nullptr;
    return &item->second;
}

void SettingNonItemTab::clear_pending() {
    lvnon_item1.Clear();
    pending_.clear();
}

void SettingNonItemTab::cmdcancel_Click() {
    clear_pending();
    labnew_counter.setCaption("0");
}

// The highlighted saved item into the entry row, for an edit.
void SettingNonItemTab::LVNON_ITEM_DblClick() {
    const ui::ListItem it = LVNON_ITEM.SelectedItem();
    if (!it) return;
    const std::string code = it.Text();
    if (!settings_posting::read_non_item(database::conn(), code)) return;
    txtitem_code.setText(code);
    load_entry(code);
}

// Delete removes the highlighted saved item from `non_item` after a
// question; its item-master rows stay.
void SettingNonItemTab::LVNON_ITEM_KeyDown(int& key_code, int) {
    if (key_code != ui::vbKeyDelete) return;
    const ui::ListItem it = LVNON_ITEM.SelectedItem();
    if (!it) return;
    const std::string code = it.Text();
    if (!frame_.save_allowed()) return;
    if (ui::msgbox("Are You Sure You Want to Delete The Item Code  '" + code + "'",
                   ui::YesNo + ui::Exclamation, "Delete Message") != ui::Yes)
        return;
    // the item as the list shows it: one changed at another till since is
    // not deleted, and the list shows it as it is now
    try {
        const auto shown = listed_.find(code);
        if (shown == listed_.end()) return;
        settings_posting::delete_non_item(database::conn(), shown->second);
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        show_as_now();
        frame_.say_refused(refused);
        return;
    }
    fnon();
    labcu1.setCaption(std::to_string(LVNON_ITEM.Count()));
}

void SettingNonItemTab::fnon() {
    try {
        const auto items = master_rows::non_items(database::conn());
        LVNON_ITEM.Clear();
        listed_.clear();
        for (const master_rows::NonItem& item : items) {
            listed_[item.code] = {item.code, item.name, item.cost_price.raw(), item.sell_price.raw()};
            ui::ListItem it = LVNON_ITEM.Add(item.code);
            it.setSubItem(1, item.name);
            it.setSubItem(2, price_text(item.cost_price));
            it.setSubItem(3, price_text(item.sell_price));
        }
        if (LVNON_ITEM.Count() != 0) highlight(LVNON_ITEM, LVNON_ITEM.Count());
    } catch (const rt::Error& e) {
        show_error(e);
    }
}

// The bar shows the number of saved items, up to its end at 100: the
// count the caption shows, taken from the list, never read back from it.
void SettingNonItemTab::labcu1_Change() {
    const float n = static_cast<float>(LVNON_ITEM.Count());
    PB.setValue(std::clamp(n, PB.Min(), PB.Max()));
}

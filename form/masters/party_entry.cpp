#include "form/masters/party_entry.h"

#include <algorithm>

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/masters/masters_common.h"
#include "platform/rt/number_rule.h"

namespace masters {

void PartyEntry::name_KeyPress(int& key_ascii) {
    if (key_ascii != 13) return;
    key_ascii = 0;
    if (!trim(name.Text()).empty()) address.SetFocus();
    else if (save.Enabled()) save.SetFocus();
    else exit.SetFocus();
}

void PartyEntry::telephone_KeyPress(int& key_ascii) {
    if (trim(name.Text()).empty()) {
        name.setBackColor(ui::vbRed);
        return;
    }
    if (key_ascii != 13) return;
    key_ascii = 0;
    const bool edit = editing();
    ui::ListItem row = edit ? pending.SelectedItem() : pending.Add(code.Text());
    if (!row) return;
    row.setText(code.Text());
    row.setSubItem(1, name.Text());
    row.setSubItem(2, address.Text());
    row.setSubItem(3, city.Text());
    row.setSubItem(4, telephone.Text());
    count.setCaption(std::to_string(pending.Count()));
    if (edit) {
        code.setText(set.Caption());
        set.setCaption("");
        pending.setEnabled(true);
    } else {
        const std::string next = docno::advance(code.Text());
        ino.setCaption(next);
        code.setText(next);
    }
    cancel.setEnabled(true);
    for (ui::TextBox* b : {&name, &address, &city, &telephone}) b->setText("");
    name.SetFocus();
}

bool PartyEntry::pending_codes_ok() {
    const rt::NumberRule rule = rt::number_rule(rt::NumberKind::Code, kCodeDigits);
    for (int i = 1; i <= pending.Count(); ++i) {
        ui::ListItem row = pending.Item(i);
        if (rt::read_number(row.Text(), rule)) continue;
        row.setSelected(true);
        row.EnsureVisible();
        pending.setBackColor(ui::vbRed);
        return false;
    }
    return true;
}

void PartyEntry::pending_DblClick() {
    if (pending.Count() == 0) return;
    ui::ListItem row = pending.SelectedItem();
    if (!row) return;
    set.setCaption(code.Text());
    code.setText(row.Text());
    name.setText(row.SubItem(1));
    address.setText(row.SubItem(2));
    city.setText(row.SubItem(3));
    telephone.setText(row.SubItem(4));
    pending.setEnabled(false);
    cancel.setEnabled(false);
}

void PartyEntry::cancel_Click(docno::Kind kind) {
    pending.Clear();
    count.setCaption("0");
    auto rs = conn().read(docno::info(kind).newest_query);
    const std::string newest = rs.field(docno::info(kind).code_column).text_or();  // no row: 3021
    rs.close();
    code.setText(docno::successor(newest));
}

void PartyEntry::saved() {
    pending.Clear();
    count.setCaption("0");
    if (editing()) {
        code.setText(set.Caption());
        set.setCaption("");
        pending.setEnabled(true);
        cancel.setEnabled(true);
    }
}

void PartyEntry::select_last_stored() {
    if (stored.Count() == 0) return;
    ui::ListItem last = stored.Item(stored.Count());
    last.setSelected(true);
    last.EnsureVisible();
}

void PartyEntry::propose(docno::Kind kind, ui::Label& sno) {
    const auto start = docno::start_number(conn(), kind);
    sno.setCaption(start.value_or(""));
    const auto newest = docno::newest_code(conn(), kind);
    ino.setCaption(newest.value_or(""));
    code.setText(docno::propose(start.value_or(docno::info(kind).fallback), newest));
}

std::vector<PartyEntry::Row> PartyEntry::rows() const {
    std::vector<Row> out;
    for (int i = 1; i <= pending.Count(); ++i) {
        ui::ListItem r = pending.Item(i);
        out.push_back({r.Text(), r.SubItem(1), r.SubItem(2), r.SubItem(3), r.SubItem(4)});
    }
    return out;
}

float PartyEntry::button_row_top(float window_height) { return window_height - 200 - 735 - 400; }

void PartyEntry::layout(const Layout& l) {
    auto& m = frmmen();
    form.Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float SW = form.ScaleWidth(), SH = form.ScaleHeight();
    const float bw = 1455, bh = 735;
    exit.Move(SW - 200 - bw, button_row_top(SH), bw, bh);
    cancel.Move(exit.Left() - 100 - bw, exit.Top(), bw, bh);
    const float img_w = exit.Width() + cancel.Width() + 50;
    l.title.Move(200, 200, SW - 500 - img_w, 495);
    l.picture.Move(SW - 200 - img_w, 200, img_w, 1300);
    const float W = l.title.Width();
    save.Move(l.title.Left() + W - bw, exit.Top(), bw, bh);
    l.search->Move(l.title.Left(), exit.Top(), bw, bh);
    const float gap_left = l.search->Left() + l.search->Width();
    l.history->Move(gap_left + (save.Left() - gap_left - bw) / 2, exit.Top(), bw, bh);

    const float row = l.title.Top() + l.title.Height() + 100;
    l.date1->Move(l.title.Left(), row, 900, 400);
    l.date->Move(l.date1->Left() + l.date1->Width() + 50, row, 2300, 400);
    l.time->Move(l.title.Left() + W - 1900, row, 1900, 400);
    l.time1->Move(l.time->Left() - 900 - 50, row, 900, 400);

    const float box_h = 495, cap_h = 400;
    const float box_top = exit.Top() - 100 - box_h;
    const float cap_top = box_top - cap_h;
    float cols[5];
    for (int i = 0; i < 5; ++i) cols[i] = std::max(300.0f, W * l.column_widths[i] / 7 + l.column_offsets[i]);
    float left = l.title.Left();
    for (int i = 0; i < 5; ++i) {
        l.boxes[i]->Move(left, box_top, cols[i], box_h);
        l.headings[i]->Move(left, cap_top, cols[i], cap_h);
        left += cols[i];
    }
    const bool narrow = form.Width() < 15700;
    for (ui::Label* h : l.headings) h->setFontSize(narrow ? 14 : 15.75f);
    if (narrow) l.headings[4]->setCaption("T  No");

    const float top = l.date1->Top() + l.date1->Height();
    const float list_h = std::max(0.0f, (cap_top - top - 300) / 2);
    stored.Move(l.title.Left(), top + 100, W, list_h);
    pending.Move(l.title.Left(), cap_top - 100 - list_h, W, list_h);
    for (int c = 1; c <= 5; ++c) {
        stored.setColumnWidth(c, cols[c - 1]);
        pending.setColumnWidth(c, cols[c - 1]);
    }
    l.stored_caption->Move(l.picture.Left(), pending.Top(), img_w, 400);
    l.stored_count->Move(l.picture.Left(), l.stored_caption->Top() + 400, img_w, 500);
    l.pending_caption->Move(l.picture.Left(), l.stored_count->Top() + 500 + 300, img_w, 400);
    l.pending_count->Move(l.picture.Left(), l.pending_caption->Top() + 400, img_w, 500);
}

}  // namespace masters

/*
 * Lays out and wires the controls that the history windows have in common, working on references
 * to the window's own controls and keeping no state. The order matters: set_up gives the exit
 * button its size, place uses that size to put the button in its corner and sets the title row,
 * and place_frame_and_list measures from both. The supplier and customer helpers connect the code
 * and name boxes to the listing that the window passes in.
 */
#include "form/common/history_window.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/master_rows.h"

namespace history_window {

void set_up(const Parts& p, float width, float height, float points) {
    p.window.Move(0, 0, width, height);
    p.shop.setLook(ui::look::Heading.sized(points));
    p.shop.setOneLine(true);  // a long name whole on its one line, smaller, never wrapped and cut
    p.subject.setLook(ui::look::Heading.sized(points).right());
    p.list.setFullRowSelect(true);
    p.list.setGridLines(true);
    p.exit.Move(0, 0, 1458, 755);
    p.exit.setToolTipText("Exit");
    // The handler keeps the form's address and not `p`, because a Parts may be a temporary that is
    // gone by the time of the click.
    ui::Form* window = &p.window;
    p.exit.on_Click([window] { window->Unload(); });
}

void set_up_purchases(const Parts& p, ui::Image& left, ui::Image& right, ui::Frame& frame, float frame_width,
                      std::initializer_list<Field> fields) {
    set_up(p, 15360, 11000, 16);
    // A starting size only: pictures() later gives the first image the size of the list's pictures
    // and hides the second.
    for (ui::Image* i : {&left, &right}) i->Move(0, 0, 1000, 495);
    frame.Move(200, 9000, frame_width, 1100);
    place_fields({.left = 120, .gap = 120, .caption_top = 250,
                  .caption_height = 300, .box_top = 560, .box_height = 400}, fields);
}

Size place(const Parts& p, float title_less, float gap) {
    ui::Form& m = main_window();
    p.window.Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = p.window.Width(), H = p.window.Height();
    p.shop.Move(200, 200, W / 2 - title_less, 495);
    p.subject.Move(p.shop.Left() + p.shop.Width() + gap, 200, p.shop.Width(), 495);
    // The button's own size is taken off, so it must have been set before. With W = 15360 and a
    // button 1458 wide, its left edge comes to 13702.
    p.exit.Move(W - p.exit.Width() - 200, H - p.exit.Height() - 200);
    p.exit.setPicture(button_pictures().ListImages("exitb"));
    return {W, H};
}

void place_frame_and_list(const Parts& p, ui::Frame& frame, Size size, Bottom bottom) {
    // With the button's left edge at 13702 the frame may be at most 13302 wide. The frame is only
    // ever narrowed, and since its present width is the starting point, it does not widen again on
    // a later call.
    const float width = bottom.clear_of_exit ? std::min(p.exit.Left() - 400, frame.Width()) : frame.Width();
    frame.Move(p.shop.Left(), size.H - frame.Height() - bottom.frame_gap, width, frame.Height());
    const float top = p.shop.Top() + p.shop.Height() + 300;
    // Uses the frame's new top, so the frame moves first. With H = 10500, a frame 1100 high and
    // kPurchases, the frame stands at 9200 and the list runs from 995 for 9200 - 100 - 995 = 8105.
    // In a low window the difference can turn negative; list_min is then the height.
    p.list.Move(p.shop.Left(), top, size.W - 400, std::max(bottom.list_min, frame.Top() - bottom.list_gap - top));
}

void pictures(ui::Image& first, ui::Image& second, const char* key) {
    // once, at the image list's own size, so that its lettering reads
    first.setStretch(false);
    first.setPicture(button_pictures().ListImages(key));
    // The image list counts in pixels and Move in twips, hence the factor.
    first.Move(first.Left(), first.Top(), float(button_pictures().ImageWidth()) * ui::TwipsPerPixel,
               float(button_pictures().ImageHeight()) * ui::TwipsPerPixel);
    second.setVisible(false);
}

void place_fields(const FieldRow& row, std::initializer_list<Field> fields) {
    float left = row.left;
    for (const Field& f : fields) {
        f.caption->Move(left, row.caption_top, f.width, row.caption_height);
        f.box->Move(left, row.box_top, f.width, row.box_height);
        // Starting at 120 with a gap of 120, a first field 2000 wide puts the second at 2240.
        left += f.width + row.gap;
    }
}

void colour(ui::Form& window, ui::Frame& frame, ui::ListView& list, std::initializer_list<ui::Control*> captions,
            std::initializer_list<ui::Control*> boxes, int box) {
    window.setBackColor(ui::RGB(157, 183, 249));
    // Read back from the window, so that frame and window match if the colour above is changed.
    frame.setBackColor(window.BackColor());
    list.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Control* c : captions) c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : boxes) c->setBackColor(box);
}

// Year first and with leading zeros, so that days compared as text fall in date order:
// "2026/03/05" comes before "2026/11/01".
std::string day(const ui::DTPicker& picker) { return rt::format_date(picker.date(), "yyyy/mm/dd"); }

void number_filter(ui::TextBox& box) { box.setNumberKind(rt::NumberKind::Code, 14); }

void show_last(ui::ListView& list) {
    if (list.Count() == 0) return;
    // Items count from 1, so the count is also the last row's index; an empty list has no such row
    // and has returned above.
    ui::ListItem last = list.Item(list.Count());
    last.setSelected(true);
    last.EnsureVisible();
}

namespace {
// A supplier picked by code (`by_code`) or by name: the other box gets its
// name or code; false when there is no such supplier.
bool supplier_picked(ui::ComboBox& code, ui::ComboBox& name, bool by_code) {
    const auto supplier = by_code ? master_rows::supplier_by_code(database::conn(), code.Text())
                                  : master_rows::supplier_by_name(database::conn(), name.Text());
    if (!supplier) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return false;
    }
    if (by_code) name.setText(supplier->name);
    else code.setText(supplier->code);
    return true;
}
}  // namespace

// The handlers keep their own copies of `list` but refer to the two boxes, which must live as long
// as the handlers do. Enter in the code box runs `list` straight away with no lookup, so `list`
// has to cope with a code no supplier has; a pick is looked up first.
void supplier_boxes(ui::ComboBox& code, ui::ComboBox& name, std::function<void()> list) {
    code.on_KeyPress([list](int& key_ascii) {
        if (key_ascii == ui::vbKeyReturn) list();
    });
    code.on_Click([&code, &name, list] {
        if (supplier_picked(code, name, true)) list();
    });
    name.on_Click([&code, &name, list] {
        if (supplier_picked(code, name, false)) list();
    });
}

void fill_suppliers(ui::ComboBox& code, ui::ComboBox& name) {
    // Code and name are added in the same pass, so equal positions in the two boxes mean the same
    // supplier. The boxes are not emptied first: a second call adds the rows again.
    for (const master_rows::Party& s : master_rows::suppliers(database::conn())) {
        code.AddItem(s.code);
        name.AddItem(s.name);
    }
}

void customer_boxes(ui::ComboBox& code, ui::ComboBox& name, std::function<void()> by_code,
                    std::function<void()> by_name) {
    // Unlike the supplier boxes, nothing is looked up here and neither box fills the other; that
    // is left to the two callbacks.
    for (auto [box, chosen] : {std::pair{&code, by_code}, std::pair{&name, by_name}}) {
        box->on_Click(chosen);
        // The pair lives for one pass of the loop, so the handler takes its own copy of the
        // callback.
        box->on_KeyPress([choose = chosen](int& k) {
            if (k == ui::vbKeyReturn) choose();
        });
    }
}

void fill_customers(ui::ComboBox& code, ui::ComboBox& name) {
    for (const master_rows::Party& c : master_rows::customers(database::conn())) {
        code.AddItem(c.code);
        name.AddItem(c.name);
    }
}

}  // namespace history_window

/*
 * Lists one item's stock movements and lets the user pick the item by typing its code or through
 * the item search window. Both Enter in the code box and leaving it run build, which checks the
 * code, shows the item's name and refills the list; its flag tells the two apart. The column table
 * drives the list's headers, widths and cell sources, so the constructor, Form_Load and build must
 * agree on its order. Opening the search changes how the windows look, and cmdcha_Click puts that
 * back.
 */
#include "form/stock/frmitem_histery.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/common/lookup.h"
#include "form/common/masters_common.h"
#include "form/domain/item_movements.h"
#include "form/domain/master_rows.h"
#include "platform/rt/shown.h"
#include "platform/db/connection.h"

TAVRIN_FORM_DEFINE(frmitem_histery)

namespace {

struct HistoryColumn {
    const char* header;
    int align;
    // Twelve columns share eleven parts because the hidden one takes none. In a list 14960 wide a
    // part is 1360, so Date gets 1310 and Time 1380.
    float plus;  // width: W / 11 + plus (the sort key is hidden)
    int source;  // the movement line's column
};
// A row's place here is its column in the list, while source picks the field of the movement line,
// so the two orders may differ. Date has to stay first: build takes the row's own text from it and
// fills sub-items from index 1 on.
const HistoryColumn history_columns[12] = {
    {"Date", ui::lvwColumnLeft, -50, item_movements::Date},
    {"Time", ui::lvwColumnRight, 20, item_movements::Time},
    {"Sales Inv ", ui::lvwColumnCenter, -100, item_movements::SalesInv},
    {"Sales Rtn", ui::lvwColumnCenter, -100, item_movements::SalesRtn},
    {"Pur Suply", ui::lvwColumnCenter, -100, item_movements::PurSup},
    {"Pur Rtn ", ui::lvwColumnCenter, -100, item_movements::PurRtn},
    {"Sales Qty", ui::lvwColumnRight, -100, item_movements::SellQty},
    {"sort", ui::lvwColumnCenter, 0, item_movements::Key},
    {"Sales Rtn Qty", ui::lvwColumnRight, 180, item_movements::SalesRtnQty},
    {"Pur Sup Qty", ui::lvwColumnRight, 100, item_movements::PurSupQty},
    {"Pur Rtn Qty", ui::lvwColumnRight, 0, item_movements::PurRtnQty},
    {"Bal SIH Qty", ui::lvwColumnRight, 0, item_movements::BalSih},
};

// Caller codes and the windows whose cover box the item search stretches.
const char* caller_window(const std::string& code) {
    if (code == "1") return "frmitem_inventry";
    if (code == "2") return "frmnew_item";
    if (code == "3") return "frmreoder_item";
    if (code == "4") return "frmitem_trance_report";
    return nullptr;
}

}  // namespace

frmitem_histery::frmitem_histery() : Form("frmitem_histery") {
    setCaption("Item History");
    Move(0, 0, 15360, 10000);
    setBackColor(ui::RGB(157, 183, 249));
    labname.Place(200, 200, 14000, 495, ui::look::Title.on(ui::RGB(22, 52, 112)).sized(16).centred());
    for (ui::Image* i : {&img, &imgb, &imgth}) {
        i->Move(0, 0, 300, 300);
        i->setVisible(false);
    }
    lvitem.setGridLines(true);
    lvitem.setFullRowSelect(true);
    lvitem.setBackColor(ui::RGB(246, 174, 245));
    // The 1200 is provisional, as Form_Load sets the real widths; the sort key has to be 0 in both
    // places to stay hidden.
    for (const HistoryColumn& c : history_columns) lvitem.AddColumn(c.header, c.source == item_movements::Key ? 0 : 1200, c.align);
    labitem_code.Place(0, 0, 1800, 315, ui::Look{}.on(ui::RGB(246, 245, 47)));
    txtitem_code.Move(0, 0, 1800, 375);
    txtitem_code.setToolTipText("Search  F1");
    labitem.Place(0, 0, 4000, 315, ui::Look{}.on(ui::RGB(246, 245, 47)));
    labitem_name.Place(0, 0, 4000, 375, ui::Look{}.on(ui::RGB(148, 247, 162)));
    cmditem_seach.Place(0, 0, 1458, 755, ui::Look{}.on(ui::RGB(128, 255, 128)));
    cmditem_seach.setToolTipText("Item Search");
    cmdexit.Place(0, 0, 1458, 755, ui::Look{}.on(ui::vbRed));
    cmdexit.setToolTipText("Exit");
    labcha1.setVisible(false);
    cmdcha.setVisible(false);

    cmdexit.on_Click([this] { Unload(); });
    txtitem_code.on_KeyPress(this, &frmitem_histery::txtitem_code_KeyPress);
    txtitem_code.on_KeyDown(this, &frmitem_histery::txtitem_code_KeyDown);
    txtitem_code.on_LostFocus([this] { build(false); });
    cmditem_seach.on_Click(this, &frmitem_histery::cmditem_seach_Click);
    cmdcha.on_Click(this, &frmitem_histery::cmdcha_Click);
}

// The order of the moves matters: the labels and the search button are placed from the code box,
// the item name and the exit button, which must already be in position.
void frmitem_histery::Form_Load() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(200, 200, W - 400, labname.Height());
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
    txtitem_code.Move(labname.Left(), H - 200 - txtitem_code.Height());
    labitem_name.Move(txtitem_code.Left() + txtitem_code.Width() + 20, txtitem_code.Top());
    labitem_code.Move(txtitem_code.Left(), txtitem_code.Top() - labitem_code.Height());
    labitem.Move(labitem_name.Left(), labitem_name.Top() - labitem.Height());
    cmditem_seach.Move(labitem_name.Left() + labitem_name.Width() + 1000, cmdexit.Top());
    const float top = labname.Top() + labname.Height() + 300;
    // With H at 9500 and top at 995 the list is 7315 high. A very low window would make the
    // difference negative, so it stops at 0.
    lvitem.Move(labname.Left(), top, W - 400,
                std::max(0.0f, H - top - txtitem_code.Height() - labitem_code.Height() - 300 - 200));
    const float part = lvitem.Width() / 11;
    for (int i = 0; i < 12; ++i)
        lvitem.setColumnWidth(i + 1, history_columns[i].source == item_movements::Key ? 0 : part + history_columns[i].plus);
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    cmditem_seach.setPicture(button_pictures().ListImages("Item_searchb"));
}

// Every movement of the item in the code box, oldest first (a line without
// a date, as another tool leaves it, first, its date empty). Enter with an
// unknown code says so and lists nothing; leaving the box with it reports
// "no data" and changes nothing. After Enter the quantities end in five
// blanks.
void frmitem_histery::build(bool by_enter) {
    // An empty box returns before the list is cleared, so leaving it empty keeps the rows already
    // shown.
    if (txtitem_code.Text().empty()) return;
    {
        const auto item = master_rows::item_by_code(database::conn(), txtitem_code.Text());
        if (!item && by_enter) {
            ui::msgbox("Invaild Item No", ui::OkOnly + ui::Exclamation, "Message");
            txtitem_code.setText("");
        } else {
            // Raised ahead of Clear and of the name's change, which is why the earlier listing
            // survives.
            if (!item) rt::raise(rt::ErrNoCurrentRecord);  // unknown on leaving: 3021
            labitem_name.setCaption(item->name);
        }
    }
    lvitem.Clear();
    // Empty here only after Enter with an unknown code, which blanked the box above.
    if (txtitem_code.Text().empty()) return;
    const auto m = item_movements::item_history(txtitem_code.Text());
    const std::string tail = by_enter ? "     " : "";
    ui::ListItem last;
    for (const item_movements::Line& line : m.lines) {
        ui::ListItem row = lvitem.Add(line[item_movements::Date]);
        for (int c = 1; c < 12; ++c) {
            std::string text = rt::as_shown(line[history_columns[c].source]);  // the figures with the desktop's marks
            // The balance is tested by itself, beside the columns quantity_column accepts. An
            // empty cell gets no tail and stays empty.
            const bool quantity =
                history_columns[c].source == item_movements::BalSih || item_movements::quantity_column(history_columns[c].source);
            if (quantity && !text.empty()) text += tail;
            if (!text.empty()) row.setSubItem(c, text);
        }
        last = row;
    }
    // the newest movement selected and in view
    if (last) {
        lvitem.setSelectedItem(last);
        last.EnsureVisible();
    }
}

void frmitem_histery::txtitem_code_KeyPress(int& key_ascii) {
    // Enter is swallowed before build, which may open a message box. Otherwise only digits,
    // Backspace (8) and Tab (9) pass: "5" arrives as 53 and stays, "A" as 65 becomes 0.
    if (key_ascii == 13) {
        key_ascii = 0;
        build(true);
        return;
    }
    if (!((key_ascii >= '0' && key_ascii <= '9') || key_ascii == 8 || key_ascii == 9)) key_ascii = 0;
}

void frmitem_histery::txtitem_code_KeyDown(int& key_code, int) {
    // 112 is F1. This way in dims the main window and leaves the caller's cover box as it is.
    if (key_code != 112) return;
    dim_main();
    set_alpha(*this, win_alpha);
    masters::set_shown_text(ui::form_by_name("frmitem_search"), "labcheck", "1");
    ui::form_by_name("frmitem_search").Show(ui::vbModal);
}

// Looked up afresh on each call, since the caller may have been closed meanwhile. Null for an
// unlisted code or a window that is not loaded, so callers test the result first.
ui::Control* frmitem_histery::cover_box() const {
    const char* name = caller_window(labcha1.Caption());
    ui::Form* caller = name ? lookup::loaded(name) : nullptr;
    return caller ? caller->control("txtcha") : nullptr;
}

// The window turns translucent and the calling window disappears under its
// cover box while the item search is open.
void frmitem_histery::cmditem_seach_Click() {
    dim_alpha();
    set_alpha(*this, win_alpha);
    if (ui::Control* box = cover_box()) {
        box->Move(0, 0, box->form().Width(), box->form().Height());
        box->ZOrder(0);
    }
    // Set before Show, because a modal Show returns only once the search is closed.
    masters::set_shown_text(ui::form_by_name("frmitem_search"), "labcheck", "1");
    ui::form_by_name("frmitem_search").Show(ui::vbModal);
}

// Shrinks the cover box to nothing so the caller is visible again; this does no harm if it was
// never stretched, as after F1.
void frmitem_histery::cmdcha_Click() {
    if (ui::Control* box = cover_box()) box->Move(0, 0, 0, 0);
    undim_main();
    set_alpha(*this, win_alpha);
}

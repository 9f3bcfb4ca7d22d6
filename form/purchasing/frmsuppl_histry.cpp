/*
 * Lists one supplier's purchases over a date range together with the returns made against each.
 * Control runs through lvadd: it takes the code from the box, checks that the supplier exists,
 * reads the purchases and sorts the finished rows by a hidden key. It runs when the code box gets
 * the focus and from the supplier boxes, not from the date pickers. F1 in the code box opens a
 * supplier search, and a click on a row previews its purchase.
 */
#include "form/purchasing/frmsuppl_histry.h"

#include "form/common/shop_print.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/common/history_window.h"
#include "form/purchasing/purchase_history.h"
#include "form/common/windows.h"
#include "form/domain/amounts.h"
#include "form/domain/master_rows.h"
#include "platform/db/value.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/db/stored_dates.h"

TAVRIN_FORM_DEFINE(frmsuppl_histry)

using history_window::day;

frmsuppl_histry::frmsuppl_histry() : Form("frmsuppl_histry") {
    setCaption("Supplier History");
    history_window::set_up_purchases(parts(), img1, img2, fraFilter, 11000,
                                     {{&labsuppl_code, &txtsuppl_code, 1800},
                                      {&labsupplier1, &labSupplie, 4500},
                                      {&labdate_form, &dtdate_form, 1900},
                                      {&labdate_to, &dtdate_to, 1900}});
    txtsuppl_code.setToolTipText("F1 Custem Search");
    txtsuppl_code.setTabIndex(0);
    lvSupplier.AddColumn("Date", 1500, ui::lvwColumnLeft);
    lvSupplier.AddColumn("Time", 1900, ui::lvwColumnRight);
    lvSupplier.AddColumn("Pur Supply", 2000, ui::lvwColumnCenter);
    lvSupplier.AddColumn("Pur Amount", 2000, ui::lvwColumnRight);
    lvSupplier.AddColumn("Pur Rtn", 2000, ui::lvwColumnCenter);
    lvSupplier.AddColumn("Pur Rtn Amt", 2000, ui::lvwColumnRight);
    // Zero width hides this column; it carries the date and time key that lvadd sorts by.
    lvSupplier.AddColumn("sort", 0, ui::lvwColumnCenter);
    // an empty column last takes the rest of the list's width, so that every
    // column keeps its own and the amounts stay beside their rows
    lvSupplier.AddColumn("", 15, ui::lvwColumnLeft);

    txtsuppl_code.on_GotFocus([this] { lvadd(); });
    txtsuppl_code.on_KeyDown(this, &frmsuppl_histry::txtsuppl_code_KeyDown);
    history_window::supplier_boxes(txtsuppl_code, labSupplie, [this] { lvadd(); });
    lvSupplier.on_Click(this, &frmsuppl_histry::lvSupplier_Click);
}

history_window::Parts frmsuppl_histry::parts() { return {*this, labhname, labname, lvSupplier, cmdexit}; }

void frmsuppl_histry::Form_Load() {
    history_window::place_frame_and_list(parts(), fraFilter, history_window::place(parts(), 250, 100),
                                         history_window::kSupplier);
    img1.Move(labname.Left() + 500, labname.Top() - 290, img1.Width(), labname.Height() + 460);
    img2.Move(labname.Left() + labname.Width() - 2000, labname.Top() - 110, img2.Width(), labname.Height() + 240);

    show_shop_name(labhname, BlankName::Shown);
    history_window::colour(*this, fraFilter, lvSupplier, {&labsuppl_code, &labsupplier1, &labdate_form, &labdate_to},
                           {&labSupplie, &txtsuppl_code, &dtdate_form, &dtdate_to}, history_window::kBoxLime);
    history_window::fill_suppliers(txtsuppl_code, labSupplie);
    // The range starts as the current month up to today, so on 17 May it is 1 to 17 May. Nothing
    // is listed here directly, as lvadd needs a supplier code.
    dtdate_to.setValue(rt::today());
    dtdate_form.setValue(rt::today().first_of_month());
}

void frmsuppl_histry::lvadd() {
    const std::string code = txtsuppl_code.Text();
    // Without a code the list is left as it stands, since this comes before the clearing.
    if (code.empty()) return;
    // Sorting is off while the rows are built, because a row gets its key only after it has been
    // added and its other cells filled.
    lvSupplier.setSorted(false);
    lvSupplier.Clear();
    {
        // The list is already empty at this point, so an unknown code leaves no rows of the former
        // supplier under it.
        const auto supplier = master_rows::supplier_by_code(database::conn(), code);
        if (!supplier) {
            ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
            return;
        }
        labSupplie.setText(supplier->name);
    }
    // The code comes first and then the range twice, matching the order of the placeholders.
    auto rs =
        database::conn().read("select * from purchase where suplier_code = ? AND " + db::day_between("[date]") +
                                  " ORDER BY srno",
                              code, day(dtdate_form), day(dtdate_to), day(dtdate_form), day(dtdate_to));
    purchase_history::each_document(rs, "purchse_code", [&](const db::Recordset& r) {
        const std::string number = r.field("purchse_code").text_or("");
        const db::Value date = r.field("date"), time = r.field("time");
        ui::ListItem row = lvSupplier.Add("  " + purchase_history::date_text(date));
        const std::string clock = purchase_history::time_text(time);
        row.setSubItem(1, clock + "  ");
        row.setSubItem(2, number);
        const db::Value total = r.field("Total_amount");
        row.setSubItem(3, rt::as_shown(amounts::money_cell(total)) + "  ");
        const purchase_history::Returns back = purchase_history::returns_against(number);
        row.setSubItem(4, back.last_number);
        // A purchase without returns shows a blank amount rather than a zero.
        row.setSubItem(5, back.count ? back.net_cell() + "  " : "  ");
        // The shown date and time are padded display texts, so the order rests on this key, built
        // from the stored values.
        row.setSubItem(6, db::moment_key(date, time));
    });
    // Sort key 6 is the sub-item number of the hidden column, the same index the key was written
    // to above. Ascending order puts the oldest purchase first.
    lvSupplier.setSortKey(6);
    lvSupplier.setSortOrder(ui::lvwAscending);
    lvSupplier.setSorted(true);
}

// F1: the supplier search, not dimmed.
void frmsuppl_histry::txtsuppl_code_KeyDown(int& key_code, int) {
    if (key_code != ui::vbKeyF1) return;
    ui::Form* search = purchasing_windows::built("frmsupply_search", "Supplier Search");
    // If the search window cannot be had, F1 does nothing more.
    if (!search) return;
    purchasing_windows::set_caption(*search, "labcha", "1");
    // The list is looked up by name and may be absent; the search then opens without the tooltip.
    if (ui::Control* list = search->control("lvSupplier")) list->setToolTipText("Double Click Select");
    search->Show(ui::vbModal);
}

void frmsuppl_histry::lvSupplier_Click() {
    ui::ListItem row = lvSupplier.SelectedItem();
    if (lvSupplier.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pur")) return;
    // All rows belong to one supplier, so the address is looked up by the code in the box and not
    // by a name from the row.
    const auto address = purchase_history::supplier_has_address_by_code(txtsuppl_code.Text());
    if (!address) return;
    // The first column holds the date here, so the purchase number comes from sub-item 2.
    purchase_history::preview(crsele, *shop::current_shop(), purchase_history::Document::Purchase, row.SubItem(2),
                              *address);
}

/*
 * Fills an on-screen list with purchases from one of three queries: by date range, by supplier or
 * by part of the number. The constructor lays out the controls and ties each filter box to its
 * query; Form_Load sizes the window and sets the dates before the first listing. The three queries
 * meet in list, which empties the list, binds the values and adds one entry per purchase with its
 * returns. A click on an entry goes through two checks before the document is previewed.
 */
#include "form/purchasing/frmpuchasse_histry.h"

#include "form/common/shop_print.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/common/history_window.h"
#include "form/domain/posting.h"
#include "form/purchasing/purchase_history.h"
#include "form/domain/amounts.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"
#include "platform/db/stored_dates.h"

TAVRIN_FORM_DEFINE(frmpuchasse_histry)

using history_window::day;

frmpuchasse_histry::frmpuchasse_histry() : Form("frmpuchasse_histry") {
    setCaption("Purchase Supply History");
    history_window::set_up_purchases(parts(), img1, img2, fra1, 14000,
                                     {{&lavpur_supply, &txtpur_supply, 1800},
                                      {&labcustam_code, &txtcustam_code, 1800},
                                      {&labsupplier1, &labsupplier, 3900},
                                      {&labdate, &dtdate, 1900},
                                      {&labdate_to, &dtdate_to, 1900}});
    txtcustam_code.setToolTipText("F1 Custem Search");
    img3.Move(12100, 250, 1500, 710);
    lvpuchase_histry.AddColumn("Pur Supply", 1400, ui::lvwColumnLeft);
    lvpuchase_histry.AddColumn("Supplier", 3000, ui::lvwColumnLeft);
    lvpuchase_histry.AddColumn("Date", 1600, ui::lvwColumnCenter);
    lvpuchase_histry.AddColumn("Time", 1600, ui::lvwColumnCenter);
    lvpuchase_histry.AddColumn("Total Amount", 2500, ui::lvwColumnRight);
    lvpuchase_histry.AddColumn("Total Qty", 1500, ui::lvwColumnRight);
    lvpuchase_histry.AddColumn("Pur Return Amt", 2500, ui::lvwColumnRight);

    // Changing either end of the range lists by date alone, so a supplier or number still standing
    // in its box does not narrow that listing.
    dtdate.on_Change([this] { list_by_date(); });
    dtdate_to.on_Change([this] { list_by_date(); });
    txtpur_supply.on_Change([this] { list_by_number(); });
    history_window::number_filter(txtpur_supply);
    history_window::supplier_boxes(txtcustam_code, labsupplier, [this] { list_by_supplier(); });
    lvpuchase_histry.on_Click(this, &frmpuchasse_histry::lvpuchase_histry_Click);
}

history_window::Parts frmpuchasse_histry::parts() {
    return {*this, labhname, labname, lvpuchase_histry, cmdexit};
}

void frmpuchasse_histry::Form_Load() {
    history_window::place_frame_and_list(parts(), fra1, history_window::place(parts(), 250, 100),
                                         history_window::kPurchases);
    // The supplier column takes what the fixed ones leave. Those add up to 11100, so taking off
    // 11500 keeps 400 free: in a list 15000 wide the supplier gets 3500 and the columns fill
    // 14600. A change to a fixed width needs the same change in the 11500.
    const float widths[] = {1400, lvpuchase_histry.Width() - 11500, 1600, 1600, 2500, 1500, 2500};
    for (int c = 1; c <= 7; ++c) lvpuchase_histry.setColumnWidth(c, widths[c - 1]);
    img1.Move(labname.Left() + 500, 0);
    img2.Move(labname.Left() + labname.Width() - 500 - img2.Width(), 0);

    show_shop_name(labhname, BlankName::Shown);
    // Both dates must be set before list_by_date reads them. Opened on 17 May, the window starts
    // with 1 to 17 May.
    dtdate_to.setValue(rt::today());
    dtdate.setValue(rt::today().first_of_month());
    list_by_date();
    history_window::fill_suppliers(txtcustam_code, labsupplier);
    history_window::colour(*this, fra1, lvpuchase_histry,
                           {&lavpur_supply, &labsupplier1, &labdate, &labdate_to, &labcustam_code},
                           {&labsupplier, &txtcustam_code, &txtpur_supply}, history_window::kBoxGreen);
}

// One row per purchase of the rows read, with the returns against it.
void frmpuchasse_histry::list(const std::string& sql, const std::string& value, bool by_value) {
    lvpuchase_histry.Clear();
    // The date clause takes the range twice, hence from, to, from, to. A filter value is bound
    // first because its placeholder stands ahead of the date clause. The by_value flag decides,
    // not an empty value, since an empty supplier code must still be bound.
    db::Recordset rs =
        by_value ? database::conn().read(sql, value, day(dtdate), day(dtdate_to), day(dtdate), day(dtdate_to))
                 : database::conn().read(sql, day(dtdate), day(dtdate_to), day(dtdate), day(dtdate_to));
    // The table holds one row per item line, each repeating the document's totals, so the totals
    // are shown once per number and not added up.
    purchase_history::each_document(rs, "purchse_code", [&](const db::Recordset& r) {
        const std::string number = r.field("purchse_code").text_or("");
        ui::ListItem row = lvpuchase_histry.Add(number);
        // The leading space is padding only; the click handler trims it off before it looks the
        // supplier up.
        row.setSubItem(1, ' ' + purchase_history::supplier_name(r.field("suplier_code").text_or("")));
        row.setSubItem(2, purchase_history::date_text(r.field("date")));
        row.setSubItem(3, purchase_history::time_text(r.field("time")));
        row.setSubItem(4, rt::as_shown(amounts::money_cell(r.field("Total_amount"))) + " ");
        row.setSubItem(5, rt::as_shown(r.field("total_qty").text_or("")) + "     ");
        row.setSubItem(6, purchase_history::returns_against(number).net_cell() + " ");
    });
    history_window::show_last(lvpuchase_histry);
}

void frmpuchasse_histry::list_by_date() {
    list("SELECT * FROM purchase WHERE " + db::day_between("[date]") + " ORDER BY srno");
}

void frmpuchasse_histry::list_by_supplier() {
    list("SELECT * FROM purchase WHERE suplier_code = ? and " + db::day_between("[date]") + " ORDER BY srno",
         txtcustam_code.Text(), true);
}

void frmpuchasse_histry::list_by_number() {
    // The pattern's placeholder comes before the date clause, as list expects. ESCAPE makes the
    // backslash the mark for a literal % or _ in the typed text.
    list("SELECT * FROM purchase WHERE purchse_code LIKE ? ESCAPE '\\' and " + db::day_between("[date]") +
             " ORDER BY srno",
         posting::like_contains(rt::trim(txtpur_supply.Text())), true);
}

void frmpuchasse_histry::lvpuchase_histry_Click() {
    ui::ListItem row = lvpuchase_histry.SelectedItem();
    if (lvpuchase_histry.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pur")) return;
    // The entry holds the supplier's name and not the code, so the address is looked up by name.
    const auto address =
        purchase_history::supplier_has_address_by_name(rt::trim(row.SubItem(1)));
    if (!address) return;
    purchase_history::preview(crsele, *shop::current_shop(), purchase_history::Document::Purchase, row.Text(),
                              *address);
}

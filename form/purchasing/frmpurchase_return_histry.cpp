/*
 * Fills a list with purchase returns and, beside each, the purchase it refers to. Form_Load sets
 * the dates and lists the whole range; after that the supplier box, the number box and the start
 * date each run their own query. Every query hands its rows to fill, which adds to the list
 * without emptying it, so the filter handlers clear it first. A click on an entry goes through two
 * checks before the return document is previewed.
 */
#include "form/purchasing/frmpurchase_return_histry.h"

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

TAVRIN_FORM_DEFINE(frmpurchase_return_histry)

using history_window::day;

frmpurchase_return_histry::frmpurchase_return_histry() : Form("frmpurchase_return_histry") {
    setCaption("Purchase Return History");
    history_window::set_up_purchases(parts(), img1, img2, frapur_rtn, 14000,
                                     {{&labpur_rtn, &txtpur_rtn, 1800},
                                      {&labsupply_code, &cmbsupply_code, 1800},
                                      {&labsupplier1, &labsupplier, 3900},
                                      {&labdate, &dtdate, 1900},
                                      {&labdate_to, &dtdate_to, 1900}});
    img3.Move(12100, 250, 1500, 710);
    cmbsupply_code.setToolTipText("F1 Custem Search");
    const std::pair<const char*, int> columns[] = {
        {"Pur Rtn", ui::lvwColumnLeft},           {"Supplier", ui::lvwColumnCenter},
        {"Date", ui::lvwColumnCenter},            {"Time", ui::lvwColumnCenter},
        {"Refund Amt", ui::lvwColumnCenter},      {"Return Qty", ui::lvwColumnCenter},
        {"Pur Supply", ui::lvwColumnCenter},      {"Pur Supply Date", ui::lvwColumnLeft},
        {"Pur Supply Amt", ui::lvwColumnLeft},    {"Pur Supply Qty", ui::lvwColumnLeft}};
    // The width of 1200 is only a start value; Form_Load sets the real widths once the list has
    // its size.
    for (auto [header, align] : columns) lvpurchase_rutun.AddColumn(header, 1200, align);

    // Only the start date lists on a change. The end date is read when the supplier or number
    // query next runs.
    dtdate.on_Change([this] { list_one_day(); });
    txtpur_rtn.on_Change([this] { list_by_number(); });
    history_window::number_filter(txtpur_rtn);
    history_window::supplier_boxes(cmbsupply_code, labsupplier, [this] { list_by_supplier(); });
    lvpurchase_rutun.on_Click(this, &frmpurchase_return_histry::lvpurchase_rutun_Click);
}

history_window::Parts frmpurchase_return_histry::parts() {
    return {*this, labhname, labname, lvpurchase_rutun, cmdexit};
}

void frmpurchase_return_histry::Form_Load() {
    history_window::place_frame_and_list(parts(), frapur_rtn, history_window::place(parts(), 250, 100),
                                         history_window::kPurchases);
    const float w = lvpurchase_rutun.Width();
    // Nine columns get a twelfth of the width each and the supplier column three twelfths less
    // 300, so together they stay 300 short of the list. At a width of 12000 that is 1000 for each
    // of the nine and 2700 for the supplier, 11700 in all.
    for (int c = 1; c <= 10; ++c) lvpurchase_rutun.setColumnWidth(c, c == 2 ? w * 3 / 12 - 300 : w / 12);
    img1.Move(labname.Left() + 500, 0);
    img2.Move(labname.Left() + labname.Width() - 500 - img2.Width(), 0);

    show_shop_name(labhname, BlankName::Shown);
    dtdate_to.setValue(rt::today());
    dtdate.setValue(rt::today().first_of_month());
    {
        // The range is queried here directly because list_one_day, the start date's handler,
        // covers a single day. The dates must be set by now, and the clause takes them twice, as
        // from, to, from, to.
        auto rs = database::conn().read("select * from puchase_return where " + db::day_between("[date]") +
                                            " ORDER BY srno",
                                        day(dtdate), day(dtdate_to), day(dtdate), day(dtdate_to));
        fill(rs);
    }
    history_window::fill_suppliers(cmbsupply_code, labsupplier);
    history_window::colour(*this, frapur_rtn, lvpurchase_rutun,
                           {&labsupplier1, &labpur_rtn, &labsupply_code, &labdate, &labdate_to},
                           {&labsupplier, &txtpur_rtn, &cmbsupply_code}, history_window::kBoxGreen);
}

// One row per return of the rows read, with the purchase of its first line.
void frmpurchase_return_histry::fill(db::Recordset& rs) {
    // A return is stored as one row per item line with the document's totals on each, so the
    // totals are taken from one row and never summed.
    purchase_history::each_document(rs, "puchase_return_code", [&](const db::Recordset& r) {
        ui::ListItem row = lvpurchase_rutun.Add(r.field("puchase_return_code").text_or(""));
        row.setSubItem(1, purchase_history::supplier_name(r.field("suppli_code").text_or("")));
        row.setSubItem(2, purchase_history::date_text(r.field("date")));
        row.setSubItem(3, purchase_history::time_text(r.field("time")));
        row.setSubItem(4, rt::as_shown(amounts::money_cell(r.field("total_amount"))));
        row.setSubItem(5, rt::as_shown(r.field("total_qty").text_or("")));
        // This runs once for each listed return. A purchase also has one row per item line, all
        // with the same date and totals, so the first row by srno is enough.
        auto p = database::conn().read("select * from purchase where purchse_code = ? ORDER BY srno",
                                       r.field("pur_supply").text_or(""));
        // When the purchase is not found, the return is still listed and its last four cells stay
        // empty.
        if (!p.eof()) {
            row.setSubItem(6, p.field("purchse_code").text_or(""));
            row.setSubItem(7, purchase_history::date_text(p.field("date")));
            row.setSubItem(8, rt::as_shown(amounts::money_cell(p.field("Total_amount"))));
            row.setSubItem(9, rt::as_shown(p.field("total_qty").text_or("")));
        }
    });
}

void frmpurchase_return_histry::list_by_supplier() {
    lvpurchase_rutun.Clear();
    // The supplier code is bound first, ahead of the four dates, in the order of the placeholders.
    // The code must match exactly, and the date range still applies.
    auto rs = database::conn().read("SELECT * FROM puchase_return WHERE suppli_code = ? and " +
                                        db::day_between("[date]") + " ORDER BY srno",
                                    cmbsupply_code.Text(), day(dtdate), day(dtdate_to), day(dtdate), day(dtdate_to));
    fill(rs);
}

// "Date Form" changed: the returns of that one day, of every supplier.
void frmpurchase_return_histry::list_one_day() {
    lvpurchase_rutun.Clear();
    // The one-day clause takes its day twice, where the range clause takes four values. The end
    // date plays no part here.
    auto rs = database::conn().read("SELECT * FROM puchase_return WHERE " + db::day_is("[date]", db::DayIs::On) +
                                        " ORDER BY srno",
                                    day(dtdate), day(dtdate));
    fill(rs);
}

void frmpurchase_return_histry::list_by_number() {
    lvpurchase_rutun.Clear();
    auto rs = database::conn().read(
        "SELECT * FROM puchase_return WHERE puchase_return_code LIKE ? ESCAPE '\\' and " +
            db::day_between("[date]") + " ORDER BY srno",
        posting::like_contains(rt::trim(txtpur_rtn.Text())), day(dtdate), day(dtdate_to), day(dtdate), day(dtdate_to));
    fill(rs);
}

void frmpurchase_return_histry::lvpurchase_rutun_Click() {
    ui::ListItem row = lvpurchase_rutun.SelectedItem();
    // With an empty list or no selected entry there is no number to preview, so the click ends
    // here.
    if (lvpurchase_rutun.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pr")) return;
    // Cell 1 shows the supplier's name, not the code, so the address is found by name. Without a
    // result no preview opens.
    const auto address =
        purchase_history::supplier_has_address_by_name(rt::trim(row.SubItem(1)));
    if (!address) return;
    purchase_history::preview(crsele, *shop::current_shop(), purchase_history::Document::PurchaseReturn, row.Text(),
                              *address);
}

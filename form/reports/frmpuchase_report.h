#pragma once
// The purchase list: one row per purchase with its supplier, amount,
// quantity and first purchase return, totals under the list, narrowed by
// month, year, date range, one date, number pattern, number range or
// supplier, and printed through report_pur_supplier. A document-list window
// (form/reports/doclist_window.h) under its own names.
#include "form/reports/doclist_window.h"

class frmpuchase_report final : public doclist::ListWindow {
public:
    frmpuchase_report();

    ui::Label& labpuchase_report = title;
    ui::Image& imgpur = image;
    ui::Image& imgpur1 = corner;
    ui::ListView& lvpuchase_report = list_view;
    ui::Label& labpuchase_amount = figure(0);
    ui::Label& labpuchase_qty = figure(1);
    ui::Label& labpuchase_rtn_amount = figure(2);
    ui::Label& labpuchase_rtn_qty = figure(3);
    ui::Label& labpur_supply = pattern_label;
    ui::TextBox& txtpur_sopply = pattern;
    ui::Label& labsupplier = party_label;
    ui::TextBox& txtsupplier = party;
    ui::CommandButton& cmdsupplier = search;
    ui::CommandButton& cmdpur_supply_renge = range;
    ui::CommandButton& cmdsupply_histyory = *history;
    ui::Label& labcha = mode;
    ui::Label& labcc = flag;
    ui::Timer& tt1 = timer;

    void seles_pue() { list(doclist::List::All); }
    void puchase_inv() { list(doclist::List::Pattern); }
    void pur_date() { list(doclist::List::Date); }
    void purchase_set() { list(doclist::List::DateRange); }
    void pur_inv_renge() { list(doclist::List::Range); }
    void purcha_supply() { list(doclist::List::Party); }
};
TAVRIN_FORM(frmpuchase_report)

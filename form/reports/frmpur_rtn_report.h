#pragma once
// The purchase-return list: one row per return to a supplier with its
// amounts and the purchase the goods came from, totals under the list,
// narrowed by month, year, date range, one date, number pattern, number
// range or supplier, and printed through Report_pur_ren. A document-list
// window (form/reports/doclist_window.h) under its own names.
#include "form/reports/doclist_window.h"

class frmpur_rtn_report final : public doclist::ListWindow {
public:
    frmpur_rtn_report();

    ui::Label& labpurchas_rtn_report = title;
    ui::Image& imgpurrtn = image;
    ui::Image& imgpurrtn1 = corner;
    ui::ListView& lvpur_rtn = list_view;
    ui::Label& labretun_amoun = figure(0);
    ui::Label& labAdjustment = figure(1);
    ui::Label& labnet_amount = figure(2);
    ui::Label& labrutan_qty = figure(3);
    ui::Label& labpur_amount = figure(4);
    ui::Label& labpur_qty = figure(5);
    ui::Label& labpur_rtn_inv = pattern_label;
    ui::TextBox& txtpur_rtn_inv = pattern;
    ui::Label& labsupplier = party_label;
    ui::TextBox& txtsupplier = party;
    ui::CommandButton& cmdsupplier = search;
    ui::CommandButton& cmdpur_rtn_renge = range;
    ui::Label& labcha = mode;
    ui::Label& labcc = flag;
    ui::Timer& tt = timer;

    void rtn_home() { list(doclist::List::All); }
    void rtn_inv() { list(doclist::List::Pattern); }
    void rtn_date() { list(doclist::List::Date); }
    void rtn_date_set() { list(doclist::List::DateRange); }
    void rtn_inv_renge() { list(doclist::List::Range); }
    void sel_ret_supp() { list(doclist::List::Party); }
};
TAVRIN_FORM(frmpur_rtn_report)

#pragma once
// The sales-return list: one row per return with its customer, amounts and
// the invoice it was taken against, totals under the list, narrowed by
// month, year, date range, one date, number pattern, number range or
// customer, and printed through report_seles_Rtn. A document-list window
// (form/reports/doclist_window.h) under its own names.
#include "form/reports/doclist_window.h"

class frmsales_return_report final : public doclist::ListWindow {
public:
    frmsales_return_report();

    ui::Label& labsales_return = title;
    ui::Image& imgsalesrtn = image;
    ui::Image& imgsalesrtn1 = corner;
    ui::ListView& lvseles_return = list_view;
    ui::Label& labtotal_return_amount = figure(0);
    ui::Label& labAdjustment = figure(1);
    ui::Label& labnet_amount = figure(2);
    ui::Label& labsales_return_qty = figure(3);
    ui::Label& labseles_inv_amount = figure(4);
    ui::Label& labseles_inv_qty = figure(5);
    ui::Label& labseles_return = pattern_label;
    ui::TextBox& txtseles_retun = pattern;
    ui::Label& labcustem = party_label;
    ui::TextBox& txtcustem = party;
    ui::CommandButton& cmdcus_search = search;
    ui::CommandButton& cmbseles_renge = range;
    ui::Label& labcha = mode;
    ui::Label& labch = flag;
    ui::Timer& tt = timer;

    void sales_rutn() { list(doclist::List::All); }
    void sales_rtn_in() { list(doclist::List::Pattern); }
    void sales_rtn_date() { list(doclist::List::Date); }
    void sales_retun_date() { list(doclist::List::DateRange); }
    void sales_rnt_cha() { list(doclist::List::Range); }
    void sel_ret_cus() { list(doclist::List::Party); }
};
TAVRIN_FORM(frmsales_return_report)

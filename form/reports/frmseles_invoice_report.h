#pragma once
// The sales invoice list: one row per invoice with its customer, amounts and
// first sales return, totals under the list, narrowed by month, year, date
// range, one date, number pattern, number range or customer, and printed
// through report_seles_invoice. A document-list window
// (form/reports/doclist_window.h) under its own names.
#include "form/reports/doclist_window.h"

class frmseles_invoice_report final : public doclist::ListWindow {
public:
    frmseles_invoice_report();

    ui::Label& labsels_invoice_report = title;
    ui::Image& imgsales = image;
    ui::Image& imgsales1 = corner;
    ui::ListView& lvseles_invoice_renge = list_view;
    ui::Label& labtotal_amount = figure(0);
    ui::Label& labtex_amount = figure(1);
    ui::Label& labgross_amount = figure(2);
    ui::Label& labDiscount = figure(3);
    ui::Label& labnet_inv_amount = figure(4);
    ui::Label& labseles_retun_amount = figure(5);
    ui::Label& labseles_retun_qty = figure(6);
    ui::Label& labseles_invoice = pattern_label;
    ui::TextBox& txtseles_invoice = pattern;
    ui::Label& labcustem = party_label;
    ui::TextBox& txtcustem = party;
    ui::CommandButton& cmdcus_search = search;
    ui::CommandButton& cmbseles_renge = range;
    ui::CommandButton& cmdCustomers_history = *history;
    ui::Label& labre = mode;
    ui::Label& labcc = flag;
    ui::Timer& tt1 = timer;

    // the six lists
    void sel_inv() { list(doclist::List::All); }
    void sel_short() { list(doclist::List::Pattern); }
    void sel_date_short() { list(doclist::List::Date); }
    void seles_date() { list(doclist::List::DateRange); }
    void seles_in_renge() { list(doclist::List::Range); }
    void seles_cut() { list(doclist::List::Party); }
};
TAVRIN_FORM(frmseles_invoice_report)

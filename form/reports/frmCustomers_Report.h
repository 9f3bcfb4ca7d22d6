#pragma once
// The customers report: every customer with its sales in a date range, its
// monthly average over the year to the range end and its last invoice date;
// locks, quick edits and the printed list (the party report window).
#include "form/reports/party_report.h"

class frmCustomers_Report final : public party::PartyReportWindow {
public:
    frmCustomers_Report();

    ui::ListView& lvcustam = list;
    ui::Label& labcustem_inventry = anchor;
    ui::Label& labcustem_inventry1 = caption;
    ui::Image& imgcus = imgleft;
    ui::Image& imgcus1 = imgright;
    ui::Label& labtotall_custem1 = count_title_all;
    ui::Label& labtotall_custem = count_all;
    ui::Label& labactive_Customers1 = count_title_active;
    ui::Label& labactive_Customers = count_active;
    ui::Label& lablocked_Customers1 = count_title_locked;
    ui::Label& lablocked_Customers = count_locked;
    ui::TextBox& txtcustam_name = name_box;
    ui::Label& labcus_cod = code_label;
    ui::Label& labcus_code = filter_caption;
    ui::TextBox& txtcus_code = filter_box;
    ui::CommandButton& cmdCustomers_history = history;
    ui::DTPicker& dtc = scratch;
    ui::Timer& Timer1 = clock;
    ui::Timer& Timer2 = repeat;

    void ccv() { full_list(); }
    void ccv_sort() { filtered_list(); }
};
TAVRIN_FORM(frmCustomers_Report)

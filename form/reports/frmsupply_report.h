#pragma once
// The suppliers report: every supplier with its purchases in a date range,
// its monthly average over the year to the range end and its last purchase
// date; locks, quick edits and the printed list (the party report window).
#include "form/reports/party_report.h"

class frmsupply_report final : public party::PartyReportWindow {
public:
    frmsupply_report();

    ui::ListView& lvsupply = list;
    ui::Label& labsupply_inventry = anchor;
    ui::Label& labsupply_inventry1 = caption;
    ui::Image& imgsupply = imgleft;
    ui::Image& imgsupply1 = imgright;
    ui::Label& labtotall_supply1 = count_title_all;
    ui::Label& labtotall_supply = count_all;
    ui::Label& labactive_supply1 = count_title_active;
    ui::Label& labactive_supply = count_active;
    ui::Label& lablocked_supply1 = count_title_locked;
    ui::Label& lablocked_supply = count_locked;
    ui::TextBox& txtsupply_name = name_box;
    ui::Label& labsupply_cod = code_label;
    ui::Label& labsup_code = filter_caption;
    ui::TextBox& txtsup_code = filter_box;
    ui::CommandButton& cmdsupply_history = history;
    ui::DTPicker& dtcha = scratch;
    ui::Timer& tt1 = clock;
    ui::Timer& tt2 = repeat;

    void cvv() { full_list(); }
    void cvv_sort() { filtered_list(); }
};
TAVRIN_FORM(frmsupply_report)

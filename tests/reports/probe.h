#pragma once
// A test window with the controls every member of the document lists has,
// so the family's window side can be driven for any member spec.
#include "form/reports/doclist.h"

class frmdoclist_probe final : public ui::Form {
public:
    frmdoclist_probe();
    ui::ListView lv{this, "lv"};
    ui::Label labcha{this, "labcha"};
    ui::Label labfrange{this, "labfrange"};
    ui::Label lablrange{this, "lablrange"};
    ui::Label labcc{this, "labcc"};
    ui::CommandButton cmdrange{this, "cmdrange"};
    ui::Label tot[7] = {{this, "tot1"}, {this, "tot2"}, {this, "tot3"}, {this, "tot4"},
                        {this, "tot5"}, {this, "tot6"}, {this, "tot7"}};
    ui::DTPicker dtfrange{this, "dtfrange"};
    ui::DTPicker dtlrange{this, "dtlrange"};
    ui::DTPicker dtdate_change{this, "dtdate_change"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::TextBox txtpattern{this, "txtpattern"};
    ui::TextBox txtparty{this, "txtparty"};
    ui::Label labto_i{this, "labto_i", "To"};
    ui::Label labto{this, "labto", "To"};
    ui::Label labname{this, "labname"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    report::ReportEngine cr1, cr2;
    doclist::Listed listed;

    // The family's view of this window for a member.
    doclist::Window window(const doclist::Spec& s);
};
TAVRIN_FORM(frmdoclist_probe)

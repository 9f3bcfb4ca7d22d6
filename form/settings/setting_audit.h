#pragma once
// Settings window: system audit reports, frame "Report" on the Security tab
// (page 1 of sstab). Four buttons preview system reports: the two
// system-date reports, one item's purchase batches ("Item FIFO Sys") and the
// log-ins and log-outs between two dates. Users whose name begins "Use" do
// not get them.
#include "form/settings/setting_frame.h"
#include "platform/report/engine.h"

class SettingAuditTab : public SettingPart {
public:
    explicit SettingAuditTab(SettingFrame& frame);

    ui::Frame fraReport{page_, "fraReport", "Report"};

    ui::Frame frasec{&fraReport, "frasec"};
    ui::Label labaud_before{&frasec, "labaud_before", "Sys Date Before"};
    ui::CommandButton cmdbefore{&frasec, "cmdbefore"};
    ui::Label labaud_after{&frasec, "labaud_after", "Sys Date After"};
    ui::CommandButton cmdafter{&frasec, "cmdafter"};

    ui::Frame frafifo{&fraReport, "frafifo"};
    ui::Label labaud_fifo{&frafifo, "labaud_fifo", "Item FIFO Sys"};
    ui::Label labaud_itemno{&frafifo, "labaud_itemno", "Item no"};
    ui::ComboBox cmbfifo{&frafifo, "cmbfifo", ui::vbComboDropdownList};
    ui::CommandButton cmdfifo{&frafifo, "cmdfifo"};

    ui::Frame frainout{&fraReport, "frainout"};
    ui::Label labaud_inout{&frainout, "labaud_inout", "In Out Report"};
    ui::Label labaud_frist{&frainout, "labaud_frist", "Frist"};
    ui::DTPicker dtfdate{&frainout, "dtfdate"};
    ui::Label labaud_last{&frainout, "labaud_last", "Last"};
    ui::DTPicker dtldate{&frainout, "dtldate"};
    ui::Label labfdate{&frainout, "labfdate"};  // dtfdate as "yyyy,mm,dd" (hidden)
    ui::Label labldate{&frainout, "labldate"};  // dtldate as "yyyy,mm,dd" (hidden)
    ui::CommandButton cmdinout{&frainout, "cmdinout"};

    // The report engines: crsec runs both system-date reports.
    report::ReportEngine crsec, crfifo, crinout;

protected:
    void load();
    void place_buttons(const SaveButtonRow& row);

private:
    void cmdbefore_Click();
    void cmdafter_Click();
    void cmdfifo_Click();
    void cmdinout_Click();
    void dates_Change();

    // Users whose name begins "Use" may not run these reports.
    static bool barred(const std::string& user);
    // Runs one report: the button is disabled while it runs and stays
    // disabled when the run fails.
    void run(ui::CommandButton& button, report::ReportEngine& engine);
};

#include "form/settings/setting_audit.h"

#include "form/common/main_window.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/master_rows.h"
#include "form/domain/session.h"
#include "platform/report/request.h"

SettingAuditTab::SettingAuditTab(SettingFrame& frame) : SettingPart(frame, SettingFrame::PageSecurity) {
    fraReport.Move(300, 700, 6900, 7300);

    frasec.Move(200, 350, 6500, 1900);
    labaud_before.Move(300, 250, 2800, 330);
    cmdbefore.Move(300, 650, 1455, 755);
    labaud_after.Move(3400, 250, 2800, 330);
    cmdafter.Move(3400, 650, 1455, 755);

    frafifo.Move(200, 2400, 6500, 2000);
    labaud_fifo.Place(300, 250, 4000, 330, ui::look::Caption);
    labaud_itemno.Move(300, 800, 1000, 330);
    cmbfifo.Move(1300, 760, 2600, 330);
    cmdfifo.Move(4300, 600, 1455, 755);

    frainout.Move(200, 4550, 6500, 2500);
    labaud_inout.Place(300, 250, 4000, 330, ui::look::Caption);
    labaud_frist.Move(300, 800, 1000, 330);
    dtfdate.Move(1300, 760, 2600, 330);
    labaud_last.Move(300, 1400, 1000, 330);
    dtldate.Move(1300, 1360, 2600, 330);
    labfdate.Move(300, 2000, 1500, 300);
    labfdate.setVisible(false);
    labldate.Move(2000, 2000, 1500, 300);
    labldate.setVisible(false);
    cmdinout.Move(4300, 900, 1455, 755);

    for (ui::CommandButton* b : {&cmdbefore, &cmdafter, &cmdfifo, &cmdinout}) b->setToolTipText("Print");

    cmdbefore.on_Click(this, &SettingAuditTab::cmdbefore_Click);
    cmdafter.on_Click(this, &SettingAuditTab::cmdafter_Click);
    cmdfifo.on_Click(this, &SettingAuditTab::cmdfifo_Click);
    cmdinout.on_Click(this, &SettingAuditTab::cmdinout_Click);
    dtfdate.on_Change(this, &SettingAuditTab::dates_Change);
    dtldate.on_Change(this, &SettingAuditTab::dates_Change);
}

bool SettingAuditTab::barred(const std::string& user) { return user.compare(0, 3, "Use") == 0; }

// Button pictures; the buttons enabled unless the user known now is barred
// (at start-up nobody is logged in yet: the test is made again when the
// window is shown); both dates today; every item code in the item list, the
// first one chosen. A shop without items yet leaves the list empty.
void SettingAuditTab::load() {
    const bool on = !barred(session::current().user());
    for (ui::CommandButton* b : {&cmdinout, &cmdfifo, &cmdbefore, &cmdafter}) {
        b->setPicture(button_pictures().ListImages("printb"));
        b->setEnabled(on);
    }
    dtfdate.setValue(rt::today());
    dtldate.setValue(rt::today());
    dates_Change();

    const auto items = master_rows::items(database::conn());
    if (items.empty()) return;
    for (const master_rows::Item& item : items) cmbfifo.AddItem(item.code);
    cmbfifo.setText(items.front().code);
}

// The window has just been shown (its first resize comes with the showing):
// now the logged-in user is known, and a barred user loses the four buttons.
// Nothing is enabled here: a button whose report failed stays disabled.
void SettingAuditTab::place_buttons(const SaveButtonRow&) {
    if (!frame_.Visible()) return;
    if (!barred(session::current().user())) return;
    for (ui::CommandButton* b : {&cmdinout, &cmdfifo, &cmdbefore, &cmdafter}) b->setEnabled(false);
}

void SettingAuditTab::dates_Change() {
    labfdate.setCaption(rt::format_date(dtfdate.date(), "yyyy,mm,dd"));
    labldate.setCaption(rt::format_date(dtldate.date(), "yyyy,mm,dd"));
}

void SettingAuditTab::run(ui::CommandButton& button, report::ReportEngine& engine) {
    button.setEnabled(false);
    engine.destination = report::Destination::Window;
    engine.window_maximized = true;
    engine.run_report();  // a failure is reported and leaves the button disabled
    button.setEnabled(true);
}

void SettingAuditTab::cmdbefore_Click() {
    if (barred(session::current().user())) return;
    crsec.report_file = "D:\\tavrin\\Report\\sys_before.rpt";
    run(cmdbefore, crsec);
}

void SettingAuditTab::cmdafter_Click() {
    if (barred(session::current().user())) return;
    crsec.report_file = "D:\\tavrin\\Report\\sec_after.rpt";
    run(cmdafter, crsec);
}

void SettingAuditTab::cmdfifo_Click() {
    if (barred(session::current().user())) return;
    crfifo.report_file = "D:\\tavrin\\Report\\Stock_detels_ful.rpt";
    crfifo.selection_formula = "{purchase.item_code} = " + report::quote(cmbfifo.Text());
    // the chosen item heads the report also when it has no purchase lines
    crfifo.formulas[0] = report::formula("item", cmbfifo.Text());
    run(cmdfifo, crfifo);
}

void SettingAuditTab::cmdinout_Click() {
    if (barred(session::current().user())) return;
    crinout.report_file = "D:\\tavrin\\Report\\in_out.rpt";
    // the dates the pickers hold (the hidden labels show them, for the eye)
    crinout.selection_formula = "{in_out.date} in date(" + rt::format_date(dtfdate.date(), "yyyy,mm,dd") +
                                ")to date(" + rt::format_date(dtldate.date(), "yyyy,mm,dd") + ")";
    crinout.formulas[0] = report::formula("fdate", rt::format_date(dtfdate.date(), "yyyy/mm/dd"));
    crinout.formulas[1] = report::formula("ldate", rt::format_date(dtldate.date(), "yyyy/mm/dd"));
    run(cmdinout, crinout);
}

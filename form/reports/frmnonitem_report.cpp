#include "form/reports/frmnonitem_report.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/reports/period_figures.h"
#include "form/reports/print_right.h"
#include "form/settings/frmsetting.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmnonitem_report)

frmnonitem_report::frmnonitem_report() : Form("frmnonitem_report") {
    setCaption("Non Inventry Items Report");
    Move(0, 0, 15360, 10500);
    labname.Place(200, 200, 9000, 495, ui::look::Title.centred());
    img1.Move(13000, 200, 1900, 1100);
    img1.setStretch(true);
    img1.setPicture(ui::draw_picture({"Non Stock", ui::Glyph::Money}, 128, 74));
    for (ui::Label* l : {&labdate1, &labdate, &labtime1, &labtime, &labdate_chan}) {
        l->Move(0, 0, 1300, 315);
        l->setBackStyleOpaque(false);
        l->setFontBold(true);
        l->setForeColor(ui::vbWhite);
    }
    labdate1.setWidth(700);
    labtime1.setWidth(700);
    labdatename.Move(200, 1200, 9000, 420);
    labdatename.setBackColor(ui::RGB(255, 128, 255));
    labdatename.setFontBold(true);
    labdatename.setFontSize(11);
    labdatename.setAlignment(ui::vbCenter);
    labday_name.setVisible(false);
    lvnon.setGridLines(true);
    lvnon.setFullRowSelect(true);
    lvnon.AddColumn("Item Code", 1400);
    lvnon.AddColumn("Item Name", 9000 - 3500);
    lvnon.AddColumn("Sales Amount", 1800, ui::lvwColumnRight);
    labtotal1.setFontBold(true);
    labtotal1.setBackColor(ui::RGB(185, 245, 232));
    labtotal.setFontBold(true);
    labtotal.setAlignment(ui::vbRightJustify);
    labtotal.setBackColor(ui::RGB(185, 245, 232));
    dtdate.Move(0, 0, 1800, 375);
    dtdd.setVisible(false);
    cmdlastday.Move(0, 0, 730, 755);
    cmdtoday.Move(0, 0, 1458, 755);
    cmdreviweday.Move(0, 0, 730, 755);
    cmdprint.Move(0, 0, 1458, 755);
    cmdexit.Move(0, 0, 1458, 755);
    cmdlastday.setToolTipText("Previous Day");
    cmdtoday.setToolTipText("Today");
    cmdreviweday.setToolTipText("Next Day");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");

    labdatename.on_Change(this, &frmnonitem_report::labdatename_Change);
    dtdate.on_Change(this, &frmnonitem_report::dtdate_Change);
    cmdlastday.on_Click(this, &frmnonitem_report::cmdlastday_Click);
    cmdreviweday.on_Click(this, &frmnonitem_report::cmdreviweday_Click);
    cmdtoday.on_Click(this, &frmnonitem_report::cmdtoday_Click);
    cmdprint.on_Click(this, &frmnonitem_report::cmdprint_Click);
    cmdexit.on_Click(this, &frmnonitem_report::cmdexit_Click);
    tim.on_Timer(this, &frmnonitem_report::tim_Timer);
}

void frmnonitem_report::Form_Load() {
    auto& m = frmmen();
    setBackColor(ui::RGB(71, 109, 250));
    labname.setCaption(m.labname.Caption());
    const rt::DateTime now = rt::now();
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtdd.setValue(now.date);
    dtdate.setValue(now.date);
    fday();
    labdatename.setCaption("Non Inventry Items Report for : " + rt::short_date(dtdd.date()) + " " +
                           labday_name.Caption());
    item_f();
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
    cmdprint.setPicture(m.imlist.ListImages("printb"));
    cmdtoday.setPicture(m.imlist.ListImages("todayb"));
    cmdlastday.setPicture(m.imlist.ListImages("lastday"));
    cmdreviweday.setPicture(m.imlist.ListImages("previwe"));
    // The preview is part of the day end: it needs the day end's print right.
    const PrintRight right = print_right("rde");
    cmdprint.setEnabled(right == PrintRight::Allowed);
    if (right == PrintRight::NoRow) show_error(rt::Error(3021, "no data", "frmnonitem_report"));
}

void frmnonitem_report::Form_Activate() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(Left() + 200, Top() + 200);
    img1.Move(W - 200 - img1.Width(), Top() + 200);
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 500, labdate1.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate1.Top());
    labdatename.Move(labname.Left(), labdate1.Top() + labdate1.Height() + 100, labname.Width(),
                     labdatename.Height());
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
    cmdprint.Move(cmdexit.Left() - 200 - cmdprint.Width(), cmdexit.Top());
    dtdate.Move(labname.Left(), H - 200 - dtdate.Height());
    labdate_chan.Move(labname.Left(), dtdate.Top() - 30 - labdate_chan.Height());
    cmdlastday.Move(dtdate.Left() + dtdate.Width() + 500, cmdexit.Top());
    cmdtoday.Move(cmdlastday.Left() + cmdlastday.Width() + 100, cmdexit.Top());
    cmdreviweday.Move(cmdtoday.Left() + cmdtoday.Width() + 100, cmdexit.Top());
    const float total_top = labdate_chan.Top() - 100 - 375;
    labtotal1.Move(labname.Left(), total_top, labname.Width() - 3500 + 1400, 375);
    labtotal.Move(labtotal1.Left() + labtotal1.Width(), total_top, 1800, 375);
    const float list_top = labdatename.Top() + labdatename.Height() + 100;
    lvnon.Move(labname.Left(), list_top, labname.Width(), std::max(0.0f, total_top - 20 - list_top));
    lvnon.setColumnWidth(2, std::max(0.0f, lvnon.Width() - 3500));
}

void frmnonitem_report::fday() { labday_name.setCaption(rt::weekday_name(dtdd.date().weekday())); }

void frmnonitem_report::labdatename_Change() {
    const auto opened = rt::parse_datetime(labdate.Caption());
    if (!opened) return;
    cmdreviweday.setEnabled(rt::format_date(opened->date, "yyyy/mm/dd") >
                            rt::format_date(dtdd.date(), "yyyy/mm/dd"));
}

void frmnonitem_report::item_f() {
    lvnon.Clear();
    labtotal.setCaption("");
    try {
        rt::Currency total;
        for (const period::NonItemSale& s : period::nonitem_sales(dtdd.date())) {
            ui::ListItem row = lvnon.Add(s.code);
            row.setSubItem(1, s.name);
            row.setSubItem(2, rt::format_number(s.amount, "#,###.00"));
            total += s.amount;
        }
        labtotal.setCaption(rt::format_number(total, "#,###.00"));
    } catch (const ui::ProgramEnded&) {
        throw;
    } catch (...) {
        show_error();
    }
}

void frmnonitem_report::move_to(const rt::Date& day) {
    dtdd.setValue(day);
    fday();
    labdatename.setCaption("Non Inventry Items Report for : " + rt::short_date(dtdd.date()) + " " +
                           labday_name.Caption());
    item_f();
}

void frmnonitem_report::dtdate_Change() { move_to(dtdate.date()); }

void frmnonitem_report::cmdlastday_Click() { move_to(dtdd.date().add_days(-1)); }

void frmnonitem_report::cmdreviweday_Click() { move_to(dtdd.date().add_days(1)); }

void frmnonitem_report::cmdtoday_Click() { move_to(rt::today()); }

void frmnonitem_report::cmdprint_Click() {
    if (!may_print("rde")) {
        cmdprint.setEnabled(false);
        return;
    }
    const rt::Date day = dtdd.date();
    auto& s = frmsetting();
    crnon.report_file = "D:\\tavrin\\Report\\non_item.rpt";
    crnon.selection_formula = "{sale_invoice.date}  =date(" + rt::format_date(day, "yyyy,mm,dd") + ")";
    crnon.formulas.clear();
    crnon.formulas[0] = report::formula("cname", labname.Caption());
    crnon.formulas[1] = report::formula("cadd", s.txtadd1.Text());
    crnon.formulas[2] = report::formula("ccite", s.txtadd2.Text());
    crnon.formulas[3] = report::formula("ctelephon", s.txttno.Text());
    crnon.formulas[4] = report::formula("fordate", rt::short_date(day) + "  " + labday_name.Caption());
    crnon.destination = report::Destination::Window;
    crnon.window_maximized = true;
    crnon.printer_device.clear();
    crnon.printer_driver.clear();
    crnon.printer_port.clear();
    crnon.run_report();
}

void frmnonitem_report::cmdexit_Click() { Unload(); }

void frmnonitem_report::tim_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

/*
 * Shows one day's non-inventory sales with their total and previews the same day as a printed
 * report. The working date lives in the inherited picker dtdd: list_day() leads to item_f(), which
 * reads that date and refills the list, the total and the left-out note. Form_Activate() shares
 * out the height and the columns, while cmdprint_Click() reads the picker again and copies the
 * note from its label. The note on paper is therefore the one the last listing wrote.
 */
#include "form/reports/frmnonitem_report.h"

#include "form/common/connection_and_errors.h"
#include "form/common/report_layout.h"
#include "form/domain/amounts.h"
#include "form/reports/period_figures.h"
#include "form/reports/print_right.h"
#include "form/domain/shop.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"

#include <algorithm>

TAVRIN_FORM_DEFINE(frmnonitem_report)

frmnonitem_report::frmnonitem_report() : DayWindow("frmnonitem_report", "Non Inventry Items Report for : ") {
    setCaption("Non Inventry Items Report");
    setBackColor(ui::RGB(71, 109, 250));
    place_header(9000, {"Non Stock", ui::Glyph::Money}, ui::vbWhite);
    labdate_chan.Place(0, 0, 1300, 315, ui::look::Caption.in(ui::vbWhite).clear());
    lvnon.setGridLines(true);
    lvnon.setFullRowSelect(true);
    lvnon.setTabIndex(0);
    lvnon.AddColumn("Item Code", 1400);
    lvnon.AddColumn("Item Name", 9000 - 3500);
    lvnon.AddColumn("Sales Amount", 1800, ui::lvwColumnRight);
    labtotal1.setLook(ui::look::Caption.on(ui::RGB(185, 245, 232)));
    labtotal.setLook(ui::look::Figure.on(ui::RGB(185, 245, 232)));
    lableft_out.setLook(ui::look::Caption.in(ui::vbWhite).clear());

    cmdprint.on_Click(this, &frmnonitem_report::cmdprint_Click);
    tim.on_Timer([this] { show_time(); });
}

void frmnonitem_report::Form_Load() {
    // the preview is part of the day end: it needs the day end's print right
    open_today("frmnonitem_report");
}

// The list between the heading and the day's total.
void frmnonitem_report::Form_Activate() {
    place_rows();
    labdatename.setWidth(labname.Width());
    // the amounts' column as wide as a day's total of ten digits marked
    // incomplete takes in the total's type, the names' the rest
    const float figures = report_layout::marked_total_width(labtotal, "#,###.00", 1800);
    // The rows are stacked upwards from the date row, and the list takes what is left. With
    // labdate_chan at 8000 the total starts at 7525, the note at 7190, and the list ends at 7170.
    const float total_top = labdate_chan.Top() - 100 - 375;
    labtotal1.Move(labname.Left(), total_top, labname.Width() - 300 - figures, 375);
    labtotal.Move(labtotal1.Left() + labtotal1.Width(), total_top, figures, 375);
    // what no day's list holds, over the total
    const float left_out_top = total_top - 20 - 315;
    lableft_out.Move(labname.Left(), left_out_top, labname.Width(), 315);
    const float list_top = labdatename.Top() + labdatename.Height() + 100;
    lvnon.Move(labname.Left(), list_top, labname.Width(), std::max(0.0f, left_out_top - 20 - list_top));
    // 1400 for the codes, the rest for the names and 300 kept free make the amounts end 300 short
    // of the list's right edge, exactly where labtotal ends. Changing one of these numbers here or
    // in labtotal1's width breaks that line-up. The floor of zero keeps a narrow window from
    // asking for a negative width.
    lvnon.setColumnWidth(2, std::max(0.0f, lvnon.Width() - 1400 - figures - 300));
    lvnon.setColumnWidth(3, figures);
}

void frmnonitem_report::item_f() {
    // Emptied before the reading starts, so a listing that fails cannot leave another day's rows
    // or total under the new date.
    lvnon.Clear();
    labtotal.setCaption("");
    lableft_out.setCaption("");
    listing([&] {
        rt::Currency total;
        db::FigureTally tally;
        for (const period::NonItemSale& s : period::nonitem_sales(dtdd.date())) {
            ui::ListItem row = lvnon.Add(s.code);
            // Sub-items count from 1 after the row's own text, while columns count from 1
            // including it: sub-item 1 is the name, in column 2.
            row.setSubItem(1, s.name);
            row.setSubItem(2, amounts::marked(rt::shown_number(s.amount, "#,###.00"), s.incomplete));
            // One incomplete row is enough to mark the day's total as incomplete too.
            if (s.incomplete) tally.note();
            total = db::checked_plus(total, s.amount);
        }
        labtotal.setCaption(amounts::marked(rt::shown_number(total, "#,###.00"), tally.incomplete()));
        lableft_out.setCaption(period::no_day_note(period::in_no_day().sales, "invoice"));
    });
}

void frmnonitem_report::cmdprint_Click() {
    if (!print_allowed()) return;
    const rt::Date day = dtdd.date();
    const auto shop = shop::current_shop();
    crnon.report_file = "D:\\tavrin\\Report\\non_item.rpt";
    // The date is written in the report's formula language, not as SQL: 5 March 2024 becomes
    // date(2024,03,05).
    crnon.selection_formula = "{sale_invoice.date}  =date(" + rt::format_date(day, "yyyy,mm,dd") + ")";
    // Slot 5 is filled only when there is a note, so without this clear a note from an earlier
    // preview would stay on a day that has none.
    crnon.formulas.clear();
    crnon.formulas[0] = report::formula("cname", shop->name);
    crnon.formulas[1] = report::formula("cadd", shop->address1);
    crnon.formulas[2] = report::formula("ccite", shop->address2);
    crnon.formulas[3] = report::formula("ctelephon", shop->phone);
    crnon.formulas[4] = report::formula("fordate", rt::short_date(day) + "  " + labday_name.Caption());
    // what no day's list holds, on paper as on screen
    if (!lableft_out.Caption().empty()) crnon.formulas[5] = report::formula("noday", lableft_out.Caption());
    crnon.destination = report::Destination::Window;
    crnon.window_maximized = true;
    crnon.printer_device.clear();
    crnon.printer_driver.clear();
    crnon.printer_port.clear();
    crnon.run_report();
}

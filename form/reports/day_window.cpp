/*
 * Steps a window through days, with the hidden dtdd holding the day shown and dtdate serving as
 * the picker. The picker and the three day buttons all lead to show_day, which sets dtdd, rebuilds
 * the heading and has the derived window list its figures. The heading's change then decides
 * whether the next day is offered. The derived window calls open_today once it is constructed,
 * since list_day is pure virtual here.
 */
#include "form/reports/day_window.h"

#include "form/common/permission.h"
#include "form/common/connection_and_errors.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/reports/print_right.h"

DayWindow::DayWindow(const char* name, const char* heading) : Form(name), heading_(heading) {
    Move(0, 0, 15360, 10500);
    labday_name.setVisible(false);
    dtdate.Move(0, 0, 1800, 375);
    dtdd.setVisible(false);
    // Just the sizes count here; place_rows sets the positions from them.
    for (ui::CommandButton* b : {&cmdlastday, &cmdreviweday}) b->Move(0, 0, 730, 755);
    for (ui::CommandButton* b : {&cmdtoday, &cmdprint, &cmdexit}) b->Move(0, 0, 1458, 755);
    cmdlastday.setToolTipText("Previous Day");
    cmdtoday.setToolTipText("Today");
    cmdreviweday.setToolTipText("Next Day");
    cmdprint.setToolTipText("Print");
    cmdexit.setToolTipText("Exit");
    // tab order: the day row, Print, Exit (a window's own buttons between)
    int tab = 1;
    // These five take 1 to 5, so with Print at 8 the indexes 6 and 7 stay free for a derived
    // window.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&dtdate, &dtdd, &cmdlastday, &cmdtoday, &cmdreviweday})
        c->setTabIndex(tab++);
    cmdprint.setTabIndex(8);
    cmdexit.setTabIndex(9);

    labdatename.on_Change(this, &DayWindow::labdatename_Change);
    dtdate.on_Change([this] { show_day(dtdate.date()); });
    // Steps count from dtdd, the day shown, not from the date in the picker.
    cmdlastday.on_Click([this] { show_day(dtdd.date().add_days(-1)); });
    cmdreviweday.on_Click([this] { show_day(dtdd.date().add_days(1)); });
    cmdtoday.on_Click([this] { show_day(rt::today()); });
    cmdexit.on_Click([this] { Unload(); });
}

void DayWindow::place_header(float width, const ui::PictureDesign& picture, int fore) {
    labname.Place(200, 200, width, 495, ui::look::Title.centred());
    img1.Move(13000, 200, 1900, 1100);
    img1.setStretch(true);
    img1.setPicture(ui::draw_picture(picture, 128, 74));
    const ui::Look row = ui::look::Caption.in(fore).clear();
    labdate1.Place(0, 0, 700, 315, row);
    labdate.Place(0, 0, 1300, 315, row);
    labtime1.Place(0, 0, 700, 315, row);
    labtime.Place(0, 0, 1300, 315, row);
    labdatename.Place(200, 1200, width, 420, ui::look::Caption.on(ui::RGB(255, 128, 255)).sized(11).centred());
}

void DayWindow::open_today(const char* source) {
    show_shop_name(labname);
    const rt::DateTime now = rt::now();
    // Set before the first show_day, because labdatename_Change does nothing while it is empty.
    opened_ = now.date;
    labdate.setCaption(rt::short_date(now.date));
    labtime.setCaption(rt::format_time(now.time));
    dtdate.setValue(now.date);
    show_day(now.date);
    cmdexit.setPicture(button_pictures().ListImages("exitb"));
    cmdprint.setPicture(button_pictures().ListImages("printb"));
    cmdtoday.setPicture(button_pictures().ListImages("todayb"));
    cmdlastday.setPicture(button_pictures().ListImages("lastday"));
    cmdreviweday.setPicture(button_pictures().ListImages("previwe"));
    enable_print(cmdprint, "rde", source);
}

void DayWindow::Form_Activated() { follow_print_right(cmdprint, "rde"); }

void DayWindow::fday() { labday_name.setCaption(rt::weekday_name(dtdd.date().weekday())); }

// The order matters: fday and the heading read dtdd, the heading also takes the name fday has just
// written, and list_day comes last, when the new day is in place.
void DayWindow::show_day(const rt::Date& day) {
    dtdd.setValue(day);
    fday();
    labdatename.setCaption(heading_ + rt::short_date(dtdd.date()) + " " + labday_name.Caption());
    list_day();
}

// The next day is offered only for days before the day of opening.
void DayWindow::labdatename_Change() {
    if (!opened_) return;
    // Opened on the 5th, the 4th enables the button, while the 5th or a later picked day disables
    // it.
    cmdreviweday.setEnabled(*opened_ > dtdd.date());
}

// Controls are placed in a chain, each from ones already moved, so the order must stay. With W at
// 15360 and both buttons 1458 wide, Exit starts at 13702 and Print at 12044.
void DayWindow::place_rows() {
    ui::Form& m = main_window();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labname.Move(Left() + 200, Top() + 200);
    img1.Move(W - 200 - img1.Width(), Top() + 200);
    labdate1.Move(labname.Left(), labname.Top() + labname.Height() + 100);
    labdate.Move(labdate1.Left() + labdate1.Width() + 50, labdate1.Top());
    labtime1.Move(labdate.Left() + labdate.Width() + 500, labdate1.Top());
    labtime.Move(labtime1.Left() + labtime1.Width() + 50, labdate1.Top());
    labdatename.Move(labname.Left(), labdate1.Top() + labdate1.Height() + 100);
    cmdexit.Move(W - 200 - cmdexit.Width(), H - 200 - cmdexit.Height());
    cmdprint.Move(cmdexit.Left() - 200 - cmdprint.Width(), cmdexit.Top());
    dtdate.Move(labname.Left(), H - 200 - dtdate.Height());
    labdate_chan.Move(labname.Left(), dtdate.Top() - 30 - labdate_chan.Height());
    cmdlastday.Move(dtdate.Left() + dtdate.Width() + 500, cmdexit.Top());
    cmdtoday.Move(cmdlastday.Left() + cmdlastday.Width() + 100, cmdexit.Top());
    cmdreviweday.Move(cmdtoday.Left() + cmdtoday.Width() + 100, cmdexit.Top());
}

// Refreshes the time alone; labdate and opened_ keep the day of opening, even past midnight.
void DayWindow::show_time() { labtime.setCaption(rt::format_time(rt::now().time)); }

bool DayWindow::print_allowed() {
    return permitted(may_print("rde"));
}

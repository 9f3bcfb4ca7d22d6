#include "form/core/frmmen.h"
#include "form/common/main_window.h"
#include "form/common/main_window_hooks.h"

#include "form/common/permission.h"
#include "form/domain/rights.h"
#include "form/domain/session.h"
#include "form/domain/session_rows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>

#include "form/common/connection_and_errors.h"
#include "form/domain/stock_snapshot.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/core/frmchack.h"
#include "form/core/frmdetel_qelm.h"
#include "form/common/frmmen_pictures.h"
#include "form/stock/frmpb.h"
#include "form/common/menu.h"
#include "form/core/auto_backup.h"
#include "form/settings/frmsetting.h"
#include "form/stock/frmunbalance.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmmen)

namespace {

// No POS printer chosen yet (or the one chosen is gone): and where to choose it.
const char* const kSetPrinter = "Please Set Printe Setting\nin Settings, on the Tax and Printer Set tab (Save Print)";

const int kBack = ui::RGB(193, 230, 184);
const int kNavy = ui::RGB(22, 52, 112);
const int kTeal = ui::RGB(30, 130, 110);

int px(float twips) { return int(twips / ui::TwipsPerPixel + 0.5f); }

// the shop's name, the column headings and the user's caption, on the window's back
const ui::Look kNavyCaption = ui::look::Caption.in(kNavy).clear();
// the warnings of the bottom line
const ui::Look kAlarm = ui::look::Caption.on(ui::vbRed).in(ui::vbWhite);
// the backup message's place on the bottom line
constexpr float kMessageWidth = 2895;

void tile(ui::PictureBox& box, float left, float top, MenuIcon icon, const std::string& text, int accent) {
    box.Place(left, top, 2055, 1575, ui::Look{}.on(kBack));
    box.setPicture(menu_tile(icon, text, accent, px(2055), px(1575)));
    box.setToolTipText(text);
}

// The level of a display right: its first character, 1 to 3; 0 for a value
// that cannot be read (NULL, empty, no digit), which opens nothing.
int right_level(const db::Value& v) {
    const std::string text = v.text_or("");
    if (text.empty() || text[0] < '1' || text[0] > '3') return 0;
    return text[0] - '0';
}

}  // namespace

frmmen::frmmen() : Form("frmmen") {
    setTitleBar(false);
    setCaption("");
    setBackColor(kBack);
    setWindowState(ui::vbMaximized);
    fill_button_pictures(imlist);

    labname.Place(600, 120, 9975, 495, kNavyCaption.sized(20));

    Label1.Place(600, 720, 2055, 375, kNavyCaption.sized(11));
    labnew.Place(3960, 720, 2055, 375, kNavyCaption.sized(11));
    labreport.Place(6000, 720, 2055, 375, kNavyCaption.sized(11));
    labsetting.Place(8640, 720, 2055, 375, kNavyCaption.sized(11));
    labsetting.setToolTipText("Settings");

    const int blue = ui::RGB(40, 96, 178), green = ui::RGB(30, 130, 90), amber = ui::RGB(196, 120, 30),
              red = ui::RGB(180, 60, 60), violet = ui::RGB(112, 70, 160);
    tile(Picture1, 600, 1320, MenuIcon::Invoice, "Sales Invoice", green);
    tile(Picture2, 600, 3120, MenuIcon::SalesReturn, "Sales Return", red);
    tile(Picture3, 600, 4920, MenuIcon::Purchase, "Purchase Supply", amber);
    tile(cmdpuchase_return, 600, 6720, MenuIcon::PurchaseReturn, "Purchase Return", violet);
    tile(cmdinventry, 3960, 1320, MenuIcon::Item, "New Item", blue);
    tile(cmdcustomer, 3960, 3120, MenuIcon::Customer, "New Customer", blue);
    tile(cmdsupplier, 3960, 5040, MenuIcon::Supplier, "New Supplier", blue);

    cmddayend.Move(6240, 1320, 2055, 1575);
    cmddayend.setPicture(menu_tile(MenuIcon::DayEnd, "Day End", kTeal, px(2055) - 6, px(1575) - 6));
    cmddayend.setToolTipText("Day End Report");
    cmdmonth_end.Move(6240, 3120, 2055, 975);
    cmdmonth_end.setPicture(menu_tile(MenuIcon::MonthEnd, "Month End", kTeal, px(2055) - 6, px(975) - 6));
    cmdmonth_end.setToolTipText("Month End Report");
    cmdinventry_report.Move(6240, 4200, 2055, 495);
    ui::CommandButton* reports[] = {&cmdcustomers_report, &cmdsuppliers_report, &cmdsales_invoices,
                                    &cmdsales_returns_report, &cmdpuchase_supply_report,
                                    &cmdpuchase_returns_report, &cmdreorder, &cmditem_transactions,
                                    &cmdgross_frofit};
    float top = 4920;
    for (ui::CommandButton* b : reports) {
        b->Move(6240, top, 2055, 375);
        top += 480;
    }
    CMDBACKUP.Move(8640, 1320, 2055, 375);
    cmdreport.Move(8640, 1800, 2055, 375);
    cmdverstion.Move(8640, 2280, 2055, 375);
    cmdabout.Move(8640, 2760, 2055, 375);
    cmdexit.Move(9720, 8400, 1458, 755);
    cmdexit.setToolTipText("Exit");

    // bottom line
    labusername1.Place(120, 9600, 1455, 375, kNavyCaption.right());
    labusername.Place(1680, 9600, 1455, 375, ui::look::Caption.on(ui::vbWhite).in(kNavy).centred());
    cmdtotal_value.Place(3360, 9600, 2055, 375, kAlarm);
    cmdtotal_value.setVisible(false);  // shown by the load when the audit list has rows
    labmessage.Place(5520, 9600, kMessageWidth, 375, kAlarm.centred());
    labmessage.setVisible(false);
    cmdunbalance.Place(8520, 9600, 2055, 375, kAlarm);
    cmdunbalance.setVisible(false);  // shown by the load when the unbalance list has rows

    // pictures
    imgm.Move(3000, 5640, 4095, 3375);
    imgm.setStretch(true);
    imgm.setPicture(welcome_picture(px(4095), px(3375)));
    imglogo.Move(2880, 3960, 1815, 1335);
    imglogo.setStretch(true);
    imglogo.setPicture(emblem_picture(px(4095), px(4095)));
    LLL.Place(2880, 5400, 255, 3735, ui::Look{}.on(kBack));
    ll1.Place(2760, 5520, 4695, 255, ui::Look{}.on(kBack));
    struct Icon {
        ui::Image* img;
        float w, h;
        MenuIcon icon;
        double scale = 0.8;
        bool right = false;
    };
    const Icon icons[] = {
        // heading icons stand at the right end of their headings
        {&imgtrnsaction, 615, 615, MenuIcon::Transactions, 0.7, true},
        {&imgnew, 615, 615, MenuIcon::New, 0.7, true},
        {&imgreport, 615, 615, MenuIcon::Reports, 0.7, true},
        {&imgsett, 735, 615, MenuIcon::Settings, 0.7, true},
        {&imgbackup, 735, 615, MenuIcon::Backup},
        {&imginv_item, 855, 735, MenuIcon::Inventory, 0.8, true},
        {&imgcustomer, 675, 645, MenuIcon::Customer},       {&imgsupply, 615, 495, MenuIcon::Supplier},
        {&imgsales_inv, 615, 495, MenuIcon::Invoice},       {&imgsales_rtn, 855, 495, MenuIcon::SalesReturn},
        {&imgpur_sup, 735, 375, MenuIcon::Purchase},        {&imgpur_rtn, 615, 375, MenuIcon::PurchaseReturn},
        {&imgre_orde, 615, 375, MenuIcon::Inventory},       {&imgitem_trn, 615, 375, MenuIcon::Report},
        {&imggross, 615, 375, MenuIcon::Gross},
    };
    for (const Icon& i : icons) {
        i.img->Move(i.img->Left(), i.img->Top(), i.w, i.h);
        i.img->setPicture(menu_icon(i.icon, kNavy, px(i.w), px(i.h), i.scale, i.right));
    }

    // hidden members
    labtime.setVisible(false);
    labtime_backup.setVisible(false);
    labcou.setVisible(false);
    pb1.setVisible(false);
    pb1.setMin(0);
    pb1.setMax(300);
    pb1.setValue(0);
    tpicha.Place(11400, 3120, 375, 375, ui::Look{}.on(ui::vbWhite));
    tpicha.setVisible(false);

    timbackup.on_Timer([] { timbackup_tick(); });  // the automatic daily backup
    Timer1.on_Timer(this, &frmmen::Timer1_Timer);
    timpb.on_Timer(this, &frmmen::timpb_Timer);
    labmessage.on_Click(this, &frmmen::labmessage_Click);

    for (const MenuEntry& e : menu_entries()) {
        const std::string name = e.control;
        if (name == "labsetting" || name == "CMDBACKUP" || name == "cmdtotal_value" || name == "cmdreport" ||
            name == "cmdunbalance" || name == "cmdabout")
            continue;
        control(name)->on_Click([this, c = e.control] { guarded_open(c); });
    }
    labsetting.on_Click(this, &frmmen::labsetting_Click);
    CMDBACKUP.on_Click(this, &frmmen::CMDBACKUP_Click);
    cmdtotal_value.on_Click(this, &frmmen::cmdtotal_value_Click);
    cmdreport.on_Click(this, &frmmen::cmdreport_Click);
    cmdunbalance.on_Click(this, &frmmen::cmdunbalance_Click);
    cmdabout.on_Click(this, &frmmen::cmdabout_Click);
    cmdexit.on_Click(this, &frmmen::cmdexit_Click);
    cmdverstion.on_Click(this, &frmmen::cmdverstion_Click);
    // Every press here asks first whether another till saved the shop, so
    // the heading follows at the next click (a key elsewhere asks only where
    // it uses the shop).
    for (ui::Control* c : controls())
        if (c->ev_Click) c->on_Click([press = c->ev_Click] {
            ask_for_the_shop();
            press();
        });
}

void frmmen::Form_Load() {
    if (!(Width() > 14000)) {
        ui::msgbox("Please Chack Displary Resolution Setting '" + rt::num_text(double(Width())) + "'", ui::OkOnly,
                   "message");
        ui::end_program();
    }
    db_connect();
    cmdexit.setPicture(imlist.ListImages("exitb"));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    // The shop is read as the program opens it. A new shop has no details
    // yet: the name stays empty and the load goes on, so the settings can be
    // reached.
    const auto shop = shop::reread_shop();
    show_shop_name(labname, BlankName::Shown);
    setBackColor(kBack);
    // an automatic backup's message that nobody saw before the program
    // was closed (before any box of the load: the backup's clock may tick
    // meanwhile, and what it says then is newer)
    if (const std::string unseen = unseen_backup_message(); !unseen.empty()) say_backup(unseen, true);
    if (installed_pos_printer(*shop).empty()) ui::msgbox(kSetPrinter, ui::OkOnly);
    stock_snapshot::stock_snapshot();
    cmdtotal_value.setVisible(frmchack().lv.Count() != 0);
    cmdunbalance.setVisible(frmunbalance().lvunbalance.Count() != 0);
    // what a backup killed midway left in the backup folders, once the
    // window is up
    ui::post_idle([] {
        try {
            remove_backup_leftovers();
        } catch (const rt::Error&) {
        }
    });
}

void frmmen::Form_Resize() {
    const float W = Width(), H = Height();
    labname.setWidth(W - 1490);
    labsetting.setLeft(W - 3000);
    cmdexit.setLeft(labsetting.Left() + labsetting.Width() - cmdexit.Width());
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &labreport, &cmddayend, &cmdmonth_end, &cmdcustomers_report, &cmdsuppliers_report,
             &cmdsales_returns_report, &cmdsales_invoices, &cmdpuchase_supply_report, &cmdpuchase_returns_report,
             &cmdreorder, &cmditem_transactions, &cmdgross_frofit, &cmdinventry_report})
        c->setLeft(W - 5400);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labnew, &cmdinventry, &cmdcustomer, &cmdsupplier})
        c->setLeft(W - 7860);
    imginv_item.setLeft(cmdinventry.Width() + cmdinventry_report.Left() - 200);
    imginv_item.setTop(cmdmonth_end.Top() + cmdmonth_end.Height());
    const std::pair<ui::Image*, ui::CommandButton*> pairs[] = {
        {&imgcustomer, &cmdcustomers_report}, {&imgsupply, &cmdsuppliers_report},
        {&imgsales_inv, &cmdsales_invoices},  {&imgsales_rtn, &cmdsales_returns_report},
        {&imgpur_sup, &cmdpuchase_supply_report}, {&imgpur_rtn, &cmdpuchase_returns_report},
        {&imgre_orde, &cmdreorder},           {&imgitem_trn, &cmditem_transactions},
        {&imggross, &cmdgross_frofit},
    };
    for (auto [img, button] : pairs) {
        img->setLeft(button->Left() + button->Width());
        img->setTop(button->Top() - (img == &imgcustomer ? 150 : 0));
    }
    imgtrnsaction.setLeft(Label1.Left() + Label1.Width() - imgtrnsaction.Width() / 2);
    imgtrnsaction.setTop(Label1.Top() - 100);
    for (auto [icon, heading] : {std::pair<ui::Image*, ui::Label*>{&imgnew, &labnew},
                                 {&imgreport, &labreport}, {&imgsett, &labsetting}}) {
        icon->setLeft(heading->Left() + heading->Width() - icon->Width());
        icon->setTop(imgtrnsaction.Top());
    }
    imgm.setLeft((cmdsupplier.Left() - cmdpuchase_return.Left()) / 2);
    LLL.setLeft(imgm.Left() - 120);
    ll1.setLeft(imgm.Left() - 3000 + 2760);
    labusername.setTop(H - labusername.Height() - 100);
    labusername1.setTop(labusername.Top());
    imglogo.setWidth(imgm.Width());
    imglogo.setHeight(imglogo.Width());
    imglogo.setLeft(imgm.Left());
    imglogo.setTop(ll1.Top() - imglogo.Height());
    cmdtotal_value.setLeft(labusername.Left() + labusername.Width() + 200);
    cmdtotal_value.setTop(labusername.Top());
    cmdexit.setTop(cmdgross_frofit.Top() + cmdgross_frofit.Height() - cmdexit.Height());
    CMDBACKUP.setLeft(labsetting.Left());
    CMDBACKUP.setTop(cmddayend.Top());
    ui::CommandButton* above = &CMDBACKUP;
    for (ui::CommandButton* b : {&cmdreport, &cmdverstion, &cmdabout}) {
        b->setLeft(above->Left());
        b->setTop(above->Top() + above->Height() + 200);
        above = b;
    }
    imgbackup.setLeft(CMDBACKUP.Left() + CMDBACKUP.Width());
    imgbackup.setTop(CMDBACKUP.Top() - 50);
    // (the message in its place on the bottom line: fit_backup_message)
    cmdunbalance.setLeft(cmdtotal_value.Left() + cmdtotal_value.Width() + 50 + kMessageWidth + 100);
    cmdunbalance.setTop(cmdtotal_value.Top());
    fit_backup_message();
}

void frmmen::Timer1_Timer() {
    Timer1.setEnabled(cmdtotal_value.Visible());
    cmdtotal_value.setBackColor(cmdtotal_value.BackColor() == ui::vbRed ? ui::vbBlue : ui::vbRed);
}

void frmmen::timpb_Timer() {
    if (pb1.Value() == 300) {
        timpb.setEnabled(false);
        if (backup_message_stays_) labmessage.setBackColor(ui::vbRed);
        else labmessage.setVisible(false);
        return;
    }
    pb1.setValue(pb1.Value() + 1);
    labmessage.setBackColor(labmessage.BackColor() == ui::vbRed ? ui::vbBlue : ui::vbRed);
}

void frmmen::labmessage_Click() {
    labmessage.setVisible(false);
    if (!backup_message_stays_) return;
    // seen: not said again at the next start
    backup_message_stays_ = false;
    keep_unseen_backup_message("");
    fit_backup_message();
}

void frmmen::restate_backup(const std::string& text) {
    if (text.empty()) {
        labmessage_Click();
        return;
    }
    labmessage.setCaption(text);
    labmessage.setToolTipText(text);
    fit_backup_message();
}

void frmmen::say_backup(const std::string& text, bool stays) {
    backup_message_stays_ = stays;
    labmessage.setCaption(text);
    labmessage.setToolTipText(text);
    fit_backup_message();
    labmessage.setVisible(true);
    timpb.setEnabled(true);
}

// A message that stays and is wider than its place on the bottom line
// takes the window's width above that line, on as many lines as its words
// need; any other sits in its place.
void frmmen::fit_backup_message() {
    const float left = cmdtotal_value.Left() + cmdtotal_value.Width() + 50, line = 375;
    const float needed = labmessage.CaptionWidth(labmessage.Caption()) + 120;
    if (!backup_message_stays_ || needed <= kMessageWidth) {
        labmessage.Move(left, cmdtotal_value.Top(), kMessageWidth, line);
        return;
    }
    const float width = std::max(kMessageWidth, Width() - 2 * labusername1.Left());
    const int lines = int(std::ceil(needed / width)) + (needed > width ? 1 : 0);
    const float height = lines * line;
    labmessage.Move(labusername1.Left(), labusername.Top() - height - 60, width, height);
}

// ---- the menu ---------------------------------------------------------------

void frmmen::log_action(const char* action) {
    if (!cmdtotal_value.Visible()) return;
    session_rows::log_action(database::conn(), action, rt::now());
}

void frmmen::guarded_open(const char* control) {
    const MenuEntry& e = *menu_entry(control);
    log_action(e.action);
    const auto right = rights::newest(session::current(), "pre_dis", e.right);
    if (!right) {
        if (rights::settings_without_rights(session::current().user())) goto_setting();
        else no_permission();
        return;
    }
    if (right_level(*right) < 2) {
        no_permission();
        return;
    }
    const std::string name = e.control;
    if (name == "CMDBACKUP") {
        // held while the window is open: a day whose time passes
        // meanwhile is said with the next backup
        timbackup.setEnabled(false);
        backup_clock.hold(rt::now(), "the backup window");
    }
    if (name != "cmdinventry_report") {
        show_menu_window(e.window, e.title);
        return;
    }
    // The please-wait box stands while the inventory window fills its list;
    // that window starts the box's timer, which closes it. Whatever way the
    // window ends without doing so (or when there is none), the box is
    // closed here.
    frmpb().Show();
    struct CloseWait {
        ~CloseWait() {
            try {
                if (frmpb_loaded() && !frmpb().Timer1.Enabled()) frmpb().Unload();
            } catch (...) {
            }
        }
    } close_wait;
    show_menu_window(e.window, e.title);
}

void frmmen::labsetting_Click() {
    const MenuEntry& e = *menu_entry("labsetting");
    log_action(e.action);
    const auto right = rights::newest(session::current(), "pre_dis", e.right);
    if (!right ? !rights::settings_without_rights(session::current().user()) : right_level(*right) < 2) {
        no_permission();
        return;
    }
    timbackup.setEnabled(false);
    backup_clock.hold(rt::now(), "the settings window");
    frmsetting().Show(ui::vbModal);
}

void frmmen::CMDBACKUP_Click() { guarded_open("CMDBACKUP"); }

void frmmen::cmdtotal_value_Click() {
    log_action(menu_entry("cmdtotal_value")->action);
    frmchack().Show(ui::vbModal);
}

void frmmen::cmdreport_Click() { show_menu_window("frmothe_report", menu_entry("cmdreport")->title); }

void frmmen::cmdunbalance_Click() { frmunbalance().Show(ui::vbModal); }

void frmmen::cmdabout_Click() { frmdetel_qelm().Show(ui::vbModal); }

void frmmen::log_out() { session_rows::log_out(database::conn(), session::current().user(), rt::now()); }

// The log-out: its row, then the exit backup when the settings ask for one
// (it names the user, so his session lasts until the program ends there);
// otherwise the session is cleared and the program ends.
void frmmen::cmdexit_Click() {
    // A log-out row the database refuses (a disk that takes no writes, a
    // file replaced under the program) is said, and the program still ends:
    // that is what the message asks the user to do.
    bool logged_out = true;
    try {
        log_out();
    } catch (const rt::Error& e) {
        logged_out = false;
        show_error(e);
    }
    // the newest backup options ask for one by "1 - Yes"; a row without the
    // answer (NULL, or a text another tool wrote) asks for none
    bool backup_asked = false;
    if (logged_out) {
        auto rs = database::conn().read("select * from setting_backup ORDER BY Srno DESC");
        backup_asked = !rs.eof() && [&] {
            const std::string ask = rt::trim(rs.field("ens_ask").text_or());
            return !ask.empty() && ask[0] == '1';
        }();
        rs.close();
    }
    if (backup_asked) {
        show_menu_window("frmman_backup", "Exit Backup");
        return;
    }
    session::end();
    ui::end_program();
}

void frmmen::cmdverstion_Click() {
    // The new version's installer lies beside the program (or in
    // $TAVRIN_PROGRAM_DIR); started directly, without a shell.
    const QString dir = qEnvironmentVariableIsEmpty("TAVRIN_PROGRAM_DIR")
                            ? QCoreApplication::applicationDirPath()
                            : qEnvironmentVariable("TAVRIN_PROGRAM_DIR");
    const QString program = dir + "/new";
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return;
    if (!QProcess::startDetached(program, {})) return;
    // Any failure here ends the handler silently and the program goes on.
    try {
        log_out();
    } catch (const rt::Error&) {
        return;
    }
    ui::end_program();
}

// What the windows below it take from the main window, lent at start-up.
namespace {
[[maybe_unused]] const bool lent = [] {
    register_main_window({[]() -> ui::Form& { return frmmen(); },
                          []() -> const ui::ImageList& { return frmmen().imlist; },
                          [] { show_shop_name(frmmen().labname, BlankName::Shown); },
                          [](bool on) { frmmen().timbackup.setEnabled(on); }});
    return true;
}();
}  // namespace

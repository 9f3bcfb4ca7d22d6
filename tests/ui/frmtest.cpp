/*
 * Sets up three windows for the UI tests: one with many controls whose handlers append to a log, a
 * modal dialog it opens, and a tabbed window that moves the focus on. Before showing the dialog,
 * the first window dims the main window, takes its own opacity from win_alpha and writes a code
 * into the dialog's labcheck. The dialog's buttons press the caller's cmdtra, whose handler undoes
 * the dimming, and OK also hands over the answer, to the control that the code picks. Tests
 * compare log entries by text and order, so rewording or moving one changes their results.
 */
#include "tests/ui/frmtest.h"

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "platform/rt/datetime.h"
#include "platform/ui/reuse.h"

TAVRIN_FORM_DEFINE(frmtest)
TAVRIN_FORM_DEFINE(frmtestdlg)

// The windows' logs take the names of their events built in place
// (emplace_back): GCC 12 at -O2 took the move of a string temporary made
// from a literal for a copy past its end.

void frmtest_make_ahead() {
    ui::make_ahead(frmtest_slot(), frmtest_new);
}

void frmtestdlg_reuse(bool on) {
    // Off is passed as an empty std::function, and the lambda is converted to that same type by
    // the conditional.
    ui::reuse_when_unloaded(frmtestdlg_slot(), on ? [](ui::Form& f) {
        // The word class is needed because the function frmtestdlg() hides the type of the same
        // name. The cast is unchecked and relies on the slot holding this dialog.
        auto& d = static_cast<class frmtestdlg&>(f);
        d.txtanswer.setText("");
        d.labcheck.setCaption("");
    } : std::function<void(ui::Form&)>());
}

frmtest::frmtest() : Form("frmtest") {
    ++made;
    setCaption("Test window");
    Move(0, 0, 9600, 7200);
    labtitle.Move(120, 120, 4000, 375);
    labtitle.setFontSize(12);
    labtitle.setFontBold(true);
    txtcode.Move(120, 600, 1500, 315);
    txtqty.Move(1740, 600, 900, 315);
    txtpw.Move(2760, 600, 1200, 315);
    txtpw.setMaxLength(8);
    cmbpay.Move(4080, 600, 1500, 315);
    cmbcust.Move(5700, 600, 1800, 315);
    cmdsave.Move(7620, 600, 1455, 495);
    cmdopen.Move(7620, 1200, 1455, 495);
    cmdtra.Move(7620, 1800, 1455, 375);
    cmdtra.setVisible(false);
    lvcart.Move(120, 1080, 7380, 2400);
    labstatus.Move(120, 3600, 4000, 315);
    labclock.Move(4200, 3600, 1500, 315);
    pb.Move(5820, 3600, 3255, 255);
    dtdate.Move(120, 4020, 1500, 315);
    dttime.Move(1740, 4020, 1200, 315);
    fra.Move(3060, 3960, 2400, 1035);
    // Measured from the frame's corner, not the window's: with the frame at 3060, 3960 this button
    // lands at 3180, 4260.
    optcash.Move(120, 300, 1800, 285);
    optcard.Move(120, 630, 1800, 285);
    chkprint.Move(5580, 4020, 1500, 285);
    picsale.Move(120, 5160, 1440, 720);
    imglogo.Move(1680, 5160, 1440, 720);
    sstab.Move(3240, 5100, 4200, 1500);
    sstab.setTabCaption(0, "Items");
    sstab.setTabCaption(1, "Notes");
    txtnote.Move(120, 120, 2400, 315);
    hs.Move(120, 6720, 4000, 255);

    // Handlers are attached before Form_Load fills the controls, so a change event raised by that
    // filling already finds its handler.
    txtcode.on_KeyPress(this, &frmtest::txtcode_KeyPress);
    txtcode.on_KeyDown(this, &frmtest::txtcode_KeyDown);
    txtcode.on_GotFocus(this, &frmtest::txtcode_GotFocus);
    txtcode.on_LostFocus(this, &frmtest::txtcode_LostFocus);
    txtcode.on_Change(this, &frmtest::txtcode_Change);
    txtqty.on_GotFocus(this, &frmtest::txtqty_GotFocus);
    txtqty.on_LostFocus(this, &frmtest::txtqty_LostFocus);
    txtqty.on_KeyPress(this, &frmtest::txtqty_KeyPress);
    cmdsave.on_GotFocus(this, &frmtest::cmdsave_GotFocus);
    cmdsave.on_Click(this, &frmtest::cmdsave_Click);
    cmdopen.on_Click(this, &frmtest::cmdopen_Click);
    cmdtra.on_Click(this, &frmtest::cmdtra_Click);
    cmbpay.on_Click(this, &frmtest::cmbpay_Click);
    lvcart.on_ItemCheck(this, &frmtest::lvcart_ItemCheck);
    lvcart.on_ColumnClick(this, &frmtest::lvcart_ColumnClick);
    tt.on_Timer(this, &frmtest::tt_Timer);
    labstatus.on_Change(this, &frmtest::labstatus_Change);
    cmbcust.on_Change([this] { log.push_back("cmbcust_Change " + cmbcust.Text()); });
    hs.on_Change([this] { log.push_back("hs_Change " + std::to_string(hs.Value())); });
    picsale.on_Click([this] { log.emplace_back("picsale_Click"); });
    sstab.on_Click([this] { log.push_back("sstab_Click " + std::to_string(sstab.Tab())); });
    dtdate.on_Change([this] { log.push_back("dtdate_Change " + dtdate.Text()); });
    optcard.on_Click([this] { log.emplace_back("optcard_Click"); });
    chkprint.on_Click([this] { log.push_back("chkprint_Click " + std::to_string(chkprint.Value())); });
}

void frmtest::Form_Load() {
    log.emplace_back("Form_Load");
    for (const char* p : {"Cash", "Card", "Credit"}) cmbpay.AddItem(p);
    for (const char* c : {"Anne", "Bob"}) cmbcust.AddItem(c);
    lvcart.setCheckboxes(true);
    lvcart.AddColumn("Item Code", 1200);
    lvcart.AddColumn(" Item Name", 3000);
    lvcart.AddColumn("Sale Qty", 1000, ui::lvwColumnRight);
    // Zero width keeps this column out of sight while each cart line still carries a value in it,
    // set in txtqty_KeyPress.
    lvcart.AddColumn("key", 0);
    // The pictures must be in the list before ListImages looks them up by key below.
    imlist.Add("printb");
    imlist.Add("exitb");
    cmdsave.setPicture(imlist.ListImages("printb"));
    picsale.setPicture(ui::draw_picture({"Sales Invoice", ui::Glyph::Cart, ui::RGB(250, 240, 210)}, 96, 48));
    imglogo.setPicture(imlist.ListImages("exitb"));
    imglogo.setStretch(true);
    pb.setMax(10);
    hs.setMax(2);
    dtdate.setValue(rt::today());
    optcash.setValue(true);
    setBackColor(ui::RGB(193, 230, 184));
}

void frmtest::Form_Resize() { log.emplace_back("Form_Resize"); }
void frmtest::Form_Activate() { log.emplace_back("Form_Activate"); }
// The attempt is logged first, so a refused close shows in the log too. A status of "busy" keeps
// the window open; otherwise cancel stays as it came in.
void frmtest::Form_QueryUnload(int& cancel, int mode) {
    log.push_back("Form_QueryUnload " + std::to_string(mode));
    if (labstatus.Caption() == "busy") cancel = 1;
}

// digits, backspace and Enter only; Enter moves on to the quantity
void frmtest::txtcode_KeyPress(int& key_ascii) {
    // Logged before the filter, so refused keys are recorded as well.
    log.push_back("txtcode_KeyPress " + std::to_string(key_ascii));
    if (key_ascii == 13) {
        // Leaving the box runs txtcode_LostFocus, which brings the focus back when the code is
        // 999. With no code typed, Enter goes to Save instead.
        if (!txtcode.Text().empty()) txtqty.SetFocus();
        else cmdsave.SetFocus();
        // A key code of 0 swallows the key, here and in the filter below.
        key_ascii = 0;
        return;
    }
    if (key_ascii == 8 || (key_ascii >= '0' && key_ascii <= '9')) return;
    key_ascii = 0;
}
void frmtest::txtcode_KeyDown(int& key_code, int) {
    log.push_back("txtcode_KeyDown " + std::to_string(key_code));
    if (key_code == ui::vbKeyF1) {
        // dim_main comes first because it lowers win_alpha, which set_alpha then applies to this
        // window.
        dim_main();
        set_alpha(*this, win_alpha);
        // "4" makes the dialog's OK write its answer into txtcode; it must be set before Show,
        // which returns only once the dialog has closed.
        frmtestdlg().labcheck.setCaption("4");
        frmtestdlg().Show(ui::vbModal);
    }
}
void frmtest::txtcode_GotFocus() { log.emplace_back("txtcode_GotFocus"); }
void frmtest::txtcode_LostFocus() {
    log.emplace_back("txtcode_LostFocus");
    if (txtcode.Text() == "999") {
        ui::msgbox("Incorrect Item Code", ui::OkOnly + ui::Exclamation, "Message");
        txtcode.SetFocus();
    }
}
void frmtest::txtcode_Change() { log.push_back("txtcode_Change " + txtcode.Text()); }
void frmtest::txtqty_GotFocus() {
    log.emplace_back("txtqty_GotFocus");
    // Each time the focus arrives, the quantity starts again at 1, whatever was typed before. It
    // is then selected, so the first digit typed replaces it.
    txtqty.setText("1");
    sel_text(txtqty);
}
void frmtest::txtqty_LostFocus() { log.emplace_back("txtqty_LostFocus"); }
// Enter turns the code and quantity into a cart line; other keys pass through untouched and
// unlogged.
void frmtest::txtqty_KeyPress(int& key_ascii) {
    if (key_ascii != 13) return;
    key_ascii = 0;
    auto line = lvcart.Add(txtcode.Text());
    line.setSubItem(1, "Item " + txtcode.Text());
    line.setSubItem(2, txtqty.Text());
    // Count is read after the Add, so the first line in an empty cart gets 999 and the second 998.
    line.setSubItem(3, std::to_string(1000 - lvcart.Count()));
    // The code has been read by now. Emptying the box also means that Enter pressed there next
    // goes to Save.
    txtcode.setText("");
    txtcode.SetFocus();
}
void frmtest::cmdsave_GotFocus() { log.emplace_back("cmdsave_GotFocus"); }
void frmtest::cmdsave_Click() {
    log.emplace_back("cmdsave_Click");
    if (ui::msgbox("Do You Want To Save", ui::YesNo + ui::Question, "Message") == ui::Yes)
        labstatus.setCaption("saved");
    else
        labstatus.setCaption("not saved");
}
void frmtest::cmdopen_Click() {
    dim_main();
    set_alpha(*this, win_alpha);
    // Any code but "4" sends the answer to labstatus.
    frmtestdlg().labcheck.setCaption("1");
    frmtestdlg().Show(ui::vbModal);
    // Reached only after the dialog has closed, so entries logged while it was up come before this
    // one.
    log.emplace_back("cmdopen_Click returned");
}
void frmtest::cmdtra_Click() {
    log.emplace_back("cmdtra_Click");
    // win_alpha has to be raised again before set_alpha reads it.
    undim_main();
    set_alpha(*this, win_alpha);
}
void frmtest::cmbpay_Click() { log.push_back("cmbpay_Click " + cmbpay.Text()); }
void frmtest::lvcart_ItemCheck(ui::ListItem item) {
    log.push_back("lvcart_ItemCheck " + item.Text() + (item.Checked() ? " on" : " off"));
    int colour = item.Checked() ? ui::vbRed : ui::vbBlack;
    item.setForeColor(colour);
    // Starts at 1 because column 0 is the item itself, coloured just above; with four columns this
    // covers 1 to 3.
    for (int i = 1; i < lvcart.ColumnCount(); ++i) item.setSubItemForeColor(i, colour);
}
void frmtest::lvcart_ColumnClick(int column) {
    log.push_back("lvcart_ColumnClick " + std::to_string(column));
    // Clicked columns count from 1 and sort keys from 0, so a click on "Item Code" gives key 0.
    lvcart.setSortKey(column - 1);
    lvcart.setSorted(true);
}
void frmtest::tt_Timer() {
    labclock.setCaption(rt::format_time(rt::now().time));
    // With Max at 10 and a start at 0, ten ticks fill the bar and the eleventh stops the timer,
    // and the clock label with it.
    if (pb.Value() < pb.Max()) pb.setValue(pb.Value() + 1);
    else tt.setEnabled(false);
}
void frmtest::labstatus_Change() { log.push_back("labstatus_Change " + labstatus.Caption()); }

// ---- frmtestdlg ----

frmtestdlg::frmtestdlg() : Form("frmtestdlg") {
    setCaption("Answer");
    Move(1200, 1200, 4200, 1800);
    // Never shown to the user: the label only carries the caller's code to cmdok_Click.
    labcheck.setVisible(false);
    txtanswer.Move(120, 120, 3800, 315);
    cmdok.Move(120, 600, 1200, 495);
    cmdexit.Move(1440, 600, 1200, 495);
    cmdok.on_Click(this, &frmtestdlg::cmdok_Click);
    cmdexit.on_Click(this, &frmtestdlg::cmdexit_Click);
}
// Goes into the caller's log, so the dialog's loading is seen in order among the caller's own
// events.
void frmtestdlg::Form_Load() { frmtest().log.emplace_back("frmtestdlg Form_Load"); }
// The pick: restore the caller, hand back the answer, close.
void frmtestdlg::cmdok_Click() {
    frmtest().cmdtra.setVisible(true);
    // Setting the value presses the button, which runs cmdtra_Click and ends the dimming.
    frmtest().cmdtra.setValue(true);
    frmtest().cmdtra.setVisible(false);
    if (labcheck.Caption() == "4") frmtest().txtcode.setText(txtanswer.Text());
    else frmtest().labstatus.setCaption(txtanswer.Text());
    // Comes last because labcheck and txtanswer are read above, and frmtestdlg_reuse(true) has
    // both cleared for an unloaded dialog.
    Unload();
}
void frmtestdlg::cmdexit_Click() {
    // Restores the caller as OK does, but the typed answer is dropped.
    frmtest().cmdtra.setValue(true);
    Unload();
}

TAVRIN_FORM_DEFINE(frmtesttabs)

frmtesttabs::frmtesttabs() : Form("frmtesttabs") {
    setCaption("Tabs");
    Move(0, 0, 6000, 3600);
    sstab.Move(120, 120, 5600, 3000);
    sstab.setTabCaption(0, "First");
    sstab.setTabCaption(1, "Second");
    txtfirst.Move(120, 480, 2400, 315);
    txtnext.Move(120, 960, 2400, 315);
    // Shares txtfirst's position without overlapping it, as the two boxes sit on different pages.
    txtother.Move(120, 480, 2400, 315);
    txtfirst.on_LostFocus([this] {
        // Logged before the focus moves, so an entry caused by SetFocus follows this one.
        log.emplace_back("txtfirst_LostFocus");
        txtnext.SetFocus();
    });
    txtnext.on_GotFocus([this] { log.emplace_back("txtnext_GotFocus"); });
    txtother.on_GotFocus([this] { log.emplace_back("txtother_GotFocus"); });
    sstab.on_Click([this] { log.push_back("sstab_Click " + std::to_string(sstab.Tab())); });
}

/*
 * Builds a small waiting window with no title bar, holding a text label, a progress bar from 0 to
 * 100 and a row of three labels, which closes itself at the first tick of its own timer.
 */
#include "form/core/frmpb.h"

#include "form/core/frmmen.h"

TAVRIN_FORM_DEFINE(frmpb)

frmpb::frmpb() : Form("frmpb") {
    setTitleBar(false);
    setCaption("");
    setBackColor(ui::RGB(236, 242, 250));
    Move(0, 0, 5400, 1800);
    labwait.Move(300, 150, 4800, 345);
    labwait.setBackStyleOpaque(false);
    labwait.setFontBold(true);
    labwait.setForeColor(ui::RGB(20, 40, 110));
    pb1.Move(300, 600, 4800, 300);
    pb1.setMin(0);
    pb1.setMax(100);
    pb1.setValue(0);
    for (ui::Label* l : {&labfrist, &lablast}) {
        l->setBackColor(0xC0FFC0);
        l->setForeColor(ui::vbRed);
        l->setFontBold(true);
        l->setAlignment(ui::vbCenter);
    }
    labfrist.Move(300, 1100, 2000, 375);
    Label1.Move(2400, 1100, 600, 375);
    Label1.setAlignment(ui::vbCenter);
    Label1.setBackStyleOpaque(false);
    Label1.setFontBold(true);
    lablast.Move(3100, 1100, 2000, 375);
    Timer1.on_Timer(this, &frmpb::Timer1_Timer);
}

void frmpb::Form_Load() {
    // Half the main window's width less half this one's: a width of 15000 gives 7500 - 2700 =
    // 4800, and one under 5400 gives a negative left.
    setLeft(frmmen().Width() / 2 - Width() / 2);
    setTop(frmmen().Height() / 2 - Height() / 2);
}

void frmpb::Timer1_Timer() { Unload(); }

/*
 * Builds a small box without a title bar, holding a 0 to 100 bar and two counts, which unloads
 * when its timer ticks.
 */
#include "form/stock/frmpb.h"

#include "form/common/main_window.h"

TAVRIN_FORM_DEFINE(frmpb)

frmpb::frmpb() : Form("frmpb") {
    setTitleBar(false);
    setCaption("");
    setBackColor(ui::RGB(236, 242, 250));
    Move(0, 0, 5400, 1800);
    labwait.Place(300, 150, 4800, 345, ui::look::Banner);
    pb1.Move(300, 600, 4800, 300);
    pb1.setMin(0);
    pb1.setMax(100);
    pb1.setValue(0);
    const ui::Look count = ui::look::Caption.on(0xC0FFC0).in(ui::vbRed).centred();
    labfrist.Place(300, 1100, 2000, 375, count);
    Label1.Place(2400, 1100, 600, 375, ui::look::Caption.clear().centred());
    lablast.Place(3100, 1100, 2000, 375, count);
    Timer1.on_Timer(this, &frmpb::Timer1_Timer);
}

// The position comes from the main window's size alone, not its place: a width of 15360 puts the
// left edge at 7680 - 2700 = 4980.
void frmpb::Form_Load() {
    setLeft(main_window().Width() / 2 - Width() / 2);
    setTop(main_window().Height() / 2 - Height() / 2);
}

void frmpb::Timer1_Timer() { Unload(); }

#pragma once
// The please-wait box the inventory window drives while it fills its list:
// items done ">>" items in all, and a bar; it closes itself a second after
// its timer is started.
#include "platform/ui/ui.h"

class frmpb final : public ui::Form {
public:
    frmpb();

    ui::Label labwait{this, "labwait", "Please wait ..."};
    ui::ProgressBar pb1{this, "pb1"};
    ui::Label labfrist{this, "labfrist"};
    ui::Label Label1{this, "Label1", ">>"};
    ui::Label lablast{this, "lablast"};
    ui::Timer Timer1{this, "Timer1", 1000, false};

private:
    void Form_Load() override;
    void Timer1_Timer();
};
TAVRIN_FORM(frmpb)

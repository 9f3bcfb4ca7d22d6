#pragma once
// The splash: the first window of the program. It opens the shared
// database connection and, after a short progress bar, hands over to the
// login window.
#include "platform/ui/ui.h"

class frmFRIST final : public ui::Form {
public:
    frmFRIST();

    ui::Image Image1{this, "Image1"};
    ui::Label labtitle{this, "labtitle", "tavrin"};
    ui::Label labsub{this, "labsub", "Point of Sale  \xC2\xB7  Stock  \xC2\xB7  Reports"};
    ui::ProgressBar PB{this, "PB"};
    ui::Timer Timer1{this, "Timer1", 100, true};

private:
    void Form_Load() override;
    void Timer1_Timer();
};
TAVRIN_FORM(frmFRIST)

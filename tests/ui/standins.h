#pragma once
// Stand-ins for the main window and the settings window, registered under
// their names ("frmmen", "frmsetting") by register_standins(), until the
// real windows exist.
#include "platform/ui/ui.h"

class frmmen_standin final : public ui::Form {
public:
    frmmen_standin();
    ui::PictureBox tpicha{this, "tpicha"};
    ui::ImageList imlist{this, "imlist", 96, 48};
    ui::CommandButton cmdexit{this, "cmdexit"};
private:
    void Form_Load() override;
};
TAVRIN_FORM(frmmen_standin)

class frmsetting_standin final : public ui::Form {
public:
    frmsetting_standin();
    ui::TextBox txtNAME{this, "txtNAME"};
    ui::CommandButton cmdexit{this, "cmdexit", "Exit"};
};
TAVRIN_FORM(frmsetting_standin)

void register_standins();

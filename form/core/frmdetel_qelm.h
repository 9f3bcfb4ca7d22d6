/*
 * Declares a window whose texts are all fixed in the member initialisers, so a changed detail is
 * edited here and nowhere else. Each numbered label is the caption of the value label declared
 * after it, and the constructor sets the two side by side.
 */
#pragma once
// The about box: who made the program and how to reach them.
#include "platform/ui/ui.h"

class frmdetel_qelm final : public ui::Form {
public:
    frmdetel_qelm();

    ui::Image Image1{this, "Image1"};
    ui::Label labmaker{this, "labmaker", "ZORVEK SOFTWARE"};
    ui::Label Label1{this, "Label1", "Name              :-"};
    ui::Label labname{this, "labname", "Zorvek Software"};
    ui::Label Label2{this, "Label2", "Telephon No  :-"};
    ui::Label labtno{this, "labtno", "+44 20 7946 0321"};
    ui::Label Label3{this, "Label3", "E-mail             :-"};
    ui::Label labemail{this, "labemail", "support@zorvek.example"};
    ui::Label Label4{this, "Label4", "Website         :-"};
    ui::Label labweb{this, "labweb", "www.zorvek.example"};
    ui::CommandButton cmdexit{this, "cmdexit", "Exit"};

private:
    void Form_Load() override;
    void cmdexit_Click();
};
TAVRIN_FORM(frmdetel_qelm)

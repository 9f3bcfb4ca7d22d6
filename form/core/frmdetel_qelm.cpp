/*
 * Places four caption and value pairs over a picture that fills the window, centres the window on
 * the screen at load and closes it by its one button. The texts themselves come from the header.
 */
#include "form/core/frmdetel_qelm.h"

#include "form/common/frmmen_pictures.h"

TAVRIN_FORM_DEFINE(frmdetel_qelm)

frmdetel_qelm::frmdetel_qelm() : Form("frmdetel_qelm") {
    setCaption("zorvek");
    setBackColor(0xFFFFC0);
    Move(0, 0, 7200, 4500);
    Image1.Move(0, 0, 7200, 4500);
    Image1.setStretch(true);
    Image1.setPicture(about_picture(480, 300));
    labmaker.Place(300, 300, 6600, 600, ui::look::Banner.sized(20).centred());
    float top = 1200;
    // Rows start at 1200 and step by 450, so the fourth stands at 2550 and ends at 2865, clear of
    // the button at 3600.
    for (auto [caption, value] : {std::pair<ui::Label*, ui::Label*>{&Label1, &labname},
                                  {&Label2, &labtno}, {&Label3, &labemail}, {&Label4, &labweb}}) {
        caption->Move(600, top, 1900, 315);
        caption->setBackStyleOpaque(false);
        caption->setFontBold(true);
        value->Move(2550, top, 4200, 315);
        value->setBackStyleOpaque(false);
        top += 450;
    }
    cmdexit.Move(5550, 3600, 1200, 450);
    cmdexit.on_Click(this, &frmdetel_qelm::cmdexit_Click);
}

void frmdetel_qelm::Form_Load() {
    setLeft(ui::screen_width() / 2 - Width() / 2);
    setTop(ui::screen_height() / 2 - Height() / 2);
}

void frmdetel_qelm::cmdexit_Click() { Unload(); }

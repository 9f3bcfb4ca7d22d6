#include "form/core/frmFRIST.h"

#include "form/core/FRMLOGIN.h"
#include "form/common/connection_and_errors.h"
#include "form/common/frmmen_pictures.h"
#include "platform/db/damage.h"
#include "platform/rt/text.h"

TAVRIN_FORM_DEFINE(frmFRIST)

frmFRIST::frmFRIST() : Form("frmFRIST") {
    setTitleBar(false);
    setCaption("");
    setBackColor(0xFFC0C0);
    Move(0, 0, 6750, 4050);
    Image1.Move(300, 300, 1800, 1800);
    Image1.setStretch(true);
    Image1.setPicture(splash_picture(120, 120));
    labtitle.Place(2300, 600, 4100, 900, ui::look::Banner.sized(32));
    labsub.Place(2300, 1500, 4200, 400, ui::Look{}.clear().sized(10).in(ui::RGB(40, 60, 120)));
    PB.Move(300, 3000, 6150, 300);
    PB.setMin(0);
    PB.setMax(30);
    PB.setValue(0);
    Timer1.on_Timer(this, &frmFRIST::Timer1_Timer);
}

void frmFRIST::Form_Load() {
    setLeft(ui::screen_width() / 2 - Width() / 2);
    setTop(ui::screen_height() / 2 - Height() / 2);
    // The picture and the open (which reads the whole schema) take their
    // time while the timer, running since the window was made, counts to
    // the login. The connection is open already when a window is rendered
    // to a picture.
    draw_login_picture();
    // A damaged database file would fail the login's first read behind the
    // splash; the shop is told plainly instead, and the program ends.
    if (const std::string why = db::database_damage(source_database_file()); !why.empty()) {
        Timer1.setEnabled(false);
        end_on_damaged_database(why);
    }
    // The shop's database as this program expects it: an older one brought
    // up to date (saying so), a newer one refused before any window reads it.
    // The timer waits while a box says so.
    bool paused = false;
    bring_database_up_to_date([this, &paused] {
        paused = true;
        Timer1.setEnabled(false);
    });
    if (paused) Timer1.setEnabled(true);
    if (db_connect() == -1 || database::conn().is_open()) {
        setBackColor(0xFFA1C7);
        return;
    }
    // The splash's timer would go on to the login (and its reads) behind the
    // box; the program ends after it instead.
    Timer1.setEnabled(false);
    if (db_connect_failure() == rt::ErrDbReadOnly) {
        // under the program's words, the data layer's: which file, why this
        // user may not write it, and what to do
        const std::string said = rt::standard_description(rt::ErrDbReadOnly);
        const std::string why = rt::trim(db_connect_failure_words());
        ui::msgbox(why.empty() || why == said ? said : said + "\n" + why, ui::OkOnly + ui::Exclamation, "Message");
    } else {
        // the data layer's own reason under the program's words: which
        // database, and why it could not be opened
        const std::string why = rt::trim(db_connect_failure_words());
        ui::msgbox(why.empty() ? std::string("Not Connection Database") : "Not Connection Database\n" + why,
                   ui::OkOnly, "Message");
    }
    ui::end_program(1);
}

void frmFRIST::Timer1_Timer() {
    if (PB.Value() == 30) {
        FRMLOGIN().Show();
        Unload();
        return;
    }
    PB.setValue(PB.Value() + 10);
}

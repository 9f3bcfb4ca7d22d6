#include "form/common/Misc.h"

#include "platform/rt/error.h"
#include "platform/ui/ui.h"

std::int16_t win_alpha = 0;

namespace {

// The routines' own message: the failure and where it came from; the
// caller goes on.
void own_message(const rt::Error& e) { ui::msgbox(e.description + " Source : " + e.source, ui::OkOnly, "tavrin"); }

template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        own_message(e);
    }
}

// The main window's overlay (touching the main window loads it).
ui::PictureBox& overlay() {
    auto* p = dynamic_cast<ui::PictureBox*>(ui::form_by_name("frmmen").control("tpicha"));
    if (!p) rt::raise(424, "Object required", "tavrin");
    return *p;
}

}  // namespace

void set_alpha(ui::Form& window, std::int16_t& alpha) {
    guarded([&] {
        if (alpha < 0 || alpha > 255) rt::raise(rt::ErrOverflow, "tavrin");
        window.setOpacity(alpha);
    });
}

void dim_main() {
    guarded([] {
        win_alpha = 100;
        ui::Form& main = ui::form_by_name("frmmen");
        ui::PictureBox& tp = overlay();
        tp.setVisible(true);
        tp.Move(main.Left(), main.Top(), main.Width(), main.Height());
        tp.ZOrder(0);
    });
}

void undim_main() {
    guarded([] {
        win_alpha = 255;
        ui::PictureBox& tp = overlay();
        tp.setWidth(0);
        tp.setHeight(0);
    });
}

void dim_alpha() {
    guarded([] { win_alpha = 100; });
}

/*
 * Passes each main window call on to the hook that register_main_window() stored, so callers do
 * not depend on the window's own type.
 */
#include "form/common/main_window.h"
#include "form/common/main_window_hooks.h"

#include "platform/rt/error.h"

namespace {

MainWindowHooks& hooks() {
    static MainWindowHooks h;
    return h;
}

// An unset hook raises 91 here instead of being called.
template <class F>
F& registered(F& f) {
    if (!f) rt::raise(91, "The main window is not there", "tavrin");
    return f;
}

}  // namespace

void register_main_window(MainWindowHooks h) { hooks() = std::move(h); }

ui::Form& main_window() { return registered(hooks().window)(); }

const ui::ImageList& button_pictures() { return registered(hooks().button_pictures)(); }

void show_shop_name_on_main_window() { registered(hooks().show_shop_name)(); }

void set_backup_timer(bool on) { registered(hooks().set_backup_timer)(on); }

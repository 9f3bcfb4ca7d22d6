#pragma once
// What the main window lends the windows below it (common/main_window.h),
// registered by the main window's folder when the program starts, so that
// no folder below it reaches it by a symbol at link time.
#include <functional>

namespace ui {
class Form;
class ImageList;
}  // namespace ui

struct MainWindowHooks {
    std::function<ui::Form&()> window;  // touching it loads it
    std::function<const ui::ImageList&()> button_pictures;
    std::function<void()> show_shop_name;
    std::function<void(bool)> set_backup_timer;
};

// Replaces what main_window() and the others of common/main_window.h call.
// Before any registration they raise error 91 ("the main window is not
// there"): a program without the main window's folder has none.
void register_main_window(MainWindowHooks hooks);

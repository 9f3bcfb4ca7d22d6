#pragma once
// The main window as the other windows reach it, without its own header:
// they place themselves over it, take the shared button pictures from its
// image list, have its heading show the shop's name again after the shop's
// details are saved, and turn its automatic-backup timer on. The main
// window lends these at start-up (main_window_hooks.h; touching it loads
// it).
namespace ui {
class Form;
class ImageList;
}  // namespace ui

ui::Form& main_window();
// The shared button pictures (the main window's `imlist`).
const ui::ImageList& button_pictures();
// The main window's heading shows the shop's name as it now stands.
void show_shop_name_on_main_window();
// Starts or stops the main window's automatic-backup timer (`timbackup`).
void set_backup_timer(bool on);

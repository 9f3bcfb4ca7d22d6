#pragma once
// The pictures of the start-up windows and the main window, drawn by the
// program itself: the menu tiles, the heading and report icons, the shop
// emblem and the 46 shared button pictures of `imlist`.
#include "platform/ui/controls.h"
#include "platform/ui/picture.h"

enum class MenuIcon {
    Invoice, SalesReturn, Purchase, PurchaseReturn, Item, Customer, Supplier, DayEnd,
    MonthEnd, Transactions, New, Reports, Settings, Backup, Inventory, Report, Gross,
};

// A menu tile: a coloured panel with a large icon and lettering below it.
ui::Picture menu_tile(MenuIcon icon, const std::string& text, int accent, int width_px, int height_px);
// An icon on its own, transparent around it: `scale` of the box's smaller
// side, centred or at the right edge.
ui::Picture menu_icon(MenuIcon icon, int colour, int width_px, int height_px, double scale = 1.0,
                      bool right = false);
// The shop's emblem (a cart in a ring) and the panel below it.
ui::Picture emblem_picture(int width_px, int height_px);
ui::Picture welcome_picture(int width_px, int height_px);
// Backgrounds of the splash, the login window and the about box.
ui::Picture splash_picture(int width_px, int height_px);
ui::Picture login_picture(int width_px, int height_px);
ui::Picture about_picture(int width_px, int height_px);
// Fills the image list with its 46 keys, in their fixed order.
void fill_button_pictures(ui::ImageList& list);

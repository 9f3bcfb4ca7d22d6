#pragma once
// The main window's menu: for every button the text its press writes into
// the action log, the display-rights column of `pre_dis` that guards it and
// the window it opens. Windows are opened by name, so a window that is not
// part of the program yet answers with a plain notice instead.
#include <string>
#include <vector>

struct MenuEntry {
    const char* control;  // the main window's button or picture
    const char* action;   // written to sec_log ("" for none)
    const char* right;    // column of pre_dis ("" for no rights check)
    const char* window;   // window shown modally ("" for none)
    const char* title;    // what the window is, for the notice
};

// Every member of the menu, in the order of the main window's columns.
const std::vector<MenuEntry>& menu_entries();
// The entry of a control (nullptr when it is not in the menu).
const MenuEntry* menu_entry(const std::string& control);

// Shows the window named `name` modally and waits until it closes; when the
// program has no window of that name, the notice "<title> is not built yet"
// is shown instead.
void show_menu_window(const std::string& name, const std::string& title);

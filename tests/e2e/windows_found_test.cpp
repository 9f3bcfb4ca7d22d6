// The programs link every form folder's library whole: a window is reached
// by its registered name, never by a symbol, so a library linked the usual
// way would drop the windows nothing names and the menu would answer "... is
// not built yet". Every window the main window's menu opens, from every
// folder, is found by name.
#include <gtest/gtest.h>

#include "form/common/menu.h"
#include "platform/ui/form.h"

TEST(FormLibraries, EveryMenuWindowIsFoundByName) {
    for (const MenuEntry& e : menu_entries()) {
        if (*e.window == '\0') continue;
        EXPECT_TRUE(ui::form_registered(e.window)) << e.window << " (" << e.control << ")";
    }
    // the start-up windows and those only other windows open
    for (const char* w : {"frmFRIST", "FRMLOGIN", "frmmen", "frmmoney", "frmpb", "frmcustem", "frmitem_search"})
        EXPECT_TRUE(ui::form_registered(w)) << w;
}

/*
 * Two small windows answer to the names "frmmen" and "frmsetting": constructors lay out the
 * controls, Form_Load fills the first one's images, and register_standins() ties each name to its
 * window.
 */
#include "tests/ui/standins.h"

#include "form/common/connection_and_errors.h"

TAVRIN_FORM_DEFINE(frmmen_standin)
TAVRIN_FORM_DEFINE(frmsetting_standin)

frmmen_standin::frmmen_standin() : Form("frmmen") {
    setTitleBar(false);
    setWindowState(ui::vbMaximized);
    // Positions are in twips, 15 to a pixel: 375 by 375 is a 25-pixel square.
    tpicha.Move(11400, 3120, 375, 375);
    tpicha.setBackColor(ui::vbWhite);
    tpicha.setVisible(false);
    cmdexit.Move(9720, 8400, 1458, 755);
}

void frmmen_standin::Form_Load() {
    // The keys go in before the exit button asks for "exitb" below, since ListImages raises error
    // 35601 for a key it lacks.
    for (const char* key :
         {"exitb", "Item_searchb1", "printb", "saveprintb", "saveb", "cancelb", "customer_searchb",
          "supplier_searchb", "customerb1", "itemb", "purchasertnb", "purchaseb", "salesinvb1", "salesrtnb1",
          "supplierb", "nextmontb1", "previewmont1", "previewyear1", "nextyearb1", "newsales", "temparysaveb",
          "todayb", "lastdayb", "hourlyb", "purrtnrangeb", "pursupplyrangeb", "salesinvrangeb", "salesrtnrangeb",
          "itemrangeb", "lastqtyb", "saver", "lastday", "previwe", "previewmont", "nextmontb", "nextyearb",
          "previewyear", "thismonth", "thisyear", "non", "Item_searchb", "salesrtnb", "customerb", "salesinvb",
          "new_sales", "tempory_save"})
        imlist.Add(key);
    cmdexit.setPicture(imlist.ListImages("exitb"));
    setBackColor(ui::RGB(193, 230, 184));
}

frmsetting_standin::frmsetting_standin() : Form("frmsetting") {
    setCaption("Setting");
    cmdexit.on_Click([this] {
        enable_main();
        Unload();
    });
}

void register_standins() {
    // Inside the lambda, frmmen_standin() calls the function that returns the shared window,
    // loading it if needed, not the constructor; the + makes the lambda a plain function pointer.
    ui::register_form("frmmen", +[]() -> ui::Form& { return frmmen_standin(); }, &frmmen_standin_loaded);
    ui::register_form("frmsetting", +[]() -> ui::Form& { return frmsetting_standin(); }, &frmsetting_standin_loaded);
}

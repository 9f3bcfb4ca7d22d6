/*
 * Sets up the purchase supply report by describing it and leaves the work to the shared
 * ListWindow. The constructor hands the base two things: doclist::purchases() and the face built
 * here, which carries the control names, captions, pictures and layout proportions.
 */
#include "form/reports/frmpuchase_report.h"

TAVRIN_FORM_DEFINE(frmpuchase_report)

namespace {
// A static local is built on the first call and lives until the program ends, so the reference is
// valid while the base is being constructed, before the form's own members exist, and stays valid
// afterwards. The designated initialisers must keep the order in which Face declares its fields.
const doclist::Face& purchases_face() {
    static const doclist::Face f{
        .caption = "",
        .title = {"labpuchase_report", "Purchase Supply Report"},
        .image = {"imgpur", 1290, 915,
                  {"Supply", ui::Glyph::Box, ui::RGB(0, 80, 128), ui::vbWhite, ui::RGB(0, 255, 255)}, 86, 61},
        .corner = {"imgpur1", 1365, 975,
                   {"Purchases", ui::Glyph::Supplier, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)}, 91,
                   65},
        .list = "lvpuchase_report",
        .pattern_label = {"labpur_supply", "Pur Supply"},
        .pattern = "txtpur_sopply",
        .party_label = {"labsupplier", "Supplier"},
        .party = "txtsupplier",
        .search = {"cmdsupplier", "Supplier Search", "supplier_searchb", "frmsupply_search", "labcha", "3",
                   "Supplier Search"},
        .range = {"cmdpur_supply_renge", "Purchase Range"},
        .range_picture = "pursupplyrangeb",
        .history = {"cmdsupply_histyory", "Supplier History", "supplierb", "frmsuppl_histry", "", "",
                    "Supplier History"},
        .mode = "labcha",
        .flag = "labcc",
        .timer = "tt1",
        .list_font = 9.75f,
        .figure_font = 11.25f,
        .filter_width = 1695,
        .name_width_less = 300,
        .image_on_title_row = true,
        .corner_margin = 200,
        .button_gap_parts = 16,
        .column_units = 12,
        .columns = {{1, 0}, {3, -750}, {1, 0}, {1, 100}, {1, 350}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}},
        .total_caption = {6, -750},
        .list_bottom_gap = 0,
        .figures = {{1, 350}, {1, 0}},
        .second_column = 8,
        .second_figures = {{1, 0}, {1, 0}},
    };
    return f;
}
}  // namespace

frmpuchase_report::frmpuchase_report() : ListWindow("frmpuchase_report", doclist::purchases(), purchases_face()) {
    // The face names these two labels as its mode and flag, so they have to exist, but they are
    // kept out of the user's sight.
    labcha.setVisible(false);
    labcc.setVisible(false);
}

/*
 * Sets up the purchase return list on the shared document-list window: one Face holds its control
 * names, captions, colours and widths, and the constructor hands it to ListWindow together with
 * doclist::purchase_returns(). The base is built first, then the header's references bind to its
 * controls, and last the constructor body runs.
 */
#include "form/reports/frmpur_rtn_report.h"

TAVRIN_FORM_DEFINE(frmpur_rtn_report)

namespace {
const doclist::Face& purchase_returns_face() {
    // The first numbers of the column pairs add up to column_units: 1 + 2 + ten times 1 = 13.
    // total_caption is the sum of columns 1 to 4 (5 parts, -300 - 550 + 0 + 200 = -650), figures
    // repeats columns 5 to 8 and second_figures columns 11 and 12, so a changed column needs the
    // same change there.
    static const doclist::Face f{
        .caption = "",
        .title = {"labpurchas_rtn_report", "Purchase Return Report"},
        .image = {"imgpurrtn", 1665, 1065,
                  {"Returns", ui::Glyph::Return, ui::RGB(0, 80, 128), ui::vbWhite, ui::RGB(0, 255, 255)}, 111, 71},
        .corner = {"imgpurrtn1", 1365, 975,
                   {"Supplier", ui::Glyph::Supplier, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)}, 91, 65},
        .list = "lvpur_rtn",
        .pattern_label = {"labpur_rtn_inv", "Pur Rtn "},
        .pattern = "txtpur_rtn_inv",
        .party_label = {"labsupplier", "Supplier"},
        .party = "txtsupplier",
        .search = {"cmdsupplier", "Supplier Search", "supplier_searchb", "frmsupply_search", "labcha", "4",
                   "Supplier Search"},
        .range = {"cmdpur_rtn_renge", "Return Range"},
        .range_picture = "purrtnrangeb",
        .history = {},
        .mode = "labcha",
        .flag = "labcc",
        .timer = "tt",
        .list_font = 9.75f,
        .figure_font = 9.75f,
        .filter_width = 1695,
        .pink_captions = false,
        .title_back = ui::RGB(0, 255, 255),
        .print_back = ui::RGB(0, 192, 192),
        .name_width_less = 300,
        .image_on_title_row = false,
        .corner_margin = 200,
        .button_gap_parts = 10,
        .column_units = 13,
        .columns = {{1, -300}, {2, -550}, {1, 0}, {1, 200}, {1, 220}, {1, 100}, {1, 0}, {1, 180}, {1, -150}, {1, 200},
                    {1, 150}, {1, -300}},
        .total_caption = {5, -650},
        .list_bottom_gap = 0,
        .figures = {{1, 220}, {1, 100}, {1, 0}, {1, 180}},
        .second_column = 11,
        .second_figures = {{1, 150}, {1, -300}},
    };
    return f;
}
}  // namespace

frmpur_rtn_report::frmpur_rtn_report() : ListWindow("frmpur_rtn_report", doclist::purchase_returns(), purchase_returns_face()) {
    labcha.setVisible(false);
    // Out of sight but still in use: when the range dialog is cancelled it looks the range flag up
    // by name and sets its caption to "0".
    labcc.setVisible(false);
}

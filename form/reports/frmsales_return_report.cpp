/*
 * Sets up the sales return list: a Face built once supplies the looks and control names,
 * doclist::sales_returns() says which documents are listed, and ListWindow does the listing. The
 * header's methods each pass one List value to the base's list(), so nothing here reads data; the
 * constructor only moves two labels the base has already made.
 */
#include "form/reports/frmsales_return_report.h"

TAVRIN_FORM_DEFINE(frmsales_return_report)

namespace {
const doclist::Face& sales_returns_face() {
    // Designated initialisers must keep the order in which Face declares its fields, and a field
    // left out, such as pink_captions, takes its default. In both pictures the closing pair of
    // numbers is the opening pair divided by 15 (2115 / 15 = 141, 1050 / 15 = 70), so change them
    // together.
    static const doclist::Face f{
        .caption = "",
        .title = {"labsales_return", " Sales Return Report"},
        .image = {"imgsalesrtn", 2115, 1050,
                  {"Returns", ui::Glyph::Return, ui::RGB(128, 0, 64), ui::vbWhite, ui::RGB(244, 184, 244)}, 141, 70},
        .corner = {"imgsalesrtn1", 1365, 975,
                   {"Sales", ui::Glyph::Document, ui::RGB(0, 96, 96), ui::vbWhite, ui::RGB(0, 255, 255)}, 91, 65},
        .list = "lvseles_return",
        .pattern_label = {"labseles_return", "Sales Rtn"},
        .pattern = "txtseles_retun",
        .party_label = {"labcustem", "Customer"},
        .party = "txtcustem",
        .search = {"cmdcus_search", "Customer Search", "customer_searchb", "frmCustomer_Search", "labchack", "4",
                   "Customer Search"},
        .range = {"cmbseles_renge", "Return Range"},
        .range_picture = "salesrtnrangeb",
        .history = {},
        .mode = "labcha",
        .flag = "labch",
        .timer = "tt",
        .list_font = 9,
        .figure_font = 11.25f,
        .filter_width = 1695,
        .title_back = ui::RGB(244, 184, 244),
        .print_back = ui::RGB(0, 192, 192),
        .name_width_less = 300,
        .image_on_title_row = false,
        .corner_margin = 0,
        .button_gap_parts = 10,
        .column_units = 13,
        .columns = {{1, 0}, {2, -550}, {1, 0}, {1, 100}, {1, 150}, {1, 0}, {1, 0}, {1, 100}, {1, 0}, {1, 0}, {1, 0},
                    {1, -50}},
        .total_caption = {5, -450},
        .list_bottom_gap = 0,
        .figures = {{1, 150}, {1, 0}, {1, 0}, {1, 100}},
        .second_column = 11,
        .second_figures = {{1, 0}, {1, 0}},
    };
    return f;
}
}  // namespace

frmsales_return_report::frmsales_return_report()
    : ListWindow("frmsales_return_report", doclist::sales_returns(), sales_returns_face()) {
    // the mode label and the range flag lie under the list
    labcha.Move(11040, 7440, 495, 495);
    labch.Move(10080, 6600, 615, 495);
    // An argument of 1 sends the label to the back. This constructor does not hide the two labels,
    // so the stacking order is what keeps them from covering the rows.
    labcha.ZOrder(1);
    labch.ZOrder(1);
}

/*
 * Sets up the sales invoice list on the shared document-list window: the Face gives names, looks
 * and column widths, doclist::invoices() the documents, and the constructor adjusts a few base
 * controls and sets the tab order. It may use the header's own names for those controls because
 * the references are bound before its body runs.
 */
#include "form/reports/frmseles_invoice_report.h"

TAVRIN_FORM_DEFINE(frmseles_invoice_report)

namespace {
const doclist::Face& invoices_face() {
    // Column 1 has no width, and the parts still add up to column_units: 0 + 1 + 2 + eleven times
    // 1 = 14. The 5 parts of total_caption are those of columns 1 to 5, figures repeats columns 6
    // to 10, and second_figures repeats columns 13 and 14. The header binds seven labels to
    // figure(0) to figure(6), matching these 5 + 2 entries.
    static const doclist::Face f{
        .caption = "Sales Invoice Report",
        .title = {"labsels_invoice_report", " Sales Invoice Report"},
        .image = {"imgsales", 1725, 1005,
                  {"Sales", ui::Glyph::Document, ui::RGB(0, 128, 128), ui::vbWhite, ui::RGB(0, 255, 255)}, 115, 67},
        .corner = {"imgsales1", 1365, 975,
                   {"Invoices", ui::Glyph::Money, ui::RGB(128, 64, 0), ui::vbWhite, ui::RGB(253, 245, 117)}, 91, 65},
        .list = "lvseles_invoice_renge",
        .pattern_label = {"labseles_invoice", "Invoice"},
        .pattern = "txtseles_invoice",
        .party_label = {"labcustem", "Customer"},
        .party = "txtcustem",
        .search = {"cmdcus_search", "Customer Search", "customer_searchb", "frmCustomer_Search", "labchack", "3",
                   "Customer Search"},
        .range = {"cmbseles_renge", "Invoice Range"},
        .range_picture = "salesinvrangeb",
        .history = {"cmdCustomers_history", "Customer History", "customerb", "frmcustmer_histry", "", "",
                    "Customer History"},
        .mode = "labre",
        .flag = "labcc",
        .timer = "tt1",
        .list_font = 8.25f,
        .figure_font = 8.25f,
        .filter_width = 2055,
        .title_back = ui::RGB(0, 255, 255),
        .name_width_less = 300,
        .image_on_title_row = true,
        .corner_margin = 0,
        .button_gap_parts = 14,
        .column_units = 14,
        .columns = {{0, 0}, {1, -50}, {2, -450}, {1, -50}, {1, 70}, {1, 50}, {1, 50}, {1, 50}, {1, 0}, {1, 50}, {1, 0},
                    {1, 0}, {1, 0}, {1, 0}},
        .total_caption = {5, -470},
        .list_bottom_gap = 50,
        .figures = {{1, 50}, {1, 50}, {1, 50}, {1, 0}, {1, 50}},
        .second_column = 13,
        .second_figures = {{1, 0}, {1, 0}},
    };
    return f;
}
}  // namespace

// The range dialog finds its caller by comparing the window name with the one in the spec, so the
// two must agree or the picked range is not written back.
frmseles_invoice_report::frmseles_invoice_report()
    : ListWindow("frmseles_invoice_report", doclist::invoices(), invoices_face()) {
    labdate.setAlignment(ui::vbLeftJustify);
    labre.setVisible(false);
    // the range flag lies under the list, see-through
    labcc.Place(6000, 3000, 495, 375, ui::Look{}.clear());
    labcc.ZOrder(1);

    // The place in this list is the tab index: cmbset gets 0, the list view 11 and cmdthismonth
    // 19. Inserting a control shifts all those after it.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmbset, &dtfrange, &dtlrange, &cmbpriew_y, &cmbnext_y, &cmbpreview_m, &cmbnext_m, &cmdprint, &cmdexit,
             &cmdCustomers_history, &cmbseles_renge, &lvseles_invoice_renge, &txtseles_invoice, &dtdate_change,
             &txtcustem, &cmdcus_search, &dtcha, &cmdtra, &cmdthisyear, &cmdthismonth})
        c->setTabIndex(tab++);
}

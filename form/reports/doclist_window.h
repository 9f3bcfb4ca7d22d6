#pragma once
// The window of a document list (form/reports/doclist.h): the shop's name
// and the list's subject at the top, the date row, the list with its totals
// under it, the filter row (number pattern, one date, party) and the button
// row (party search, month and year steps, number range, party history,
// print, exit). Every member window is this window; what sets one apart
// (control names, captions, pictures, column widths) is its `Face`, and the
// few steps only one member takes stand in its own constructor.
#include <memory>
#include <vector>

#include "form/common/report_layout.h"
#include "form/reports/doclist.h"
#include "platform/ui/picture.h"
#include "platform/ui/ui.h"

namespace doclist {

// A control's name and caption.
struct Named {
    const char* name;
    const char* caption = "";
};

// A button of the row: its name, tool tip and picture (of the main
// window's image list), and the lookup window it opens.
struct LookupButton {
    const char* name = nullptr;  // nullptr: the member has no such button
    const char* tip = "";
    const char* picture = "";
    const char* window = "";
    const char* code_label = "";  // of the lookup window; "" for none
    const char* code = "";
    const char* title = "";
};

// A picture drawn for the window.
struct Drawn {
    const char* name;
    float width, height;  // twips
    ui::PictureDesign design;
    int pixels_w, pixels_h;
};

struct Face {
    const char* caption;  // the window's caption
    Named title;          // the subject band right of the shop's name
    Drawn image;          // on the subject band
    Drawn corner;         // in the top right corner
    const char* list;
    Named pattern_label;
    const char* pattern;  // the number filter box
    Named party_label;
    const char* party;    // the party code box
    LookupButton search;  // the party search
    Named range;          // the number-range button: name, tool tip
    const char* range_picture;
    LookupButton history; // the party history (not every member has one)
    const char* mode, *flag, *timer;

    // looks
    float list_font, figure_font;
    float filter_width;
    bool pink_captions = true;  // range, filter and party captions on pink
    int title_back = -1;        // the subject band's colour (-1: the window's)
    int print_back = -1;        // Print's colour (-1: the style's)

    // layout, from the window's width W
    float name_width_less;     // the shop's name is W / 2 less this wide
    bool image_on_title_row;   // else at the window's top
    float corner_margin;       // the corner picture's gap to the right edge
    int button_gap_parts;      // the free width of the button row in gaps
    float column_units;        // the list's width in units
    std::vector<ColumnWidth> columns;
    ColumnWidth total_caption;  // "Total"
    float list_bottom_gap;      // between the list and the totals
    std::vector<ColumnWidth> figures;  // the first totals, left to right after "Total"
    int second_column;                 // the other totals start over this column
    std::vector<ColumnWidth> second_figures;
};

class ListWindow : public ui::Form, public report_layout::DateRow {
public:
    ListWindow(const char* name, const Spec& spec, const Face& face);

    ui::Label labname{this, "labname"};
    ui::Label title;
    ui::Image image;
    ui::Image corner;

    ui::CommandButton cmbset{this, "cmbset", "Set"};
    ui::Label labrenge_item{this, "labrenge_item", " Range Item"};
    ui::Label labfrange{this, "labfrange"};
    ui::Label labto_i{this, "labto_i", "To"};
    ui::Label lablrange{this, "lablrange"};

    ui::ListView list_view;

    ui::Label labtotal{this, "labtotal", "Total"};
    std::vector<std::unique_ptr<ui::Label>> figures;  // by Spec::totals

    ui::Label pattern_label;
    ui::TextBox pattern;
    ui::Label labdate_change{this, "labdate_change", "Date"};
    ui::DTPicker dtdate_change{this, "dtdate_change"};
    ui::Label party_label;
    ui::TextBox party;

    ui::CommandButton search;
    ui::CommandButton cmbnext_m{this, "cmbnext_m"};
    ui::CommandButton cmdthismonth{this, "cmdthismonth"};
    ui::CommandButton cmbpreview_m{this, "cmbpreview_m"};
    ui::CommandButton cmbnext_y{this, "cmbnext_y"};
    ui::CommandButton cmdthisyear{this, "cmdthisyear"};
    ui::CommandButton cmbpriew_y{this, "cmbpriew_y"};
    ui::CommandButton range;
    std::unique_ptr<ui::CommandButton> history;
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    ui::Label mode;
    ui::Label flag;
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::DTPicker dtcha{this, "dtcha"};
    ui::Timer timer;
    report::ReportEngine cr1;  // one document
    report::ReportEngine cr2;  // the list

    // The user may print (read from pre_print at load and at each activation).
    bool print_right() const { return print_right_; }

protected:
    void list(List l);
    ui::Label& figure(std::size_t i) { return *figures.at(i); }

private:
    void Form_Load() override;
    void Form_Activated() override;
    void layout();
    Window family();

    const Spec& spec_;
    const Face& face_;
    bool print_right_ = false;
    Listed listed_;  // what the list shows
};

}  // namespace doclist

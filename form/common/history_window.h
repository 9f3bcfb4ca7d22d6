#pragma once
// What the history windows (purchases, purchase returns, supplier, invoices,
// sales returns) share on the window side: the title row, the filter frame
// with its captions over their boxes, the colours, the exit button, the
// number filter's keys, the last row shown after a listing and the
// supplier code and name boxes that fill each other.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/ui.h"

namespace history_window {

// The controls every history window has.
struct Parts {
    ui::Form& window;
    ui::Label& shop;     // the shop's name
    ui::Label& subject;  // the window's subject
    ui::ListView& list;
    ui::CommandButton& exit;
};
// In the constructor: the window's design size, the title row's looks
// (`points` high), the list's grid lines and full-row selection, the exit
// button.
void set_up(const Parts& p, float width, float height, float points);
// At load: over the main window (500 twips shorter); the title row, each
// W / 2 less `title_less` wide and `gap` apart; the exit button in the
// bottom right corner. Gives the window's width and height.
struct Size {
    float W, H;
};
Size place(const Parts& p, float title_less, float gap);

// The filter frame at the bottom left, `frame_gap` above the bottom (and no
// wider than leaves 400 twips before the exit button when `clear_of_exit`),
// and the list from 300 twips under the title row to `list_gap` above the
// frame, `list_min` high at least.
struct Bottom {
    float frame_gap;
    bool clear_of_exit;
    float list_gap, list_min;
};
inline constexpr Bottom kPurchases{.frame_gap = 200, .clear_of_exit = false, .list_gap = 100, .list_min = 0},
    kSupplier{.frame_gap = 100, .clear_of_exit = false, .list_gap = 200, .list_min = 0},
    kSales{.frame_gap = 200, .clear_of_exit = true, .list_gap = 300, .list_min = 600};
void place_frame_and_list(const Parts& p, ui::Frame& frame, Size size, Bottom bottom);

// The picture of the main window's image list beside the subject, once and
// at its own size; the second picture is not shown.
void pictures(ui::Image& first, ui::Image& second, const char* key);

// The filter frame: each caption over its box, left to right, `gap` apart.
struct Field {
    ui::Control* caption;
    ui::Control* box;
    float width;
};
struct FieldRow {
    float left, gap;
    float caption_top, caption_height;
    float box_top, box_height;
};
void place_fields(const FieldRow& row, std::initializer_list<Field> fields);

// The purchase histories in the constructor: set_up at 15360 x 11000 with
// a 16 pt title row, the two pictures 1000 x 495, the filter frame
// `frame_width` wide and 1100 high at 9000, its fields in one row.
void set_up_purchases(const Parts& p, ui::Image& left, ui::Image& right, ui::Frame& frame, float frame_width,
                      std::initializer_list<Field> fields);

// Window and frame blue, the list pink, captions green, boxes in `box`.
inline constexpr int kBoxGreen = ui::RGB(148, 247, 162), kBoxLime = ui::RGB(175, 248, 135);
void colour(ui::Form& window, ui::Frame& frame, ui::ListView& list, std::initializer_list<ui::Control*> captions,
            std::initializer_list<ui::Control*> boxes, int box);

// A picker's day as the tables keep it ("yyyy/mm/dd").
std::string day(const ui::DTPicker& picker);

// A document-number filter holds digits only, as every filter box of the
// lists: a key or a paste that is no digit is refused visibly, a paste is
// taken whole or refused whole ("12,50" is never "1250").
void number_filter(ui::TextBox& box);

// The last row of a listing selected and scrolled into view.
void show_last(ui::ListView& list);

// The supplier code and name boxes, filled with every supplier: Enter in
// the code box or a pick in either lists that supplier's documents
// (`list`); a pick fills the other box first, and a code or name no
// supplier has says "InVaild Suppler Code" and lists nothing.
void supplier_boxes(ui::ComboBox& code, ui::ComboBox& name, std::function<void()> list);
void fill_suppliers(ui::ComboBox& code, ui::ComboBox& name);
// The customer code and name boxes, filled with every customer: a pick or
// Enter in the code box runs `by_code`, in the name box `by_name`.
void customer_boxes(ui::ComboBox& code, ui::ComboBox& name, std::function<void()> by_code,
                    std::function<void()> by_name);
void fill_customers(ui::ComboBox& code, ui::ComboBox& name);

}  // namespace history_window

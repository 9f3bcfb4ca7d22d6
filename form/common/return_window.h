#pragma once
// What the purchase-return and sales-return windows have in common: the
// header (number, date, time, the party), the lines list, the entry row
// (item, the document the goods came by, quantity, rate, stock), the cost
// boxes, the totals column and the button row. It builds, dresses and
// places them and adds a checked line to the list; each window names its
// controls, looks its documents up, checks its lines and posts its return.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/domain/rights.h"
#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/common/listed_lines.h"
#include "form/common/number_at_press.h"
#include "form/common/windows.h"
#include "platform/rt/shown.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/rt/error.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

// The names, texts and small ways in which the two return windows differ.
struct ReturnWindowDesign {
    const char* name;                  // the window's name
    const char* caption;               // its title
    const char* picture;               // the words on the picture beside the name bar
    const char* number_names[2];       // the number's caption and box
    const char* number_caption;
    const char* timer;                 // the clock's timer
    const char* party_names[2];        // the party's caption and name
    const char* party_caption;
    const char* code_caption;          // labcode1
    const char* lines_name;            // the lines list
    const char* item_caption;          // labitem
    const char* document_names[2];     // the entry row's document caption and box
    const char* document_caption;      // also the list's third column
    const char* total_caption;         // lavtotal_return_amount1
    const char* net_caption;           // labnet_amount1
    const char* history_names[3];      // the party's, its documents' and its returns' histories
    const char* history_tips[3];
    const char* history_pictures[3];
    const char* pick_name;             // the documents the item came by, over the entry row
    const char* pick_header;
    struct Layout {
        float picture_extra;  // the picture: the two right-hand buttons and this
        float buttons_lift;   // the button row: its height and this above the window's foot
        float save_gap;       // between cmdsave and cmdcancel
        float print_gap;      // between cmdsave_print and cmdsave
        float party_gap;      // between labcode and the party's caption
        float list_gap;       // between the lines list and the entry row's captions
    } layout;
    struct Colours {
        int window, caption;
        int net;            // labnet_amount
        int entry_caption;  // the fore colour of the entry row's captions (-1: as it is)
    } colours;
    // The widths of the entry row's six boxes, from the name bar's width.
    std::array<float, 6> (*entry_widths)(float name_width);
    std::array<float, 8> (*column_widths)(float list_width);
    // lvpick over the document box, the lines list starting at `list_top`.
    void (*place_pick_list)(ui::ListView& pick, const ui::TextBox& document, float name_width, float list_top);
    // the number's kind
    doc_number::Kind kind;
    // the printed return: its layout (another for a party with no address)
    // and the selection of a return number
    struct Print {
        const char *file, *file_without_address;
        std::string (*formula)(const std::string& number);
    } print;
    const char* rights[2];  // the display right's and the print right's column
};

namespace return_window {
// A line of a return as values: the item, the document the goods came by,
// the quantity, the rate and amount as its posting computes them, and the
// item's average and last cost as the window showed them (C form, for
// showing only). The lines list draws it; the posting is handed the values,
// never the drawn cells.
struct Line {
    std::string code, document;
    rt::Currency qty, rate, amount;
    std::string avg, last;
};
// "#,###.00" with the desktop's marks.
std::string money(rt::Currency v);
// The adjustment its box holds, read through the box (what its user typed,
// judged whole): an empty box, or one that holds no figure, takes nothing
// off.
rt::Currency adjustment(const ui::TextBox& box);
}  // namespace return_window

class ReturnWindow : public ui::Form {
protected:
    explicit ReturnWindow(const ReturnWindowDesign& design);
    const ReturnWindowDesign& design_;

public:
    // header
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labnumber1{this, design_.number_names[0], design_.number_caption};
    ui::Label labnumber{this, design_.number_names[1]};
    // "Saved as ... 00007" after a save that took another number
    ui::Label labsaved{this, "labsaved"};
    ui::Label labdate1{this, "labdate1", "Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", "Time"};
    ui::Label labtime{this, "labtime"};
    ui::Timer clock{this, design_.timer, 1000};

    // the party of the return
    ui::Label labcode1{this, "labcode1", design_.code_caption};
    ui::Label labcode{this, "labcode"};
    ui::Label labparty1{this, design_.party_names[0], design_.party_caption};
    ui::Label labparty{this, design_.party_names[1]};
    ui::Label labaddress1{this, "labaddress1", " Address"};
    ui::Label LABADDRESS{this, "LABADDRESS"};

    // hidden carriers
    ui::Label labcc{this, "labcc"};    // "1" while a pick of the item search is on its way
    ui::Label labccc{this, "labccc"};  // the party of the return's lines

    // lines
    ui::ListView lvlines{this, design_.lines_name};

    // entry row
    ui::Label labitem_code{this, "labitem_code", "Item Code"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::Label labitem{this, "labitem", design_.item_caption};
    ui::Label txtitem{this, "txtitem"};
    ui::Label labdocument{this, design_.document_names[0], design_.document_caption};
    ui::TextBox txtdocument{this, design_.document_names[1]};
    ui::Label LABRTN_QTY{this, "LABRTN_QTY", "Rtn Qty"};
    ui::TextBox TXTRTN_QTY{this, "TXTRTN_QTY"};
    ui::Label LABRTN_RATE{this, "LABRTN_RATE", "Rtn Rate"};
    ui::Label TXTRTN_RATE{this, "TXTRTN_RATE"};
    ui::Label LABSHI_QTY1{this, "LABSHI_QTY1", "SIH Qty"};
    ui::Label LABSIH_QTY{this, "LABSIH_QTY"};
    ui::Label lablast_cost1{this, "lablast_cost1", "Last Cost"};
    ui::Label lablast_COSE2{this, "lablast_COSE2"};
    ui::Label lablast_COSE{this, "lablast_COSE"};
    ui::Label LABAVG_QTY1{this, "LABAVG_QTY1", "Avrg Cost"};
    ui::Label LABAVG_QTY2{this, "LABAVG_QTY2"};
    ui::Label LABAVG_QTY{this, "LABAVG_QTY"};

    // totals
    ui::Label lavtotal_return_amount1{this, "lavtotal_return_amount1", design_.total_caption};
    ui::Label lavtotal_return_amount{this, "lavtotal_return_amount"};
    ui::Label labtotal_return_qty1{this, "labtotal_return_qty1", "Total Return Qty "};
    ui::Label labtotal_return_qty{this, "labtotal_return_qty"};
    ui::Label labreturn1{this, "labreturn1", "Adjustment"};
    ui::TextBox labreturn{this, "labreturn"};
    ui::Label labnet_amount1{this, "labnet_amount1", design_.net_caption};
    ui::Label labnet_amount{this, "labnet_amount"};

    // commands
    ui::CommandButton cmditem_seach{this, "cmditem_seach"};
    ui::CommandButton cmdparty_history{this, design_.history_names[0]};
    ui::CommandButton cmddocument_history{this, design_.history_names[1]};
    ui::CommandButton cmdreturn_history{this, design_.history_names[2]};
    ui::CommandButton cmdsave_print{this, "cmdsave_print"};
    ui::CommandButton cmdsave{this, "cmdsave"};
    ui::CommandButton cmdcancel{this, "cmdcancel"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};

    // the documents that brought the item (over the lines list, so after it)
    ui::ListView lvpick{this, design_.pick_name};

    report::ReportEngine crsele;

protected:
    // The width of a control the window's size sets (layout), until it does.
    static constexpr float kByLayout = 1215;

    // opening: the layout and the shop's connection
    void Form_Load() override;
    void show_clock();
    // The clock; after another till saved, the number shown is read again.
    void clock_Timer();
    // The number shown read again: the first free one of the kind from it
    // on, the one a save would take now.
    void refresh_number();
    // The button pictures.
    void show_pictures();

    // layout
    void layout();
    // The control that frames the adjustment in the totals column.
    virtual ui::Control& adjustment_frame() { return labreturn; }
    virtual void place_own() {}

    // line entry
    void txtitemcode_KeyDown(int& key_code, int shift);
    virtual void open_item_search() = 0;
    // Adds the entry row as a line of `qty` (shown as typed, `qty_text`) at
    // `rate` (shown as `rate_text`) giving back `amount` (as its posting
    // computes it, none when past what a return holds) with the average and
    // last cost `costs` (C form, as the window kept them beside the labels
    // that show them; the row shows them with the desktop's marks), then
    // the totals: the new total, or none and nothing added when the line's
    // amount or the total is past what a return holds.
    std::optional<rt::Currency> add_checked_line(const std::string& qty_text, rt::Currency qty,
                                                 const std::string& rate_text, rt::Currency rate,
                                                 std::optional<rt::Currency> amount,
                                                 const std::array<std::string, 2>& costs);
    // A line of the entry row as its posting stores it: its quantity (shown
    // as `qty_text`), rate (shown as `rate_text`) and amount.
    struct EntryPart {
        std::string qty_text;
        rt::Currency qty;
        std::string rate_text;
        rt::Currency rate;
        std::optional<rt::Currency> amount;
    };
    // The same for an entry stored as several lines (its units at several
    // costs): all of them added, one row each, or none.
    std::optional<rt::Currency> add_checked_lines(const std::vector<EntryPart>& parts,
                                                  const std::array<std::string, 2>& costs);
    // The return's lines as values, in the order the list shows them: a
    // row is the line it shows, wherever it stands (listed_lines), so a
    // line whose row was taken off behind the window (a tool reaching it)
    // is no part of the return, and an emptied list holds none.
    std::vector<return_window::Line> lines();
    // The row of the return's line of item `code` (found by the line's
    // value, not a cell); an invalid row when there is none.
    ui::ListItem line_row(const std::string& code);
    // The sum of the lines' amounts: the return's total.
    rt::Currency lines_total();
    // The list emptied, its lines with it.
    void clear_lines();
    void clear_entry_row();
    void to_save_or_exit();
    void lvpick_DblClick();
    // The "1" of labcc taken back: true while a pick of the item search is
    // arriving, which the code box keeps.
    bool pick_arriving();

    // saving: Save and Save And Print save nothing while a row of the list
    // shows no line of the return (listed_lines: it is marked)
    // The user's rights on the window, read now.
    rights::Document rights() const;
    // The saves opened by the rights read now (both need both rows);
    // `say_missing`: a missing row says "no data" (at the load).
    void apply_rights(bool say_missing = true);
    void Form_Activated() override;
    void cmdsave_Click();
    void cmdsave_print_Click();
    // `shown`: the return's number on the screen when the button was pressed.
    virtual void save(bool print, const std::string& shown) = 0;
    // The return's date, time and user as the window shows them.
    template <class Header>
    void stamp(Header& h) const {
        const auto s = stamp_now();
        h.date = s.date;
        h.time = s.time;
        h.user = s.user;
    }
    // The lines as the posting takes them (code, document, quantity, rate,
    // average and last cost), from their values.
    template <class Line>
    std::vector<Line> listed_lines() {
        std::vector<Line> out;
        for (const return_window::Line& l : lines()) out.push_back({l.code, l.document, l.qty, l.rate, l.avg, l.last});
        return out;
    }
    // After the post: the number it was saved under shown (and said, with the
    // number `proposed` that another till took, when it moved), the lines
    // gone, the return printed with `print`, then the next free number
    // whatever the printer did, so that no number is used twice. A print
    // failure is handed back to be shown last.
    std::optional<rt::Error> show_saved(const std::string& proposed, const std::string& saved, bool print);
    void print_return();
    void clear_totals();
    // The net shown in labnet_amount (net_text; none: empty), kept beside
    // it: what a save hands the posting to be checked (none: 0).
    void show_net_amount(std::optional<rt::Currency> net);
    // The quantity and total the lines give now, as a save again computes
    // them (after a refused save; each window then shows its net from them).
    void show_line_totals();
    rt::Currency shown_net() const { return shown_net_.value_or(rt::Currency()); }
    virtual std::string net_text(rt::Currency net) const { return return_window::money(net) + " "; }
    void cmdtra_Click();

private:
    purchasing_windows::Stamp stamp_now() const;
    rt::Date shown_day_ = rt::today();  // the day the date label shows
    std::optional<rt::Currency> shown_net_;
    NumberAtPress number_at_press_{[this] { return labnumber.Caption(); }, {&cmdsave, &cmdsave_print}};
    database::OtherSaves other_saves_;  // the clock's ask whether another till saved
    listed_lines::Lines<return_window::Line> lines_{lvlines};  // the lines lvlines draws
};

#pragma once
// The party reports: the customers report and the suppliers report are twin
// windows over one implementation. A party is a customer or a supplier; a
// party document is a sales invoice or a purchase, whose every row repeats
// the document's whole amount (taken once per document, from its first row,
// however its rows lie among other documents' rows; which of a party's rows
// are one document, with or without its number, as the lists count them:
// documents).
//
// Each list row shows the party's turnover in the range, its monthly average
// over the twelve months that end with the range end, and the date of its
// last document in the range. Sums are exact (fixed point), the average is
// the twelve-month sum divided by 12, both shown "#,###.00".
//
// What sets the twins apart is data: a PartyTwin, one per window file.
#include <string>
#include <vector>

#include <map>

#include "form/common/lock_boxes.h"
#include "form/common/report_layout.h"
#include "form/domain/master_edit.h"
#include "form/reports/documents.h"
#include "platform/report/engine.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"
#include "platform/ui/ui.h"

namespace party {

// A column width as a multiple of one part of the list's width (L / parts)
// plus a fixed number of twips.
struct ColumnWidth {
    float parts;
    float plus;
};

struct PartyTwin {
    // window and controls
    const char* window;            // "frmCustomers_Report"
    const char* title;             // window caption
    const char* list;              // "lvcustam"
    const char* right;             // rights column in pre_print / pre_edit ("rc")
    const char* anchor;            // hidden anchor label of the caption area
    const char* caption_label;     // report caption label
    const char* caption_text;      // "Customers Report"
    const char* image_left;        // caption-area pictures
    const char* image_right;
    const char* count_labels[3];   // all / unlocked / locked value labels
    const char* count_titles[3];   // their title labels
    const char* count_texts[3];    // "Total Customers", ...
    const char* filter_caption;    // label above the code filter
    const char* filter_caption_text;
    const char* filter_box;        // "txtcus_code"
    const char* name_box;          // edit frame name box
    const char* code_label;        // hidden code label of the edit frame
    const char* history_button;
    const char* history_picture;   // main window picture key
    const char* history_window;    // window the history button opens
    const char* history_title;     // its title in the "not built yet" notice
    const char* scratch;           // hidden scratch date picker
    const char* clock_timer;
    const char* repeat_timer;
    // layout
    float gap_below_name, gap_before_time, gap_before_range;
    bool caption_narrower;         // caption label width = anchor width - 100
    bool next_month_first;         // month buttons left to right: next, previous
    bool narrow_rule;              // counts 1850 wide and font 10 below 15500 twips
    float column_parts;            // 12 or 11
    const char* headers[9];
    ColumnWidth widths[9];
    // a failing year step of the auto-repeat shows "Invail Date" (else show_error)
    bool tick_year_message;
    // data
    const char* party_table;       // new_custem1 / supplier1
    const char* code_column;
    const char* name_column;
    const char* tel_column;
    documents::Kind documents;     // Sales / Purchases: which lines are one document
    const char* doc_party_column;  // cu_code / suplier_code
    const char* doc_amount_column; // net_sale_amount / Total_amount
    // print
    const char* report_table;
    const char* report_columns[9]; // srno, then list columns 0..7
    const char* report_file;       // "D:\tavrin\Report\custam_report.rpt"
};

// One party of the list.
struct PartyRow {
    std::string code, name, address, city, telephone;
    rt::Currency turnover;       // documents dated in the range
    rt::Currency year_sum;       // documents in the twelve-month window
    // a document's amount no reader can use was left out of the sum
    bool turnover_incomplete = false, year_incomplete = false;
    std::string last_date;       // date of the last document in the range ("" when none)
    std::string flag;            // lock flag as stored
};

// The twelve-month window's first day: the range end one year back; 29
// February falls back to 28 February.
rt::Date year_window_start(const rt::Date& end);

// Every party of the twin's table in srno order (only those whose code
// contains `filter` when `filtered`; the text is taken literally), with its
// figures for the range start..end. A handful of grouped reads whatever the
// number of parties.
std::vector<PartyRow> party_list(const PartyTwin& twin, const rt::Date& start, const rt::Date& end,
                                 bool filtered = false, const std::string& filter = "");

// The monthly average shown for a twelve-month sum.
rt::Currency monthly_average(rt::Currency year_sum);

// Range steps. A click's month step: across the year end the start keeps its
// day; inside a year it takes the range end's day, lowered to the last day
// of a shorter target month. forward: next month, else previous.
rt::Date month_step_click(const rt::Date& start, const rt::Date& end, bool forward);
// A year step, or a tick's month step (the start's own day): nullopt when
// that day does not exist in the target month.
std::optional<rt::Date> year_step(const rt::Date& start, bool forward);
std::optional<rt::Date> month_step_tick(const rt::Date& start, bool forward);

// The default range start for today: the same day of the previous month, or
// that month's last day when it is shorter; in January the same day of
// December of the year before.
rt::Date default_range_start(const rt::Date& today);

// The window both twins are.
class PartyReportWindow : public ui::Form, public report_layout::DateRow {
public:
    explicit PartyReportWindow(const PartyTwin& twin);

    const PartyTwin& twin;

    ui::Label labname{this, "labname"};
    ui::Label anchor{this, twin.anchor};
    ui::Label caption{this, twin.caption_label, twin.caption_text};
    ui::Image imgleft{this, twin.image_left};
    ui::Image imgright{this, twin.image_right};
    ui::CommandButton cmbset{this, "cmbset", "Set"};
    ui::DTPicker scratch{this, twin.scratch};
    ui::Label labti{this, "labti"};
    ui::ListView list{this, twin.list};
    ui::Label count_title_all{this, twin.count_titles[0], twin.count_texts[0]};
    ui::Label count_all{this, twin.count_labels[0]};
    ui::Label count_title_active{this, twin.count_titles[1], twin.count_texts[1]};
    ui::Label count_active{this, twin.count_labels[1]};
    ui::Label count_title_locked{this, twin.count_titles[2], twin.count_texts[2]};
    ui::Label count_locked{this, twin.count_labels[2]};
    ui::Frame fmeedit{this, "fmeedit"};
    ui::TextBox name_box{&fmeedit, twin.name_box};
    ui::TextBox txtaddrest{&fmeedit, "txtaddrest"};
    ui::TextBox txtcite{&fmeedit, "txtcite"};
    ui::TextBox txttele{&fmeedit, "txttele"};
    ui::CommandButton cmdsave{&fmeedit, "cmdsave"};
    ui::Label code_label{&fmeedit, twin.code_label};
    ui::Label filter_caption{this, twin.filter_caption, twin.filter_caption_text};
    ui::TextBox filter_box{this, twin.filter_box};
    ui::CommandButton cmbnext_m{this, "cmbnext_m"};
    ui::CommandButton cmbpreview_m{this, "cmbpreview_m"};
    ui::CommandButton cmbnext_y{this, "cmbnext_y"};
    ui::CommandButton cmbpriew_y{this, "cmbpriew_y"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton history{this, twin.history_button};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Timer clock{this, twin.clock_timer, 1000, true};
    ui::Timer repeat{this, twin.repeat_timer, 500, false};
    report::ReportEngine cr2;
    // The name, address, city and telephone of the party in the quick edit
    // as the list read them when it was double-clicked.
    master_edit::PartyFields edit_shown;
    // What the list read of each row it shows, by code: its fields and its
    // lock flag (the cells are for the eye; a save is handed these).
    std::map<std::string, master_edit::PartyFields> listed_fields;
    lock_boxes::Listed listed_flags;
    // The rows the list shows, as values in its order: what its print
    // writes (never a cell read back).
    std::vector<PartyRow> listed_rows;

    // The full list over the range (ccv / cvv).
    void full_list();
    // The list of the parties whose code contains the filter text (ccv_sort / cvv_sort).
    void filtered_list();

protected:
    void Form_Load() override;

private:
    void layout();
    // Print and Save by the rights read now; `say_missing`: a missing or
    // unreadable right says "no data" (at the load).
    void read_rights(bool say_missing = true);
    void Form_Activated() override;
    void show_rows(const std::vector<PartyRow>& rows);
    void set_start(const rt::Date& d);
    void month_click(bool forward);
    void year_click(bool forward);
    void press(const char* code);
    void release();
    void repeat_Timer();
    void list_DblClick();
    // The quick edit of a listed party: its code, its fields in the boxes
    // and what the list showed of it (kept for the save to compare).
    void edit_row(ui::ListItem row);
    void cmdsave_Click();
    void cmdprint_Click();
    void history_Click();
    bool allowed(const char* table) const;
};

}  // namespace party

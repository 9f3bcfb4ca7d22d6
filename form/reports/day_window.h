#pragma once
// What the day end window and the non-inventory items report have in
// common: the title band, the date and time of opening, the day's heading
// and the row that steps the day shown (a picked date, the day before,
// today, the day after), with Print and Exit. Each window adds what it
// shows of the day and lists it again when the day changes.
#include <optional>

#include "form/common/connection_and_errors.h"
#include "platform/rt/datetime.h"
#include "platform/ui/ui.h"

class DayWindow : public ui::Form {
public:
    ui::Label labname{this, "labname"};
    ui::Image img1{this, "img1"};
    ui::Label labdate1{this, "labdate1", " Date"};
    ui::Label labdate{this, "labdate"};
    ui::Label labtime1{this, "labtime1", " Time"};
    ui::Label labtime{this, "labtime"};
    ui::Label labdatename{this, "labdatename"};
    ui::Label labday_name{this, "labday_name"};
    ui::Label labdate_chan{this, "labdate_chan", "Date"};
    ui::DTPicker dtdate{this, "dtdate", ui::dtpShortDate};
    ui::DTPicker dtdd{this, "dtdd", ui::dtpShortDate};
    ui::CommandButton cmdlastday{this, "cmdlastday"};
    ui::CommandButton cmdtoday{this, "cmdtoday"};
    ui::CommandButton cmdreviweday{this, "cmdreviweday"};
    ui::CommandButton cmdprint{this, "cmdprint"};
    ui::CommandButton cmdexit{this, "cmdexit"};

    // Writes the weekday name of the day shown into labday_name.
    void fday();

protected:
    // `heading`: the day's heading before its date ("Day End Report for : ").
    DayWindow(const char* name, const char* heading);

    // The header, with the band and the heading `width` wide; the date row
    // bold and clear over the window, its text in `fore` (-1: the window's).
    void place_header(float width, const ui::PictureDesign& picture, int fore = -1);
    // The shop's name, the date and time of opening, the day picked today
    // and shown; the shared buttons' pictures; Print after the day end's
    // print right (without a rights row the user is told once, by `source`).
    void open_today(const char* source);
    // The day shown becomes `day`: its name, its heading, its figures.
    void show_day(const rt::Date& day);
    virtual void list_day() = 0;
    // The window fills the main window but its status band: the header at
    // the top, the day row at the foot, Print and Exit at the right.
    void place_rows();
    void show_time();
    // The day end's print right, read again at the print; without it the
    // user reads "No Permission" and nothing is printed.
    bool print_allowed();
    // Runs `list`, the listing of a day; a failure is shown and ends it.
    template <class F>
    void listing(F&& list) {
        try {
            list();
        } catch (const ui::ProgramEnded&) {
            throw;
        } catch (...) {
            show_error();
        }
    }

    // Print follows the day end's print right in force at each activation.
    void Form_Activated() override;

private:
    void labdatename_Change();

    const char* heading_;
    // The day the window was opened on, as labdate shows it (never read
    // back from the label): none before it is opened.
    std::optional<rt::Date> opened_;
};

#include "form/settings/frmpermission.h"

#include "form/common/connection_and_errors.h"
#include "form/domain/refusal.h"
#include "form/domain/session.h"
#include "form/common/main_window.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "form/settings/frmsetting.h"

TAVRIN_FORM_DEFINE(frmpermission)

namespace {

const char* const kUsers[] = {"Admin", "Master", "User1", "User2", "User3", "User4",
                              "User5", "User6", "User7", "User8", "User9"};

const char* const kDisplay = "2 - Display";
const char* const kSave = "3 - Save";
using settings_posting::kNoDisplay;

constexpr float kRowTop = 2000;
constexpr float kRowPitch = 360;
constexpr float kRowHeight = 330;
constexpr float kAppLeft = 200, kAppWidth = 4200;
constexpr float kDisLeft = 4500, kDisWidth = 2300;
constexpr float kPrintLeft = 7000, kPrintWidth = 2000;
constexpr float kEditLeft = 9200, kEditWidth = 1800;

}  // namespace

frmpermission::frmpermission() : Form("frmpermission") {
    setCaption("permission");
    Move(0, 0, 11400, 11100);

    labtitle.Place(200, 120, 10800, 500, ui::look::Heading.sized(16).centred());
    labname.Place(200, 680, 10800, 375, ui::look::Caption.centred());
    labuser.Move(200, 1170, 700, 330);
    cmbuser.Move(900, 1130, 2000, 330);
    cmbuser.setEnabled(false);
    labdate1.Move(4500, 1170, 700, 330);
    labdate.Move(5200, 1170, 1600, 330);
    labtime1.Move(7000, 1170, 700, 330);
    labtime.Move(7700, 1170, 1600, 330);
    labsr.Move(9800, 1170, 1000, 330);
    labsr.setVisible(false);

    labhead_app.Place(kAppLeft, 1650, kAppWidth, 300, ui::look::Caption);
    labhead_dis.Place(kDisLeft, 1650, kDisWidth, 300, ui::look::Caption);
    labhead_print.Place(kPrintLeft, 1650, kPrintWidth, 300, ui::look::Caption);
    labhead_edit.Place(kEditLeft, 1650, kEditWidth, 300, ui::look::Caption);

    // The rows: label, display box, print box (rows that print), edit box
    // (rows 10 to 12).
    ui::Label* apps[] = {&labapp1,  &labapp2,  &labapp3,  &labapp4,  &labapp5,  &labapp6,  &labapp7,
                         &labapp8,  &labapp9,  &labapp10, &labapp11, &labapp12, &labapp13, &labapp14,
                         &labapp15, &labapp16, &labapp17, &labapp18, &labapp19, &labapp20, &labapp21};
    display_ = {{&cmbse, "se"},    {&cmbser, "sr"},      {&cmbp, "pur"},       {&cmbpr, "purr"},
                {&cmbnii, "ni"},   {&cmbnc, "nc"},       {&cmbns, "ns"},       {&cmbrde, "rde"},
                {&cmbrme, "rme"},  {&cmbrii, "ri"},      {&cmbrc, "rc"},       {&cmbrs, "rs"},
                {&cmbrsi, "rsel"}, {&cmbrsr, "rsr"},     {&cmbrps, "rpur"},    {&cmbrpr, "rpr"},
                {&cmbrroi, "rroi"}, {&cmbrit, "rit"},    {&cmbrgp, "rgp"},     {&cmbsetting, "sett"},
                {&cmbbackup, "back"}};
    // Print boxes with the row each stands on (1-based).
    const std::pair<RightBox, int> prints[] = {
        {{&cmbse1, "se"}, 1},     {{&cmbser1, "sr"}, 2},   {{&cmbp1, "pur"}, 3},    {{&cmbpr1, "pr"}, 4},
        {{&cmbrde1, "rde"}, 8},   {{&cmbrme1, "rme"}, 9},  {{&cmbrii1, "ri"}, 10},  {{&cmbrc1, "rc"}, 11},
        {{&cmbrs1, "rs"}, 12},    {{&cmbrsi1, "rsel"}, 13}, {{&cmbrsr1, "rse"}, 14}, {{&cmbrps1, "rpur"}, 15},
        {{&cmbrpr1, "rpr"}, 16},  {{&cmbrroi1, "rroi"}, 17}, {{&cmbrit1, "rit"}, 18}, {{&cmbrgp1, "rgp"}, 19},
    };
    const std::pair<RightBox, int> edits[] = {
        {{&cmbrii2, "ri"}, 10}, {{&cmbrc2, "rc"}, 11}, {{&cmbrs2, "rs"}, 12}};

    auto top_of = [](int row) { return kRowTop + kRowPitch * float(row - 1); };
    for (int i = 0; i < 21; ++i) {
        apps[i]->Move(kAppLeft, top_of(i + 1) + 30, kAppWidth, kRowHeight);
        display_[std::size_t(i)].box->Move(kDisLeft, top_of(i + 1), kDisWidth, kRowHeight);
    }
    for (const auto& [rb, row] : prints) {
        rb.box->Move(kPrintLeft, top_of(row), kPrintWidth, kRowHeight);
        print_.push_back(rb);
    }
    for (const auto& [rb, row] : edits) {
        rb.box->Move(kEditLeft, top_of(row), kEditWidth, kRowHeight);
        edit_.push_back(rb);
    }

    cmdsave.Place(3700, 9700, 1455, 755, ui::Look{}.on(ui::RGB(192, 255, 192)));
    cmdsave.setToolTipText("Save");
    cmdend.Place(6245, 9700, 1455, 755, ui::Look{}.on(ui::vbRed));
    cmdend.setToolTipText("Exit");

    cmdsave.on_Click(this, &frmpermission::cmdsave_Click);
    cmdend.on_Click(this, &frmpermission::cmdend_Click);
    tt.on_Timer(this, &frmpermission::tt_Timer);
}

// Fills the boxes with the chosen user's newest rights, or with the rights
// of a user who has none (nothing opens but the backup window; no print, no
// edit). A stored value that is none of its box's items ends the load.
void frmpermission::Form_Load() {
    Move((ui::screen_width() - Width()) / 2, (ui::screen_height() - Height()) / 2, Width(), Height());
    db_connect();

    for (std::size_t i = 0; i < display_.size(); ++i) {
        ui::ComboBox& b = *display_[i].box;
        b.AddItem(kNoDisplay);
        b.AddItem(kDisplay);
        // The transactions, the new-entry windows and the settings are saved
        // with "3 - Save"; a new shop grants it there.
        if (i < 7 || b.Name() == "cmbsetting") b.AddItem(kSave);
    }
    for (const RightBox& rb : print_) {
        ui::ComboBox& b = *rb.box;
        if (&b == &cmbse1) {
            b.AddItem("1 - Yes ");
            b.AddItem("2 - No");
        } else if (&b == &cmbrsi1 || &b == &cmbrgp1) {
            b.AddItem("1 - Yes");
            b.AddItem("2 - NO");
        } else {
            b.AddItem("1 - Yes");
            b.AddItem("2 - No");
        }
    }
    for (const RightBox& rb : edit_) {
        rb.box->AddItem("1 - Yes");
        rb.box->AddItem("2 - No");
    }
    for (const char* u : kUsers) cmbuser.AddItem(u);

    cmbuser.setText(frmsetting().cmbusername.Text());
    opened_ = rt::today();
    labdate.setCaption(rt::short_date(opened_));
    labtime.setCaption(rt::format_time(rt::now().time));
    show_shop_name(labname);
    fsrno();

    cmdend.setPicture(button_pictures().ListImages("exitb"));
    cmdsave.setPicture(button_pictures().ListImages("saveb"));
    show_rights(settings_posting::read_rights(database::conn(), shown_rights()));
}

void frmpermission::show_rights(const settings_posting::Rights& stored) {
    stored_ = stored;
    // Every box is filled; a value no box offers leaves its box unchosen and
    // is reported once the rest is shown.
    std::optional<rt::Error> unknown;
    for (const auto& [boxes, values] : {std::pair{&display_, &stored.display}, std::pair{&print_, &stored.print},
                                        std::pair{&edit_, &stored.edit}}) {
        for (std::size_t i = 0; i < boxes->size() && i < values->size(); ++i) {
            try {
                show_right(*(*boxes)[i].box, (*values)[i].value);
            } catch (const rt::Error& e) {
                if (!unknown) unknown = e;
            }
        }
    }
    shown_ = shown_rights();
    if (unknown) throw *unknown;
}

// A stored right into its box: the item of the same text, else the item
// with the same first character (the one that carries the right, as "1 - Yes"
// for "1 - Yes "); an empty or unknown value leaves the box unchosen.
void frmpermission::show_right(ui::ComboBox& box, const std::string& text) {
    int found = -1;
    for (int i = 0; i < box.ListCount() && found < 0; ++i)
        if (box.List(i) == text) found = i;
    for (int i = 0; i < box.ListCount() && found < 0 && !text.empty(); ++i)
        if (!box.List(i).empty() && box.List(i)[0] == text[0]) found = i;
    if (found >= 0) {
        box.setText(box.List(found));
        return;
    }
    box.setListIndex(-1);
    if (!text.empty())
        throw rt::Error(rt::ErrInvalidPropertyValue, "Invalid property value: " + box.Name() + " '" + text + "'",
                        "frmpermission");
}

void frmpermission::fsrno() {
    auto rs = database::conn().read("select Srno from pre_dis ORDER BY Srno DESC");
    if (rs.eof()) {
        labsr.setCaption("1");
        return;
    }
    const db::Value last = rs.field("Srno");
    labsr.setCaption(rt::num_text(db::own_whole_number(last) + 1));
}

// Saves the rights shown as one new row in each of the three tables, all
// three or none, under the next save number. Refused without the settings
// save right, for "Admin"'s rights unless "Admin" is logged in, for a user's
// own rights (but "Admin"'s), while a right box is empty, and when "Admin"
// would lose the save right of the settings.
void frmpermission::cmdsave_Click() {
    const std::string user = cmbuser.Text();
    if (user.empty()) return;
    using settings_posting::RightsRefusal;
    const settings_posting::Rights rights = shown_rights();
    const std::optional<RightsRefusal> refusal = settings_posting::rights_refusal(session::current().user(), rights);
    if (refusal == RightsRefusal::NotAllowed) {
        ui::msgbox(settings_posting::words(*refusal), ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    if (!frmsetting().save_allowed()) return;
    for (const auto* group : {&display_, &print_, &edit_}) {
        for (const RightBox& rb : *group) {
            if (rb.box->ListIndex() < 0) {
                ui::msgbox(settings_posting::words(RightsRefusal::Unchosen), ui::OkOnly + ui::Exclamation,
                           "Message");
                rb.box->SetFocus();
                return;
            }
        }
    }
    if (refusal) {
        ui::msgbox(settings_posting::words(*refusal), ui::OkOnly + ui::Exclamation, "Message");
        if (refusal == RightsRefusal::AdminKeepsSaving) cmbsetting.SetFocus();
        return;
    }
    // only the rights changed here are written, over the rights in force;
    // one another till changed since the editor showed it refuses the save,
    // and the editor shows the rights as they are now
    try {
        settings_posting::save_rights(database::conn(), session::current().user(), stored_,
                                             settings_posting::edited(stored_, shown_, rights));
    } catch (const refusal::SaveRefused& refused) {
        if (refused.kind != refusal::RefusalKind::Changed) throw;
        fsrno();
        std::optional<rt::Error> unknown;  // a stored right no box offers
        try {
            show_rights(settings_posting::read_rights(database::conn(), rights));
        } catch (const rt::Error& e) {
            unknown = e;
        }
        ui::msgbox(refused.description, ui::OkOnly + ui::Exclamation, "Message");
        if (unknown) throw *unknown;
        return;
    }
    // The window shows what was saved (another till's changes kept in it),
    // and Save stays on: a further change is saved over these rows, not
    // left on screen to be lost at Exit.
    fsrno();
    cmdend.setEnabled(true);
    show_rights(settings_posting::read_rights(database::conn(), rights));
}

settings_posting::Rights frmpermission::shown_rights() const {
    settings_posting::Rights r;
    r.user = cmbuser.Text();
    r.date = opened_;
    for (const RightBox& rb : display_) r.display.push_back({rb.column, rb.box->Text()});
    for (const RightBox& rb : print_) r.print.push_back({rb.column, rb.box->Text()});
    for (const RightBox& rb : edit_) r.edit.push_back({rb.column, rb.box->Text()});
    return r;
}

void frmpermission::cmdend_Click() { Unload(); }

void frmpermission::tt_Timer() { labtime.setCaption(rt::format_time(rt::now().time)); }

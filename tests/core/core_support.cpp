#include "core_support.h"

#include <utility>

#include "form/core/frmmen.h"
#include "form/common/menu.h"
#include "platform/devices/printers.h"
#include "support/fixture.h"

namespace core_test {

namespace {

class StandIn final : public ui::Form {
public:
    explicit StandIn(const char* name) : Form(name) { Move(0, 0, 3000, 2000); }
};

// The place of a name here is the N of its slot, so the order must not change once the windows are
// registered.
std::vector<std::string>& names() {
    static std::vector<std::string> n;
    return n;
}
template <int N>
ui::FormSlot& slot() {
    static ui::FormSlot s;
    return s;
}
template <int N>
ui::Form& get() {
    // The maker captures nothing: N alone leads it to the name, which must already be in the list
    // when the window is first loaded.
    return ui::load_form(slot<N>(), [] { return static_cast<ui::Form*>(new StandIn(names()[N].c_str())); });
}
// Looks at the slot itself, because asking through get() would go to load_form and could create
// the window.
template <int N>
bool loaded() {
    return slot<N>().instance != nullptr;
}
// Runs through the numbers in order and does nothing for those past the end of the list: with 3
// names, only 0, 1 and 2 are registered.
template <int... N>
void register_all(std::integer_sequence<int, N...>) {
    ((N < int(names().size()) ? (void)ui::FormRegistration(names()[N].c_str(), &get<N>, &loaded<N>) : void()), ...);
}

}  // namespace

void register_stand_ins() {
    // The registrations outlast a single test. A second pass would find no new names but would
    // register the old ones again.
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<std::string> wanted;
    for (const MenuEntry& e : menu_entries()) wanted.push_back(e.window);
    // The exit opens this window without a menu entry, so it is added by hand.
    wanted.push_back("frmman_backup");
    for (const std::string& w : wanted)
        if (!ui::form_registered(w)) names().push_back(w);
    register_all(std::make_integer_sequence<int, 40>());
}

void CoreTest::SetUp() {
    UiTest::SetUp();
    ui::reset_forms();
    ui::set_screen_size(1366, 768);
    // An empty list means a PC with no printer, whatever the machine running the tests has.
    // TearDown passes nullopt instead, which leaves no list set.
    devices::set_installed_printers(std::vector<devices::Printer>{});
    register_stand_ins();
    connect();
    ui::clear_modal_scripts();
    ui::modal_log().clear();
}

void CoreTest::TearDown() {
    ui::reset_forms();
    ui::set_screen_size(0, 0);
    devices::set_installed_printers(std::nullopt);
    UiTest::TearDown();
}

void CoreTest::add_user(const std::string& name, const std::string& password) {
    const std::string& hash = testing_support::password_hash(password);
    // The same hash goes into both password columns.
    database::conn().exec("INSERT INTO setting_username (username, password, password1) VALUES (?, ?, ?)", name, hash,
                          hash);
}

void CoreTest::set_shop(const std::string& name) {
    database::conn().exec("INSERT INTO Setting_detals (Code, Name, Address1, Address2, T_No, Fax, Email, web) "
                "VALUES ('1', ?, 'Main Street 1', 'Town', '0123 456', '', '', '')",
                name);
}

void CoreTest::set_pos_printer(const std::string& device) {
    // Replaces the whole list, so this device is the only printer installed, and all three print
    // settings name it.
    devices::set_installed_printers(std::vector<devices::Printer>{{device, "driver", "file:/dev/null"}});
    database::conn().exec("INSERT INTO setting_print (pos, report, cash) VALUES (?, ?, ?)", device, device, device);
}

// Example: level "2 - Display" with column "sett" and value "NULL" stores a database null in sett
// and "2 - Display" in the other 20 columns. A column name not in the list changes nothing, and
// every right keeps the level.
void CoreTest::add_rights(const std::string& user, int srno, const std::string& level, const std::string& column,
                          const std::string& value) {
    static const char* columns[] = {"se",  "sr",  "pur",  "purr", "ni",  "nc",  "ns",  "rde", "rme",  "ri",  "rc",
                                    "rs",  "rsel", "rsr", "rpur", "rpr", "rroi", "rit", "rgp", "sett", "back"};
    // Column names cannot be bound as parameters, so they are joined in from the fixed list above;
    // the marks and parameters grow in the same step to stay matched.
    std::string cols = "Srno, username", marks = "?, ?";
    db::Params p{db::param(srno), db::param(user)};
    for (const char* c : columns) {
        cols += std::string(", ") + c;
        marks += ", ?";
        if (column == c) p.push_back(value == "NULL" ? db::Param(nullptr) : db::param(value));
        else p.push_back(db::param(level));
    }
    database::conn().execute("INSERT INTO pre_dis (" + cols + ") VALUES (" + marks + ")", p);
    // A rights save writes the user's print rights in the same save.
    database::conn().exec(
        "INSERT INTO pre_print (srno, username, se, sr, pur, pr, rde, rme, ri, rc, rs, rsel, rse, rpur, rpr, "
        "rroi, rit, rgp) VALUES (?, ?, '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', "
        "'1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', '1 - Yes', "
        "'1 - Yes')",
        srno, user);
}

void CoreTest::add_stock(const std::string& code, const std::string& name, const std::string& qty,
                         const std::string& cost, const std::string& sell) {
    database::conn().exec("INSERT INTO new_item1 (Item_code, New_item, lock) VALUES (?, ?, '0')", code, name);
    // The table takes the selling price before the cost, the reverse of this helper's parameters,
    // hence sell ahead of cost in the arguments.
    database::conn().exec(
        "INSERT INTO stock1 (Item_code, new_item, Qty, lochs, sell_price, cost_price) VALUES (?, ?, ?, '0', ?, ?)",
        code, name, qty, sell, cost);
}

void CoreTest::add_batch(const std::string& code, const std::string& qty) {
    database::conn().exec(
        "INSERT INTO stock_replas (puchase_code, item_code, pur_qty, pur_cost, sell_cost) VALUES ('1', ?, ?, 0, 0)",
        code, qty);
}

// The value goes into total_balan_volus only; the other totals are always 1, and every snapshot
// has the same time of day.
void CoreTest::add_snapshot(const std::string& date, const std::string& value) {
    database::conn().exec(
        "INSERT INTO total_cost ([date], [time], total_qty, tatal_cost1, total_sel_cost, total_balan_volus) "
        "VALUES (?, '09:00:00', 1, 1, 1, ?)",
        date, value);
}

void CoreTest::open_main(const std::string& user) {
    frmmen().Show();
    testing_support::start_session(user);
    testing_support::settle();
}

std::vector<std::string> CoreTest::boxes_with_titles() {
    std::vector<std::string> out;
    for (auto& b : ui::shown_boxes()) out.push_back(b.text + "|" + b.title);
    return out;
}

}  // namespace core_test

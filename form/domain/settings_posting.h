#pragma once
// Every save of the settings window and of the change-password window, as
// plain functions on a connection: the shop's details, the general options,
// the printers, the tax, the cost-code letters, the start numbers, the
// backup options, the users, their rights and the non-inventory items. Each
// checks what it stores whatever the window's boxes let through, writes in
// one transaction, and refuses (SaveRefused, nothing written) with words the
// window shows. The settings right of the user ("3 - Save") is the window's
// to ask before it calls; who may change whose rights is checked here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "form/domain/master_posting.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace db { class Connection; }

namespace settings_posting {

// ---- the shop's details (`Setting_detals`, one row) ---------------------

struct ShopDetails {
    std::string code, name, address1, address2, phone, fax, email, web;
};
// The row is changed in place, its code kept, when the shop has one (also
// one another till made since the window was opened); else it is made with
// the code. A blank name, or a blank code for a new row, is refused.
// True when this save made the row.
bool save_shop_details(db::Connection& c, const ShopDetails& d);

// ---- general options (`setting_genaral`, a row per save) ----------------

// A receipt footer line holds at most this many characters.
inline constexpr std::size_t kFooterLineMax = 40;
struct GeneralOptions {
    std::string cash_window;  // "YES": a sale is paid through the cash window; "NO"
    std::string footer1, footer2;
};
void save_general(db::Connection& c, const GeneralOptions& g);

// ---- printers (`setting_print`, a row per save) -------------------------

struct Printers {
    std::string pos, report, cash;
};
// Refused without a POS printer.
void save_printers(db::Connection& c, const Printers& p);

// ---- tax (`setting_tax`, a row per save) --------------------------------

// The names of the three rates, as the tax tab shows them.
inline constexpr std::array<const char*, 3> kTaxNames = {"Tax 1 : GST", "Tax 2 : NDT", "Tax 3 : BTT"};
// A rate as a figure: a percentage from 0 to 100 with at most four
// decimals ("7.5", " 10 "); none for a blank or any other text.
std::optional<rt::Currency> tax_rate(const std::string& text);
// The stored total of the three rates as a figure: 0 to 300 with at most
// four decimals, read as tax_rate reads a rate; none for a blank or any
// other text ("17,5", "abc").
std::optional<rt::Currency> tax_total_rate(const std::string& text);
// The total the tab shows while the rates are chosen: the exact sum, a
// blank rate counting 0; none while a rate is no figure.
std::optional<rt::Currency> shown_tax_total(const std::array<std::string, 3>& rates);
struct Tax {
    bool on_top = false;  // added on top of the sale (mode 1), else included (mode 2)
    std::array<std::string, 3> rates;  // as shown, the stored text of a kept rate included
};
// Stores the mode, the three rates and their exact total; a blank rate or
// one that is no percentage is refused naming its rate. Gives the total.
rt::Currency save_tax(db::Connection& c, const Tax& t);

// ---- cost-code letters (`setting_Charcter`, a row per save) -------------

// Every digit its own letter of the alphabet; refused naming the digit
// without one, or a letter given to two digits. `at`: the save's date and
// time.
void save_cost_letters(db::Connection& c, const std::array<std::string, 10>& letters, const rt::DateTime& at);

// ---- start numbers (`setting_numer`) ------------------------------------

struct StartNumbers {
    std::string sales_invoice, sales_return, purchase, purchase_return, item, customer, supplier;
};
// The words of the refusal of a stock item's start number at or below 100
// (codes 1 to 100 are the non-inventory items').
inline constexpr const char* kItemStartTooLow = "Non Inventry item Code ";
// Every number 1 to 9 digits, the stock items' above 100. The numbers in
// force are the newest row's: a shop that has one changes it, a new shop
// gets its first.
void save_start_numbers(db::Connection& c, const StartNumbers& n);

// ---- backup options (`setting_backup`, a row per save) ------------------

struct BackupOptions {
    std::string folder1, folder2;
    std::string exit_backup;     // "1 - Yes" / "2 - No": a backup offered at the log-out
    std::string invoice_backup;  // "1 - Yes" / "2 - No": a copy after every sale
    std::string invoice_kept;    // how many such copies are kept, "0".."10"
    std::string data_folder;
    std::string auto_backup;     // "1 - Yes" / "2 - No": the daily automatic backup
    std::string auto_time;       // its time, "hh:mm:ss"
    std::string auto_kept;       // how many automatic backups are kept, "0".."10"
};
void save_backup_options(db::Connection& c, const BackupOptions& o);

// ---- users (`setting_username`) -----------------------------------------

enum class UserSaved { Created, Renamed };
// A user who has a row gets the person's name `name` (his passwords stay);
// one without gets his row with `password` (an empty one too) stored as a
// salted hash. A blank name or user is refused, and a user without a row
// when no password is given (a change of his name only).
UserSaved save_user(db::Connection& c, const std::string& user, const std::string& name,
                    const std::optional<std::string>& password);
// The change-password window: the new password, typed twice, is stored
// (hashed) when the old one matches the user's stored hash; checked in this
// order, and nothing is written unless Changed. A user without a stored
// password never matches; a user without a row raises 3021.
enum class PasswordChange { Changed, OldWrong, NewBlank, RepeatDiffers };
PasswordChange change_password(db::Connection& c, const std::string& user, const std::string& old_password,
                               const std::string& new_password, const std::string& repeated);

// ---- rights (`pre_dis`, `pre_print`, `pre_edit`, a row each per save) ----

// One right: its column and the text chosen ("3 - Save", "1 - Yes").
struct Right {
    std::string column, value;
};
struct Rights {
    std::string user;  // whose rights
    std::vector<Right> display, print, edit;
    rt::Date date;
};
// What refuses a rights save, and its words.
enum class RightsRefusal {
    NotAllowed,        // "No Permission": Admin's rights by anybody else, a user's own (but Admin's)
    Unchosen,          // "Choose a right in every box"
    AdminKeepsSaving,  // "Admin must keep the Save right of Settings"
};
const char* words(RightsRefusal r);
// The first rule a save of `r` by the user `by` breaks, if any.
std::optional<RightsRefusal> rights_refusal(const std::string& by, const Rights& r);
// One row in each of the three tables under the next save number, all or
// none; refused as rights_refusal says. Gives the save number.
long long save_rights(db::Connection& c, const std::string& by, const Rights& r);

// ---- non-inventory items (`non_item`, and their `new_item1` rows) -------

// An item as the tab lists it: its code (1 to 100), name and prices as
// money figures ("12.50").
struct NonItem {
    std::string code, name, cost, sell;
};
// Every pending item in list order, all or none: a code saved meanwhile is
// changed rather than written twice; a code whose item row exists (deleted
// here and entered again) keeps that one row.
void save_non_items(db::Connection& c, const std::vector<NonItem>& items, const masters::SaveStamp& stamp);
// A saved item's name and prices changed, in `non_item` and its item row.
void edit_non_item(db::Connection& c, const NonItem& item);
// A saved item taken off the list; its item row stays.
void delete_non_item(db::Connection& c, const std::string& code);

}  // namespace settings_posting

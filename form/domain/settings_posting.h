#pragma once
// Every save of the settings window and of the change-password window, as
// plain functions on a connection: the shop's details, the general options,
// the printers, the tax, the cost-code letters, the start numbers, the
// backup options, the users, their rights and the non-inventory items. Each
// checks what it stores whatever the window's boxes let through, writes in
// one transaction, and refuses (SaveRefused, nothing written) with words the
// window shows. The settings right of the user ("3 - Save") is the window's
// to ask before it calls; who may change whose rights is checked here.
//
// A save is a change, not a copy. The window hands over the settings as it
// read them (`was`, from the read_ functions here) and as its boxes hold
// them now (`now`, see edited()). Only the fields whose value the user
// changed are written: each is compared inside the save's transaction with
// the value stored now, and one that another till changed since the window
// read it refuses the whole save (RefusalKind::Changed, "Tax 1 : GST was
// changed at another till: ..."); the window then shows the settings as
// they now stand. A field the user did not change keeps whatever is stored
// at the save: a table that keeps a row per save gets the newest row in
// force with this till's changes put in. Every save takes the save's turn
// first (doc_number::wait_turn), so one pressed while another till writes waits
// for it instead of finding the database busy.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "form/domain/master_posting.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace db { class Connection; }

namespace settings_posting {

// The words of a save refused because `what` was changed at another till
// since the window read it: "<what> was changed at another till: it is shown
// as it is now; make your change again".
std::string changed_elsewhere(const std::string& what);

// What a window hands a save as `now`: the boxes' values, but where a box
// still shows what it showed when the settings were read (`shown`, the
// boxes' values right after they showed `stored`), the stored value as read.
// So a box that shows a stored value in its own way (an empty time as
// 12:00:00, a value its list does not offer as none chosen) changes nothing
// until the user changes it. For every settings kind below.
template <class T>
T edited(const T& stored, const T& shown, const T& now);

// ---- the shop's details (`Setting_detals`, one row) ---------------------

struct ShopDetails {
    std::string code, name, address1, address2, phone, fax, email, web;
};
// The shop's row as stored (its first row); none while it has none.
std::optional<ShopDetails> read_shop_details(db::Connection& c);
// The row changed in place, its changed fields only (in every row, where a
// shop from before has several: readers take the first); made when the shop
// has none. `was`: the row the window read (none when it showed none). A
// blank name, or a blank code for a new row, is refused. Gives the row as
// stored now.
ShopDetails save_shop_details(db::Connection& c, const std::optional<ShopDetails>& was, const ShopDetails& now);

// ---- general options (`setting_genaral`, a row per save) ----------------

// A receipt footer line holds at most this many characters.
inline constexpr std::size_t kFooterLineMax = 40;
struct GeneralOptions {
    std::string cash_window;  // "YES": a sale is paid through the cash window; "NO"
    std::string footer1, footer2;
};
// The newest row, empty fields while there is none.
GeneralOptions read_general(db::Connection& c);
GeneralOptions save_general(db::Connection& c, const GeneralOptions& was, const GeneralOptions& now);

// ---- printers (`setting_print`, a row per save) -------------------------

struct Printers {
    std::string pos, report, cash;
};
Printers read_printers(db::Connection& c);
// Refused without a POS printer.
Printers save_printers(db::Connection& c, const Printers& was, const Printers& now);

// ---- tax (`setting_tax`, a row per save) --------------------------------

// The names of the three rates, as the tax tab shows them.
inline constexpr std::array<const char*, 3> kTaxNames = {"Tax 1 : GST", "Tax 2 : NDT", "Tax 3 : BTT"};
// The refusal of a tax save with neither way of charging chosen.
inline constexpr const char* kTaxModeUnchosen =
    "Choose how the tax is charged: \"Tax Calculate on Total Sales Invoice ?\" (added on top of the sale) or "
    "\"Tax Amount Include for Total Amount ?\" (included in the prices)";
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
// How a sale is taxed: added on top (mode 1), included in the prices (mode
// 2), or not chosen (a shop that never saved its tax).
enum class TaxMode { Unchosen, OnTop, Included };
struct Tax {
    TaxMode mode = TaxMode::Unchosen;
    std::array<std::string, 3> rates;  // as shown, the stored text of a kept rate included
};
// The newest row: its mode (any stored mode but 1 is "included"), its rates
// as stored; nothing chosen while there is no row.
Tax read_tax(db::Connection& c);
// Stores the mode, the three rates and their exact total; a blank rate or
// one that is no percentage is refused naming its rate, then a mode not
// chosen (kTaxModeUnchosen). Gives the tax as stored now.
Tax save_tax(db::Connection& c, const Tax& was, const Tax& now);

// ---- cost-code letters (`setting_Charcter`, a row per save) -------------

using Letters = std::array<std::string, 10>;  // the letter of each digit 0 to 9
Letters read_cost_letters(db::Connection& c);
// Every digit its own letter of the alphabet; refused naming the digit
// without one, or a letter given to two digits. `at`: the save's date and
// time.
Letters save_cost_letters(db::Connection& c, const Letters& was, const Letters& now, const rt::DateTime& at);

// ---- start numbers (`setting_numer`) ------------------------------------

struct StartNumbers {
    std::string sales_invoice, sales_return, purchase, purchase_return, item, customer, supplier;
};
// The words of the refusal of a stock item's start number at or below 100
// (codes 1 to 100 are the non-inventory items').
inline constexpr const char* kItemStartTooLow = "Non Inventry item Code ";
StartNumbers read_start_numbers(db::Connection& c);
// Every number 1 to 9 digits, the stock items' above 100. The numbers in
// force are the newest row's: a shop that has one changes it, a new shop
// gets its first.
StartNumbers save_start_numbers(db::Connection& c, const StartNumbers& was, const StartNumbers& now);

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
// The newest row; while there is none, what the Backup tab offers: no
// folders, "2 - No" everywhere, 0 kept, the automatic backup at 12:00:00.
BackupOptions read_backup_options(db::Connection& c);
BackupOptions save_backup_options(db::Connection& c, const BackupOptions& was, const BackupOptions& now);

// ---- users (`setting_username`) -----------------------------------------

enum class UserSaved { Created, Renamed };
// `shown`: the person's name the tab showed for `user`, none when it showed
// him without a row (the create state). A user who has a row gets the
// person's name `name` (his passwords stay) when the tab showed his row and
// his name was not changed at another till since; one without gets his row
// with `password` (an empty one too) stored as a salted hash. A blank name
// or user is refused, a user without a row when no password is given (a
// change of his name only), and a user made at another till since the tab
// showed him without a row.
UserSaved save_user(db::Connection& c, const std::string& user, const std::optional<std::string>& shown,
                    const std::string& name, const std::optional<std::string>& password);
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
// What a user without a row in a table has there: no window shown but the
// backup window ("2 - Display"), no print, no edit.
inline constexpr const char* kNoDisplay = "1 - No Display";
inline constexpr const char* kNoPrintOrEdit = "2 - No";
// The rights of `columns.user` in force, for the columns `columns` lists
// (their values are not read): his newest row of each table, a NULL as "",
// and where he has no row what a user without one has.
Rights read_rights(db::Connection& c, const Rights& columns);
// edited() for the rights editor, right by right.
Rights edited(const Rights& stored, const Rights& shown, const Rights& now);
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
// none: the user's rights in force with the rights changed from `was` put
// in; refused as rights_refusal says, and ("The rights of User1 were
// changed at another till: ...") when a right changed here was changed at
// another till since `was` was read. Gives the save number.
long long save_rights(db::Connection& c, const std::string& by, const Rights& was, const Rights& now);
// The words of a rights save refused for another till's change.
std::string rights_changed_elsewhere(const std::string& user);

// ---- non-inventory items (`non_item`, and their `new_item1` rows) -------

// An item as the tab lists it: its code (1 to 100), name and prices as
// money figures ("12.50").
struct NonItem {
    std::string code, name, cost, sell;
};
// The saved item of a code as stored (its prices as stored), if any.
std::optional<NonItem> read_non_item(db::Connection& c, const std::string& code);
// The words of a refused save of the item `code`: changed_elsewhere of
// "Non-inventory item <code>".
std::string non_item_changed_elsewhere(const std::string& code);
// Every pending item in list order, all or none; a code whose item row
// exists (deleted here and entered again) keeps that one row. A code saved
// at another till since it was entered refuses the whole list, naming it.
void save_non_items(db::Connection& c, const std::vector<NonItem>& items, const master_posting::SaveStamp& stamp);
// A saved item's name and prices as the tab showed them (`was`; none: the
// tab showed the code as not saved) changed to `now`, in `non_item` and its
// item row: the changed fields only (a price compared as a figure), refused
// when one of them, or the item, was changed at another till.
void edit_non_item(db::Connection& c, const std::optional<NonItem>& was, const NonItem& now);
// A saved item taken off the list as the tab showed it; its item row stays.
// Refused when it was changed (or taken off) at another till since.
void delete_non_item(db::Connection& c, const NonItem& shown);

}  // namespace settings_posting

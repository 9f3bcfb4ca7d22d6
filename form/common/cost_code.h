#pragma once
// Cost prices shown as the shop's cost code: every digit replaced by the
// letter the shop set for it (settings tab "Charcter set for Cost Code",
// table `setting_Charcter`, newest row). Used by the sale windows' average
// cost, the goods-received window's new lines and the sales-return window.
#include <memory>
#include <string>
#include <string_view>

#include "form/domain/shop.h"

// The letters of the newest `setting_Charcter` row (read_cost_letters). No
// letters (no row, or a row without any letter): error 3021.
shop::CostLetters newest_cost_letters();

// The code of `text` with the given letters (the domain's rule,
// cost_letters::coded in form/domain/cost_letters.h): only the first 14
// characters count; each decimal digit becomes its letter, every other
// character stays. A digit without a letter raises error 94.
std::string cost_code_with(const shop::CostLetters& letters, std::string_view text);

// The code of `text` with the newest letters. A text without a digit comes
// back as it is (nothing is read then).
std::string cost_code_text(std::string_view text);

// What a cost label shows for a text written into it (a figure with the
// desktop's marks): a number (strict reading) is first formatted "#,###.00"
// with the desktop's marks and then coded; anything else (empty, already a
// code) is coded as it stands, so it stays unchanged.
std::string cost_code_display(std::string_view text);

// A code as stored (made from a C-form figure: "ARM.MM") as the windows
// show figures: its marks the desktop's ("ARM,MM" on a comma desktop).
std::string cost_code_shown(std::string_view stored);
// The other way: a code as shown, with C's marks, as a code is stored.
std::string cost_code_stored(std::string_view shown);

// The message a window shows, once, while the shop has saved no letters.
extern const char* const kNoCostLetters;

// The letters a window codes its costs with: those of the shop in force
// (current_shop(): read with the shop, and again after any till stored new
// ones).
class KeptCostLetters {
public:
    // As cost_code_text, with the kept letters (no letters: error 3021).
    std::string code_text(std::string_view text);
    // As cost_code_display, with the kept letters.
    std::string code_display(std::string_view text);
    // As code_text, but a shop without letters never stops the window:
    // `missing` comes back, and the first time the window says which
    // setting to save (kNoCostLetters), so each window says it once.
    std::string code_or(std::string_view text, std::string_view missing);
    // True when the shop has letters (read again after the settings store
    // new ones). A window showing a cost puts its stand-in up first when
    // not, so that no plain cost is on screen while code_or says so.
    bool has_letters() { return current() != nullptr; }
    // True when `text` has a figure to code and the shop has no letters:
    // text without a digit shows as it is and asks nothing of the shop.
    bool lacks_letters_for(std::string_view text);

private:
    // the letters of the shop in force, kept while they are used
    const shop::CostLetters* current();

    std::shared_ptr<const shop::Shop> shop_;
    bool told_ = false;
};

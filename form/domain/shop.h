#pragma once
// The shop as its settings store it: its details, the receipt's footer
// lines and the options the windows follow, the printers, the tax in force
// and the cost-code letters. The program reads it when the shop is opened
// (the main window's load, or the first use after a connection is opened),
// again whenever its settings window saves any of it, and again at the next
// action after another till saved any of it (current_shop()). Windows show what
// it holds; postings and prints take it as an argument, so they run with no
// window loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/rt/number.h"

namespace shop {

// The ten texts standing for the digits 0 to 9 (any length, empty allowed);
// a digit whose letter was never stored has none.
using CostLetters = std::array<std::optional<std::string>, 10>;

struct Shop {
    // `Setting_detals` (the shop's one row)
    std::string code, name, address1, address2, phone, fax, email, web;
    // `setting_genaral`, newest row: the receipt's footer lines, and whether
    // a sale is paid through the cash-tender window ("YES")
    std::string footer1, footer2;
    bool sales_through_cash_window = false;
    // `setting_print`, newest row: the printers as stored (queue names)
    std::string pos_printer, report_printer, cash_printer;
    // `setting_tax`, newest row, as stored: the total rate and the mode;
    // whether the shop has such a row
    std::string tax_total, tax_mode;
    bool tax_stored = false;
    // `setting_Charcter`, newest row; none while the shop has saved none,
    // or its newest row has no letter at all
    std::optional<CostLetters> cost_letters;
};

// How the shop charges tax on a sale: its total rate in percent, added on
// top of the cart's total (mode "1", "Tax Calculate on Total Sales
// Invoice ?") or included in the rates (any other mode, "Tax Amount Include
// for Total Amount ?").
struct TaxRule {
    rt::Currency rate;
    bool on_top = false;
};
// The rule of the shop's newest tax row, its total rate read exactly as the
// settings read a rate (settings_posting::tax_total_rate: "17.5", not
// "17,5" or "abc"); no tax while the shop has stored none. A stored total
// that is empty or no rate is never charged as 0 % or a cut rate: it is
// refused in words naming the setting (SaveRefused, Missing: "The shop's
// tax rate in the settings (Total Tax) is "17,5", which is no rate: ...").
TaxRule tax_rule(const Shop& shop);

// Reads every part of the shop through `c`. Empty parts while a table has
// no row yet.
Shop read_shop(db::Connection& c);
// The settings tables read_shop reads: a write of any of them (and of no
// other table) moves the settings version.
std::vector<std::string> shop_tables();
// The letters of the newest `setting_Charcter` row, a letter left NULL read
// as empty; none without a row, or when the row has no letter at all.
std::optional<CostLetters> read_cost_letters(db::Connection& c);
// The tax rule of the newest `setting_tax` row, as read_shop reads it and
// tax_rule reads its rate (refused as tax_rule refuses).
TaxRule read_tax_rule(db::Connection& c);

// The program's shop as it is in force: read through the program's
// connection at its first use, and again at a use after any program (this
// one or another till) saved a settings table it is read from (the settings
// version moved, schema/014_settings_version.sql; a sale or any other write
// leaves the shop as it is). The version is asked once per action of the
// user (the handlers of one key or click, rt::ActionScope), whatever the
// action takes, and at every use outside any action (start-up, headless
// work): one keyed read of a statement kept compiled. Where the data source
// keeps no settings version (no such table) the shop is read at every use;
// a read of the version that fails otherwise (a busy or damaged database)
// raises: that action fails, and the next one asks again.
//
// Each reading is a snapshot of its own, handed out by value: a holder keeps
// the shop it was given, whole, however often the shop is read again or the
// connection opened anew meanwhile.
std::shared_ptr<const Shop> current_shop();
// Reads the program's shop again (at the login, after a settings save).
std::shared_ptr<const Shop> reread_shop();
// Drops the program's shop: the next use reads it (a new connection).
void forget_shop();
// The shop as last read, without asking the database (none before the
// first read or after forget_shop()).
std::shared_ptr<const Shop> shop_as_read();
// The shop's settings version through `c` (none where the data source keeps
// none): moved by every save of a settings table the shop is read from.
std::optional<std::int64_t> read_settings_version(db::Connection& c);

}  // namespace shop

#pragma once
// The shop on paper and on screen: its POS printer as installed here, the
// heading of a printed document, and its name in a window's name bar.
#include <string>

#include "form/domain/shop.h"

namespace report { struct ReportRequest; }
namespace ui { class Label; }

// The installed printer that is the shop's POS printer, its name as the
// system lists it (letter case aside); "" when the shop names none or that
// printer is not installed here.
std::string installed_pos_printer(const shop::Shop& shop);

// The shop's heading of a printed document, formulas 0 to 3: com_name,
// com_add, con_cite, com_tel (name, address lines, telephone).
void put_shop_heading(report::ReportRequest& request, const shop::Shop& shop);
// Sends the request to the shop's POS printer when it is installed here
// (report::choose_pos_printer); otherwise the request's printer stays.
void choose_shop_printer(report::ReportRequest& request, const shop::Shop& shop);
// What prints on the roll (receipts, their reprints, the returns and the day
// end) goes to the shop's POS printer or nowhere, never to another printer
// or the system's default: the request is set to that printer, and when the
// shop names none, error report::ErrNoPrinter; when the printer it names is
// not installed here (removed, replaced), report::ErrPrinter "the POS
// printer <name> is not installed".
void send_to_pos_printer(report::ReportRequest& request, const shop::Shop& shop);

// Puts the shop's name into a window's heading, and keeps it there: at the
// end of each action that found the shop in force changed (its details
// saved here or at another till; any use of the shop asks, once per
// action), the heading of every loaded window that showed it shows the new
// name. With BlankName::Hidden, in a shop whose name was never set the bar
// is not shown (an empty black strip said nothing).
enum class BlankName { Hidden, Shown };
void show_shop_name(ui::Label& bar, BlankName blank = BlankName::Hidden);
// Asks whether another till saved the shop, as any use of it does: a window
// that shows the shop's name with a clock asks at each tick, so its heading
// follows while nobody uses it. Nothing before the shop was first read or
// while the connection is closed; an error is left to the next use.
void ask_for_the_shop();

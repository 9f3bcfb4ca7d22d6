#pragma once
// The totals of a sale window's cart, shared by the sale window and the
// second sale window. Both read the window by its control names: the cart
// `lvseles` (quantity in column 2, rate in column 3, amount in column 4:
// quantity x rate to the cent, line_amount, as the sale adds it),
// the discount box `lablass_discount`, and the amount labels
// `labtotal_sale_amount`, `labtax_amount`, `labgross_sale_amount`,
// `labnet_sale_amount`. The tax follows the shop's tax rule in force
// (current_shop()), never a label.
#include <optional>
#include <string>

#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"

#include "platform/rt/number.h"

namespace ui { class Form; }

// An amount or quantity as shown ("1,250.00 ", "", "1.250,00 " on a comma
// desktop) read exactly by the one rule of stored and shown figures
// (db::figure of its C form, rt::as_c); empty is 0, a text that is no
// figure raises 13.
rt::Currency shown_amount(const std::string& text);

// The rate a sale line takes for a stock item whose stored sell rate is
// `stored`: the rate itself where the tax is added on the total, the rate
// with its tax (s + s x t / 100, computed exactly) where the prices include
// it; either to the cent, half away from zero (rt::document_cents), as
// the rate box shows it and the line is sold at, in both sale windows. None
// for a stored rate no reader can use (text, 1e20) or a rate with its tax
// past the largest amount.
namespace shop { struct TaxRule; }
std::optional<rt::Currency> sale_rate(const std::string& stored, const shop::TaxRule& tax);

// The discount the window's box `lablass_discount` holds, in C form for a
// held sale or the posting, read through the box (what its user typed,
// judged whole): "" for an empty box; a text that holds no figure is given
// in C form as it stands, for the posting to refuse.
std::string discount_text(ui::Form& window);

// "#,###.00" with the desktop's marks followed by one blank, as the totals
// show.
std::string total_text(rt::Currency v);

// Total, tax, gross and net from the cart's lines, the discount and the
// shop's tax rule, as the posting computes them (sale_figures), shown in the
// window; the figures (the quantity of all lines too) and the rule they were
// computed with, none when a line holds no figure (nothing shown).
struct CartTotals {
    shop::TaxRule rule;
    sale_posting::SaleFigures figures;
};
std::optional<CartTotals> cart_totals(ui::Form& window);

// The cart's figures by the shop's tax rule in force with `discount` (not
// the box's; its gross is what a discount may take off), none as
// cart_totals; shown nowhere.
std::optional<sale_posting::SaleFigures> cart_figures(ui::Form& window, rt::Currency discount = rt::Currency());

// Whether the cart can take a line of `amount` in place of one of
// `replaced`: its total and gross stay within the largest amount a document
// holds (rt::max_amount).
bool cart_takes(ui::Form& window, rt::Currency amount, rt::Currency replaced = rt::Currency());

// The discount is no more than the gross, so the net is never negative; else
// "Discount Amount Not Vailed" shows, as a purchase return refuses too large
// an adjustment.
bool discount_within_sale(rt::Currency discount, rt::Currency gross);

// The sale's figures read again before it is saved or held: the discount
// box through its rule (empty is 0), every line's
// quantity x rate and the totals within the largest amount, the discount
// within the gross. False (after the message or the red box) when one fails.
bool sale_figures_ok(ui::Form& window);

// The amount labels as shown amounts ("#,###.00 "), and every line's rate
// and amount in "#,###.00".
void cart_final_formatting(ui::Form& window);

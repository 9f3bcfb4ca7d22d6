#pragma once
// The lines and totals of a sale window's cart, shared by the sale window
// and the second sale window. The cart's lines are kept as values beside
// the cart `lvseles` (SaleWindow::cart): the list draws them, and the
// totals, the posting and a held sale are handed the values, never the
// drawn cells. The totals read the discount box `lablass_discount` and
// show the amount labels `labtotal_sale_amount`, `labtax_amount`,
// `labgross_sale_amount`, `labnet_sale_amount`. The tax follows the shop's
// tax rule in force (current_shop()), never a label.
#include <optional>
#include <string>
#include <vector>

#include "form/domain/sale_posting.h"
#include "form/domain/shop.h"

#include "platform/rt/number.h"

namespace ui { class Form; }
class SaleWindow;

// A line of the cart as values: the code, the name as listed, the quantity,
// the rate it is sold at and its amount (quantity x rate to the cent,
// document_figures::line_amount); the item's average and last cost as the
// counter showed them, in C form, for showing only (the posting reads the
// costs it stores itself). The cart draws the figures in the desktop's
// marks, the rate and amount in "#,###.00", which may show fewer decimals
// than the value holds: what is saved or held is the value.
struct CartLine {
    std::string code, name;
    rt::Currency qty, rate, amount;
    std::string avg, last;
};

// A cart line as the posting takes it: its code, quantity and rate exactly
// (rt::Currency::text), its costs as shown.
sale_posting::SaleLine sale_line(const CartLine& line);
std::vector<sale_posting::SaleLine> sale_lines(const std::vector<CartLine>& lines);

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
std::optional<CartTotals> cart_totals(SaleWindow& window);

// The cart's figures by the shop's tax rule in force with `discount` (not
// the box's; its gross is what a discount may take off), none as
// cart_totals; shown nowhere.
std::optional<sale_posting::SaleFigures> cart_figures(SaleWindow& window, rt::Currency discount = rt::Currency());

// Whether the cart can take a line of `amount` in place of one of
// `replaced`: its total and gross stay within the largest amount a document
// holds (rt::max_amount).
bool cart_takes(SaleWindow& window, rt::Currency amount, rt::Currency replaced = rt::Currency());

// The discount is no more than the gross, so the net is never negative; else
// "Discount Amount Not Vailed" shows, as a purchase return refuses too large
// an adjustment.
bool discount_within_sale(rt::Currency discount, rt::Currency gross);

// The sale's figures read again before it is saved or held: every row of
// the cart showing a line of it (SaleWindow::cart_in_step), the discount
// box through its rule (empty is 0), every line's
// quantity x rate and the totals within the largest amount, the discount
// within the gross. False (after the message or the red box) when one fails.
bool sale_figures_ok(SaleWindow& window);

// Every line's rate and amount drawn from its values in "#,###.00"
// (SaleWindow::draw_cart_figures); the amount labels are shown amounts
// ("#,###.00 ") already, written so from their figures.
void cart_final_formatting(SaleWindow& window);

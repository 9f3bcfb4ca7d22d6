#pragma once
// What the postings share of a document's figures: they are computed from
// the document's lines (and the shop's settings in force), never taken from
// what a window shows; a window's shown net is only checked against them.
#include <optional>
#include <string>

#include "form/domain/refusal.h"
#include "platform/rt/number.h"

namespace document_figures {

// The amount of a document's line: its quantity x rate, from the exact
// product, rounded once to the cent, half away from zero (rt::line_cents),
// as the line is listed, stored and printed; a document's total is the sum
// of these, on screen, in its rows and on paper. None past the largest
// amount a document holds (rt::max_amount).
std::optional<rt::Currency> line_amount(rt::Currency qty, rt::Currency rate);

// A figure as a window lists or the cashier typed it, in C form (the window
// reads what it shows through rt::as_c): "1,250.00 ", blank: 0; none when
// it is no number.
std::optional<rt::Currency> listed_figure(const std::string& text);

// The sum of a document's lines: each line's amount (line_amount) and the
// quantities. add() is false, leaving the
// sums as they were, when a figure would pass the largest amount a document
// holds (rt::max_amount).
struct LineSums {
    rt::Currency amount, qty;
    bool add(rt::Currency qty, rt::Currency rate);
};

// The refusal of a document whose shown net (C form) is not the net
// computed from its lines: "The net amount shown (90.00) is not this sale's
// net by its lines and the settings in force (110.00): nothing was saved;
// check the figures and save again.", its figures with the desktop's marks.
// `document` names it ("sale", "return"), `figure` the figure compared
// ("net", "total").
refusal::SaveRefused net_differs(const std::string& document, const std::string& shown, rt::Currency net,
                                 const std::string& figure = "net");

}  // namespace document_figures

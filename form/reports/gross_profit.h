#pragma once
// The gross profit of invoices: for every invoice its figures from its first
// line, its customer's name, the net amount of every sales return against it
// (once per return), its cost of goods and the cost of the goods returned,
// read in one set-based statement. Needs no window.
//
//   gross profit = (total − discount − returns) − (cost − returned cost)
//
// A return's net amount carries its share of the invoice's tax, while the
// invoice's total (Total Amt) does not when the tax is put on top: the
// returns are therefore taken on the total's footing, their net amount times
// total / gross of the invoice, to the cent (with the tax included in the
// prices total and gross are one, and the returns stay as they are).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

namespace profit {

struct InvoiceProfit {
    std::string invoice;
    std::string customer_code;
    std::optional<std::string> customer;  // nothing when no customer row carries the code
    rt::Date date;
    // Each figure is nothing when a stored figure it is read from cannot be
    // used (lettered, infinite, past its bound): unknown, never a silent 0.
    using Figure = std::optional<rt::Currency>;
    Figure total, tax, gross, discount, net;
    Figure returns;        // every return against the invoice, on the total's footing (no tax on top)
    Figure cost;           // cost_total.totoa_pur, 0 without a row
    Figure returned_cost;  // sales_rtn_cost.total_cost of every returned line
    // Nothing when any figure it is worked out from is unknown.
    Figure gross_profit() const;
};

// A return's net amount on the footing of its invoice's total: times
// total / gross, half to even at the cent; as it is when gross is 0.
// Nothing when a figure is unknown or the result cannot be held.
InvoiceProfit::Figure on_total_footing(InvoiceProfit::Figure returned, InvoiceProfit::Figure total,
                                       InvoiceProfit::Figure gross);

// Which invoices are listed; the bounds are bound parameters.
enum class Select {
    InvoiceRange,  // sales_invoice from a to b (text order, both included)
    DateRange,     // date from a to b ("yyyy/mm/dd", both included)
    Customer,      // cu_code = a
    Number,        // sales_invoice contains a (taken literally)
};

// The invoices chosen, one entry per invoice, in the order they were saved.
std::vector<InvoiceProfit> invoices(Select how, const std::string& a, const std::string& b = "");

// Every invoice number once, in the order saved (the range lists), handed
// over a few thousand at a time: a shop's every number is never held twice.
void invoice_numbers(const std::function<void(const std::vector<std::string>&)>& batch);

}  // namespace profit

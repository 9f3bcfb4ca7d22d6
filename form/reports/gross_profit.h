#pragma once
// The gross profit of invoices: for every invoice its figures from its first
// line, its customer's name, the refunds of every sales return against it
// (each return line once), its cost of goods and the cost of the goods
// returned, read in one set-based statement. Needs no window.
//
//   revenue      = net − tax (what was paid less the tax in it, in both tax
//                  modes: with tax on top that is total − discount)
//   returns      = the refunds × revenue / net (a refund's share of it)
//   gross profit = (revenue − returns) − (cost − returned cost)
//
// Tax collected is owed, never profit: a sale returned whole, with or
// without a discount, in either tax mode, has a gross profit of 0.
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
    std::optional<rt::Date> date;  // nothing for an invoice stored without a date
    // Each figure is nothing when a stored figure it is read from cannot be
    // used (lettered, infinite, past its bound) or is empty (NULL):
    // unknown, never a silent 0.
    using Figure = std::optional<rt::Currency>;
    Figure total, tax, gross, discount, net;
    Figure returns;        // every refund against the invoice, as its share of the revenue (no tax)
    Figure cost;           // cost_total.totoa_pur, 0 without a row (unknown for an empty one)
    Figure returned_cost;  // sales_rtn_cost.total_cost of every returned line
    // Nothing when any figure it is worked out from is unknown.
    Figure gross_profit() const;
};

// Refunds on the footing of the invoice's revenue: refunds × (net − tax) /
// net, to the cent, half away from zero; 0 when net is 0. Nothing when a
// figure is unknown or the result cannot be held.
InvoiceProfit::Figure on_revenue_footing(InvoiceProfit::Figure refunds, InvoiceProfit::Figure net,
                                         InvoiceProfit::Figure tax);

// Which invoices are listed; the bounds are bound parameters.
enum class Select {
    InvoiceRange,  // sales_invoice from a to b (text order, both included)
    DateRange,     // date from a to b ("yyyy/mm/dd", both included)
    Customer,      // cu_code = a
    Number,        // sales_invoice contains a (taken literally)
};

// The invoices chosen, one entry per invoice, in the order they were saved.
std::vector<InvoiceProfit> invoices(Select how, const std::string& a, const std::string& b = "");

// Every invoice number once (an invoice stored without one has none to
// pick), in the order saved (the range lists), handed
// over a few thousand at a time: a shop's every number is never held twice.
void invoice_numbers(const std::function<void(const std::vector<std::string>&)>& batch);

}  // namespace profit

#pragma once
// A held sale: the sale window's cart put aside (`tempry_save_sales`, one
// row per line, each repeating the sale's header and figures) to come back
// the next time that till's sale window opens. It belongs to the till that
// held it (till_name()) and the user who did; it comes back only to that
// till, whoever is logged in there (on a shop with one till every held sale
// comes back as before). Its rows stay in the table while they are in a cart;
// they go in the transaction that saves the sale (SaleDocument::held_rows),
// holds it again, or cancels it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace held_sale {

// A line of the held cart, as the cart lists it, its figures in C form
// (rt::as_c of what the cart shows).
struct HeldLine {
    std::string code, name, qty, rate, amount, avg, last;
};

// What a cart put aside holds: the number and customer it showed, its lines
// and its discount as typed. The figures stored with it are computed from
// the lines when it is held.
struct HeldSale {
    std::string number;                 // the pending invoice number shown
    std::string customer, name, address;  // code, name and address line as shown
    std::string discount;               // as typed, in C form ("" none)
    std::vector<HeldLine> lines;
};

// Holds a sale at `till` for `user` in one transaction: the rows `replacing`
// (of the held sale the cart was brought back from) deleted, one row per
// line written in cart order, each with the sale's total, gross and net
// computed from the lines, the discount and the shop's tax rule in force
// (shown "#,###.00 " as the window shows them) and the tax rate in force.
// Refused (SaveRefused, nothing written) when the sale has no lines or a
// figure of it is no number or too large.
void hold_sale(db::Connection& c, const HeldSale& sale, const std::string& till, const std::string& user,
               const std::vector<std::int64_t>& replacing);

// The sale held at `till`, and the rows it stands in; none when the till
// holds none. Rows held before the shop had tills become this till's and
// `user`'s first (claim_unowned_held). Nothing is deleted.
struct Held {
    HeldSale sale;
    std::vector<std::int64_t> rows;
};
std::optional<Held> held_sale(db::Connection& c, const std::string& till, const std::string& user);

// Gives up a held sale brought back into a cart: its rows of `till` deleted,
// all of them or none, in one transaction.
void cancel_held(db::Connection& c, const std::string& till, const std::vector<std::int64_t>& rows);

}  // namespace held_sale

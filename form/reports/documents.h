#pragma once
// Which stored lines are one document, for the four document tables: the
// one rule every list, sum and report of the shop's documents counts by.
//
// A document is stored as its lines, a row each, every line repeating the
// document's number and totals. Among the lines a list or report takes (a
// day's, a range's, a party's ...), those whose numbers are alike
// (ignoring case, as every code of the shop compares) are one document.
// Lines stored without a number (NULL, as another tool may leave them) are
// one document where they are alike in the columns every line of one
// document shares (`Table::apart`; NULL alike too): an invoice's or a
// purchase's party, date and time, a return's document it returns, date
// and time. Two such invoices of one customer made at two moments are two
// invoices; two such returns of two invoices made at one moment are two
// returns. A document's totals, party and date are those of its first line
// (the lowest srno).
#include <array>
#include <string>

namespace documents {

enum class Kind { Sales, SalesReturns, Purchases, PurchaseReturns };

struct Table {
    const char* name;    // sale_invoice ...
    const char* number;  // sales_invoice ...
    // alike on every line of one document stored without its number: a
    // code (the party, or the document returned), compared as codes are,
    // ignoring case; the date; the time
    std::array<const char*, 3> apart;
};

constexpr Table table(Kind k) {
    switch (k) {
    case Kind::Sales: return {"sale_invoice", "sales_invoice", {"cu_code", "date", "time"}};
    case Kind::SalesReturns: return {"seles_return", "seles_return_code", {"Sold_code", "date", "time"}};
    case Kind::Purchases: return {"purchase", "purchse_code", {"suplier_code", "Date", "Time"}};
    case Kind::PurchaseReturns: return {"puchase_return", "puchase_return_code", {"pur_supply", "date", "time"}};
    }
    return {"", "", {"", "", ""}};
}

// SQL: the terms of a GROUP BY over lines `x` (a table alias, or "" for the
// table's own columns) each of whose groups is the lines of one document:
// the number, and for the lines without one each column of `apart`.
std::string grouping(Kind k, const std::string& x);

// SQL: the terms of a GROUP BY over lines `x` that all lack a number (the
// statement's condition says so), each group one document: `apart`. A
// statement that groups the numbered lines by their number alone (whose
// index serves the grouping) takes the others apart so.
std::string numberless_grouping(Kind k, const std::string& x);

// SQL: a statement giving a row for each document among the lines of the
// kind's table that meet `where` (over the table's own columns), grouped
// also by `by` (terms over its columns, "" for none): `columns` (terms over
// the document's lines, aggregates or terms of `by` or the number, each
// named) and its first line's srno as `first`. The numbered lines are
// grouped by their number first (two lines of different numbers, most of
// them, compare on it alone), the others by `apart` in a statement of
// their own, which reads them through the number's index (the numbered
// lines' statement keeps the plan it had): `where` is written twice and
// takes its parameters twice, unless `numberless` is false (the condition
// holds no line without a number: a range or part of the numbers).
std::string each_document(Kind k, const std::string& columns, const std::string& where, const std::string& by = "",
                          bool numberless = true);

// SQL: the lines `a` and `b` are lines of one document.
std::string same_document(Kind k, const std::string& a, const std::string& b);

}  // namespace documents

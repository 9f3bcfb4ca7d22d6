#pragma once
// Checks of a shop database after a day of trading, worked out again from
// the stored rows alone: none of them calls the program's posting or report
// code. Each opens the database file read-only with SQLite and returns the
// discrepancies it found, one message each naming the item or document and
// the figure, e.g.
//
//   item 00112: stock 7 in stock1, 5 implied by documents (received 12,
//   sold 8, returned 1 by customers, 0 to suppliers)
//
// An empty list means the check found nothing wrong.
//
// The rules replayed:
// - A purchase line adds its quantity to the item's stock (stock items,
//   codes above 100) and makes one cost batch of that quantity at its unit
//   cost (every item, non-inventory ones included).
// - A sale line of a stock item lowers the stock and takes its quantity out
//   of the item's batches that still hold stock, oldest first; what the
//   batches cannot give is not taken. The invoice's cost row holds the cost
//   of what was taken (and the quantity of its stock lines).
// - A sale line records what it drew, batch by batch. A sales return line
//   raises the stock; the invoice's lines of its item take it in turn (what
//   came back before fills the first line, then the next), whatever the
//   earlier returns gave back for it. A stock line whose stored draw rows
//   fit it (name its item alone, add up to its quantity, hold figures),
//   where the fitting lines' rows add up to no more than the invoice's cost
//   row (to exactly it where every stock line's fit; without a cost row
//   they are believed), is returned by that record, whether the sale wrote
//   it or its first return rebuilt it: each part's units go back into the
//   batches the rows name, the last drawn first, each batch while it is the
//   item's at the unit cost the row says and up to what its purchase lines
//   brought in less what went back to the supplier and what the purchase's
//   batches hold, the rest into a batch of the return's own ("Rtn " and its
//   number) at that unit cost; units no batch held at the sale go into none.
//   Its cost row holds what the units cost by the record, exactly, rounded
//   cumulatively along the invoice (the cents of the earlier lines' rows
//   and of the line's units returned so far, less the cents before).
// - The record is what the sale drew by the history where that adds up to
//   its cost row: an invoice whose lines drew, by the documents before it
//   in the order of their stored date and time (customers' returns among
//   them, their units back where the invoice's record put them), what its
//   cost row booked to the cent has that as its draw rows, line by line.
// - A line that no such record covers (the cost row's share of a sale
//   whose rows say little) comes back by value: the replay does not work out
//   which batches take its units nor what they give back, only how many, so
//   from then on it compares the item's batches' total and not each batch,
//   and does not imply the cost of a sale that draws on the item.
// - Whatever the returns did, the books hold: bought - sent back to
//   suppliers - cost of sales + cost given back = the value of the batches,
//   to the half cent each sale's cost row and the cent each return's part
//   may carry; and no purchase's batches of an item hold more than its
//   units less what went back to the supplier.
// - A purchase return line lowers the stock and the batch of its item and
//   purchase (the oldest such batch alone).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/report/engine.h"

namespace shop_checks {

using Problems = std::vector<std::string>;

// The figures of a period report as its window showed them ("1,250.00 ",
// "3", " 12"); a field left empty is not compared. Dates "yyyy/mm/dd".
struct PeriodShown {
    std::string from, to;  // the day end: from == to
    // A slot of the hourly grid: the times from `time_from` up to, not
    // including, `time_to` ("hh:mm:ss"; "" for no bound).
    std::string time_from, time_to;
    // Amounts: labs, labsr, labp, labpr.
    std::string sales, sales_returns, purchases, purchase_returns;
    // Document counts: labns, labnsr, labnp, labnpr.
    std::string n_sales, n_sales_returns, n_purchases, n_purchase_returns;
    // Quantities: the day end's labnsq, labnsrq, labnpq, labnprq; the month
    // end's labqs, labqsr, labqp, labqpr.
    std::string q_sales, q_sales_returns, q_purchases, q_purchase_returns;
    // labta, labdg, labas, labap.
    std::string tax, discount, actual_sales, actual_purchases;
    // The hourly grid counts a purchase return's quantity once per return
    // (its total_qty); the day and month ends add every line.
    bool purchase_return_qty_per_return = false;
};

// The gross profit window's totals under its list (labTotalAmount,
// labTaxAmount, labGrossAmount, labDiscount, labNetAmount,
// labSalesReturnAmt, labTotalCost, labGrossFrofit) for the invoices it
// listed; empty fields are not compared.
struct GrossProfitShown {
    std::vector<std::string> invoices;  // the invoices listed; empty: every invoice
    std::string total, tax, gross, discount, net, returns, cost, gross_profit;
};

// Stock quantity of every stock item (stock1.Qty) and the quantity left in
// every cost batch (stock_replas.pur_qty) against a replay of every
// document in the order it was saved.
Problems check_stock(const std::string& db_file);

// Every document's rows: numbers of each series (invoices, sales returns,
// purchases, purchase returns) consecutive without gaps or duplicates, the
// rows of a document adjacent and agreeing on its header, header totals
// equal to the sum of the lines (total and quantity; net = total + tax -
// discount for invoices), and each invoice's cost row equal to the cost its
// lines consumed in the replay.
Problems check_documents(const std::string& db_file);

// check_stock and check_documents.
Problems check_database(const std::string& db_file);

// A period report's figures against sums over the rows of the period:
// amounts and counts once per document, quantities over every line, actual
// sales = sales - sales returns, actual purchases = purchases - purchase
// returns.
Problems check_period(const std::string& db_file, const PeriodShown& shown);
inline Problems check_day_end(const std::string& db_file, const PeriodShown& shown) {
    return check_period(db_file, shown);
}
inline Problems check_month_end(const std::string& db_file, const PeriodShown& shown) {
    return check_period(db_file, shown);
}
inline Problems check_hourly(const std::string& db_file, const PeriodShown& shown) {
    return check_period(db_file, shown);
}

// The gross profit window's totals against the rows: per invoice its total,
// tax, gross, discount and net (first line), the net amounts of the returns
// against it, its cost (cost row), and gross profit = (total - discount -
// returns) - (cost - cost of the goods returned).
Problems check_gross_profit(const std::string& db_file, const GrossProfitShown& shown);

// The shown figures as a scenario keeps them, by "window.control"
// ("frmday_end.labs", "frmmonth.labqs", "frmhouly.labs8a",
// "frmGross_Frofit_Report.labTotalCost"); a control not kept stays empty.
using Shown = std::map<std::string, std::string>;
PeriodShown day_end_shown(const Shown& shown, const std::string& day);
PeriodShown month_end_shown(const Shown& shown, const std::string& from, const std::string& to);
// One slot of the hourly grid ("12a", "6a", "8a", "10a", "12p", "2p", "4p",
// "6p", "8p"): its sales, count, quantity, tax, sales returns, purchases
// and purchase returns.
PeriodShown hourly_shown(const Shown& shown, const std::string& day, const std::string& slot);
GrossProfitShown gross_profit_shown(const Shown& shown);

// A backup against the live database: the same tables, and in each the same
// row count and the same content (a hash of every row in srno order). The
// log tables in `logs` may have grown since the copy (the backup's own log
// row, the log-out at exit): there the backup's rows must be the first rows
// of the live table. Tables in `skip` are left out.
struct BackupTables {
    std::set<std::string> logs{"backup_d", "backup_coun", "in_out", "sec_log"};
    std::set<std::string> skip;
};
Problems check_backup(const std::string& live_file, const std::string& backup_file,
                      const BackupTables& tables = {});

// A printed receipt of invoice `invoice`: the job selects that invoice, and
// its text holds every line's item, quantity, rate and amount, the count of
// lines and the invoice's total quantity, total and net amount; the tax,
// gross, discount, cash and balance where the layout prints them (cash and
// balance those of the invoice's cash record, balance = cash - net).
Problems check_receipt(const std::string& db_file, const report::PrintJob& job, const std::string& invoice);

// The problems as one text, one per line (for a test's failure message).
std::string join(const Problems& problems);

}  // namespace shop_checks

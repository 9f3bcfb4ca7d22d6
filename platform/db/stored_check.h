#pragma once
// tavrin-setup --check: the stored rows the program cannot use as they stand.
#include <string>
#include <vector>

namespace db {

// A stored row the program cannot use as it stands (tavrin-setup --check).
struct UnusableRow {
    std::string table;
    long long srno = 0;
    std::string key;     // e.g. "Item_code 00101"
    std::string column;
    std::string value;   // as stored ("abc", "Inf", "1.0e+20", "No")
    std::string why;     // "" for a figure the database would refuse today,
                         // else what is wrong ("not 0 or 1", "no such customer" ...)
    bool note = false;   // nothing wrong: a value named for the owner to
                         // know (a date in another form, and its day; a
                         // figure nothing reads, left empty)
    bool other_form = false;  // a note of a date or time in another form
};

// Reads the database file (read-only; nothing is changed) and lists, in
// table and row order, every row the program would read as unknown: a
// figure the database would refuse today (lettered, infinite, out of
// bounds), each read as the one reader of stored figures reads it
// (known_figure()); a figure the lists and reports read, left empty
// (NULL): a document's first line's figures (an invoice's tax and discount
// too), a line's quantity, a purchase line's cost, a sale's first
// cost row's figure, a returned line's cost, a cost batch's cost, a
// day's stock value; any other
// figure with more than four decimals, with the figure it is read as; a lock flag neither 0 nor 1; a price with more than two
// decimals (a batch's unit cost: more than four); a negative stock; a stock
// below what its item's open batches hold, or above it by more than its
// sales returns brought back (what no batch had room for stays out of the
// batches; each figure of these rules over several rows read as the one
// reader reads it and added in whole ten-thousandths); a stock item (a code above 100) without its stock row; a sale
// of a stock item without its cost row, once per sale; a sale whose draw
// rows (`sale_draw`) cost other than its cost row, to the half cent, once
// per sale; a sales return of units of a stock item without its cost row
// (`sales_rtn_cost`); an invoice whose returns give back more than its cost
// row, to the half cent; a non-inventory
// item (`non_item`) without its item-master row; a document line whose
// customer, supplier or item row is missing (a document's party once per
// document; a sold or returned non-inventory item in either table); a
// customer, supplier, item or non-inventory item whose name is empty (NULL),
// which every list shows as an empty name; a document line without a date
// (NULL), listed with an empty date and in no date range; a
// setting in force with a column left empty (NULL), which the program reads
// as empty: the newest row of each versioned settings table, the shop's
// details and every user's row; a date of a document line, a stock-value
// snapshot or the log-in log that no form of stored dates reads (in no
// day's report or range; a snapshot's or a log-in's left empty too), a
// time of a document line or a log-in that none reads, or left empty on a
// line with a date (a document's is in no hour of the hourly report), and
// a date of an automatic backup's counter row that none reads or left
// empty (the backup of no day); and, as notes, each such date or time
// stored in another form than the program's, with what it is read as, and
// the last unit cost a sale's cost row keeps left empty, which nothing
// reads.
std::vector<UnusableRow> stored_unusable(const std::string& file);

}  // namespace db

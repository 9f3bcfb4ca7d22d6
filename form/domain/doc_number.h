#pragma once
// Document numbers: the next invoice, return, purchase, purchase-return,
// item, customer or supplier code that a window proposes.
//
// Nothing is reserved in the database: a proposal is text on the screen
// until rows carrying it are written; the next proposal is worked out again
// from what is stored. Codes are text of digits, usually with leading zeros
// ("00101"); their width is their number of characters. Every form counts in
// 64 bits (32767 is followed by 32768); a successor beyond the 64-bit range
// raises error 6 (overflow).
//
// The leading-zero rule: a count z gives z zeros when z is 1 to 9, nothing
// when it is 0, negative or above 9.
//
// The pure forms:
//
//   propose(start, newest)        stored-code proposal. The start number S
//                                 (as stored in `setting_numer`) while the
//                                 newest stored code L is below it (both read
//                                 leniently; no stored row counts as 0);
//                                 otherwise L (read strictly: a code that is
//                                 no number raises 13) + 1, prefixed with
//                                 |len(L) - len(L+1)| zeros. Keeps the width
//                                 of padded codes (00199 -> 00200) and pads an
//                                 unpadded one that grows (999 -> 01000).
//                                 Sales returns.
//   propose_code(start, newest)   item, customer and supplier form: as
//                                 propose, but the successor keeps the width
//                                 of L and a code that outgrows it gets no
//                                 zero: 00199 -> 00200, 99999 -> 100000,
//                                 999 -> 1000. Items, customers, suppliers.
//   successor(newest)             plain successor: the same step without the
//                                 start number, the code read leniently.
//   advance(shown)                pending-row advance of the entry windows:
//                                 the code shown + 1 (lenient), prefixed with
//                                 len(shown) - len(next) zeros (signed), so
//                                 00999 -> 01000 but 999 -> 1000.
//   propose_document(start, newest)
//                                 invoice and purchase form: S while the
//                                 newest stored number is below it; otherwise
//                                 the newest (strict) + 1 with zeros only up to
//                                 the stored width: 9 -> 10, 00099 -> 00100.
//                                 Sales invoices, purchases, purchase returns.
//   document_successor(newest)    the invoice and purchase form without the
//                                 start number (after a save).
//
// With no stored row and a start number that is not above 0 there is no code
// to count from: propose and propose_document raise 3021 (no current row).
//
// Reading the database: `next_number(conn, kind)` reads the newest
// `setting_numer` row ("ORDER BY Srno DESC") and the kind's newest stored code
// ("ORDER BY srno DESC"; stock items only above 100, so the non-inventory
// codes 1 to 100 never count) and applies the kind's form above. Without a
// `setting_numer` row the stock item starts from "00101", customers and
// suppliers from "00001" (then counting on from the newest stored code as
// with a start number); the document kinds have no default and raise 3021.
// A row whose start of the kind is empty (NULL, as another tool may leave
// it, or blank) gives the kind's default start: "00101" for stock items,
// "00001" for every other kind, documents included.
// `newest_code(conn, kind)` alone gives the newest stored code (nullopt for
// an empty table), for the re-proposals after a save.
//
// Several programs on one shop: a proposal is still only text on the screen,
// but a save takes its number inside its own transaction. `wait_turn` is
// the first write of every document save, so the saves of all tills follow
// one another and each reads the numbers, stock and batches as the save
// before it left them. `take` then records the number in `doc_number`
// (kind and number unique): the pending number when it is free, otherwise
// the next free one counting on from it (document_successor for invoices,
// purchases and purchase returns, advance for item, customer and supplier
// codes, successor for sales returns). A number is free when `doc_number`
// does not hold it and no stored row of the kind carries it.
//
// The entry windows of items, customers and suppliers keep several codes
// pending at once: `next_free` skips those too (`held`), so the code a window
// proposes is free in the shop and in the window, and a batch save moves a
// taken row past the codes its other rows still carry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db { class Connection; }

namespace doc_number {

std::string zeros(std::int64_t count);

std::string propose(std::string_view start, const std::optional<std::string>& newest);
std::string propose_code(std::string_view start, const std::optional<std::string>& newest);
std::string successor(std::string_view newest);
std::string advance(std::string_view shown);
std::string propose_document(std::string_view start, const std::optional<std::string>& newest);
std::string document_successor(std::string_view newest);

enum class Kind { SalesInvoice, SalesReturn, Purchase, PurchaseReturn, StockItem, Customer, Supplier };

struct KindInfo {
    const char* start_column;  // column of `setting_numer`
    std::string newest_query;  // the kind's rows, newest first
    const char* code_column;   // the code column of those rows
    const char* fallback;      // proposal without a `setting_numer` row (nullptr: none)
    bool document_form;        // true: propose_document, false: propose
    bool master_code;          // item, customer or supplier: propose_code
};
const KindInfo& info(Kind kind);

// The kind's start number from the newest `setting_numer` row (nullopt when
// the table has no row; "" when it is NULL).
std::optional<std::string> start_number(db::Connection& c, Kind kind);
// The code of the kind's newest stored row (nullopt when there is none).
std::optional<std::string> newest_code(db::Connection& c, Kind kind);
// The proposal a window shows when it opens.
std::string next_number(db::Connection& c, Kind kind);

// What `doc_number.kind` holds for a kind ("invoice", "sales return",
// "purchase", "purchase return", "item", "customer", "supplier") and how a
// user reads it in "Saved as invoice 00007".
const char* kind_name(Kind kind);
// The first write of a document save (inside its transaction).
void wait_turn(db::Connection& c);
// The start number the shop set for a document kind (invoices, returns,
// purchases and purchase returns) when `number` is below it: set after a
// window proposed `number` (at any till), both numbers of digits. None when
// it is not, and for item, customer and supplier codes.
std::optional<std::string> start_above(db::Connection& c, Kind kind, const std::string& number);
// The first number from `from` on (empty: next_number) that is free in the
// shop and not among `held`, counting on by the kind's successor; a document
// number below the start the shop set counts on from that start
// (start_above). A read, not a reservation: the save takes the number.
std::string next_free(db::Connection& c, Kind kind, const std::string& from,
                      const std::vector<std::string>& held = {});
// The number the document is saved under (inside the save's transaction,
// after wait_turn): next_free from the pending number, recorded in
// `doc_number`. An empty pending number takes next_number.
std::string take(db::Connection& c, Kind kind, const std::string& pending,
                 const std::vector<std::string>& held = {});
// How a user reads a saved document: "Invoice 00007", "Sales return 00002".
std::string document_name(Kind kind, const std::string& number);
// "Saved as invoice 00007" when the saved number is not the one the window
// showed, "" when it is.
std::string saved_as(Kind kind, const std::string& shown, const std::string& saved);
// The same with the number that was shown: "Saved as invoice 00007: 00006
// was taken at another till"; "" when the numbers agree, the first part
// alone when no number was shown. A number shown below `start`, the start
// the shop set meanwhile: "Saved as invoice 00077: the shop's invoice
// numbers start at 00077 now".
std::string number_taken(Kind kind, const std::string& shown, const std::string& saved,
                         const std::optional<std::string>& start = std::nullopt);

}  // namespace doc_number

/*
 * Inserts batches of pending items or parties and reports the code each row ended up with. A save
 * takes the turn inside its transaction, then for each row asks doc_number::take() for a code and
 * inserts the row before going on to the next. The Saved list it returns, in the order of the
 * input, is what moved_codes() turns into the message for the user. proposal() supplies the codes
 * that windows show beforehand.
 */
#include "form/domain/master_posting.h"

#include <cassert>
#include <set>

#include "platform/db/connection.h"
#include "platform/rt/number.h"

namespace master_posting {

namespace {

// The codes of the rows after `i`: a row moved past a taken code never takes
// one that a later row of the batch still carries.
std::vector<std::string> later_codes(const std::vector<std::string>& codes, std::size_t i) {
    // For the last row the range is empty. With three rows and `i` 0 it holds the second and third
    // codes.
    return {codes.begin() + std::ptrdiff_t(i + 1), codes.end()};
}

// Whether every row got a code of its own.
[[maybe_unused]] bool distinct_codes(const std::vector<Saved>& saved) {
    // Called from assert() alone, so a build with NDEBUG leaves it without a caller; hence the
    // maybe_unused mark.
    std::set<std::string> codes;
    for (const Saved& s : saved)
        if (!codes.insert(s.code).second) return false;
    return true;
}

}  // namespace

std::vector<Saved> save_items(db::Connection& c, const std::vector<NewItem>& rows, const SaveStamp& stamp) {
    std::vector<std::string> codes;
    for (const NewItem& r : rows) codes.push_back(r.code);
    std::vector<Saved> out;
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    auto item = c.prepare(
        "INSERT INTO new_item1  (Item_code, New_item, ROL_Qty, Ro_Qty, Cost_rate, lock,Sell_rate, [user], [Date], "
        "[time]) VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?, ?)");
    auto stock = c.prepare(
        "INSERT INTO stock1 (Item_code, new_item, Qty,lochs, sell_price, cost_price) VALUES (?, ?, '0', '0', ?, ?)");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NewItem& r = rows[i];
        // If 00106 and 00107 are pending and 00106 is taken, the first row must also pass over
        // 00107, which the second row still carries. Codes given to earlier rows are already in
        // the table by now.
        const std::string code = doc_number::take(c, doc_number::Kind::StockItem, r.code, later_codes(codes, i));
        item.run(code, r.name, r.rol_qty, r.ro_qty, r.cost, r.sell, stamp.user, stamp.date, stamp.time);
        // Uses the code just taken, not r.code, so that both tables agree when the row was moved.
        // Stock starts at quantity 0 and unlocked.
        stock.run(code, r.name, r.sell, r.cost);
        out.push_back({r.name, r.code, code});
    }
    assert(distinct_codes(out) && "no two rows of a batch share a code");
    tx.commit();
    return out;
}

std::vector<Saved> save_parties(db::Connection& c, doc_number::Kind kind, const std::vector<NewParty>& rows,
                                const SaveStamp& stamp) {
    // Chooses both the statement and the list of values below; any other kind is saved as a
    // supplier.
    const bool customer = kind == doc_number::Kind::Customer;
    std::vector<std::string> codes;
    for (const NewParty& r : rows) codes.push_back(r.code);
    std::vector<Saved> out;
    db::Transaction tx(c);
    doc_number::wait_turn(c);
    auto insert = c.prepare(
        customer ? "INSERT INTO new_custem1 (srno1,custem_code, newcustem, address, cite, telephone,chack, useaname, "
                   "[date],[time]) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"
                 : "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon,chack, username, "
                   "[date], [time]) VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?)");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NewParty& r = rows[i];
        const std::string code = doc_number::take(c, kind, r.code, later_codes(codes, i));
        // Customers have one value more, the code as a number for srno1. Each list must follow the
        // column order of its own INSERT, with chack left out because it is fixed in the
        // statement.
        if (customer)
            insert.run(rt::num_text(rt::val(code)), code, r.name, r.address, r.city, r.telephone, stamp.user,
                       stamp.date, stamp.time);
        else
            insert.run(code, r.name, r.address, r.city, r.telephone, stamp.user, stamp.date, stamp.time);
        out.push_back({r.name, r.code, code});
    }
    assert(distinct_codes(out) && "no two rows of a batch share a code");
    tx.commit();
    return out;
}

std::string moved_codes(doc_number::Kind kind, const std::vector<Saved>& saved) {
    std::string text;
    for (const Saved& s : saved) {
        // A row that kept its code adds no line, and the line break goes in only between lines, so
        // the text never ends with one.
        if (s.code == s.shown) continue;
        if (!text.empty()) text += '\n';
        text += s.name + " saved as " + doc_number::kind_name(kind) + " " + s.code + ": " + s.shown +
                " was taken at another till";
    }
    return text;
}

std::string proposal(db::Connection& c, doc_number::Kind kind, const std::vector<std::string>& pending) {
    // Nothing is reserved here, which is why a save calls doc_number::take() for the code again.
    return doc_number::next_free(c, kind, "", pending);
}

}  // namespace master_posting

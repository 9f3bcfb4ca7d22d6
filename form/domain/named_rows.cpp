#include "form/domain/named_rows.h"

#include <set>

#include "form/domain/refusal.h"
#include "platform/db/connection.h"
#include "platform/rt/text.h"

namespace {

// Codes compare without case, as the tables' NOCASE keys do.
std::string key(const std::string& code) {
    std::string k = code;
    for (char& ch : k)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return k;
}

// One read for up to this many codes.
constexpr std::size_t kCodesAtOnce = 200;

}  // namespace

SaveRefused missing_party(Party party, const std::string& code) {
    const bool customer = party == Party::Customer;
    const char* what = customer ? "customer" : "supplier";
    if (rt::trim(code).empty()) return missing_row(std::string("No ") + what + " is chosen");
    return missing_row(std::string(customer ? "Customer " : "Supplier ") + code + " is not in the " + what + " list");
}

void require_party(db::Connection& c, Party party, const std::string& code) {
    if (!rt::trim(code).empty()) {
        auto rs = party == Party::Customer
                      ? c.read("select custem_code from new_custem1 where custem_code = ?", code)
                      : c.read("select supplier_code from supplier1 where supplier_code = ?", code);
        if (!rs.eof()) return;
    }
    throw missing_party(party, code);
}

void require_items(db::Connection& c, const std::vector<std::string>& codes) {
    std::vector<std::string> distinct;
    std::set<std::string> asked;
    for (const std::string& code : codes)
        if (asked.insert(key(code)).second) distinct.push_back(code);
    std::set<std::string> found;
    for (std::size_t from = 0; from < distinct.size(); from += kCodesAtOnce) {
        const std::size_t to = std::min(distinct.size(), from + kCodesAtOnce);
        std::string sql = "select Item_code from new_item1 where Item_code IN (";
        db::Params p;
        for (std::size_t i = from; i < to; ++i) {
            sql += i == from ? "?" : ",?";
            p.push_back(distinct[i]);
        }
        sql += ")";
        for (auto rs = c.query(sql, p); !rs.eof(); rs.move_next()) found.insert(key(rs.field("Item_code").text_or("")));
    }
    for (const std::string& code : distinct)
        if (!found.count(key(code))) throw missing_row("Item " + code + " is not in the item list");
}

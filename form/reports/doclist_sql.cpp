// A list's statement: each document's first line within the list's
// condition, its party and its first linked row, and the sums over every
// linked row; the numbers of the number-range dialog.
#include "form/reports/doclist_walk.h"

#include <cctype>
#include <string_view>

#include "form/common/connection_and_errors.h"
#include "form/common/masters_common.h"
#include "form/reports/documents.h"
#include "form/reports/stored_sums.h"
#include "platform/db/stored_dates.h"
#include "platform/rt/text.h"

namespace doclist {

std::string ymd(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }

namespace {

// Column names are one whatever their case ("Date" and "date").
bool db_name_equal(const std::string& a, const char* b) {
    const std::string_view v(b);
    if (a.size() != v.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(v[i])))
            return false;
    return true;
}

// A sum over the linked rows `k` of a group, in one column: what SQL added
// of their figures (ten-thousandths, 0 for none) and the stored values it
// could not add, read as every report reads them
// (stored_sums::one_column_sum). Each document then reads one value a sum,
// not two, and the column is NULL only for a document without linked rows.
// `counted`: SQL telling which rows `k` count (all when empty).
std::string summed_sql(const LinkSum& x, const std::string& k, const std::string& counted = "") {
    auto only_counted = [&](const std::string& e) {
        return counted.empty() ? e : "(CASE WHEN " + counted + " THEN " + e + " END)";
    };
    return stored_sums::one_column_sum(only_counted(x.units(k)), only_counted(x.left(k)));
}

}  // namespace

// The list reads its linked row's key (never NULL where the row is found:
// it equals the value sought): to tell whether a document has a linked row
// where it sums none (a sum's column tells it otherwise), and to count a
// linked row once. The key as stored tells the row as its srno would: the
// first row of a key is the first of every key equal to it, and two rows
// whose keys differ even by case alone are found by keys that differ.
bool reads_link_key(const Spec& s) {
    if (s.link.sums.empty()) return true;
    for (const Total& t : s.totals)
        if (t.once_per_link) return true;
    return false;
}

// One statement per list: each document's first line within the list's
// condition (one row per document number, however its lines lie; numbers
// compare as every code of the shop does, ignoring case, so the number's
// index serves the grouping; the lines another tool stored without a
// number, one row per document they are: documents), with its
// party row and the first row of its linked document (the lowest srno of
// their key), in srno order.
std::string list_sql(const Spec& s, List list, db::Params& params, const Filter& f) {
    std::string cond;
    const std::string num = std::string("x.") + s.number;
    const std::size_t own_params = params.size();
    switch (list) {
    case List::All: break;
    case List::Pattern:
        cond = num + " LIKE ? ESCAPE '\\'";
        params.push_back(masters::like_containing(rt::trim(f.text)));
        break;
    case List::Date: {
        const db::DayTerms days(database::conn(), s.table);
        cond = days.is("x.[date]", db::DayIs::On);
        const db::Params day = days.day(f.from);
        params.insert(params.end(), day.begin(), day.end());
        break;
    }
    case List::DateRange: {
        const db::DayTerms days(database::conn(), s.table);
        cond = days.between("x.[date]");
        const db::Params range = days.days(f.from, f.to);
        params.insert(params.end(), range.begin(), range.end());
        break;
    }
    case List::Range:
        cond = num + " >= ? AND " + num + " <= ?";
        params.push_back(f.first);
        params.push_back(f.last);
        break;
    case List::Party:
        cond = std::string("x.") + s.party.doc_field + " = ?";
        params.push_back(f.text);
        break;
    }
    // the documents' first lines: by number (the lines without one fall
    // in one group there, whose first line is also the first of one of
    // theirs), and where the list may hold lines without a number (a number
    // pattern or range holds none), those by the columns alike on the lines
    // of each
    std::string docs = "SELECT MIN(x.srno) FROM " + std::string(s.table) + " x" + (cond.empty() ? "" : " WHERE " + cond) +
                       " GROUP BY " + num;
    if (list != List::Pattern && list != List::Range) {
        docs += " UNION ALL SELECT MIN(x.srno) FROM " + std::string(s.table) + " x WHERE " + num + " IS NULL" +
                (cond.empty() ? "" : " AND " + cond) + " GROUP BY " + documents::numberless_grouping(s.kind, "x");
        const db::Params again(params.begin() + std::ptrdiff_t(own_params), params.end());
        params.insert(params.end(), again.begin(), again.end());
    }
    auto key_of = [&](const char* field, unsigned trim_in) {
        std::string e = std::string("d.") + field;
        return in_lists(trim_in, list) ? "trim(" + e + ")" : e;
    };
    std::vector<std::string> link_fields;
    auto want = [&](const char* f) {
        for (const auto& x : link_fields)
            if (x == f) return;
        link_fields.push_back(f);
    };
    for (const Column& c : s.columns)
        if (c.from == From::Link) want(c.field);
    for (const Total& t : s.totals)
        if (t.from == From::Link) want(t.field);
    if (reads_link_key(s)) want(s.link.key);
    std::string link_cols;
    for (const auto& f : link_fields) link_cols += ", l." + f + " AS " + link_alias(f);
    // only the document's columns the list shows or sums (a list of every
    // document reads hundreds of thousands of rows)
    std::vector<std::string> doc_fields{s.number};
    auto want_doc = [&](const char* f) {
        for (const auto& x : doc_fields)
            if (db_name_equal(x, f)) return;
        doc_fields.push_back(f);
    };
    for (const Column& c : s.columns)
        if (c.from == From::Doc) want_doc(c.field);
    for (const Total& t : s.totals)
        if (t.from == From::Doc) want_doc(t.field);
    std::string doc_cols;
    for (const auto& f : doc_fields) doc_cols += (doc_cols.empty() ? "d.[" : ", d.[") + f + "]";
    doc_cols += ", d.srno AS " + key_alias();
    // the first linked row of each document, with the sums over the
    // linked rows: for a list of every document whose linked table is small
    // beside it, each key's first row and sums read once for all, in one
    // pass grouped by key, and found by key (the same rows: the key compares
    // as its column does in both); else sought for each document by its
    // key, the sums only for a document that has a linked row. Where the
    // sums count one row of each linked document (sums_once_per), the pass
    // reads each such document's first row alone, found in one grouped read
    // (the first row of a key is the first row of one of its documents),
    // and a sought sum the rows that are their document's first: which
    // lines are one document, with or without its number, as the list of
    // those documents shows them (documents).
    std::string link_join, sum_cols;
    const std::string link_key = key_of(s.link.doc_field, s.link.trim_in);
    const std::string table = s.link.table, key = s.link.key;
    const std::optional<documents::Kind> once = s.link.sums_once_per;
    if (s.link.few && list == List::All) {
        std::string sums;
        for (const LinkSum& x : s.link.sums) {
            sums += ", " + summed_sql(x, "k") + " AS " + sum_alias(x.name);
            sum_cols += ", g." + sum_alias(x.name) + " AS " + sum_alias(x.name);
        }
        const std::string rows = once ? "(SELECT MIN(f.srno) AS dl_once FROM " + table + " f GROUP BY f." + key +
                                            ", " + documents::grouping(*once, "f") + ") o JOIN " + table +
                                            " k ON k.srno = o.dl_once"
                                      : table + " k";
        link_join = " LEFT JOIN (SELECT k." + key + " AS dl_lkey, MIN(k.srno) AS dl_lfirst" + sums + " FROM " + rows +
                    " GROUP BY k." + key + ") g ON g.dl_lkey = " + link_key + " LEFT JOIN " + table +
                    " l ON l.srno = g.dl_lfirst";
    } else {
        link_join = " LEFT JOIN " + table + " l ON l.srno = (SELECT MIN(k.srno) FROM " + table + " k WHERE k." + key +
                    " = " + link_key + ")";
        const std::string first_of_group =
            once ? " AND k.srno = (SELECT MIN(f.srno) FROM " + table + " f WHERE f." + key + " = k." + key + " AND " +
                       documents::same_document(*once, "f", "k") + ")"
                 : "";
        for (const LinkSum& x : s.link.sums)
            sum_cols += ", CASE WHEN l.srno IS NOT NULL THEN (SELECT " + summed_sql(x, "k") + " FROM " + table +
                        " k WHERE k." + key + " = " + link_key + first_of_group + ") END AS " + sum_alias(x.name);
    }
    // a party code without a party row gives an empty name (a row of a
    // NULL name stays NULL). The parties are few beside the documents: the
    // list of every document reads each party's name once for all
    // (PartyNames) and the walk finds it by the document's code, not the
    // statement document by document; a list of some finds each code's
    // first row (its name beside the lowest srno of the code) in the same
    // statement, in the name's one column.
    const std::string party_key = key_of(s.party.doc_field, s.party.trim_in);
    if (names_apart(list))
        return "SELECT " + doc_cols + ", " + party_key + " AS " + party_code_alias() + link_cols + sum_cols +
               " FROM " + s.table + " d" + link_join + " WHERE d.srno IN (" + docs + ") ORDER BY d.srno";
    return "SELECT " + doc_cols + ", CASE WHEN p.dl_psrno IS NULL THEN '' ELSE p." + party_alias() + " END AS " +
           party_alias() + link_cols + sum_cols +
           " FROM " + s.table + " d" +
           " LEFT JOIN (SELECT q." + s.party.key + " AS dl_pkey, MIN(q.srno) AS dl_psrno, q." + s.party.name +
           " AS " + party_alias() + " FROM " + s.party.table + " q GROUP BY q." + s.party.key +
           ") p ON p.dl_pkey = " + party_key + link_join + " WHERE d.srno IN (" + docs + ") ORDER BY d.srno";
}

std::vector<std::string> numbers(const Spec& s) {
    const std::string n = s.number;
    auto rs =
        database::conn().query("SELECT d." + n + " FROM " + s.table + " d WHERE d.srno IN (SELECT MIN(x.srno) FROM " +
                               s.table + " x WHERE x." + n + " IS NOT NULL GROUP BY x." + n + ") ORDER BY d.srno");
    std::vector<std::string> out;
    for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(std::size_t(0)).text_or(""));
    return out;
}

}  // namespace doclist

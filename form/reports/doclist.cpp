#include "form/reports/doclist.h"

#include "form/common/date_range.h"
#include "form/common/permission.h"
#include "form/common/masters_common.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "platform/report/scratch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "form/common/Misc.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/amounts.h"
#include "form/domain/rights.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"

namespace doclist {

const char* mode_of(List l) {
    switch (l) {
    case List::All:
    case List::Range: return "1";
    case List::Date:
    case List::DateRange: return "2";
    case List::Pattern: return "3";
    case List::Party: return "4";
    }
    return "1";
}

namespace {

bool in(unsigned mask, List l) { return (mask & bit(l)) != 0; }

std::string ymd(const rt::Date& d) { return rt::format_date(d, "yyyy/mm/dd"); }

// Column names are one whatever their case ("Date" and "date").
bool db_name_equal(const std::string& a, const char* b) {
    const std::string_view v(b);
    if (a.size() != v.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(v[i])))
            return false;
    return true;
}

// The names under which the statement returns the party and linked values.
std::string party_alias() { return "dl_pname"; }
std::string party_code_alias() { return "dl_pcode"; }
std::string link_alias(const std::string& field) { return "dl_l_" + field; }
std::string sum_alias(const std::string& name) { return "dl_s_" + name; }

// A list of every document reads the party names apart (PartyNames).
bool names_apart(List list) { return list == List::All; }

// A sum over the linked rows `k` of a group, in one column: its figure in
// ten-thousandths (0 for none), or '' where it left out a figure the shop
// cannot use. Each document then reads one value a sum, not two, and the
// column is NULL only for a document without linked rows.
std::string summed_sql(const LinkSum& x, const std::string& k) {
    return "CASE WHEN coalesce(sum(" + x.bad(k) + "), 0) = 0 THEN coalesce(sum(" + x.units(k) + "), 0) ELSE '' END";
}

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
// index serves the grouping), with its
// party row and the first row of its linked document (the lowest srno of
// their key), in srno order.
std::string list_sql(const Spec& s, List list, db::Params& params, const Filter& f) {
    std::string cond;
    const std::string num = std::string("x.") + s.number;
    switch (list) {
    case List::All: break;
    case List::Pattern:
        cond = " WHERE " + num + " LIKE ? ESCAPE '\\'";
        params.push_back(masters::like_containing(rt::trim(f.text)));
        break;
    case List::Date:
        cond = " WHERE x.[date] = ?";
        params.push_back(ymd(f.from));
        break;
    case List::DateRange:
        cond = " WHERE x.[date] >= ? AND x.[date] <= ?";
        params.push_back(ymd(f.from));
        params.push_back(ymd(f.to));
        break;
    case List::Range:
        cond = " WHERE " + num + " >= ? AND " + num + " <= ?";
        params.push_back(f.first);
        params.push_back(f.last);
        break;
    case List::Party:
        cond = std::string(" WHERE x.") + s.party.doc_field + " = ?";
        params.push_back(f.text);
        break;
    }
    auto key_of = [&](const char* field, unsigned trim_in) {
        std::string e = std::string("d.") + field;
        return in(trim_in, list) ? "trim(" + e + ")" : e;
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
    // the first linked row of each document, with the sums over every
    // linked row: for a list of every document whose linked table is small
    // beside it, each key's first row and sums read once for all, in one
    // pass grouped by key, and found by key (the same rows: the key compares
    // as its column does in both); else sought for each document by its
    // key, the sums only for a document that has a linked row
    std::string link_join, sum_cols;
    const std::string link_key = key_of(s.link.doc_field, s.link.trim_in);
    if (s.link.few && list == List::All) {
        std::string sums;
        for (const LinkSum& x : s.link.sums) {
            sums += ", " + summed_sql(x, "k") + " AS " + sum_alias(x.name);
            sum_cols += ", g." + sum_alias(x.name) + " AS " + sum_alias(x.name);
        }
        link_join = " LEFT JOIN (SELECT k." + std::string(s.link.key) + " AS dl_lkey, MIN(k.srno) AS dl_lfirst" + sums +
                    " FROM " + s.link.table + " k GROUP BY k." + s.link.key + ") g ON g.dl_lkey = " + link_key +
                    " LEFT JOIN " + s.link.table + " l ON l.srno = g.dl_lfirst";
    } else {
        link_join = " LEFT JOIN " + std::string(s.link.table) + " l ON l.srno = (SELECT MIN(k.srno) FROM " +
                    s.link.table + " k WHERE k." + s.link.key + " = " + link_key + ")";
        for (const LinkSum& x : s.link.sums)
            sum_cols += ", CASE WHEN l.srno IS NOT NULL THEN (SELECT " + summed_sql(x, "k") + " FROM " + s.link.table +
                        " k WHERE k." + s.link.key + " = " + link_key + ") END AS " + sum_alias(x.name);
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
               " FROM " + s.table + " d" + link_join + " WHERE d.srno IN (SELECT MIN(x.srno) FROM " + s.table +
               " x" + cond + " GROUP BY " + num + ") ORDER BY d.srno";
    return "SELECT " + doc_cols + ", CASE WHEN p.dl_psrno IS NULL THEN '' ELSE p." + party_alias() + " END AS " +
           party_alias() + link_cols + sum_cols +
           " FROM " + s.table + " d" +
           " LEFT JOIN (SELECT q." + s.party.key + " AS dl_pkey, MIN(q.srno) AS dl_psrno, q." + s.party.name +
           " AS " + party_alias() + " FROM " + s.party.table + " q GROUP BY q." + s.party.key +
           ") p ON p.dl_pkey = " + party_key + link_join + " WHERE d.srno IN (SELECT MIN(x.srno) FROM " + s.table +
           " x" + cond + " GROUP BY " + num + ") ORDER BY d.srno";
}

// The name of every party code as the statement of a list of some finds it
// (each code's first row, the lowest srno; codes the same whatever their
// case, as the code columns compare them), read once for a list of every
// document.
class PartyNames {
public:
    explicit PartyNames(const Spec& s) {
        auto rs = database::conn().query_long(std::string("SELECT q.") + s.party.key + ", q." + s.party.name +
                                              " FROM " + s.party.table + " q ORDER BY q.srno");
        for (; !rs.eof(); rs.move_next()) {
            const db::Value& code = rs.field(std::size_t(0));
            if (code.is_null()) continue;  // a NULL code names nothing
            names_.try_emplace(folded(code.raw()), rs.field(std::size_t(1)));
        }
    }

    // The party row's name; nothing for a code without one (NULL too).
    const db::Value* find(const db::Value& code) {
        if (code.is_null()) return nullptr;
        auto it = names_.find(folded(code.raw()));
        return it == names_.end() ? nullptr : &it->second;
    }

private:
    // The code with ASCII letters in lower case (as SQLite's NOCASE compares).
    const std::string& folded(const std::string& code) {
        key_.resize(code.size());
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = code[i];
            key_[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return key_;
    }

    std::unordered_map<std::string, db::Value> names_;
    std::string key_;
};

std::string date_text(const db::Value& v) {
    if (v.is_null()) rt::raise(rt::ErrInvalidUseOfNull);
    if (v.kind() == db::Value::Kind::Date) return v.text();
    auto dt = rt::parse_datetime(v.raw());
    if (!dt) return v.raw();
    if (dt->time == rt::Time{}) return rt::short_date(dt->date);
    return rt::date_time_text(*dt);
}

// A stored time of day as "hh:mm:ss" (digits, in range): the text of its
// date and time is the text of the day every such time falls on, and the
// stored text itself.
bool plain_time(const std::string& t) {
    auto digits = [&](std::size_t i, char most) {
        return t[i] >= '0' && t[i] <= most && t[i + 1] >= '0' && t[i + 1] <= '9';
    };
    return t.size() == 8 && t[2] == ':' && t[5] == ':' && digits(0, '2') && (t[0] < '2' || t[1] <= '3') &&
           digits(3, '5') && digits(6, '5');
}

// The text before a time of day in its date and time text (the day a time
// alone falls on, and a blank), kept for the short-date form it was made in.
const std::string& time_of_day_head() {
    static std::string form, head;
    if (head.empty() || form != rt::short_date_format()) {
        form = rt::short_date_format();
        head = rt::date_time_text(*rt::parse_datetime("00:00:00"));
        head.resize(head.size() - 8);
    }
    return head;
}

std::string time_text(const db::Value& v) {
    if (v.is_null()) rt::raise(rt::ErrInvalidUseOfNull);
    // a list shows a time on every row: the usual stored form is put
    // without reading it into a time first
    if (v.kind() == db::Value::Kind::Time && plain_time(v.raw())) {
        // (the text from the tenth character of head + time)
        const std::string& head = time_of_day_head();
        if (head.size() + 8 < 10) rt::raise(rt::ErrInvalidProcedureCall);
        if (head.size() < 10) return v.raw().substr(10 - head.size());
        std::string t(head, 10);
        t += v.raw();
        return t;
    }
    std::string t = v.raw();
    if (v.kind() == db::Value::Kind::Time || v.kind() == db::Value::Kind::Date) {
        t = v.text();
    } else if (auto dt = rt::parse_datetime(v.raw())) {
        t = rt::date_time_text(*dt);
    }
    if (t.size() < 10) rt::raise(rt::ErrInvalidProcedureCall);
    return t.substr(10);
}

std::string cell(const db::Value& v, Show show, bool null_ok) {
    if (v.is_null() && null_ok) return "";
    switch (show) {
    case Show::Date: return date_text(v);
    case Show::Time: return time_text(v);
    case Show::Money:
    case Show::Number: {
        if (v.is_null()) static_cast<void>(v.currency());  // raises as it always did
        // a figure no list can use (a row stored before the database checked
        // its figures) shows as stored and leaves the totals incomplete; the
        // print takes the cell as shown, so its totals say so too
        const auto f = db::figure(v);
        if (!f) {
            db::note_unusable_figure();
            return v.text();
        }
        return show == Show::Money ? rt::shown_number(*f, "#,###.00") : rt::shown_text(*f);
    }
    case Show::Same:
    case Show::Stored: break;
    }
    // a stored number with the desktop's marks; a stored text as it is
    if (v.kind() == db::Value::Kind::Real) return rt::as_shown(v.text());
    return v.text();
}

// The same into `out`: a stored text or number shown as it is (most cells
// of a long list) copied without a string of its own.
void put_cell(std::string& out, const db::Value& v, Show show, bool null_ok) {
    const auto kind = v.kind();
    if (show == Show::Same || show == Show::Stored) {
        if (kind == db::Value::Kind::Text || kind == db::Value::Kind::Integer) {
            out.assign(v.raw());
            return;
        }
        if (kind == db::Value::Kind::Real) {  // as cell() shows it
            rt::put_shown(out, v.raw());
            return;
        }
    }
    out = cell(v, show, null_ok);
}

// The linked rows a walk counted, by key: a list of every return asks once
// a row, so they are kept in one open-addressed table of places in a list
// of keys rather than a node each.
class CountedKeys {
public:
    // True when `key` was not counted before (it is now).
    bool insert(std::string_view key) {
        if ((keys_.size() + 1) * 2 > slots_.size()) grow();
        const std::size_t h = std::hash<std::string_view>{}(key);
        std::size_t i = h & (slots_.size() - 1);
        for (; slots_[i] != kFree; i = (i + 1) & (slots_.size() - 1)) {
            const std::uint32_t k = slots_[i];
            if (hashes_[k] == h && keys_[k] == key) return false;
        }
        slots_[i] = std::uint32_t(keys_.size());
        keys_.emplace_back(key);
        hashes_.push_back(h);
        return true;
    }

private:
    static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();

    void grow() {
        slots_.assign(std::max<std::size_t>(slots_.size() * 2, 1024), kFree);
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            std::size_t i = hashes_[k] & (slots_.size() - 1);
            while (slots_[i] != kFree) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = std::uint32_t(k);
        }
    }

    std::vector<std::uint32_t> slots_;  // a power of two of them, at most half used
    std::vector<std::string> keys_;
    std::vector<std::size_t> hashes_;   // by key
};

// A walk read a part at a time: the rows so far handed over, the sums kept
// between the parts.
class Walk {
public:
    using OnRow = std::function<void(std::vector<std::string>&&)>;

    Walk(const Spec& s, List list, const Filter& f)
        : s_(s), list_(list), rs_(open(s, list, f)),
          parties_(names_apart(list) ? std::make_optional<PartyNames>(s) : std::nullopt) {
        sums_.resize(s.totals.size());
        added_.assign(s.totals.size(), false);
        short_.assign(s.totals.size(), false);
        // where each cell and total stands in the result, found once for
        // the whole read (a list of every document reads every row)
        auto at = [&](From from, const char* field) {
            return rs_.column(from == From::Doc     ? std::string(field)
                              : from == From::Party ? (parties_ ? party_code_alias() : party_alias())
                              : from == From::Link  ? link_alias(field)
                                                    : sum_alias(field));
        };
        number_at_ = rs_.column(s.number);
        if (reads_link_key(s)) link_at_ = rs_.column(link_alias(s.link.key));
        else link_at_ = rs_.column(sum_alias(s.link.sums.front().name));
        for (const Column& col : s.columns) {
            column_at_.push_back(at(col.from, col.field));
            shows_.push_back(list == List::All && col.show_in_all != Show::Same ? col.show_in_all : col.show);
        }
        for (const Total& tot : s.totals) total_at_.push_back(at(tot.from, tot.field));
    }

    // Hands over up to `rows` more rows; false when the walk is at its end
    // (or stopped at a failure: the last row handed over partial).
    bool read(std::size_t rows, const OnRow& on_row, std::string* first = nullptr) {
        if (done_) return false;
        // a cell showing a figure no list can use says so itself; only the
        // totals that left a figure out say they are incomplete
        db::FigureTally cells;
        std::vector<std::string> row;
        bool started = false;  // a row is being filled
        try {
            for (std::size_t n = 0; n < rows && !rs_.eof(); ++n, rs_.move_next()) {
                if (started) on_row(std::move(row));
                started = false;
                fill(row, started, first);
            }
            if (started) on_row(std::move(row));
        } catch (const rt::Error& e) {
            if (started) on_row(std::move(row));
            r_.stopped = e;
            done_ = true;
        }
        if (rs_.eof()) done_ = true;
        return !done_;
    }

    // The walk's result (rows not kept): first and last numbers, the
    // totals (none when stopped).
    Result finish() {
        if (r_.stopped) return r_;
        for (std::size_t t = 0; t < s_.totals.size(); ++t) {
            const Total& tot = s_.totals[t];
            const char* fmt = tot.alt_format && list_ == tot.alt_list ? tot.alt_format : tot.format;
            db::FigureTally tally;
            if (short_[t]) tally.note();
            if (tot.blank_unset && !added_[t]) r_.totals.emplace_back();
            else if (*fmt == 0) r_.totals.push_back(tally.total(rt::shown_text(sums_[t])));
            else r_.totals.push_back(tally.total(rt::shown_number(sums_[t], fmt)));
        }
        return r_;
    }

    const Result& so_far() const { return r_; }

private:
    static db::Recordset open(const Spec& s, List list, const Filter& f) {
        db::Params params;
        const std::string sql = list_sql(s, list, params, f);
        return database::conn().query_long(sql, params);
    }

    // The current row's cells and its part of the totals.
    void fill(std::vector<std::string>& row, bool& started, std::string* first) {
        const Spec& s = s_;
        const List list = list_;
        std::string number = rs_.field(number_at_).text();
        if (!r_.any) {
            r_.first = number;
            if (first) *first = number;
        }
        r_.any = true;
        r_.last = std::move(number);
        // every cell starts empty, its room kept from the last row
        if (row.size() != s.columns.size()) row.assign(s.columns.size(), std::string());
        else
            for (std::string& c : row) c.clear();
        started = true;
        // the document's own columns and totals first
        for (std::size_t c = 0; c < s.columns.size(); ++c) {
            const Column& col = s.columns[c];
            if (col.from != From::Doc) continue;
            put_cell(row[c], rs_.field(column_at_[c]), shows_[c], in(col.null_ok_in, list));
        }
        for (std::size_t t = 0; t < s.totals.size(); ++t) {
            const Total& tot = s.totals[t];
            if (tot.from != From::Doc) continue;
            const db::Value& v = rs_.field(total_at_[t]);
            if (v.is_null() && in(tot.null_zero_in, list)) {
                added_[t] = true;
                continue;
            }
            if (v.is_null()) static_cast<void>(v.currency());  // raises as it always did
            add(t, v);
        }
        // the party
        // a party whose row is gone (deleted, never imported) leaves its
        // name empty beside the code; the walk and its totals go on
        for (std::size_t c = 0; c < s.columns.size(); ++c)
            if (s.columns[c].from == From::Party) {
                const db::Value* v = &rs_.field(column_at_[c]);
                if (parties_ && !(v = parties_->find(*v))) continue;  // no party row: empty
                if (v->kind() == db::Value::Kind::Text) row[c].assign(v->raw());
                else row[c] = v->text();
            }
        // the first linked document
        if (rs_.field(link_at_).is_null()) return;
        std::optional<bool> first_count;  // the linked row is counted here for the first time
        for (std::size_t t = 0; t < s.totals.size(); ++t) {
            const Total& tot = s.totals[t];
            if (tot.from == From::LinkSum) {
                add(t, summed(total_at_[t]));
                continue;
            }
            if (tot.from != From::Link) continue;
            if (tot.once_per_link) {
                if (!first_count) first_count = counted_.insert(rs_.field(link_at_).raw());
                if (!*first_count) continue;
            }
            const db::Value& v = rs_.field(total_at_[t]);
            if (v.is_null()) static_cast<void>(v.currency());  // raises as it always did
            add(t, v);
        }
        for (std::size_t c = 0; c < s.columns.size(); ++c) {
            const Column& col = s.columns[c];
            if (col.from == From::LinkSum) {
                const auto sum = summed(column_at_[c]);
                row[c] = !sum ? std::string()
                         : shows_[c] == Show::Money ? rt::shown_number(*sum, "#,###.00")
                                                    : rt::shown_text(*sum);
                continue;
            }
            if (col.from != From::Link) continue;
            put_cell(row[c], rs_.field(column_at_[c]), shows_[c], false);
        }
    }

    // Adds a figure to total `t`, which says it is incomplete when the
    // figure is none the shop can use or the sum cannot hold it.
    void add(std::size_t t, const db::Value& v) { add(t, db::figure(v)); }
    void add(std::size_t t, std::optional<rt::Currency> figure) {
        added_[t] = true;
        if (!figure) {
            short_[t] = true;
            return;
        }
        db::FigureTally tally;
        sums_[t] = db::checked_plus(sums_[t], *figure);
        if (tally.incomplete()) short_[t] = true;
    }

    // A sum over the linked rows (ten-thousandths), or none where it left a
    // figure out.
    std::optional<rt::Currency> summed(std::size_t at) {
        const db::Value& v = rs_.field(at);
        if (v.is_null() || v.raw().empty()) return std::nullopt;
        // the usual sum, plain digits well inside a double's exact range,
        // read as such; any other as every figure is read
        const std::string& raw = v.raw();
        std::int64_t units = 0;
        const char* const end = raw.data() + raw.size();
        if (raw.size() <= 15 && !raw.empty() && raw[0] != '+' &&
            std::from_chars(raw.data(), end, units).ptr == end)
            return rt::Currency::from_raw(units);
        return rt::Currency::from_raw(v.integer());
    }

    const Spec& s_;
    const List list_;
    db::Recordset rs_;
    // A list of every document: the names read apart, once the documents'
    // read is under way. The connection then reads as that read began, so
    // a party saved at another till with a document of it is named when its
    // document is listed, and not before.
    std::optional<PartyNames> parties_;
    std::size_t number_at_ = 0;
    std::size_t link_at_ = 0;  // NULL when the document has no linked row
    std::vector<std::size_t> column_at_, total_at_;
    CountedKeys counted_;  // the linked rows the totals counted once
    std::vector<Show> shows_;
    std::vector<rt::Currency> sums_;
    std::vector<bool> added_;
    std::vector<bool> short_;  // by total: a figure was left out of it
    bool done_ = false;
    Result r_;
};

}  // namespace

Result walk_rows(const Spec& s, List list, const Filter& f,
                 const std::function<void(std::vector<std::string>&&)>& on_row, std::string* first) {
    Walk w(s, list, f);
    w.read(std::size_t(-1), on_row, first);
    return w.finish();
}

Result walk(const Spec& s, List list, const Filter& f) {
    std::vector<std::vector<std::string>> rows;
    Result r = walk_rows(s, list, f, [&rows](std::vector<std::string>&& row) { rows.push_back(std::move(row)); });
    r.rows = std::move(rows);
    return r;
}

std::vector<std::string> numbers(const Spec& s) {
    const std::string n = s.number;
    auto rs =
        database::conn().query("SELECT d." + n + " FROM " + s.table + " d WHERE d.srno IN (SELECT MIN(x.srno) FROM " +
                               s.table + " x GROUP BY x." + n + ") ORDER BY d.srno");
    std::vector<std::string> out;
    for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(std::size_t(0)).text_or(""));
    return out;
}

// ---- a member window ------------------------------------------------------

Filter filter_of(const Window& w) {
    Filter f;
    f.from = w.from->date();
    f.to = w.to->date();
    f.first = w.first->Caption();
    f.last = w.last->Caption();
    return f;
}

namespace {
// A list shows its first rows at once (more than its window holds); the rest
// follow from the event loop, kMoreRows at a time. Whatever asks the list
// for its rows before runs the rest first, so they read as the whole list.
constexpr std::size_t kFirstRows = 1000, kMoreRows = 2000;

// A list being shown: the rows go into the list as they are read (a list
// of every document is never held twice); at its end the range label, the
// stop or the totals.
struct Shown {
    Shown(const Spec& spec, const Window& window, List l, const Filter& f)
        : s(spec), w(window), list(l), walk(spec, l, f) {}

    void start(const std::string& number) {
        listed = true;
        if (list == List::All && s.all_sets_range_button) w.range_button->setEnabled(true);
        w.list->Clear();
        if (list == List::All) w.first->setCaption(number);
    }
    void add(std::vector<std::string>&& row) {
        if (!listed) start(first);
        w.list->AddRow(row);
    }
    void end() {
        Result r = walk.finish();
        if (list == List::All && !r.any) {
            if (s.empty_all_clears_list) w.list->Clear();
            if (s.all_sets_range_button) w.range_button->setEnabled(false);
            return;
        }
        if (!listed) start(r.first);
        if (list == List::All && r.any) w.last->setCaption(r.last);
        if (r.stopped) throw *r.stopped;
        for (std::size_t t = 0; t < r.totals.size() && t < w.totals.size(); ++t)
            w.totals[t]->setCaption(r.totals[t]);
    }

    const Spec& s;
    const Window w;
    const List list;
    Walk walk;
    bool listed = false;
    std::string first;
};
}  // namespace

void show_list(const Spec& s, const Window& w, List list) {
    w.list->finish_fill();  // a list still filling ends first, as it would have
    Filter f = filter_of(w);
    // a range the wrong way round holds no day: said, and the list shows it empty
    if (list == List::DateRange) date_range::said_backwards(f.from, f.to);
    switch (list) {
    case List::Pattern: f.text = w.pattern->Text(); break;
    case List::Party: f.text = w.party->Text(); break;
    case List::Date: f.from = w.one_date->date(); break;
    default: break;
    }
    w.mode->setCaption(mode_of(list));
    auto shown = std::make_shared<Shown>(s, w, list, f);
    auto add = [shown](std::vector<std::string>&& row) { shown->add(std::move(row)); };
    if (shown->walk.read(kFirstRows, add, &shown->first)) {
        w.list->fill_later([shown, add] {
            if (shown->walk.read(kMoreRows, add)) return true;
            shown->end();
            return false;
        });
        return;
    }
    shown->end();
}

namespace {
// The right's value, or nothing when the user has no row or the value is
// unreadable (empty, NULL, not beginning with a digit).
std::optional<int> print_level(const Spec& s, const session::Session& session) {
    auto v = rights::newest(session, "pre_print", s.print_right);
    if (!v || v->is_null()) return std::nullopt;
    const std::string t = v->text();
    if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
    return t[0] - '0';
}
}  // namespace

bool print_allowed(const Spec& s, const session::Session& session, bool say_missing) {
    auto level = print_level(s, session);
    if (!level) {
        if (say_missing) show_error(rt::Error(rt::ErrNoCurrentRecord, "No current record", "doclist"));
        return false;
    }
    return *level != 2;
}

// ---- dates ------------------------------------------------------------------

rt::Date month_step(rt::Date from, rt::Date today, int direction) {
    if (direction < 0 && from.month == 1) return {from.year - 1, 12, from.day};
    if (direction > 0 && from.month == 12) return {from.year + 1, 1, from.day};
    const int month = from.month + (direction < 0 ? -1 : 1);
    return {from.year, month, std::min(today.day, rt::days_in_month(from.year, month))};
}

std::optional<rt::Date> year_step(rt::Date from, int direction) {
    rt::Date d{from.year + (direction < 0 ? -1 : 1), from.month, from.day};
    if (!d.valid()) return std::nullopt;
    return d;
}


namespace {
// Enables the button again however the handler ends.
struct Reenable {
    ui::CommandButton& b;
    explicit Reenable(ui::CommandButton& button) : b(button) { b.setEnabled(false); }
    ~Reenable() {
        try { b.setEnabled(true); } catch (...) {}
    }
};
}  // namespace

void month_button(const Spec& s, const Window& w, ui::CommandButton& button, int direction) {
    Reenable guard(button);
    const rt::Date today = rt::today();
    w.to->setValue(today);
    const rt::Date from = w.from->date();
    const rt::Date next = month_step(from, today, direction);
    if (!(from.month == 1 && direction < 0) && !(from.month == 12 && direction > 0)) w.cha->setValue(next);
    // a step forward stops at the end of the range (today)
    w.from->setValue(date_range::not_after(next, today));
    show_list(s, w, List::DateRange);
}

void year_button(const Spec& s, const Window& w, ui::CommandButton& button, int direction) {
    Reenable guard(button);
    if (s.year_sets_to_today) w.to->setValue(rt::today());
    auto next = year_step(w.from->date(), direction);
    if (!next) {
        if (direction > 0 && s.year_forward_shows_error)
            show_error(rt::Error(rt::ErrInvalidPropertyValue, rt::standard_description(rt::ErrInvalidPropertyValue)));
        else
            ui::msgbox("Invail Date", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    w.from->setValue(date_range::not_after(*next, w.to->date()));
    show_list(s, w, List::DateRange);
}

namespace {
void set_range(const Spec& s, const Window& w, const date_range::Range& r) {
    w.cha->setValue(r.from);
    w.from->setValue(r.from);
    w.to->setValue(r.to);
    show_list(s, w, List::DateRange);
}
}  // namespace

void this_month_button(const Spec& s, const Window& w) { set_range(s, w, date_range::this_month(rt::today())); }

void this_year_button(const Spec& s, const Window& w) { set_range(s, w, date_range::this_year(rt::today())); }

void one_date_changed(const Spec& s, const Window& w) {
    const rt::Date d = w.one_date->date();
    w.from->setValue(d);
    w.to->setValue(d);
    show_list(s, w, List::Date);
}

// ---- number range -------------------------------------------------------------

void range_command(const Spec& s, const Window& w) {
    w.list->finish_fill();  // the list's range labels are final before the dialog arms the flag
    dim_main();
    set_alpha(*w.form, win_alpha);
    w.flag->setCaption("1");
    auto& dialog = ui::form_by_name("frmseles_invo_range");
    static_cast<ui::Label*>(dialog.control("labchack"))->setCaption(s.caller_code);
    dialog.Show(ui::vbModal);
}

void last_range_changed(const Spec& s, const Window& w) {
    if (w.flag->Caption() != "1") return;
    // the flag falls back first, so a stopped list leaves no armed range
    w.flag->setCaption("0");
    show_list(s, w, List::Range);
}

void open_window(const Window& w, const char* name, const char* code_label, const char* code, bool dim,
                 const char* title) {
    if (!ui::form_registered(name)) {
        ui::msgbox(std::string(title) + " is not built yet", ui::OkOnly + ui::Information, "tavrin");
        return;
    }
    if (dim) {
        dim_main();
        set_alpha(*w.form, win_alpha);
    }
    ui::Form& f = ui::form_by_name(name);
    if (*code_label)
        if (auto* l = dynamic_cast<ui::Label*>(f.control(code_label))) l->setCaption(code);
    f.Show(ui::vbModal);
}

// ---- printing -------------------------------------------------------------------

namespace {
std::string report_path(const char* name) { return std::string("D:\\tavrin\\Report\\") + name; }

// The row shows a linked document (its number and date are never empty).
bool shows_link(const Spec& s, const ui::ListItem& item) {
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].from == From::Link && !(c == 0 ? item.Text() : item.SubItem(int(c))).empty()) return true;
    return false;
}

std::string print_value(const Spec& s, const ui::ListView& lv, int index, const PrintColumn& pc) {
    ui::ListItem item = lv.Item(index);
    std::string t = pc.list_col == 0 ? item.Text() : item.SubItem(pc.list_col);
    const std::size_t col = std::size_t(pc.list_col);
    // a sum over the linked documents left empty beside a linked document
    // is one the list could not know: the paper says so, and its totals
    // say they left it out
    if (t.empty() && col < s.columns.size() && s.columns[col].from == From::LinkSum && shows_link(s, item))
        return amounts::kUnknownFigure;
    // the report table takes a figure in C form; a party's name as shown
    const bool name = col < s.columns.size() && s.columns[col].from == From::Party;
    if (!pc.date && !name) return rt::as_c(t);
    if (!pc.date || t.empty()) return t;
    auto dt = rt::parse_datetime(t);
    if (!dt) rt::raise(rt::ErrTypeMismatch);
    return ymd(dt->date);
}

}  // namespace

void print_list(const Spec& s, const Window& w) {
    // the right as it is at the press: "No Permission" without it
    auto level = print_level(s, session::current());
    if (!permitted(level && *level != 2)) return;
    const std::string mode = w.mode->Caption();
    int m = 0;
    if (mode == "1") m = 1;
    else if (mode == "2") m = 2;
    else if (mode == "3") m = 3;
    else if (mode == "4") m = 4;

    report::ScratchTable table(s.print_table);
    std::string cols = s.print_srno, marks = "?";
    for (const PrintColumn& pc : s.print_columns) {
        cols += std::string(", ") + pc.column;
        marks += ", ?";
    }
    {
        auto insert = database::conn().prepare(std::string("INSERT INTO ") + s.print_table + " (" + cols +
                                               ") VALUES (" + marks + ")");
        const int n = w.list->Count();
        for (int i = 1; i <= n; ++i) {
            db::Params p{std::to_string(i)};
            for (const PrintColumn& pc : s.print_columns) p.push_back(print_value(s, *w.list, i, pc));
            insert.execute(p);
        }
    }
    if (m == 0) return;
    std::string value;
    switch (m) {
    case 1: value = w.first->Caption() + "   " + w.to_range->Caption() + "   " + w.last->Caption(); break;
    case 2: value = w.from->Text() + "   " + w.to_dates->Caption() + "   " + w.to->Text(); break;
    case 3: value = w.pattern->Text(); break;
    case 4: value = w.list->Count() > 0 ? w.list->Item(1).SubItem(s.party_col) : std::string(); break;
    }
    report::ReportEngine& cr = *w.cr2;
    cr.report_file = report_path(s.templates[m - 1]);
    cr.formulas[0] = report::formula("fname", shop::current_shop()->name);  // the shop in force, not the heading
    cr.formulas[1] = report::formula(s.formula_names[m - 1], value);
    cr.destination = report::Destination::Window;
    cr.window_maximized = true;
    cr.run_report();
}

void preview_document(const Spec& s, const Window& w) {
    ui::ListItem item = w.list->SelectedItem();
    if (!item) return;
    auto level = print_level(s, session::current());
    if (!permitted(level && *level != 2)) return;
    report::ReportEngine& cr = *w.cr1;
    cr.report_file = report_path(s.one_doc_template);
    cr.selection_formula = std::string(s.one_doc_selection) + report::quote(item.Text(), '"');
    cr.destination = report::Destination::Window;
    cr.window_maximized = true;
    cr.run_report();
}

float gap(double value) { return float(rt::round_even(value)); }

void place_date_row(ui::Control* const (&row)[13], float left, float top, float W) {
    static constexpr float kGaps[13] = {0, 50, 100, 50, -1, 50, 50, 50, 50, -1, 50, 50, 50};
    float widths = 0;
    for (ui::Control* c : row) widths += c->Width();
    const float G = gap((W - widths - 400 - 550) / 2);
    row[0]->Move(left, top);
    for (int i = 1; i < 13; ++i) row[i]->Move(row[i - 1]->Left() + row[i - 1]->Width() + (kGaps[i] < 0 ? G : kGaps[i]), top);
}

void place_leftwards(const ui::Control& start, std::initializer_list<ButtonStep> steps, float top) {
    float left = start.Left();
    for (const ButtonStep& s : steps) {
        left = left - s.button->Width() - s.gap;
        s.button->Move(left, top);
    }
}

void set_column_widths(ui::ListView& list, float unit, const std::vector<ColumnWidth>& widths) {
    int c = 1;
    for (const ColumnWidth& w : widths) list.setColumnWidth(c++, w.k * unit + w.add);
}

}  // namespace doclist

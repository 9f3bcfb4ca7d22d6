// The walk of the document lists: a list's rows read a part at a time,
// its totals summed (each document once, a linked document once where a
// total says so), the parties' names read once for a list of every
// document.
#include "form/reports/doclist_walk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "form/common/connection_and_errors.h"
#include "form/domain/amounts.h"
#include "form/reports/stored_sums.h"
#include "platform/db/number_bounds.h"
#include "platform/rt/error.h"
#include "platform/rt/shown.h"

namespace doclist {

// ---- the parties' names ---------------------------------------------------

PartyNames::PartyNames(const Spec& s) {
    auto rs = database::conn().query_long(std::string("SELECT q.") + s.party.key + ", q." + s.party.name +
                                          " FROM " + s.party.table + " q ORDER BY q.srno");
    for (; !rs.eof(); rs.move_next()) {
        const db::Value& code = rs.field(std::size_t(0));
        if (code.is_null()) continue;  // a NULL code names nothing
        names_.try_emplace(folded(code.raw()), rs.field(std::size_t(1)));
    }
}

const db::Value* PartyNames::find(const db::Value& code) {
    if (code.is_null()) return nullptr;
    auto it = names_.find(folded(code.raw()));
    return it == names_.end() ? nullptr : &it->second;
}

const std::string& PartyNames::folded(const std::string& code) {
    key_.resize(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        key_[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return key_;
}

// ---- the linked rows counted once -----------------------------------------

namespace {
constexpr std::uint32_t kFreeSlot = std::numeric_limits<std::uint32_t>::max();
}  // namespace

bool CountedKeys::insert(std::string_view key) {
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t h = std::hash<std::string_view>{}(key);
    std::size_t i = h & (slots_.size() - 1);
    for (; slots_[i] != kFreeSlot; i = (i + 1) & (slots_.size() - 1)) {
        const std::uint32_t k = slots_[i];
        if (hashes_[k] == h && keys_[k] == key) return false;
    }
    slots_[i] = std::uint32_t(keys_.size());
    keys_.emplace_back(key);
    hashes_.push_back(h);
    return true;
}

void CountedKeys::grow() {
    slots_.assign(std::max<std::size_t>(slots_.size() * 2, 1024), kFreeSlot);
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        std::size_t i = hashes_[k] & (slots_.size() - 1);
        while (slots_[i] != kFreeSlot) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = std::uint32_t(k);
    }
}

// ---- the walk -------------------------------------------------------------

Walk::Walk(const Spec& s, List list, const Filter& f, bool printing)
    : s_(s), list_(list), rs_(open(s, list, f)),
      parties_(names_apart(list) ? std::make_optional<PartyNames>(s) : std::nullopt), printing_(printing) {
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
    key_at_ = rs_.column(key_alias());
    if (reads_link_key(s)) link_at_ = rs_.column(link_alias(s.link.key));
    else link_at_ = rs_.column(sum_alias(s.link.sums.front().name));
    for (const Column& col : s.columns) {
        column_at_.push_back(at(col.from, col.field));
        shows_.push_back(list == List::All && col.show_in_all != Show::Same ? col.show_in_all : col.show);
    }
    for (const Total& tot : s.totals) total_at_.push_back(at(tot.from, tot.field));
    figures_.resize(rs_.column_count());
    figured_.assign(rs_.column_count(), 0);
}

bool Walk::read(std::size_t rows, const OnRow& on_row, std::string* first) {
    return read_batches(
        rows,
        [&on_row](std::vector<std::vector<std::string>>& cells, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) on_row(std::move(cells[i]));
        },
        first);
}

bool Walk::read_batches(std::size_t rows, const OnRows& on_rows, std::string* first) {
    if (done_) return false;
    // a cell of a figure no list can use is empty and marks nothing; only
    // the totals that left a figure out say they are incomplete
    db::FigureTally cells;
    constexpr std::size_t kBatch = 32;
    if (stored_.size() < kBatch) {
        stored_.resize(kBatch);
        cells_.resize(kBatch);
        keys_.resize(kBatch);
        if (printing_) printed_.resize(kBatch);
    }
    const std::size_t columns = rs_.column_count();
    for (std::size_t n = 0; n < rows && !rs_.eof() && !done_;) {
        // a failure ends the walk at the row it stopped: every row before
        // it is handed over, and that row as far as it was filled
        std::optional<rt::Error> stop;
        std::size_t read = 0;
        try {
            for (; read < kBatch && n + read < rows && !rs_.eof(); rs_.move_next()) {
                rs_.take_row(stored_[read]);
                if (stored_[read].size() != columns) rt::raise(rt::ErrNoCurrentRecord, "ADODB.Field");
                ++read;
            }
        } catch (const rt::Error& e) {
            stop = e;
        }
        std::size_t filled = 0;
        bool started = false;  // a row is being filled
        try {
            for (; filled < read; ++filled) {
                started = false;
                row_ = &stored_[filled];
                keys_[filled] = db::own_whole_number(field(key_at_));  // min(srno)
                fill(cells_[filled], started, first);
                if (printing_) print_row(printed_[filled], cells_[filled]);
            }
        } catch (const rt::Error& e) {
            if (started) ++filled;
            stop = e;  // before the rows read after it
        }
        if (filled > 0) on_rows(cells_, filled);
        n += read;
        if (stop) {
            r_.stopped = *stop;
            done_ = true;
        }
    }
    if (rs_.eof()) done_ = true;
    return !done_;
}

Result Walk::finish() {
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

db::Recordset Walk::open(const Spec& s, List list, const Filter& f) {
    db::Params params;
    const std::string sql = list_sql(s, list, params, f);
    return database::conn().query_long(sql, params);
}

void Walk::fill(std::vector<std::string>& row, bool& started, std::string* first) {
    const Spec& s = s_;
    // a document without a number (NULL, as an import leaves it) is a row
    // with an empty number cell; the range runs over the numbers there are
    const db::Value& stored_number = field(number_at_);
    if (!stored_number.is_null()) {
        std::string number = stored_number.text_or();
        if (!numbered_) {
            r_.first = number;
            if (first) *first = number;
        }
        numbered_ = true;
        r_.last = std::move(number);
    }
    r_.any = true;
    ++filled_;
    // every cell starts empty, its room kept from the last row
    if (row.size() != s.columns.size()) row.assign(s.columns.size(), std::string());
    else
        for (std::string& c : row) c.clear();
    started = true;
    // the document's own columns and totals first
    // (a figure shown and summed is read once)
    // (an empty column, NULL, is an empty cell: a figure the list cannot
    // know, which its totals leave out; a figure's cell shows what its
    // totals count)
    auto put = [&](std::size_t c) {
        const std::size_t at = column_at_[c];
        if (field(at).is_null()) row[c].clear();
        else if (shows_[c] == Show::Money || shows_[c] == Show::Number || shows_[c] == Show::Figure)
            put_figure(row[c], figure(at), shows_[c]);
        else put_cell(row[c], field(at), shows_[c]);
    };
    auto add_stored = [&](std::size_t t) { add(t, figure(total_at_[t])); };
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].from == From::Doc) put(c);
    for (std::size_t t = 0; t < s.totals.size(); ++t)
        if (s.totals[t].from == From::Doc) add_stored(t);
    // the party
    // a party whose row is gone (deleted, never imported) leaves its
    // name empty beside the code, and so does a party row whose name is
    // empty (NULL, as an import leaves it); the walk and its totals go on
    for (std::size_t c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].from == From::Party) {
            const db::Value* v = &field(column_at_[c]);
            if (parties_ && !(v = parties_->find(*v))) continue;  // no party row: empty
            if (v->is_null()) continue;                              // no name: empty
            if (v->kind() == db::Value::Kind::Text) row[c].assign(v->raw());
            else row[c] = v->text_or();
        }
    // the first linked document
    if (field(link_at_).is_null()) return;
    std::optional<bool> first_count;  // the linked row is counted here for the first time
    for (std::size_t t = 0; t < s.totals.size(); ++t) {
        const Total& tot = s.totals[t];
        if (tot.from == From::LinkSum) {
            add(t, summed(total_at_[t]));
            continue;
        }
        if (tot.from != From::Link) continue;
        if (tot.once_per_link) {
            if (!first_count) first_count = counted_.insert(field(link_at_).raw());
            if (!*first_count) continue;
        }
        add_stored(t);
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
        put(c);
    }
}

void Walk::print_row(std::vector<std::string>& out, const std::vector<std::string>& cells) {
    out.resize(s_.print_columns.size());
    const bool linked = !field(link_at_).is_null();
    for (std::size_t i = 0; i < s_.print_columns.size(); ++i) {
        const PrintColumn& pc = s_.print_columns[i];
        const std::size_t c = std::size_t(pc.list_col);
        const Column& col = s_.columns[c];
        std::string& o = out[i];
        if (pc.date) {
            const db::Value& v = field(column_at_[c]);
            const auto day = db::stored_date(v);
            o = day ? ymd(*day) : v.raw();  // NULL: "" (a date no form reads as its cell shows it)
            continue;
        }
        const bool figured = col.from == From::LinkSum || shows_[c] == Show::Money || shows_[c] == Show::Number ||
                             shows_[c] == Show::Figure;
        if (!figured) {
            o = cells[c];
            continue;
        }
        const std::optional<rt::Currency> v = col.from == From::LinkSum ? summed(column_at_[c]) : figure(column_at_[c]);
        // a figure the list could not know says so on paper, and the
        // paper's totals leave it out: a document's own, and a linked
        // document's beside a linked document
        if (v) o = v->text();
        else if (col.from == From::Doc || linked) o = amounts::kUnknownFigure;
        else o.clear();
    }
}

const std::optional<rt::Currency>& Walk::figure(std::size_t at) {
    if (figured_[at] != filled_) {
        figures_[at] = db::known_figure(field(at));
        figured_[at] = filled_;
    }
    return figures_[at];
}

void Walk::add(std::size_t t, std::optional<rt::Currency> figure) {
    added_[t] = true;
    if (!figure) {
        short_[t] = true;
        return;
    }
    db::FigureTally tally;
    sums_[t] = db::checked_plus(sums_[t], *figure);
    if (tally.incomplete()) short_[t] = true;
}

std::optional<rt::Currency> Walk::summed(std::size_t at) {
    const db::Value& v = field(at);
    if (v.is_null()) return std::nullopt;
    // a document's returns are known whole or not at all, as the gross
    // profit reads an invoice's: a sum that left a figure out is none
    return stored_sums::read_one_column_sum(v.raw()).whole();
}

// ---- the walk's entries ---------------------------------------------------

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

}  // namespace doclist

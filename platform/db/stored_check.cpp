// tavrin-setup --check: the database file read (read-only) through the
// searches of stored_check_rules.cpp, with the rule of stored figures as
// SQL functions of its own handle.
#include "platform/db/stored_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/db/number_bounds.h"
#include "platform/db/stored_check_rules.h"
#include "platform/db/value.h"
#include "platform/rt/error.h"

namespace db {

namespace {
// The rule of stored figures in the check's SQL, so that its rules over
// several rows read and add each figure exactly as the program does:
// figure_units(x), a stored value's figure as known_figure() reads it, in
// ten-thousandths (NULL for NULL and for no figure), and units_text(n), such
// a number as a figure's plain text ("12.5").
void figure_units_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* t = sqlite3_value_text(argv[0]);
    const auto f = figure(t ? std::string(reinterpret_cast<const char*>(t)) : std::string());
    if (!f) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, f->raw());
}
void units_text_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::string t = rt::Currency::from_raw(sqlite3_value_int64(argv[0])).text();
    sqlite3_result_text(ctx, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
}
// dropped_decimals(x): 1 when the reading of a stored value leaves out a digit
// other than 0 past the fourth decimal (110.12345 read as 110.1234), else 0.
void dropped_decimals_of(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool dropped = false;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        if (const auto* t = sqlite3_value_text(argv[0]))
            if (!figure(std::string(reinterpret_cast<const char*>(t)), dropped)) dropped = false;
    sqlite3_result_int(ctx, dropped ? 1 : 0);
}
void add_reader(sqlite3* h) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "figure_units", 1, flags, nullptr, &figure_units_of, nullptr, nullptr);
    sqlite3_create_function(h, "units_text", 1, flags, nullptr, &units_text_of, nullptr, nullptr);
    sqlite3_create_function(h, "dropped_decimals", 1, flags, nullptr, &dropped_decimals_of, nullptr, nullptr);
}
}  // namespace

std::vector<UnusableRow> stored_unusable(const std::string& file) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string m = h ? sqlite3_errmsg(h) : "cannot open";
        sqlite3_close(h);
        throw rt::Error(rt::ErrProviderFailure, m + ": " + file);
    }
    sqlite3_busy_timeout(h, 5000);
    add_reader(h);
    std::vector<UnusableRow> out;
    std::string failure;
    // A database older than the program may lack a table or column a newer
    // schema step adds: there is nothing stored there to check.
    auto has_column = [&](const std::string& table, const std::string& column) {
        const std::string probe = "SELECT " + bracket(column) + " FROM " + table + " LIMIT 0";
        sqlite3_stmt* st = nullptr;
        const bool ok = sqlite3_prepare_v2(h, probe.c_str(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        return ok;
    };
    std::vector<Search> all = searches();
    for (Search& q : date_searches()) all.push_back(std::move(q));
    // whether a statement finds a row (one that fails, as the search would),
    // each statement run once
    std::map<std::string, bool> found;
    auto finds = [&](const std::string& sql) {
        if (auto it = found.find(sql); it != found.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        const bool any = sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK ||
                         sqlite3_step(st) != SQLITE_DONE;
        sqlite3_finalize(st);
        return found[sql] = any;
    };
    for (const auto& q : all) {
        if (!q.any.empty() && !finds(q.any)) continue;
        if (!q.column.empty() && !has_column(q.table, q.column)) continue;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, q.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(h);
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = [&](int i) {
                auto* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            if (q.read_as && !no_figure(text(2), *q.read_as)) continue;
            const bool note = sqlite3_column_count(st) > 4 && sqlite3_column_int(st, 4);
            out.push_back({q.table, sqlite3_column_int64(st, 0), q.key.empty() ? text(1) : q.key + " " + text(1),
                           q.column, text(2), text(3), note, note && q.dated});
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            failure = sqlite3_errmsg(h);
            break;
        }
    }
    // the automatic backup time in force, read as the program reads it
    if (failure.empty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT srno, auto_time FROM setting_backup WHERE trim(coalesce(auto_time, '')) <> '' "
                               "AND srno = (SELECT max(srno) FROM setting_backup)",
                               -1, &st, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(h);
        } else {
            if (sqlite3_step(st) == SQLITE_ROW) {
                auto* t = sqlite3_column_text(st, 1);
                const std::string stored = t ? reinterpret_cast<const char*>(t) : "";
                try {
                    (void)Value::of_text(stored).datetime();
                } catch (const rt::Error&) {
                    out.push_back({"setting_backup", sqlite3_column_int64(st, 0), "in force", "auto_time", stored,
                                   "not a time: no automatic backup is made"});
                }
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(h);
    if (!failure.empty()) throw rt::Error(rt::ErrProviderFailure, failure + ": " + file);
    // table by table in the schema's order, each table's rows in srno order
    std::map<std::string, std::size_t> order;
    order.emplace("total_cost", 0);
    order.emplace("in_out", order.size());
    order.emplace("backup_coun", order.size());
    for (const auto& t : settings_columns()) order.emplace(t.table, order.size());
    for (const char* parties : {"new_custem1", "supplier1"}) order.emplace(parties, order.size());
    for (const auto& c : number_columns()) order.emplace(c.table, order.size());
    std::stable_sort(out.begin(), out.end(), [&](const UnusableRow& a, const UnusableRow& b) {
        const auto ta = order[a.table], tb = order[b.table];
        return ta != tb ? ta < tb : a.srno < b.srno;
    });
    return out;
}

}  // namespace db

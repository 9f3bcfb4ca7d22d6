#pragma once
// Inside platform/db only: the searches tavrin-setup --check runs
// (stored_check_rules.cpp) and what its runner (stored_check.cpp) needs of
// them.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/number_bounds.h"

namespace db {

// One search of tavrin-setup --check: its SQL gives srno, the key's value,
// the stored value as text, and what is wrong ('' for a figure out of
// bounds); a fifth column, where it gives one, tells a note (not 0: a
// value read, named for the owner to know) from a fault.
// A search of figures (`read_as`) finds the stored values that may be none
// and keeps those the program reads as none, by the one reader of stored
// figures (known_figure(): the text's figure()), and those its kind's bound
// refuses.
struct Search {
    std::string table, key, column, sql;
    std::optional<Figure> read_as{};
    // a statement that finds whether there is anything to search at all,
    // cheap where the search is dear to compile ("": search always); run
    // once for every search that names it
    std::string any{};
    // a search of stored dates and times: its notes are values in another
    // form than the program's, read as the day or time they name
    bool dated = false;
};

// The settings tables and the columns the program reads of them: the
// versioned ones by their newest row, the others (the shop's details, the
// users) row by row, named by `key`.
struct SettingColumns {
    const char* table;
    const char* key;  // none: the newest row, "in force"
    bool versioned;
    std::vector<const char*> columns;
};

const std::vector<SettingColumns>& settings_columns();

// The stored value as a reader sees it (its text) is no figure of the kind
// the program can use.
bool no_figure(const std::string& stored, Figure kind);

// A column's name as SQL writes it: "[Item_code]".
std::string bracket(const std::string& name);

// Every search, in the order the check runs them.
std::vector<Search> searches();
// The searches of stored dates and times (stored_check_dates.cpp), run after
// those: each in another form than the program's, with what it is read as
// (a note), and each no form reads.
std::vector<Search> date_searches();

}  // namespace db

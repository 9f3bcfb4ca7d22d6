#pragma once
// The money and quantity columns of the shop database and the bounds the
// database holds them to (schema/010_number_checks.sql, in their lean form in
// 012, refusing malformed text in 013), and the search for rows stored before
// those checks existed or otherwise left unusable.
#include <vector>

// for its callers: the reading of stored figures and the check of stored rows
#include "platform/db/stored_check.h"
#include "platform/db/stored_figures.h"

namespace db {

// A money column holds a finite number below 1e13 either way, a quantity
// column one below 1e10 either way (or nothing at all).
double figure_bound(Figure kind);

struct NumberColumn {
    const char* table;
    const char* key;     // the column that names the row for its owner (code, document)
    const char* column;
    Figure kind;
};

// Every checked column, table by table.
const std::vector<NumberColumn>& number_columns();

}  // namespace db

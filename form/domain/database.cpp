/*
 * Hands out the program's connection and compares its data version between two asks.
 */
#include "form/domain/database.h"

namespace database {

std::string dsn_name;

db::Connection& conn() { return db::program_connection(); }

bool OtherSaves::since_last_ask(db::Connection& c) {
    const std::optional<std::int64_t> now = c.data_version();
    // A missing version counts as moved even twice running.
    const bool moved = !asked_ || !now || now != seen_;
    asked_ = true;
    seen_ = now;
    return moved;
}

}  // namespace database

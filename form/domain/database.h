#pragma once
// The program's one connection to the shop's database, as the postings and
// rules reach it when they are not handed one.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace database {

// The shared connection; it exists (closed) from its first use.
db::Connection& conn();
// The data-source name, set to "tavrin" by db_connect.
extern std::string dsn_name;

// Whether another program on the shop (another till) has committed to its
// database since this watch last asked through `c`: the connection's data
// version moved (Connection::data_version, a few microseconds, for a window's
// clock to ask each second). True at the first ask, and at every ask where
// the data source keeps no such number.
class OtherSaves {
public:
    bool since_last_ask(db::Connection& c);

private:
    bool asked_ = false;
    std::optional<std::int64_t> seen_;
};

}  // namespace database

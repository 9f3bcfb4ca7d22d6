#pragma once
// The program's one connection to the shop's database, as the postings and
// rules reach it when they are not handed one.
#include <string>

#include "platform/db/connection.h"

// The shared connection; it exists (closed) from its first use.
db::Connection& conn();
// The data-source name, set to "tavrin" by db_connect.
extern std::string dsn_name;

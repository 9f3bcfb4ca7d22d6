#include "form/domain/database.h"

std::string dsn_name;

db::Connection& conn() { return db::program_connection(); }

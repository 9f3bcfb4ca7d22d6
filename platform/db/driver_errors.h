#pragma once
// The ODBC driver's failures turned into the error numbers and plain words
// the windows act on (inside platform/db only: the windows see rt::Error).
#include <sql.h>

#include <string>
#include <string_view>

#include "platform/rt/error.h"

namespace db::detail {

inline const char* const kSource = "Microsoft OLE DB Provider for ODBC Drivers";

// The first diagnostic record of a handle.
struct Diag {
    std::string state;
    SQLINTEGER native = 0;
    std::string message;
};
Diag read_diag(SQLSMALLINT type, SQLHANDLE h);

std::string lower(std::string_view s);

// A driver failure as the error numbers the windows act on: built, or raised.
rt::Error diag_error(SQLSMALLINT type, SQLHANDLE h, const char* what);
[[noreturn]] void raise_diag(SQLSMALLINT type, SQLHANDLE h, const char* what);

}  // namespace db::detail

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
rt::Error diag_error(const Diag& d, const char* what);

// Why the engine could not write the database, from the SQLite driver's
// report of a failure: its result code (the primary one of an extended
// code) or, where the driver gives none, its words. None: not such a failure.
enum class WriteRefusal {
    None,
    Disk,      // SQLITE_IOERR*: the disk refused a write or a sync (EIO, EROFS ...)
    ReadOnly,  // SQLITE_READONLY*: the file, its folder or its disk may only be read
    CannotOpen // SQLITE_CANTOPEN: a file of it (the log, a journal) could not be opened
};
WriteRefusal write_refusal(const Diag& d);

// The driver's words without the names in brackets it puts before them
// ("[unixODBC][SQLite]disk I/O error" gives "disk I/O error").
std::string bare_words(const std::string& message);
[[noreturn]] void raise_diag(SQLSMALLINT type, SQLHANDLE h, const char* what);

}  // namespace db::detail

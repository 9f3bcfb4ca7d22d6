// A form/ source that reads a number out of a stored value's text, which
// reads "12abc" as 12 where the one reader of stored figures says unknown.
#include "platform/db/connection.h"
#include "platform/rt/number.h"

double sold(db::Recordset& rs) { return rt::val(rs.field("sale_qty").raw()); }

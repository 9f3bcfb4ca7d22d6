#pragma once
// How the shop's database (SQLite) writes values into a statement's text:
// the few statements assembled from pieces, and the long reads that carry
// their values as literals (Connection::query_long).
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace db::sqlite {

// A text as a string literal: 'it''s'.
std::string quote(std::string_view text);

// A name (of a table or a column) as a quoted name: "it""s".
std::string quote_name(std::string_view name);

// A value as a literal, ready to follow any text of a statement: it begins
// with a blank, so that no value joins what precedes it (a "-" before -5
// would otherwise start a comment, "--5"). Numbers in C form whatever the
// locale, a whole real number kept real ("2.0"). Nothing for a value that
// has no literal: a text holding a NUL, an infinite or NaN number, the
// smallest integer (its literal would read as a real).
std::optional<std::string> literal(const Param& value);

}  // namespace db::sqlite

#pragma once
// A shop database file damaged on the disk (its first page overwritten, the
// file cut short): found before a window reads it, and said plainly with the
// way back, a backup put back.
#include <string>

namespace db {

// What is wrong with the SQLite database `file`, in plain words ("" when
// nothing is seen): it is empty, it does not begin as a database does, it is
// shorter than the pages its header counts (unless a log beside it still
// holds pages to be copied in), or SQLite finds its schema damaged. Reads the
// header and the schema only, so it is quick on a database of any size. A
// file that is missing or that may not be read is not called damaged: the
// open of the database says what is wrong with it.
std::string database_damage(const std::string& file);

// Whether an error's text is SQLite saying a database is damaged ("file is
// not a database", "database disk image is malformed").
bool says_damaged(const std::string& error_text);

// What the shop is told of a damaged database: the file, what is wrong
// (`why`, may be empty; SQLite's words for a damage, such as "[SQLite]database
// disk image is malformed (11)", are put in the same plain words
// database_damage uses) and how to put a backup back.
std::string damaged_database_message(const std::string& file, const std::string& why);

}  // namespace db

#pragma once
// SQLite's own memory in a test program built with AddressSanitizer (the
// Debug build): the C library's heap, with the sanitizer's poisoning kept
// where it tells a fault in the program's or a test's code.
//
// SQLite allocates and frees for every statement it prepares and runs, and
// each connection's open parses the whole schema: through the sanitizer's
// allocator (its redzones, the allocation's call stack, 32 MB of freed
// blocks held back) that was a third of the Debug tests' time, most of it
// the held-back blocks' memory gone cold. Here a block SQLite takes has
// poisoned bytes before and after it, so a read or write past a text
// SQLite handed out (sqlite3_column_text, sqlite3_errmsg) is reported where
// it happens; a freed block stays poisoned, so a use after its statement
// or connection was finished is reported while 256 KB of SQLite's later
// frees have not pushed it out, and still until the C library gives its
// memory out again; and a block not freed by the program's end (a
// connection, statement, backup or message nobody closed or freed) ends
// the program with status 23, as a leak the sanitizer finds does. Such a
// report names no call stack of the block's allocation:
// TAVRIN_TEST_SQLITE_HEAP=sanitizer leaves SQLite on the sanitizer's
// allocator for a run that needs them (docs/developers.md, The suite's
// time).
//
// Called first thing in main(), before anything starts SQLite; in a build
// without the sanitizer it does nothing.
namespace testing_support {
void put_sqlite_on_own_heap();
}

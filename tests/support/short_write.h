#pragma once
// Another program's short write, met by a write of this program.
//
// The other program (a plain connection to the shop's file) holds the write
// lock with a row written and not yet committed. It commits at the moment a
// connection of this program first waits for that lock, so no clock decides
// who comes first: a transaction of this program whose first statement is a
// write waits, gets the lock after the commit and is stored; one that read
// first meets a lock it cannot wait for (its reads are older than the other
// program's commit) and is told at once that the database is busy.
//
//     testing_support::watch_waits([&] { till.open("DSN=" + dsn_name); });
//     ShortWrite other(db_file_, "INSERT INTO sec_log (name) VALUES ('other')");
//     hold_sale(till, ...);            // stored, no "busy"
//     EXPECT_TRUE(other.met());        // the hold did wait for it
#include <functional>
#include <string>

struct sqlite3;

namespace testing_support {

// Runs `open`, which opens connections of this program (db::Connection::open,
// or the fixture's connect() for conn()), and lets a ShortWrite see each of
// them wait for the write lock. Such a connection that waits with no
// ShortWrite pending waits as the program's own connections do (about two
// seconds) and then says the database is busy.
void watch_waits(const std::function<void()>& open);

class ShortWrite {
public:
    // Writes `sql` on `db_file` in a transaction left open.
    ShortWrite(const std::string& db_file, const std::string& sql);
    // Rolls the write back when nothing waited for it.
    ~ShortWrite();
    ShortWrite(const ShortWrite&) = delete;
    ShortWrite& operator=(const ShortWrite&) = delete;

    // Whether a watched connection waited for the lock (and the write was
    // committed then).
    bool met() const { return met_; }

    // Called by a watched connection that waits: commits the write, once.
    void commit_now();

private:
    ::sqlite3* h_ = nullptr;
    bool met_ = false;
};

}  // namespace testing_support

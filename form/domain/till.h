#pragma once
// Which till this program is. Several programs may share one shop database
// (tills at the counter, the office PC); what one of them puts aside (a held
// sale, a parked purchase) belongs to it and to the user who put it aside.
//
// The till's name is the environment variable TAVRIN_TILL when it is set and
// not blank, otherwise the machine's host name; at most 100 characters.
#include <functional>
#include <optional>
#include <string>

namespace till {

std::string till_name();

// The folder of a till's lock file: the folder of the database file the
// program works on (`database_file`, as the data source names it, made
// absolute and its links followed), so every program on that file holds its
// tills in one place whoever runs it and wherever its data source is
// defined; `otherwise` when the data source names no database file (the
// shop's own database server).
std::string till_lock_folder(const std::string& database_file, const std::string& otherwise);

// One program per till: the program holds its till for as long as it runs by
// an advisory lock (flock) that the operating system keeps on a file named
// after the till in the shop's data folder. The lock ends with the claim, and
// with the process however it ends (a crash, a kill, a power cut): the file
// stays and nobody has to remove it. What the file holds never stands for a
// running program: only the lock does. The file says which process on which
// computer holds the till, for the message of a second program.
//
// No till runs unguarded. A lock file this program cannot use (another
// user's, one it may not read or write, a link, something that is no file)
// is replaced: removed and made anew, never through a link, once the program
// has shown that no running program holds a lock on it (one that does holds
// the till). "Not in the system's list of locks" shows that only where the
// list is seen to work in that folder: a lock this program takes on a
// scratch file there is found in it; where it is not (a list that names the
// folder's files otherwise, or hides them) a file of another user is not
// replaced and the till is refused. A folder in its place is locked as it
// is. A data folder that is not there yet is made. Where the lock cannot be
// had at all (a file system without locks), or the folder is not the shop's
// user's to write (with or without a lock file in it: the database makes its
// log there), the till is refused: refusal() says what is wrong and how to
// mend it, and the program does not start as that till.
class TillClaim {
public:
    TillClaim(const std::string& folder, const std::string& till);
    ~TillClaim();
    TillClaim(const TillClaim&) = delete;
    TillClaim& operator=(const TillClaim&) = delete;
    // True while this claim holds the till.
    bool held() const { return held_; }
    // Not held, and refusal() empty: another running program holds the till.
    bool taken() const { return !held_ && refusal_.empty(); }
    // The lock file.
    const std::string& file() const { return file_; }
    // When taken: who holds the till ("process 4711 on the computer
    // \"counter-pc\""), "" when that is not known. A process of this computer
    // is named only while it runs.
    const std::string& holder() const { return holder_; }
    // When the till is refused: what is wrong and how to mend it; "" else.
    const std::string& refusal() const { return refusal_; }

private:
    std::string file_;
    std::string holder_;
    std::string refusal_;
    int fd_ = -1;
    bool held_ = false;
};

// Seams for tests: what the claim does is the same with them unset.
// The system's list of locks as text (/proc/locks when unset); none when it
// cannot be read.
extern std::function<std::optional<std::string>()> lock_list;
// Runs after a claim opened its lock file and before it locks it: a test
// puts another program's steps there.
extern std::function<void()> between_open_and_lock;

// What a second program of the same till is told before it ends: who holds
// the till when known (TillClaim::holder), and the lock file.
std::string till_taken_message(const std::string& till, const std::string& lock_file,
                               const std::string& holder = "");

}  // namespace till

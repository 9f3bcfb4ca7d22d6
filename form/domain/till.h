#pragma once
// Which till this program is. Several programs may share one shop database
// (tills at the counter, the office PC); what one of them puts aside (a held
// sale, a parked purchase) belongs to it and to the user who put it aside.
//
// The till's name is the environment variable TAVRIN_TILL when it is set and
// not blank, otherwise the machine's host name; at most 100 characters.
#include <memory>
#include <string>

class QLockFile;

std::string till_name();

// One program per till on a computer: the program holds its till for as long
// as it runs, by a lock file named after the till in the shop's data folder,
// and removes it when it ends (ui::end_program() included). A program that
// ended without letting it go (a crash) does not keep it, nor does a lock in
// a folder this program may not write, nor one written on another computer:
// the database lives on one PC, so a lock in a shop folder copied from an
// old PC is left from a program that does not run here. That one is taken
// over, saying so on stderr.
class TillClaim {
public:
    TillClaim(const std::string& folder, const std::string& till);
    ~TillClaim();
    TillClaim(const TillClaim&) = delete;
    TillClaim& operator=(const TillClaim&) = delete;
    // False when another running program holds the till. A folder where no
    // lock can be made (none yet) holds nobody back.
    bool held() const { return held_; }
    // The lock file.
    const std::string& file() const { return file_; }

private:
    void release();
    std::string file_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    int at_end_ = 0;
};

// What a second program of the same till is told before it ends; it names
// the lock file.
std::string till_taken_message(const std::string& till, const std::string& lock_file);

#pragma once
// Which till this program is. Several programs may share one shop database
// (tills at the counter, the office PC); what one of them puts aside (a held
// sale, a parked purchase) belongs to it and to the user who put it aside.
//
// The till's name is the environment variable TAVRIN_TILL when it is set and
// not blank, otherwise the machine's host name; at most 100 characters.
#include <string>

std::string till_name();

// One program per till: the program holds its till for as long as it runs by
// an advisory lock (flock) that the operating system keeps on a file named
// after the till in the shop's data folder. The lock ends with the claim, and
// with the process however it ends (a crash, a kill, a power cut): the file
// stays and nobody has to remove it. What the file holds, who owns it or its
// mode never stands for a running program: only the lock does. The file says
// which process on which computer holds the till, for the message of a
// second program.
class TillClaim {
public:
    TillClaim(const std::string& folder, const std::string& till);
    ~TillClaim();
    TillClaim(const TillClaim&) = delete;
    TillClaim& operator=(const TillClaim&) = delete;
    // False only when another running program holds the till.
    bool held() const { return held_; }
    // The lock file.
    const std::string& file() const { return file_; }
    // When not held: who holds the till, as its program wrote it in the file
    // ("process 4711 on the computer \"counter-pc\""), "" when that is not known.
    const std::string& holder() const { return holder_; }
    // A lock file that could not be opened or locked (not readable by this
    // user, a folder where none can be made): what is wrong and how to mend
    // it. The program still starts (held() is true) but holds nobody back.
    // "" when the till is locked, and when there is no data folder yet.
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string holder_;
    std::string problem_;
    int fd_ = -1;
    bool held_ = false;
};

// What a second program of the same till is told before it ends: who holds
// the till when known (TillClaim::holder), and the lock file.
std::string till_taken_message(const std::string& till, const std::string& lock_file,
                               const std::string& holder = "");

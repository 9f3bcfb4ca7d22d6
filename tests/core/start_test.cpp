// The splash, the login window, the change-password window and the small
// boxes, driven as a user drives them.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include <QSysInfo>

#include "core_support.h"
#include "support/children.h"
#include "support/stand_in_disk.h"
#include "form/common/connection_and_errors.h"
#include "form/core/FRMLOGIN.h"
#include "form/core/frmFRIST.h"
#include "form/core/frmdetel_qelm.h"
#include "form/core/frmlog.h"
#include "form/core/frmmen.h"
#include "form/stock/frmpb.h"
#include "form/domain/till.h"
#include "platform/db/database.h"
#include "platform/db/disk.h"
#include "platform/db/password.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;
using core_test::CoreTest;
using core_test::ends_program;

namespace {

// The login window as the splash hands over to it: loaded and shown.
class FRMLOGIN& login_window() {
    auto& l = FRMLOGIN();
    if (!l.Visible()) l.Show();
    return l;
}

// One program per till on a computer: a second program of the same till is
// refused, one with a till name of its own is not, and a program that ended
// without letting go (killed, crashed) does not keep its till.
TEST(TillClaim, OneProgramPerTillAndAGoneProgramHoldsNone) {
    TempDir dir;
    auto first = std::make_unique<till::TillClaim>(dir.path(), "counter");
    EXPECT_TRUE(first->held());
    EXPECT_FALSE(till::TillClaim(dir.path(), "counter").held());
    EXPECT_TRUE(till::TillClaim(dir.path(), "office").held());
    EXPECT_TRUE(till::TillClaim(dir.path(), "counter 2").held());
    EXPECT_TRUE(till::TillClaim(dir.path(), "counter/../x").held());  // any name is a file name of its own
    first.reset();
    EXPECT_TRUE(till::TillClaim(dir.path(), "counter").held());

    // a program that ends without letting go of its till
    Children children;
    const auto crash_holding = [&dir, &children](const char* till) {
        const pid_t child = children.fork();
        if (child == 0) {
            auto* kept = new till::TillClaim(dir.path(), till);
            _exit(kept->held() ? 0 : 1);
        }
        if (child < 0) return false;
        const int status = children.wait(child);
        return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(crash_holding("crashed"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("till-crashed.lock")));
    EXPECT_TRUE(till::TillClaim(dir.path(), "crashed").held());

    // no data folder yet: it is made, owner-only, and the till held in it
    namespace fs = std::filesystem;
    {
        till::TillClaim made(dir.file("missing"), "counter");
        EXPECT_TRUE(made.held());
        EXPECT_EQ(fs::status(dir.file("missing")).permissions() & fs::perms::all, fs::perms::owner_all);
    }

    // A lock file left by a crash in a folder this program may not write (a
    // shop made read-only), which it may not open either: it can neither be
    // used nor replaced, and the till is refused with the fix; so is a data
    // folder that cannot be made. (Root, whom modes do not stop, tries it with
    // another user's rights.)
    ASSERT_TRUE(crash_holding("crashed"));
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(dir.file("till-crashed.lock"), fs::perms::owner_read | fs::perms::owner_write);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    }
    auto unusable = std::make_unique<till::TillClaim>(dir.path(), "crashed");
    auto no_folder = std::make_unique<till::TillClaim>(dir.file("not-made"), "counter");
    if (root) {
        ASSERT_EQ(setresuid(0, 0, 0), 0);
    }
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(unusable->held());
    EXPECT_FALSE(unusable->taken());
    for (const std::string& piece : {dir.file("till-crashed.lock"), std::string("may not write the folder ") + dir.path(),
                                    std::string("sudo rm ") + dir.file("till-crashed.lock"),
                                    std::string("does not start as this till")})
        EXPECT_NE(unusable->refusal().find(piece), std::string::npos) << piece << " in " << unusable->refusal();
    EXPECT_FALSE(no_folder->held());
    EXPECT_FALSE(no_folder->taken());
    EXPECT_NE(no_folder->refusal().find(dir.file("not-made") + " cannot be made"), std::string::npos)
        << no_folder->refusal();
    EXPECT_TRUE(fs::exists(dir.file("till-crashed.lock")));  // left as it was
}

// What is in the till's lock file, who owns it or its mode never stands for
// a running program: a till whose lock file is empty, garbage, a lock of a
// program gone or on another computer, a folder, a link, a pipe or a file of
// another user still starts, and is locked by the system: a second claim is
// refused. A lock file the shop's user cannot open (another user's, mode
// 000, a link) is replaced by one of its own in its own folder, a link's
// file left as it was; where the folder is not the shop's user's to write
// the till is refused naming the folder and the fix, whether the user may
// read the file or not (such a folder holds no shop: the database makes its
// log there). Modes do not stop root: run as root, the claims of the cases of
// another user's files are made with another user's rights (65534) over
// files root owns.
enum class Outcome { Locked, Replaced, Refused };
struct LockFileCase {
    const char* what;
    std::function<void(const std::string& file, const TempDir& dir)> make;
    bool as_other_user;  // the file is another user's (root's, when root runs the test)
    bool users_folder;   // the folder is the claiming user's own (else it may only enter it)
    Outcome outcome;
};

TEST(TillClaim, NoContentOwnerOrModeOfTheLockFileLocksATillOutOrLetsTwoIn) {
    namespace fs = std::filesystem;
    const std::string host = QSysInfo::machineHostName().toStdString();
    const auto write = [](const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    // a process that has ended
    Children children;
    const pid_t gone = children.fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    children.wait(gone);
    const bool root = geteuid() == 0;
    const uid_t other = 65534;
    const auto note = "tavrin till lock\nprocess 1\ncomputer " + host + "\n";
    const auto others = [&](const std::string& file, fs::perms mode) {
        write(file, note);
        fs::permissions(file, mode);
    };
    const auto dangling = [](const std::string& f, const TempDir& dir) { fs::create_symlink(dir.file("nowhere"), f); };
    const LockFileCase cases[] = {
        {"empty", [&](const std::string& f, const TempDir&) { write(f, ""); }, false, true, Outcome::Locked},
        {"300 random bytes",
         [&](const std::string& f, const TempDir&) {
             std::string bytes;
             unsigned x = 12345;
             for (int i = 0; i < 300; ++i) bytes += char((x = x * 1103515245u + 12345u) >> 16);
             write(f, bytes);
         },
         false, true, Outcome::Locked},
        {"three garbage lines naming this PC",
         [&](const std::string& f, const TempDir&) { write(f, "%%garbage\n" + host + "\n\x01\x02 more\n"); }, false,
         true, Outcome::Locked},
        {"the lock of a program gone",
         [&](const std::string& f, const TempDir&) {
             write(f, std::to_string(gone) + "\ntavrin\n" + host + "\n" + QSysInfo::machineUniqueId().toStdString() +
                          "\n" + QSysInfo::bootUniqueId().toStdString() + "\n");
         },
         false, true, Outcome::Locked},
        {"a running program's words from another computer",
         [&](const std::string& f, const TempDir&) {
             write(f, "tavrin till lock\nprocess " + std::to_string(getpid()) + "\ncomputer old-shop-pc\n");
         },
         false, true, Outcome::Locked},
        {"a folder in its place, with a file in it",
         [&](const std::string& f, const TempDir&) {
             fs::create_directory(f);
             write(f + "/left.txt", "x");
         },
         false, true, Outcome::Locked},
        {"a link to another file (left as it is)",
         [&](const std::string& f, const TempDir& dir) {
             write(dir.file("precious"), "the shop's own words");
             fs::create_symlink(dir.file("precious"), f);
         },
         false, true, Outcome::Replaced},
        {"a link that leads nowhere", dangling, false, true, Outcome::Replaced},
        {"a pipe in its place", [](const std::string& f, const TempDir&) { mkfifo(f.c_str(), 0600); }, false, true,
         Outcome::Replaced},
        {"another user's, mode 000 (a program once started with sudo)",
         [&](const std::string& f, const TempDir&) { others(f, fs::perms::none); }, true, true, Outcome::Replaced},
        {"another user's, read-only", [&](const std::string& f, const TempDir&) { others(f, fs::perms::owner_read); },
         true, true, Outcome::Replaced},
        {"a link that leads nowhere, in the user's own folder", dangling, true, true, Outcome::Replaced},
        {"not writable by the shop's user, in a folder it may not write",
         [&](const std::string& f, const TempDir&) {
             others(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         true, false, Outcome::Refused},
        {"not readable by the shop's user, in a folder it may not write",
         [&](const std::string& f, const TempDir&) { others(f, fs::perms::none); }, true, false, Outcome::Refused},
    };
    for (const LockFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.as_other_user && !root) continue;  // another user's file needs root to make
        TempDir dir;
        // a folder the other user may enter (and write when it is its own)
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        const std::string file = dir.file("till-t1.lock");
        c.make(file, dir);
        const bool switch_user = c.as_other_user && root;
        if (switch_user && c.users_folder) {
            ASSERT_EQ(chown(dir.path().c_str(), other, other), 0);
        }
        if (switch_user) {
            ASSERT_EQ(setresuid(other, other, 0), 0);
        }
        auto first = std::make_unique<till::TillClaim>(dir.path(), "t1");
        auto second = std::make_unique<till::TillClaim>(dir.path(), "t1");
        if (switch_user) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        EXPECT_EQ(first->file(), file);
        if (c.outcome == Outcome::Refused) {
            EXPECT_FALSE(first->held());
            EXPECT_FALSE(second->held());
            // the file, and the folder as what keeps the shop out
            const std::string& said = first->refusal();
            EXPECT_NE(said.find(file), std::string::npos) << said;
            EXPECT_TRUE(said.find("may not write the folder " + dir.path()) != std::string::npos ||
                        said.find("The shop's folder " + dir.path() + " cannot be written by user") !=
                            std::string::npos)
                << said;
            EXPECT_EQ(said.find("running"), std::string::npos) << said;
        } else {
            EXPECT_TRUE(first->held());
            EXPECT_EQ(first->refusal(), "");
            // a second program is refused as long as the first runs
            EXPECT_FALSE(second->held());
            EXPECT_TRUE(second->taken());
        }
        struct stat st {};
        ASSERT_EQ(lstat(file.c_str(), &st), 0);
        if (c.outcome == Outcome::Replaced) {
            // a file of the claiming user's own, owner-only, saying who holds it
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_uid, switch_user ? other : geteuid());
            EXPECT_EQ(st.st_mode & 07777, 0600u);
        }
        // what a second program is told names the first: this process
        if (c.outcome != Outcome::Refused) {
            EXPECT_EQ(second->holder(), "process " + std::to_string(getpid()) + " on the computer \"" + host + "\"");
        }
        if (fs::exists(dir.file("precious"))) {
            std::ifstream in(dir.file("precious"));
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the shop's own words");
        }
        // the till is free again once the first lets go
        first.reset();
        second.reset();
        if (switch_user) {
            ASSERT_EQ(setresuid(other, other, 0), 0);
        }
        const bool free_again = till::TillClaim(dir.path(), "t1").held();
        if (switch_user) {
            ASSERT_EQ(setresuid(0, 0, 0), 0);
        }
        EXPECT_EQ(free_again, c.outcome != Outcome::Refused);
        if (switch_user && c.users_folder) {
            ASSERT_EQ(chown(dir.path().c_str(), 0, 0), 0);
        }
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

// A lock file another user's running program holds (one started with sudo,
// whose file the shop's user may not open) is not replaced: that program
// holds the till, and a second program is refused naming it. Run as root.
TEST(TillClaim, AnotherUsersRunningProgramKeepsItsTill) {
    namespace fs = std::filesystem;
    if (geteuid() != 0) GTEST_SKIP() << "another user's program needs root to start";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    const std::string file = dir.file("till-t1.lock");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    Children children;
    const pid_t holder = children.fork();
    if (holder == 0) {
        // root's program, as an older one left its file: root's, mode 000
        const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0);
        const char held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        char end = 0;
        (void)!read(go[0], &end, 1);
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    close(ready[1]);
    close(go[0]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    auto second = std::make_unique<till::TillClaim>(dir.path(), "t1");
    ASSERT_EQ(setresuid(0, 0, 0), 0);
    EXPECT_FALSE(second->held());
    EXPECT_TRUE(second->taken()) << second->refusal();
    EXPECT_EQ(second->holder(), "process " + std::to_string(holder) + " on the computer \"" +
                                    QSysInfo::machineHostName().toStdString() + "\"");
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);  // root's file left as it is
    second.reset();
    (void)!write(go[1], "e", 1);
    close(go[1]);
    ASSERT_NE(children.wait(holder), -1);
    // once it ends, the shop's user replaces the file and holds the till
    ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    const bool after = till::TillClaim(dir.path(), "t1").held();
    ASSERT_EQ(setresuid(0, 0, 0), 0);
    EXPECT_TRUE(after);
}

// Programs of one till starting at the same moment over an unusable lock
// file (a link that leads nowhere, made anew each round): each replaces it
// or finds it replaced, and exactly one of them holds the till.
TEST(TillClaim, ProgramsStartingAtOnceOverAnUnusableLockFileLetOneIn) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string file = dir.file("till-t1.lock");
    constexpr int kPrograms = 6;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::error_code ec;
        fs::remove(file, ec);
        fs::create_symlink(dir.file("nowhere"), file);
        int start[2], answers[2], end[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(answers), 0);
        ASSERT_EQ(pipe(end), 0);
        Children programs;
        for (int i = 0; i < kPrograms; ++i) {
            const pid_t p = programs.fork();
            if (p == 0) {
                close(start[1]);
                close(end[1]);
                char go = 0;
                (void)!read(start[0], &go, 1);  // all at once
                till::TillClaim claim(dir.path(), "t1");
                const char said = claim.held() ? 'h' : claim.taken() ? 't' : 'r';
                (void)!write(answers[1], &said, 1);
                (void)!read(end[0], &go, 1);  // held until every one has answered
                _exit(0);
            }
            ASSERT_GT(p, 0);
        }
        close(start[0]);
        close(answers[1]);
        close(end[0]);
        close(start[1]);  // every program reads the end of the pipe: they start together
        std::string said;
        char c = 0;
        while (said.size() < std::size_t(kPrograms) && read(answers[0], &c, 1) == 1) said += c;
        close(answers[0]);
        close(end[1]);
        programs.end_all();  // each has answered and read the end
        EXPECT_EQ(std::count(said.begin(), said.end(), 'h'), 1) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), 't'), kPrograms - 1) << said;
    }
}

// The program a second one is told of is one that runs: the lock's holder
// as the system knows it, never a process the file names that has ended.
TEST(TillClaim, ASecondProgramIsNeverToldOfAProcessThatHasEnded) {
    TempDir dir;
    const std::string host = QSysInfo::machineHostName().toStdString();
    Children children;
    const pid_t gone = children.fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    children.wait(gone);
    till::TillClaim first(dir.path(), "t1");
    ASSERT_TRUE(first.held());
    // the file's words overwritten to name the ended process of this PC
    std::ofstream(dir.file("till-t1.lock"), std::ios::binary)
        << "tavrin till lock\nprocess " << gone << "\ncomputer " << host << "\n";
    till::TillClaim second(dir.path(), "t1");
    EXPECT_TRUE(second.taken());
    EXPECT_EQ(second.holder(), "process " + std::to_string(getpid()) + " on the computer \"" + host + "\"");
    const std::string said = till::till_taken_message("t1", second.file(), second.holder());
    EXPECT_EQ(said.find(std::to_string(gone)), std::string::npos) << said;
}

// A second program on the same till, running: refused, and told which
// process on which computer holds the till. The till is free again however
// that program ends: through end_program (with its status), or killed.
TEST(TillClaim, ASecondLiveProgramIsRefusedAndTheTillIsFreeWhenItEnds) {
    TempDir dir;
    const std::string host = QSysInfo::machineHostName().toStdString();
    // a program holding till "t1" until it is told to end
    Children children;
    const auto start_program = [&dir, &children](int* tell) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) return pid_t(-1);
        const pid_t child = children.fork();
        if (child == 0) {
            ui::set_test_mode(false);
            till::TillClaim claim(dir.path(), "t1");
            const char held = claim.held() ? 'y' : 'n';
            (void)!write(ready[1], &held, 1);
            char how = 0;
            (void)!read(go[0], &how, 1);
            if (how == 'e') ui::end_program(3);
            pause();  // until it is killed
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        char held = 0;
        if (read(ready[0], &held, 1) != 1 || held != 'y') return pid_t(-1);
        close(ready[0]);
        *tell = go[1];
        return child;
    };
    struct Ending {
        const char* what;
        char how;
        bool signalled;
        int status;
    };
    for (const Ending& e : {Ending{"end_program", 'e', false, 3}, Ending{"killed", 'k', true, SIGKILL}}) {
        SCOPED_TRACE(e.what);
        int tell = -1;
        const pid_t other = start_program(&tell);
        ASSERT_GT(other, 0);
        {
            till::TillClaim second(dir.path(), "t1");
            EXPECT_FALSE(second.held());
            EXPECT_TRUE(second.taken());
            const std::string holder = "process " + std::to_string(other) + " on the computer \"" + host + "\"";
            EXPECT_EQ(second.holder(), holder);
            const std::string said = till::till_taken_message("t1", second.file(), second.holder());
            for (const std::string& piece : {holder, std::string("one program per till"), second.file()})
                EXPECT_NE(said.find(piece), std::string::npos) << piece << " in " << said;
            EXPECT_TRUE(till::TillClaim(dir.path(), "t2").held());  // another till is its own
        }
        // a killed program reads nothing more: writing to it could find the
        // pipe without a reader and end this test with SIGPIPE
        if (e.how == 'k')
            kill(other, SIGKILL);
        else
            (void)!write(tell, &e.how, 1);
        close(tell);
        const int status = children.wait(other);
        ASSERT_NE(status, -1);
        if (e.signalled) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == e.status);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == e.status);
        }
        // the file stays, the lock went with its program
        EXPECT_TRUE(std::filesystem::exists(dir.file("till-t1.lock")));
        EXPECT_TRUE(till::TillClaim(dir.path(), "t1").held());
    }
}

class SplashTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        database::conn().close();  // the splash opens the connection itself
    }
};

TEST_F(SplashTest, OpensTheDatabaseCountsToThirtyThenHandsOverToTheLogin) {
    connect();
    add_user("Admin", "secret");
    database::conn().close();  // the splash opens it
    frmFRIST().Show();
    EXPECT_TRUE(database::conn().is_open());
    EXPECT_EQ(frmFRIST().BackColor(), 0xFFA1C7);
    EXPECT_FLOAT_EQ(frmFRIST().Left(), ui::screen_width() / 2 - frmFRIST().Width() / 2);
    EXPECT_FLOAT_EQ(frmFRIST().Top(), ui::screen_height() / 2 - frmFRIST().Height() / 2);
    for (int expected : {10, 20, 30}) {
        tick(frmFRIST(), "Timer1");
        EXPECT_EQ(frmFRIST().PB.Value(), expected);
        EXPECT_FALSE(FRMLOGIN_loaded());
    }
    tick(frmFRIST(), "Timer1");
    EXPECT_FALSE(frmFRIST_loaded());
    ASSERT_TRUE(FRMLOGIN_loaded());
    EXPECT_TRUE(FRMLOGIN().Visible());
    EXPECT_EQ(FRMLOGIN().cmbusername.Text(), "Admin");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SplashTest, WithoutTheDataSourceSaysSoAndEnds) {
    set_dsn_override("tavrin_missing");
    EXPECT_TRUE(ends_program([] { frmFRIST(); }));
    // the splash's timer stopped before the box: it cannot go on to the
    // login behind it (whose reads would raise a second box over it)
    ASSERT_TRUE(frmFRIST_loaded());
    EXPECT_FALSE(frmFRIST().Timer1.Enabled());
    // the program's words, and under them the data layer's reason
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Message");
    EXPECT_EQ(boxes()[0].text.rfind("Not Connection Database\n", 0), 0u) << boxes()[0].text;
    EXPECT_GT(boxes()[0].text.size(), std::string("Not Connection Database\n").size());
    EXPECT_FALSE(FRMLOGIN_loaded());
    set_dsn_override("tavrin");
}

// The program's memory of the disks that cannot be kept (a folder in its
// place) or that was damaged is said at the start in a box with its file
// and the fix, and the start goes on.
TEST_F(SplashTest, AMemoryOfTheDisksThatCannotBeKeptIsSaidAndTheStartGoesOn) {
    namespace fs = std::filesystem;
    EXPECT_TRUE(boxes().empty());
    say_disk_memory_trouble();
    EXPECT_TRUE(boxes().empty());
    fs::create_directories(db::disks_file());
    say_disk_memory_trouble();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, db::disk_memory_trouble() + ".");
    EXPECT_EQ(boxes()[0].text.rfind("The program cannot keep its memory of the disks the shop's folders are on, " +
                                        db::disks_file() + ": it is a folder",
                                    0),
              0u);
    EXPECT_FALSE(ui::program_ended());
    fs::remove_all(db::disks_file());
    { std::ofstream(db::disks_file()) << "tavrin disk memory 1\ndisk\t/media/u"; }
    boxes().clear();
    EXPECT_TRUE(db::remembered_disks().empty());  // (the start's first look at a folder reads it)
    say_disk_memory_trouble();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("was damaged (a power cut, a disk fault or an edit): it is set aside as " +
                                   db::disks_file() + ".damaged"),
              std::string::npos)
        << boxes()[0].text;
}

// A data source naming a file that is not there (its disk unplugged: the
// folder gone; or the folder there without the file) is said at the start,
// before the till's lock is taken beside the file, with the way back, as
// the splash's open says it; the program ends with status 1 and nothing is
// made at that path, so a restore there stays refused while the disk is
// away. A file that is there goes on to the till's lock without a word.
TEST_F(SplashTest, ADatabaseThatIsNotThereIsSaidBeforeAnythingIsMadeBesideIt) {
    namespace fs = std::filesystem;
    const std::string disk = dir_.file("disk"), file = disk + "/shop.db";
    db::register_dsn(std::getenv("ODBCINI"), "tavrin_gone", file);
    set_dsn_override("tavrin_gone");
    for (const bool folder_there : {false, true}) {
        SCOPED_TRACE(folder_there ? "the folder there, the file not" : "the folder gone");
        if (folder_there) fs::create_directories(disk);
        // a restore is advised only where it would make no folder, after
        // mounting the shop's disk, and only for a file lost with its disk
        // mounted
        const std::string said =
            "Not Connection Database\nThe shop's database " + file + " cannot be opened: " +
            (folder_there ? "it is not there. If it is on a disk that is not mounted now, mount that disk (plug it "
                            "in) and start the program again: the shop is as it was. Only where the file itself is "
                            "lost, its disk mounted, put the newest backup back there (tavrin-setup --restore "
                            "BACKUP)."
                          : "the folder " + disk + " on its path is not there (a disk not mounted, or a folder moved "
                            "or deleted). Make that disk or folder reachable again, then start the program again.");
        boxes().clear();
        ui::reset_program_ended();
        EXPECT_TRUE(ends_program([] { end_on_missing_database(); }));
        EXPECT_EQ(ui::program_end_status(), 1);
        EXPECT_EQ(box_texts(), std::vector<std::string>{said});
        EXPECT_EQ(fs::exists(disk), folder_there);
        if (folder_there) {
            EXPECT_TRUE(fs::is_empty(disk));
        }
        // the splash's open, were it reached, says the same under its words
        EXPECT_EQ(db_connect(), 0);
        EXPECT_EQ("Not Connection Database\n" + db_connect_failure_words(), said);
    }
    set_dsn_override("tavrin");
    boxes().clear();
    ui::reset_program_ended();
    EXPECT_FALSE(ends_program([] { end_on_missing_database(); }));
    EXPECT_TRUE(boxes().empty());
}

// The program started before tavrin-setup (no data source for this user):
// said with the command that makes the shop, the program ends with status 1
// and nothing is made (no odbc.ini, no data or report folder, no lock). A
// shop whose folder is on a disk that is away (the disk it was seen on is
// not mounted) is said naming the folder and the disk, and the program
// ends, whether its file is gone with the disk or a copy of it lies on
// the PC's disk under the mount point: nothing is opened or written there.
TEST_F(SplashTest, TheStartBeforeSetUpOrOnADiskThatIsAwayMakesNothing) {
    namespace fs = std::filesystem;
    {
        testing_support::TempDir fresh;
        const std::string ini = std::getenv("ODBCINI"), root = std::getenv("TAVRIN_ROOT");
        setenv("ODBCINI", fresh.file("odbc.ini").c_str(), 1);
        setenv("TAVRIN_ROOT", fresh.file("shop").c_str(), 1);
        boxes().clear();
        ui::reset_program_ended();
        EXPECT_TRUE(ends_program([] { end_on_missing_database(); }));
        EXPECT_EQ(ui::program_end_status(), 1);
        EXPECT_EQ(box_texts(), std::vector<std::string>{no_shop_yet_message()});
        EXPECT_EQ(no_shop_yet_message().rfind("No shop is set up for this user yet: no data source \"tavrin\" is "
                                              "registered (" + fresh.file("odbc.ini") + ", ", 0),
                  0u);
        EXPECT_TRUE(fs::is_empty(fresh.path()));
        setenv("ODBCINI", ini.c_str(), 1);
        setenv("TAVRIN_ROOT", root.c_str(), 1);
    }
    testing_support::StandInDisk disk(dir_.file("disk"));
    const std::string file = disk.mount_point() + "/shop.db";
    fs::copy_file(db_file_, file);
    db::register_dsn(std::getenv("ODBCINI"), "tavrin_disk", file);
    set_dsn_override("tavrin_disk");
    boxes().clear();
    ui::reset_program_ended();
    EXPECT_FALSE(ends_program([] { end_on_missing_database(); }));  // the shop seen on its disk
    disk.unmount();
    const std::string mount_point = fs::weakly_canonical(disk.mount_point()).string();
    for (const bool copy_under_it : {false, true}) {
        SCOPED_TRACE(copy_under_it ? "a copy on the PC's disk under the mount point" : "the file gone with the disk");
        if (copy_under_it) fs::copy_file(db_file_, file);
        boxes().clear();
        ui::reset_program_ended();
        EXPECT_TRUE(ends_program([] { end_on_missing_database(); }));
        EXPECT_EQ(ui::program_end_status(), 1);
        // (remembered only, the disk may be gone for good: the memory and
        // the command that forgets it are named)
        const std::string fix = "Mount that disk at " + mount_point + " (plug it in), or, where no disk belongs "
                                "there any more, have the program forget it (" + db::disks_file() +
                                " remembers it): tavrin-setup --forget-disk " + mount_point +
                                ", then start the program again.";
        const std::string said =
            copy_under_it ? "Not Connection Database\nThe shop's folder " + mount_point +
                                " is on a disk that is not mounted: nothing is mounted at " + mount_point +
                                ", where that disk belongs: nothing was opened or written there. " + fix
                          : "Not Connection Database\nThe shop's database " + file +
                                " cannot be opened: it is on a disk that is not mounted: nothing is mounted at " +
                                mount_point + ", where that disk belongs. " + fix;
        EXPECT_EQ(box_texts(), std::vector<std::string>{said});
        EXPECT_EQ(fs::exists(file), copy_under_it);
        EXPECT_EQ(fs::is_empty(disk.mount_point()), !copy_under_it);
    }
    fs::remove(file);
    disk.mount();
    boxes().clear();
    ui::reset_program_ended();
    EXPECT_FALSE(ends_program([] { end_on_missing_database(); }));
    EXPECT_TRUE(boxes().empty());
    set_dsn_override("tavrin");
}

// A shop whose database may only be read (the file, or its folder where
// the log would go) or not even read: a plain message, the program ends, no
// login. Modes do not stop root, so a test run as root takes another user's
// rights (real and effective: the driver asks access(), which reads the real
// one) for the moment of the open, keeping root as its saved id to come back;
// its group stays root's, so the files are readable by group and others alike.
constexpr auto kRead = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                       std::filesystem::perms::others_read;
constexpr auto kExec = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                       std::filesystem::perms::others_exec;
struct LockedShopCase {
    std::filesystem::perms file, folder;
    std::string box;
    std::vector<std::string> why;  // under the box's words (the file's path follows the first)
};
class SplashLockedShop : public SplashTest, public ::testing::WithParamInterface<LockedShopCase> {};

TEST_P(SplashLockedShop, SaysSoPlainlyAndEnds) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(db_file_).parent_path();
    fs::permissions(std::getenv("ODBCINI"), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    // The start compares the shop with the schema folder, which the other
    // user must read too: a copy beside the shop, where a checkout's own
    // folder may be its owner's alone (a clone into a mktemp folder).
    const fs::path schema = folder.parent_path() / "schema";
    fs::copy(db::schema_dir(), schema, fs::copy_options::recursive);
    fs::permissions(schema, fs::perms::owner_all | kRead | kExec);
    for (const auto& f : fs::directory_iterator(schema)) fs::permissions(f.path(), fs::perms::owner_write | kRead);
    const char* was = std::getenv("TAVRIN_SCHEMA_DIR");
    const std::string schema_before = was ? was : "";
    setenv("TAVRIN_SCHEMA_DIR", schema.c_str(), 1);
    fs::permissions(db_file_, GetParam().file);
    fs::permissions(folder, GetParam().folder);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    }
    const bool ended = ends_program([] { frmFRIST(); });
    if (root) {
        ASSERT_EQ(setresuid(0, 0, 0), 0);
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(db_file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    if (was)
        setenv("TAVRIN_SCHEMA_DIR", schema_before.c_str(), 1);
    else
        unsetenv("TAVRIN_SCHEMA_DIR");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(database::conn().is_open());
    // the box's words, the data layer's reason under them where it gave one
    const std::vector<std::string> shown = boxes_with_titles();
    ASSERT_EQ(shown.size(), 1u);
    const std::string box = GetParam().box, words = box.substr(0, box.rfind('|')), title = box.substr(box.rfind('|'));
    EXPECT_TRUE(shown[0] == box || (shown[0].rfind(words + "\n", 0) == 0 && shown[0].size() > box.size() &&
                                    shown[0].substr(shown[0].size() - title.size()) == title))
        << shown[0];
    // under them, which file, why and what to do
    for (const std::string& piece : GetParam().why)
        EXPECT_NE(shown[0].find(piece), std::string::npos) << piece << " in " << shown[0];
    EXPECT_FALSE(FRMLOGIN_loaded());
}

constexpr auto kAll = std::filesystem::perms::all;

INSTANTIATE_TEST_SUITE_P(Table, SplashLockedShop,
                         ::testing::Values(LockedShopCase{kRead, kRead | kExec, "The database is read-only|Message",
                                                          {"\nThe shop's database ", " cannot be written by user \"",
                                                           "then start the program again."}},
                                           LockedShopCase{kRead, kAll, "The database is read-only|Message",
                                                          {"\nThe shop's database ", " cannot be written by user \"",
                                                           "then start the program again."}},
                                           LockedShopCase{std::filesystem::perms::none, kAll,
                                                          "Not Connection Database|Message",
                                                          {"\nThe shop's database ", " cannot be read by user \"",
                                                           "then start the program again."}}));

// A database file damaged on the disk (its first bytes overwritten, the file
// cut in half): the splash says so plainly, with the way back, before any
// window reads it; the program ends with a failing status (a start script
// can tell).
struct DamagedCase {
    const char* what;
    void (*damage)(const std::string& file);
    const char* said;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }
class SplashDamagedDatabase : public SplashTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SplashDamagedDatabase, SaysItPlainlyAndEndsWithAFailingStatus) {
    {
        // a database of several pages, every one in the file
        connect();
        database::conn().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        database::conn().close();
    }
    GetParam().damage(db_file_);

    EXPECT_TRUE(ends_program([] { frmFRIST(); }));
    EXPECT_EQ(ui::program_end_status(), 1);
    EXPECT_FALSE(FRMLOGIN_loaded());
    EXPECT_FALSE(frmFRIST().Timer1.Enabled());
    ASSERT_EQ(boxes().size(), 1u);
    const std::string text = boxes()[0].text;
    for (const std::string& piece : {std::string("The shop's database file is damaged: ") + GetParam().said, db_file_,
                                     std::string("tavrin-setup --restore BACKUP")})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    EXPECT_EQ(boxes()[0].title, "Message");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplashDamagedDatabase,
    ::testing::Values(DamagedCase{"first bytes overwritten",
                                  [](const std::string& f) {
                                      std::fstream(f, std::ios::in | std::ios::out | std::ios::binary)
                                          .write("overwritten by a fault!", 23);
                                  },
                                  "the file is not a database any more"},
                      DamagedCase{"cut in half",
                                  [](const std::string& f) {
                                      std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                                  },
                                  "the file is cut short"}));

// A damage found only later, by a read of a window: the same plain message
// in the same plain words whatever SQLite called it, and the program ends
// with a failing status instead of going on without its window.
TEST_F(SplashTest, ADamageAWindowMeetsLaterEndsTheProgramPlainly) {
    struct Case {
        const char* sqlite_said;
        const char* said;
    };
    for (const Case& c : {Case{"[SQLite]database disk image is malformed (11)",
                               "damaged: a part of the file cannot be read any more (a damaged page)."},
                          Case{"[SQLite]file is not a database (26)", "damaged: the file is not a database any more"}}) {
        SCOPED_TRACE(c.sqlite_said);
        ui::clear_shown_boxes();
        EXPECT_TRUE(ends_program([&c] { ui::run_handler([&c] { throw rt::Error(rt::ErrDbCommand, c.sqlite_said); }); }));
        EXPECT_EQ(ui::program_end_status(), 1);
        ui::reset_program_ended();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].text.find(c.said), std::string::npos) << boxes()[0].text;
        EXPECT_EQ(boxes()[0].text.find("SQLite"), std::string::npos) << boxes()[0].text;
        EXPECT_NE(boxes()[0].text.find("tavrin-setup --restore"), std::string::npos);
    }
}

// ---- login ------------------------------------------------------------------

class LoginTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
    }
    long long ins() { return count("in_out"); }
};

TEST_F(LoginTest, ProposesTheUserCreatedLast) {
    add_user("Admin", "a");
    add_user("User3", "b");
    EXPECT_EQ(FRMLOGIN().cmbusername.Text(), "User3");
    EXPECT_EQ(FRMLOGIN().cmbusername.ListCount(), 11);
    EXPECT_EQ(FRMLOGIN().cmbusername.List(0), "Admin");
    EXPECT_EQ(FRMLOGIN().cmbusername.List(10), "User9");
    EXPECT_EQ(FRMLOGIN().labdate.Caption(), "12/12/2026");
    EXPECT_EQ(FRMLOGIN().labtime.Caption(), "10:30:00");
}

TEST_F(LoginTest, EmptyUserTableLeavesTheNameEmptyAndEveryAttemptSaysNoData) {
    EXPECT_EQ(FRMLOGIN().cmbusername.Text(), "");
    FRMLOGIN().cmbusername.setText("Admin");
    type(login_window().txtpassword, "x");
    enter(login_window());
    EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"no data|message"}));
    EXPECT_EQ(ins(), 0);
    EXPECT_FALSE(frmmen_loaded());
}

TEST_F(LoginTest, RightPasswordWritesTheInRowAndHandsTheStoredNameToTheMainWindow) {
    add_user("Admin", "Secret1");
    FRMLOGIN();
    // the window was loaded before midnight, its clock last ticked at
    // 00:05:08; the user logs in a moment later: stamped with the press
    rt::set_clock(rt::DateTime{{2026, 12, 13}, {0, 5, 8}});
    tick(FRMLOGIN(), "tt");
    rt::set_clock(rt::DateTime{{2026, 12, 13}, {0, 5, 9}});
    FRMLOGIN().cmbusername.setText("admin");  // typed in another case than stored
    type(login_window().txtpassword, "Secret1");
    enter(login_window());
    EXPECT_EQ(column("select username || '|' || in_out || '|' || [date] || '|' || [time] from in_out"),
              (std::vector<std::string>{"admin|in|2026/12/13|00:05:09"}));
    ASSERT_TRUE(frmmen_loaded());
    EXPECT_TRUE(frmmen().Visible());
    EXPECT_EQ(frmmen().labusername.Caption(), "Admin");
    EXPECT_FALSE(FRMLOGIN_loaded());
}

TEST_F(LoginTest, WrongPasswordSaysInvalidAndWritesNothing) {
    add_user("Admin", "Secret1");
    type(login_window().txtpassword, "secret1");  // one letter in another case
    click(login_window().cmdlogin);
    EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"Invalid password|Password"}));
    EXPECT_EQ(FRMLOGIN().txtpassword.Text(), "");
    EXPECT_TRUE(FRMLOGIN().txtpassword.HasFocus());
    EXPECT_EQ(ins(), 0);
    EXPECT_FALSE(frmmen_loaded());
    // and again, now right
    type(login_window().txtpassword, "Secret1");
    click(login_window().cmdlogin);
    EXPECT_EQ(ins(), 1);
}

TEST_F(LoginTest, AStoredPasswordThatIsNoHashNeverMatches) {
    database::conn().exec("INSERT INTO setting_username (username, password) VALUES ('Admin', 'plain')");
    type(login_window().txtpassword, "plain");
    enter(login_window());
    EXPECT_EQ(last_box_text(), "Invalid password");
    EXPECT_EQ(ins(), 0);
}

TEST_F(LoginTest, AnApostropheInTheNameIsJustACharacter) {
    add_user("Admin", "a");
    FRMLOGIN().cmbusername.setText("O'Brien");
    type(login_window().txtpassword, "a");
    enter(login_window());
    EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"no data|message"}));
}

TEST_F(LoginTest, PickingANameMovesToThePasswordAndEnterInTheNameDoesNothing) {
    add_user("Admin", "a");
    focus(login_window().cmbusername);
    key(login_window().cmbusername, ui::vbKeyReturn);
    EXPECT_TRUE(FRMLOGIN().cmbusername.HasFocus());
    EXPECT_EQ(ins(), 0);
    pick(login_window().cmbusername, "User2");
    EXPECT_TRUE(FRMLOGIN().txtpassword.HasFocus());
}

TEST_F(LoginTest, CloseEndsTheProgram) {
    EXPECT_TRUE(ends_program([] { click(login_window().cmdend); }));
}

TEST_F(LoginTest, TheLinkChangesColourAndOpensTheChangePasswordWindow) {
    add_user("User4", "a");
    mouse_move(login_window().Label4, 10, 10);
    EXPECT_TRUE(FRMLOGIN().Label4.BackStyleOpaque());
    EXPECT_EQ(FRMLOGIN().Label4.BackColor(), ui::vbRed);
    mouse_move(login_window().Image1, 10, 10);
    EXPECT_FALSE(FRMLOGIN().Label4.BackStyleOpaque());
    click(login_window().Label4);
    ASSERT_TRUE(frmlog_loaded());
    EXPECT_TRUE(frmlog().Visible());
    EXPECT_EQ(frmlog().txtusername.Text(), "User4");
    EXPECT_FALSE(frmlog().txtusername.Enabled());
    EXPECT_TRUE(frmlog().txtoldpw.HasFocus());
    EXPECT_TRUE(FRMLOGIN_loaded());
}

struct DateFormatCase {
    const char* format;
    rt::Date today;
    bool ends;
};
void PrintTo(const DateFormatCase& c, std::ostream* os) {
    *os << c.format << " on " << rt::format_date(c.today, "yyyy/mm/dd");
}

class LoginDateFormatTest : public CoreTest, public ::testing::WithParamInterface<DateFormatCase> {};

TEST_P(LoginDateFormatTest, OnlyDayMonthFourDigitYearPasses) {
    const DateFormatCase& c = GetParam();
    rt::set_short_date_format(c.format);
    rt::set_clock(rt::DateTime{c.today, {9, 0, 0}});
    EXPECT_EQ(ends_program([] { FRMLOGIN(); }), c.ends);
    if (c.ends) EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{"To Set System Date DD/MM/YYYY Click |tavrin"}));
    else EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoginDateFormatTest,
    ::testing::Values(DateFormatCase{"dd/mm/yyyy", {2026, 3, 5}, false}, DateFormatCase{"dd.mm.yyyy", {2026, 3, 5}, false},
                      DateFormatCase{"d/m/yyyy", {2026, 3, 5}, true}, DateFormatCase{"d/m/yyyy", {2026, 11, 15}, false},
                      DateFormatCase{"mm/dd/yyyy", {2026, 3, 5}, true}, DateFormatCase{"mm/dd/yyyy", {2026, 4, 4}, false},
                      DateFormatCase{"dd/mm/yy", {2026, 11, 15}, true}));

// ---- change password ----------------------------------------------------------

class ChangePasswordTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        set_shop("Corner Shop");
        add_user("User1", "Old1");
        click(login_window().Label4);
    }
    void fill(const std::string& old_pw, const std::string& pw, const std::string& again) {
        type(frmlog().txtoldpw, old_pw);
        type(frmlog().TXTPW, pw);
        type(frmlog().TXTPW1, again);
        click(frmlog().CMDADD);
    }
    std::string stored(const char* col = "password") {
        return value(std::string("select ") + col + " from setting_username where username='User1'");
    }
};

TEST_F(ChangePasswordTest, StoresTheNewPasswordHashedAndEmptiesTheBoxes) {
    fill("Old1", "New2", "New2");
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(db::verify_password(stored(), "New2"));
    EXPECT_TRUE(db::verify_password(stored("password1"), "New2"));
    EXPECT_EQ(stored().find("New2"), std::string::npos);
    EXPECT_EQ(frmlog().TXTPW.Text(), "");
    EXPECT_EQ(frmlog().TXTPW1.Text(), "");
    EXPECT_EQ(frmlog().txtoldpw.Text(), "");
    EXPECT_TRUE(frmlog_loaded());
    // in force for the very next log-in
    click(frmlog().lablogin);
    EXPECT_FALSE(frmlog_loaded());
    type(login_window().txtpassword, "New2");
    enter(login_window());
    EXPECT_EQ(count("in_out"), 1);
}

struct RefusalCase {
    const char* old_pw;
    const char* pw;
    const char* again;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ChangePasswordRefusalTest : public ChangePasswordTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ChangePasswordRefusalTest, WritesNothing) {
    const RefusalCase& c = GetParam();
    const std::string before = stored();
    fill(c.old_pw, c.pw, c.again);
    EXPECT_EQ(stored(), before);
    if (*c.message) {
        EXPECT_EQ(boxes_with_titles(), (std::vector<std::string>{std::string(c.message) + "|tavrin"}));
    } else {
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(frmlog().TXTPW.BackColor(), ui::vbRed);
        type(frmlog().TXTPW, "x");
        EXPECT_EQ(frmlog().TXTPW.BackColor(), ui::vbWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePasswordRefusalTest,
                         ::testing::Values(RefusalCase{"old1", "New2", "New2", "Check Your Old Password"},
                                           RefusalCase{"Old1", "", "", ""},
                                           RefusalCase{"Old1", "New2", "new2", "Check Your Password"}));

TEST_F(ChangePasswordTest, APassRowWithAnEmptyNameDisablesSave) {
    database::conn().exec("INSERT INTO pass (username) VALUES ('')");
    EXPECT_TRUE(frmlog().CMDADD.Enabled());
    type(frmlog().TXTPW, "a");
    EXPECT_FALSE(frmlog().CMDADD.Enabled());
}

TEST_F(ChangePasswordTest, ExitEndsTheProgram) {
    EXPECT_TRUE(ends_program([] { click(frmlog().cmdend); }));
}

TEST_F(ChangePasswordTest, TheLogInLinkChangesColour) {
    mouse_move(frmlog().lablogin, 5, 5);
    EXPECT_EQ(frmlog().lablogin.BackColor(), ui::vbRed);
    EXPECT_EQ(frmlog().lablogin.ForeColor(), ui::vbBlue);
    mouse_move(frmlog().Frame1, 5, 5);
    EXPECT_EQ(frmlog().lablogin.BackColor(), ui::vbWhite);
    EXPECT_EQ(frmlog().lablogin.ForeColor(), ui::vbRed);
}

// ---- about and please-wait boxes ---------------------------------------------

TEST_F(CoreTest, AboutBoxStandsInTheMiddleOfTheScreenAndExitCloses) {
    set_shop("Corner Shop");
    open_main();
    frmmen().Move(3000, 2000, 16000, 9000);
    bool seen = false;
    when_modal("frmdetel_qelm", [&](ui::Form&) {
        EXPECT_EQ(frmdetel_qelm().Caption(), "zorvek");
        EXPECT_FLOAT_EQ(frmdetel_qelm().Left(), ui::screen_width() / 2 - frmdetel_qelm().Width() / 2);
        EXPECT_FLOAT_EQ(frmdetel_qelm().Top(), ui::screen_height() / 2 - frmdetel_qelm().Height() / 2);
        seen = true;
        click(frmdetel_qelm().cmdexit);
    });
    click(frmmen().cmdabout);
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui::modal_log().back(), "frmdetel_qelm");
    EXPECT_FALSE(frmdetel_qelm_loaded());
}

TEST_F(CoreTest, PleaseWaitBoxCountsAndClosesASecondAfterItsTimerStarts) {
    set_shop("Corner Shop");
    open_main();
    frmpb().Show();
    EXPECT_FLOAT_EQ(frmpb().Left(), frmmen().Width() / 2 - frmpb().Width() / 2);
    EXPECT_FLOAT_EQ(frmpb().Top(), frmmen().Height() / 2 - frmpb().Height() / 2);
    // driven as the inventory window drives it
    frmpb().pb1.setMax(250);
    frmpb().lablast.setCaption("250");
    frmpb().pb1.setValue(0);
    frmpb().labfrist.setCaption("0");
    for (int i = 0; i < 250; ++i) {
        frmpb().pb1.setValue(frmpb().pb1.Value() + 1);
        frmpb().labfrist.setCaption(std::to_string(std::stoi(frmpb().labfrist.Caption()) + 1));
    }
    EXPECT_EQ(frmpb().labfrist.Caption(), "250");
    EXPECT_FALSE(tick(frmpb(), "Timer1"));  // not started yet
    frmpb().Timer1.setEnabled(true);
    tick(frmpb(), "Timer1");
    EXPECT_FALSE(frmpb_loaded());
}

}  // namespace

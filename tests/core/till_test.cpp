// A till's hold at the start: where its lock file lives, a shop folder the
// shop's user cannot write, a lock file replaced only when nobody can hold
// it, and a lock file replaced between another program's open and lock.
// Run as root, the shop's user is another (65534), as modes do not stop
// root.
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "form/domain/till.h"
#include "platform/db/database.h"
#include "support/children.h"
#include "support/fixture.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kOther = 65534;
bool root() { return geteuid() == 0; }

std::string name_of(uid_t uid) {
    const passwd* pw = getpwuid(uid);
    return pw ? pw->pw_name : "uid " + std::to_string(uid);
}

// The seams set for one test, unset again after it.
struct Seams {
    ~Seams() {
        till::lock_list = nullptr;
        till::between_open_and_lock = nullptr;
    }
};

// Runs `claim` as the shop's user: this one, or 65534 when root runs the
// test.
template <class F>
auto as_shops_user(F claim) {
    const bool switch_user = root();
    if (switch_user) {
        EXPECT_EQ(setresuid(kOther, kOther, 0), 0);
    }
    auto made = claim();
    if (switch_user) {
        EXPECT_EQ(setresuid(0, 0, 0), 0);
    }
    return made;
}

void expect_in(const std::string& text, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
}

// A shop folder the shop's user may not write (root's 755, or its own 555
// when the test is not root), without a lock file or with an old one the
// user may write (left from before the folder was taken from it): the start
// names the folder, the user and the fix, never a program racing for the
// lock, makes nothing there, and holds the till once the folder is the
// user's to write.
TEST(TillClaim, AFolderTheShopsUserCannotWriteIsNamedWithTheUser) {
    for (const bool old_lock_file : {false, true}) {
        SCOPED_TRACE(old_lock_file ? "an old lock file" : "no lock file");
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        if (old_lock_file) {
            std::ofstream(dir.file("till-t1.lock")) << "tavrin till lock\n";
            if (root()) {
                ASSERT_EQ(chown(dir.file("till-t1.lock").c_str(), kOther, kOther), 0);
            }
        }
        if (!root()) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        const std::string user = name_of(root() ? kOther : geteuid());
        auto refused = as_shops_user([&] { return std::make_unique<till::TillClaim>(dir.path(), "t1"); });
        EXPECT_FALSE(refused->held());
        EXPECT_FALSE(refused->taken());
        expect_in(refused->refusal(),
                  {"The shop's folder " + dir.path() + " cannot be written by user \"" + user + "\"",
                   dir.file("till-t1.lock"),
                   "Give that user the right to write it (or run the program as its owner, \"" + name_of(geteuid()) +
                       "\")",
                   "Until then tavrin does not start as this till."});
        for (const char* race : {"again and again", "another program", "Close the other"})
            EXPECT_EQ(refused->refusal().find(race), std::string::npos) << refused->refusal();
        std::vector<std::string> there;
        for (const auto& e : fs::directory_iterator(dir.path())) there.push_back(e.path().filename().string());
        EXPECT_EQ(there, old_lock_file ? std::vector<std::string>{"till-t1.lock"} : std::vector<std::string>{});

        // the folder made the user's to write: the next start holds the till
        if (root()) {
            ASSERT_EQ(chown(dir.path().c_str(), kOther, kOther), 0);
        } else {
            fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
        }
        EXPECT_TRUE(as_shops_user([&] { return std::make_unique<till::TillClaim>(dir.path(), "t1"); })->held());
        if (root()) {
            ASSERT_EQ(chown(dir.path().c_str(), 0, 0), 0);
        }
    }
}

// The same folder on a disk mounted read-only (a mount of its own, in a
// child with a mount table of its own), empty or holding the lock file a
// program left before the disk was mounted so: named, with the disk as the
// cause. Where no mount can be made here the case is skipped.
TEST(TillClaim, AShopFolderOnADiskMountedReadOnlyIsNamed) {
    for (const bool old_lock_file : {false, true}) {
        SCOPED_TRACE(old_lock_file ? "an old lock file" : "no lock file");
        TempDir dir;
        int answer[2];
        ASSERT_EQ(pipe(answer), 0);
        Children children;
        const pid_t child = children.fork();
        if (child == 0) {
            close(answer[0]);
            std::string said = "-";
            const auto lock_file_left = [&] {
                return !old_lock_file || static_cast<bool>(std::ofstream(dir.file("till-t1.lock")) << "old\n");
            };
            if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount("tavrin-test", dir.path().c_str(), "tmpfs", 0, nullptr) == 0 && lock_file_left() &&
                mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
                till::TillClaim claim(dir.path(), "t1");
                said = claim.held() ? "held" : claim.taken() ? "taken" : claim.refusal();
            }
            (void)!write(answer[1], said.data(), said.size());
            _exit(0);
        }
        ASSERT_GT(child, 0);
        close(answer[1]);
        std::string said;
        char buf[512];
        for (ssize_t n; (n = read(answer[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
        close(answer[0]);
        children.wait(child);
        if (said == "-") GTEST_SKIP() << "no read-only mount can be made here";
        expect_in(said, {"The shop's folder " + dir.path() + " cannot be written by user \"" + name_of(geteuid()) +
                             "\" (its disk is mounted read-only)",
                         "Mount that disk for writing", "does not start as this till"});
        EXPECT_EQ(said.find("again and again"), std::string::npos) << said;
    }
}

// A program holding the till over a lock file the shop's user cannot open
// (started with sudo: root's file; or the file's mode changed since).
class Holder {
public:
    Holder(Children& children, const std::string& file) : children_(children) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) return;
        pid_ = children.fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(go[1]);  // so that the test's end of the pipe closing ends it
            const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            const char held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &held, 1);
            char end = 0;
            (void)!read(go[0], &end, 1);
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        char held = 0;
        if (read(ready[0], &held, 1) != 1 || held != 'y') pid_ = -1;
        close(ready[0]);
        end_ = go[1];
    }
    ~Holder() {
        if (end_ >= 0) close(end_);
        if (pid_ > 0) children_.wait(pid_);
    }
    pid_t pid() const { return pid_; }

private:
    Children& children_;
    pid_t pid_ = -1;
    int end_ = -1;
};

// The system's list of locks as read, with the device of every lock moved:
// as on a btrfs volume, where the list never names a file as stat does.
std::optional<std::string> list_on_another_device() {
    std::ifstream in("/proc/locks");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    static const std::regex device(R"(([0-9a-f]+):([0-9a-f]+):([0-9]+))");
    return std::regex_replace(text, device, "ff:7$2:$3");
}

// A lock file the shop's user cannot open (mode 000; root's when root runs
// the test) is replaced only when the program shows that nobody holds it: by
// the system's list of locks, and only where that list is seen to work in
// the folder. Where it is not (a list that names the folder's files by
// another device, one that hides them, one that cannot be read), a running
// program's file is never replaced and a second program never holds the
// till: the till is refused, naming the file and the fix.
TEST(TillClaim, ALockFileIsReplacedOnlyWhereTheListOfLocksIsSeenToWork) {
    struct Case {
        const char* list_is;
        std::function<std::optional<std::string>()> list;  // nullptr: the system's own
        bool running;                                      // a program holds the file
        bool users_folder;  // else the folder is not the user's to write, and the file is readable to it
        const char* outcome;  // held, taken or refused
        bool replaced;
        const char* says;  // in the refusal
    };
    const std::function<std::optional<std::string>()> hidden = [] { return std::string(); };
    const std::function<std::optional<std::string>()> unreadable = [] { return std::nullopt; };
    const char* const unseen = "does not show the locks taken in the folder ";
    const Case cases[] = {
        {"the system's, nobody holding", nullptr, false, true, "held", true, ""},
        {"the system's, a program holding", nullptr, true, true, "taken", false, ""},
        {"naming another device (btrfs), a program holding", list_on_another_device, true, true, "refused", false,
         unseen},
        {"naming another device (btrfs), nobody holding", list_on_another_device, false, true, "refused", false,
         unseen},
        {"hidden (a sandbox), a program holding", hidden, true, true, "refused", false, unseen},
        {"unreadable, a program holding", unreadable, true, true, "refused", false, "(/proc/locks) cannot be read"},
        // where nothing can be replaced, the file is locked as it is; a
        // folder the user cannot write then holds no shop: named
        {"unreadable, nobody holding a file the user may read", unreadable, false, false, "refused", false,
         "cannot be written by user"},
        {"hidden, a program holding a file the user may read", hidden, true, false, "taken", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list_is);
        const Seams seams;
        TempDir dir;
        // (the test's group is root's as well when root runs it)
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        if (root() && c.users_folder) {
            ASSERT_EQ(chown(dir.path().c_str(), kOther, kOther), 0);
        }
        const std::string file = dir.file("till-t1.lock");
        Children children;
        std::optional<Holder> holder;
        if (c.running) {
            holder.emplace(children, file);
            ASSERT_GT(holder->pid(), 0);
        } else {
            std::ofstream(file) << "tavrin till lock\n";
        }
        fs::permissions(file, c.users_folder ? fs::perms::none
                                             : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (!root() && !c.users_folder) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        till::lock_list = c.list;
        auto claim = as_shops_user([&] { return std::make_unique<till::TillClaim>(dir.path(), "t1"); });
        auto second = as_shops_user([&] { return std::make_unique<till::TillClaim>(dir.path(), "t1"); });
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
        const std::string outcome = claim->held() ? "held" : claim->taken() ? "taken" : "refused";
        EXPECT_EQ(outcome, c.outcome) << claim->refusal();
        EXPECT_FALSE(second->held());  // never two
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
        if (outcome == "refused" && !c.users_folder) {
            expect_in(claim->refusal(), {"The shop's folder " + dir.path(), c.says, file, "does not start as this till"});
        } else if (outcome == "refused") {
            expect_in(claim->refusal(), {"The till \"t1\" cannot use its lock file " + file,
                                         "this computer cannot tell whether a running program holds it", c.says,
                                         "sudo rm " + file, "does not start as this till"});
        }
    }
}

// A program opens the lock file; before it locks it, another program
// replaces the file (to it, one it may not open) and holds the till in the
// new one; the first then locks the file it opened, which no longer has the
// name. The first sees that, and finds the till taken: never two programs
// on one till.
TEST(TillClaim, AFileReplacedBetweenAnOpenAndItsLockHoldsNothing) {
    const Seams seams;
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    if (root()) {
        ASSERT_EQ(chown(dir.path().c_str(), kOther, kOther), 0);
    }
    std::unique_ptr<till::TillClaim> other;
    bool replaced = false;
    till::between_open_and_lock = [&] {
        if (replaced) return;  // the first program's first open alone
        replaced = true;
        // the other program: the file is not its to open, and nobody
        // locks it yet, so it makes it anew and locks the new one
        if (!root()) fs::permissions(dir.file("till-t1.lock"), fs::perms::none);
        other = as_shops_user([&] { return std::make_unique<till::TillClaim>(dir.path(), "t1"); });
    };
    till::TillClaim first(dir.path(), "t1");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->held()) << other->refusal();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(first.taken()) << first.refusal();
}

// Where the lock file lives: beside the database file the data source names,
// whichever odbc.ini defines it (the account's own, found through ODBCINI
// or its home, or the PC's) and through whichever link, so two accounts on
// one PC share one lock per till; a source of another driver keeps the data
// folder.
TEST(TillClaim, TheLockFileIsBesideTheDatabaseFileWhoeverRunsTheProgram) {
    struct Env {
        const char* name;
        std::optional<std::string> was;
    };
    std::vector<Env> kept;
    for (const char* name : {"HOME", "ODBCINI", "ODBCSYSINI"}) {
        const char* v = std::getenv(name);
        kept.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    TempDir dir;
    const std::string shop = dir.file("srv/shop");
    fs::create_directories(shop);
    fs::create_directory_symlink(shop, dir.file("shop-link"));
    const std::string database = shop + "/tavrin.db";
    std::ofstream(database) << "";
    for (const char* folder : {"anna", "ben", "pc", "elsewhere"}) fs::create_directories(dir.file(folder));
    db::register_dsn(dir.file("anna/.odbc.ini"), "tavrin", database);
    db::register_dsn(dir.file("pc/odbc.ini"), "tavrin", dir.file("shop-link/tavrin.db"));
    std::ofstream(dir.file("elsewhere/odbc.ini")) << "[tavrin]\nDriver=PostgreSQL Unicode\nDatabase=shop\n";

    struct Account {
        const char* who;
        const char* home;
        const char* odbcini;  // nullptr: unset
        const char* pc;       // the PC's odbc.ini folder
        bool beside_database;
    };
    const Account accounts[] = {
        {"anna, her own file through her home", "anna", nullptr, "pc", true},
        {"anna, her own file named in ODBCINI", "ben", "anna/.odbc.ini", "pc", true},
        {"ben, the PC's file naming the folder through a link", "ben", nullptr, "pc", true},
        {"ben, a source of another driver", "ben", nullptr, "elsewhere", false},
    };
    std::vector<std::unique_ptr<till::TillClaim>> claims;
    for (const Account& a : accounts) {
        SCOPED_TRACE(a.who);
        setenv("HOME", dir.file(a.home).c_str(), 1);
        if (a.odbcini)
            setenv("ODBCINI", dir.file(a.odbcini).c_str(), 1);
        else
            unsetenv("ODBCINI");
        setenv("ODBCSYSINI", dir.file(a.pc).c_str(), 1);
        const std::string folder = till::till_lock_folder(db::sqlite_source_file("tavrin"), db::data_dir());
        EXPECT_EQ(folder, a.beside_database ? fs::canonical(shop).string() : db::data_dir());
        if (a.beside_database) {
            // one lock for the till, whoever took it first
            claims.push_back(std::make_unique<till::TillClaim>(folder, "t1"));
            EXPECT_EQ(claims.back()->held(), claims.size() == 1) << claims.back()->refusal();
        }
    }
    // a file named relative to where the program starts
    EXPECT_EQ(till::till_lock_folder("shop/tavrin.db", "x"), (fs::current_path() / "shop").string());
    for (const Env& e : kept) {
        if (e.was)
            setenv(e.name, e.was->c_str(), 1);
        else
            unsetenv(e.name);
    }
}

}  // namespace

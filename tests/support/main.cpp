// Test program entry: a headless Qt application, message boxes in test mode,
// and the program's error reporter installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "form/common/connection_and_errors.h"
#include "form/common/permission.h"
#include "platform/db/password.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/screenshot.h"
#include "platform/rt/sanitizers.h"
#include "support/sqlite_heap.h"
#include <cstdio>
#include <cstring>
#include <string>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {
// The cases' scratch folders (testing_support::TempDir: the shop's database,
// its log, the ini files) on a memory file system where the machine has one
// with room, unless the caller set TMPDIR. The program's connection commits
// with synchronous = FULL, and every commit on a disk waits for the disk: the
// walk over the number boxes, with its thousands of commits, spent two thirds
// of its time waiting there. On a memory file system the same sync calls are
// made and return at once; what is written and read is the same.
void scratch_in_memory() {
    if (std::getenv("TMPDIR")) return;
    const char* shm = "/dev/shm";
    struct statfs fs {};
    if (statfs(shm, &fs) != 0 || fs.f_type != TMPFS_MAGIC) return;
    if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_bsize < 512ull << 20) return;  // a container's small one
    const std::string dir = std::string(shm) + "/tavrin-tests-" + std::to_string(getuid());
    // open to others for reading, as /tmp is (a case that opens the shop as
    // another user, the print queue's back end writing its PDF), and taken
    // only when it is this user's own and no one else can write to it: the
    // folder above is writable by anyone
    mkdir(dir.c_str(), 0755);
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return;
    if ((st.st_mode & 07777) != 0755 && chmod(dir.c_str(), 0755) != 0) return;
    setenv("TMPDIR", dir.c_str(), 1);
}
}  // namespace

int main(int argc, char** argv) {
    testing_support::put_sqlite_on_own_heap();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    scratch_in_memory();
#if defined(TAVRIN_ADDRESS_SANITIZER)
    // The Debug tree's tests hash at the lowest cost (db::PasswordCost); the
    // Release pass's, built as the program ships, at the program's.
    db::set_password_cost(db::PasswordCost::Lowest);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A run meant for a comma-decimal desktop (the second pass of the
    // suite) proves nothing if the locale fell back to "C": the locale
    // QApplication set from LANG / LC_ALL must be in force, and is left so.
    if (const char* want = std::getenv("TAVRIN_DECIMAL_POINT")) {
        const char* have = std::localeconv()->decimal_point;
        if (std::strcmp(want, have) != 0) {
            std::fprintf(stderr, "the C library's decimal point is '%s', not '%s': is the locale %s installed?\n",
                         have, want, std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "(LC_ALL unset)");
            return 1;
        }
    }
    ui::set_test_mode(true);
    // what the program could not have done fails the test that made it happen
    ui::set_test_fault_handler([](const std::string& what) { ADD_FAILURE() << what; });
    install_error_reporter();
    follow_other_tills();  // as the program does; a test ticks its clock (ui::rules_clock_tick)
    // test_<x> --screenshot <window> <out.png>: a picture of a test window
    if (argc == 4 && std::strcmp(argv[1], "--screenshot") == 0) {
        std::string error;
        if (ui::screenshot(argv[2], argv[3], error)) return 0;
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // test_<x> --show <window>: the window on screen, as the program shows it
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) {
        ui::set_test_mode(false);
        ui::form_by_name(argv[2]).Show();
        return app.exec();
    }
    return RUN_ALL_TESTS();
}

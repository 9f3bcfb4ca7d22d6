// Test program entry: a headless Qt application, message boxes in test mode,
// and the program's error reporter installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "form/common/Module1.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/screenshot.h"
#include "platform/rt/sanitizers.h"
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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

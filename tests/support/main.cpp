// Test program entry: a headless Qt application, message boxes in test mode,
// and the program's error reporter installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "form/core/Module1.h"
#include "platform/ui/msgbox.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::set_test_mode(true);
    install_error_reporter();
    return RUN_ALL_TESTS();
}

#pragma once
// What the tests of the start-up windows and the main window share: a
// screen, a connected shop database with a few helpers to fill it, and
// stand-ins for the windows the menu opens that this program does not link.
#include <string>

#include "support/ui_harness.h"

namespace core_test {

// Registers an empty window under every name the menu and the exit open
// that no window of the program has claimed.
void register_stand_ins();

// True when running `f` ended the program.
template <class F>
bool ends_program(F&& f) {
    try {
        f();
    } catch (const ui::ProgramEnded&) {
        return true;
    }
    return ui::program_ended();
}

class CoreTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void add_user(const std::string& name, const std::string& password);
    void set_shop(const std::string& name);
    void set_pos_printer(const std::string& device);
    // One rights save of a user: every display right `level`, `column` set to
    // `value`; every print right "1 - Yes".
    void add_rights(const std::string& user, int srno, const std::string& level,
                    const std::string& column = "", const std::string& value = "");
    // A stock item with its item row and stock row.
    void add_stock(const std::string& code, const std::string& name, const std::string& qty,
                   const std::string& cost = "0", const std::string& sell = "0");
    void add_batch(const std::string& code, const std::string& qty);
    void add_snapshot(const std::string& date, const std::string& value = "0");
    // Loads the main window as the login does: shown, then the user's name.
    void open_main(const std::string& user = "Admin");
    // The texts and titles of the boxes shown, "text|title".
    std::vector<std::string> boxes_with_titles();
};

}  // namespace core_test

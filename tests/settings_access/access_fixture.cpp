/*
 * Shared steps for the settings tests: log in, load the settings window afresh, pick a tab, and
 * seed rights and users straight into the tables. Rows must be in place before reopen() if its
 * load is to show them.
 */
#include "access_fixture.h"

#include "platform/report/template.h"
#include "support/fixture.h"

using namespace testing_support;

namespace access_tests {

void AccessTest::SetUp() {
    UiTest::SetUp();
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    connect();
}

void AccessTest::login(const std::string& user) {
    // Must come before the session starts: swapped, the settings window would first load with a
    // user already known.
    frmmen();
    testing_support::start_session(user);
    settle();
    // Drops boxes raised while logging in, so a test's box checks see just its own.
    ui::clear_shown_boxes();
}

// The settings window as the main window opens it: shown (here without
// blocking, so the test can go on step by step).
class frmsetting& AccessTest::reopen() {
    if (frmsetting_loaded()) {
        if (!frmsetting().Visible()) frmsetting().Show();
        click(frmsetting().cmdexit);
    }
    auto& f = frmsetting();
    f.Show();
    return f;
}

void AccessTest::choose_tab(int page) {
    frmsetting().sstab.setTab(page);
    settle();
}

void AccessTest::give_sett(const std::string& user, const std::string& sett, int srno) {
    database::conn().exec("INSERT INTO pre_dis (Srno, sett, username) VALUES (?, ?, ?)", srno, sett, user);
}

void AccessTest::add_user(const std::string& user, const std::string& password, const std::string& name) {
    const std::string& hash = testing_support::password_hash(password);
    // Both password columns take the same hash; a test logs in by typing the plain password.
    database::conn().exec("INSERT INTO setting_username (username, password, password1, name) VALUES (?, ?, ?, ?)",
                          user, hash, hash, name);
}

}  // namespace access_tests

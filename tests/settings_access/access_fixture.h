#pragma once
// The settings window as the logged-in user sees it, for the tests of the
// non-inventory items, users, rights and audit reports.
#include <string>
#include <vector>

#include "form/core/frmmen.h"
#include "form/settings/frmpermission.h"
#include "form/settings/frmsetting.h"
#include "support/ui_harness.h"

namespace access_tests {

using Strings = std::vector<std::string>;

class AccessTest : public testing_support::UiTest {
protected:
    void SetUp() override;

    // The main window after a login: its load has loaded the settings window
    // as the cache before the user's name was written.
    void login(const std::string& user = "Admin");
    // Exit, then the next read loads the settings window afresh.
    class frmsetting& reopen();
    void choose_tab(int page);
    // A rights save of `user` with the settings right `sett` (other rights
    // left empty).
    void give_sett(const std::string& user, const std::string& sett, int srno);
    void add_user(const std::string& user, const std::string& password, const std::string& name);
    std::vector<std::string> rows(const std::string& sql) { return column(sql); }
};

}  // namespace access_tests

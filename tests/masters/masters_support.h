#pragma once
// What the tests of the master windows and lookups share: a shop database,
// the main window loaded with a logged-in user, and rights rows.
#include <string>

#include "support/ui_harness.h"

namespace masters_test {

class MastersTest : public testing_support::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One display-rights row of `user` with every column `level`.
    void rights(const std::string& user, const std::string& level, int srno = 1);
    // The start numbers of one settings save (every document kind `doc`).
    void starts(const std::string& item, const std::string& party, const std::string& doc = "00001");
    // The main window as after a login of `user`.
    void login(const std::string& user = "Admin");
    void add_item(const std::string& code, const std::string& name);
    // "text|title" of every box shown.
    std::vector<std::string> box_list();
};

}  // namespace masters_test

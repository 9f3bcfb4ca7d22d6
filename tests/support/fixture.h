#pragma once
// Test fixtures: every test gets a fresh shop database behind its own ODBC
// data source "tavrin" (a temporary odbc.ini), its own TAVRIN_ROOT, the
// message-box script, a fixed clock, a 1280 x 1024 screen, and no window
// loaded before or after the test.
#include <gtest/gtest.h>

#include <string>

#include "form/common/connection_and_errors.h"
#include "platform/rt/datetime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"

struct sqlite3;

namespace testing_support {

// A fresh temporary folder per test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
private:
    std::string path_;
};

// Fails the test when scripted message-box answers or modal scripts were
// not used, then forgets them. Every DbTest ends with it; a test may call it
// at a step where everything scripted must have been used.
void expect_scripts_used();

// Another program on the shop's database holding its write lock (an open
// write transaction) from construction to destruction: the saves of this
// program wait out their busy timeout meanwhile, reads go on.
class WriteLock {
public:
    explicit WriteLock(const std::string& db_file);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
private:
    ::sqlite3* h_ = nullptr;
};

// Logs `user` in at this till as the login does, without any window: his
// session replaces the one before. Opens conn() when it is closed. Every
// DbTest begins and ends with nobody logged in.
void start_session(const std::string& user);

// db::hash_password(password), made once a process for each password: a
// hash takes a quarter of a second and 64 MB (the login's interactive
// limits), and the fixtures add the same few users case after case. Each
// is a hash as the program makes it; users given one password share its
// salt.
const std::string& password_hash(const std::string& password);

// Builds the database from schema/ (once per test program, then copied) and
// registers it as the data source "tavrin" in a temporary odbc.ini.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the shared connection conn() on the test's data source.
    void connect();
    // Stores `name` as the shop's name (in its details row, made when there
    // is none) and has the program read its shop again, as a save in the
    // settings does.
    void name_shop(const std::string& name);
    // Rows of a one-column query, as text ("NULL" for NULL).
    std::vector<std::string> column(const std::string& sql);
    std::string value(const std::string& sql);  // first column of first row, "" when none
    // The same read through a connection of its own: what is committed, not
    // what conn()'s open transaction holds.
    std::string committed_value(const std::string& sql);
    long long count(const std::string& table);

    // Runs SQL on the database file with the number checks of the money and
    // quantity columns lifted for that moment: how a shop from before those
    // checks came to hold text, infinities or huge figures.
    void write_unchecked(const std::string& sql);

    // Boxes shown since the test began.
    std::vector<ui::ShownBox>& boxes() { return ui::shown_boxes(); }
    std::string last_box_text() const;

    TempDir dir_;
    std::string db_file_;
};

}  // namespace testing_support

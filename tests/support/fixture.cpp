#include "support/fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>
#include <unistd.h>

#include "form/domain/session.h"
#include "form/domain/till.h"
#include "form/domain/shop.h"
#include "platform/db/database.h"
#include "platform/db/password.h"
#include "platform/report/engine.h"
#include "platform/report/print_watch.h"
#include "platform/server/backup_disk.h"
#include "platform/ui/form.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {
int g_counter = 0;

// A new shop's database, made from schema/ once and copied for each case.
// Every case runs in a process of its own, and making it costs nearly half
// of a short case, so it is kept in the build folder for the processes
// after the first: under a name of the schema files' contents and of this
// test program's own file (a program built anew makes its own), written
// whole under another name and renamed, so that a process running beside
// it never sees half of one.
const std::string& template_db() {
    static std::string path = [] {
        const fs::path schema = fs::path(TAVRIN_SOURCE_DIR) / "schema";
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(schema))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::string all;
        for (const fs::path& f : files) {
            all += f.filename().string();
            all += '\n';
            // read whole: a character at a time, in this unoptimised build,
            // cost a tenth of a short case
            std::ifstream in(f, std::ios::binary);
            const std::size_t at = all.size();
            all.resize(at + fs::file_size(f));
            in.read(all.data() + at, std::streamsize(all.size() - at));
            all.resize(at + std::size_t(in.gcount()));
            all += '\0';
        }
        const fs::path self = fs::read_symlink("/proc/self/exe");
        all += self.string() + '\n' + std::to_string(fs::file_size(self)) + '\n' +
               std::to_string(fs::last_write_time(self).time_since_epoch().count());
        char key[17];
        std::snprintf(key, sizeof key, "%016zx", std::hash<std::string>{}(all));
        const fs::path dir = fs::path(TAVRIN_BINARY_DIR) / "test-templates";
        fs::create_directories(dir);
        const fs::path file = dir / (self.filename().string() + "-" + key + ".db");
        if (!fs::exists(file)) {
            const std::string making = (dir / ("making-" + std::to_string(getpid()) + ".db")).string();
            std::error_code ec;
            for (const char* end : {"", "-wal", "-shm", "-journal"}) fs::remove(making + end, ec);
            db::create_database(making, schema.string());
            // in the journal mode every case runs its copy in (write-ahead
            // log), so that a case need not open its copy once more to set
            // it (each open reads the whole schema again); the close copies
            // the log into the file and removes it: the file alone is whole
            db::exec_file_sql(making, "PRAGMA journal_mode = WAL");
            if (fs::exists(making + "-wal"))
                throw std::runtime_error("the new shop's log was left beside " + making);
            fs::rename(making, file);
            // the ones of this program's earlier builds are not used again
            const std::string mine = self.filename().string() + "-";
            for (const auto& e : fs::directory_iterator(dir, ec)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(mine, 0) == 0 && e.path() != file) fs::remove(e.path(), ec);
            }
        }
        return file.string();
    }();
    return path;
}
}  // namespace

void expect_scripts_used() {
    auto left = ui::pending_answers();
    if (!left.empty()) {
        std::string names;
        for (int a : left) names += (names.empty() ? "" : ", ") + ui::answer_name(a);
        ADD_FAILURE() << "scripted answers that no message box took: " << names;
    }
    auto modals = ui::pending_modal_scripts();
    if (!modals.empty()) {
        std::string names;
        for (auto& m : modals) names += (names.empty() ? "" : ", ") + m;
        ADD_FAILURE() << "when_modal scripts of windows never shown modally: " << names;
    }
    ui::script_answers({});
    ui::clear_modal_scripts();
}

TempDir::TempDir() {
    path_ = fs::temp_directory_path().string() + "/tavrin-test-" + std::to_string(getpid()) + "-" +
            std::to_string(++g_counter);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

const std::string& password_hash(const std::string& password) {
    static std::map<std::string, std::string> made;
    auto it = made.find(password);
    if (it == made.end()) it = made.emplace(password, db::hash_password(password)).first;
    return it->second;
}

void start_session(const std::string& user) {
    if (!database::conn().is_open()) db_connect();
    session::start(database::conn(), user, till::till_name());
}

void DbTest::SetUp() {
    session::end();
    fs::create_directories(dir_.file("data"));
    db_file_ = dir_.file("data/tavrin.db");
    fs::copy_file(template_db(), db_file_);  // in write-ahead-log mode
    std::string ini = dir_.file("odbc.ini");
    db::register_dsn(ini, "tavrin", db_file_);
    setenv("ODBCINI", ini.c_str(), 1);
    setenv("TAVRIN_ROOT", dir_.path().c_str(), 1);
    unsetenv("TAVRIN_PROGRAM_DIR");
    set_dsn_override("tavrin");
    database::conn().close();
    shop::forget_shop();
    ui::set_test_mode(true);
    ui::clear_shown_boxes();
    ui::while_boxes_show(nullptr);
    report::clear_printed_jobs();
    report::while_printing(nullptr);
    ui::script_answers({});
    ui::clear_modal_scripts();
    ui::test_faults().clear();
    ui::reset_program_ended();
    ui::reset_forms();
    ui::set_screen_size(1280, 1024);
    rt::set_clock(rt::DateTime{{2026, 12, 12}, {10, 30, 0}});
    rt::set_short_date_format("dd/mm/yyyy");
    // the shop's data folder stands for a disk of its own, as it is in a
    // shop: a backup folder elsewhere is on another disk
    server::set_stand_in_file_systems({dir_.file("data")});
}

void DbTest::TearDown() {
    expect_scripts_used();
    ui::reset_forms();
    session::end();
    ui::script_answers({});
    database::conn().close();
    rt::set_clock(std::nullopt);
    server::set_stand_in_file_systems({});
}

WriteLock::WriteLock(const std::string& db_file) {
    EXPECT_EQ(sqlite3_open(db_file.c_str(), &h_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h_);
}

WriteLock::~WriteLock() {
    sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h_);
}

void DbTest::write_unchecked(const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db_file_.c_str(), &h), SQLITE_OK);
    sqlite3_busy_timeout(h, 5000);
    std::vector<std::pair<std::string, std::string>> triggers;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE '%number_bounds%'",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    std::string script = "BEGIN IMMEDIATE;";
    for (auto& [name, text] : triggers) script += "DROP TRIGGER " + name + ";";
    script += sql + ";";
    for (auto& [name, text] : triggers) script += text + ";";
    script += "COMMIT;";
    char* err = nullptr;
    const int rc = sqlite3_exec(h, script.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

void DbTest::connect() {
    if (!database::conn().is_open()) {
        ASSERT_EQ(db_connect(), -1) << "test data source did not open";
    }
}

void DbTest::name_shop(const std::string& name) {
    if (count("Setting_detals") == 0)
        database::conn().exec("INSERT INTO Setting_detals (Code, Name) VALUES ('1', ?)", name);
    else database::conn().exec("UPDATE Setting_detals SET Name = ?", name);
    shop::reread_shop();
}

std::vector<std::string> DbTest::column(const std::string& sql) {
    std::vector<std::string> out;
    auto rs = database::conn().query(sql);
    while (!rs.eof()) {
        auto v = rs.field(std::size_t(0));
        out.push_back(v.is_null() ? "NULL" : v.raw());
        rs.move_next();
    }
    return out;
}

std::string DbTest::value(const std::string& sql) {
    auto rs = database::conn().query(sql);
    if (rs.eof()) return "";
    auto v = rs.field(std::size_t(0));
    return v.is_null() ? "NULL" : v.raw();
}

std::string DbTest::committed_value(const std::string& sql) {
    db::Connection other;
    other.open("DSN=tavrin");
    auto rs = other.query(sql);
    if (rs.eof()) return "";
    auto v = rs.field(std::size_t(0));
    return v.is_null() ? "NULL" : v.raw();
}

long long DbTest::count(const std::string& table) {
    return std::stoll(value("select count(*) from " + table));
}

std::string DbTest::last_box_text() const {
    auto& b = ui::shown_boxes();
    return b.empty() ? "" : b.back().text;
}

}  // namespace testing_support

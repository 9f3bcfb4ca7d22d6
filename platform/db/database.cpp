#include "platform/db/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/rt/error.h"

#ifndef TAVRIN_SCHEMA_DEFAULT
#define TAVRIN_SCHEMA_DEFAULT ""
#endif

namespace fs = std::filesystem;

namespace db {

std::string root_dir() {
    if (const char* r = std::getenv("TAVRIN_ROOT"); r && *r) return r;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.local/share/tavrin";
}
std::string data_dir() { return root_dir() + "/data"; }
std::string database_file() { return data_dir() + "/tavrin.db"; }
std::string report_dir() { return root_dir() + "/Report"; }

std::string schema_dir() {
    if (const char* s = std::getenv("TAVRIN_SCHEMA_DIR"); s && *s) return s;
    return TAVRIN_SCHEMA_DEFAULT;
}

namespace {

struct Db {
    sqlite3* h = nullptr;
    explicit Db(const std::string& file, bool create) {
        int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(file.c_str(), &h, flags, nullptr) != SQLITE_OK) {
            std::string m = h ? sqlite3_errmsg(h) : "cannot open";
            sqlite3_close(h);
            throw rt::Error(rt::ErrProviderFailure, m + ": " + file, "tavrin");
        }
        sqlite3_busy_timeout(h, 5000);
    }
    ~Db() { sqlite3_close(h); }
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "error";
            sqlite3_free(err);
            throw rt::Error(rt::ErrProviderFailure, m, "tavrin");
        }
    }
    int user_version() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr);
        int v = 0;
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    }
};

std::map<int, fs::path> schema_files(const std::string& dir) {
    std::map<int, fs::path> files;
    if (dir.empty() || !fs::is_directory(dir))
        throw rt::Error(rt::ErrPathNotFound, "Schema folder not found: " + dir, "tavrin");
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".sql") continue;
        std::string name = e.path().filename().string();
        int n = std::atoi(name.c_str());
        if (n > 0) files[n] = e.path();
    }
    return files;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int apply(Db& db, const std::string& dir, int from) {
    int applied = 0;
    for (auto& [n, path] : schema_files(dir)) {
        if (n <= from) continue;
        db.exec("BEGIN");
        try {
            db.exec(read_file(path));
            db.exec("PRAGMA user_version = " + std::to_string(n));
            db.exec("COMMIT");
        } catch (rt::Error& e) {
            db.exec("ROLLBACK");
            throw rt::Error(e.number, path.filename().string() + ": " + e.description, e.source);
        }
        ++applied;
    }
    return applied;
}

}  // namespace

void create_database(const std::string& file, const std::string& schema) {
    if (fs::exists(file))
        throw rt::Error(58, "File already exists: " + file, "tavrin");
    fs::create_directories(fs::path(file).parent_path());
    try {
        Db db(file, true);
        db.exec("PRAGMA journal_mode = WAL");
        apply(db, schema, 0);
    } catch (...) {
        std::error_code ec;
        fs::remove(file, ec);
        fs::remove(file + "-wal", ec);
        fs::remove(file + "-shm", ec);
        throw;
    }
}

int upgrade_database(const std::string& file, const std::string& schema) {
    Db db(file, false);
    return apply(db, schema, db.user_version());
}

int schema_version(const std::string& file) {
    Db db(file, false);
    return db.user_version();
}

void exec_file_sql(const std::string& file, const std::string& sql) {
    Db db(file, false);
    db.exec(sql);
}

std::string user_odbc_ini() {
    if (const char* p = std::getenv("ODBCINI"); p && *p) return p;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.odbc.ini";
}

void register_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file) {
    // keep the other sections of the file as they are
    std::vector<std::string> kept;
    {
        std::ifstream in(ini_file);
        std::string line;
        bool skip = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[') skip = (line == "[" + dsn + "]");
            if (!skip) kept.push_back(line);
        }
    }
    fs::path parent = fs::path(ini_file).parent_path();
    if (!parent.empty()) fs::create_directories(parent);
    std::ofstream out(ini_file, std::ios::trunc);
    for (auto& l : kept) out << l << "\n";
    out << "[" << dsn << "]\n"
        << "Description=tavrin shop database\n"
        << "Driver=SQLite3\n"
        << "Database=" << db_file << "\n"
        << "Timeout=5000\n"
        << "FKSupport=0\n"
        << "JournalMode=WAL\n"
        << "SyncPragma=NORMAL\n";
    if (!out) throw rt::Error(75, "Path/File access error: " + ini_file, "tavrin");
}

}  // namespace db

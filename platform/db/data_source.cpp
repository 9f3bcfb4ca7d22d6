// The data source's section in odbc.ini: registered for a new shop,
// repaired for an existing one, read to find the shop's file.
#include "platform/db/data_source.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace fs = std::filesystem;

namespace db {

std::string user_odbc_ini() {
    if (const char* p = std::getenv("ODBCINI"); p && *p) return p;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.odbc.ini";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.odbc.ini";
    return "/tmp/.odbc.ini";
}

std::string system_odbc_ini() {
    if (const char* p = std::getenv("ODBCSYSINI"); p && *p) return std::string(p) + "/odbc.ini";
    return "/etc/odbc.ini";
}

bool SourceDefinition::sqlite() const { return sqlite_driver(driver); }

SourceDefinition source_definition(const std::string& dsn) {
    for (const std::string& ini : {user_odbc_ini(), system_odbc_ini()}) {
        const std::string driver = dsn_driver(ini, dsn);
        if (driver.empty()) continue;  // not defined here: the next file
        return {ini, driver, dsn_database(ini, dsn)};
    }
    return {};
}

std::string sqlite_source_file(const std::string& dsn) {
    const SourceDefinition source = source_definition(dsn);
    return source.sqlite() ? source.database : std::string();
}

void use_user_odbc_ini() {
    // The driver manager finds the user's file through ODBCINI, else through
    // the account's home in the password database, which is not $HOME when
    // HOME is set elsewhere (sudo without -H, containers). Name the file the
    // set-up command writes, so both read the same one.
    const char* p = std::getenv("ODBCINI");
    if (!(p && *p)) setenv("ODBCINI", user_odbc_ini().c_str(), 1);
}

namespace {

std::string lower_text(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "[name]" of a section line ("" for other lines); names compare ignoring case
// as the driver manager compares them.
std::string section_of(const std::string& line) {
    std::string t = rt::strip_white_space(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return "";
    return lower_text(rt::strip_white_space(t.substr(1, t.size() - 2)));
}

// The key of a "key = value" line, lower case ("" for others).
std::string key_of(const std::string& line) {
    std::string t = rt::strip_white_space(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return "";
    auto eq = t.find('=');
    return eq == std::string::npos ? "" : lower_text(rt::strip_white_space(t.substr(0, eq)));
}

std::string value_of(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? "" : rt::strip_white_space(line.substr(eq + 1));
}

std::vector<std::string> read_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Replaces the file by writing a temporary one beside it and renaming it over
// the old: a crash leaves either the old file or the new one, never half of
// one. A new file is readable by its owner only; an existing one keeps its
// permissions.
void replace_file(const std::string& file, const std::vector<std::string>& lines) {
    fs::path target = file;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path());
    auto mode = fs::perms::owner_read | fs::perms::owner_write;
    if (auto st = fs::status(target, ec); !ec && fs::exists(st)) mode = st.permissions();
    std::string tmp = target.string() + ".tmp-" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw rt::Error(75, "Path/File access error: " + tmp, "tavrin");
    std::string text;
    for (auto& l : lines) text += l + "\n";
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        fs::permissions(tmp, mode, ec);
        ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw rt::Error(75, "Path/File access error: " + file, "tavrin");
    }
}

// What an existing SQLite section must say (ensure_dsn): rows fetched as
// they are read, each commit synced to the disk.
constexpr std::pair<const char*, const char*> kRequiredSettings[] = {{"StepAPI", "1"}, {"SyncPragma", "FULL"}};

std::vector<std::string> dsn_section(const std::string& dsn, const std::string& db_file) {
    return {"[" + dsn + "]",
            "Description=tavrin shop database",
            "Driver=SQLite3",
            "Database=" + db_file,
            // a busy database answers within about two seconds
            "Timeout=2000",
            // rows are fetched as they are read: the first row of a large
            // result costs one row, not the whole result
            "StepAPI=1",
            // column names come back bare ("srno", not "sale_invoice.srno")
            "LongNames=0",
            // a missing database file is an error, not a new empty database
            "NoCreat=1",
            "FKSupport=0",
            "JournalMode=WAL",
            // a commit is on the disk when it returns: a receipt printed
            // after it names a sale a power cut cannot take back
            "SyncPragma=FULL"};
}

}  // namespace

namespace {
std::string dsn_line(const std::string& ini_file, const std::string& dsn, const std::string& key) {
    const std::string want = lower_text(dsn);
    bool inside = false;
    for (auto& line : read_lines(ini_file)) {
        if (std::string sec = section_of(line); !sec.empty()) {
            inside = sec == want;
            continue;
        }
        if (inside && key_of(line) == key) return value_of(line);
    }
    return "";
}
}  // namespace

std::string drivers_ini() {
    const char* dir = std::getenv("ODBCSYSINI");
    const char* name = std::getenv("ODBCINSTINI");
    return std::string(dir && *dir ? dir : "/etc") + "/" + (name && *name ? name : "odbcinst.ini");
}

std::string driver_library(const std::string& driver) {
    // (a section's name and its keys compare ignoring case, as in odbc.ini)
    const std::string library = dsn_line(drivers_ini(), driver, "driver");
    return library.empty() ? driver : library;
}

bool sqlite_driver(const std::string& driver) {
    if (driver.empty()) return false;
    fs::path library = driver_library(driver);
    // a library named by its path is the file it leads to (a link named
    // after the shop's own driver entry); a bare name is found by the
    // system's loader under that name
    std::error_code ec;
    if (library.has_parent_path())
        if (fs::path real = fs::canonical(library, ec); !ec) library = real;
    return lower_text(library.filename().string()).find("sqlite") != std::string::npos;
}

std::string dsn_driver(const std::string& ini_file, const std::string& dsn) {
    return dsn_line(ini_file, dsn, "driver");
}

std::string dsn_database(const std::string& ini_file, const std::string& dsn) {
    return dsn_line(ini_file, dsn, "database");
}

void register_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file) {
    // keep the other sections of the file as they are
    std::vector<std::string> kept;
    bool skip = false;
    for (auto& line : read_lines(ini_file)) {
        if (std::string sec = section_of(line); !sec.empty()) skip = sec == lower_text(dsn);
        if (!skip) kept.push_back(line);
    }
    while (!kept.empty() && rt::strip_white_space(kept.back()).empty()) kept.pop_back();
    if (!kept.empty()) kept.emplace_back();
    for (auto& l : dsn_section(dsn, db_file)) kept.push_back(l);
    replace_file(ini_file, kept);
}

DsnRepair ensure_dsn(const std::string& ini_file, const std::string& dsn, const std::string& db_file) {
    std::vector<std::string> lines = read_lines(ini_file);
    const std::string want = lower_text(dsn);
    std::size_t begin = lines.size(), end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string sec = section_of(lines[i]);
        if (sec.empty()) continue;
        if (begin < lines.size()) { end = i; break; }
        if (sec == want) begin = i;
    }
    if (begin == lines.size()) {
        register_dsn(ini_file, dsn, db_file);
        return DsnRepair::Registered;
    }
    // an existing section is the shop's: only the SQLite driver's read mode
    // and its sync of each commit are set, every other line stays as it is
    bool sqlite = false;
    for (std::size_t i = begin + 1; i < end; ++i)
        if (key_of(lines[i]) == "driver") sqlite = sqlite_driver(value_of(lines[i]));
    if (!sqlite) return DsnRepair::Kept;
    bool changed = false;
    for (const auto& [key, value] : kRequiredSettings) {
        const std::string key_name = lower_text(key);
        std::size_t at = 0;
        for (std::size_t i = begin + 1; i < end; ++i)
            if (key_of(lines[i]) == key_name) at = i;
        const std::string line = std::string(key) + "=" + value;
        if (at) {
            if (lower_text(value_of(lines[at])) == lower_text(value)) continue;
            lines[at] = line;
        } else {
            at = end;
            while (at > begin + 1 && rt::strip_white_space(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + std::ptrdiff_t(at), line);
            ++end;
        }
        changed = true;
    }
    if (!changed) return DsnRepair::Kept;
    replace_file(ini_file, lines);
    return DsnRepair::Updated;
}

}  // namespace db

#include "platform/db/damage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace db {

namespace {

std::uint32_t big_endian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::string lower(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t;
}

// SQLite's words for a damage in the shop's: the same whichever read met it.
std::string plain_damage(const std::string& why) {
    if (!says_damaged(why)) return why;
    if (lower(why).find("file is not a database") != std::string::npos)
        return "the file is not a database any more (its first bytes were overwritten)";
    return "a part of the file cannot be read any more (a damaged page)";
}

// What SQLite says when it reads the schema of the file ("" when it reads
// it, or fails for a reason other than damage).
std::string schema_damage(const std::string& file) {
    sqlite3* h = nullptr;
    std::string why;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) why = plain_damage(sqlite3_errmsg(h));
    }
    sqlite3_close(h);
    return why;
}

}  // namespace

std::string database_damage(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    const auto size = fs::file_size(file, ec);
    if (ec) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    if (size == 0) return "the file is empty";
    unsigned char header[100] = {0};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const char kMagic[] = "SQLite format 3";  // with its closing zero byte
    if (in.gcount() < std::streamsize(sizeof header))
        return "the file is cut short (" + std::to_string(size) + " bytes, less than a database's header)";
    if (!std::equal(kMagic, kMagic + sizeof kMagic, reinterpret_cast<const char*>(header)))
        return "the file is not a database any more (its first bytes were overwritten)";
    std::uint32_t page_size = big_endian(header + 16, 2);
    if (page_size == 1) page_size = 65536;
    if (page_size < 512 || (page_size & (page_size - 1)) != 0)
        return "the file is not a database any more (its header was overwritten)";
    // The header's page count holds when its change counter matches the
    // version it was written at. A log beside the file may still hold pages
    // to be copied into it (a program ended during the copy): then the size
    // proves nothing.
    const std::uint32_t pages = big_endian(header + 28, 4);
    const bool count_holds = big_endian(header + 24, 4) == big_endian(header + 92, 4);
    const auto log_size = fs::file_size(file + "-wal", ec);
    const bool log_pending = !ec && log_size > 0;
    if (count_holds && !log_pending && pages > 0 && size < std::uintmax_t(pages) * page_size)
        return "the file is cut short (" + std::to_string(size) + " bytes of the " +
               std::to_string(std::uintmax_t(pages) * page_size) + " its header counts)";
    return schema_damage(file);
}

bool says_damaged(const std::string& error_text) {
    const std::string t = lower(error_text);
    return t.find("file is not a database") != std::string::npos ||
           t.find("database disk image is malformed") != std::string::npos;
}

std::string damaged_database_message(const std::string& file, const std::string& why) {
    std::string text = "The shop's database file is damaged";
    if (!why.empty()) text += ": " + plain_damage(why);
    text += ".";
    if (!file.empty()) text += "\n" + file;
    text +=
        "\n\nThe program cannot work with it. Put the newest backup back: close every tavrin program, "
        "then run\n    tavrin-setup --restore BACKUP\nwith BACKUP a backup file (.dat) or a backup folder from one "
        "of the shop's backup folders. The damaged file is kept beside the restored one.";
    return text;
}

}  // namespace db

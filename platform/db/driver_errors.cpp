// The driver's failures in the words and numbers of the data layer.
#include "platform/db/driver_errors.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/rt/error.h"

namespace db::detail {

// Reads only record 1. A null handle or a handle with no record gives an empty Diag with native 0,
// which diag_error turns into "<what> failed". Text longer than the buffer still counts as success
// and arrives cut to 1023 bytes.
Diag read_diag(SQLSMALLINT type, SQLHANDLE h) {
    Diag d;
    SQLCHAR state[8] = {0};
    SQLCHAR msg[1024] = {0};
    SQLSMALLINT len = 0;
    if (h && SQL_SUCCEEDED(SQLGetDiagRec(type, h, 1, state, &d.native, msg, sizeof msg, &len))) {
        d.state = reinterpret_cast<char*>(state);
        d.message = reinterpret_cast<char*>(msg);
    }
    return d;
}

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast matters because tolower is undefined for a negative char, such as a byte of UTF-8
    // text. Each byte maps to one byte, so an offset found in the lowered copy is valid in the
    // original too.
    for (auto& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

namespace {

// The column a constraint message names, or "" when it names none:
// "CHECK constraint failed: length([user]) <= 50" gives user; after
// "constraint failed: " or the number check's own words, "new_item1.Sell_rate"
// gives Sell_rate and "seles_money.0.5" gives 0.5.
std::string named_field(const std::string& msg) {
    // Searches run on the lowered copy, but the name is cut from msg and so keeps its own case.
    const std::string lm = lower(msg);
    std::size_t at = lm.find("length(");
    if (at != std::string::npos) {
        at += 7;
        const std::size_t end = msg.find(')', at);
        if (end == std::string::npos) return {};
        std::string name = msg.substr(at, end - at);
        std::erase(name, '[');
        std::erase(name, ']');
        return name;
    }
    // Where a message holds both markers, the first listed decides.
    for (std::string_view marker : {"the shop can hold: ", "constraint failed: "}) {
        at = lm.find(marker);
        if (at == std::string::npos) continue;
        at += marker.size();
        std::string name;
        while (at < msg.size() && (std::isalnum(static_cast<unsigned char>(msg[at])) || msg[at] == '_' ||
                                   msg[at] == '.'))
            name += msg[at++];
        // Split at the first point, not the last, since a column name may hold one itself. Text
        // without a point, such as a bare constraint name, names no column; of "t.a, t.b" only a
        // is kept, as the copy stops at the comma.
        const auto dot = name.find('.');
        return dot == std::string::npos ? std::string() : name.substr(dot + 1);
    }
    return {};
}

std::string with_field(const std::string& words, const std::string& field) {
    return field.empty() ? words : words + ": " + field;
}

}  // namespace

WriteRefusal write_refusal(const Diag& d) {
    // The low byte is the primary result code: 1034 (a failed fsync) & 0xff is 10, so it counts as
    // Disk.
    switch (int(d.native) & 0xff) {
    case 10:
        return WriteRefusal::Disk;
    case 8:
        return WriteRefusal::ReadOnly;
    case 14:
        return WriteRefusal::CannotOpen;
    default:
        break;
    }
    const std::string lm = lower(d.message);
    if (lm.find("disk i/o error") != std::string::npos) return WriteRefusal::Disk;
    if (lm.find("readonly database") != std::string::npos || lm.find("read-only") != std::string::npos)
        return WriteRefusal::ReadOnly;
    if (lm.find("unable to open database") != std::string::npos) return WriteRefusal::CannotOpen;
    return WriteRefusal::None;
}

// For "[unixODBC][SQLite]disk I/O error", `at` moves from 0 to 10 to 18, where the words begin. A
// bracket that is never closed ends the loop and stays in the result.
std::string bare_words(const std::string& message) {
    std::size_t at = 0;
    while (at < message.size() && message[at] == '[') {
        const std::size_t end = message.find(']', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return message.substr(at);
}

rt::Error diag_error(SQLSMALLINT type, SQLHANDLE h, const char* what) { return diag_error(read_diag(type, h), what); }

// The order of the tests decides the number. A failed length check is also a failed constraint
// (code 19), so the specific wordings must be tried before the general rule at the end.
rt::Error diag_error(const Diag& d, const char* what) {
    std::string msg = d.message.empty() ? std::string(what) + " failed" : d.message;
    std::string lm = lower(msg);
    if (lm.find("check constraint failed: length(") != std::string::npos ||
        lm.find("too_long") != std::string::npos || lm.find("too long") != std::string::npos ||
        lm.find("would be truncated") != std::string::npos || d.state == "22001")
        return rt::Error(rt::ErrTextTooLong,
                         with_field(rt::standard_description(rt::ErrTextTooLong), named_field(msg)), kSource);
    // a money or quantity column refusing text, an infinity or a figure past
    // its bound (schema/010_number_checks.sql, in their lean form in 012)
    if (lm.find("not a number the shop can hold") != std::string::npos)
        return rt::Error(rt::ErrDbBadNumber,
                         with_field(rt::standard_description(rt::ErrDbBadNumber), named_field(msg)), kSource);
    // Tested before the busy codes, so a timeout state is a provider failure even if its words
    // mention a lock. The driver's message is passed on whole here.
    if (d.state.rfind("08", 0) == 0 || d.state == "IM002" || d.state == "IM003" ||
        d.state == "HYT00" || d.state == "HYT01" || lm.find("unable to open database") != std::string::npos ||
        lm.find("disk i/o error") != std::string::npos)
        return rt::Error(rt::ErrProviderFailure, msg, kSource);
    // The driver's own codes (SQLite's result codes) never reach a window as
    // they are: they would read as the run time's numbers (5, 13 ...).
    const int code = int(d.native) & 0xff;  // the primary code of an extended one
    // Either the code or the words suffice, for a driver that reports only one of them. 5 is
    // SQLITE_BUSY and 6 SQLITE_LOCKED.
    if (code == 5 || code == 6 || lm.find("database is locked") != std::string::npos ||
        lm.find("database table is locked") != std::string::npos)
        return rt::Error(rt::ErrDbBusy, rt::standard_description(rt::ErrDbBusy), kSource);
    if (code == 8 || lm.find("readonly database") != std::string::npos ||
        lm.find("read-only") != std::string::npos)
        return rt::Error(rt::ErrDbReadOnly, rt::standard_description(rt::ErrDbReadOnly), kSource);
    if (code == 13 || lm.find("disk is full") != std::string::npos)
        return rt::Error(rt::ErrDbDiskFull, rt::standard_description(rt::ErrDbDiskFull), kSource);
    // "UNIQUE constraint failed: new_item1.Item_code" ends up as the standard words followed by ":
    // Item_code".
    if (code == 19 || lm.find("constraint failed") != std::string::npos)
        return rt::Error(rt::ErrDbRule, with_field(rt::standard_description(rt::ErrDbRule), named_field(msg)),
                         kSource);
    // Any remaining nonzero code means the engine refused the command; zero means no engine code
    // came with the failure.
    return rt::Error(d.native ? rt::ErrDbCommand : rt::ErrProviderFailure, msg, kSource);
}

// Call it before any other ODBC call on the same handle, since the next call clears the
// diagnostics it reads.
[[noreturn]] void raise_diag(SQLSMALLINT type, SQLHANDLE h, const char* what) { throw diag_error(type, h, what); }

}  // namespace db::detail

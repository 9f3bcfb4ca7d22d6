/*
 * Turns template text into a Template, finds the file a report name stands for, and copies shipped
 * templates into the report folder. load_template runs a Parser line by line: lines before the
 * first band header are directives, later ones belong to the band opened last, and an include runs
 * another Parser on the same Template. Order in the file matters, because a group must be declared
 * before a total or band refers to it. Parser::fail raises at once, so no half-read Template is
 * returned. install_templates does no parsing; it compares bytes and hashes to decide which files
 * it may replace.
 */
#include "platform/report/template.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sodium.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>

#include "platform/db/database.h"
#include "platform/db/kept_copies.h"
#include "platform/rt/error.h"
#include "platform/rt/text.h"

namespace fs = std::filesystem;

namespace report {

namespace {

std::string lower_case(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The words of a line; a name in brackets is one word however many blanks
// it holds ("[SIH Cost Value]"), given without its brackets.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    // While this is set, further words are joined to the last entry with one blank, so runs of
    // blanks inside brackets shrink to one. A bracket never closed takes the rest of the line as
    // one word and keeps its '['.
    bool open = false;
    for (std::string w; in >> w;) {
        if (open) {
            out.back() += ' ' + w;
        } else {
            out.push_back(w);
            open = w.front() == '[';
        }
        if (open && out.back().back() == ']') {
            out.back() = out.back().substr(1, out.back().size() - 2);
            open = false;
        }
    }
    return out;
}

// Reads one file into the shared Template. An include gets a Parser of its own, so an error names
// the included file and the line in it.
struct Parser {
    Template& t;
    std::string file;
    int line_no = 0;
    // Null until the first band header; read() uses it to choose between directive and band_line.
    // It points into t.bands, so it must be set afresh after each push_back, which may move the
    // elements.
    Band* band = nullptr;
    int depth = 0;

    [[noreturn]] void fail(const std::string& why) const {
        rt::raise(ErrTemplate, "Error in report template " + file + " line " + std::to_string(line_no) + ": " + why,
                  "report");
    }

    // 'amount:>12 #,##0.00' gives name amount, align '>', width 12 and format '#,##0.00'.
    // 'amount:0.00' keeps width -1, because a dot follows the digit, and the whole spec becomes
    // the format.
    Placeholder placeholder(const std::string& inner) {
        Placeholder p;
        auto colon = inner.find(':');
        p.name = rt::strip_white_space(inner.substr(0, colon));
        if (p.name.empty()) fail("empty field name in {}");
        if (colon == std::string::npos) return p;
        std::string spec = inner.substr(colon + 1);
        // a width is digits after an alignment sign, or digits standing alone
        // before a blank; "0.00" alone is a format
        std::size_t i = 0;
        bool aligned = !spec.empty() && (spec[0] == '<' || spec[0] == '>' || spec[0] == '^');
        if (aligned) p.align = spec[i++];
        std::size_t w = i;
        while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i]))) ++i;
        if (i > w && (aligned || i == spec.size() || spec[i] == ' ')) p.width = std::stoi(spec.substr(w, i - w));
        else i = w;
        p.format = rt::strip_white_space(spec.substr(i));
        return p;
    }

    // Gathers literal characters in lit and flushes them as a piece before each field and at the
    // end. Doubled braces give single ones, and a lone '}' stays as it is. 'Sum {net:>8} due'
    // becomes three pieces: 'Sum ', the field net and ' due'.
    Picture picture(const std::string& text) {
        Picture out;
        std::string lit;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
                lit.push_back('{');
                ++i;
            } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
                lit.push_back('}');
                ++i;
            } else if (c == '{') {
                auto end = text.find('}', i);
                if (end == std::string::npos) fail("'{' without '}'");
                if (!lit.empty()) out.push_back({false, std::move(lit), {}});
                // A moved-from string has an unspecified value, so it is cleared before being
                // filled again.
                lit.clear();
                Piece p;
                p.is_field = true;
                p.field = placeholder(text.substr(i + 1, end - i - 1));
                out.push_back(std::move(p));
                i = end;
            } else {
                lit.push_back(c);
            }
        }
        if (!lit.empty()) out.push_back({false, std::move(lit), {}});
        return out;
    }

    // Keywords are compared in lower case, while the group's name comes from the untouched text.
    // In 'group header Cust Name' the words after the second are joined to 'Cust Name', which must
    // equal a declared group, letter case aside.
    void band_header(const std::string& inside) {
        auto w = words(lower_case(inside));
        Band b;
        auto rest = [&](std::size_t from) {
            // the group field keeps its letter case as written
            auto orig = words(inside);
            std::string g;
            for (std::size_t i = from; i < orig.size(); ++i) g += (g.empty() ? "" : " ") + orig[i];
            return g;
        };
        if (w == std::vector<std::string>{"report", "header"}) b.kind = BandKind::ReportHeader;
        else if (w == std::vector<std::string>{"page", "header"}) b.kind = BandKind::PageHeader;
        else if (w == std::vector<std::string>{"detail"}) b.kind = BandKind::Detail;
        else if (w == std::vector<std::string>{"report", "footer"}) b.kind = BandKind::ReportFooter;
        else if (w == std::vector<std::string>{"page", "footer"}) b.kind = BandKind::PageFooter;
        else if (w.size() >= 3 && w[0] == "group" && (w[1] == "header" || w[1] == "footer")) {
            b.kind = w[1] == "header" ? BandKind::GroupHeader : BandKind::GroupFooter;
            b.group = rest(2);
            auto it = std::find_if(t.groups.begin(), t.groups.end(),
                                   [&](const std::string& g) { return lower_case(g) == lower_case(b.group); });
            if (it == t.groups.end()) fail("no group on " + b.group);
        } else {
            fail("unknown band [" + inside + "]");
        }
        // Each pair of kind and group may occur once, so Template::band can return the first
        // match. Bands without a group compare equal on their empty group.
        for (auto& existing : t.bands)
            if (existing.kind == b.kind && lower_case(existing.group) == lower_case(b.group))
                fail("band [" + inside + "] given twice");
        t.bands.push_back(std::move(b));
        band = &t.bands.back();
    }

    // Splits at the first ':' into a head of words and a body of text. The head is read from left
    // to right: conditions, one kind, then bold, large or a rule's character. 'when not Paid right
    // bold: {net}' gives a negated condition on Paid, kind Right, bold, and one field.
    void band_line(const std::string& text) {
        BandLine l;
        l.source_line = line_no;
        std::string head, body;
        auto colon = text.find(':');
        head = rt::strip_white_space(text.substr(0, colon));
        if (colon != std::string::npos) body = text.substr(colon + 1);
        // Drops only the one blank after the colon; further blanks stay as indentation.
        if (!body.empty() && body[0] == ' ') body.erase(0, 1);
        auto w = words(head);
        std::size_t i = 0;
        while (i < w.size() && lower_case(w[i]) == "when") {
            ++i;
            BandLine::Condition c;
            if (i < w.size() && lower_case(w[i]) == "not") {
                c.negated = true;
                ++i;
            }
            if (i >= w.size()) fail("'when' without a name");
            c.name = w[i++];
            l.when.push_back(std::move(c));
        }
        if (i >= w.size()) fail("expected left, center, right, split, rule or blank");
        std::string kind = lower_case(w[i++]);
        if (kind == "left") l.kind = BandLine::Kind::Left;
        else if (kind == "center") l.kind = BandLine::Kind::Center;
        else if (kind == "right") l.kind = BandLine::Kind::Right;
        else if (kind == "split") l.kind = BandLine::Kind::Split;
        else if (kind == "rule") l.kind = BandLine::Kind::Rule;
        else if (kind == "blank") l.kind = BandLine::Kind::Blank;
        else fail("unknown line kind '" + w[i - 1] + "'");
        for (; i < w.size(); ++i) {
            std::string m = lower_case(w[i]);
            if (m == "bold") l.bold = true;
            else if (m == "large") l.large = true;
            else if (l.kind == BandLine::Kind::Rule && w[i].size() == 1) l.rule_char = w[i][0];
            else fail("unknown word '" + w[i] + "'");
        }
        // Rule and blank accept a colon with only blanks behind it. The other kinds need the
        // colon, though for left, center and right the text after it may be empty.
        bool needs_body = l.kind != BandLine::Kind::Rule && l.kind != BandLine::Kind::Blank;
        if (needs_body && colon == std::string::npos) fail("expected ':' and the line's text");
        if (!needs_body && colon != std::string::npos && !rt::strip_white_space(body).empty()) fail("rule and blank take no text");
        if (l.kind == BandLine::Kind::Split) {
            // The first '||' divides the line. For '  Total || {net}' the left part is '  Total',
            // indentation kept, and the right part is '{net}', trimmed at both ends.
            auto bar = body.find("||");
            if (bar == std::string::npos) fail("a split line needs 'left || right'");
            std::string left = body.substr(0, bar);  // leading blanks indent
            while (!left.empty() && std::isspace(static_cast<unsigned char>(left.back()))) left.pop_back();
            l.left = picture(left);
            l.right = picture(rt::strip_white_space(body.substr(bar + 2)));
        } else if (needs_body) {
            l.left = picture(body);
        }
        band->lines.push_back(std::move(l));
    }

    // Reached only while no band is open. Most directives work on the split words; after() cuts
    // from the original text instead, so titles, group names and include paths keep their blanks
    // as written.
    void directive(const std::string& text) {
        auto w = words(text);
        std::string d = lower_case(w[0]);
        // n counts the directive word too, so need(2) asks for one argument.
        auto need = [&](std::size_t n) {
            if (w.size() < n) fail("'" + w[0] + "' needs more words");
        };
        auto after = [&](const std::string& key) {
            auto pos = lower_case(text).find(key);
            return rt::strip_white_space(text.substr(pos + key.size()));
        };
        if (d == "title") {
            t.title = after("title");
        } else if (d == "page") {
            need(2);
            std::string p = lower_case(w[1]);
            // Replaces the whole PageSpec, column count included, so a columns directive has to
            // come after page to last.
            if (p == "roll80") t.page = {"roll80", 80, 0, 4, 42, true};
            else if (p == "a4") t.page = {"a4", 210, 297, 12, 90, false};
            else if (p == "a4-landscape") t.page = {"a4-landscape", 297, 210, 12, 130, false};
            else fail("unknown page '" + w[1] + "' (roll80, a4, a4-landscape)");
        } else if (d == "columns") {
            need(2);
            // std::atoi gives 0 for text that does not start with a number, which the range check
            // then refuses.
            int n = std::atoi(w[1].c_str());
            if (n < 10 || n > 400) fail("columns must be 10 to 400");
            t.page.columns = n;
        } else if (d == "source") {
            need(2);
            t.source = w[1];
            if (w.size() > 2) {
                if (lower_case(w[2]) != "order" || w.size() < 4) fail("expected 'source <table> [order <field>, ...]'");
                // The words are joined without blanks and cut again at the commas, so 'order a, b'
                // and 'order a,b' both give a and b.
                std::string rest;
                for (std::size_t i = 3; i < w.size(); ++i) rest += w[i];
                std::stringstream ss(rest);
                for (std::string f; std::getline(ss, f, ',');)
                    if (!f.empty()) t.order.push_back(f);
            }
        } else if (d == "lookup") {
            // lookup <table> where <column> = <field>
            if (w.size() != 6 || lower_case(w[2]) != "where" || w[4] != "=")
                fail("expected 'lookup <table> where <column> = <field>'");
            t.lookups.push_back({w[1], w[3], w[5]});
        } else if (d == "formula") {
            need(2);
            std::string name = w[1];
            std::string def;
            // The first '=' ends the name, so the default may hold one itself: formula Shop =
            // "A=B" gives name Shop and default A=B. Without '=' the default is empty.
            auto eq = text.find('=');
            if (eq != std::string::npos) {
                name = rt::strip_white_space(text.substr(w[0].size(), eq - w[0].size()));
                std::string v = rt::strip_white_space(text.substr(eq + 1));
                if (v.size() < 2 || (v.front() != '\'' && v.front() != '"') || v.back() != v.front())
                    fail("a formula's default is a quoted text");
                def = v.substr(1, v.size() - 2);
            }
            t.formulas.emplace_back(name, def);
        } else if (d == "group") {
            need(2);
            // Kept as written, blanks included, so 'group Cust Name' is matched by the header
            // [group header Cust Name].
            t.groups.push_back(after("group"));
        } else if (d == "total") {
            // total <name> = sum <field> [per <group>] [once <field>] [when <field>]
            // total <name> = count [per <group>] [once <field>] [when <field>]
            if (w.size() < 4 || w[2] != "=") fail("expected 'total <name> = sum <field> | count [per <group>]'");
            // The optional clauses have one fixed order: per, once, when. In another order words
            // are left over and the check at the end fails. 'total Net = sum amount per Cust when
            // Paid' sets field amount, per Cust and when Paid, provided group Cust was declared
            // above.
            Total tot;
            tot.name = w[1];
            std::size_t i = 3;
            std::string how = lower_case(w[i++]);
            if (how == "sum") {
                if (i >= w.size()) fail("sum of what?");
                tot.is_sum = true;
                tot.field = w[i++];
            } else if (how != "count") {
                fail("a total is a sum or a count");
            }
            if (i < w.size() && lower_case(w[i]) != "when" && lower_case(w[i]) != "once") {
                if (lower_case(w[i]) != "per" || i + 1 >= w.size()) fail("expected 'per <group field>'");
                tot.per = w[i + 1];
                auto it = std::find_if(t.groups.begin(), t.groups.end(),
                                       [&](const std::string& g) { return lower_case(g) == lower_case(tot.per); });
                if (it == t.groups.end()) fail("no group on " + tot.per);
                i += 2;
            }
            if (i < w.size() && lower_case(w[i]) == "once") {
                if (i + 1 >= w.size()) fail("expected 'once <field>'");
                tot.once = w[i + 1];
                i += 2;
            }
            if (i < w.size() && lower_case(w[i]) == "when") {
                if (i + 1 >= w.size()) fail("expected 'when <field>'");
                tot.when = w[i + 1];
                i += 2;
            }
            if (i != w.size()) fail("unexpected words after the total");
            t.totals.push_back(std::move(tot));
        } else if (d == "flag") {
            need(2);
            // Lower-cased like the names in set, so load_template can compare the two sets
            // directly.
            for (std::size_t i = 1; i < w.size(); ++i) t.flags.insert(lower_case(w[i]));
        } else if (d == "set") {
            need(2);
            for (std::size_t i = 1; i < w.size(); ++i) t.flags_on.insert(lower_case(w[i]));
        } else if (d == "calc") {
            // calc <name> = <a> <op> <b>
            if (w.size() != 6 || w[2] != "=" || w[4].size() != 1 || std::string("+-*").find(w[4][0]) == std::string::npos)
                fail("expected 'calc <name> = <field> * <field>' (or + or -)");
            // Exactly six words are required, so '=' and the operator must stand between blanks:
            // 'calc Line = Qty * Price' passes, 'calc Line = Qty*Price' does not.
            t.calcs.push_back({w[1], w[3], w[5], w[4][0]});
        } else if (d == "empty") {
            if (w.size() != 2 || lower_case(w[1]) != "unknown") fail("expected 'empty unknown'");
            t.empty_unknown = true;
        } else if (d == "include") {
            need(2);
            // The path is taken from the folder of the file that names it, so nested includes
            // resolve from their own place.
            fs::path inc = fs::path(file).parent_path() / after("include");
            // Eight levels are allowed; the limit also stops a file that includes itself, directly
            // or in a ring.
            if (++depth > 8) fail("includes nest too deep");
            Parser sub{t, inc.string(), 0, band, depth};
            sub.read();
            // If the included file opened a band, the lines after the include belong to that band.
            band = sub.band;
            --depth;
        } else {
            fail("unknown directive '" + w[0] + "'");
        }
    }

    // Blank and '#' lines are counted too, so a reported line number matches what an editor shows.
    // A missing include raises 53 just as a missing top file does.
    void read() {
        std::ifstream in(file);
        if (!in) rt::raise(53, "File not found: " + file, "report");
        for (std::string raw; std::getline(in, raw);) {
            ++line_no;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::string text = rt::strip_white_space(raw);
            if (text.empty() || text[0] == '#') continue;
            if (text.front() == '[' && text.back() == ']') {
                band_header(text.substr(1, text.size() - 2));
            } else if (band) {
                band_line(text);
            } else {
                directive(text);
            }
        }
    }
};

}  // namespace

// Returns null when the template has no such band. The pointer goes into bands, so it is valid
// only until that vector changes or the Template is gone.
const Band* Template::band(BandKind kind, const std::string& group) const {
    for (const auto& b : bands)
        if (b.kind == kind && lower_case(b.group) == lower_case(group)) return &b;
    return nullptr;
}

Template load_template(const std::string& path) {
    Template t;
    t.file = path;
    Parser p{t, path};
    p.read();
    // Checked after the whole read, includes too, so a set may stand before its flag or in another
    // file.
    for (const auto& f : t.flags_on)
        if (!t.flags.count(f)) rt::raise(ErrTemplate, "Error in report template " + path + ": 'set " + f + "' but no 'flag " + f + "'", "report");
    return t;
}

// A path without backslashes that exists is returned untouched. Otherwise the folder and the last
// extension are cut off, so 'C:\Old\sales.v2.rpt' is looked for as sales.v2.tpl in the report
// folder, first by exact name, then with letter case ignored.
std::string template_path(const std::string& report_file) {
    if (report_file.find('\\') == std::string::npos && fs::exists(report_file)) return report_file;
    std::string name = report_file;
    if (auto cut = name.find_last_of("\\/"); cut != std::string::npos) name = name.substr(cut + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    name += ".tpl";
    fs::path dir = db::report_dir();
    fs::path exact = dir / name;
    if (fs::exists(exact)) return exact.string();
    // With an error code passed, a folder that cannot be opened gives an empty listing instead of
    // an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (lower_case(e.path().filename().string()) == lower_case(name)) return e.path().string();
    // Nothing matched, yet the expected path is returned, so load_template, given it, can name the
    // file in its error.
    return exact.string();
}

std::string file_sha256(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (!in || sodium_init() < 0) return {};
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    char buf[8192];
    // The last read may come up short and set the fail state, yet gcount still tells how many
    // bytes arrived. A 10000-byte file is hashed as 8192 and then 1808 bytes; the next read yields
    // 0 and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(buf), std::size_t(in.gcount()));
    // The end of the file sets only eof and fail. A bad stream means a read error, and the hash of
    // half a file must not be returned.
    if (in.bad()) return {};
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&st, out);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : out) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

namespace {
// The versions earlier programs shipped of each template, by name: the
// lines "<sha256>  <name>" of earlier.sha256 (as sha256sum writes them).
std::map<std::string, std::set<std::string>> earlier_versions(const fs::path& from_dir) {
    std::map<std::string, std::set<std::string>> out;
    // If the list cannot be opened the map stays empty, and install_templates then replaces no
    // file already there.
    std::ifstream in(from_dir / "earlier.sha256");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // 67 is 64 hash characters, a blank, a second blank or '*', and at least one character of
        // name.
        if (line.size() < 67 || line[64] != ' ') continue;
        std::size_t name_at = 65;
        if (line[name_at] == ' ' || line[name_at] == '*') ++name_at;
        out[line.substr(name_at)].insert(line.substr(0, 64));
    }
    return out;
}

// `from` put at `target` whole: copied beside it under a name of this
// program's own (two tills may start at once), synced, then put in its
// place in one step and the folder synced, as every file the program
// writes: a failure or a power cut leaves what was there (the earlier
// version, or no file) whole, never a cut template. No error where done.
std::error_code put_whole(const fs::path& from, const fs::path& target) {
    std::error_code ec;
    // Kept in the target's folder, because a rename replaces in one step only within one file
    // system. With the process id last, a leftover has no .tpl extension and template_path does
    // not find it.
    const fs::path fresh = target.parent_path() / (target.filename().string() + ".new-" + std::to_string(::getpid()));
    if (!fs::copy_file(from, fresh, fs::copy_options::overwrite_existing, ec) && !ec)
        ec = std::make_error_code(std::errc::io_error);
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file without its contents.
    if (!ec && !db::sync_path(fresh.string())) ec = std::error_code(errno, std::generic_category());
    if (!ec) fs::rename(fresh, target, ec);
    if (ec) {
        // A separate error code, so a failed clean-up does not hide the first error.
        std::error_code gone;
        fs::remove(fresh, gone);
        return ec;
    }
    // (a folder that cannot be synced, on some file systems, is left to
    // the system)
    db::sync_path(target.parent_path().string());
    return {};
}

bool same_bytes(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    // Comparing sizes first settles files of different length without reading them. A file whose
    // size cannot be read counts as different.
    const auto size_a = fs::file_size(a, ea), size_b = fs::file_size(b, eb);
    if (ea || eb || size_a != size_b) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}
}  // namespace

int install_templates(const std::string& from_dir) {
    const fs::path to = db::report_dir();
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to)) {
        std::fprintf(stderr, "tavrin: the report folder %s cannot be made (%s); the templates there are used as they are\n",
                     to.c_str(), (ec ? ec : std::make_error_code(std::errc::not_a_directory)).message().c_str());
        return 0;
    }
    std::optional<std::map<std::string, std::set<std::string>>> earlier;  // read when first needed
    int n = 0;
    // Kept apart from ec, so trouble with one file skips only that file, while a failure of the
    // listing itself ends the loop and is reported after it.
    std::error_code listing;
    for (fs::directory_iterator e(from_dir, listing), end; !listing && e != end; e.increment(listing)) {
        const auto ext = e->path().extension().string();
        if (!e->is_regular_file(ec) || (ext != ".tpl" && ext != ".inc")) continue;
        const std::string name = e->path().filename().string();
        const fs::path target = to / name;
        // An absent file sets no error here. When its state cannot be found out, the file is
        // passed over.
        const bool there = fs::exists(target, ec);
        if (ec) continue;
        if (there) {
            // a version an earlier program shipped, never changed here, is
            // brought up to date; anything else is the shop's own
            if (same_bytes(target, e->path())) continue;
            // Read at most once, and not at all when the files already there equal the shipped
            // ones.
            if (!earlier) earlier = earlier_versions(from_dir);
            auto versions = earlier->find(name);
            // A target that cannot be read hashes to "", which no 64-character entry equals, so it
            // is kept like a changed one.
            if (versions == earlier->end() || !versions->second.count(file_sha256(target.string()))) continue;
            if (const std::error_code put = put_whole(e->path(), target)) {
                std::fprintf(stderr, "tavrin: the template %s cannot be brought up to date in %s (%s)\n",
                             name.c_str(), to.c_str(), put.message().c_str());
                continue;
            }
            ++n;
            continue;
        }
        if ((ec = put_whole(e->path(), target))) {
            std::fprintf(stderr, "tavrin: the template %s cannot be copied into %s (%s)\n",
                         name.c_str(), to.c_str(), ec.message().c_str());
            continue;
        }
        ++n;
    }
    if (listing)
        std::fprintf(stderr, "tavrin: the shipped templates in %s cannot be read (%s)\n", from_dir.c_str(),
                     listing.message().c_str());
    // Counts new and updated files alike; after a listing error it still tells how many were put
    // in place before it.
    return n;
}

}  // namespace report

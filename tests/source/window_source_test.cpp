// Traps of a window author that the compiler does not catch, found in the
// window sources: a window calling its own function inside its members (at
// run time error 5: there the name is the class, and a second window would
// be built), and an event handler declared but never bound to its control.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Source {
    std::string path;
    std::string text;
};

// The window sources, comments and string literals blanked out.
const std::vector<Source>& sources() {
    static std::vector<Source> all = [] {
        std::vector<Source> out;
        for (auto& e : fs::recursive_directory_iterator(fs::path(TAVRIN_SOURCE_DIR) / "form")) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            std::string t = ss.str(), clean(t.size(), ' ');
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (t.compare(i, 2, "//") == 0) {
                    while (i < t.size() && t[i] != '\n') ++i;
                } else if (t.compare(i, 2, "/*") == 0) {
                    std::size_t end = t.find("*/", i + 2);
                    i = end == std::string::npos ? t.size() : end + 1;
                    continue;
                } else if (t[i] == '"') {
                    for (++i; i < t.size() && t[i] != '"'; ++i)
                        if (t[i] == '\\') ++i;
                    continue;
                } else if (t[i] == '\'' && i + 2 < t.size()) {
                    std::size_t end = t.find('\'', i + 1 + (t[i + 1] == '\\' ? 1 : 0));
                    i = end == std::string::npos ? t.size() : end;
                    continue;
                }
                if (i < t.size()) clean[i] = t[i];
            }
            out.push_back({fs::relative(e.path(), TAVRIN_SOURCE_DIR).string(), clean});
        }
        return out;
    }();
    return all;
}

// Windows declared with TAVRIN_FORM(name).
std::set<std::string> windows() {
    std::set<std::string> out;
    static const std::regex decl(R"(TAVRIN_FORM\((\w+)\))");
    for (auto& s : sources())
        for (std::sregex_iterator it(s.text.begin(), s.text.end(), decl), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

int line_of(const std::string& text, std::size_t pos) { return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n')); }

TEST(WindowSources, NoWindowCallsItsOwnFunctionInsideItsMembers) {
    std::vector<std::string> found;
    for (const std::string& w : windows()) {
        const std::regex member_start("(^|\\n)[^\\n;{}]*\\b" + w + "::~?\\w+\\s*\\([^;{]*\\{");
        const std::regex self_call("\\b" + w + "\\s*\\(\\s*\\)");
        for (auto& s : sources()) {
            if (s.text.find(w + "::") == std::string::npos) continue;
            for (std::sregex_iterator it(s.text.begin(), s.text.end(), member_start), end; it != end; ++it) {
                // the body: from its opening brace to the matching one
                std::size_t open = std::size_t(it->position() + it->length() - 1), i = open + 1;
                for (int depth = 1; i < s.text.size() && depth > 0; ++i)
                    depth += s.text[i] == '{' ? 1 : s.text[i] == '}' ? -1 : 0;
                std::string body = s.text.substr(open, i - open);
                std::smatch m;
                if (std::regex_search(body, m, self_call))
                    found.push_back(s.path + ":" + std::to_string(line_of(s.text, open + std::size_t(m.position()))) +
                                    ": " + w + "() inside " + w + "'s own member (write *this)");
            }
        }
    }
    EXPECT_TRUE(found.empty()) << [&] {
        std::string out;
        for (auto& f : found) out += f + "\n";
        return out;
    }();
}

// The class a position of a header is in: the innermost class or struct
// whose braces hold it.
std::string class_at(const std::string& text, std::size_t pos) {
    static const std::regex head(R"((class|struct)\s+(\w+)(\s+final)?\s*(:[^;{]*)?\{)");
    std::vector<std::pair<std::string, int>> open;  // class name, depth of its brace
    int depth = 0;
    std::size_t i = 0;
    auto heads = std::sregex_iterator(text.begin(), text.end(), head);
    std::map<std::size_t, std::string> at;  // position of a class's brace -> name
    for (auto it = heads; it != std::sregex_iterator(); ++it)
        at[std::size_t(it->position() + it->length() - 1)] = (*it)[2];
    for (; i < pos && i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
            auto a = at.find(i);
            if (a != at.end()) open.emplace_back(a->second, depth);
        } else if (text[i] == '}') {
            if (!open.empty() && open.back().second == depth) open.pop_back();
            --depth;
        }
    }
    return open.empty() ? "" : open.back().first;
}

// Whether the sources bind a handler: &Class::member, or an on_Event lambda
// whose body calls member(...).
bool bound(const std::string& all, const std::string& cls, const std::string& event, const std::string& member) {
    for (std::size_t at = all.find(cls + "::" + member); at != std::string::npos;
         at = all.find(cls + "::" + member, at + 1)) {
        std::size_t before = all.find_last_not_of(" \t\n", at - 1);
        if (before != std::string::npos && all[before] == '&') return true;
    }
    const std::string on = "on_" + event + "(";
    for (std::size_t at = all.find(on); at != std::string::npos; at = all.find(on, at + 1)) {
        std::size_t open = all.find('{', at), close = all.find(')', at);
        std::size_t lambda = all.find('[', at);
        if (open == std::string::npos || lambda > open || lambda > close) continue;  // not a lambda
        std::size_t i = open + 1;
        for (int depth = 1; i < all.size() && depth > 0; ++i) depth += all[i] == '{' ? 1 : all[i] == '}' ? -1 : 0;
        std::string body = all.substr(open, i - open);
        for (std::size_t m = body.find(member); m != std::string::npos; m = body.find(member, m + 1)) {
            bool word_start = m == 0 || !(std::isalnum(static_cast<unsigned char>(body[m - 1])) || body[m - 1] == '_');
            std::size_t after = body.find_first_not_of(" \t", m + member.size());
            if (word_start && after != std::string::npos && body[after] == '(') return true;
        }
    }
    return false;
}

// A window's handler, declared with the event's own parameters, must be
// bound: ctl.on_Event(this, &frmX::ctl_Event), or a lambda that calls it.
TEST(WindowSources, EveryDeclaredHandlerIsBound) {
    static const std::map<std::string, std::string> params = {
        {"Click", ""}, {"DblClick", ""}, {"Change", ""}, {"GotFocus", ""}, {"LostFocus", ""}, {"Timer", ""},
        {"KeyPress", "int&"}, {"KeyDown", "int&,int"}, {"KeyUp", "int&,int"},
        {"MouseDown", "int,int,float,float"}, {"MouseUp", "int,int,float,float"},
        {"MouseMove", "int,int,float,float"}, {"ItemClick", "ui::ListItem"}, {"ItemCheck", "ui::ListItem"},
        {"ColumnClick", "int"}};
    static const std::regex handler(
        R"(\bvoid\s+(\w+)_(Click|DblClick|Change|GotFocus|LostFocus|KeyDown|KeyPress|KeyUp|MouseDown|MouseUp|MouseMove|Timer|ItemClick|ItemCheck|ColumnClick)\s*\(([^)]*)\))");
    const std::set<std::string> forms = windows();
    std::string all;
    for (auto& s : sources()) all += s.text + "\n";
    std::vector<std::string> unbound;
    for (auto& s : sources()) {
        if (fs::path(s.path).extension() != ".h") continue;
        for (std::sregex_iterator it(s.text.begin(), s.text.end(), handler), end; it != end; ++it) {
            std::string control = (*it)[1], event = (*it)[2], args = (*it)[3];
            if (control == "Form") continue;
            const std::string cls = class_at(s.text, std::size_t(it->position()));
            if (!forms.count(cls)) continue;  // helpers of several windows are bound by their windows
            // the parameter types, names dropped: "int& key_ascii, int shift" -> "int&,int"
            std::string types;
            std::stringstream in(args);
            for (std::string part; std::getline(in, part, ',');) {
                part = std::regex_replace(part, std::regex(R"(\s*\w+\s*$)"), "");
                part = std::regex_replace(part, std::regex(R"(\s+)"), "");
                types += (types.empty() ? "" : ",") + part;
            }
            if (types != params.at(event)) continue;  // not the event's own signature: a helper
            const std::string member = control + "_" + event;
            // an override of a base window's handler is bound where the base
            // binds it: ctl.on_Event(this, &Base::ctl_Event) runs the override
            const std::size_t end_of = std::size_t(it->position() + it->length());
            const std::string tail = s.text.substr(end_of, s.text.find_first_of(";{", end_of) - end_of);
            if (tail.find("override") != std::string::npos) {
                const std::regex by(R"(&\s*\w+::)" + member + R"(\b)");
                if (std::regex_search(all, by)) continue;
            }
            if (!bound(all, cls, event, member))
                unbound.push_back(s.path + ":" + std::to_string(line_of(s.text, std::size_t(it->position()))) + ": " +
                                  cls + "::" + member + " is declared but never bound (" + control + ".on_" + event +
                                  "(this, &" + cls + "::" + member + "))");
        }
    }
    EXPECT_TRUE(unbound.empty()) << [&] {
        std::string out;
        for (auto& u : unbound) out += u + "\n";
        return out;
    }();
}

}  // namespace

// A save whose `catch` says that nothing was written must not run anything
// after its commit inside the `try`: a step there that fails would report a
// saved document as unsaved, and it would be saved again. In every `try`
// around a commit, the commit is the try's last statement.
TEST(WindowSources, ACommitIsTheLastStatementOfItsTry) {
    std::vector<std::string> found;
    static const std::regex commit(R"(\.\s*commit\s*\(\s*\)\s*;)");
    for (auto& s : sources()) {
        const std::string& t = s.text;
        for (std::sregex_iterator it(t.begin(), t.end(), commit), end; it != end; ++it) {
            const std::size_t at = std::size_t(it->position());
            const std::size_t after = at + std::size_t(it->length());
            // the blocks around the commit, innermost first: is one a try?
            int depth = 0, level = 0;
            bool in_try = false;
            for (std::size_t i = at; i-- > 0;) {
                if (t[i] == '}') ++depth;
                else if (t[i] == '{' && depth > 0) --depth;
                else if (t[i] == '{') {
                    ++level;
                    std::size_t k = i;
                    while (k > 0 && std::isspace(static_cast<unsigned char>(t[k - 1]))) --k;
                    if (k >= 3 && t.compare(k - 3, 3, "try") == 0 &&
                        (k == 3 || !(std::isalnum(static_cast<unsigned char>(t[k - 4])) || t[k - 4] == '_'))) {
                        in_try = true;
                        break;
                    }
                }
            }
            if (!in_try) continue;
            // from the commit to the end of that try: closing braces only
            bool last = true;
            for (std::size_t i = after, closed = 0; i < t.size() && closed < std::size_t(level); ++i) {
                if (t[i] == '}') ++closed;
                else if (!std::isspace(static_cast<unsigned char>(t[i]))) last = false;
                if (!last) break;
            }
            if (!last)
                found.push_back(s.path + ":" + std::to_string(line_of(t, at)) +
                                ": a statement follows the commit inside its try");
        }
    }
    EXPECT_TRUE(found.empty()) << [&] {
        std::string out;
        for (auto& f : found) out += f + "\n";
        return out;
    }();
}

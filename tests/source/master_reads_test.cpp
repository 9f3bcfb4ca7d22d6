// A master row (an item, a stock row, a non-inventory item, a customer, a
// supplier) is looked up by a value only through form/domain's master_rows:
// no window source holds SQL of its own that picks such a row by a bound
// code or name. Its own lists, searches (LIKE) and reports (a column
// compared with another) stay where they are.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The string literals of a source, those that follow each other with only
// blanks between them joined into one, as the compiler joins them.
std::vector<std::string> joined_literals(const std::string& t) {
    std::vector<std::string> out;
    bool joining = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "//") == 0) {
            while (i < t.size() && t[i] != '\n') ++i;
            joining = false;
        } else if (t[i] == '\'' && i + 2 < t.size()) {  // a character: '"' is none
            i = t.find('\'', i + 1 + (t[i + 1] == '\\' ? 1 : 0));
            if (i == std::string::npos) break;
            joining = false;
        } else if (t[i] == '"') {
            std::string lit;
            for (++i; i < t.size() && t[i] != '"'; ++i) {
                if (t[i] == '\\' && i + 1 < t.size()) lit += t[i++];
                lit += t[i];
            }
            if (joining) out.back() += lit;
            else out.push_back(lit);
            joining = true;
        } else if (!std::isspace(static_cast<unsigned char>(t[i]))) {
            joining = false;
        }
    }
    return out;
}

// A read of a master table whose WHERE compares a column with a bound value.
const std::regex& master_lookup() {
    static const std::regex r(
        R"(\b(from|join)\s+\[?(new_item1?|stock1?|new_custem1?|supplier1?|non_item1?)\]?(\s+\w+)?\s+where\s+[\w.\[\]]+\s*=\s*\?)",
        std::regex::icase);
    return r;
}

TEST(MasterReads, NoWindowSourcePicksAMasterRowByABoundValue) {
    const std::regex& lookup = master_lookup();
    std::vector<std::string> found;
    int sources = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(TAVRIN_SOURCE_DIR) / "form")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string path = fs::relative(e.path(), TAVRIN_SOURCE_DIR).string();
        if (path.rfind("form/domain/", 0) == 0) continue;
        ++sources;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        for (const std::string& sql : joined_literals(ss.str()))
            if (std::regex_search(sql, lookup)) found.push_back(path + ": " + sql);
    }
    EXPECT_GT(sources, 50);
    EXPECT_EQ(found, std::vector<std::string>{});
}

// The check itself finds such a read, also split over two literals, and
// leaves a search and a report's correlated read alone.
TEST(MasterReads, TheCheckFindsALookupAndNotASearch) {
    const std::regex& lookup = master_lookup();
    const auto finds = [&](const std::string& source) {
        for (const std::string& sql : joined_literals(source))
            if (std::regex_search(sql, lookup)) return true;
        return false;
    };
    EXPECT_TRUE(finds(R"src(c.read("select * from supplier where supplier_code=? ORDER BY srno", code);)src"));
    EXPECT_TRUE(finds("c.read(\"select New_item from new_item \"\n   \"WHERE Item_code = ?\", code);"));
    EXPECT_TRUE(finds(R"src(c.read("SELECT address FROM new_custem1 c WHERE c.custem_code = ?", code);)src"));
    EXPECT_FALSE(finds(R"src(c.read("SELECT newcustem FROM new_custem WHERE newcustem LIKE ? ESCAPE '\\'", t);)src"));
    EXPECT_FALSE(finds(R"src(q("(SELECT count(*) FROM new_custem1 c3 WHERE c3.custem_code = f.cu_code)");)src"));
}

}  // namespace

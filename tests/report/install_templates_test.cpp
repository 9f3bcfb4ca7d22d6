// The shipped templates copied into the shop's report folder at each start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/report/template.h"
#include "support/fixture.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// TAVRIN_ROOT set for a test, put back after it.
class Root {
public:
    explicit Root(const std::string& path) {
        if (const char* r = std::getenv("TAVRIN_ROOT")) before_ = r;
        setenv("TAVRIN_ROOT", path.c_str(), 1);
    }
    ~Root() {
        if (before_) setenv("TAVRIN_ROOT", before_->c_str(), 1);
        else unsetenv("TAVRIN_ROOT");
    }

private:
    std::optional<std::string> before_;
};

std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InstallTemplates, CopiesWhatTheShopLacksAndKeepsItsOwn) {
    TempDir dir;
    const fs::path shipped = dir.file("shipped");
    fs::create_directories(shipped);
    for (const char* name : {"seles.tpl", "receipt.inc", "notes.txt"}) std::ofstream(shipped / name) << "shipped\n";
    Root root(dir.file("shop"));
    EXPECT_EQ(report::install_templates(shipped.string()), 2);
    EXPECT_FALSE(fs::exists(dir.file("shop/Report/notes.txt")));
    std::ofstream(dir.file("shop/Report/seles.tpl")) << "the shop's own\n";
    fs::remove(dir.file("shop/Report/receipt.inc"));
    EXPECT_EQ(report::install_templates(shipped.string()), 1);
    EXPECT_EQ(read(dir.file("shop/Report/seles.tpl")), "the shop's own\n");
    EXPECT_EQ(read(dir.file("shop/Report/receipt.inc")), "shipped\n");
    // each copied beside its place and put there whole: nothing else left
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.file("shop/Report"))) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"receipt.inc", "seles.tpl"}));
}

// A report folder that cannot be made, or shipped templates that cannot be
// read, do not stop the start: said on stderr, nothing copied.
TEST(InstallTemplates, AFolderThatCannotBeMadeIsSaidAndTheStartGoesOn) {
    TempDir dir;
    const fs::path shipped = dir.file("shipped");
    fs::create_directories(shipped);
    std::ofstream(shipped / "seles.tpl") << "shipped\n";
    struct Case {
        const char* what;
        std::string root, from;
        const char* said;
    };
    std::ofstream(dir.file("a file")) << "x";
    fs::create_directories(dir.file("shop2"));
    std::ofstream(dir.file("shop2/Report")) << "x";
    const Case cases[] = {
        {"the shop's folder is a file", dir.file("a file"), shipped.string(), "a file/Report cannot be made"},
        {"Report is a file", dir.file("shop2"), shipped.string(), "shop2/Report cannot be made"},
        {"no shipped templates", dir.file("shop3"), dir.file("missing"), "missing cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Root root(c.root);
        testing::internal::CaptureStderr();
        int copied = -1;
        EXPECT_NO_THROW(copied = report::install_templates(c.from));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(copied, 0);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

// A template an earlier program shipped and nobody changed (its bytes one
// of the versions earlier.sha256 lists under its name) is brought up to
// date at the start; a changed one, or an earlier version of another
// template under this name, stays the shop's own.
TEST(InstallTemplates, AnEarlierVersionNobodyChangedIsBroughtUpToDate) {
    TempDir dir;
    const fs::path shipped = dir.file("shipped");
    fs::create_directories(shipped);
    for (const char* name : {"seles.tpl", "receipt.inc", "day.tpl", "month.tpl"})
        std::ofstream(shipped / name) << "shipped now\n";
    // "old\n" and "older\n" as sha256sum lists them
    const std::string old_sum = "01d09d19c2139a46aebfb577780d123d7396e97201bc7ead210a2ebff8239dee";
    const std::string older_sum = "f5851620a22110d6ebb73809df89c6321e79b4483dd2eb84ea77948505561463";
    std::ofstream(shipped / "earlier.sha256") << old_sum << "  seles.tpl\n"
                                              << older_sum << "  seles.tpl\r\n"
                                              << older_sum << " *receipt.inc\n"
                                              << "not a line\n"
                                              << old_sum << "  month.tpl\n";
    Root root(dir.file("shop"));
    const fs::path shop = dir.file("shop/Report");
    fs::create_directories(shop);
    std::ofstream(shop / "seles.tpl") << "old\n";          // shipped before, unchanged
    std::ofstream(shop / "receipt.inc") << "older\n";      // the same
    std::ofstream(shop / "day.tpl") << "old\n";            // listed for another template only
    std::ofstream(shop / "month.tpl") << "old\nmine\n";  // changed by the shop
    EXPECT_EQ(report::file_sha256((shop / "seles.tpl").string()), old_sum);
    EXPECT_EQ(report::install_templates(shipped.string()), 2);
    EXPECT_EQ(read(shop / "seles.tpl"), "shipped now\n");
    EXPECT_EQ(read(shop / "receipt.inc"), "shipped now\n");
    EXPECT_EQ(read(shop / "day.tpl"), "old\n");
    EXPECT_EQ(read(shop / "month.tpl"), "old\nmine\n");
    EXPECT_FALSE(fs::exists(shop / "earlier.sha256"));
    for (const auto& e : fs::directory_iterator(shop))
        EXPECT_EQ(e.path().string().find(".new"), std::string::npos) << e.path();
    // the next start finds nothing to do
    EXPECT_EQ(report::install_templates(shipped.string()), 0);
}

// Every template shipped now is listed among the versions shipped, so that
// the program after the next change of it knows this one as its own:
// scripts/earlier-templates lists them.
TEST(InstallTemplates, EveryShippedTemplateIsListedAmongTheVersionsShipped) {
    const fs::path report = fs::path(TAVRIN_SOURCE_DIR) / "report";
    std::set<std::string> listed;
    {
        std::ifstream in(report / "earlier.sha256");
        std::string line;
        while (std::getline(in, line)) listed.insert(line);
    }
    int templates = 0;
    for (const auto& e : fs::directory_iterator(report)) {
        const auto ext = e.path().extension().string();
        if (ext != ".tpl" && ext != ".inc") continue;
        ++templates;
        const std::string line = report::file_sha256(e.path().string()) + "  " + e.path().filename().string();
        EXPECT_TRUE(listed.count(line)) << e.path().filename().string()
                                        << " is not listed in report/earlier.sha256: run scripts/earlier-templates";
    }
    EXPECT_GT(templates, 100);
}

}  // namespace

// The shipped templates copied into the shop's report folder at each start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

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

}  // namespace

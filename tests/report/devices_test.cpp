// The cash drawer port and the printer choice.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/devices/cash_drawer.h"
#include "platform/devices/printers.h"
#include "platform/report/request.h"
#include "support/fixture.h"

using testing_support::DbTest;

namespace {
std::string bytes_of(const std::string& file) {
    // Binary mode keeps bytes such as 0x0d and 0x0a as written. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

class Drawer : public DbTest {
protected:
    void TearDown() override {
        // The variable belongs to the whole process, so leaving it set would point later tests at
        // this test's temporary file.
        unsetenv("TAVRIN_LPT1");
        DbTest::TearDown();
    }
};

TEST_F(Drawer, WritesExactlyTheFiveBytesOfTheKick) {
    std::string port = dir_.file("lpt1");
    // The file must exist beforehand, because opening the drawer does not create a missing port.
    std::ofstream(port).close();
    setenv("TAVRIN_LPT1", port.c_str(), 1);
    EXPECT_EQ(devices::lpt1_path(), port);
    EXPECT_TRUE(devices::OpenCash_Drawer(devices::OnFailure::Report));
    // The explicit length 5 is needed because the third byte is zero; without it the expected
    // string would end after two bytes.
    EXPECT_EQ(bytes_of(port), std::string("\x1b\x70\x00\x0d\x0a", 5));
    // A second kick tells overwriting from appending: the file must still hold 5 bytes, not 10.
    EXPECT_TRUE(devices::OpenCash_Drawer(devices::OnFailure::Ignore));
    EXPECT_EQ(bytes_of(port).size(), 5u) << "each pulse is written to the port afresh";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Drawer, AMissingPortIsIgnoredOrReportedAsTheCallerAsks) {
    std::string port = dir_.file("no-such-port");
    setenv("TAVRIN_LPT1", port.c_str(), 1);
    // The silent call comes first, so the single box counted further down can only come from the
    // Report call.
    EXPECT_FALSE(devices::OpenCash_Drawer(devices::OnFailure::Ignore));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(port)) << "a missing device is never created";
    EXPECT_FALSE(devices::OpenCash_Drawer(devices::OnFailure::Report));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("Error: 53"), std::string::npos) << boxes()[0].text;
}

TEST(Lpt1, DefaultsToTheFirstParallelPort) {
    // Cleared first, since the environment the tests run in may already set it.
    unsetenv("TAVRIN_LPT1");
    EXPECT_EQ(devices::lpt1_path(), "/dev/lp0");
}

class PosPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        // Two entries share the name POS-80 but differ in driver and port, so the test can tell
        // that the first one wins.
        devices::set_installed_printers(std::vector<devices::Printer>{
            {"Office", "HP LaserJet", "ipp://office"},
            {"POS-80", "Generic ESC/POS", "usb://pos/1"},
            {"POS-80", "Second of that name", "usb://pos/2"},
        });
    }
    // nullopt drops the test's list. An empty vector would instead mean that no printer is
    // installed.
    void TearDown() override { devices::set_installed_printers(std::nullopt); }
};

TEST_F(PosPrinter, TheFirstPrinterWithExactlyThatNameFillsTheRequest) {
    struct Case {
        std::string pos;
        std::string device, driver, port;  // after the choice, from a request holding "old"
    };
    const Case cases[] = {
        {"POS-80", "POS-80", "Generic ESC/POS", "usb://pos/1"},
        {"Office", "Office", "HP LaserJet", "ipp://office"},
        {"pos-80", "old", "old", "old"},   // letter case counts
        {"POS-80 ", "old", "old", "old"},  // the whole text counts
        {"", "old", "old", "old"},
    };
    for (const auto& c : cases) {
        // The quotes make the trailing blank of "POS-80 " and the empty name visible in a failure
        // message.
        SCOPED_TRACE("'" + c.pos + "'");
        report::ReportRequest r;
        // All three fields start as "old", so a name without a match must leave each of them
        // untouched, not cleared.
        r.printer_device = r.printer_driver = r.printer_port = "old";
        report::choose_pos_printer(r, c.pos);
        EXPECT_EQ(r.printer_device, c.device);
        EXPECT_EQ(r.printer_driver, c.driver);
        EXPECT_EQ(r.printer_port, c.port);
    }
}

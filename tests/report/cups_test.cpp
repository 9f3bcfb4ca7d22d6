// Printing a receipt through a real CUPS queue: a private cupsd with a PDF
// queue (cups-queue.sh), the receipt printed by a child run of this program
// that sees only that server, then the job and the PDF it made checked.
// Skips when cupsd cannot be started here (not root, CUPS not installed).
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>
#include <unistd.h>

#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/receipt.h"
#include "platform/rt/number.h"
#include "report_support.h"

namespace fs = std::filesystem;
using namespace report;

namespace {

const std::string kScript = std::string(TAVRIN_SOURCE_DIR "/tests/report/cups-queue.sh");

struct Outcome {
    int code = -1;
    std::string out;
};

Outcome run(const QString& program, const QStringList& args, int timeout_ms,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Outcome r;
    if (!p.waitForFinished(timeout_ms)) {
        p.kill();
        p.waitForFinished(2000);
        r.out = "timed out\n";
    } else {
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    r.out += p.readAll().toStdString();
    return r;
}

// For each line with any letter: how many characters other than blanks.
std::vector<std::size_t> letters_per_line(const std::string& text) {
    std::vector<std::size_t> out;
    std::size_t n = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\f') {
            if (n) out.push_back(n);
            n = 0;
        } else if (!std::isspace(static_cast<unsigned char>(text[i])) && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return out;
}

}  // namespace

class CupsPrint : public ::testing::Test {
protected:
    testing_support::TempDir dir_;
    std::string queue_ = "tavrin_test_" + std::to_string(getpid());
    bool started_ = false;

    void TearDown() override {
        if (started_) run("/bin/bash", {QString::fromStdString(kScript), "stop", QString::fromStdString(dir_.path()),
                                        QString::fromStdString(queue_)}, 15000);
    }
};

TEST_F(CupsPrint, AReceiptPrintsThroughARealQueueAndMakesAPage) {
    if (getuid() != 0) GTEST_SKIP() << "starting cupsd needs root";
    if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/lib/cups/backend/cups-pdf") ||
        !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "cups, printer-driver-cups-pdf or poppler-utils missing (scripts/setup installs them)";
    QString dir = QString::fromStdString(dir_.path()), queue = QString::fromStdString(queue_);
    started_ = true;
    Outcome start = run("/bin/bash", {QString::fromStdString(kScript), "start", dir, queue}, 60000);
    if (start.code != 0) GTEST_SKIP() << "cupsd could not be started here:\n" << start.out;
    std::string socket = dir_.path() + "/run/cups.sock";

    // the child sees only the private server (the printing library reads
    // CUPS_SERVER once per process)
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", QString::fromStdString(socket));
    env.insert("TAVRIN_CUPS_QUEUE", queue);
    env.insert("TAVRIN_CUPS_SENT", QString::fromStdString(dir_.file("sent.txt")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    Outcome child = run(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=CupsChild.PrintsReceiptOnTheQueue"}, 90000, env);
    ASSERT_EQ(child.code, 0) << child.out;
    ASSERT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;

    // the job completes and the queue's backend writes a PDF
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string pdf;
    Outcome jobs;
    while (std::chrono::steady_clock::now() < deadline) {
        jobs = run("/usr/bin/lpstat", {"-h", QString::fromStdString(socket), "-W", "completed", "-o", queue}, 10000);
        for (const auto& e : fs::directory_iterator(dir_.path() + "/out"))
            if (e.path().extension() == ".pdf" && fs::file_size(e.path()) > 0) pdf = e.path().string();
        if (!pdf.empty() && jobs.out.find(queue_ + "-1") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF from the queue; jobs:\n" << jobs.out;
    EXPECT_NE(jobs.out.find(queue_ + "-1"), std::string::npos) << "the job is not listed as completed:\n" << jobs.out;

    // one page of receipt width
    Outcome info = run("/usr/bin/pdfinfo", {QString::fromStdString(pdf)}, 20000);
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages:\\s+1\n"))) << info.out;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info.out, size, std::regex("Page size:\\s+([0-9.]+) x"))) << info.out;
    EXPECT_NEAR(rt::cdbl(size[1].str()) * 25.4 / 72, 80, 1.5) << "an 80 mm roll";

    // On its way through PostScript to the queue's PDF the fonts lose their
    // character map, so pdftotext reads other letters; what it reads must
    // still be the receipt line by line, letter for letter.
    std::ifstream sent_file(dir_.file("sent.txt"));
    std::vector<std::size_t> sent = letters_per_line(std::string(std::istreambuf_iterator<char>(sent_file), {}));
    std::vector<std::size_t> printed = letters_per_line(report_tests::pdf_text(pdf));
    // (the large shop name's font comes back one letter short)
    ASSERT_GT(sent.size(), 20u);
    ASSERT_EQ(printed.size(), sent.size()) << report_tests::pdf_text(pdf);
    EXPECT_NEAR(double(printed[0]), double(sent[0]), 1.0);
    EXPECT_EQ(std::vector(printed.begin() + 1, printed.end()), std::vector(sent.begin() + 1, sent.end()))
        << report_tests::pdf_text(pdf);
}

// Runs only as the child of the test above.
class CupsChild : public report_tests::ReportTest {};

TEST_F(CupsChild, PrintsReceiptOnTheQueue) {
    const char* queue = std::getenv("TAVRIN_CUPS_QUEUE");
    if (!queue) GTEST_SKIP() << "runs inside CupsPrint only";
    add_sales();
    ReportEngine e;
    e.destination = Destination::Printer;
    e.report_file = *receipt_template("16", ReceiptFamily::Counter);
    e.selection_formula = "{sale_invoice.sales_invoice} =" + quote("00001");
    e.formulas[0] = formula("com_name", "Corner Shop");
    e.formulas[5] = formula("fgr2", "Thank you, come again!");
    choose_pos_printer(e, queue);
    set_real_printing_in_tests(true);  // this one test prints for real
    ASSERT_EQ(e.printer_device, queue) << "the queue is among the installed printers";
    EXPECT_EQ(e.printer_port, std::string("cups-pdf:/") + queue);
    e.run_report();
    set_real_printing_in_tests(false);
    std::ofstream(std::getenv("TAVRIN_CUPS_SENT")) << to_text(e.build());
}

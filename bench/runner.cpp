// The benchmark runner: builds or reuses the generated shop, runs every
// registered case (bench.h) through the program's code path and as bare
// SQL, and prints the table; the same table goes to a CSV file.
//
//   tavrin_bench [--quick | --tiny] [--runs N] [--only NAME[,NAME...]]
//                [--csv FILE] [--cache DIR] [--program PATH] [--seed N]
//
// Under callgrind (valgrind --tool=callgrind --instr-atstart=no) only
// the real sides are counted, each to its till answering where the case
// times that, and the counts are written per case, and per bucket of a
// case that has them, each under the row's name.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench.h"
#include "form/common/connection_and_errors.h"
#include "platform/devices/printers.h"
#include "platform/report/engine.h"
#include "platform/report/template.h"
#include "platform/rt/error.h"
#include "platform/ui/form.h"
#include "platform/ui/list_rows.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"
#include "shop_generator.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// With valgrind's header at hand these become client requests, which do next to nothing when the
// program runs outside valgrind, so one build serves timed and counted runs. A dump writes the
// counters under the given name and sets them back to zero, so successive dumps do not overlap.
#define TAVRIN_BENCH_COUNT_START() CALLGRIND_START_INSTRUMENTATION
#define TAVRIN_BENCH_COUNT_STOP() CALLGRIND_STOP_INSTRUMENTATION
#define TAVRIN_BENCH_COUNT_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
// Without the header the macros expand to nothing; the semicolon written after a use still leaves
// a complete statement, also behind the bare "if (counted)".
#define TAVRIN_BENCH_COUNT_START()
#define TAVRIN_BENCH_COUNT_STOP()
#define TAVRIN_BENCH_COUNT_DUMP(name)
#endif

namespace fs = std::filesystem;

namespace bench {

namespace {

// Held inside a function so that the list is built on first use: a CaseGroup constructed before
// main, in whatever order the source files initialise, finds it ready.
std::vector<std::pair<std::string, void (*)()>>& groups() {
    static std::vector<std::pair<std::string, void (*)()>> g;
    return g;
}

// Filled through add() while main calls the groups' functions, and run in that same order.
std::vector<Case>& cases() {
    static std::vector<Case> c;
    return c;
}

// Peak resident memory of this process since the last reset, in kB.
long peak_kb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The value follows the label after some blanks and ends in a unit; atol skips the blanks and
    // stops at the unit. Where no such line exists the peak is 0.
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Starts the peak over from the memory in use now.
void reset_peak() {
    // Linux takes a 5 written here as the request to set VmHWM back to the present resident size.
    // Without it the figure could not fall from one case to the next.
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

// Interpolates between the two nearest ranks. For 1, 2, 3, 10 and p = 0.5 the position is 1.5,
// giving 2.5; for p = 0.95 it is 2.85, giving 3 + 7 * 0.85 = 8.95. The vector is taken by value
// because sorting must not disturb the caller's run order, which the buckets rely on.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const std::size_t lo = std::size_t(std::floor(at)), hi = std::size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

// One line of the table, for a whole case or for one bucket of it. A negative answer figure means
// "not timed" and is printed blank; a ratio of 0 means there was no bare time to divide by.
struct Row {
    std::string name;
    double median = 0, p95 = 0, bare_median = 0, ratio = 0, peak_mb = 0;
    double answer_median = -1, answer_p95 = -1;  // till answers the next key (Case::till_answers)
    std::string note;  // "MISMATCH", "FAILED: ..."
};

// Collects what was recorded after the two counts were taken, from the program's faults and from
// failed gtest assertions made outside a test. An empty result means nothing new went wrong, so
// faults of earlier cases are not charged to this one.
std::string failures_since(std::size_t faults_before, int gtest_parts_before) {
    std::string what;
    auto& faults = ui::test_faults();
    for (std::size_t i = faults_before; i < faults.size(); ++i) what += faults[i] + "; ";
    const auto& adhoc = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
    for (int i = gtest_parts_before; i < adhoc.total_part_count(); ++i)
        if (adhoc.GetTestPartResult(i).failed()) what += std::string(adhoc.GetTestPartResult(i).summary()) + "; ";
    return what;
}

// The event loop let run until it has nothing left to do.
void idle() {
    // The bound of 100 passes keeps a handler that posts itself a new event from holding the
    // benchmark here forever. Normally the loop ends when a pass finds no event to process.
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) break;
    }
}

// The figures of some timed runs [from, to) of a case.
void fill_figures(Row& row, const std::vector<double>& real_ms, const std::vector<double>& bare_ms,
                  const std::vector<double>& answer_ms, std::size_t from, std::size_t to) {
    // Both ends are clamped to the vector's size, since the bare or answer times may be empty when
    // the case has no such side, or stop short after a failure.
    auto part = [from, to](const std::vector<double>& v) {
        return std::vector<double>(v.begin() + std::ptrdiff_t(std::min(from, v.size())),
                                   v.begin() + std::ptrdiff_t(std::min(to, v.size())));
    };
    row.median = percentile(part(real_ms), 0.5);
    row.p95 = percentile(part(real_ms), 0.95);
    row.bare_median = percentile(part(bare_ms), 0.5);
    row.ratio = row.bare_median > 0 ? row.median / row.bare_median : 0;
    const std::vector<double> answers = part(answer_ms);
    if (!answers.empty()) {
        row.answer_median = percentile(answers, 0.5);
        row.answer_p95 = percentile(answers, 0.95);
    }
}

// Turns the half-open range into a name counted from 1 with both ends included: from 0 to 10 gives
// "1-10". The callgrind dumps and the table rows share it so that they can be matched.
std::string bucket_name(const Case& c, std::size_t from, std::size_t to) {
    return c.name + " " + std::to_string(from + 1) + "-" + std::to_string(to);
}

// The case's row, then its buckets' rows (Case::bucket).
std::vector<Row> run_case(Case& c, Context& ctx, int default_runs) {
    Row row;
    row.name = c.name;
    // A tiny shop forces a single run without warm-up, whatever else was asked. Otherwise the
    // case's own count goes before the default, which is the --runs value when one was given.
    const int runs = ctx.tiny ? 1 : (c.runs > 0 ? c.runs : default_runs);
    const int warmup = ctx.tiny ? 0 : c.warmup;
    const std::size_t faults_before = ui::test_faults().size();
    const int parts_before = ::testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
    std::vector<double> real_ms, bare_ms, answer_ms;
    std::string failure;
    // Tells the code after the catch blocks whether teardown was already begun, so that it is not
    // started a second time.
    bool torn_down = false;
    // what earlier cases freed goes back, so their peak does not carry over
    // (the lists' slabs kept for a next list among it)
    ui::give_back_kept_slabs();
    // The order counts: the slabs must be freed before the heap can be trimmed, and the peak is
    // reset last so that it starts from the smaller size.
    malloc_trim(0);
    reset_peak();
    ctx.peak_kb = 0;
    try {
        ui::clear_shown_boxes();
        if (c.setup) c.setup(ctx);
        // The loop stops after the first pass that failed; the times gathered so far still go into
        // the row.
        for (int i = 0; i < warmup + runs && failure.empty(); ++i) {
            // Negative during warm-up: with two warm-up passes the runs are -2, -1 and then 0 for
            // the first one that is timed.
            ctx.run = i - warmup;
            std::string real_result, bare_result;
            // The two sides take turns going first: the one that goes second
            // finds the pages the first one read already in the cache.
            for (int turn = 0; turn < 2; ++turn) {
                // Side 0 is the real path, side 1 the bare SQL. An even pass runs 0 then 1, an odd
                // pass 1 then 0.
                const int side = i % 2 == 0 ? turn : 1 - turn;
                ctx.bare_side = side == 1;
                auto& fn = side == 0 ? c.real : c.bare;
                if (!fn) continue;
                if (c.before) c.before(ctx);
                ui::clear_shown_boxes();
                // A case may put its own time here while it runs; still negative afterwards, it
                // means the clock around the call is used.
                ctx.measured_ms = -1;
                const bool counted = side == 0 && i >= warmup;
                if (counted) TAVRIN_BENCH_COUNT_START();
                const auto t0 = std::chrono::steady_clock::now();
                std::string result = fn(ctx);
                const auto t1 = std::chrono::steady_clock::now();
                // The clock still runs from t0, so the answer time includes the handler itself and
                // not just the events it left behind.
                if (c.till_answers && side == 0) {
                    ui::run_idle();  // in the program: the event loop's steps after the handler
                    idle();
                    if (i >= warmup)
                        answer_ms.push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
                if (counted) {
                    TAVRIN_BENCH_COUNT_STOP();
                    // Number of counted passes finished. With a bucket of 10 the tenth pass dumps
                    // "1-10", the twentieth "11-20"; passes of an unfinished last bucket stay in
                    // the counters for the dump at the end of the case.
                    const std::size_t done = std::size_t(i - warmup + 1);
                    if (c.bucket > 0 && done % std::size_t(c.bucket) == 0) {
                        const std::string name = bucket_name(c, done - std::size_t(c.bucket), done);
                        TAVRIN_BENCH_COUNT_DUMP(name.c_str());
                    }
                }
                // Looked at before the case's after step, so that only boxes raised by the
                // measured call are held against it.
                if (!ui::shown_boxes().empty())
                    failure = "a box was shown: \"" + ui::shown_boxes().front().text + "\"";
                if (c.after) c.after(ctx);
                if (c.idle_between || c.till_answers) idle();
                const double ms = ctx.measured_ms >= 0 ? ctx.measured_ms
                                                       : std::chrono::duration<double, std::milli>(t1 - t0).count();
                if (i >= warmup) (side == 0 ? real_ms : bare_ms).push_back(ms);
                (side == 0 ? real_result : bare_result) = std::move(result);
            }
            const std::string f = failures_since(faults_before, parts_before);
            if (!f.empty()) failure = f;
            // Compared on the first pass alone, warm-up or not, and just when both sides returned
            // something. A mismatch marks the row but neither stops the case nor affects the exit
            // code.
            if (i == 0 && failure.empty() && !real_result.empty() && !bare_result.empty() &&
                real_result != bare_result) {
                row.note = "MISMATCH";
                std::fprintf(stderr, "%s: the real path gave \"%s\", the bare SQL \"%s\"\n", c.name.c_str(),
                             real_result.c_str(), bare_result.c_str());
            }
        }
        ctx.bare_side = false;
        // Set before the call: a teardown that throws would otherwise be run again below.
        torn_down = true;
        if (c.teardown) c.teardown(ctx);
        // Read before the scripts are cleared. Answers left over mean that an expected box or
        // window did not come up, and they would otherwise be given to the next case.
        const auto left = ui::pending_answers();
        const auto modals = ui::pending_modal_scripts();
        if (failure.empty() && (!left.empty() || !modals.empty())) failure = "scripted answers or windows left unused";
        ui::script_answers({});
        ui::clear_modal_scripts();
    } catch (const rt::Error& e) {
        failure = "error " + std::to_string(e.number) + ": " + e.description;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Picks up faults raised during teardown, after the last check in the loop.
    if (failure.empty()) failure = failures_since(faults_before, parts_before);
    if (!torn_down && c.teardown) {
        // a case that stopped half way still puts back what it changed
        ctx.bare_side = false;
        // An exception from this second chance is dropped, so the failure that stopped the case
        // remains the one reported.
        try {
            c.teardown(ctx);
        } catch (...) {
        }
        ui::script_answers({});
        ui::clear_modal_scripts();
    }
    if (!failure.empty()) {
        row.note = "FAILED: " + failure;
        std::fprintf(stderr, "%s FAILED: %s\n", c.name.c_str(), failure.c_str());
    }
    if (std::getenv("TAVRIN_BENCH_VERBOSE")) {
        std::fprintf(stderr, "%s real:", c.name.c_str());
        for (double v : real_ms) std::fprintf(stderr, " %.2f", v);
        std::fprintf(stderr, "\n%s bare:", c.name.c_str());
        for (double v : bare_ms) std::fprintf(stderr, " %.2f", v);
        if (!answer_ms.empty()) std::fprintf(stderr, "\n%s till answers:", c.name.c_str());
        for (double v : answer_ms) std::fprintf(stderr, " %.2f", v);
        std::fprintf(stderr, "\n");
    }
    TAVRIN_BENCH_COUNT_DUMP(c.name.c_str());  // what no bucket took
    fill_figures(row, real_ms, bare_ms, answer_ms, 0, real_ms.size());
    row.peak_mb = double(c.external_peak ? ctx.peak_kb : peak_kb()) / 1024.0;
    // The note stays on the first row and is not copied to the buckets, so a failed case is
    // counted once. With 25 runs and a bucket of 10 the rows are 1-10, 11-20 and 21-25, and they
    // repeat the case's peak because memory is not measured per bucket.
    std::vector<Row> rows{row};
    if (c.bucket > 0 && real_ms.size() > std::size_t(c.bucket)) {
        for (std::size_t from = 0; from < real_ms.size(); from += std::size_t(c.bucket)) {
            const std::size_t to = std::min(real_ms.size(), from + std::size_t(c.bucket));
            Row part;
            part.name = bucket_name(c, from, to);
            part.peak_mb = row.peak_mb;
            fill_figures(part, real_ms, bare_ms, answer_ms, from, to);
            rows.push_back(std::move(part));
        }
    }
    return rows;
}

std::string self_dir() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// A variable that is set but empty counts as unset; without either one the cache goes into the
// source tree.
std::string default_cache_dir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/tavrin-bench";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/tavrin-bench";
    return std::string(TAVRIN_SOURCE_DIR "/bench/.cache");
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

void add(Case c) { cases().push_back(std::move(c)); }

// Just notes the function. It is called later from main, when the application, the shop and the
// connection exist.
CaseGroup::CaseGroup(const char* name, void (*fn)()) { groups().emplace_back(name, fn); }

}  // namespace bench

// Exits with 2 for bad arguments, 1 when the shop or the connection could not be had or a case
// failed, and 0 otherwise.
int main(int argc, char** argv) {
    using namespace bench;
    bool quick = false, tiny = false;
    int runs = 0;
    std::uint64_t seed = 35;
    std::string only, csv = std::string(TAVRIN_SOURCE_DIR "/bench/results.csv"), cache = default_cache_dir();
    std::string program = self_dir() + "/../tavrin";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves the loop's index past it, so that the value is
        // not read as an option.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tavrin_bench: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--quick") quick = true;
        else if (a == "--tiny") tiny = true;
        else if (a == "--runs") runs = std::atoi(next().c_str());
        else if (a == "--only") only = next();
        else if (a == "--csv") csv = next();
        else if (a == "--cache") cache = next();
        else if (a == "--program") program = next();
        else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
        else {
            std::fprintf(stderr,
                         "usage: tavrin_bench [--quick | --tiny] [--runs N] [--only NAME[,NAME...]] [--csv FILE] "
                         "[--cache DIR] [--program PATH] [--seed N]\n");
            return 2;
        }
    }
    // Must come before QApplication, which picks its platform when constructed. The last argument
    // leaves a value already set by the user alone.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ui::set_test_mode(true);
    ui::set_test_fault_handler([](const std::string&) {});  // kept in test_faults(), reported per case
    install_error_reporter();

    const ShopSize size = tiny ? ShopSize::tiny() : quick ? ShopSize::quick() : ShopSize::full();
    std::printf("shop: %s (%d items, %d customers, %d suppliers, %d purchase lines, %d invoice lines, "
                "%d sales-return lines, %d purchase-return lines, %s to %s)\n",
                size.name.c_str(), size.items, size.customers, size.suppliers, size.purchase_lines,
                size.invoice_lines, size.sales_return_lines, size.purchase_return_lines,
                history_first_day(size).c_str(), history_last_day().c_str());
    std::fflush(stdout);
    std::unique_ptr<GeneratedShop> shop;
    try {
        shop = std::make_unique<GeneratedShop>(size, seed, cache);
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "tavrin_bench: the shop could not be made: %s\n", e.description.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrin_bench: the shop could not be made: %s\n", e.what());
        return 1;
    }
    malloc_trim(0);  // what the generator held goes back, so it counts in no case's peak
    if (shop->generated_now())
        std::printf("generated in %.1f s into %s\n", shop->generate_seconds(), shop->cached().c_str());
    else
        std::printf("cached: %s\n", shop->cached().c_str());
    std::fflush(stdout);

    // as the program's start does: templates in place, the connection open;
    // the shop's printer installed (in test mode a print job is recorded,
    // nothing reaches a printer)
    report::install_templates(TAVRIN_SOURCE_DIR "/report");
    devices::set_installed_printers(std::vector<devices::Printer>{{"POS-80", "driver", "file:/dev/null"}});
    ui::set_screen_size(1280, 1024);
    if (db_connect() != -1) {
        std::fprintf(stderr, "tavrin_bench: the data source did not open\n");
        return 1;
    }

    // The order in which source files registered their groups is not fixed by the language;
    // sorting by name gives the same sequence of cases from build to build.
    std::sort(groups().begin(), groups().end());
    for (auto& g : groups()) g.second();

    Context ctx{*shop, shop->size(), false, false, 0, false, "", 0, -1};
    ctx.quick = quick;
    ctx.tiny = tiny;
    ctx.program = program;
    const int default_runs = quick ? 15 : 30;

    // Empty pieces are skipped, so "a,,b" asks for two cases. Names must match exactly, and an
    // empty list runs everything.
    std::vector<std::string> wanted;
    {
        std::stringstream ss(only);
        std::string n;
        while (std::getline(ss, n, ','))
            if (!n.empty()) wanted.push_back(n);
    }
    std::vector<Row> rows;
    std::printf("\n%-22s %10s %10s %15s %8s %8s %14s %14s\n", "case", "median_ms", "p95_ms", "bare_median_ms",
                "ratio", "peak_mb", "answer_med_ms", "answer_p95_ms");
    std::fflush(stdout);
    for (Case& c : cases()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end()) continue;
        for (Row& r : run_case(c, ctx, runs > 0 ? runs : default_runs)) {
            const std::string answer_median = r.answer_median < 0 ? "" : fixed(r.answer_median, 3);
            const std::string answer_p95 = r.answer_p95 < 0 ? "" : fixed(r.answer_p95, 3);
            std::printf("%-22s %10.3f %10.3f %15.3f %8.2f %8.1f %14s %14s%s%s\n", r.name.c_str(), r.median, r.p95,
                        r.bare_median, r.ratio, r.peak_mb, answer_median.c_str(), answer_p95.c_str(),
                        r.note.empty() ? "" : "  ", r.note.c_str());
            std::fflush(stdout);
            rows.push_back(std::move(r));
        }
    }

    if (!csv.empty()) {
        std::ofstream out(csv);
        out << "case,median_ms,p95_ms,bare_median_ms,ratio,peak_mb,answer_median_ms,answer_p95_ms\n";
        for (const Row& r : rows)
            out << r.name << "," << fixed(r.median, 3) << "," << fixed(r.p95, 3) << "," << fixed(r.bare_median, 3)
                << "," << fixed(r.ratio, 2) << "," << fixed(r.peak_mb, 1) << ","
                << (r.answer_median < 0 ? "" : fixed(r.answer_median, 3)) << ","
                << (r.answer_p95 < 0 ? "" : fixed(r.answer_p95, 3)) << "\n";
        std::printf("\nwritten: %s\n", csv.c_str());
    }
    int failed = 0;
    // Matches the start of the note, so rows marked MISMATCH are left out.
    for (const Row& r : rows) failed += r.note.rfind("FAILED", 0) == 0;
    // the windows a failed case left open close while the shop is still
    // open (their unload reads it), then the shop closes
    ui::reset_forms();
    ui::clear_shown_boxes();
    ui::script_answers({});
    ui::clear_modal_scripts();
    // The connection is closed here because the shop's destructor, run when main returns, deletes
    // the directory holding the database.
    database::conn().close();
    if (failed) std::fprintf(stderr, "tavrin_bench: %d case(s) failed\n", failed);
    return failed ? 1 : 0;
}

#pragma once
// The benchmark runner's cases. A case is one registration: its name, what
// it does through the program's real code path (windows driven headless as
// the tests drive them), the bare SQL that gives the same result through
// the same data layer (platform/db), and optional untimed steps around
// them. The runner times both in the same run, alternating them, and prints
// median, p95, the bare median, their ratio, for the counter's keys the
// time until the till answers the next key, and the peak memory of the process while
// the case ran.
//
//   // bench/report_cases.cpp
//   #include "bench.h"
//   TAVRIN_BENCH_CASES(reports) {
//       bench::Case c;
//       c.name = "gross_profit";
//       c.setup = [](bench::Context& ctx) { ... };        // once, untimed
//       c.real = [](bench::Context& ctx) { ...; return total_text; };
//       c.bare = [](bench::Context& ctx) { ...; return total_text; };
//       bench::add(std::move(c));
//   }
//
// `real` and `bare` may return a text that stands for their result (a
// total, a row count); when both return one, the runner checks on the
// first run that they are equal and marks the case "MISMATCH" otherwise.
// The shop is open through the program's own connection conn() (DSN
// "tavrin" on a copy of the generated shop), the clock is the machine's,
// message boxes are scripted as in the tests (an unscripted box fails the
// case).
#include <functional>
#include <string>

#include "shop_generator.h"

namespace bench {

struct Context {
    GeneratedShop& shop;
    const ShopSize& size;
    bool quick = false;  // the tenth-size shop
    bool tiny = false;   // the smoke run: a few hundred rows, one run each
    int run = 0;            // the current run: 0, 1 ... (warm-up runs are negative)
    bool bare_side = false; // true while before/after run around the bare side
    std::string program; // the built program (build-bench/tavrin) for cases that start it
    long peak_kb = 0;    // see Case::external_peak; 0 at the start of each case
    // A side that times itself (the start stops its clock at the login
    // window, not at the child's exit) puts its time here; otherwise the
    // runner's clock around the call counts.
    double measured_ms = -1;
};

struct Case {
    std::string name;
    std::function<void(Context&)> setup;     // once before the runs, untimed
    std::function<void(Context&)> before;    // before each timed real or bare run, untimed
    std::function<std::string(Context&)> real;  // timed: through the program's code path
    std::function<std::string(Context&)> bare;  // timed: the bare SQL for the same result
    std::function<void(Context&)> after;     // after each timed real or bare run, untimed
    std::function<void(Context&)> teardown;  // once after the runs, untimed
    int runs = 0;        // timed runs of each side; 0: the runner's default
    int warmup = 1;      // untimed runs of each side first
    // After each timed side (and `after`) the event loop runs until nothing
    // waits in it any more, untimed, as the program is idle between two
    // customers: what a side left for idle time is done before the next one
    // starts, and is not counted in either.
    bool idle_between = false;
    // For the counter's keys (a lookup, a line added, a save): the real
    // side is also timed to the till answering the next key, its clock
    // running on through the event loop let run until idle right after it
    // (the layout and repaint of what changed; after a save also the
    // windows closed deleted and the one shown before active again, the
    // log's copy into the database file, the window made ahead for the next
    // sale): the "till answers" columns. Implies idle_between.
    bool till_answers = false;
    // For a case whose real side runs in another process (the program's
    // start): that side puts the child's peak into Context::peak_kb.
    bool external_peak = false;
    // For a case whose runs go on from each other (a cart a line longer at
    // every run): its figures also by `bucket` timed runs, each a row of its
    // own named "<case> <first>-<last>" (runs 1-50, 51-100 ...).
    int bucket = 0;
};

void add(Case c);

struct CaseGroup {
    CaseGroup(const char* name, void (*fn)());
};

}  // namespace bench

// Registers a group of cases: the body runs once at start-up and adds them.
// Groups run in the order of their names; cases in the order added. The
// report cases (group "reports") run before the counter's (group "till"),
// whose saves write today's invoices into the shop.
#define TAVRIN_BENCH_CASES(group)                                          \
    static void tavrin_bench_group_##group();                              \
    static ::bench::CaseGroup tavrin_bench_group_reg_##group(#group, &tavrin_bench_group_##group); \
    static void tavrin_bench_group_##group()

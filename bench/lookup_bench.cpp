// The reads the sale counter makes on a shop with 200,000 invoice lines,
// through the data layer and as the bare SQLite statement, in one run; the
// ratios are printed at the end (the layer should stay within 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "shop_generator.h"

namespace {

// main fills these three globals before the benchmarks run, and each benchmark body reads them
// without a check. Each read is timed twice, once through g_conn and once through g_bare, a
// read-only handle on the file g_shop names. RatioReporter collects the times as the runs finish,
// and main pairs them by name to print the ratios.
std::unique_ptr<bench::GeneratedShop> g_shop;
std::unique_ptr<db::Connection> g_conn;
sqlite3* g_bare = nullptr;

const char* kNewest = "select * from sale_invoice ORDER BY srno DESC";
const char* kItem = "select * from new_item where Item_code = ?";

// The bare statement: prepare, step to the first row, read every column.
void bare_first_row(const char* sql, const std::string* param) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(g_bare, sql, -1, &s, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's string must
    // outlive the statement, which is finalized before returning.
    if (param) sqlite3_bind_text(s, 1, param->c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
    }
    sqlite3_finalize(s);
}

void NewestRow_Layer(benchmark::State& state) {
    for (auto _ : state) {
        auto rs = g_conn->query(kNewest);
        benchmark::DoNotOptimize(rs["sales_invoice"].raw());
    }
}
void NewestRow_Bare(benchmark::State& state) {
    for (auto _ : state) bare_first_row(kNewest, nullptr);
}
void ItemLookup_Layer(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        // The modulo wraps the counter round the generated items: with 3 items the indexes run 0,
        // 1, 2, 0. Building the code is inside the timed loop here and in the bare twin, so both
        // sides pay for it.
        auto rs = g_conn->read(kItem, bench::GeneratedShop::item_code(n++ % g_shop->size().items));
        benchmark::DoNotOptimize(rs["New_item"].raw());
    }
}
void ItemLookup_Bare(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        std::string code = bench::GeneratedShop::item_code(n++ % g_shop->size().items);
        bare_first_row(kItem, &code);
    }
}

// main looks results up by these function names plus the _Layer and _Bare endings, so a renamed
// benchmark drops out of the ratios without a message.
BENCHMARK(NewestRow_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(NewestRow_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(ItemLookup_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(ItemLookup_Bare)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Times are in each benchmark's own unit, microseconds as registered above, which the "us" in
    // main's output relies on.
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregates such as mean and median are left out; with repetitions the last run's time
        // replaces the earlier ones.
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("generating a shop with 200,000 invoice lines...\n");
    g_shop = std::make_unique<bench::GeneratedShop>(bench::ShopSize{});
    g_conn = std::make_unique<db::Connection>();
    g_conn->open("DSN=tavrin");
    sqlite3_open_v2(g_shop->database().c_str(), &g_bare, SQLITE_OPEN_READONLY, nullptr);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nthrough the data layer / bare SQLite statement (target: within 3x)\n");
    for (const char* op : {"NewestRow", "ItemLookup"}) {
        auto layer = reporter.ns.find(std::string(op) + "_Layer"), bare = reporter.ns.find(std::string(op) + "_Bare");
        // A filter on the command line can leave out one half of a pair, and a zero bare time
        // can't be divided by. Otherwise 30 us over 12 us prints 2.50x and ok.
        if (layer == reporter.ns.end() || bare == reporter.ns.end() || bare->second <= 0) continue;
        double ratio = layer->second / bare->second;
        std::printf("  %-11s %8.1f us / %8.1f us = %5.2fx %s\n", op, layer->second, bare->second, ratio,
                    ratio <= 3.0 ? "ok" : "OVER 3x");
    }
    g_conn->close();
    sqlite3_close(g_bare);
    g_shop.reset();
    benchmark::Shutdown();
    return 0;
}

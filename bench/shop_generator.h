#pragma once
// A generated shop for the benchmarks: a database built from schema/ and
// filled, in bulk and in the order the program would have written them, with
// three years of a shop's history: items, customers, suppliers, purchases
// with their cost batches, invoices with their cost rows and the batches they
// consumed (oldest first), cash records, sales returns and purchase returns.
// Rows carry what the program's own postings write (the same columns, the
// numbers as numbers, dates "yyyy/mm/dd", times "hh:mm:ss").
//
// The shop is deterministic (a seed) and kept in a cache folder between
// runs, keyed by the sizes, the seed and a hash of schema/ and of this
// generator; every run works on a fresh copy, so the cache never changes.
#include <cstdint>
#include <string>

namespace bench {

struct ShopSize {
    std::string name;  // "full", "quick", "tiny"
    int items = 50000;
    int customers = 2000;
    int suppliers = 300;
    int purchase_lines = 100000;
    int invoice_lines = 1000000;
    int sales_return_lines = 20000;
    int purchase_return_lines = 5000;
    int days = 1096;  // three years, ending on the last day below

    static ShopSize full();
    static ShopSize quick();  // a tenth of the full shop
    static ShopSize tiny();   // a few hundred rows, for the smoke test
};

// The first and last day of the history, as stored ("yyyy/mm/dd").
std::string history_first_day(const ShopSize& size);
inline std::string history_last_day() { return "2026/12/11"; }

class GeneratedShop {
public:
    // Makes sure the cached shop exists (generating it when not), copies it
    // into a fresh folder under the temporary directory, registers that copy
    // as the data source "tavrin" in the folder's own odbc.ini and points
    // ODBCINI and TAVRIN_ROOT there. The folder is removed by the destructor.
    GeneratedShop(const ShopSize& size, std::uint64_t seed, const std::string& cache_dir);
    ~GeneratedShop();
    GeneratedShop(const GeneratedShop&) = delete;
    GeneratedShop& operator=(const GeneratedShop&) = delete;

    const std::string& database() const { return file_; }  // the working copy
    const std::string& root() const { return dir_; }        // TAVRIN_ROOT
    const std::string& cached() const { return cached_; }   // the cache file
    const ShopSize& size() const { return size_; }
    bool generated_now() const { return generated_now_; }
    double generate_seconds() const { return generate_seconds_; }

    // Codes as stored. Stock item n (0-based): "00101", "00102" ...;
    // customer n: "00001" ... ("00001" is the cash customer); supplier n.
    static std::string item_code(int n);
    static std::string customer_code(int n);
    static std::string supplier_code(int n);
    // Shop's Admin password in the generated shop.
    static const char* admin_password() { return "bench"; }

private:
    ShopSize size_;
    std::string dir_, file_, cached_;
    bool generated_now_ = false;
    double generate_seconds_ = 0;
};

// Builds the shop into `file` (which must not exist). Exposed for the cache.
void generate_shop(const ShopSize& size, std::uint64_t seed, const std::string& file);

// The cache key of a shop: its sizes, the seed and a hash of the schema
// files and of the generator's source.
std::string shop_cache_key(const ShopSize& size, std::uint64_t seed);

}  // namespace bench

#pragma once
// A generated shop for the benchmarks: a database built from schema/ and
// filled with items, customers and invoice lines in bulk, registered as the
// data source "tavrin" in its own odbc.ini. Sizes are parameters, so a
// bigger shop is one more set of numbers.
#include <cstdint>
#include <string>

namespace bench {

struct ShopSize {
    int items = 5000;
    int customers = 500;
    int invoice_lines = 200000;
    int lines_per_invoice = 4;
};

class GeneratedShop {
public:
    // Builds the shop in a fresh folder under the temporary directory and
    // points ODBCINI at its data source. Removed again by the destructor.
    explicit GeneratedShop(const ShopSize& size);
    ~GeneratedShop();
    GeneratedShop(const GeneratedShop&) = delete;
    GeneratedShop& operator=(const GeneratedShop&) = delete;

    const std::string& database() const { return file_; }
    const ShopSize& size() const { return size_; }
    // The code of the n-th item (0-based), as stored: "00042".
    static std::string item_code(int n);

private:
    ShopSize size_;
    std::string dir_, file_;
};

}  // namespace bench

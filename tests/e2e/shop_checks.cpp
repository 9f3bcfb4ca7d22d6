#include "e2e/shop_checks.h"

namespace shop_checks {

Problems check_stock(const std::string&) { return {}; }
Problems check_documents(const std::string&) { return {}; }

Problems check_database(const std::string& db_file) {
    Problems p = check_stock(db_file);
    for (std::string& s : check_documents(db_file)) p.push_back(std::move(s));
    return p;
}

Problems check_period(const std::string&, const PeriodShown&) { return {}; }
Problems check_gross_profit(const std::string&, const GrossProfitShown&) { return {}; }
Problems check_backup(const std::string&, const std::string&, const std::set<std::string>&) { return {}; }
Problems check_receipt(const std::string&, const report::PrintJob&, const std::string&) { return {}; }

std::string join(const Problems& problems) {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

}  // namespace shop_checks

// Links with the domain library and the layers it names only (the data
// layer, the run time, Qt Core): no window, no window layer. Building this
// program is the check: it takes something of every module of the domain,
// so that a module reaching up into a window or the window layer (a
// message box, a form, the end of the program) leaves a symbol no library
// here defines. Running it computes a sale from its lines with no
// database.
#include <cstdio>

#include "form/domain/amounts.h"
#include "form/domain/cost_letters.h"
#include "form/domain/database.h"
#include "form/domain/doc_number.h"
#include "form/domain/document_figures.h"
#include "form/domain/item_movements.h"
#include "form/domain/master_posting.h"
#include "form/domain/named_rows.h"
#include "form/domain/posting.h"
#include "form/domain/refusal.h"
#include "form/domain/rights.h"
#include "form/domain/sale_posting.h"
#include "form/domain/sales_return.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "form/domain/stock_item.h"
#include "form/domain/stock_snapshot.h"
#include "form/domain/till.h"

namespace {
// The till's lock, never taken here: its code must link all the same.
bool claim_till(const std::string& folder) { return till::TillClaim(folder, "t").held(); }
}  // namespace

int main(int argc, char**) {
    // one function of each module, kept so that the linker must resolve it
    using Purchase = std::string (*)(db::Connection&, const posting::PurchaseHeader&,
                                     const std::vector<posting::PurchaseLine>&);
    using Return = std::string (*)(db::Connection&, const posting::ReturnHeader&,
                                   const std::vector<posting::ReturnLine>&);
    using Lenient = rt::Currency (*)(const std::string&);
    const void* const every_module[] = {
        reinterpret_cast<const void*>(static_cast<Lenient>(&amounts::lenient)),
        reinterpret_cast<const void*>(&database::conn),
        reinterpret_cast<const void*>(&cost_letters::purchase_code),
        reinterpret_cast<const void*>(&doc_number::take),
        reinterpret_cast<const void*>(&document_figures::net_differs),
        reinterpret_cast<const void*>(&item_movements::item_movements),
        reinterpret_cast<const void*>(&master_posting::save_items),
        reinterpret_cast<const void*>(&named_rows::require_items),
        reinterpret_cast<const void*>(static_cast<Purchase>(&posting::post_purchase)),
        reinterpret_cast<const void*>(static_cast<Return>(&posting::post_purchase_return)),
        reinterpret_cast<const void*>(&refusal::missing_row),
        reinterpret_cast<const void*>(&rights::nobody_has_rights),
        reinterpret_cast<const void*>(&sale_posting::post_cash_sale),
        reinterpret_cast<const void*>(&sales_return::post),
        reinterpret_cast<const void*>(&session::current),
        reinterpret_cast<const void*>(&shop::current_shop),
        reinterpret_cast<const void*>(&stock_item::is_stock_code),
        reinterpret_cast<const void*>(&stock_snapshot::stock_snapshot),
        reinterpret_cast<const void*>(&claim_till),
    };
    if (argc > 1) std::printf("%p\n", every_module[argc % std::size(every_module)]);
    const auto f = sale_posting::sale_figures({{"101", "2", "12.50", "", ""}}, rt::Currency::parse("1"),
                                              shop::TaxRule{rt::Currency(10), true});
    if (!f || f->net != rt::Currency::parse("26.5")) return 1;
    std::puts("sold");
    return 0;
}

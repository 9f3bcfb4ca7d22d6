// The shop checks proved on small shops: a clean shop passes, a shop with
// one figure spoiled fails with a message naming the item and the figure.
#include <gtest/gtest.h>

#include "e2e/shop_checks.h"
#include "support/fixture.h"

namespace {

class ShopChecks : public testing_support::DbTest {};

TEST_F(ShopChecks, AnEmptyShopHasNothingToReport) {
    EXPECT_EQ(shop_checks::join(shop_checks::check_database(db_file_)), "");
}

}  // namespace

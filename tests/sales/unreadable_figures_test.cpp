// The postings over stored figures another tool or a hand edit left them:
// empty (NULL), lettered ("abc", "12abc"). A posting reads the rows it
// changes as a posting does (an empty quantity or cost is nothing held at
// no cost), goes on where a figure it cannot read is not needed, and
// refuses in words naming the item and the figure where it is; no raw
// error ("Invalid use of Null", "Type mismatch") escapes, and nothing is
// read as a part of its text ("12abc" is not 12).
#include "form/domain/refusal.h"
#include "return_shop.h"

using namespace testing_support;

namespace {

using return_shop::cur;

class UnreadableFigures : public return_shop::ReturnShop {
protected:
    // What a posting said: "" when it saved, else the words of its refusal,
    // or of the error it raised ("Error 94: Invalid use of Null").
    template <class F>
    static std::string outcome(F&& post) {
        try {
            post();
            return "";
        } catch (const refusal::SaveRefused& r) {
            return r.description;
        } catch (const rt::Error& e) {
            return "Error " + std::to_string(e.number) + ": " + e.description;
        }
    }
    // A stock item of its own for a case, delivered in two batches: P<code>a
    // 4 @ 10.00 (the older), P<code>b 6 @ 12.00.
    void two_batches(const std::string& code) {
        stock_item(code, "Item " + code, "25", "0");
        buy("P" + code + "a", code, "4", "10");
        buy("P" + code + "b", code, "6", "12");
    }
};

// A sale draws on the oldest batch first: an empty cost there is drawn at
// 0, as the postings read it (and the books' check with them); a batch it
// needs and cannot read refuses the sale by its purchase, item and figure;
// one the sale does not reach is not read.
TEST_F(UnreadableFigures, ASaleDrawsOnWhatItCanReadAndNamesTheBatchItCannot) {
    struct Case {
        const char* code;
        const char* damage;  // on the item's batches: ?a the older, ?b the newer
        const char* qty;     // sold
        const char* said;    // "" saved
        const char* cost;    // what the sale's cost row booked
        const char* in_hand;
    };
    const Case cases[] = {
        {"201", "UPDATE stock_replas SET pur_cost = NULL WHERE puchase_code = 'P201a'", "3", "", "0", "7"},
        {"202", "UPDATE stock_replas SET pur_cost = NULL WHERE puchase_code = 'P202a'", "5", "", "12", "5"},
        {"203", "UPDATE stock_replas SET pur_cost = 'abc' WHERE puchase_code = 'P203a'", "3",
         "The cost of purchase P203a's batch of item 203 cannot be read", "", "10"},
        {"204", "UPDATE stock_replas SET pur_cost = '12abc' WHERE puchase_code = 'P204a'", "3",
         "The cost of purchase P204a's batch of item 204 cannot be read", "", "10"},
        {"205", "UPDATE stock_replas SET pur_qty = '2abc' WHERE puchase_code = 'P205a'", "3",
         "The quantity left in purchase P205a's batch of item 205 cannot be read", "", "10"},
        // the newer batch is not reached by 3 units, and is by 5
        {"206", "UPDATE stock_replas SET pur_cost = 'abc' WHERE puchase_code = 'P206b'", "3", "", "30", "7"},
        {"207", "UPDATE stock_replas SET pur_cost = 'abc' WHERE puchase_code = 'P207b'", "5",
         "The cost of purchase P207b's batch of item 207 cannot be read", "", "10"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        two_batches(k.code);
        write_unchecked(k.damage);
        std::string invoice;
        EXPECT_EQ(outcome([&] { invoice = sell(k.code, k.qty); }), k.said);
        EXPECT_EQ(in_hand(k.code), k.in_hand);
        if (*k.said) {
            EXPECT_EQ(value(std::string("SELECT count(*) FROM sale_invoice WHERE item = '") + k.code + "'"), "0");
            continue;
        }
        EXPECT_EQ(sale_cost(invoice), cur(k.cost));
    }
}

// A return reads what was sold and what came back as the return prices the
// invoice: an invoice line whose quantity is no figure ("12abc") and an
// earlier return whose quantity is empty or no figure leave what may still
// come back unknown, and are refused by invoice and item, in the window's
// figures as in the posting; an empty stock in hand is nothing held, which
// the returned units replace, and a stock that is no figure is not moved.
TEST_F(UnreadableFigures, AReturnReadsWhatWasSoldAndReturnedOneWay) {
    struct Case {
        const char* code;
        const char* damage;  // $ stands for the invoice's number
        bool returnable;     // of what was sold and returned: the window's figures say it too
        const char* said;    // "" saved
        const char* in_hand;
    };
    const Case cases[] = {
        {"301", "UPDATE sale_invoice SET sale_qty = '12abc' WHERE sales_invoice = '$'", true,
         "Invoice $ holds a quantity that is no figure the shop can use: its goods cannot be priced for a return",
         "5"},
        {"302",
         "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) VALUES ('00090', '302', '$', "
         "'abc')",
         true,
         "A return of item 302 from invoice $ holds a quantity that is no figure the shop can use: what is left to "
         "return of it cannot be told",
         "5"},
        {"303",
         "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) VALUES ('00091', '303', '$', "
         "NULL)",
         true,
         "A return of item 303 from invoice $ holds a quantity that is no figure the shop can use: what is left to "
         "return of it cannot be told",
         "5"},
        {"304", "UPDATE stock1 SET Qty = NULL WHERE Item_code = '304'", false, "", "2"},
        {"305", "UPDATE stock1 SET Qty = 'abc' WHERE Item_code = '305'", false,
         "The stock figure of item 305 cannot be read", "abc"},
        {"306", "UPDATE stock1 SET Qty = '12abc' WHERE Item_code = '306'", false,
         "The stock figure of item 306 cannot be read", "12abc"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        two_batches(k.code);
        const std::string invoice = sell(k.code, "5");
        auto with_invoice = [&](std::string t) {
            for (auto at = t.find('$'); at != std::string::npos; at = t.find('$')) t.replace(at, 1, invoice);
            return t;
        };
        write_unchecked(with_invoice(k.damage));
        const std::string said = with_invoice(k.said);
        // what the return window shows of the line (it shows 5 otherwise)
        if (k.returnable) {
            EXPECT_EQ(outcome([&] { sales_return::returnable_qty(database::conn(), k.code, invoice); }), said);
        }
        EXPECT_EQ(outcome([&] { give_back(invoice, k.code, "2"); }), said);
        EXPECT_EQ(in_hand(k.code), k.in_hand);
        EXPECT_EQ(value(std::string("SELECT count(*) FROM seles_return WHERE rtn_qty = 2 AND item_code = '") + k.code +
                        "'"),
                  *k.said ? "0" : "1");
    }
}

// A return costs its units and sends them home by quantities of other rows
// than its own line's: what the purchase of a batch delivered and sent back
// (its room) and what the invoice's earlier returns of other items took
// back (the cost row's shares). One of them that is no figure ("1abc")
// refuses the return by its row and item, where it was read as 0: a unit
// went home past what its purchase had left, or the cost row was shared
// as if nothing had come back.
TEST_F(UnreadableFigures, AReturnRefusesTheQuantitiesItReckonsByThatCannotBeRead) {
    struct Case {
        const char* code;    // sold 5 (4 from ?a at 10.00, 1 from ?b at 12.00), 2 of them back
        const char* other;   // a second line of the invoice, 2 sold, or ""
        const char* damage;  // $ stands for the invoice's number
        const char* said;
    };
    const Case cases[] = {
        {"801", "",
         "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, suppli_code) VALUES "
         "('00090', '801', 'P801a', '1abc', '00001')",
         "A return of item 801 to the supplier of purchase P801a holds a quantity that cannot be read"},
        {"802", "", "UPDATE purchase SET pur_qty = '4abc' WHERE purchse_code = 'P802a'",
         "The quantity of item 802 on purchase P802a cannot be read"},
        {"803", "804",
         "INSERT INTO seles_return (seles_return_code, item_code, Sold_code, rtn_qty) VALUES ('00090', '804', '$', "
         "'1abc')",
         "A return of item 804 from invoice $ holds a quantity that cannot be read: its goods cannot be costed for a "
         "return"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        two_batches(k.code);
        std::vector<sale_posting::SaleLine> lines{{k.code, "5", "25", "", ""}};
        if (*k.other) {
            two_batches(k.other);
            lines.push_back({k.other, "2", "25", "", ""});
        }
        const std::string invoice = sell(lines);
        auto with_invoice = [&](std::string t) {
            for (auto at = t.find('$'); at != std::string::npos; at = t.find('$')) t.replace(at, 1, invoice);
            return t;
        };
        const std::string held = value(std::string("SELECT group_concat(pur_qty, '|') FROM stock_replas WHERE "
                                                    "item_code = '") + k.code + "'");
        write_unchecked(with_invoice(k.damage));
        EXPECT_EQ(outcome([&] { give_back(invoice, k.code, "2"); }), with_invoice(k.said));
        EXPECT_EQ(in_hand(k.code), "5");
        EXPECT_EQ(value(std::string("SELECT group_concat(pur_qty, '|') FROM stock_replas WHERE item_code = '") +
                        k.code + "'"),
                  held);
    }
}

// A return to the supplier reads the batches of the purchase it sends back
// to and what went back of it before: an empty batch quantity holds
// nothing; a quantity that is no figure is named.
TEST_F(UnreadableFigures, APurchaseReturnNamesTheBatchItCannotRead) {
    struct Case {
        const char* code;
        const char* damage;
        const char* said;
    };
    const Case cases[] = {
        {"401", "UPDATE stock_replas SET pur_qty = NULL WHERE puchase_code = 'P401a'", "Puchased Qty ='0'"},
        {"402", "UPDATE stock_replas SET pur_qty = 'abc' WHERE puchase_code = 'P402a'",
         "The quantity left in purchase P402a's batch of item 402 cannot be read"},
        {"403",
         "INSERT INTO puchase_return (puchase_return_code, itemcode, pur_supply, rtn_qty, suppli_code) VALUES "
         "('00090', '403', 'P403a', '1abc', '00001')",
         "A return of item 403 to the supplier of purchase P403a holds a quantity that cannot be read"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        two_batches(k.code);
        write_unchecked(k.damage);
        EXPECT_EQ(outcome([&] { to_supplier(std::string("P") + k.code + "a", k.code, "1", "10"); }), k.said);
        EXPECT_EQ(value(std::string("SELECT count(*) FROM puchase_return WHERE puchase_return_code <> '00090' AND "
                                    "itemcode = '") + k.code + "'"),
                  "0");
    }
}

}  // namespace

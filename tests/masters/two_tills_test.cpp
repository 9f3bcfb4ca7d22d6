// Two tills on one shop with the item, customer and supplier entry windows:
// this program's window on conn(), the other till a second connection saving
// what its window saves (the same posting). The code a window shows is the
// code saved, or the save names the row and its code in one message; the
// code proposed next is free in the shop and in the window's pending list.
#include "form/domain/master_posting.h"
#include "form/core/frmmen.h"
#include "form/masters/frmSupplier.h"
#include "form/masters/frmcustem.h"
#include "form/masters/frmnew_item.h"
#include "platform/rt/text.h"
#include "masters_support.h"
#include "standins.h"

using namespace testing_support;
using Strings = std::vector<std::string>;

namespace {

// Another program on the same shop: its own connection to the data source.
struct OtherTill {
    db::Connection c;
    OtherTill() { c.open("DSN=" + database::dsn_name); }
};

// One entry window as the user drives it.
struct Window {
    const char* label;
    doc_number::Kind kind;
    const char* stored;  // "code|name" of the rows stored since the fixture's, oldest first
    std::function<ui::Form&()> open;
    std::function<void(const std::string& name)> enter_row;
    std::function<std::string()> shown;   // the code proposed in the code box
    std::function<Strings()> pending;     // the pending list's codes
    std::function<Strings()> listed;      // the stored list's codes
    std::function<ui::CommandButton&()> save;
    std::function<void()> refocus;        // the user clicks back into the name box
};

Strings trimmed_texts(ui::ListView& lv) {
    Strings out;
    for (int i = 1; i <= lv.Count(); ++i) out.push_back(rt::trim(lv.Item(i).Text()));
    return out;
}

void enter_party(ui::Form& f, ui::TextBox& name, const std::string& n) {
    type(name, n);
    enter(f);  // to the address
    enter(f);  // to the city
    enter(f);  // to the telephone
    enter(f);  // the row is taken
}

Window items() {
    return {"items",
            doc_number::Kind::StockItem,
            "SELECT Item_code || '|' || New_item FROM new_item1 WHERE New_item NOT LIKE 'Old %' ORDER BY srno",
            []() -> ui::Form& {
                frmnew_item().Show();
                settle();
                return frmnew_item();
            },
            [](const std::string& name) {
                auto& f = frmnew_item();
                type(f.txtnew_item, name);
                enter(f);
                type(f.txtrol_qty, "1");
                enter(f);
                type(f.txtro_qty, "2");
                enter(f);
                type(f.txtcost_rate, "3");
                enter(f);
                type(f.txtsell_rate, "4");
                enter(f);
            },
            [] { return frmnew_item().txtitem_code.Text(); },
            [] { return trimmed_texts(frmnew_item().lvnew_item); },
            [] { return trimmed_texts(frmnew_item().lvitem); },
            []() -> ui::CommandButton& { return frmnew_item().cmdsave; },
            [] {
                focus(frmnew_item().txtrol_qty);
                focus(frmnew_item().txtnew_item);
            }};
}

Window customers() {
    return {"customers",
            doc_number::Kind::Customer,
            "SELECT custem_code || '|' || newcustem FROM new_custem1 WHERE newcustem NOT LIKE 'Old %' ORDER BY srno",
            []() -> ui::Form& {
                frmcustem().Show();
                settle();
                return frmcustem();
            },
            [](const std::string& name) { enter_party(frmcustem(), frmcustem().txtnew_customer, name); },
            [] { return frmcustem().txtcus_code.Text(); },
            [] { return trimmed_texts(frmcustem().lvnew_cus); },
            [] { return trimmed_texts(frmcustem().lvcustem); },
            []() -> ui::CommandButton& { return frmcustem().cmdsave; },
            [] {
                focus(frmcustem().txtaddress);
                focus(frmcustem().txtnew_customer);
            }};
}

Window suppliers() {
    return {"suppliers",
            doc_number::Kind::Supplier,
            "SELECT supplier_code || '|' || supplier_name FROM supplier1 WHERE supplier_name NOT LIKE 'Old %' ORDER BY srno",
            []() -> ui::Form& {
                frmSupplier().Show();
                settle();
                return frmSupplier();
            },
            [](const std::string& name) { enter_party(frmSupplier(), frmSupplier().txtnew_Supplier, name); },
            [] { return frmSupplier().txtsup_code.Text(); },
            [] { return trimmed_texts(frmSupplier().lvnew_Supplier); },
            [] { return trimmed_texts(frmSupplier().lvSupplier); },
            []() -> ui::CommandButton& { return frmSupplier().cmdsave; },
            [] {
                focus(frmSupplier().txtaddress);
                focus(frmSupplier().txtnew_Supplier);
            }};
}

class TwoTills : public masters_test::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        register_hand_back_standins();
        rights("Admin", "3 - Save");
        login();
        starts("00101", "00001");
        // the newest stored codes: item 00105, customer and supplier 00008
        add_item("00105", "Old item");
        database::conn().exec(
            "INSERT INTO new_custem1 (srno1, custem_code, newcustem) VALUES ('8', '00008', 'Old customer')");
        database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('00008', 'Old supplier')");
    }

    // What the other till's window saves: one row per name, under the codes
    // its own window showed. Returns the codes saved.
    static Strings other_saves(OtherTill& b, doc_number::Kind kind, const Strings& codes, const Strings& names) {
        const master_posting::SaveStamp stamp{"Admin", "2026/12/14", "10:00:00"};
        std::vector<master_posting::Saved> saved;
        if (kind == doc_number::Kind::StockItem) {
            std::vector<master_posting::NewItem> rows;
            for (std::size_t i = 0; i < codes.size(); ++i) rows.push_back({codes[i], names[i], "0", "0", "1.00", "2.00"});
            saved = master_posting::save_items(b.c, rows, stamp);
        } else {
            std::vector<master_posting::NewParty> rows;
            for (std::size_t i = 0; i < codes.size(); ++i) rows.push_back({codes[i], names[i], "", "", ""});
            saved = master_posting::save_parties(b.c, kind, rows, stamp);
        }
        Strings out;
        for (const auto& s : saved) out.push_back(s.code);
        return out;
    }
    // What the other till's window proposes now.
    static std::string other_proposes(OtherTill& b, doc_number::Kind kind) {
        return master_posting::proposal(b.c, kind, {});
    }

    static std::string plus(const std::string& code, int n) {
        std::string c = code;
        for (int i = 0; i < n; ++i) c = doc_number::advance(c);
        return c;
    }
    Strings stored(const Window& w) { return column(w.stored); }
};

// Both tills show the same code and save a row under it; this window saves
// second. Its row is stored under the next free code, and the save says so.
TEST_F(TwoTills, TheSecondSaveNamesTheRowAndItsCodeAndTheNextProposalIsFree) {
    for (const Window& w : {items(), customers(), suppliers()}) {
        OtherTill b;
        ui::Form& f = w.open();
        const std::string p = w.shown();
        ASSERT_EQ(other_proposes(b, w.kind), p) << w.label;

        w.enter_row("Till A row");
        EXPECT_EQ(w.pending(), Strings{p}) << w.label;
        EXPECT_EQ(other_saves(b, w.kind, {p}, {"Till B row"}), Strings{p}) << w.label;

        boxes().clear();
        click(w.save());
        ASSERT_EQ(boxes().size(), 1u) << w.label;
        EXPECT_EQ(boxes()[0].text, "Till A row saved as " + std::string(doc_number::kind_name(w.kind)) + " " +
                                       plus(p, 1) + ": " + p + " was taken at another till");
        EXPECT_EQ(boxes()[0].title, "Saved");
        EXPECT_EQ(stored(w), (Strings{p + "|Till B row", plus(p, 1) + "|Till A row"})) << w.label;
        // the window lists the codes stored; both tills propose the next free one
        EXPECT_EQ(w.listed().back(), plus(p, 1)) << w.label;
        EXPECT_EQ(w.shown(), plus(p, 2)) << w.label;
        EXPECT_EQ(other_proposes(b, w.kind), plus(p, 2)) << w.label;
        f.Unload();
        settle();
    }
}

// This window saves first and keeps its code without a word; the other
// till's save moves its row on and names it. The code this window shows
// next is read again when the user comes back to it.
TEST_F(TwoTills, TheFirstSaveKeepsItsCodeAndTheWindowProposesAgainWhenComeBackTo) {
    for (const Window& w : {items(), customers(), suppliers()}) {
        OtherTill b;
        ui::Form& f = w.open();
        const std::string p = w.shown();
        w.enter_row("Till A row");
        boxes().clear();
        click(w.save());
        EXPECT_TRUE(boxes().empty()) << w.label;
        EXPECT_EQ(w.shown(), plus(p, 1)) << w.label;

        const master_posting::SaveStamp stamp{"Admin", "2026/12/14", "10:00:00"};
        std::vector<master_posting::Saved> saved;
        if (w.kind == doc_number::Kind::StockItem)
            saved = master_posting::save_items(b.c, {{p, "Till B row", "0", "0", "1.00", "2.00"}}, stamp);
        else
            saved = master_posting::save_parties(b.c, w.kind, {{p, "Till B row", "", "", ""}}, stamp);
        EXPECT_EQ(master_posting::moved_codes(w.kind, saved), "Till B row saved as " +
                                                                  std::string(doc_number::kind_name(w.kind)) + " " +
                                                                  plus(p, 1) + ": " + p + " was taken at another till")
            << w.label;
        EXPECT_EQ(stored(w), (Strings{p + "|Till A row", plus(p, 1) + "|Till B row"})) << w.label;

        EXPECT_EQ(w.shown(), plus(p, 1)) << w.label << ": nothing read yet";
        w.refocus();
        EXPECT_EQ(w.shown(), plus(p, 2)) << w.label;
        f.Unload();
        settle();
    }
}

// A batch of three against two codes the other till took: one message names
// both rows moved, the third keeps its code, no row takes a code another row
// of the batch carries.
TEST_F(TwoTills, OneMessageNamesEveryRowOfTheBatchSavedUnderAnotherCode) {
    for (const Window& w : {items(), customers(), suppliers()}) {
        OtherTill b;
        ui::Form& f = w.open();
        const std::string p = w.shown();
        for (const char* name : {"First", "Second", "Third"}) w.enter_row(name);
        EXPECT_EQ(w.pending(), (Strings{p, plus(p, 1), plus(p, 2)})) << w.label;
        other_saves(b, w.kind, {p, plus(p, 1)}, {"B1", "B2"});

        boxes().clear();
        click(w.save());
        const std::string kind = doc_number::kind_name(w.kind);
        ASSERT_EQ(boxes().size(), 1u) << w.label;
        EXPECT_EQ(boxes()[0].text, "First saved as " + kind + " " + plus(p, 3) + ": " + p +
                                       " was taken at another till\nSecond saved as " + kind + " " + plus(p, 4) +
                                       ": " + plus(p, 1) + " was taken at another till");
        EXPECT_EQ(stored(w), (Strings{p + "|B1", plus(p, 1) + "|B2", plus(p, 3) + "|First",
                                                  plus(p, 4) + "|Second", plus(p, 2) + "|Third"}))
            << w.label;
        EXPECT_EQ(w.shown(), plus(p, 5)) << w.label;
        EXPECT_EQ(other_proposes(b, w.kind), plus(p, 5)) << w.label;
        f.Unload();
        settle();
    }
}

// Rows pending here are not in the shop yet: a proposal read again when the
// user comes back never gives a code this list already carries, also while a
// pending row is being edited (the proposal parked meanwhile).
TEST_F(TwoTills, AProposalReadAgainSkipsTheCodesPendingInTheWindow) {
    for (const Window& w : {items(), customers(), suppliers()}) {
        OtherTill b;
        ui::Form& f = w.open();
        const std::string p = w.shown();
        w.enter_row("First");
        w.enter_row("Second");
        EXPECT_EQ(w.shown(), plus(p, 2)) << w.label;
        // the other till saves its first row under the code it proposes (this
        // window's first pending code); the shop's next code is now p + 1,
        // which this window holds pending
        other_saves(b, w.kind, {other_proposes(b, w.kind)}, {"B1"});
        w.refocus();
        EXPECT_EQ(w.shown(), plus(p, 2)) << w.label;
        other_saves(b, w.kind, {other_proposes(b, w.kind)}, {"B2"});  // p + 1
        other_saves(b, w.kind, {other_proposes(b, w.kind)}, {"B3"});  // p + 2
        w.refocus();
        EXPECT_EQ(w.shown(), plus(p, 3)) << w.label;
        w.enter_row("Third");
        EXPECT_EQ(w.pending(), (Strings{p, plus(p, 1), plus(p, 3)})) << w.label;
        EXPECT_EQ(w.shown(), plus(p, 4)) << w.label;
        f.Unload();
        settle();
    }
}

// Coming back from a search (the window activated again) reads the proposal
// again: another till saved while the search was open.
TEST_F(TwoTills, EachWindowProposesAgainWhenActivated) {
    struct Case {
        Window w;
        const char* search_button;
        const char* search_window;
    };
    for (const Case& c : {Case{items(), "cmditem_seach", "frmitem_search"},
                          Case{customers(), "cmdCustomer_seach", "frmCustomer_Search"},
                          Case{suppliers(), "cmdSupplier_seach", "frmsupply_search"}}) {
        OtherTill b;
        ui::Form& f = c.w.open();
        const std::string p = c.w.shown();
        when_modal(c.search_window, [&](ui::Form& search) {
            other_saves(b, c.w.kind, {p}, {"B1"});
            click(*search.control("cmdexit"));
        });
        click(*f.control(c.search_button));
        EXPECT_EQ(c.w.shown(), plus(p, 1)) << c.w.label;
        f.Unload();
        settle();
    }
}

// The window's clock reads the proposal again once another till has saved:
// the code shown moves on at the next tick (not before), and a tick with no
// save elsewhere leaves it; this till saving itself needs no tick.
TEST_F(TwoTills, TheClockShowsTheNextFreeCodeOnceAnotherTillSaved) {
    struct Case {
        Window w;
        const char* clock;
    };
    for (const Case& c : {Case{items(), "time1"}, Case{customers(), "tt1"}, Case{suppliers(), "tt"}}) {
        OtherTill b;
        ui::Form& f = c.w.open();
        const std::string p = c.w.shown();
        ASSERT_TRUE(tick(f, c.clock)) << c.w.label;
        EXPECT_EQ(c.w.shown(), p) << c.w.label;
        other_saves(b, c.w.kind, {p}, {"B1"});
        EXPECT_EQ(c.w.shown(), p) << c.w.label << ": nothing read yet";
        tick(f, c.clock);
        EXPECT_EQ(c.w.shown(), plus(p, 1)) << c.w.label;
        tick(f, c.clock);
        EXPECT_EQ(c.w.shown(), plus(p, 1)) << c.w.label;
        // while a row is pending here, the code after it
        c.w.enter_row("A1");
        other_saves(b, c.w.kind, {plus(p, 2)}, {"B2"});
        tick(f, c.clock);
        EXPECT_EQ(c.w.pending(), Strings{plus(p, 1)}) << c.w.label;
        EXPECT_EQ(c.w.shown(), plus(p, 3)) << c.w.label;
        EXPECT_TRUE(boxes().empty()) << last_box_text();
        f.Unload();
        settle();
    }
}

// Codes outgrow their width without a zero too many: 99999 is followed by
// 100000 in the window, in the pending list and in a save moved on.
TEST_F(TwoTills, CodesOutgrowTheirWidthBare) {
    add_item("99999", "Last five-digit item");
    database::conn().exec("INSERT INTO supplier1 (supplier_code, supplier_name) VALUES ('99998', 'Nearly last')");
    OtherTill b;
    const Window items_window = items();
    items_window.open();
    EXPECT_EQ(items_window.shown(), "100000");
    items_window.enter_row("Big");
    EXPECT_EQ(items_window.shown(), "100001");
    frmnew_item().Unload();
    settle();

    const Window w = suppliers();
    w.open();
    EXPECT_EQ(w.shown(), "99999");
    w.enter_row("Till A row");
    EXPECT_EQ(w.shown(), "100000");
    other_saves(b, doc_number::Kind::Supplier, {"99999"}, {"Till B row"});
    boxes().clear();
    click(w.save());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Till A row saved as supplier 100000: 99999 was taken at another till");
    EXPECT_EQ(w.shown(), "100001");
}

}  // namespace

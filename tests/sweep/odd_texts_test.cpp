// Every path the shop is read by, run once over a shop whose rows hold each
// odd text another tool may have stored, one to a row, in each figure, date,
// time and name column (odd_shop.h): the log-in with its stock snapshot,
// every list and its print, every period report and its print, a sale, a
// return and a purchase of the items and documents the odd rows touch, a
// return to the supplier, and every document printed again.
//
// No stored text raises an error on any of them: no exception, no box
// saying "Error: ..." or "no data". Every total over an odd figure says it
// left it out ("(incomplete)" on screen; "(incomplete)" or "unknown" on
// paper); a period report says that it could not place documents in a day,
// naming `tavrin-setup --check`; the lists list every document, party and
// item, and print every document. A line of the base shop's own rows,
// which are sound, is taken or refused naming what could not be read.
#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "form/core/FRMLOGIN.h"
#include "form/purchasing/frmPurchase_Supply.h"
#include "form/purchasing/frmpuchase_return.h"
#include "form/returns/frmsell_return.h"
#include "form/sales/frmseles.h"
#include "odd_shop.h"
#include "platform/report/engine.h"
#include "platform/rt/text.h"

using namespace testing_support;
using namespace sweep_test;

namespace {

// What went wrong on a path, and a part of what was seen there.
struct Seen {
    std::string path, what;
};

// The faults the sweep finds that are being mended elsewhere, each seen
// where it is said (the path, and a part of what is seen there). The sweep
// fails on a fault it sees that is not here, and on a line here whose fault
// it no longer sees: delete the line once its mend is in.
const std::vector<Seen> kKnownFaults = {};

// What a list must show, beside no error.
enum Expect : unsigned {
    Nothing = 0,
    Totals = 1,   // a total over an odd figure: "(incomplete)", and on paper "(incomplete)" or "unknown"
    Period = 2,   // documents in no day: said naming --check, on screen and on paper
    Listed = 4,   // every document, party or item of `family` listed (and printed, where it prints)
};
struct ListCase {
    const char* window;
    unsigned expect;
    const char* family;
    std::function<void(ui::Form&)> ask;  // what the user types or picks first
};

void type_and_enter(ui::Form& f, const char* box, const char* text) {
    type(*f.control(box), text);
    enter(f);
}

// Every window that lists what the shop stores; the entry windows'
// lookups are the sale's, the returns' and the purchase's.
const ListCase kLists[] = {
    {"frmchack", Nothing, "", nullptr},
    {"frmunbalance", Nothing, "", nullptr},
    {"frmday_end", Totals | Period, "", nullptr},
    {"frmhouly", Totals | Period, "", nullptr},
    {"frmmonth", Totals | Period, "", nullptr},
    {"frmGross_Frofit_Report", Totals | Period, "", nullptr},
    {"frmseles_invoice_report", Totals | Listed, "invoice", nullptr},
    {"frmsales_return_report", Totals | Listed, "sales return", nullptr},
    {"frmpuchase_report", Totals | Listed, "purchase", nullptr},
    {"frmpur_rtn_report", Totals | Listed, "purchase return", nullptr},
    {"frmCustomers_Report", Totals | Listed, "customer", nullptr},
    {"frmsupply_report", Totals | Listed, "supplier", nullptr},
    {"frmitem_inventry", Totals | Listed, "item", nullptr},
    {"frmreoder_item", Totals, "", nullptr},
    {"frmnonitem_report", Totals, "", nullptr},
    {"frmitem_trance_report", Totals, "",
     [](ui::Form& f) {
         type(*f.control("txtcode"), "00101");
         click(dynamic_cast<ui::CommandButton&>(*f.control("cmdSet")));
     }},
    {"frmitem_histery", Nothing, "", [](ui::Form& f) { type_and_enter(f, "txtitem_code", "00101"); }},
    {"frmsuppl_histry", Nothing, "",
     [](ui::Form& f) { pick(dynamic_cast<ui::ComboBox&>(*f.control("txtsuppl_code")), "00001"); }},
    {"frmcustmer_histry", Nothing, "", [](ui::Form& f) { type_and_enter(f, "txtcustam_code", "00001"); }},
    {"frmpuchasse_histry", Nothing, "", nullptr},
    {"frmpurchase_return_histry", Nothing, "", nullptr},
    {"frmseles_invoice_histry", Nothing, "", nullptr},
    {"frmseles_rtn_histry", Nothing, "", nullptr},
    {"frmnew_item", Listed, "item", nullptr},
    {"frmcustem", Listed, "customer", nullptr},
    {"frmSupplier", Listed, "supplier", nullptr},
    {"frmsetting", Nothing, "", nullptr},  // its non-inventory items
    {"frmitem_search", Listed, "item", nullptr},
    {"frmCustomer_Search", Listed, "customer", nullptr},
    {"frmsupply_search", Listed, "supplier", nullptr},
};

// The windows the sweep opens on paths of their own, and those it leaves
// alone, each with why: a window registered nowhere here fails the sweep.
const char* const kOtherWindows[][2] = {
    {"FRMLOGIN", "the log-in"},
    {"frmmen", "opened by the log-in"},
    {"frmseles", "the sale"},
    {"frmsell_return", "the sales return"},
    {"frmPurchase_Supply", "the purchase"},
    {"frmpuchase_return", "the supplier return"},
    {"frmothe_report", "every document printed again"},
    {"frmFRIST", "the start, before any shop row is read"},
    {"frmlog", "a user's password"},
    {"frmdetel_qelm", "the about box"},
    {"frmbackup", "the backup's settings and folders"},
    {"frmman_backup", "a backup made by hand"},
    {"frmpermission", "the rights of the users"},
    {"frmmoney", "the cash of a cart, what the sale's posting reads"},
    {"frmseles_copy", "the second sale window, the sale's lookups and posting"},
    {"frmseles_invo_range", "a range of numbers typed for a document list"},
    {"frmitemrenge", "a range of codes typed for the inventory"},
    {"frmpb", "the inventory's please-wait box"},
};

// The code of `codes` a refusal names as a word of its own ("The stock
// figure of item 00236 cannot be read" names 00236); "" when none.
std::string named(const std::string& refusal, const std::vector<std::string>& codes) {
    const auto edge = [&refusal](std::size_t i) {
        return i >= refusal.size() || !std::isalnum(static_cast<unsigned char>(refusal[i]));
    };
    for (const std::string& c : codes)
        for (std::size_t at = refusal.find(c); at != std::string::npos; at = refusal.find(c, at + 1))
            if ((at == 0 || edge(at - 1)) && edge(at + c.size())) return c;
    return "";
}

class StoredTextSweep : public OddShop {
protected:
    void saw(const std::string& path, const std::string& what) { seen_.push_back({path, what}); }

    // One step of a path: whatever it raises, and every box showing a raw
    // error, is seen.
    void step(const std::string& path, const std::function<void()>& f) {
        ui::clear_shown_boxes();
        try {
            f();
        } catch (const rt::Error& e) {
            saw(path, "raised Error " + std::to_string(e.number) + e.description);
        } catch (const std::exception& e) {
            saw(path, std::string("raised ") + e.what());
        }
        for (const std::string& b : box_texts())
            if (b.rfind("Error", 0) == 0 || b == "no data") saw(path, "box \"" + b + "\"");
    }

    void log_in();
    void list(const ListCase& c);
    void reprint_every_document();
    void save_until_taken(const std::string& path, ui::CommandButton& save, std::vector<std::string> codes,
                          const std::function<void(const std::string&)>& take_out);
    void sale();
    void return_each(const std::string& path, ReturnWindow& f, ui::TextBox& document, const std::string& family);
    void purchase();

    // Each fault seen is a known one, and each known one is seen.
    void expect_only_known_faults() {
        const auto matches = [](const Seen& known, const Seen& s) {
            return s.path == known.path && s.what.find(known.what) != std::string::npos;
        };
        for (const Seen& s : seen_)
            if (std::none_of(std::begin(kKnownFaults), std::end(kKnownFaults),
                             [&](const Seen& k) { return matches(k, s); }))
                ADD_FAILURE() << s.path << ": " << s.what;
        for (const Seen& k : kKnownFaults)
            if (std::none_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return matches(k, s); }))
                ADD_FAILURE() << "no longer seen, delete its line from kKnownFaults: " << k.path << ": " << k.what;
    }

private:
    static bool loaded(const std::string& name) {
        const auto forms = ui::loaded_forms();
        return std::any_of(forms.begin(), forms.end(), [&](ui::Form* f) { return f->Name() == name; });
    }
    static void unload(const std::string& name) {
        for (ui::Form* f : ui::loaded_forms())
            if (f->Name() == name) {
                f->Unload();
                break;
            }
        settle();
    }

    std::vector<Seen> seen_;
};

void StoredTextSweep::log_in() {
    step("log-in", [] {
        auto& login = FRMLOGIN();
        login.Show();
        login.cmbusername.setText("Admin");
        type(login.txtpassword, "secret");
        enter(login);
    });
}

// The window shown (with what its user asks first), printed where it
// prints (a history: its first row's document, in a preview), and what it
// shows and prints held to `c.expect`.
void StoredTextSweep::list(const ListCase& c) {
    const std::string w = c.window;
    report::clear_printed_jobs();
    std::vector<std::string> shown;
    step(w, [&] {
        ui::Form& f = ui::form_by_name(w);
        f.Show();
        settle();
        if (c.ask) c.ask(f);
        shown = shown_texts(f);
    });
    if (!loaded(w)) return;  // it closed itself: nothing more to press
    ui::Form& f = ui::form_by_name(w);
    auto* print = dynamic_cast<ui::CommandButton*>(f.control("cmdprint"));
    if (print && print->Visible() && print->Enabled())
        step(w + " print", [&] {
            click(*print);
            close_previews();
        });
    if (w.find("histry") != std::string::npos)
        for (ui::Control* ctl : f.controls())
            if (auto* rows = dynamic_cast<ui::ListView*>(ctl); rows && rows->Visible() && rows->Count() > 0)
                step(w + " row", [&] {
                    click_item(*rows, 1);
                    close_previews();
                });
    std::string paper;
    for (const auto& job : report::printed_jobs()) paper += job.text;
    const bool printed = !report::printed_jobs().empty();

    if (c.expect & Totals) {
        if (!any_holds(shown, "(incomplete)")) saw(w, "no total says \"(incomplete)\"");
        if (printed && paper.find("(incomplete)") == std::string::npos && paper.find("unknown") == std::string::npos)
            saw(w + " print", "the paper says neither \"(incomplete)\" nor \"unknown\"");
    }
    if (c.expect & Period) {
        if (!any_holds(shown, "--check")) saw(w, "the documents it could not place in a day are not said");
        if (printed && paper.find("--check") == std::string::npos)
            saw(w + " print", "the documents it could not place in a day are not said");
    }
    if (c.expect & Listed) {
        std::vector<std::string> codes = keys(c.family);
        codes.push_back(std::string(c.family) == "item" ? "00101" : "00001");
        int unlisted = 0, unprinted = 0;
        for (const std::string& code : codes) {
            if (std::none_of(shown.begin(), shown.end(), [&](const std::string& t) { return rt::trim(t) == code; }))
                ++unlisted;
            if (printed && paper.find(code) == std::string::npos) ++unprinted;
        }
        if (unlisted) saw(w, std::to_string(unlisted) + " of its rows not listed");
        if (unprinted) saw(w + " print", std::to_string(unprinted) + " of its rows not printed");
    }
    unload(w);
}

// "Transactions Copy": every document printed again on the POS printer.
void StoredTextSweep::reprint_every_document() {
    const struct {
        const char* numbers;
        const char* print;
    } kinds[] = {{"cmbsale", "cmdsales"},
                 {"cmbsales_rtn", "cmdsales_rtn"},
                 {"cmbpurchase", "cmdpurchase"},
                 {"cmbpurchase_rtn", "cmdpurchse_rtn"}};
    step("frmothe_report", [] { ui::form_by_name("frmothe_report").Show(); });
    ui::Form& f = ui::form_by_name("frmothe_report");
    for (const auto& k : kinds) {
        auto& numbers = dynamic_cast<ui::ComboBox&>(*f.control(k.numbers));
        auto& print = dynamic_cast<ui::CommandButton&>(*f.control(k.print));
        for (int i = 0; i < numbers.ListCount(); ++i)
            step(std::string("frmothe_report ") + k.print, [&] {
                pick(numbers, i);
                click(print);
            });
    }
    unload("frmothe_report");
}

// The save pressed until the document is saved: after a refusal that
// names one of its lines' `codes`, that line is taken out (`take_out`) and
// the save pressed again; without `take_out`, a refusal naming one of the
// codes ends it. A refusal that names none of them is seen.
void StoredTextSweep::save_until_taken(const std::string& path, ui::CommandButton& save,
                                       std::vector<std::string> codes,
                                       const std::function<void(const std::string&)>& take_out) {
    for (std::size_t tries = 0; tries <= codes.size(); ++tries) {
        std::vector<std::string> said;
        step(path + " save", [&] {
            click(save);
            said = box_texts();
        });
        if (said.empty()) return;
        const std::string code = named(said.back(), codes);
        if (code.empty()) {
            if (said.back().rfind("Error", 0) != 0) saw(path + " save", "refused without naming its line: " + said.back());
            return;
        }
        if (!take_out) return;
        step(path + " save", [&] { take_out(code); });
        codes.erase(std::find(codes.begin(), codes.end(), code));
    }
    saw(path + " save", "refused after every line it named was taken out");
}

// A sale of item 00101 and of every item and non-inventory item of the odd
// rows, a line each; a line whose lookup the window refuses is left out.
void StoredTextSweep::sale() {
    std::vector<std::string> items = {"00101"};
    for (const char* family : {"item", "non-inventory item"})
        for (const std::string& k : keys(family)) items.push_back(k);
    step("sale", [] { frmseles().Show(); });
    auto& f = frmseles();
    const auto sell = [&f](const std::string& code, const std::string& qty) {
        f.txtitemcode.setText("");
        type(f.txtitemcode, code);
        enter(f);
        if (!box_texts().empty() || f.ActiveControl() != &f.txtsell_qty) return;
        type(f.txtsell_qty, qty);
        enter(f);
        if (f.ActiveControl() == &f.txtsell_rate) enter(f);  // a non-inventory item's rate
    };
    std::vector<std::string> entered;
    for (const std::string& code : items)
        step("sale entry", [&] {
            const int lines = f.lvseles.Count();
            sell(code, "1");
            if (f.lvseles.Count() > lines) entered.push_back(code);
            else if (code == "00101") saw("sale entry", "its line not taken: " + testing::PrintToString(box_texts()));
        });
    save_until_taken("sale", f.cmdsave, entered, [&](const std::string& code) {
        answers({ui::Yes});  // "Do You Want To Re Enter"
        sell(code, "-1");
    });
    unload("frmseles");
}

// A return of item 00101 entered against each document of `family` that
// sold or bought it, each line cleared again (a return holds one line an
// item), and saved against the base document, whose rows are sound: its
// line is taken, or refused naming what could not be read.
void StoredTextSweep::return_each(const std::string& path, ReturnWindow& f, ui::TextBox& document,
                                  const std::string& family) {
    std::vector<std::string> documents = keys(family);
    documents.push_back("00001");
    std::vector<std::string> codes = documents;
    codes.push_back("00101");
    for (const std::string& number : documents)
        step(path + " entry", [&] {
            click(f.cmdcancel);
            focus(f.txtitemcode);
            f.txtitemcode.setText("00101");  // as a paste puts it
            enter(f);
            document.setText(number);
            enter(f);
            type(f, "1");
            enter(f);
            if (number != "00001" || f.lvlines.Count() == 1) return;
            if (box_texts().empty()) saw(path + " entry", "its line not taken, and nothing said");
            else if (named(box_texts().back(), codes).empty())
                saw(path + " entry", "refused without naming what it could not read: " + box_texts().back());
        });
    if (f.lvlines.Count() == 1) save_until_taken(path, f.cmdsave, {"00101", "00001"}, nullptr);
    unload(f.Name());
}

// A purchase of item 00101 and of every item of the odd rows, a line each.
void StoredTextSweep::purchase() {
    std::vector<std::string> items = {"00101"};
    for (const std::string& k : keys("item")) items.push_back(k);
    step("purchase", [] { frmPurchase_Supply().Show(); });
    auto& f = frmPurchase_Supply();
    // code, quantity, cost and sell rate, each with Enter; a listed item
    // keeps its prices, and takes the quantity after "Do You Want Double
    // Enter" (none left: its line goes)
    const auto buy = [&f](const std::string& code, const std::string& qty) {
        f.txtitemcode.setText("");
        focus(f.txtitemcode);
        type(f.txtitemcode, code);
        enter(f);
        if (!box_texts().empty()) return;
        type(f, qty);
        enter(f);
        for (auto [box, price] : {std::pair{&f.txtpurchese_cost, "6"}, std::pair{&f.txtsell_rate, "9"}}) {
            if (!box->Locked()) type(*box, price);
            if (box == &f.txtsell_rate && qty == "-1") answers({ui::Yes});
            enter(f);
        }
    };
    std::vector<std::string> entered;
    for (const std::string& code : items)
        step("purchase entry", [&] {
            const int lines = f.lvpuchase.Count();
            buy(code, "1");
            if (f.lvpuchase.Count() > lines) entered.push_back(code);
            else if (code == "00101") saw("purchase entry", "its line not taken: " + testing::PrintToString(box_texts()));
        });
    save_until_taken("purchase", f.cmdsave, entered, [&](const std::string& code) { buy(code, "-1"); });
    unload("frmPurchase_Supply");
}

}  // namespace

TEST_F(StoredTextSweep, NoStoredTextRaisesAnErrorAndEveryOmissionIsSaid) {
    build();
    EXPECT_EQ(unplaced_tables(), std::vector<std::string>{})
        << "a table the sweep neither fills nor leaves alone, saying why (odd_shop.cpp)";
    // what the database itself refuses is left out: a text longer than its
    // column (the 400 characters in a name), nothing else
    for (const auto& [row, why] : refused())
        EXPECT_NE(why.find("CHECK constraint failed: length("), std::string::npos) << row.where() << ": " << why;
    for (const std::string& w : ui::registered_forms())
        EXPECT_TRUE(std::any_of(std::begin(kLists), std::end(kLists), [&](const ListCase& c) { return w == c.window; }) ||
                    std::any_of(std::begin(kOtherWindows), std::end(kOtherWindows), [&](const auto& o) { return w == o[0]; }))
            << w << ": a window the sweep neither opens nor leaves alone, saying why";

    log_in();
    for (const ListCase& c : kLists) list(c);
    reprint_every_document();
    sale();
    step("sales return", [] { frmsell_return().Show(); });
    return_each("sales return", frmsell_return(), frmsell_return().TXTseles_SUPPY, "invoice");
    purchase();
    step("purchase return", [] { frmpuchase_return().Show(); });
    return_each("purchase return", frmpuchase_return(), frmpuchase_return().TXTPUR_SUPPY, "purchase");
    expect_only_known_faults();
}

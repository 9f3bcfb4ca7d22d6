#include "form/sales/frmmoney.h"

#include <cassert>

#include "form/common/connection_and_errors.h"
#include "form/common/permission.h"
#include "form/common/save_refused.h"
#include "form/domain/session.h"
#include "form/domain/shop.h"
#include "form/domain/doc_number.h"
#include "form/sales/frmseles.h"
#include "form/sales/sale_cart.h"
#include "form/sales/sale_counter.h"
#include "form/sales/sale_window.h"
#include "platform/rt/text.h"
#include "platform/devices/cash_drawer.h"
#include "platform/report/receipt.h"
#include "platform/ui/control_as.h"
#include "platform/ui/reuse.h"
#include "platform/rt/error.h"
#include "platform/rt/number_rule.h"
#include "platform/rt/shown.h"
#include "platform/ui/number_box.h"

TAVRIN_FORM_DEFINE(frmmoney)

void frmmoney_make_ahead() {
    ui::make_ahead(frmmoney_slot(), frmmoney_new);
}

namespace {

constexpr int kBack = ui::RGB(255, 192, 192);
// The captions and the notes' faces: bold 12 pt, clear over the window.
constexpr ui::Look kCaption = ui::look::Caption.sized(12).clear();
// The counts and amounts: bold 21.75 pt, right-aligned on white (the
// designed 14.25 pt and 18 pt do not fit their boxes in this font).
constexpr ui::Look kFigure = ui::look::Figure.sized(21.75f).on(ui::vbWhite);

// A cash figure as the window draws money: "#,###.00" with the desktop's
// marks ("1.500,00" on a comma desktop), which the cash box reads back.
std::string cash_text(rt::Currency v) { return rt::shown_number(v, "#,###.00"); }

}  // namespace

frmmoney::frmmoney() : Form("frmmoney") {
    // however this window was made (made ahead, or by the first sale's Save
    // directly), once unloaded it is cleared and kept for the next sale
    ui::reuse_when_unloaded(frmmoney_slot(), [](ui::Form& f) { static_cast<class frmmoney&>(f).clear_as_new(); });
    setCaption(".");
    setBackColor(kBack);
    place_window();

    // the counts and amounts in big bold figures on white, the captions and
    // the notes' faces clear over the window
    Label2.Place(0, 120, 1575, 495, kCaption);
    labto_item.Place(1680, 120, 1095, 495, kFigure.centred());
    Label6.Place(2880, 120, 1575, 495, kCaption);
    labto_qty.Place(4560, 120, 1095, 495, kFigure.centred());
    Label1.Place(480, 1080, 2295, 495, kCaption);
    labNet.Place(3000, 960, 2535, 735, kFigure);
    // the cash box as wide as the largest cash it takes (999,999,999.99)
    // needs, reaching left under its short caption
    Label3.Place(360, 1920, 1100, 495, kCaption);
    txtcash.Place(1485, 1800, 4050, 735, ui::look::Figure.sized(21.75f));
    Label5.Place(360, 2760, 2415, 495, kCaption);
    labbalance.Place(3000, 2640, 2535, 735, kFigure);
    // a figure wider than its box is drawn smaller, never broken over two lines
    for (ui::Label* l : {&labto_item, &labto_qty, &labNet, &labbalance, &labseles_invoice}) l->setOneLine(true);
    lablag.Place(4440, 3600, 1095, 495, ui::look::Caption.sized(13).on(ui::vbRed).in(ui::vbWhite).centred());
    // the invoice number in the row of the toggle, under the figures' column
    labseles_invoice1.Place(360, 3600, 2415, 495, kCaption);
    labseles_invoice.Place(3000, 3600, 1335, 495, kFigure.sized(15.75f).centred());
    cmdsave.Place(120, 4680, 5535, 735, ui::look::Caption.sized(15.75f));
    // Cancel as tall as its caption in the buttons' font needs (the 360
    // twips it was drawn at showed the caption taller than the button)
    cmdcancel.Place(240, 5490, 4935, 495, ui::look::Caption.sized(15.75f));
    Frame1.Place(6000, 240, 5415, 5175, ui::Look{}.on(kBack));

    const float tops[] = {480, 1320, 2040, 2880, 3600, 4440};
    int i = 0;
    for (const Denomination& d : denominations()) {
        const bool left = i % 2 == 0;
        const float top = tops[i / 2];
        // a count box as wide as its largest count (999,999) needs
        d.face->Place(left ? 120 : 2760, top, 975, 375, kCaption);
        d.box->Place(left ? 1080 : 3720, top, 1575, 375, ui::look::Caption.sized(12));
        ++i;
    }
    for (ui::Label* l : {&labseles_no, &labrepor_cc1}) l->setVisible(false);

    // focus order: the cash, Save, then the boxes as the cashier counts
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtcash, &cmdsave, &cmb5000, &cmb1000, &cmb2000, &cmb5,
                                                              &cmb1, &cmb05, &cmb2, &cmb500, &cmb10, &cmb100, &cmb20,
                                                              &cmb50})
        c->setTabIndex(tab++);
    cmdcancel.setTabIndex(tab++);

    lab05.setCaption(rt::as_shown(lab05.Caption()));  // a coin's face, as the desktop writes it
    txtcash.setNumberKind(rt::NumberKind::Money);
    ui::setFigureName(txtcash, "Cash");
    for (const Denomination& d : denominations()) {
        d.box->setNumberKind(rt::NumberKind::Count);
        ui::setFigureName(*d.box, "Count of " + d.face->Caption());
    }
    // the counts 0 to 99 each box offers, the same in every window, and the
    // count 0 each box starts at: put in as the window is made (ahead, while
    // the till is idle), not at its load; a window is loaded once
    std::vector<std::string> counts;
    for (int n = 0; n < 100; ++n) counts.push_back(std::to_string(n));
    cash_back_ = txtcash.BackColor();
    box_back_ = cmb5000.BackColor();
    for (const Denomination& d : denominations()) {
        d.box->AddItems(counts);
        d.box->setText("0");
        d.box->on_GotFocus([this, d] { box_GotFocus(d); });
        d.box->on_Change([this, d] { box_Change(d); });
        d.box->on_Click([this, d] { box_Change(d); });
    }
    txtcash.on_GotFocus(this, &frmmoney::txtcash_GotFocus);
    txtcash.on_KeyPress(this, &frmmoney::txtcash_KeyPress);
    txtcash.on_Change(this, &frmmoney::txtcash_Change);
    txtcash.on_LostFocus(this, &frmmoney::txtcash_LostFocus);
    lablag.on_Click(this, &frmmoney::lablag_Click);
    cmdcancel.on_Click(this, &frmmoney::cmdcancel_Click);
    cmdsave.on_Click(this, &frmmoney::cmdsave_Click);
    tt.on_Timer(this, &frmmoney::tt_Timer);
    // Escape anywhere in the window backs out to the cart, as Cancel does
    std::vector<ui::Control*> keyed = {&txtcash, &cmdsave, &cmdcancel};
    for (const Denomination& d : denominations()) keyed.push_back(d.box);
    for (ui::Control* c : keyed)
        c->on_KeyDown([this](int& key_code, int) {
            if (key_code != ui::vbKeyEscape) return;
            key_code = 0;
            cmdcancel_Click();
        });
}

void frmmoney::place_window() {
    Move((ui::screen_width() - kWide) / 2, (ui::screen_height() - 6200) / 2, kNarrow, 6200);
}

// Everything a sale, its cashier or the window that opened it changes, back
// as made: the hand-off, the figures, the cash and counts with their
// colours, the Save button, the width and the receipt's printer.
void frmmoney::clear_as_new() {
    clearing_ = true;
    try {
        tender_.reset();
        net_ = rt::Currency();
        balance_.reset();
        number_at_press_.take();  // a press of the last sale's window speaks for no other
        other_saves_ = {};        // the next sale's first tick reads its number
        focus_cash = focus_share = rt::Currency();
        static_cast<report::ReportRequest&>(crsele) = report::ReportRequest{};
        place_window();
        for (ui::Label* l : {&labto_item, &labto_qty, &labNet, &labbalance, &labseles_invoice, &labseles_no,
                             &labrepor_cc1})
            l->setCaption("");
        lablag.setCaption(">>>>");
        cmdsave.setCaption("Save  /  Save and Print");
        cmdsave.setEnabled(true);
        txtcash.setText("");
        txtcash.setBackColor(cash_back_);
        for (const Denomination& d : denominations()) {
            d.box->setText("0");
            d.box->setBackColor(box_back_);
        }
    } catch (...) {
        clearing_ = false;
        throw;
    }
    clearing_ = false;
}

std::array<frmmoney::Denomination, 12> frmmoney::denominations() {
    return {{{&lab5000, &cmb5000, 5000}, {&lab2000, &cmb2000, 2000}, {&lab1000, &cmb1000, 1000},
             {&lab500, &cmb500, 500}, {&lab100, &cmb100, 100}, {&lab50, &cmb50, 50},
             {&lab20, &cmb20, 20}, {&lab10, &cmb10, 10}, {&lab5, &cmb5, 5},
             {&lab2, &cmb2, 2}, {&lab1, &cmb1, 1}, {&lab05, &cmb05, rt::Currency::from_raw(5000)}}};
}

void frmmoney::Form_Load() {
    if (!database::conn().is_open()) db_connect();  // open at every sale: not opened again
    txtcash.setText(rt::as_shown("0.00"));  // the balance follows the net
    setWidth(kNarrow);
}

void frmmoney::tender(const CashSale& what) {
    tender_ = what;
    show_sale();
}

SaleWindow& frmmoney::source() const {
    assert(tender_ && "a sale is being settled");
    if (tender_->from == CashSale::From::SecondSaleWindow)
        return dynamic_cast<SaleWindow&>(ui::form_by_name("frmseles_copy"));
    return frmseles();
}

bool frmmoney::show_sale() {
    if (!tender_ || IsUnloaded()) return true;
    SaleWindow& sale = source();
    const std::size_t lines = sale.cart().size();
    if (lines == 0) {
        Unload();  // nothing left to settle: the (empty) cart is the sale window's again
        return false;
    }
    // by the shop in force, as the posting computes them: the values, not
    // the sale window's labels
    const auto totals = sale.show_totals();
    labto_item.setCaption(std::to_string(lines));
    if (totals) labto_qty.setCaption(rt::shown_text(totals->figures.qty));
    // figures no cart the entry rules let through gives: .00 here, which the
    // posting, comparing the net it computes, refuses
    net_ = totals ? totals->figures.net : rt::Currency();
    labNet.setCaption(rt::shown_number(net_, "#,###.00"));
    txtcash_Change();  // the balance against that net
    return true;
}

sale_posting::CashTender frmmoney::tendered() {
    sale_posting::CashTender t;
    t.cash = txtcash.Number().value_or(rt::Currency());
    std::size_t i = 0;
    for (const Denomination& d : denominations()) t.counts[i++] = d.box->Number().value_or(rt::Currency());
    return t;
}

// The window for the next sale is made once the till is idle again.
void frmmoney::Form_Unload(int&) { ui::post_idle(frmmoney_make_ahead); }

void frmmoney::txtcash_GotFocus() {
    if (rt::as_c(txtcash.Text()) == "0.00") txtcash.setText("");
    else sel_text(txtcash);
}

void frmmoney::txtcash_KeyPress(int& key) {
    if (key != 13) return;
    key = 0;
    cmdsave.SetFocus();
}

// The balance follows every change of the cash, exactly.
void frmmoney::txtcash_Change() {
    if (clearing_) return;
    const auto cash = txtcash.Number();
    const bool no_figure = !cash && !txtcash.Text().empty();
    // a cash figure past what a box holds (counts of many notes) shows no
    // balance; one shown is thousands separated, as the net is
    balance_.reset();
    if (!no_figure) balance_ = cash.value_or(rt::Currency()) - net_;
    labbalance.setCaption(balance_ ? rt::shown_number(*balance_, "#,###.00") : std::string());
    txtcash.setBackColor(no_figure ? ui::vbRed : ui::vbWhite);
}

// The cash left is drawn as money, thousands separated as the net and the
// balance are.
void frmmoney::txtcash_LostFocus() {
    const auto cash = txtcash.Number();
    if (rt::as_c(txtcash.Text()) == "0.00" || !cash) return;
    txtcash.setText(cash_text(*cash));
}

void frmmoney::box_GotFocus(Denomination d) {
    focus_cash = txtcash.Number().value_or(rt::Currency());
    focus_share = focus_cash == rt::Currency() ? rt::Currency() : d.box->Number().value_or(rt::Currency()) * d.face_value;
}

// The cash is what stood in the cash box when this box took the focus, with
// this box's share replaced by its new count.
void frmmoney::box_Change(Denomination d) {
    if (clearing_) return;
    const rt::Currency share = d.box->Number().value_or(rt::Currency()) * d.face_value;
    txtcash.setText(cash_text(share + focus_cash - focus_share));
}

void frmmoney::lablag_Click() {
    if (lablag.Caption() == ">>>>") {
        lablag.setCaption("<<<<");
        setWidth(kWide);
    } else {
        lablag.setCaption(">>>>");
        setWidth(kNarrow);
    }
}

void frmmoney::cmdcancel_Click() { Unload(); }

// The number shown moves on, as in the sale windows, when another till took
// it: at the tick after that till's save (the first tick reads it), noted as
// a move, so that a Save pressed a moment after it still says the number the
// cashier saw was taken.
void frmmoney::tt_Timer() {
    if (!tender_ || labseles_invoice.Caption().empty()) return;
    if (other_saves_.since_last_ask(database::conn()))
        show_next_free(labseles_invoice, doc_number::Kind::SalesInvoice, number_at_press_);
}

std::optional<rt::Error> frmmoney::OpenCash_Drawer() {
    try {
        if (!cash_drawer_set(*shop::current_shop())) return std::nullopt;  // no drawer: nothing sent, nothing said
    } catch (const rt::Error&) {
        return std::nullopt;  // settings that cannot be read name no drawer
    }
    return devices::kick_cash_drawer();
}

std::optional<rt::Error> frmmoney::mprint_all() {
    try {
        print_receipt(crsele, *shop::current_shop(), labrepor_cc1.Caption(), labseles_invoice.Caption(),
                      report::ReceiptFamily::CashTender);
    } catch (const rt::Error& e) {
        return e;
    }
    return std::nullopt;
}

void frmmoney::cmdsave_Click() {
    // whatever refuses the save, the window then shows the sale as it is now:
    // read once the save has given up, not while its error is on its way
    // (a failure of that read is reported as any other, the first one first)
    std::optional<rt::Error> refused;
    bool saved = false;
    try {
        saved = save_sale(number_at_press_.take());
    } catch (const rt::Error& e) {
        refused = e;
    }
    if (!saved && !IsUnloaded()) {
        try {
            show_sale();
        } catch (const rt::Error&) {
            if (!refused) throw;
        }
    }
    if (refused) throw *refused;
}

bool frmmoney::save_sale(const std::string& pressed_number) {
    if (ui::refused_entry(*this)) return false;
    // a cash or count box that holds no figure within its bounds: nothing is
    // written, the box is red
    const auto cash = txtcash.Number();
    if (!cash && !txtcash.Text().empty()) {
        txtcash.setBackColor(ui::vbRed);
        txtcash.SetFocus();
        return false;
    }
    for (const Denomination& d : denominations()) {
        if (!d.box->Number() && !d.box->Text().empty()) {
            d.box->setBackColor(ui::vbRed);
            return false;
        }
    }
    if (tender_ && source().cart().empty()) {
        // nothing to sell: refused, and the sale window has its cart back
        ui::msgbox("The sale has no lines: nothing was saved", ui::OkOnly, "Message");
        Unload();
        return false;
    }
    if (tender_ && !source().cart_in_step()) {
        // a row of the cart changed or put in behind this window: the sale
        // window has its cart back, that row marked, and nothing is written
        Unload();
        return false;
    }
    // short cash: nothing is written, the cashier is told why and the
    // window stays for more cash (or Cancel / Escape back to the cart)
    // (a net that is no figure is no short cash here: the posting compares
    // the net it computes with the one shown, and refuses the sale)
    if (net_ > cash.value_or(rt::Currency())) {
        ui::msgbox("Cash Is Less Than The Net Amount", ui::OkOnly + ui::Exclamation, "Message");
        if (!IsUnloaded() && Visible()) txtcash.SetFocus();
        return false;
    }
    if (!tender_) {
        Unload();  // no sale to write
        return true;
    }
    // the rights as they are now: the sale stays in its cart when they fail
    const sale_posting::SaleRights r = sale_posting::sale_rights(session::current());
    if (!permitted(r.save && (!tender_->print || r.print))) return false;
    // where the cashier was (Save, pressed there): back there when the sale
    // is refused ("The database is busy" ...), so that the same key tries again
    ui::Control* was_in = ActiveControl();
    cmdsave.setEnabled(false);
    if (!write_sale(*tender_, pressed_number)) {
        if (IsUnloaded()) return false;
        cmdsave.setEnabled(true);
        if (was_in && Visible() && was_in->Visible() && was_in->Enabled()) {
            try {
                was_in->SetFocus();
            } catch (const rt::Error&) {
            }
        }
        return false;
    }
    Unload();
    return true;
}

// The sale with its cash record in one go; then drawer and receipt (when
// printing), the first customer back in the source window and the next
// number in the main sale window. False when nothing was written.
// The commit is the last step of the write: what follows it runs outside,
// so that no failure after it can be taken for an unsaved sale.
bool frmmoney::write_sale(const CashSale& what, const std::string& pressed_number) {
    const bool second = what.from == CashSale::From::SecondSaleWindow;
    const std::string tag = std::string(second ? "sales2" : "sales1") + (what.print ? "_money_print" : "_money_save");
    auto& main = frmseles();
    const std::string user = session::current().user();
    const rt::DateTime now = rt::now();
    SaleWindow* from = &main;
    std::string number;
    sale_posting::CashSalePosted posted;
    try {
        from = &source();
        SaleWindow& sale = *from;
        // the day a sale window opened with (its date label shows it, kept
        // beside it) at the clock's time: the second window's for its save
        // and print, the main window's otherwise
        const rt::Date date = (second && what.print ? sale : main).sale_date();
        const rt::Time time = now.time;
        // the number shown here, handed over by the sale window (which may
        // have moved its own on since, for another till's save)
        number = pressed_number.empty() ? sale.labseles_invoice.Caption() : pressed_number;
        sale_posting::SaleDocument d = sale_from_window(sale, tag, number, date, time, user);
        d.shown_net = rt::format_number(net_, "#,###.00");  // the net the cashier was shown here, as shown
        if (from == &main) d.held_rows = main.held_rows();  // a held sale brought back goes with it
        db::Transaction t(database::conn());
        sale_posting::CashTender tender = tendered();
        // the balance the cashier hands back, as shown ("" for none)
        tender.shown_balance = balance_ ? rt::format_number(*balance_, "#,###.00") : std::string();
        posted = sale_posting::post_cash_sale(database::conn(), d, tender);
        t.commit();
    } catch (const rt::Error& e) {
        // the figures changed under the window (another till saved the
        // shop): the shop is read again for the figures shown next (a read
        // that fails is tried again, and told, by the window's refresh)
        if (auto* r = dynamic_cast<const refusal::SaveRefused*>(&e); r && r->kind == refusal::RefusalKind::Changed) {
            try {
                shop::reread_shop();
            } catch (const rt::Error&) {
            }
        }
        show_error(e);  // nothing is written; the cart stays in its window
        return false;
    }
    const std::string saved = posted.sale.number;
    // The sale is saved. Its cart goes first, so that it cannot be saved
    // twice whatever fails from here on.
    SaleWindow& source = *from;
    source.clear_cart();
    if (from == &main) main.forget_held_rows();
    // the receipt names the invoice as saved and shows the figures stored
    labseles_invoice.setCaption(saved);
    labseles_no.setCaption(saved);
    labrepor_cc1.setCaption(posted.sale.layout);
    source.labrepor_cc1.setCaption(posted.sale.layout);
    // the sale window shows the line, also for a sale of the second window
    show_saved_as(main, doc_number::saved_as(doc_number::Kind::SalesInvoice, number, saved));
    // what fails now is told in one box naming the sale as saved, after the
    // word on a number shown that another till took
    std::vector<NotDone> not_done;
    if (what.print) {
        if (auto e = OpenCash_Drawer()) not_done.push_back({"the cash drawer was not opened", *e});
        if (sale_posting::sale_rights(session::current()).print)
            if (auto e = mprint_all()) not_done.push_back({"the receipt was not printed", *e});
    }
    show_number_taken(doc_number::Kind::SalesInvoice, number, saved);
    show_not_done(doc_number::document_name(doc_number::Kind::SalesInvoice, saved), not_done);
    reset_customer(source);
    try {
        show_next_after_save(main.labseles_invoice, doc_number::Kind::SalesInvoice);
    } catch (const rt::Error& e) {
        show_error(e);
    }
    return true;
}

/*
 * Lists the saved invoices of a date range and shows the receipt of the one clicked again. The
 * load, the pickers and the filter boxes all end in listing(), which queries sale_invoice afresh
 * and rebuilds the list. The picker dates apply under each filter, while invoice number and
 * customer are alternatives to one another. A click first reads the sale's template name into the
 * hidden label labch; sel_prport() and mon_report() pass that caption on, so labch has to be
 * filled before they run. parts() bundles the controls that the shared history_window helpers work
 * on.
 */
#include "form/returns/frmseles_invoice_histry.h"

#include "platform/db/number_bounds.h"

#include <algorithm>

#include "form/common/shop_print.h"
#include "form/common/connection_and_errors.h"
#include "form/domain/shop.h"
#include "form/common/history_window.h"
#include "form/common/invoice_reprint.h"
#include "form/common/masters_common.h"
#include "form/domain/master_rows.h"
#include "form/returns/sales_history.h"
#include "platform/rt/shown.h"
#include "platform/rt/number.h"
#include "platform/rt/text.h"
#include "platform/db/stored_dates.h"

TAVRIN_FORM_DEFINE(frmseles_invoice_histry)

frmseles_invoice_histry::frmseles_invoice_histry() : Form("frmseles_invoice_histry") {
    setCaption("Invoice History");
    history_window::set_up(parts(), 15360, 10500, 18);
    const std::pair<const char*, int> columns[] = {
        {"Invoice", ui::lvwColumnLeft},        {"Customer", ui::lvwColumnLeft},   {"Date", ui::lvwColumnCenter},
        {"Time", ui::lvwColumnCenter},         {"Total Amt", ui::lvwColumnRight}, {"Tax Amount", ui::lvwColumnRight},
        {"Gross Amount", ui::lvwColumnRight},  {"Discount", ui::lvwColumnRight},  {"Net Amount", ui::lvwColumnRight},
        {"Sales Rtrn Amt", ui::lvwColumnRight}};
    // The 1200 is a starting width; Form_Load() sets the real ones and counts on these ten columns
    // in this order.
    for (auto [header, align] : columns) lvseles.AddColumn(header, 1200, align);
    labch.setVisible(false);
    txtcustam_code.setToolTipText("F1 Custem Search");
    fraseles_histry.Move(200, 8000, 12000, 1400);
    history_window::place_fields({.left = 200, .gap = 100, .caption_top = 300,
                                  .caption_height = 375, .box_top = 675, .box_height = 435},
                                 {{&labinvoice, &txtinvoice, 1800},
                                  {&labcustam_code, &txtcustam_code, 1800},
                                  {&labcustem1, &labcustem, 3600},
                                  {&labdate, &dtdate, 1900},
                                  {&labdate_to, &dtdate_to, 1900}});
    img3.setVisible(false);
    for (ui::Label* l : {&labinvoice, &labcustam_code, &labcustem1, &labdate, &labdate_to})
        l->setLook(ui::look::Caption.in(ui::vbWhite));
    // The order of this list is the tab order, from 0 for txtinvoice to 6 for cmdexit; a control
    // put in the middle moves the later ones up by one.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtinvoice, &txtcustam_code, &labcustem, &dtdate,
                                                              &dtdate_to, &lvseles, &cmdexit})
        c->setTabIndex(tab++);

    // A change of either date lists by date alone: a number or customer still standing in its box
    // is not applied until that box itself acts again.
    dtdate.on_Change([this] { listing(Filter::Range); });
    dtdate_to.on_Change([this] { listing(Filter::Range); });
    txtinvoice.on_Change([this] { listing(Filter::Number); });
    history_window::number_filter(txtinvoice);
    history_window::customer_boxes(
        txtcustam_code, labcustem, [this] { customer_code_chosen(); }, [this] { customer_name_chosen(); });
    lvseles.on_Click(this, &frmseles_invoice_histry::lvseles_Click);
}

history_window::Parts frmseles_invoice_histry::parts() { return {*this, labhname, labname, lvseles, cmdexit}; }

void frmseles_invoice_histry::Form_Load() {
    // The list has to be placed before its width is read below, since the columns are shares of
    // that width.
    history_window::place_frame_and_list(parts(), fraseles_histry, history_window::place(parts(), 300, 200),
                                         history_window::kSales);
    const float w = lvseles.Width();
    // The shares make twelve twelfths, three of them for the customer, and the corrections come to
    // -280. A list 12000 wide gets 900, 2650, four columns of 1000, 1100, two of 1000 and 1070,
    // together 11720.
    const float widths[] = {w / 12 - 100, 3 * w / 12 - 350, w / 12, w / 12,     w / 12,
                            w / 12,       w / 12 + 100,     w / 12, w / 12, w / 12 + 70};
    for (int c = 1; c <= 10; ++c) lvseles.setColumnWidth(c, widths[c - 1]);
    img1.Move(labname.Left() + 1000, 0, 700, 700);
    img2.Move(img1.Left() + 900, 0, 700, 700);  // beside img1, clear of the right-aligned title
    show_shop_name(labhname, BlankName::Shown);

    // From the first of the month; on the first, from the first of the month
    // before. Set from code, the pickers list nothing: the load lists once.
    const rt::Date today = rt::today();
    dtdate_to.setValue(today);
    // Yesterday's day number is the count of days to go back. On 15 March it is 14, which gives 1
    // March; on 1 March of a common year it is 28, which gives 1 February.
    dtdate.setValue(today.add_days(-today.add_days(-1).day));
    // listing() reads both pickers, so it can run only after they are set.
    listing(Filter::Range);

    history_window::fill_customers(txtcustam_code, labcustem);
    history_window::colour(*this, fraseles_histry, lvseles,
                           {&labinvoice, &labcustam_code, &labcustem1, &labdate, &labdate_to},
                           {&txtinvoice, &txtcustam_code, &labcustem, &dtdate, &dtdate_to}, history_window::kBoxLime);
    history_window::pictures(img1, img2, "salesinvb");
}

// One row per run of an invoice's lines, with the returns against it: each
// return counted once (its first row), its net amount summed exactly.
void frmseles_invoice_histry::listing(Filter filter) {
    const std::string from = sales_history::day(dtdate.date()), to = sales_history::day(dtdate_to.date());
    // The day clause takes four values, from and to twice, so each read below binds them in that
    // order after its own filter value. The order by srno is what the run check in the loop builds
    // on.
    const std::string dated = db::day_between("[date]") + " ORDER BY srno";
    // The number filter matches a pattern made from the trimmed text; ESCAPE declares the
    // backslash as the sign that makes a following % or _ stand for itself. The customer filter
    // compares the whole code, just as it is in the box.
    db::Recordset rs =
        filter == Filter::Number
            ? database::conn().read("SELECT * FROM sale_invoice WHERE sales_invoice LIKE ? ESCAPE '\\' AND " + dated,
                                    masters::like_containing(rt::trim(txtinvoice.Text())), from, to, from, to)
        : filter == Filter::Customer
            ? database::conn().read("SELECT * FROM sale_invoice WHERE cu_code = ? AND " + dated, txtcustam_code.Text(),
                                    from, to, from, to)
            : database::conn().read("SELECT * FROM sale_invoice WHERE " + dated, from, to, from, to);
    // The old rows go only once the query has been run: if read() raises an error, the former list
    // stays.
    lvseles.Clear();
    std::string last;
    for (; !rs.eof(); rs.move_next()) {
        const std::string invoice = rs["sales_invoice"].text_or();
        // Only neighbours are compared: rows of invoices A, A, B give two list rows, but A, B, A
        // would give three. The amounts below come from the first row of a run; its later rows are
        // passed over.
        if (invoice == last) continue;
        last = invoice;
        ui::ListItem row = lvseles.Add(invoice);
        std::string name;
        if (const auto customer = master_rows::customer_by_code(database::conn(), rs["cu_code"].text_or()))
            name = customer->name;
        // Sub-item 1 is the second column, because the invoice number is the item's own text.
        // Sub-items 1 to 9 follow the headings in the constructor, and an invoice whose customer
        // is not found keeps its row with an empty name.
        row.setSubItem(1, name);
        // Under this filter the rows share one customer code, so the box gets the name that
        // belongs to the chosen code.
        if (filter == Filter::Customer && !name.empty()) labcustem.setText(name);
        row.setSubItem(2, rs["date"].text_or());
        row.setSubItem(3, sales_history::time_of_day(rs["time"]));
        row.setSubItem(4, sales_history::amount(rs["amount"]));
        row.setSubItem(5, sales_history::amount(rs["tex_amount"]));
        row.setSubItem(6, sales_history::amount(rs["gross_sell"]));
        row.setSubItem(7, sales_history::amount(rs["less_discount"]));
        row.setSubItem(8, sales_history::amount(rs["net_sale_amount"]));

        rt::Currency returned;
        db::FigureTally unknown;  // a return whose net cannot be read leaves the cell empty
        std::string counted;
        auto r = database::conn().read("select seles_return_code, net_amount from seles_return where Sold_code = ? "
                             "ORDER BY srno",
                             invoice);
        for (; !r.eof(); r.move_next()) {
            const std::string number = r["seles_return_code"].text_or();
            // The return's net amount is repeated on each of its rows. With R1 on two rows at 100
            // and R2 on one row at 50, the sum is 150 and not 250.
            if (number == counted) continue;
            counted = number;
            returned = db::checked_plus(returned, db::known_figure_or_zero(r["net_amount"]));
        }
        row.setSubItem(9, unknown.incomplete() ? std::string() : rt::shown_number(returned, "#,###.00"));
    }
    history_window::show_last(lvseles);
}

void frmseles_invoice_histry::customer_code_chosen() { listing(Filter::Customer); }

// Turns the chosen name into a code, because listing() filters by code. For an unknown name the
// code box is not touched, so after the message the list is built for the code it already held.
void frmseles_invoice_histry::customer_name_chosen() {
    if (const auto customer = master_rows::customer_by_name(database::conn(), labcustem.Text()))
        txtcustam_code.setText(customer->code);
    else
        ui::msgbox("Invaild Customer", ui::OkOnly, "Message");
    listing(Filter::Customer);
}

// A click shows the selected invoice again when the user may print invoices.
void frmseles_invoice_histry::lvseles_Click() {
    if (!sales_history::may_preview("se")) return;
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    std::string wfrom;
    {
        // The braces end the recordset before a report is run, so what is needed later is copied
        // out of it. The first row by srno speaks for the whole invoice; if there is none, the
        // click ends here.
        auto rs = database::conn().read("select wfrom, report from sale_invoice where sales_invoice = ? ORDER BY srno",
                                        row.Text());
        if (rs.eof()) return;
        wfrom = rs["wfrom"].text_or();
        labch.setCaption(rs["report"].text_or());
    }
    // The size test keeps substr() within the text: only from ten characters on are the eighth to
    // tenth all there. "abcdefgmon" leads to mon_report(), "mon" alone to sel_prport().
    if (wfrom.size() >= 10 && wfrom.substr(7, 3) == "mon") mon_report();
    else sel_prport();
}

// Being public, it checks the selection itself and does not rely on the click having done so.
void frmseles_invoice_histry::sel_prport() {
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    masters::sel_prport(crsele, *shop::current_shop(), labch.Caption(), row.Text());
}

// Differs from sel_prport() only in the print helper it calls; the selection, the shop and the
// template come the same way.
void frmseles_invoice_histry::mon_report() {
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    masters::mon_report(crsele, *shop::current_shop(), labch.Caption(), row.Text());
}

/*
 * Lists the sales returns of a date range, each beside the invoice it was made against, and
 * previews the document of the one clicked. The load and the filter events end in list_returns(),
 * which runs one query on seles_return and then looks up the customer and the sold invoice for
 * each row it adds. The click takes only the return number from the list; customer, address and
 * the two setting lines are read from the database again and put into cr2 before it runs. parts()
 * bundles the controls that the shared history_window helpers work on.
 */
#include "form/returns/frmseles_rtn_histry.h"

#include <algorithm>

#include "form/common/connection_and_errors.h"
#include "form/common/history_window.h"
#include "form/common/masters_common.h"
#include "form/domain/master_rows.h"
#include "form/returns/sales_history.h"
#include "form/domain/shop.h"
#include "form/common/shop_print.h"
#include "platform/rt/text.h"
#include "platform/db/stored_dates.h"

TAVRIN_FORM_DEFINE(frmseles_rtn_histry)

frmseles_rtn_histry::frmseles_rtn_histry() : Form("frmseles_rtn_histry") {
    setCaption("Sales Return History");
    history_window::set_up(parts(), 15360, 10500, 18);
    // The order of the headings fixes the sub-item numbers in list_returns(): 1 to 5 belong to the
    // return, 6 to 9 to the sold invoice. Moving a heading means renumbering there and in the
    // widths of Form_Load().
    const std::pair<const char*, int> columns[] = {
        {"Sales Rtn", ui::lvwColumnLeft},      {"Customer", ui::lvwColumnLeft},
        {"Date", ui::lvwColumnCenter},         {"Time", ui::lvwColumnCenter},
        {"Refund Amt", ui::lvwColumnRight},    {"Return Qty", ui::lvwColumnRight},
        {"Sales Inv", ui::lvwColumnLeft},      {"Sales Inv Date", ui::lvwColumnCenter},
        {"Inv Net Amt", ui::lvwColumnRight},   {"Sales Inv Qty", ui::lvwColumnRight}};
    for (auto [header, align] : columns) lvseles_rtn.AddColumn(header, 1200, align);
    frasales_rtn.Move(200, 8000, 12000, 1400);
    history_window::place_fields({.left = 200, .gap = 100, .caption_top = 300,
                                  .caption_height = 375, .box_top = 675, .box_height = 435},
                                 {{&labseles_rtn, &txtseles_rtn, 1800}, {&labcustam_code, &txtcustam_code, 1800},
                                  {&labcustem1, &labcustem, 3600}, {&labdate, &dtdate, 1900},
                                  {&labdate_to, &dtdate_to, 1900}});
    for (ui::Label* l : {&labseles_rtn, &labcustam_code, &labcustem1, &labdate, &labdate_to})
        l->setLook(ui::look::Caption.in(ui::vbWhite));
    // The tab order is the order of this list, so a new control goes in at the place where the Tab
    // key should reach it.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtseles_rtn, &txtcustam_code, &labcustem, &dtdate,
                                                              &dtdate_to, &lvseles_rtn, &cmdexit})
        c->setTabIndex(tab++);

    // Each handler applies just its own filter together with the dates. Changing a date therefore
    // drops a number or customer filter from the list, though its text stays in the box.
    dtdate.on_Change([this] { list_returns(Filter::Range); });
    dtdate_to.on_Change([this] { list_returns(Filter::Range); });
    txtseles_rtn.on_Change([this] { list_returns(Filter::Number); });
    history_window::number_filter(txtseles_rtn);
    // A chosen code can be listed at once, as the query goes by code; a chosen name first goes
    // through customer_name_chosen() to find its code.
    history_window::customer_boxes(
        txtcustam_code, labcustem, [this] { list_returns(Filter::Customer); }, [this] { customer_name_chosen(); });
    lvseles_rtn.on_Click(this, &frmseles_rtn_histry::lvseles_rtn_Click);
}

history_window::Parts frmseles_rtn_histry::parts() { return {*this, labhname, labname, lvseles_rtn, cmdexit}; }

void frmseles_rtn_histry::Form_Load() {
    // Comes before the widths, which are worked out from the placed list.
    history_window::place_frame_and_list(parts(), frasales_rtn, history_window::place(parts(), 300, 200),
                                         history_window::kSales);
    const float w = lvseles_rtn.Width();
    // Twelve twelfths less 300: a list 12000 wide gets 1000, 2750, six columns of 1000, 950 and
    // 1000, together 11700. Ten values are needed, one for each column the loop visits.
    const float widths[] = {w / 12, w * 3 / 12 - 250, w / 12, w / 12, w / 12,
                            w / 12, w / 12,           w / 12, w / 12 - 50, w / 12};
    for (int c = 1; c <= 10; ++c) lvseles_rtn.setColumnWidth(c, widths[c - 1]);
    // Positions count from the title: with its left edge at 5000, img1 stands at 6000 and img2 at
    // 6900, so img1 has to move first.
    img1.Move(labname.Left() + 1000, 0, 700, 700);
    img2.Move(img1.Left() + 900, 0, 700, 700);  // beside img1, clear of the right-aligned title

    // Set from code, the pickers list nothing: the load lists once.
    const rt::Date today = rt::today();
    dtdate_to.setValue(today);
    // On the first of a month both pickers hold the same date, so the list opens with that single
    // day.
    dtdate.setValue(today.first_of_month());
    show_shop_name(labhname, BlankName::Shown);
    list_returns(Filter::Range);

    history_window::colour(*this, frasales_rtn, lvseles_rtn,
                           {&labseles_rtn, &labcustem1, &labdate, &labdate_to, &labcustam_code},
                           {&labcustem, &txtseles_rtn, &txtcustam_code, &dtdate, &dtdate_to},
                           history_window::kBoxGreen);
    history_window::fill_customers(txtcustam_code, labcustem);
    history_window::pictures(img1, img2, "salesrtnb");
}

// One row per run of a return's lines, with its customer and the invoice
// its first row names.
void frmseles_rtn_histry::list_returns(Filter filter) {
    const std::string from = sales_history::day(dtdate.date()), to = sales_history::day(dtdate_to.date());
    // The clause holds four places, filled by from, to, from, to; in each read a filter value
    // comes before them because its own place stands earlier in the statement.
    const std::string dated = db::day_between("[date]") + " ORDER BY srno";
    db::Recordset rs =
        filter == Filter::Number
            ? database::conn().read("SELECT * FROM seles_return WHERE seles_return_code LIKE ? ESCAPE '\\' AND " +
                                        dated,
                                    masters::like_containing(rt::trim(txtseles_rtn.Text())), from, to, from, to)
        : filter == Filter::Customer
            ? database::conn().read("SELECT * FROM seles_return WHERE cus_code = ? AND " + dated, txtcustam_code.Text(),
                                    from, to, from, to)
            : database::conn().read("SELECT * FROM seles_return WHERE " + dated, from, to, from, to);
    // Cleared after the query, so that an error raised by read() leaves the former rows in view.
    lvseles_rtn.Clear();
    std::string last;
    for (; !rs.eof(); rs.move_next()) {
        const std::string number = rs["seles_return_code"].text_or();
        // Works on neighbouring rows in srno order: the first row of a run supplies the amounts,
        // the quantity, the customer and the invoice number, and the rest of the run is skipped.
        if (number == last) continue;
        last = number;
        ui::ListItem row = lvseles_rtn.Add(number);
        if (const auto customer = master_rows::customer_by_code(database::conn(), rs["cus_code"].text_or()))
            row.setSubItem(1, customer->name);
        row.setSubItem(2, rs["date"].text_or());
        row.setSubItem(3, sales_history::time_of_day(rs["time"]));
        row.setSubItem(4, sales_history::amount(rs["net_amount"]));
        row.setSubItem(5, sales_history::quantity(rs["total_qty"]));
        // Sold_code is that of the first row of the run, so a return whose lines name further
        // invoices shows just this one. Of the invoice, too, only its first row is read.
        auto inv = database::conn().read("select sales_invoice, date, net_sale_amount, total_qty from sale_invoice "
                               "where sales_invoice = ? ORDER BY srno",
                               rs["Sold_code"].text_or());
        // Without such an invoice the return keeps its row, and only its last four columns stay
        // empty.
        if (inv.eof()) continue;
        row.setSubItem(6, inv["sales_invoice"].text_or());
        row.setSubItem(7, inv["date"].text_or());
        row.setSubItem(8, sales_history::amount(inv["net_sale_amount"]));
        row.setSubItem(9, sales_history::quantity(inv["total_qty"]));
    }
    history_window::show_last(lvseles_rtn);
}

// Finds the code for the chosen name and lists by it. When no customer has that name, the code box
// keeps its text, and the list after the message is the one for that code.
void frmseles_rtn_histry::customer_name_chosen() {
    if (const auto customer = master_rows::customer_by_name(database::conn(), labcustem.Text()))
        txtcustam_code.setText(customer->code);
    else
        ui::msgbox("Invaild Customer Name", ui::OkOnly, "message");
    list_returns(Filter::Customer);
}

// A click shows the selected return when the user may print returns; the
// template follows the address of the return's own customer.
void frmseles_rtn_histry::lvseles_rtn_Click() {
    if (!sales_history::may_preview("sr")) return;
    ui::ListItem row = lvseles_rtn.SelectedItem();
    // A click on an empty list, or with no row selected, ends here without a message.
    if (lvseles_rtn.Count() == 0 || !row) return;
    // Copied out now, because further down an inner variable also called row, the customer's,
    // hides the list row.
    const std::string number = row.Text();
    std::string customer;
    {
        // A return no longer in the table since the list was built ends the click quietly. The
        // braces close this recordset before the next query.
        auto rs = database::conn().read("select cus_code from seles_return where seles_return_code = ? ORDER BY srno",
                                        number);
        if (rs.eof()) return;
        customer = rs["cus_code"].text_or();
    }
    // Stays empty for a customer that is not found and for one without an address; both then get
    // the same report file below.
    std::string address;
    // a customer gone prints as unknown: the return without an address
    if (const auto row = master_rows::customer_by_code(database::conn(), customer)) address = row->address;
    std::string line1, line2;
    {
        // Descending order puts the settings row with the highest srno first, and only that row is
        // read.
        auto rs = database::conn().read("select line1, line2 from setting_genaral ORDER BY srno DESC");
        line1 = rs.field("line1").text_or("");  // no row: 3021
        line2 = rs.field("line2").text_or("");
    }
    // cr2 lives as long as the window and still holds what the previous click put into it, so the
    // settings below are written again on each click, and all before run_report().
    cr2.destination = report::Destination::Window;
    cr2.report_file = address.empty() ? "D:\\tavrin\\Report\\seles_Retun_add.rpt" : "D:\\tavrin\\Report\\seles_Retun.rpt";
    // Limits the document to one return; for number 7 the condition compares the code field with
    // "7" in double quotes.
    cr2.selection_formula = "{seles_return.seles_return_code} =" + report::quote(number, '"');
    put_shop_heading(cr2, *shop::current_shop());
    // These two formulas go by position. put_shop_heading() works on the same object, so the slots
    // it fills have to keep clear of 4 and 5.
    cr2.formulas[4] = report::formula("fgr1", line1);
    cr2.formulas[5] = report::formula("fgr2", line2);
    cr2.window_maximized = true;
    cr2.run_report();
}

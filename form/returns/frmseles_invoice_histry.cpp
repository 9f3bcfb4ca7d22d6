#include "form/returns/frmseles_invoice_histry.h"

#include <algorithm>

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/masters/invoice_reprint.h"
#include "form/masters/masters_common.h"
#include "form/returns/sales_history.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmseles_invoice_histry)

frmseles_invoice_histry::frmseles_invoice_histry() : Form("frmseles_invoice_histry") {
    setCaption("Invoice History");
    Move(0, 0, 15360, 10500);
    lvseles.setFullRowSelect(true);
    lvseles.setGridLines(true);
    const std::pair<const char*, int> columns[] = {
        {"Invoice", ui::lvwColumnLeft},        {"Customer", ui::lvwColumnLeft},   {"Date", ui::lvwColumnCenter},
        {"Time", ui::lvwColumnCenter},         {"Total Amt", ui::lvwColumnRight}, {"Tax Amount", ui::lvwColumnRight},
        {"Gross Amount", ui::lvwColumnRight},  {"Discount", ui::lvwColumnRight},  {"Net Amount", ui::lvwColumnRight},
        {"Sales Rtrn Amt", ui::lvwColumnRight}};
    for (auto [header, align] : columns) lvseles.AddColumn(header, 1200, align);
    labch.setVisible(false);
    txtcustam_code.setToolTipText("F1 Custem Search");
    fraseles_histry.Move(200, 8000, 12000, 1400);
    labinvoice.Move(200, 300, 1800, 375);
    txtinvoice.Move(200, 675, 1800, 435);
    labcustam_code.Move(2100, 300, 1800, 375);
    txtcustam_code.Move(2100, 675, 1800, 435);
    labcustem1.Move(4000, 300, 3600, 375);
    labcustem.Move(4000, 675, 3600, 435);
    labdate.Move(7700, 300, 1900, 375);
    dtdate.Move(7700, 675, 1900, 435);
    labdate_to.Move(9700, 300, 1900, 375);
    dtdate_to.Move(9700, 675, 1900, 435);
    img3.setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labinvoice, &labcustam_code, &labcustem1, &labdate,
                                                              &labdate_to})
        c->setFontBold(true);
    for (ui::Label* l : {&labinvoice, &labcustam_code, &labcustem1, &labdate, &labdate_to})
        l->setForeColor(ui::vbWhite);
    labname.setFontSize(18);
    labname.setFontBold(true);
    labname.setAlignment(ui::vbRightJustify);
    labhname.setFontSize(18);
    labhname.setFontBold(true);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtinvoice, &txtcustam_code, &labcustem, &dtdate,
                                                              &dtdate_to, &lvseles, &cmdexit})
        c->setTabIndex(tab++);
    cmdexit.setToolTipText("Exit");

    dtdate.on_Change([this] { listing(Filter::Range); });
    dtdate_to.on_Change([this] { listing(Filter::Range); });
    txtinvoice.on_Change([this] { listing(Filter::Number); });
    txtinvoice.on_KeyPress(this, &frmseles_invoice_histry::txtinvoice_KeyPress);
    txtcustam_code.on_Click(this, &frmseles_invoice_histry::customer_code_chosen);
    txtcustam_code.on_KeyPress([this](int& k) {
        if (k == ui::vbKeyReturn) customer_code_chosen();
    });
    labcustem.on_Click(this, &frmseles_invoice_histry::customer_name_chosen);
    labcustem.on_KeyPress([this](int& k) {
        if (k == ui::vbKeyReturn) customer_name_chosen();
    });
    lvseles.on_Click(this, &frmseles_invoice_histry::lvseles_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmseles_invoice_histry::Form_Load() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = ScaleWidth(), H = ScaleHeight();
    labhname.Move(200, 200, W / 2 - 300, 495);
    labname.Move(labhname.Left() + labhname.Width() + 200, 200, labhname.Width(), 495);
    cmdexit.Move(W - 200 - 1458, H - 200 - 755, 1458, 755);
    fraseles_histry.Move(labhname.Left(), H - fraseles_histry.Height() - 200,
                         std::min(cmdexit.Left() - 400, fraseles_histry.Width()), fraseles_histry.Height());
    const float top = labhname.Top() + labhname.Height() + 300;
    lvseles.Move(labhname.Left(), top, W - 400, std::max(600.0f, fraseles_histry.Top() - 300 - top));
    const float w = lvseles.Width();
    const float widths[] = {w / 12 - 100, 3 * w / 12 - 350, w / 12, w / 12,     w / 12,
                            w / 12,       w / 12 + 100,     w / 12, w / 12, w / 12 + 70};
    for (int c = 1; c <= 10; ++c) lvseles.setColumnWidth(c, widths[c - 1]);
    img1.Move(labname.Left() + 1000, 0, 700, 700);
    img2.Move(img1.Left() + 900, 0, 700, 700);  // beside img1, clear of the right-aligned title
    labhname.setCaption(m.labname.Caption());

    // From the first of the month; on the first, from the first of the month
    // before. Set from code, the pickers list nothing: the load lists once.
    const rt::Date today = rt::today();
    dtdate_to.setValue(today);
    dtdate.setValue(today.add_days(-today.add_days(-1).day));
    listing(Filter::Range);

    for (auto rs = conn().read("select custem_code, newcustem from new_custem ORDER BY srno"); !rs.eof();
         rs.move_next()) {
        txtcustam_code.AddItem(rs["custem_code"].text_or());
        labcustem.AddItem(rs["newcustem"].text_or());
    }
    lvseles.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Label* l : {&labinvoice, &labcustam_code, &labcustem1, &labdate, &labdate_to})
        l->setBackColor(ui::RGB(43, 158, 103));
    setBackColor(ui::RGB(157, 183, 249));
    fraseles_histry.setBackColor(ui::RGB(157, 183, 249));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtinvoice, &txtcustam_code, &labcustem, &dtdate,
                                                              &dtdate_to})
        c->setBackColor(ui::RGB(175, 248, 135));
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
    img1.setStretch(true);
    img1.setPicture(m.imlist.ListImages("salesinvb"));
    img2.setStretch(true);
    img2.setPicture(m.imlist.ListImages("salesinvb"));
}

// One row per run of an invoice's lines, with the returns against it: each
// return counted once (its first row), its net amount summed exactly.
void frmseles_invoice_histry::listing(Filter filter) {
    const std::string from = sales_history::day(dtdate.date()), to = sales_history::day(dtdate_to.date());
    db::Recordset rs =
        filter == Filter::Number
            ? conn().read("SELECT * FROM sale_invoice WHERE sales_invoice LIKE ? ESCAPE '\\' AND date >= ? "
                          "AND date <= ? ORDER BY srno",
                          "%" + masters::like_literal(masters::trim(txtinvoice.Text())) + "%", from, to)
        : filter == Filter::Customer
            ? conn().read("SELECT * FROM sale_invoice WHERE cu_code = ? AND date >= ? AND date <= ? ORDER BY srno",
                          txtcustam_code.Text(), from, to)
            : conn().read("SELECT * FROM sale_invoice WHERE date >= ? AND date <= ? ORDER BY srno", from, to);
    lvseles.Clear();
    std::string last;
    for (; !rs.eof(); rs.move_next()) {
        const std::string invoice = rs["sales_invoice"].text_or();
        if (invoice == last) continue;
        last = invoice;
        ui::ListItem row = lvseles.Add(invoice);
        std::string name;
        {
            auto c = conn().read("select newcustem from new_custem where custem_code = ? ORDER BY srno",
                                 rs["cu_code"].text_or());
            if (!c.eof()) name = c["newcustem"].text_or();
        }
        row.setSubItem(1, name);
        if (filter == Filter::Customer && !name.empty()) labcustem.setText(name);
        row.setSubItem(2, rs["date"].text_or());
        row.setSubItem(3, sales_history::time_of_day(rs["time"]));
        row.setSubItem(4, sales_history::amount(rs["amount"]));
        row.setSubItem(5, sales_history::amount(rs["tex_amount"]));
        row.setSubItem(6, sales_history::amount(rs["gross_sell"]));
        row.setSubItem(7, sales_history::amount(rs["less_discount"]));
        row.setSubItem(8, sales_history::amount(rs["net_sale_amount"]));

        rt::Currency returned;
        std::string counted;
        auto r = conn().read("select seles_return_code, net_amount from seles_return where Sold_code = ? "
                             "ORDER BY srno",
                             invoice);
        for (; !r.eof(); r.move_next()) {
            const std::string number = r["seles_return_code"].text_or();
            if (number == counted) continue;
            counted = number;
            const db::Value net = r["net_amount"];
            if (!net.is_null() && rt::is_numeric(net.text())) returned += net.currency();
        }
        row.setSubItem(9, rt::format_number(returned, "#,###.00"));
    }
    if (lvseles.Count() > 0) {
        ui::ListItem end = lvseles.Item(lvseles.Count());
        end.setSelected(true);
        end.EnsureVisible();
    }
}

void frmseles_invoice_histry::txtinvoice_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == 8 || k == 9) return;
    key_ascii = 0;
}

void frmseles_invoice_histry::customer_code_chosen() { listing(Filter::Customer); }

void frmseles_invoice_histry::customer_name_chosen() {
    {
        auto rs = conn().read("select custem_code from new_custem where newcustem = ? ORDER BY srno", labcustem.Text());
        if (rs.eof()) {
            rs.close();
            ui::msgbox("Invaild Customer", ui::OkOnly, "Message");
        } else {
            const std::string code = rs["custem_code"].text_or();
            rs.close();
            txtcustam_code.setText(code);
        }
    }
    listing(Filter::Customer);
}

// A click shows the selected invoice again when the user may print invoices.
void frmseles_invoice_histry::lvseles_Click() {
    if (!sales_history::may_preview("se")) return;
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    std::string wfrom;
    {
        auto rs = conn().read("select wfrom, report from sale_invoice where sales_invoice = ? ORDER BY srno",
                              row.Text());
        if (rs.eof()) return;
        wfrom = rs["wfrom"].text_or();
        labch.setCaption(rs["report"].text_or());
    }
    if (wfrom.size() >= 10 && wfrom.substr(7, 3) == "mon") mon_report();
    else sel_prport();
}

void frmseles_invoice_histry::sel_prport() {
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    masters::sel_prport(crsele, labch.Caption(), row.Text());
}

void frmseles_invoice_histry::mon_report() {
    ui::ListItem row = lvseles.SelectedItem();
    if (lvseles.Count() == 0 || !row) return;
    masters::mon_report(crsele, labch.Caption(), row.Text());
}

#include "form/returns/frmseles_rtn_histry.h"

#include <algorithm>

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/masters/masters_common.h"
#include "form/returns/sales_history.h"
#include "form/settings/frmsetting.h"

TAVRIN_FORM_DEFINE(frmseles_rtn_histry)

frmseles_rtn_histry::frmseles_rtn_histry() : Form("frmseles_rtn_histry") {
    setCaption("Sales Return History");
    Move(0, 0, 15360, 10500);
    lvseles_rtn.setFullRowSelect(true);
    lvseles_rtn.setGridLines(true);
    const std::pair<const char*, int> columns[] = {
        {"Sales Rtn", ui::lvwColumnLeft},      {"Customer", ui::lvwColumnLeft},
        {"Date", ui::lvwColumnCenter},         {"Time", ui::lvwColumnCenter},
        {"Refund Amt", ui::lvwColumnRight},    {"Return Qty", ui::lvwColumnRight},
        {"Sales Inv", ui::lvwColumnLeft},      {"Sales Inv Date", ui::lvwColumnCenter},
        {"Inv Net Amt", ui::lvwColumnRight},   {"Sales Inv Qty", ui::lvwColumnRight}};
    for (auto [header, align] : columns) lvseles_rtn.AddColumn(header, 1200, align);
    frasales_rtn.Move(200, 8000, 12000, 1400);
    labseles_rtn.Move(200, 300, 1800, 375);
    txtseles_rtn.Move(200, 675, 1800, 435);
    labcustam_code.Move(2100, 300, 1800, 375);
    txtcustam_code.Move(2100, 675, 1800, 435);
    labcustem1.Move(4000, 300, 3600, 375);
    labcustem.Move(4000, 675, 3600, 435);
    labdate.Move(7700, 300, 1900, 375);
    dtdate.Move(7700, 675, 1900, 435);
    labdate_to.Move(9700, 300, 1900, 375);
    dtdate_to.Move(9700, 675, 1900, 435);
    for (ui::Label* l : {&labseles_rtn, &labcustam_code, &labcustem1, &labdate, &labdate_to}) {
        l->setFontBold(true);
        l->setForeColor(ui::vbWhite);
    }
    labname.setFontSize(18);
    labname.setFontBold(true);
    labname.setAlignment(ui::vbRightJustify);
    labhname.setFontSize(18);
    labhname.setFontBold(true);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtseles_rtn, &txtcustam_code, &labcustem, &dtdate,
                                                              &dtdate_to, &lvseles_rtn, &cmdexit})
        c->setTabIndex(tab++);
    cmdexit.setToolTipText("Exit");

    dtdate.on_Change([this] { list_returns(Filter::Range); });
    dtdate_to.on_Change([this] { list_returns(Filter::Range); });
    txtseles_rtn.on_Change([this] { list_returns(Filter::Number); });
    txtseles_rtn.on_KeyPress(this, &frmseles_rtn_histry::txtseles_rtn_KeyPress);
    txtcustam_code.on_Click([this] { list_returns(Filter::Customer); });
    txtcustam_code.on_KeyPress([this](int& k) {
        if (k == ui::vbKeyReturn) list_returns(Filter::Customer);
    });
    labcustem.on_Click(this, &frmseles_rtn_histry::customer_name_chosen);
    labcustem.on_KeyPress([this](int& k) {
        if (k == ui::vbKeyReturn) customer_name_chosen();
    });
    lvseles_rtn.on_Click(this, &frmseles_rtn_histry::lvseles_rtn_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmseles_rtn_histry::Form_Load() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = ScaleWidth(), H = ScaleHeight();
    labhname.Move(200, 200, W / 2 - 300, 495);
    labname.Move(labhname.Left() + labhname.Width() + 200, 200, labhname.Width(), 495);
    cmdexit.Move(W - 200 - 1458, H - 200 - 755, 1458, 755);
    frasales_rtn.Move(labhname.Left(), H - frasales_rtn.Height() - 200,
                      std::min(cmdexit.Left() - 400, frasales_rtn.Width()), frasales_rtn.Height());
    const float top = labhname.Top() + labhname.Height() + 300;
    lvseles_rtn.Move(labhname.Left(), top, W - 400, std::max(600.0f, frasales_rtn.Top() - 300 - top));
    const float w = lvseles_rtn.Width();
    const float widths[] = {w / 12, w * 3 / 12 - 250, w / 12, w / 12, w / 12,
                            w / 12, w / 12,           w / 12, w / 12 - 50, w / 12};
    for (int c = 1; c <= 10; ++c) lvseles_rtn.setColumnWidth(c, widths[c - 1]);
    img1.Move(labname.Left() + 1000, 0, 700, 700);
    img2.Move(img1.Left() + 900, 0, 700, 700);  // beside img1, clear of the right-aligned title

    // Set from code, the pickers list nothing: the load lists once.
    const rt::Date today = rt::today();
    dtdate_to.setValue(today);
    dtdate.setValue(today.first_of_month());
    labhname.setCaption(m.labname.Caption());
    list_returns(Filter::Range);

    lvseles_rtn.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Label* l : {&labseles_rtn, &labcustem1, &labdate, &labdate_to, &labcustam_code})
        l->setBackColor(ui::RGB(43, 158, 103));
    labcustem.setBackColor(ui::RGB(148, 247, 162));
    setBackColor(ui::RGB(157, 183, 249));
    frasales_rtn.setBackColor(ui::RGB(157, 183, 249));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtseles_rtn, &txtcustam_code, &dtdate, &dtdate_to})
        c->setBackColor(ui::RGB(148, 247, 162));
    for (auto rs = conn().read("select custem_code, newcustem from new_custem ORDER BY srno"); !rs.eof();
         rs.move_next()) {
        txtcustam_code.AddItem(rs["custem_code"].text_or());
        labcustem.AddItem(rs["newcustem"].text_or());
    }
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
    img1.setStretch(true);
    img1.setPicture(m.imlist.ListImages("salesrtnb"));
    img2.setStretch(true);
    img2.setPicture(m.imlist.ListImages("salesrtnb"));
}

// One row per run of a return's lines, with its customer and the invoice
// its first row names.
void frmseles_rtn_histry::list_returns(Filter filter) {
    const std::string from = sales_history::day(dtdate.date()), to = sales_history::day(dtdate_to.date());
    db::Recordset rs =
        filter == Filter::Number
            ? conn().read("SELECT * FROM seles_return WHERE seles_return_code LIKE ? ESCAPE '\\' AND date >= ? "
                          "AND date <= ? ORDER BY srno",
                          "%" + masters::like_literal(masters::trim(txtseles_rtn.Text())) + "%", from, to)
        : filter == Filter::Customer
            ? conn().read("SELECT * FROM seles_return WHERE cus_code = ? AND date >= ? AND date <= ? ORDER BY srno",
                          txtcustam_code.Text(), from, to)
            : conn().read("SELECT * FROM seles_return WHERE date >= ? AND date <= ? ORDER BY srno", from, to);
    lvseles_rtn.Clear();
    std::string last;
    for (; !rs.eof(); rs.move_next()) {
        const std::string number = rs["seles_return_code"].text_or();
        if (number == last) continue;
        last = number;
        ui::ListItem row = lvseles_rtn.Add(number);
        {
            auto c = conn().read("select newcustem from new_custem where custem_code = ? ORDER BY srno",
                                 rs["cus_code"].text_or());
            if (!c.eof()) row.setSubItem(1, c["newcustem"].text_or());
        }
        row.setSubItem(2, rs["date"].text_or());
        row.setSubItem(3, sales_history::time_of_day(rs["time"]));
        row.setSubItem(4, sales_history::amount(rs["net_amount"]));
        row.setSubItem(5, sales_history::quantity(rs["total_qty"]));
        auto inv = conn().read("select sales_invoice, date, net_sale_amount, total_qty from sale_invoice "
                               "where sales_invoice = ? ORDER BY srno",
                               rs["Sold_code"].text_or());
        if (inv.eof()) continue;
        row.setSubItem(6, inv["sales_invoice"].text_or());
        row.setSubItem(7, inv["date"].text_or());
        row.setSubItem(8, sales_history::amount(inv["net_sale_amount"]));
        row.setSubItem(9, sales_history::quantity(inv["total_qty"]));
    }
    if (lvseles_rtn.Count() > 0) {
        ui::ListItem end = lvseles_rtn.Item(lvseles_rtn.Count());
        end.setSelected(true);
        end.EnsureVisible();
    }
}

void frmseles_rtn_histry::txtseles_rtn_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == 8 || k == 9) return;
    key_ascii = 0;
}

void frmseles_rtn_histry::customer_name_chosen() {
    {
        auto rs = conn().read("select custem_code from new_custem where newcustem = ? ORDER BY srno", labcustem.Text());
        if (rs.eof()) {
            rs.close();
            ui::msgbox("Invaild Customer Name", ui::OkOnly, "message");
        } else {
            const std::string code = rs["custem_code"].text_or();
            rs.close();
            txtcustam_code.setText(code);
        }
    }
    list_returns(Filter::Customer);
}

// A click shows the selected return when the user may print returns; the
// template follows the address of the return's own customer.
void frmseles_rtn_histry::lvseles_rtn_Click() {
    if (!sales_history::may_preview("sr")) return;
    ui::ListItem row = lvseles_rtn.SelectedItem();
    if (lvseles_rtn.Count() == 0 || !row) return;
    const std::string number = row.Text();
    std::string customer;
    {
        auto rs = conn().read("select cus_code from seles_return where seles_return_code = ? ORDER BY srno", number);
        if (rs.eof()) return;
        customer = rs["cus_code"].text_or();
    }
    std::string address;
    {
        auto rs = conn().read("select address from new_custem1 where custem_code = ? ORDER BY srno", customer);
        address = rs.field("address").text_or("");  // no customer: 3021
    }
    std::string line1, line2;
    {
        auto rs = conn().read("select line1, line2 from setting_genaral ORDER BY srno DESC");
        line1 = rs.field("line1").text_or("");  // no row: 3021
        line2 = rs.field("line2").text_or("");
    }
    auto& s = frmsetting();
    cr2.destination = report::Destination::Window;
    cr2.report_file = address.empty() ? "D:\\tavrin\\Report\\seles_Retun_add.rpt" : "D:\\tavrin\\Report\\seles_Retun.rpt";
    cr2.selection_formula = "{seles_return.seles_return_code} =" + report::quote(number, '"');
    cr2.formulas[0] = report::formula("com_name", s.txtNAME.Text());
    cr2.formulas[1] = report::formula("com_add", s.txtadd1.Text());
    cr2.formulas[2] = report::formula("con_cite", s.txtadd2.Text());
    cr2.formulas[3] = report::formula("com_tel", s.txttno.Text());
    cr2.formulas[4] = report::formula("fgr1", line1);
    cr2.formulas[5] = report::formula("fgr2", line2);
    cr2.window_maximized = true;
    cr2.run_report();
}

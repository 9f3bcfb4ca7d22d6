#include "form/purchasing/frmpurchase_return_histry.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/purchasing/posting.h"
#include "form/purchasing/purchase_history.h"
#include "form/reports/amounts.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmpurchase_return_histry)

namespace {
std::string day(const ui::DTPicker& p) { return rt::format_date(p.date(), "yyyy/mm/dd"); }
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

frmpurchase_return_histry::frmpurchase_return_histry() : Form("frmpurchase_return_histry") {
    setCaption("Purchase Return History");
    Move(0, 0, 15360, 11000);
    for (ui::Label* l : {&labhname, &labname}) {
        l->setFontSize(16);
        l->setFontBold(true);
        l->setHeight(495);
    }
    labname.setAlignment(ui::vbRightJustify);
    img1.Move(0, 0, 1000, 495);
    img2.Move(0, 0, 1000, 495);
    frapur_rtn.Move(200, 9000, 14000, 1100);
    labpur_rtn.Move(120, 250, 1500, 300);
    txtpur_rtn.Move(120, 560, 1500, 400);
    labsupply_code.Move(1740, 250, 1800, 300);
    cmbsupply_code.Move(1740, 560, 1800, 400);
    cmbsupply_code.setToolTipText("F1 Custem Search");
    labsupplier1.Move(3660, 250, 4200, 300);
    labsupplier.Move(3660, 560, 4200, 400);
    labdate.Move(7980, 250, 1900, 300);
    dtdate.Move(7980, 560, 1900, 400);
    labdate_to.Move(10000, 250, 1900, 300);
    dtdate_to.Move(10000, 560, 1900, 400);
    img3.Move(12100, 250, 1500, 710);
    cmdexit.Move(0, 0, 1458, 755);
    cmdexit.setToolTipText("Exit");
    lvpurchase_rutun.setFullRowSelect(true);
    lvpurchase_rutun.setGridLines(true);
    const std::pair<const char*, int> columns[] = {
        {"Pur Rtn", ui::lvwColumnLeft},           {"Supplier", ui::lvwColumnCenter},
        {"Date", ui::lvwColumnCenter},            {"Time", ui::lvwColumnCenter},
        {"Refund Amt", ui::lvwColumnCenter},      {"Return Qty", ui::lvwColumnCenter},
        {"Pur Supply", ui::lvwColumnCenter},      {"Pur Supply Date", ui::lvwColumnLeft},
        {"Pur Supply Amt", ui::lvwColumnLeft},    {"Pur Supply Qty", ui::lvwColumnLeft}};
    for (auto [header, align] : columns) lvpurchase_rutun.AddColumn(header, 1200, align);

    dtdate.on_Change([this] { list_one_day(); });
    txtpur_rtn.on_Change([this] { list_by_number(); });
    txtpur_rtn.on_KeyPress(this, &frmpurchase_return_histry::txtpur_rtn_KeyPress);
    cmbsupply_code.on_KeyPress(this, &frmpurchase_return_histry::cmbsupply_code_KeyPress);
    cmbsupply_code.on_Click(this, &frmpurchase_return_histry::cmbsupply_code_Click);
    labsupplier.on_Click(this, &frmpurchase_return_histry::labsupplier_Click);
    lvpurchase_rutun.on_Click(this, &frmpurchase_return_histry::lvpurchase_rutun_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmpurchase_return_histry::Form_Load() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labhname.setWidth(W / 2 - 250);
    labhname.setLeft(200);
    labname.setWidth(labhname.Width());
    labname.setLeft(labhname.Left() + labhname.Width() + 100);
    labname.setTop(200);
    labhname.setTop(labname.Top());
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    frapur_rtn.Move(labhname.Left(), H - frapur_rtn.Height() - 200);
    const float top = labname.Top() + labname.Height() + 300;
    lvpurchase_rutun.Move(labhname.Left(), top, W - 400, std::max(0.0f, H - top - frapur_rtn.Height() - 300));
    const float w = lvpurchase_rutun.Width();
    for (int c = 1; c <= 10; ++c) lvpurchase_rutun.setColumnWidth(c, c == 2 ? w * 3 / 12 - 300 : w / 12);
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
    img1.Move(labname.Left() + 500, 0);
    img2.Move(labname.Left() + labname.Width() - 500 - img2.Width(), 0);

    labhname.setCaption(m.labname.Caption());
    dtdate_to.setValue(rt::today());
    dtdate.setValue(rt::today().first_of_month());
    {
        auto rs = conn().read("select * from puchase_return where date >= ? AND date <= ? ORDER BY srno", day(dtdate),
                              day(dtdate_to));
        fill(rs);
    }
    {
        auto rs = conn().read("select supplier_code, supplier_name from supplier ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            cmbsupply_code.AddItem(rs.field("supplier_code").text_or(""));
            labsupplier.AddItem(rs.field("supplier_name").text_or(""));
        }
    }
    setBackColor(ui::RGB(157, 183, 249));
    frapur_rtn.setBackColor(BackColor());
    lvpurchase_rutun.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labsupplier1, &labpur_rtn, &labsupply_code, &labdate,
                                                              &labdate_to})
        c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labsupplier, &txtpur_rtn, &cmbsupply_code})
        c->setBackColor(ui::RGB(148, 247, 162));
}

// One row per return of the rows read, with the purchase of its first line.
void frmpurchase_return_histry::fill(db::Recordset& rs) {
    purchase_history::each_document(rs, "puchase_return_code", [&](const db::Recordset& r) {
        ui::ListItem row = lvpurchase_rutun.Add(r.field("puchase_return_code").text_or(""));
        row.setSubItem(1, purchase_history::supplier_name(r.field("suppli_code").text_or("")));
        row.setSubItem(2, purchase_history::date_text(r.field("date")));
        row.setSubItem(3, purchase_history::time_text(r.field("time")));
        row.setSubItem(4, amounts::money_cell(r.field("total_amount")));
        row.setSubItem(5, r.field("total_qty").text_or(""));
        auto p = conn().read("select * from purchase where purchse_code = ? ORDER BY srno",
                             r.field("pur_supply").text_or(""));
        if (!p.eof()) {
            row.setSubItem(6, p.field("purchse_code").text_or(""));
            row.setSubItem(7, purchase_history::date_text(p.field("date")));
            row.setSubItem(8, amounts::money_cell(p.field("Total_amount")));
            row.setSubItem(9, p.field("total_qty").text_or(""));
        }
    });
}

void frmpurchase_return_histry::list_by_supplier() {
    lvpurchase_rutun.Clear();
    auto rs = conn().read("SELECT * FROM puchase_return WHERE suppli_code = ? and date >= ? AND date <= ? "
                          "ORDER BY srno",
                          cmbsupply_code.Text(), day(dtdate), day(dtdate_to));
    fill(rs);
}

// "Date Form" changed: the returns of that one day, of every supplier.
void frmpurchase_return_histry::list_one_day() {
    lvpurchase_rutun.Clear();
    auto rs = conn().read("SELECT * FROM puchase_return WHERE date = ? ORDER BY srno", day(dtdate));
    fill(rs);
}

void frmpurchase_return_histry::list_by_number() {
    lvpurchase_rutun.Clear();
    auto rs = conn().read("SELECT * FROM puchase_return WHERE puchase_return_code LIKE ? ESCAPE '\\' and date >= ? "
                          "AND date <= ? ORDER BY srno",
                          purchasing::like_contains(trim(txtpur_rtn.Text())), day(dtdate), day(dtdate_to));
    fill(rs);
}

void frmpurchase_return_histry::cmbsupply_code_KeyPress(int& key_ascii) {
    if (key_ascii == ui::vbKeyReturn) list_by_supplier();
}

void frmpurchase_return_histry::cmbsupply_code_Click() {
    auto rs = conn().read("select * from supplier where supplier_code = ? ORDER BY srno", cmbsupply_code.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    labsupplier.setText(rs.field("supplier_name").text_or(""));
    rs.close();
    list_by_supplier();
}

void frmpurchase_return_histry::labsupplier_Click() {
    auto rs = conn().read("select * from supplier where supplier_name = ? ORDER BY srno", labsupplier.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    cmbsupply_code.setText(rs.field("supplier_code").text_or(""));
    rs.close();
    list_by_supplier();
}

void frmpurchase_return_histry::txtpur_rtn_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == 8 || k == 9) return;
    key_ascii = 0;
}

void frmpurchase_return_histry::lvpurchase_rutun_Click() {
    ui::ListItem row = lvpurchase_rutun.SelectedItem();
    if (lvpurchase_rutun.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pr")) return;
    const auto address = purchase_history::supplier_has_address_by_name(trim(row.SubItem(1)));
    if (!address) return;
    purchase_history::preview(crsele, purchase_history::Document::PurchaseReturn, row.Text(), *address);
}

#include "form/purchasing/frmpuchasse_histry.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/purchasing/posting.h"
#include "form/purchasing/purchase_history.h"
#include "form/reports/amounts.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmpuchasse_histry)

namespace {
std::string day(const ui::DTPicker& p) { return rt::format_date(p.date(), "yyyy/mm/dd"); }
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

frmpuchasse_histry::frmpuchasse_histry() : Form("frmpuchasse_histry") {
    setCaption("Purchase Supply History");
    Move(0, 0, 15360, 11000);
    for (ui::Label* l : {&labhname, &labname}) {
        l->setFontSize(16);
        l->setFontBold(true);
        l->setHeight(495);
    }
    labname.setAlignment(ui::vbRightJustify);
    img1.Move(0, 0, 1000, 495);
    img2.Move(0, 0, 1000, 495);
    fra1.Move(200, 9000, 14000, 1100);
    lavpur_supply.Move(120, 250, 1500, 300);
    txtpur_supply.Move(120, 560, 1500, 400);
    labcustam_code.Move(1740, 250, 1800, 300);
    txtcustam_code.Move(1740, 560, 1800, 400);
    txtcustam_code.setToolTipText("F1 Custem Search");
    labsupplier1.Move(3660, 250, 4200, 300);
    labsupplier.Move(3660, 560, 4200, 400);
    labdate.Move(7980, 250, 1900, 300);
    dtdate.Move(7980, 560, 1900, 400);
    labdate_to.Move(10000, 250, 1900, 300);
    dtdate_to.Move(10000, 560, 1900, 400);
    img3.Move(12100, 250, 1500, 710);
    cmdexit.Move(0, 0, 1458, 755);
    cmdexit.setToolTipText("Exit");
    lvpuchase_histry.setFullRowSelect(true);
    lvpuchase_histry.setGridLines(true);
    lvpuchase_histry.AddColumn("Pur Supply", 1400, ui::lvwColumnLeft);
    lvpuchase_histry.AddColumn("Supplier", 3000, ui::lvwColumnLeft);
    lvpuchase_histry.AddColumn("Date", 1600, ui::lvwColumnCenter);
    lvpuchase_histry.AddColumn("Time", 1600, ui::lvwColumnCenter);
    lvpuchase_histry.AddColumn("Total Amount", 2500, ui::lvwColumnRight);
    lvpuchase_histry.AddColumn("Total Qty", 1500, ui::lvwColumnRight);
    lvpuchase_histry.AddColumn("Pur Return Amt", 2500, ui::lvwColumnRight);

    dtdate.on_Change([this] { list_by_date(); });
    dtdate_to.on_Change([this] { list_by_date(); });
    txtpur_supply.on_Change([this] { list_by_number(); });
    txtpur_supply.on_KeyPress(this, &frmpuchasse_histry::txtpur_supply_KeyPress);
    txtcustam_code.on_KeyPress(this, &frmpuchasse_histry::txtcustam_code_KeyPress);
    txtcustam_code.on_Click(this, &frmpuchasse_histry::txtcustam_code_Click);
    labsupplier.on_Click(this, &frmpuchasse_histry::labsupplier_Click);
    lvpuchase_histry.on_Click(this, &frmpuchasse_histry::lvpuchase_histry_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmpuchasse_histry::Form_Load() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labhname.setLeft(200);
    labname.setWidth(W / 2 - 250);
    labhname.setWidth(labname.Width());
    labname.setLeft(labhname.Left() + labhname.Width() + 100);
    labname.setTop(200);
    labhname.setTop(labname.Top());
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    fra1.Move(labhname.Left(), H - fra1.Height() - 200);
    lvpuchase_histry.Move(labhname.Left(), labname.Top() + labname.Height() + 300, W - 400,
                          std::max(0.0f, H - (labname.Top() + labname.Height() + 300) - fra1.Height() - 300));
    const float widths[] = {1400, lvpuchase_histry.Width() - 11500, 1600, 1600, 2500, 1500, 2500};
    for (int c = 1; c <= 7; ++c) lvpuchase_histry.setColumnWidth(c, widths[c - 1]);
    img1.Move(labname.Left() + 500, 0);
    img2.Move(labname.Left() + labname.Width() - 500 - img2.Width(), 0);

    labhname.setCaption(m.labname.Caption());
    dtdate_to.setValue(rt::today());
    dtdate.setValue(rt::today().first_of_month());
    list_by_date();
    {
        auto rs = conn().read("select supplier_code, supplier_name from supplier ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            txtcustam_code.AddItem(rs.field("supplier_code").text_or(""));
            labsupplier.AddItem(rs.field("supplier_name").text_or(""));
        }
    }
    lvpuchase_histry.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lavpur_supply, &labsupplier1, &labdate, &labdate_to,
                                                              &labcustam_code})
        c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labsupplier, &txtcustam_code, &txtpur_supply})
        c->setBackColor(ui::RGB(148, 247, 162));
    setBackColor(ui::RGB(157, 183, 249));
    fra1.setBackColor(BackColor());
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
}

// One row per purchase of the rows read, with the returns against it.
void frmpuchasse_histry::list(const std::string& sql, const std::string& value, bool by_value) {
    lvpuchase_histry.Clear();
    db::Recordset rs = by_value ? conn().read(sql, value, day(dtdate), day(dtdate_to))
                                : conn().read(sql, day(dtdate), day(dtdate_to));
    purchase_history::each_document(rs, "purchse_code", [&](const db::Recordset& r) {
        const std::string number = r.field("purchse_code").text_or("");
        ui::ListItem row = lvpuchase_histry.Add(number);
        row.setSubItem(1, " " + purchase_history::supplier_name(r.field("suplier_code").text_or("")));
        row.setSubItem(2, purchase_history::date_text(r.field("date")));
        row.setSubItem(3, purchase_history::time_text(r.field("time")));
        row.setSubItem(4, amounts::money_cell(r.field("Total_amount")) + " ");
        row.setSubItem(5, r.field("total_qty").text_or("") + "     ");
        row.setSubItem(6, rt::format_number(purchase_history::returns_against(number).net, "#,###.00") + " ");
    });
    if (lvpuchase_histry.Count() > 0) {
        ui::ListItem last = lvpuchase_histry.Item(lvpuchase_histry.Count());
        last.setSelected(true);
        last.EnsureVisible();
    }
}

void frmpuchasse_histry::list_by_date() {
    list("SELECT * FROM purchase WHERE date >= ? AND date <= ? ORDER BY srno");
}

void frmpuchasse_histry::list_by_supplier() {
    list("SELECT * FROM purchase WHERE suplier_code = ? and date >= ? AND date <= ? ORDER BY srno",
         txtcustam_code.Text(), true);
}

void frmpuchasse_histry::list_by_number() {
    list("SELECT * FROM purchase WHERE purchse_code LIKE ? ESCAPE '\\' and date >= ? AND date <= ? ORDER BY srno",
         purchasing::like_contains(trim(txtpur_supply.Text())), true);
}

void frmpuchasse_histry::txtcustam_code_KeyPress(int& key_ascii) {
    if (key_ascii == ui::vbKeyReturn) list_by_supplier();
}

void frmpuchasse_histry::txtcustam_code_Click() {
    auto rs = conn().read("select * from supplier where supplier_code = ? ORDER BY srno", txtcustam_code.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    labsupplier.setText(rs.field("supplier_name").text_or(""));
    rs.close();
    list_by_supplier();
}

void frmpuchasse_histry::labsupplier_Click() {
    auto rs = conn().read("select * from supplier where supplier_name = ? ORDER BY srno", labsupplier.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    txtcustam_code.setText(rs.field("supplier_code").text_or(""));
    rs.close();
    list_by_supplier();
}

void frmpuchasse_histry::txtpur_supply_KeyPress(int& key_ascii) {
    const int k = key_ascii;
    if ((k >= '0' && k <= '9') || k == 8 || k == 9) return;
    key_ascii = 0;
}

void frmpuchasse_histry::lvpuchase_histry_Click() {
    ui::ListItem row = lvpuchase_histry.SelectedItem();
    if (lvpuchase_histry.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pur")) return;
    const auto address = purchase_history::supplier_has_address_by_name(trim(row.SubItem(1)));
    if (!address) return;
    purchase_history::preview(crsele, purchase_history::Document::Purchase, row.Text(), *address);
}

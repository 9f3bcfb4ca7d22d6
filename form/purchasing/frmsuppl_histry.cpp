#include "form/purchasing/frmsuppl_histry.h"

#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/purchasing/purchase_history.h"
#include "form/purchasing/windows.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmsuppl_histry)

namespace {
std::string day(const ui::DTPicker& p) { return rt::format_date(p.date(), "yyyy/mm/dd"); }
}  // namespace

frmsuppl_histry::frmsuppl_histry() : Form("frmsuppl_histry") {
    setCaption("Supplier History");
    Move(0, 0, 15360, 11000);
    for (ui::Label* l : {&labhname, &labname}) {
        l->setFontSize(16);
        l->setFontBold(true);
        l->setHeight(495);
    }
    labname.setAlignment(ui::vbRightJustify);
    img1.Move(0, 0, 1000, 495);
    img2.Move(0, 0, 1000, 495);
    fraFilter.Move(200, 9000, 11000, 1100);
    labsuppl_code.Move(120, 250, 1800, 300);
    txtsuppl_code.Move(120, 560, 1800, 400);
    txtsuppl_code.setToolTipText("F1 Custem Search");
    txtsuppl_code.setTabIndex(0);
    labsupplier1.Move(2040, 250, 4500, 300);
    labSupplie.Move(2040, 560, 4500, 400);
    labdate_form.Move(6660, 250, 1900, 300);
    dtdate_form.Move(6660, 560, 1900, 400);
    labdate_to.Move(8680, 250, 1900, 300);
    dtdate_to.Move(8680, 560, 1900, 400);
    cmdexit.Move(0, 0, 1458, 755);
    cmdexit.setToolTipText("Exit");
    lvSupplier.setFullRowSelect(true);
    lvSupplier.setGridLines(true);
    lvSupplier.AddColumn("Date", 1500, ui::lvwColumnLeft);
    lvSupplier.AddColumn("Time", 1900, ui::lvwColumnRight);
    lvSupplier.AddColumn("Pur Supply", 2000, ui::lvwColumnCenter);
    lvSupplier.AddColumn("Pur Amount", 2000, ui::lvwColumnRight);
    lvSupplier.AddColumn("Pur Rtn", 2000, ui::lvwColumnCenter);
    lvSupplier.AddColumn("Pur Rtn Amt", 2000, ui::lvwColumnRight);
    lvSupplier.AddColumn("sort", 0, ui::lvwColumnCenter);

    txtsuppl_code.on_GotFocus([this] { lvadd(); });
    txtsuppl_code.on_KeyPress(this, &frmsuppl_histry::txtsuppl_code_KeyPress);
    txtsuppl_code.on_KeyDown(this, &frmsuppl_histry::txtsuppl_code_KeyDown);
    txtsuppl_code.on_Click(this, &frmsuppl_histry::txtsuppl_code_Click);
    labSupplie.on_Click(this, &frmsuppl_histry::labSupplie_Click);
    lvSupplier.on_Click(this, &frmsuppl_histry::lvSupplier_Click);
    cmdexit.on_Click([this] { Unload(); });
}

void frmsuppl_histry::Form_Load() {
    auto& m = frmmen();
    Move(m.Left(), m.Top(), m.Width(), m.Height() - 500);
    const float W = Width(), H = Height();
    labhname.setWidth(W / 2 - 250);
    labname.setWidth(W / 2 - 250);
    labhname.setLeft(200);
    labname.setLeft(labhname.Left() + labhname.Width() + 100);
    labname.setTop(200);
    labhname.setTop(labname.Top());
    cmdexit.Move(W - cmdexit.Width() - 200, H - cmdexit.Height() - 200);
    fraFilter.Move(labhname.Left(), H - fraFilter.Height() - 100);
    const float top = labhname.Top() + labhname.Height() + 300;
    lvSupplier.Move(labhname.Left(), top, W - 400, std::max(0.0f, H - top - fraFilter.Height() - 300));
    img1.Move(labname.Left() + 500, labname.Top() - 290, img1.Width(), labname.Height() + 460);
    img2.Move(labname.Left() + labname.Width() - 2000, labname.Top() - 110, img2.Width(), labname.Height() + 240);

    labhname.setCaption(m.labname.Caption());
    lvSupplier.setBackColor(ui::RGB(246, 174, 245));
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&labsuppl_code, &labsupplier1, &labdate_form, &labdate_to})
        c->setBackColor(ui::RGB(43, 158, 103));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labSupplie, &txtsuppl_code, &dtdate_form, &dtdate_to})
        c->setBackColor(ui::RGB(175, 248, 135));
    setBackColor(ui::RGB(157, 183, 249));
    fraFilter.setBackColor(BackColor());
    {
        auto rs = conn().read("select supplier_code, supplier_name from supplier ORDER BY srno");
        for (; !rs.eof(); rs.move_next()) {
            txtsuppl_code.AddItem(rs.field("supplier_code").text_or(""));
            labSupplie.AddItem(rs.field("supplier_name").text_or(""));
        }
    }
    dtdate_to.setValue(rt::today());
    dtdate_form.setValue(rt::today().first_of_month());
    cmdexit.setPicture(m.imlist.ListImages("exitb"));
}

void frmsuppl_histry::lvadd() {
    const std::string code = txtsuppl_code.Text();
    if (code.empty()) return;
    lvSupplier.setSorted(false);
    lvSupplier.Clear();
    {
        auto s = conn().read("select supplier_name from supplier where supplier_code = ? ORDER BY srno", code);
        if (s.eof()) {
            s.close();
            ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
            return;
        }
        labSupplie.setText(s.field("supplier_name").text_or(""));
    }
    auto rs = conn().read("select * from purchase where suplier_code = ? AND date >= ? AND date <= ? ORDER BY srno",
                          code, day(dtdate_form), day(dtdate_to));
    purchase_history::each_document(rs, "purchse_code", [&](const db::Recordset& r) {
        const std::string number = r.field("purchse_code").text_or("");
        const db::Value date = r.field("date"), time = r.field("time");
        ui::ListItem row = lvSupplier.Add("  " + purchase_history::date_text(date));
        const std::string clock = purchase_history::time_text(time);
        row.setSubItem(1, clock + "  ");
        row.setSubItem(2, number);
        const db::Value total = r.field("Total_amount");
        row.setSubItem(3, (total.is_null() ? std::string() : rt::format_number(total.currency(), "#,###.00")) + "  ");
        const purchase_history::Returns back = purchase_history::returns_against(number);
        row.setSubItem(4, back.last_number);
        row.setSubItem(5, back.count ? rt::format_number(back.net, "#,###.00") + "  " : "  ");
        std::string key;
        if (!date.is_null()) key = rt::format_date(date.date(), "yyyymmdd");
        if (!time.is_null()) key += rt::format_time(time.datetime().time, "hhmmss");
        row.setSubItem(6, key);
    });
    lvSupplier.setSortKey(6);
    lvSupplier.setSortOrder(ui::lvwAscending);
    lvSupplier.setSorted(true);
}

void frmsuppl_histry::txtsuppl_code_KeyPress(int& key_ascii) {
    if (key_ascii == ui::vbKeyReturn) lvadd();
}

// F1: the supplier search, not dimmed.
void frmsuppl_histry::txtsuppl_code_KeyDown(int& key_code, int) {
    if (key_code != ui::vbKeyF1) return;
    ui::Form* search = purchasing_windows::built("frmsupply_search", "Supplier Search");
    if (!search) return;
    purchasing_windows::set_caption(*search, "labcha", "1");
    if (ui::Control* list = search->control("lvSupplier")) list->setToolTipText("Double Click Select");
    search->Show(ui::vbModal);
}

void frmsuppl_histry::txtsuppl_code_Click() {
    auto rs = conn().read("select * from supplier where supplier_code = ? ORDER BY srno", txtsuppl_code.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    labSupplie.setText(rs.field("supplier_name").text_or(""));
    rs.close();
    lvadd();
}

void frmsuppl_histry::labSupplie_Click() {
    auto rs = conn().read("select * from supplier where supplier_name = ? ORDER BY srno", labSupplie.Text());
    if (rs.eof()) {
        ui::msgbox("InVaild Suppler Code", ui::OkOnly + ui::Exclamation, "Message");
        return;
    }
    txtsuppl_code.setText(rs.field("supplier_code").text_or(""));
    rs.close();
    lvadd();
}

void frmsuppl_histry::lvSupplier_Click() {
    ui::ListItem row = lvSupplier.SelectedItem();
    if (lvSupplier.Count() == 0 || !row) return;
    if (!purchase_history::may_preview("pur")) return;
    const auto address = purchase_history::supplier_has_address_by_code(txtsuppl_code.Text());
    if (!address) return;
    purchase_history::preview(crsele, purchase_history::Document::Purchase, row.SubItem(2), *address);
}

#include "form/masters/frmSupplier.h"

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/masters/lookup.h"
#include "form/masters/masters_common.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmSupplier)

frmSupplier::frmSupplier() : Form("frmSupplier") {
    setCaption("New Supplier");
    Move(0, 0, 15360, 10500);
    for (ui::ListView* lv : {&lvSupplier, &lvnew_Supplier}) {
        lv->setFullRowSelect(true);
        for (const char* h : {"Cus Code", "New Supplier", "Address", "City", "Telephon No"}) lv->AddColumn(h, 1440);
    }
    lvnew_Supplier.setToolTipText("Edit For Double Click");
    txtsup_code.setLocked(true);
    txtsup_code.setNumberKind(rt::NumberKind::Code, masters::PartyEntry::kCodeDigits);
    txtsup_code.setTabStop(false);
    txtsup_code.setAlignment(ui::vbCenter);
    imgt.setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdtra, &labchack, &labset, &ino, &sno})
        c->setVisible(false);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtnew_Supplier, &txtaddress, &txtcity, &txttelephon_no, &cmdsave, &cmdcancel, &cmdexit,
             &cmdSupplier_seach, &cmdSupplier_history, &txtsup_code, &lvnew_Supplier, &lvSupplier})
        c->setTabIndex(tab++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labsup_cde, &labnew_Supplier, &LABADDRESS, &labcity,
                                                              &labtelephon, &labdate1, &labdate, &labtime1,
                                                              &labtime, &labsuoolier_counter,
                                                              &labnewsupplier_counter})
        c->setFontBold(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtsup_code, &txtnew_Supplier, &txtaddress, &txtcity,
                                                              &txttelephon_no}) {
        c->setFontSize(14);
        c->setFontBold(true);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labname, &labcount1, &labcount}) {
        c->setFontSize(18);
        c->setFontBold(true);
    }
    labcount1.setAlignment(ui::vbCenter);
    labcount.setAlignment(ui::vbCenter);

    txtnew_Supplier.on_GotFocus(this, &frmSupplier::txtnew_Supplier_GotFocus);
    txtnew_Supplier.on_KeyPress([this](int& k) { entry_.name_KeyPress(k); });
    txtaddress.on_KeyPress([this](int& k) {
        if (k == 13) txtcity.SetFocus();
    });
    txtcity.on_KeyPress([this](int& k) {
        if (k == 13) txttelephon_no.SetFocus();
    });
    txttelephon_no.on_KeyPress([this](int& k) { entry_.telephone_KeyPress(k); });
    for (ui::TextBox* b : {&txtnew_Supplier, &txtaddress, &txtcity, &txttelephon_no})
        b->on_Change([b] { b->setBackColor(ui::vbWhite); });
    lvnew_Supplier.on_DblClick([this] { entry_.pending_DblClick(); });
    cmdcancel.on_Click([this] { entry_.cancel_Click(docno::Kind::Supplier); });
    cmdsave.on_Click(this, &frmSupplier::cmdsave_Click);
    cmdexit.on_Click(this, &frmSupplier::cmdexit_Click);
    cmdSupplier_seach.on_Click(
        [this] { masters::open_lookup(*this, "frmsupply_search", "", "", "Supplier Search"); });
    cmdSupplier_history.on_Click([] { masters::show_by_name("frmsuppl_histry", "Supplier History"); });
    cmdtra.on_Click([this] {
        undim_main();
        set_alpha(*this, win_alpha);
    });
    tt.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); });

    cmdsave.setToolTipText("Save");
    cmdcancel.setToolTipText("Cancel");
    cmdexit.setToolTipText("Exit");
    cmdSupplier_seach.setToolTipText("Supplier Search");
    cmdSupplier_history.setToolTipText("Supplier History");
}

void frmSupplier::Form_Load() {
    // The headings follow the customer window's width, which is the main
    // window's as this window's own; that window is not loaded to read it.
    entry_.layout({labname,
                   img1,
                   &labdate1,
                   &labdate,
                   &labtime1,
                   &labtime,
                   {&labsup_cde, &labnew_Supplier, &LABADDRESS, &labcity, &labtelephon},
                   {&txtsup_code, &txtnew_Supplier, &txtaddress, &txtcity, &txttelephon_no},
                   &labsuoolier_counter,
                   &labcount1,
                   &labnewsupplier_counter,
                   &labcount,
                   &cmdSupplier_seach,
                   &cmdSupplier_history,
                   {1, 3, 1, 1, 1},
                   {0, -300, 0, 0, 0}});
    cmdsave.setEnabled(masters::save_right("ns"));

    setBackColor(ui::RGB(255, 203, 153));
    cmdSupplier_history.setBackColor(ui::RGB(192, 192, 192));
    for (ui::Label* h : {&labsup_cde, &labnew_Supplier, &LABADDRESS, &labcity, &labtelephon})
        h->setBackColor(ui::RGB(55, 150, 106));
    labcount.setBackColor(ui::RGB(249, 174, 103));
    labcount1.setBackColor(ui::RGB(249, 174, 103));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    labnewsupplier_counter.setBackColor(ui::RGB(255, 240, 100));
    labsuoolier_counter.setBackColor(ui::RGB(255, 240, 100));
    lvnew_Supplier.setBackColor(ui::RGB(142, 248, 249));

    labname.setCaption(frmmen().labname.Caption());
    labdate.setCaption(rt::short_date(rt::today()));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    try {
        entry_.propose(docno::Kind::Supplier, sno);
    } catch (const rt::Error& e) {
        show_error(e);
    }
    displarsub2();

    auto& pics = frmmen().imlist;
    cmdexit.setPicture(pics.ListImages("exitb"));
    cmdsave.setPicture(pics.ListImages("saveb"));
    cmdcancel.setPicture(pics.ListImages("cancelb"));
    cmdSupplier_seach.setPicture(pics.ListImages("supplier_searchb"));
    cmdSupplier_history.setPicture(pics.ListImages("supplierb"));
    img1.setStretch(true);
    img1.setPicture(pics.ListImages("supplierb"));
}

void frmSupplier::displarsub2() {
    auto rs = conn().read("select * from supplier");
    lvSupplier.Clear();
    for (; !rs.eof(); rs.move_next()) {
        ui::ListItem row = lvSupplier.Add("  " + rs["supplier_code"].text_or());
        row.setSubItem(1, "  " + rs["supplier_name"].text_or());
        row.setSubItem(2, "  " + rs["address"].text_or());
        row.setSubItem(3, "  " + rs["cite"].text_or());
        row.setSubItem(4, "  " + rs["telephon"].text_or());
    }
    labcount1.setCaption(std::to_string(lvSupplier.Count()));
}

void frmSupplier::txtnew_Supplier_GotFocus() {
    displarsub2();
    entry_.select_last_stored();
    cmdsave.setEnabled(masters::save_right("ns"));
}

// Every pending row becomes one `supplier1` row, in list order, in one
// transaction: a failure writes none and leaves the list, its count and the
// caller code as they were.
void frmSupplier::cmdsave_Click() {
    if (!masters::save_right("ns")) {
        cmdsave.setEnabled(false);
        return;
    }
    if (lvnew_Supplier.Count() == 0) return;
    if (!entry_.pending_codes_ok()) return;
    const std::string user = frmmen().labusername.Caption();
    const auto opened = rt::parse_datetime(labdate.Caption());
    const std::string date = opened ? rt::format_date(opened->date, "yyyy/mm/dd") : "";
    const auto clock = rt::parse_time(labtime.Caption());
    const std::string time = rt::format_time(clock ? *clock : rt::now().time, "hh:mm:ss");
    {
        db::Transaction tx(conn());
        docno::wait_turn(conn());
        auto insert = conn().prepare(
            "INSERT INTO supplier1 (supplier_code, supplier_name, address, cite, telephon,chack, username, [date], "
            "[time]) VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?)");
        // a code another program gave meanwhile moves this row to the next free one
        for (const auto& r : entry_.rows())
            insert.run(docno::take(conn(), docno::Kind::Supplier, r.code), r.name, r.address, r.city, r.telephone,
                       user, date, time);
        tx.commit();
    }
    entry_.saved();
    displarsub2();
    if (labchack.Caption() == "1") labchack.setCaption("2");
    entry_.select_last_stored();
}

void frmSupplier::cmdexit_Click() {
    if (lvnew_Supplier.Count() > 0 &&
        ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::No)
        return;
    ui::Form* purchase = lookup::loaded("frmPurchase_Supply");
    if (labchack.Caption() != "2" || !purchase) {
        Unload();
        enable_main();
        return;
    }
    hand_back(*purchase);
    enable_main();
    Unload();
    if (ui::Control* box = purchase->control("txtitemcode")) box->SetFocus();
}

// The goods-received window (loaded: it opened this window) gets every
// supplier in its code and name lists (once) and the supplier selected here.
void frmSupplier::hand_back(ui::Form& purchase) {
    auto* codes = dynamic_cast<ui::ComboBox*>(purchase.control("cmbcode"));
    auto* names = dynamic_cast<ui::ComboBox*>(purchase.control("cmbsupplier"));
    if (codes) codes->Clear();
    if (names) names->Clear();
    for (auto rs = conn().read("select * from supplier"); !rs.eof(); rs.move_next()) {
        if (codes) codes->AddItem(rs["supplier_code"].text_or());
        if (names) names->AddItem(rs["supplier_name"].text_or());
    }
    if (ui::Control* list = purchase.control("lvcode")) list->setVisible(true);
    ui::ListItem chosen = lvSupplier.SelectedItem();
    if (!chosen) return;
    masters::set_shown_text(purchase, "cmbcode", masters::trim(chosen.Text()));
    masters::set_shown_text(purchase, "cmbsupplier", masters::trim(chosen.SubItem(1)));
    masters::set_shown_text(purchase, "cmbaddress", chosen.SubItem(2));
}

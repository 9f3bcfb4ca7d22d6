#include "form/masters/frmcustem.h"

#include "form/core/Misc.h"
#include "form/core/Module1.h"
#include "form/core/frmmen.h"
#include "form/masters/lookup.h"
#include "form/masters/masters_common.h"
#include "platform/rt/datetime.h"
#include "platform/rt/number.h"

TAVRIN_FORM_DEFINE(frmcustem)

frmcustem::frmcustem() : Form("frmcustem") {
    setCaption("New Customer");
    Move(0, 0, 15360, 10500);
    for (ui::ListView* lv : {&lvcustem, &lvnew_cus}) {
        lv->setFullRowSelect(true);
        for (const char* h : {"Cus Code", "New Customer", "Address", "City", "Telephon No"}) lv->AddColumn(h, 1440);
    }
    lvnew_cus.setToolTipText("Edit For Double Click");
    txtcus_code.setLocked(true);
    txtcus_code.setNumberKind(rt::NumberKind::Code, masters::PartyEntry::kCodeDigits);
    txtcus_code.setTabStop(false);
    txtcus_code.setAlignment(ui::vbCenter);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdtra, &labchack, &labset, &ino, &sno})
        c->setVisible(false);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtnew_customer, &txtaddress, &txtcity, &txttelephon_no, &cmdsave, &cmdcancel, &cmdexit,
             &cmdCustomer_seach, &cmdcustomer_history, &txtcus_code, &lvnew_cus, &lvcustem})
        c->setTabIndex(tab++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&labcus_cde, &labnew_cus, &LABADDRESS, &labcity,
                                                              &labtelephon, &labdate1, &labdate, &labtime1,
                                                              &labtime, &labcustumer_counte, &labnew_customer_cunter})
        c->setFontBold(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtcus_code, &txtnew_customer, &txtaddress, &txtcity,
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

    txtnew_customer.on_GotFocus(this, &frmcustem::txtnew_customer_GotFocus);
    txtnew_customer.on_KeyPress([this](int& k) { entry_.name_KeyPress(k); });
    txtaddress.on_KeyPress([this](int& k) {
        if (k == 13) txtcity.SetFocus();
    });
    txtcity.on_KeyPress([this](int& k) {
        if (k == 13) txttelephon_no.SetFocus();
    });
    txttelephon_no.on_KeyPress([this](int& k) { entry_.telephone_KeyPress(k); });
    for (ui::TextBox* b : {&txtnew_customer, &txtaddress, &txtcity, &txttelephon_no}) {
        b->on_Change([b] { b->setBackColor(ui::vbWhite); });
        b->on_KeyDown([this](int& code, int) {
            if (code == ui::vbKeyF1) open_search();
        });
    }
    cmdCustomer_seach.on_KeyDown([this](int& code, int) {
        if (code == ui::vbKeyF1) open_search();
    });
    lvnew_cus.on_DblClick([this] { entry_.pending_DblClick(); });
    cmdcancel.on_Click([this] { entry_.cancel_Click(docno::Kind::Customer); });
    cmdsave.on_Click(this, &frmcustem::cmdsave_Click);
    cmdexit.on_Click(this, &frmcustem::cmdexit_Click);
    cmdCustomer_seach.on_Click([this] { open_search(); });
    cmdcustomer_history.on_Click([] { masters::show_by_name("frmcustmer_histry", "Customer History"); });
    cmdtra.on_Click([this] {
        undim_main();
        set_alpha(*this, win_alpha);
    });
    tt1.on_Timer([this] { labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss")); });

    cmdsave.setToolTipText("Save");
    cmdCustomer_seach.setToolTipText("Customer Search");
    cmdcustomer_history.setToolTipText("Customer History");
}

void frmcustem::Form_Load() {
    entry_.layout({labname,
                   img1,
                   &labdate1,
                   &labdate,
                   &labtime1,
                   &labtime,
                   {&labcus_cde, &labnew_cus, &LABADDRESS, &labcity, &labtelephon},
                   {&txtcus_code, &txtnew_customer, &txtaddress, &txtcity, &txttelephon_no},
                   &labcustumer_counte,
                   &labcount1,
                   &labnew_customer_cunter,
                   &labcount,
                   &cmdCustomer_seach,
                   &cmdcustomer_history,
                   {1, 3, 1, 1, 1},
                   {0, 0, 0, 0, -300}});
    cmdsave.setEnabled(masters::save_right("nc"));

    cmdcustomer_history.setBackColor(ui::RGB(192, 192, 192));
    for (ui::Label* h : {&labcus_cde, &labnew_cus, &LABADDRESS, &labcity, &labtelephon})
        h->setBackColor(ui::RGB(55, 150, 106));
    labdate1.setBackColor(ui::RGB(251, 204, 10));
    labtime1.setBackColor(ui::RGB(251, 204, 10));
    labdate.setBackColor(ui::RGB(254, 255, 134));
    labtime.setBackColor(ui::RGB(254, 255, 134));
    setBackColor(ui::RGB(255, 203, 153));
    labcount.setBackColor(ui::RGB(249, 174, 103));
    labcount1.setBackColor(ui::RGB(249, 174, 103));
    labnew_customer_cunter.setBackColor(ui::RGB(255, 240, 100));
    labcustumer_counte.setBackColor(ui::RGB(255, 240, 100));
    lvnew_cus.setBackColor(ui::RGB(142, 248, 249));

    labname.setCaption(frmmen().labname.Caption());
    labdate.setCaption(rt::short_date(rt::today()));
    labtime.setCaption(rt::format_time(rt::now().time, "hh:mm:ss"));
    // A proposal that cannot be made is reported; the window still opens
    // whole, with an empty code box.
    try {
        entry_.propose(docno::Kind::Customer, sno);
    } catch (const rt::Error& e) {
        show_error(e);
    }
    displysub1();

    auto& pics = frmmen().imlist;
    cmdexit.setPicture(pics.ListImages("exitb"));
    cmdsave.setPicture(pics.ListImages("saveb"));
    cmdcancel.setPicture(pics.ListImages("cancelb"));
    cmdCustomer_seach.setPicture(pics.ListImages("customer_searchb"));
    cmdcustomer_history.setPicture(pics.ListImages("customerb"));
    img1.setStretch(true);
    img1.setPicture(pics.ListImages("customerb"));
}

void frmcustem::displysub1() {
    auto rs = conn().read("select * from new_custem ");
    lvcustem.Clear();
    // each cell after one blank
    auto cell = [&rs](const char* column) {
        std::string t(1, ' ');
        t += rs[column].text_or();
        return t;
    };
    for (; !rs.eof(); rs.move_next()) {
        ui::ListItem row = lvcustem.Add(cell("custem_code"));
        row.setSubItem(1, cell("newcustem"));
        row.setSubItem(2, cell("address"));
        row.setSubItem(3, cell("cite"));
        row.setSubItem(4, cell("telephone"));
    }
    labcount1.setCaption(std::to_string(lvcustem.Count()));
}

void frmcustem::txtnew_customer_GotFocus() {
    displysub1();
    entry_.select_last_stored();
    cmdsave.setEnabled(masters::save_right("nc"));
}

// Every pending row becomes one `new_custem1` row, in list order, in one
// transaction: a failure writes none and leaves the list, its count and the
// caller code as they were.
void frmcustem::cmdsave_Click() {
    if (!masters::save_right("nc")) {
        cmdsave.setEnabled(false);
        return;
    }
    if (labcount.Caption().empty() || rt::val(labcount.Caption()) == 0) {
        lvnew_cus.setBackColor(ui::vbRed);
        return;
    }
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
            "INSERT INTO new_custem1 (srno1,custem_code, newcustem, address, cite, telephone,chack, useaname, "
            "[date],[time]) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
        // a code another program gave meanwhile moves this row to the next free one
        for (const auto& r : entry_.rows()) {
            const std::string code = docno::take(conn(), docno::Kind::Customer, r.code);
            insert.run(rt::num_text(rt::val(code)), code, r.name, r.address, r.city, r.telephone, user, date,
                       time);
        }
        tx.commit();
    }
    entry_.saved();
    displysub1();
    if (labchack.Caption() == "1") labchack.setCaption("2");
    entry_.select_last_stored();
}

void frmcustem::cmdexit_Click() {
    const bool pending = lvnew_cus.Count() > 0;
    if (pending && ui::msgbox("Do You Want To Exit? ", ui::YesNo + ui::Exclamation, "Exit") == ui::No) return;
    const bool back = labchack.Caption() == "2";
    if (back) hand_back();
    if (pending) {
        Unload();
        enable_main();
    } else {
        enable_main();
        Unload();
    }
    if (!pending && back)
        if (ui::Form* sale = lookup::loaded("frmseles"))
            if (ui::Control* box = sale->control("txtitemcode")) box->SetFocus();
}

// The sale window gets every customer in its code and name lists (once) and
// the customer selected here, saved last unless the user picked another. A
// sale window that is not loaded is not loaded for it.
void frmcustem::hand_back() {
    ui::Form* open = lookup::loaded("frmseles");
    if (!open) return;
    ui::Form& sale = *open;
    auto* codes = dynamic_cast<ui::ComboBox*>(sale.control("cmbcode"));
    auto* names = dynamic_cast<ui::ComboBox*>(sale.control("cmbcustomer"));
    if (codes) codes->Clear();
    if (names) names->Clear();
    for (auto rs = conn().read("select * from new_custem "); !rs.eof(); rs.move_next()) {
        if (codes) codes->AddItem(rs["custem_code"].text_or());
        if (names) names->AddItem(rs["newcustem"].text_or());
    }
    ui::ListItem chosen = lvcustem.SelectedItem();
    if (!chosen) return;
    masters::set_shown_text(sale, "cmbcode", masters::trim(chosen.Text()));
    masters::set_shown_text(sale, "cmbcustomer", masters::trim(chosen.SubItem(1)));
    masters::set_shown_text(sale, "LABADDRESS", chosen.SubItem(2));
}

void frmcustem::open_search() { masters::open_lookup(*this, "frmCustomer_Search", "", "", "Customer Search"); }

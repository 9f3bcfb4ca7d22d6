#pragma once
// A test window with one control of each kind, written as the product's
// windows are; its handlers record what ran in `log`.
#include <string>
#include <vector>

#include "platform/ui/ui.h"

class frmtest final : public ui::Form {
public:
    frmtest();
    std::vector<std::string> log;
    static inline int made = 0;  // instances made so far

    ui::Label labtitle{this, "labtitle", "Test window"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::TextBox txtqty{this, "txtqty"};
    ui::TextBox txtpw{this, "txtpw", ui::Password};
    ui::ComboBox cmbpay{this, "cmbpay", ui::vbComboDropdownList};
    ui::ComboBox cmbcust{this, "cmbcust"};
    ui::CommandButton cmdsave{this, "cmdsave", "Save"};
    ui::CommandButton cmdopen{this, "cmdopen", "Open"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
    ui::ListView lvcart{this, "lvcart"};
    ui::Label labstatus{this, "labstatus"};
    ui::Label labclock{this, "labclock"};
    ui::Timer tt{this, "tt", 1000};
    ui::ProgressBar pb{this, "pb"};
    ui::DTPicker dtdate{this, "dtdate"};
    ui::DTPicker dttime{this, "dttime", ui::dtpTime};
    ui::Frame fra{this, "fra", "Pay by"};
    ui::OptionButton optcash{&fra, "optcash", "Cash"};
    ui::OptionButton optcard{&fra, "optcard", "Card"};
    ui::CheckBox chkprint{this, "chkprint", "Print"};
    ui::PictureBox picsale{this, "picsale"};
    ui::Image imglogo{this, "imglogo"};
    ui::TabStrip sstab{this, "sstab"};
    ui::TextBox txtnote{sstab.page(1), "txtnote"};
    ui::HScrollBar hs{this, "hs"};
    ui::ImageList imlist{this, "imlist"};

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int mode) override;
    void txtcode_KeyPress(int& key_ascii);
    void txtcode_KeyDown(int& key_code, int shift);
    void txtcode_GotFocus();
    void txtcode_LostFocus();
    void txtcode_Change();
    void txtqty_GotFocus();
    void txtqty_LostFocus();
    void txtqty_KeyPress(int& key_ascii);
    void cmdsave_GotFocus();
    void cmdsave_Click();
    void cmdopen_Click();
    void cmdtra_Click();
    void cmbpay_Click();
    void lvcart_ItemCheck(ui::ListItem item);
    void lvcart_ColumnClick(int column);
    void tt_Timer();
    void labstatus_Change();
};
TAVRIN_FORM(frmtest)
void frmtest_make_ahead();
// frmtestdlg used again when unloaded (ui::reuse_when_unloaded), its
// answer and check cleared; off: made anew again.
void frmtestdlg_reuse(bool on);

// A small modal dialog opened by frmtest.cmdopen.
class frmtestdlg final : public ui::Form {
public:
    frmtestdlg();
    ui::Label labcheck{this, "labcheck"};
    ui::TextBox txtanswer{this, "txtanswer"};
    ui::CommandButton cmdok{this, "cmdok", "OK"};
    ui::CommandButton cmdexit{this, "cmdexit", "Exit"};
private:
    void Form_Load() override;
    void cmdok_Click();
    void cmdexit_Click();
};
TAVRIN_FORM(frmtestdlg)

// A window with a tab strip whose first page's box sends the focus on to
// the next box of its page when it loses the focus (as settings pages do).
class frmtesttabs final : public ui::Form {
public:
    frmtesttabs();
    std::vector<std::string> log;
    ui::TabStrip sstab{this, "sstab"};
    ui::TextBox txtfirst{sstab.page(0), "txtfirst"};
    ui::TextBox txtnext{sstab.page(0), "txtnext"};
    ui::TextBox txtother{sstab.page(1), "txtother"};
};
TAVRIN_FORM(frmtesttabs)

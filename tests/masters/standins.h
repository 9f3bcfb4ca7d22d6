#pragma once
// Stand-ins for the windows the masters hand back into and the lookup
// dialogs' callers, carrying the members those write, press and focus,
// registered under the real windows' names. Every stand-in logs what happens
// to its controls ("change:txtitemcode=00120", "got:txtsell_qty",
// "lost:txtitemcode", "press:cmdtra"); its restore buttons undim as the real
// ones do.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

class CallerStandIn : public ui::Form {
public:
    struct Spec {
        char kind;  // 't' text box, 'l' label, 'c' combo box, 'b' button, 'v' list view
        const char* name;
    };
    CallerStandIn(const char* name, std::initializer_list<Spec> specs);
    ui::Control& at(const std::string& name) const { return *control(name); }
    std::vector<std::string> log;

protected:
    void watch();
    std::vector<std::unique_ptr<ui::Control>> owned_;
};

class frmseles_standin final : public CallerStandIn {
public:
    frmseles_standin();
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::ComboBox cmbcustomer{this, "cmbcustomer"};
    ui::Label LABADDRESS{this, "LABADDRESS"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::TextBox txtsell_qty{this, "txtsell_qty"};
    ui::Label labitem_chack{this, "labitem_chack"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
};
TAVRIN_FORM(frmseles_standin)

class frmPurchase_Supply_standin final : public CallerStandIn {
public:
    frmPurchase_Supply_standin();
    ui::ComboBox cmbcode{this, "cmbcode"};
    ui::ComboBox cmbsupplier{this, "cmbsupplier"};
    ui::Label cmbaddress{this, "cmbaddress"};
    ui::ListView lvcode{this, "lvcode"};
    ui::TextBox txtitemcode{this, "txtitemcode"};
    ui::TextBox txtsell_rate{this, "txtsell_rate"};
    ui::TextBox txtpurchese_cost{this, "txtpurchese_cost"};
    ui::TextBox txtpurchese_qty{this, "txtpurchese_qty"};
    ui::Label labcc{this, "labcc"};
    ui::CommandButton cmdtra{this, "cmdtra", "Command1"};
};
TAVRIN_FORM(frmPurchase_Supply_standin)

#define TAVRIN_CALLER_STANDIN(cls, ...)                                      \
    class cls##_standin final : public CallerStandIn {                      \
    public:                                                                 \
        cls##_standin() : CallerStandIn(#cls, {__VA_ARGS__}) {}             \
    };                                                                      \
    TAVRIN_FORM(cls##_standin)

TAVRIN_CALLER_STANDIN(frmitem_histery, {'t', "txtitem_code"}, {'b', "cmdcha"})
TAVRIN_CALLER_STANDIN(frmpuchase_return, {'t', "txtitemcode"}, {'t', "TXTPUR_SUPPY"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmsell_return, {'t', "txtitemcode"}, {'l', "labcc"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmitem_inventry, {'t', "txtitem"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmitem_trance_report, {'t', "txtcode"}, {'b', "cmdprint"}, {'b', "cmdexit"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmseles_copy, {'t', "txtitemcode"}, {'t', "txtsell_qty"}, {'l', "labitem_chack"},
                      {'b', "cmdcc"})
TAVRIN_CALLER_STANDIN(frmGross_Frofit_Report, {'l', "labcustam"}, {'l', "txtCustomer"}, {'t', "txtcode"},
                      {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmseles_invoice_report, {'t', "txtcustem"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmsales_return_report, {'t', "txtcustem"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmsuppl_histry, {'t', "txtsuppl_code"})
TAVRIN_CALLER_STANDIN(frmreoder_item, {'t', "txtcode"}, {'l', "labb"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmpuchase_report, {'t', "txtsupplier"}, {'b', "cmdtra"})
TAVRIN_CALLER_STANDIN(frmpur_rtn_report, {'t', "txtsupplier"}, {'b', "cmdtra"})

// Registers frmseles and frmPurchase_Supply stand-ins.
void register_hand_back_standins();
// Registers every caller stand-in above under its window's name.
void register_caller_standins();
// The stand-in registered under `name` (loads it).
CallerStandIn& standin(const std::string& name);

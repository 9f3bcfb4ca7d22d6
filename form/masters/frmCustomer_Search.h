#pragma once
// The customer search: the customers, narrowed by a code and a name
// fragment; a double click hands the customer to the caller named by
// `labchack` (lookup protocol, lookup.h) and closes.
#include "form/masters/party_search.h"
#include "platform/ui/ui.h"

class frmCustomer_Search final : public ui::Form {
public:
    frmCustomer_Search();

    ui::Label labname{this, "labname", "Customer Search"};
    ui::ListView lvcustem{this, "lvcustem"};
    ui::Label labcode{this, "labcode", "Cus Code"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::Label labcustem{this, "labcustem", "Customer"};
    ui::TextBox txtcustem{this, "txtcustem"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labchack{this, "labchack"};
    ui::Image imgc{this, "imgc"};
    ui::Image img2{this, "img2"};
    ui::Image img4{this, "img4"};

    void custem_search() { search_.fill_all(); }
    void cus_item() { search_.pick(); }

private:
    void Form_Load() override;
    masters::PartySearch search_{*this,
                                 lvcustem,
                                 txtcode,
                                 txtcustem,
                                 labchack,
                                 labname,
                                 labcode,
                                 labcustem,
                                 cmdexit,
                                 lookup::customer_search(),
                                 master_rows::customers,
                                 " "};
};
TAVRIN_FORM(frmCustomer_Search)

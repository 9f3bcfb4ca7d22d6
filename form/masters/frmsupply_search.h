#pragma once
// The supplier search: the suppliers, narrowed by a code and a name
// fragment; a double click hands the supplier to the caller named by
// `labcha` (lookup protocol, lookup.h) and closes.
#include "form/masters/party_search.h"
#include "platform/ui/ui.h"

class frmsupply_search final : public ui::Form {
public:
    frmsupply_search();

    ui::Label labname{this, "labname", "Supplier Search"};
    ui::ListView lvSupplier{this, "lvSupplier"};
    ui::Label labcode{this, "labcode", "Code"};
    ui::TextBox txtcode{this, "txtcode"};
    ui::Label labsupplier{this, "labsupplier", "Supplier"};
    ui::TextBox txtsupplier{this, "txtsupplier"};
    ui::CommandButton cmdexit{this, "cmdexit"};
    ui::Label labcha{this, "labcha"};
    ui::Image imgc{this, "imgc"};
    ui::Image img2{this, "img2"};
    ui::Image img4{this, "img4"};

    void supply_search() { search_.fill_all(); }
    void fcc() { search_.pick(); }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void place();
    masters::PartySearch search_{*this,
                                 lvSupplier,
                                 txtcode,
                                 txtsupplier,
                                 labcha,
                                 labname,
                                 labcode,
                                 labsupplier,
                                 cmdexit,
                                 lookup::supplier_search(),
                                 master_rows::suppliers,
                                 "  "};
};
TAVRIN_FORM(frmsupply_search)

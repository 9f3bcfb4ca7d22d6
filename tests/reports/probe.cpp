/*
 * Hands the document-list code pointers to this form's own controls, so the form must outlive the
 * Window it returns.
 */
#include "probe.h"

TAVRIN_FORM_DEFINE(frmdoclist_probe)

frmdoclist_probe::frmdoclist_probe() : Form("frmdoclist_probe") {}

doclist::Window frmdoclist_probe::window(const doclist::Spec& s) {
    doclist::Window w{.form = this, .list = &lv, .mode = &labcha, .first = &labfrange, .last = &lablrange,
                      .flag = &labcc, .range_button = &cmdrange, .totals = {}, .from = &dtfrange, .to = &dtlrange,
                      .one_date = &dtdate_change, .cha = &dtcha, .pattern = &txtpattern, .party = &txtparty,
                      .to_range = &labto_i, .to_dates = &labto, .print = &cmdprint,
                      .cr1 = &cr1, .cr2 = &cr2, .listed = &listed};
    // The form has seven tot labels, so a spec may name at most seven totals.
    for (std::size_t i = 0; i < s.totals.size(); ++i) w.totals.push_back(&tot[i]);
    // Later calls keep the first spec's columns instead of adding them again.
    if (lv.ColumnCount() == 0)
        for (const auto& c : s.columns) lv.AddColumn(c.header, 1000, c.align);
    return w;
}

#pragma once
// What the purchasing windows share beyond posting: reaching the windows
// they open by name (a window not part of the program yet answers with a
// notice), the shop's formula values and POS printer for their reports.
#include <string>
#include <string_view>

#include "platform/report/request.h"
#include "platform/ui/ui.h"

namespace purchasing_windows {

// The window of that name, loaded; nullptr after the notice
// "<title> is not built yet" when the program has no such window.
ui::Form* built(const std::string& name, const std::string& title);

// Writes a label's caption or a text or combo box's text of another window,
// found by the control's name (error 424 when it has none of that kind).
void set_caption(ui::Form& f, const std::string& control, const std::string& text);

// The supplier history for a supplier code: the code into its code box,
// then the window shown modally.
void open_supplier_history(const std::string& supplier_code);

// Formulas 0 to 3 of the purchase documents: com_name, com_add, con_cite,
// com_tel from the settings window's shop details.
void shop_formulas(report::ReportRequest& request);

// The POS printer chosen in the settings.
std::string pos_printer();

}  // namespace purchasing_windows

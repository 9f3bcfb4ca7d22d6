/*
 * Compares a list row with the cells kept for a line, and marks a row that shows none.
 */
#include "form/common/listed_lines.h"

namespace listed_lines {

bool shows(const ui::ListItem& row, const Cells& cells) {
    if (cells.empty()) return row.Text().empty();
    if (row.Text() != cells[0]) return false;
    // Sub-items past the last kept cell are not compared.
    for (std::size_t c = 1; c < cells.size(); ++c)
        if (row.SubItem(int(c)) != cells[c]) return false;
    return true;
}

void mark_stray(ui::ListView& list, ui::ListItem stray) {
    stray.setSelected(true);
    stray.EnsureVisible();
    list.setBackColor(ui::vbRed);
}

}  // namespace listed_lines

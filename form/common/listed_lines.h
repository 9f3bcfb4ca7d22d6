#pragma once
// A list whose rows are a document's lines (the sale cart, the lines of a
// sales or purchase return, goods received): the window keeps each line as
// values beside the cells it drew for it, and what it does with a line
// (takes it up again, totals it, saves, parks or holds it, hands it to
// another window) takes those values, never a figure read back from a cell.
//
// A row is the line it shows: the one kept line whose cells it shows, cell
// for cell, whatever its place. So a row whose place moved (a row above it
// taken off or put in behind the window) is still its line; a line whose row
// was taken off the list is no part of the document any more; a row that
// shows no kept line (a cell changed, or a row put in behind the window) is
// stray, and nothing is saved while one is there (`in_step`).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"

namespace listed_lines {

// What a row shows: its text, then its sub-items from 1.
using Cells = std::vector<std::string>;

// Whether `row` shows `cells`, cell for cell.
bool shows(const ui::ListItem& row, const Cells& cells);

// The stray row selected and brought into view, and the list red: what a
// window shows for a list that no save may take.
void mark_stray(ui::ListView& list, ui::ListItem stray);

template <class Line>
class Lines {
public:
    explicit Lines(ui::ListView& list) : list_(list) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // A line shown by the list: where it is kept, and its row.
    struct Shown {
        std::size_t at;
        ui::ListItem row;
    };
    // The lines the list shows, in the list's order, and the first row that
    // shows none (invalid when every row shows one).
    struct Rows {
        std::vector<Shown> lines;
        ui::ListItem stray;
    };

    // The lines the list shows now.
    Rows rows() {
        Rows out;
        std::vector<bool> taken(kept_.size(), false);
        std::size_t next = 0;  // the line the row is likely to show: the one after the last row's
        const int n = list_.Count();
        out.lines.reserve(std::size_t(n));
        for (int i = 1; i <= n; ++i) {
            ui::ListItem row = list_.Item(i);
            std::size_t found = kept_.size();
            if (next < kept_.size() && !taken[next] && shows(row, kept_[next].cells)) {
                found = next;
            } else {
                for (std::size_t k = 0; k < kept_.size(); ++k)
                    if (!taken[k] && shows(row, kept_[k].cells)) {
                        found = k;
                        break;
                    }
            }
            if (found == kept_.size()) {
                if (!out.stray) out.stray = row;
                continue;
            }
            taken[found] = true;
            out.lines.push_back({found, row});
            next = found + 1;
        }
        return out;
    }

    // The values of the lines the list shows, in its order.
    std::vector<Line> values() {
        std::vector<Line> out;
        for (const Shown& s : rows().lines) out.push_back(kept_[s.at].line);
        return out;
    }

    // The line shown by the list whose value `pick` takes; none (an invalid
    // row) when none does.
    template <class Pick>
    Shown find(Pick pick) {
        for (const Shown& s : rows().lines)
            if (pick(kept_[s.at].line)) return s;
        return {kept_.size(), {}};
    }

    // The line that `row` (a row of the list) shows; none when it is stray.
    const Line* line_of(const ui::ListItem& row) {
        if (!row) return nullptr;
        for (const Shown& s : rows().lines)
            if (s.row == row) return &kept_[s.at].line;
        return nullptr;
    }

    const Line& operator[](const Shown& s) const { return kept_[s.at].line; }

    // A line at the list's end, kept and drawn with `cells`. Lines whose
    // rows were taken off behind the window go first, unless a stray row
    // may still be put back as it was.
    ui::ListItem add(Line line, Cells cells) {
        forget_unshown();
        // the row goes in whole: its cells given one by one would each have
        // the list measure its first row again
        ui::ListItem row = list_.Add(cells.empty() ? std::string() : cells[0],
                                     cells.size() > 1 ? Cells(cells.begin() + 1, cells.end()) : Cells());
        kept_.push_back({std::move(line), std::move(cells)});
        return row;
    }

    // A shown line's value changed, and its row's cells `changed` (column,
    // text; 0 is the row's text) drawn again.
    void change(const Shown& s, Line line, const std::vector<std::pair<int, std::string>>& changed) {
        Kept& k = kept_[s.at];
        ui::ListItem row = s.row;
        k.line = std::move(line);
        for (const auto& [col, text] : changed) {
            if (std::size_t(col) >= k.cells.size()) k.cells.resize(std::size_t(col) + 1);
            k.cells[std::size_t(col)] = text;
            if (col == 0) row.setText(text);
            else row.setSubItem(col, text);
        }
    }

    // A shown line and its row taken off.
    void remove(const Shown& s) {
        list_.Remove(s.row.Index());
        kept_.erase(kept_.begin() + std::ptrdiff_t(s.at));
    }

    // The list emptied, its lines with it.
    void clear() {
        list_.Clear();
        kept_.clear();
    }

    // True when every row shows a line; else the first stray row is marked
    // (mark_stray) and false: nothing may be saved.
    bool in_step() {
        const ui::ListItem stray = rows().stray;
        if (!stray) return true;
        mark_stray(list_, stray);
        return false;
    }

private:
    void forget_unshown() {
        Rows r = rows();
        if (r.stray || r.lines.size() == kept_.size()) return;
        std::vector<Kept> shown;
        shown.reserve(r.lines.size());
        for (const Shown& s : r.lines) shown.push_back(std::move(kept_[s.at]));
        kept_ = std::move(shown);
    }

    struct Kept {
        Line line;
        Cells cells;
    };
    ui::ListView& list_;
    std::vector<Kept> kept_;
};

}  // namespace listed_lines

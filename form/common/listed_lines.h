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
#include <algorithm>
#include <cstddef>
#include <optional>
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
        const int n = list_.Count();  // (a list still filling is filled first)
        out.lines.reserve(std::size_t(n));
        if (in_order() && std::size_t(n) == kept_.size()) {
            // nothing changed the list since each row was seen to show the
            // line kept in its place
            for (int i = 1; i <= n; ++i) out.lines.push_back({std::size_t(i - 1), list_.Item(i)});
            return out;
        }
        std::vector<bool> taken(kept_.size(), false);
        std::size_t next = 0;  // the line the row is likely to show: the one after the last row's
        bool in_place = std::size_t(n) == kept_.size();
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
                in_place = false;
                continue;
            }
            taken[found] = true;
            out.lines.push_back({found, row});
            if (found != std::size_t(i - 1)) in_place = false;
            next = found + 1;
        }
        if (in_place) in_order_at_ = list_.Revision();
        return out;
    }

    // True when every row of the list shows the line kept in its place
    // (row i the line kept i-th, as rows() gives them) and nothing changed
    // the list since that was seen: the lines shown are then kept(0) to
    // kept(size() - 1), in the list's order.
    bool in_order() const { return in_order_at_ && *in_order_at_ == list_.Revision(); }
    std::size_t size() const { return kept_.size(); }
    const Line& kept(std::size_t at) const { return kept_[at].line; }
    // Moves on with every change of the kept lines other than a line added
    // at the list's end while the list was in order: a figure a window
    // computed from the first lines in order (while in_order()) holds for
    // them as long as it stays the same and the list is in order.
    unsigned long edits() const { return edits_; }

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
        if (in_order() && std::size_t(list_.Count()) == kept_.size()) {
            for (std::size_t k = 0; k < kept_.size(); ++k)
                if (pick(kept_[k].line)) return {k, list_.Item(int(k) + 1)};
            return {kept_.size(), {}};
        }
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
        const bool was_in_order = in_order();
        in_order_at_.reset();  // (sought again should the list refuse the row)
        // the row goes in whole: its cells given one by one would each have
        // the list measure its first row again
        ui::ListItem row = list_.Add(cells.empty() ? std::string() : cells[0],
                                     cells.size() > 1 ? Cells(cells.begin() + 1, cells.end()) : Cells());
        kept_.push_back({std::move(line), std::move(cells), {}});
        const bool appended = was_in_order && std::size_t(row.Index()) == kept_.size() && shows(row, kept_.back().cells);
        if (!appended) ++edits_;
        still_in_order(appended);
        return row;
    }

    // A shown line's value changed, and its row's cells `changed` (column,
    // text; 0 is the row's text) drawn again.
    void change(const Shown& s, Line line, const std::vector<std::pair<int, std::string>>& changed) {
        ++edits_;
        kept_[s.at].line = std::move(line);
        redraw(s, changed);
    }

    // A shown line's cells `changed` drawn again, its value as it was.
    void redraw(const Shown& s, const std::vector<std::pair<int, std::string>>& changed) {
        const bool was_in_order = in_order();
        in_order_at_.reset();
        Kept& k = kept_[s.at];
        ui::ListItem row = s.row;
        k.drawn.clear();
        drawn_before_ = std::min(drawn_before_, s.at);
        for (const auto& [col, text] : changed) {
            if (std::size_t(col) >= k.cells.size()) k.cells.resize(std::size_t(col) + 1);
            k.cells[std::size_t(col)] = text;
            if (col == 0) row.setText(text);
            else row.setSubItem(col, text);
        }
        still_in_order(was_in_order && shows(row, k.cells));
    }

    // What a window draws of a line from its value, drawn as `form` (a
    // text naming how it draws them: the desktop's marks...): `draw` is
    // handed every shown line not drawn as `form` since it was added or its
    // cells changed, and may redraw() it; the line is then taken as drawn
    // as `form`.
    template <class Draw>
    void draw_each(const std::string& form, Draw draw) {
        if (in_order()) {
            // the lines before drawn_before_ are drawn as drawn_form_
            std::size_t at = drawn_form_ == form ? drawn_before_ : 0;
            for (; at < kept_.size() && in_order(); ++at) {
                if (kept_[at].drawn == form) continue;
                draw(Shown{at, list_.Item(int(at) + 1)});
                kept_[at].drawn = form;
            }
            if (at == kept_.size()) {
                drawn_form_ = form;
                drawn_before_ = kept_.size();
                return;
            }
        }
        // (the list out of order: each shown line where it stands)
        for (const Shown& s : rows().lines) {
            if (kept_[s.at].drawn == form) continue;
            draw(s);
            kept_[s.at].drawn = form;
        }
        drawn_before_ = 0;
    }

    // A shown line and its row taken off.
    void remove(const Shown& s) {
        const bool was_in_order = in_order() && std::size_t(s.row.Index()) == s.at + 1;
        ++edits_;
        in_order_at_.reset();
        list_.Remove(s.row.Index());
        kept_.erase(kept_.begin() + std::ptrdiff_t(s.at));
        drawn_before_ = std::min(drawn_before_, s.at);
        still_in_order(was_in_order);
    }

    // The list emptied, its lines with it.
    void clear() {
        ++edits_;
        in_order_at_.reset();
        list_.Clear();
        kept_.clear();
        drawn_before_ = 0;
        still_in_order(true);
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
        if (in_order() && std::size_t(list_.Count()) == kept_.size()) return;  // every line is shown
        Rows r = rows();
        if (r.stray || r.lines.size() == kept_.size()) return;
        ++edits_;
        in_order_at_.reset();
        drawn_before_ = 0;
        std::vector<Kept> shown;
        shown.reserve(r.lines.size());
        for (const Shown& s : r.lines) shown.push_back(std::move(kept_[s.at]));
        kept_ = std::move(shown);
    }

    // After a change of the lines' own: the rows still show the lines kept
    // in their places when `kept` (else they are sought again).
    void still_in_order(bool kept) {
        if (kept) in_order_at_ = list_.Revision();
        else in_order_at_.reset();
    }

    struct Kept {
        Line line;
        Cells cells;
        std::string drawn;  // the form draw_each drew it as ("": not drawn)
    };
    ui::ListView& list_;
    std::vector<Kept> kept_;
    // the list's revision when its rows were last seen each to show the
    // line kept in its place
    std::optional<unsigned> in_order_at_;
    unsigned long edits_ = 0;  // edits()
    // every kept line before drawn_before_ is drawn as drawn_form_ (draw_each)
    std::size_t drawn_before_ = 0;
    std::string drawn_form_;
};

}  // namespace listed_lines

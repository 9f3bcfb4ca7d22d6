#pragma once
// Inside platform/report only: a value as a printed page shows it
// (cells.cpp), for the layout of a template (build.cpp).
#include <optional>
#include <string>

#include "platform/db/value.h"
#include "platform/rt/number.h"

namespace report::layout {

inline const std::string kIncomplete = " (incomplete)";

// The known part of a figure as a window showed it in a cell it marked
// ("705.00 (incomplete)", handed over in C form), or nothing.
std::optional<std::string> known_part_of(const db::Value& x);
// What a sum counts of a cell: its figure, or the known part of one (the
// sum then marked as incomplete), or nothing, marked.
rt::Currency known_part(const db::Value& x);

// A figure as a window shows it, with the desktop's marks and blanks
// around it, maybe marked " (incomplete)"; nothing for any other text.
struct ShownFigure {
    rt::Currency figure;
    std::string mark;
};
std::optional<ShownFigure> shown_figure(const std::string& text);

// A template's format that is a number's ("#,##0.00").
bool numeric_format(const std::string& f);

// A value as it is placed on the page.
struct Cell {
    enum class Kind { Value, Text, Money } kind = Kind::Text;
    db::Value value;
    std::string text;
    rt::Currency money;
    bool incomplete = false;  // a total that left out a figure it could not use
    // a figure the rows left empty (NULL) where that is unknown, or a calc
    // over one: "unknown" in a figure's field, and every sum over it
    // incomplete
    bool unknown = false;
};
inline constexpr const char* kUnknown = "unknown";

// A value as the page shows it in a field of `format`.
std::string show(const Cell& c, const std::string& format);

}  // namespace report::layout

#pragma once
// What a list read of a stored row's figures, as values. A window that lists
// rows a save may change keeps these beside each row's shown cells (which are
// for the eye, in the desktop's marks) and hands them back to the save as
// what its user saw; the save compares them with the row as it now stands by
// value, so a figure drawn "2,49" on a comma desktop is the stored 2.49.
#include <optional>
#include <string>

#include "platform/rt/number.h"

namespace listed {

// A figure column of a stored row as a list read it (db::figure of its
// stored text, NULL and blank read 0): the figure, or none where the stored
// text is no figure (lettered by a hand edit, out of bounds), which the list
// shows as stored.
using Figure = std::optional<rt::Currency>;

// The stored text as the list read it.
Figure read(const std::string& stored);

// Whether a stored text read again inside a save holds what the list read:
// the same figure ("12.5" and "12.50" alike), or again no figure.
bool same(const Figure& listed, const std::string& stored_now);

// What a save is handed for a figure its user may have changed: the figure
// a box holds, or the listed value again where the box still shows what it
// showed (none there keeps a stored text that is no figure as it is). Whether
// the user changed it. A `now` that is no figure where the list read one is
// a window's fault, not the user's and not another till's: it raises
// std::logic_error naming `what`, and nothing is saved.
bool changed(const Figure& listed, const Figure& now, const std::string& what);

}  // namespace listed

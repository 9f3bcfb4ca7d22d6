#pragma once
// What a number box shows of its entry besides its text.
#include <initializer_list>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ui {

// True while a number box shows a refusal: a character typed or pasted was
// refused and the box shows red until its text changes (README.md, "Number
// boxes"); a refused key is refused alone, the keys after it go in as
// typed. False for any other control.
bool refused(const Control& box);
// Why the box shows red ("\"1e308\" is refused: it is not a figure up to
// 999,999,999.99 with at most two decimals"); "" when it does not.
std::string refusal_reason(const Control& box);

// The widest text a number box shows for a figure it takes: its kind's
// largest, grouped as the windows show figures ("999,999,999.99" in a money
// box, "-9,999,999.999" in a signed quantity box, "100.00" in a per cent
// box, five nines in a code box of five digits; as many nines as a box of
// fewer characters holds); "" for any other control.
// Every number box is laid out wide enough for it.
std::string largest_figure(const Control& box);

// How the messages name a number box ("Cost", "Sell Rate"); a box without
// a name is "This box". Error 5 on a control that is no number box.
void setFigureName(Control& box, const std::string& name);

// The message that a box shows a refused entry: its name, the reason, and
// that nothing is added or saved while it is red; the focus goes to the
// box where it can. Enter in a red box shows it by itself.
void say_refused(Control& box);
// Before a window adds or saves what its number boxes hold: the message for
// the first box of the window that shows a refused entry, and true; false
// when none does.
bool refused_entry(Form& f);
// The same over the boxes given, in their order.
bool refused_entry(std::initializer_list<Control*> boxes);

}  // namespace ui

#pragma once
// The top of an entry window (customers, suppliers, items): the shop's
// name, the date and time with their captions, and the window's picture.
// A window holds it as the base after its own window base, so these
// controls are made first of its own, in this order, as they always were.
#include "platform/ui/ui.h"

namespace masters {

struct EntryTop {
    explicit EntryTop(ui::Form* window)
        : labname{window, "labname"},
          labdate1{window, "labdate1", "Date"},
          labdate{window, "labdate"},
          labtime1{window, "labtime1", "Time"},
          labtime{window, "labtime"},
          img1{window, "img1"} {}

    ui::Label labname;
    ui::Label labdate1;
    ui::Label labdate;
    ui::Label labtime1;
    ui::Label labtime;
    ui::Image img1;
};

}  // namespace masters

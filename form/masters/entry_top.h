#pragma once
// The top of an entry window (customers, suppliers, items): the shop's
// name, the date and time with their captions, and the window's picture.
// A window holds it as the base after its own window base, so these
// controls are made first of its own, in this order, as they always were.
#include "form/common/report_layout.h"
#include "platform/ui/ui.h"

namespace masters {

// The looks of the entry windows: the captions of the entry row on green,
// the date and time captions on amber and their values on pale yellow, the
// counts of the stored and pending lists on orange and their captions on
// yellow.
inline constexpr ui::Look kEntryCaption = ui::look::Caption.on(ui::RGB(55, 150, 106));
inline constexpr ui::Look kClockCaption = ui::look::Caption.on(report_layout::kAmber);
inline constexpr ui::Look kClock = ui::look::Caption.on(report_layout::kPaleYellow);
inline constexpr ui::Look kCountCaption = ui::look::Caption.on(ui::RGB(255, 240, 100));
inline constexpr ui::Look kCount = ui::look::Caption.sized(18).centred().on(ui::RGB(249, 174, 103));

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

#pragma once
// Named looks: the font and colours a control takes, so that its place and
// look read in one line:
//   labname.Place(200, 200, 7950, 495, ui::look::Title);
//   labtotal.Place(4800, 2900, 1500, 375, ui::look::Caption.centred());
#include "platform/ui/types.h"

namespace ui {

// What a look sets; a property left at -1 (0 for the size) stays as it is.
struct Look {
    int back = -1;   // &H00BBGGRR
    int fore = -1;
    float size = 0;  // points
    int bold = -1;   // 0 or 1
    int align = -1;  // vbLeftJustify, vbRightJustify, vbCenter (labels and text boxes)
    int opaque = -1; // 0: a label shows what lies under it (labels only)

    constexpr Look centred() const { return with_align(vbCenter); }
    constexpr Look right() const { return with_align(vbRightJustify); }
    constexpr Look on(int back_colour) const {
        Look l = *this;
        l.back = back_colour;
        return l;
    }
    // a label without a back of its own, over a picture or a coloured band
    constexpr Look clear() const {
        Look l = *this;
        l.opaque = 0;
        return l;
    }
    constexpr Look in(int fore_colour) const {
        Look l = *this;
        l.fore = fore_colour;
        return l;
    }
    constexpr Look sized(float points) const {
        Look l = *this;
        l.size = points;
        return l;
    }
    constexpr Look with_align(int a) const {
        Look l = *this;
        l.align = a;
        return l;
    }
};

namespace look {
// The band at the top of a window with the shop's name or the window's
// subject: bold 14 pt, white on black.
inline constexpr Look Title{vbBlack, vbWhite, 14, 1, -1, -1};
// A heading inside a window: bold 14 pt in the window's colours.
inline constexpr Look Heading{-1, -1, 14, 1, -1, -1};
// The caption before a field or a figure: bold.
inline constexpr Look Caption{-1, -1, 0, 1, -1, -1};
// A value shown on a white box (a folder, a total).
inline constexpr Look Value{vbWhite, -1, 0, -1, -1, -1};
// A figure: bold, right-aligned.
inline constexpr Look Figure{-1, -1, 0, 1, vbRightJustify, -1};
// The name of a small window written over its picture or its plain back
// (the login, the splash, the waits): bold, navy, with no back of its own.
inline constexpr Look Banner{-1, RGB(20, 40, 110), 0, 1, -1, 0};
// The window's subject on the right of the title band (a report's name):
// bold 16 pt, right-aligned, navy.
inline constexpr Look Subject{-1, RGB(22, 52, 112), 16, 1, vbRightJustify, -1};
}  // namespace look

}  // namespace ui

#pragma once
// The constants the windows write: colours (&H00BBGGRR), key codes, shift
// masks, alignments, window states and show modes.
#include <cstdint>

namespace ui {

// Colours are &H00BBGGRR integers: red is 255, blue is &HFF0000.
constexpr int RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
enum Colour : int {
    vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF,
    vbBlue = 0xFF0000, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF,
    vbButtonFace = 0xF0F0F0, vbWindowBackground = 0xFFFFFF, vbWindowText = 0x000000,
};

// Key codes of KeyDown / KeyUp.
enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
    vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKeyA = 65,
    vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109,
    vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8,
    vbKeyF9, vbKeyF10, vbKeyF11, vbKeyF12,
};
// Shift argument of key and mouse events.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Button argument of mouse events.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Label and text alignment; list-view column alignment.
enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum ColumnAlignment : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

// Form.Show modes and window states.
enum ShowMode : int { vbModeless = 0, vbModal = 1 };
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// Unload modes passed to Form_QueryUnload.
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

// Check box values.
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Twips: 15 per pixel (96 dpi).
constexpr float TwipsPerPixel = 15.0f;

}  // namespace ui

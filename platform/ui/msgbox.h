#pragma once
// Modal message boxes. In the program they block their caller; in tests they
// never block: answers are scripted and every box shown is recorded.
#include <functional>
#include <string>
#include <vector>

namespace ui {

// Buttons and icon, added together as the windows write them
// (OkOnly + Exclamation).
enum MsgStyle : int {
    OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Shows the box and returns the button pressed. The title defaults to the
// application title "tavrin".
int msgbox(const std::string& text, int style = OkOnly, const std::string& title = "tavrin");

struct ShownBox {
    std::string text;
    std::string title;
    int style = 0;  // buttons + icon
    int answer = 0;
    int buttons() const { return style & 15; }
    int icon() const { return style & 0x70; }
};

// Test mode: boxes are not shown; each is recorded and answered by the
// scripted answers in order (then by the default button: Ok or Yes).
void set_test_mode(bool on);
bool test_mode();
void script_answers(std::vector<int> answers);
std::vector<ShownBox>& shown_boxes();
void clear_shown_boxes();

}  // namespace ui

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
// scripted answers in order. A box takes the next scripted answer, which must
// be one of its buttons; with none left, an OK-only box answers OK and any
// other box is a test fault (it answers its first button).
void set_test_mode(bool on);
bool test_mode();
void script_answers(std::vector<int> answers);
// Adds answers after the ones still waiting.
void add_answers(const std::vector<int>& answers);
// The scripted answers no box has taken yet.
std::vector<int> pending_answers();
std::vector<ShownBox>& shown_boxes();
void clear_shown_boxes();
// Test mode: `look` runs as each box shows, with the box's text, so a test
// can see what the windows show behind the box (empty: no look).
void while_boxes_show(std::function<void(const std::string& text)> look);

// Test faults: what a test made the program do that the program could not
// have done (a box with a choice nobody scripted, a modal window nobody
// closed...). Each goes to the handler (the test harness fails the test)
// and is kept in test_faults().
void set_test_fault_handler(std::function<void(const std::string&)> handler);
void test_fault(const std::string& what);
std::vector<std::string>& test_faults();
// The name of a button answer ("Yes", "No"...).
std::string answer_name(int answer);

}  // namespace ui

#pragma once
// The document number a save compares with the number its document was
// stored under: the one on the screen when the cashier pressed the save
// button. A click is handled when the mouse button is let go, and the
// window's clock may show another number in between (the next free one,
// after another till took the one shown); the number is therefore taken
// when the button goes down, and nothing the window does after that changes
// what that press compares. A key (Enter, Space) is handled as it is
// pressed, and a press from code, with the number shown then.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace ui { class CommandButton; }

class NumberAtPress {
public:
    // `shown` reads the number on the screen; `buttons` are the window's
    // save buttons (their MouseDown and MouseUp are taken for this).
    NumberAtPress(std::function<std::string()> shown, std::initializer_list<ui::CommandButton*> buttons);

    // The number the press being handled saw: the one on the screen when
    // the button went down, else (a key, a press from code) the one shown
    // now. Once taken, the next press takes its own.
    std::string take();

private:
    std::function<std::string()> shown_;
    std::optional<std::string> pressed_;
};

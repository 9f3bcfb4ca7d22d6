#pragma once
// Ending the program, reporting the errors of event handlers, idle work.
#include <functional>
#include <string>

#include "platform/rt/action.h"
#include "platform/rt/error.h"

namespace ui {

// Thrown by end_program() in test mode, so the handler unwinds instead of
// the test process exiting.
struct ProgramEnded {};

// Ends the program at once with the exit status `status` (non-zero: it
// could not go on, so a start script can tell): no window's closing handler
// runs, but what was given to at_end() is let go first. In test mode it
// records the end and its status and throws ProgramEnded.
[[noreturn]] void end_program(int status = 0);
bool program_ended();            // test mode: end_program() was called
int program_end_status();        // test mode: the status it was given
void reset_program_ended();

// What the program holds outside itself and must let go of however it ends
// (a lock file on the disk): `release` runs at end_program(), once, the
// latest given first. Its owner, letting go itself, takes it back by the
// number returned.
int at_end(std::function<void()> release);
void forget_at_end(int id);

// The reporter every handler's errors go to (installed by the program).
void set_error_reporter(std::function<void(const rt::Error&)> reporter);
void report_error(const rt::Error& e);

// Runs `work` once the event loop goes on after the handlers running now
// (a zero-time timer): work the user need not wait for, done while the
// program is idle. In test mode as well, where it runs only when the event
// loop is let run (the harness's steps do not).
void post_idle(std::function<void()> work);

// A window shown modally, or a message box, over the program's other
// windows while its user works in it (`over`: the window on top; nullptr
// for a message box or another dialog of the program's, over every
// window: hold one around its exec(), inside its rt::NestedLoopScope).
// The windows under it take no
// user's input until it goes: no click, key or accessibility action (a
// screen reader's press or toggle, a tab chosen, a list opened or picked
// from, a date or a scroll bar set); the window system keeps the mouse and
// keys from them, and the layer's user entry points refuse the rest. What
// the program's own handlers do to them still runs (a dialog pressing a
// button of its caller), and their timers tick. Covers nest as their
// windows do.
class Form;
class ModalCover {
public:
    explicit ModalCover(const Form* over);
    ~ModalCover();
    ModalCover(const ModalCover&) = delete;
    ModalCover& operator=(const ModalCover&) = delete;
};
// The same cover for a window of the program's own that is shown without
// waiting for it and covers the program's windows while it shows (the
// report preview): held from its showing to its hiding, it keeps from the
// windows under it the user's input that comes once the handler that
// showed it has ended.
class WindowCover {
public:
    WindowCover();
    ~WindowCover();
    WindowCover(const WindowCover&) = delete;
    WindowCover& operator=(const WindowCover&) = delete;
};
// Runs one event handler: an error ends the handler and goes to the
// reporter; a program end unwinds to the event loop (or to the test).
template <class F>
void run_handler(F&& f) {
    const rt::ActionScope action;
    try {
        f();
    } catch (const rt::Error& e) {
        try { report_error(e); } catch (const ProgramEnded&) { throw; } catch (...) {}
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& e) {
        try { report_error(rt::Error(5, e.what(), "tavrin")); } catch (const ProgramEnded&) { throw; } catch (...) {}
    }
}

}  // namespace ui

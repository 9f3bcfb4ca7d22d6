#pragma once
// One action of the program's user: what the program does for one event
// from the event loop (a key, a click, a timer's tick), with every handler
// that event runs in turn. What only another program can change in the
// database (the shop's settings another till saved) need be asked after
// once per action, not at every use within it.
#include <cstdint>
#include <functional>

namespace rt {

// Held while an event's handlers run (ui::run_handler): the outermost one
// starts a new action, the ones within it belong to it.
class ActionScope {
public:
    ActionScope();
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;
};

// Held while a handler waits in a nested event loop (a modal window, a
// message box): each event delivered there is an action of its own, and
// the waiting handler goes on as a new action afterwards (the user may have
// taken minutes).
class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;

private:
    int depth_;
};

// The action running now, a number never given to another; 0 outside any
// (headless work, start-up): there every use asks again.
std::uint64_t current_action();

// How many handlers of the action running now are nested in one another
// (0 outside any, and in a nested event loop before its events' handlers).
int action_depth();

// Work done as each action ends, after its last handler and in the order
// given, while the action is still the one running: what the program shows
// brought in line with what the action found changed in the database (a
// heading showing the shop's name when the shop was read again). It must not
// throw (an error it meets is its own to drop) and should not read the
// database: it runs after every action. Not run when the action ends the
// program.
void at_each_action_end(std::function<void()> work);

}  // namespace rt

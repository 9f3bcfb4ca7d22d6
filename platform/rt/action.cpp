#include "platform/rt/action.h"

#include <exception>
#include <vector>

namespace rt {

namespace {
int g_depth = 0;
std::uint64_t g_serial = 0;
std::uint64_t g_current = 0;

std::vector<std::function<void()>>& at_end() {
    static std::vector<std::function<void()>> work;
    return work;
}
}  // namespace

ActionScope::ActionScope() {
    if (g_depth++ == 0) g_current = ++g_serial;
}

ActionScope::~ActionScope() {
    // the last handler done: the work runs within the action (a caption's
    // change handler it runs belongs to it), not while the program ends
    if (g_depth == 1 && std::uncaught_exceptions() == 0) {
        for (const auto& work : at_end()) {
            try {
                work();
            } catch (...) {
                // its own to drop: a destructor does not throw
            }
        }
    }
    if (--g_depth == 0) g_current = 0;
}

void at_each_action_end(std::function<void()> work) { at_end().push_back(std::move(work)); }

NestedLoopScope::NestedLoopScope() : depth_(g_depth) {
    g_depth = 0;
    g_current = 0;
}

NestedLoopScope::~NestedLoopScope() {
    g_depth = depth_;
    g_current = depth_ > 0 ? ++g_serial : 0;
}

std::uint64_t current_action() { return g_current; }
int action_depth() { return g_depth; }

}  // namespace rt

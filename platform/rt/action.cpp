#include "platform/rt/action.h"

#include <vector>

namespace rt {

namespace {
int g_depth = 0;
std::uint64_t g_serial = 0;
std::uint64_t g_current = 0;

std::vector<std::function<void()>>& each_action() {
    static std::vector<std::function<void()>> work;
    return work;
}
}  // namespace

ActionScope::ActionScope() {
    if (g_depth++ != 0) return;
    g_current = ++g_serial;
    // within the action already: what the work runs (a caption's change
    // handler) belongs to it
    for (const auto& work : each_action()) {
        try {
            work();
        } catch (...) {
            // dropped: a scope that throws would leave the action open
        }
    }
}

void at_each_action(std::function<void()> work) { each_action().push_back(std::move(work)); }

ActionScope::~ActionScope() {
    if (--g_depth == 0) g_current = 0;
}

NestedLoopScope::NestedLoopScope() : depth_(g_depth) {
    g_depth = 0;
    g_current = 0;
}

NestedLoopScope::~NestedLoopScope() {
    g_depth = depth_;
    g_current = depth_ > 0 ? ++g_serial : 0;
}

std::uint64_t current_action() { return g_current; }

}  // namespace rt

#include "platform/rt/action.h"

namespace rt {

namespace {
int g_depth = 0;
std::uint64_t g_serial = 0;
std::uint64_t g_current = 0;
}  // namespace

ActionScope::ActionScope() {
    if (g_depth++ == 0) g_current = ++g_serial;
}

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

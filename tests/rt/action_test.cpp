// The program's actions: one per event from the event loop, with the
// handlers it runs in turn; a nested loop's events are actions of their own.
#include <gtest/gtest.h>

#include <set>

#include "platform/rt/action.h"

TEST(Actions, OneEventIsOneActionAndANestedLoopStartsOthers) {
    EXPECT_EQ(rt::current_action(), 0u);  // start-up, headless work
    std::set<std::uint64_t> seen;
    {
        const rt::ActionScope key;
        const std::uint64_t first = rt::current_action();
        EXPECT_NE(first, 0u);
        {
            const rt::ActionScope change_handler;  // run by the key's handler
            EXPECT_EQ(rt::current_action(), first);
        }
        EXPECT_EQ(rt::current_action(), first);
        seen.insert(first);
        {
            const rt::NestedLoopScope modal;  // the handler waits for a modal window
            EXPECT_EQ(rt::current_action(), 0u);
            for (int event = 0; event < 2; ++event) {
                const rt::ActionScope in_modal;
                EXPECT_TRUE(seen.insert(rt::current_action()).second) << "an event in the modal window";
            }
        }
        // the waiting handler goes on as an action of its own
        EXPECT_TRUE(seen.insert(rt::current_action()).second);
        EXPECT_NE(rt::current_action(), 0u);
    }
    EXPECT_EQ(rt::current_action(), 0u);
    {
        const rt::ActionScope next_key;
        EXPECT_TRUE(seen.insert(rt::current_action()).second);
    }
    {
        // a nested loop outside any handler (a message box at start-up)
        const rt::NestedLoopScope box;
    }
    EXPECT_EQ(rt::current_action(), 0u);
}

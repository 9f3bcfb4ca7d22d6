// The program's actions: one per event from the event loop, with the
// handlers it runs in turn; a nested loop's events are actions of their own.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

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

// The work given for the end of each action runs once as the outermost
// handler ends, within the action (what it runs belongs to it), after each
// event of a nested loop too, and not while an error unwinds it.
TEST(Actions, TheWorkAtAnActionsEndRunsOnceWithinIt) {
    static bool counting = false;
    static std::vector<std::uint64_t> ended;
    rt::at_each_action_end([] {
        if (!counting) return;
        ended.push_back(rt::current_action());
        const rt::ActionScope change_handler;  // a caption it sets runs its handler
    });
    counting = true;
    std::uint64_t key_action = 0;
    {
        const rt::ActionScope key;
        key_action = rt::current_action();
        {
            const rt::ActionScope change_handler;
        }
        EXPECT_TRUE(ended.empty()) << "a handler within the action ends nothing";
        {
            const rt::NestedLoopScope modal;
            const rt::ActionScope in_modal;
        }
        EXPECT_EQ(ended.size(), 1u) << "the modal window's event is an action of its own";
    }
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NE(ended[1], key_action) << "the handler went on after the modal window as a new action";
    EXPECT_NE(ended[1], 0u);
    EXPECT_EQ(rt::current_action(), 0u);
    try {
        const rt::ActionScope failing;
        throw std::runtime_error("the program ends");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ended.size(), 2u);
    counting = false;
}

/*
 * Checks that callbacks may be cleared or removed by the very handlers that are running.
 */
#include "base/callback.h"

#include <gtest/gtest.h>

namespace veltrane {
namespace {

TEST(Callback, MayClearItselfWhileItRuns) {
    Action action;
    std::string seen;
    action = [&, text = std::string(100, 'x')] {
        // The captured text must outlive this assignment, as the next line still reads it.
        action = nullptr;
        seen = text;
    };
    action();
    EXPECT_EQ(seen, std::string(100, 'x'));
}

TEST(Event, ACallReachesTheHandlersPresentAtItsStart) {
    Event<> event;
    std::string calls;
    const Action second = [&] { calls += '2'; };
    event.Add([&] {
        calls += '1';
        event.Remove(second);
    });
    event.Add(second);
    event();
    event();
    // The first call still reaches the removed handler, the second does not.
    EXPECT_EQ(calls, "121");
}

}  // namespace
}  // namespace veltrane

/*
 * Checks how an event keeps its handlers: a member handler registered twice is called twice and
 * loses one registration per removal, and a handler removed while Invoke is running is not called
 * in that round.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

namespace {
struct Listener {
    int calls = 0;
    int last = 0;
    void OnValue(int v) {
        ++calls;
        last = v;
    }
};
}  // namespace

TEST(Event, MemberHandlersAreRemovedOneRegistrationAtATime) {
    engine::Event<int> e;
    Listener a, b;
    e.AddListener(&a, &Listener::OnValue);
    e.AddListener(&a, &Listener::OnValue);
    e.AddListener(&b, &Listener::OnValue);
    e.Invoke(3);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    e.RemoveListener(&a, &Listener::OnValue);
    e.Invoke(4);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.last, 4);
    e.RemoveListener(&b, &Listener::OnValue);
    e.RemoveListener(&b, &Listener::OnValue);  // nothing left to remove: no effect
    e.Invoke(5);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, AHandlerRemovedDuringTheCallIsSkipped) {
    engine::Event<> e;
    int second = 0;
    // Declared before the first handler, which captures it by reference and reads it when Invoke
    // runs, after the second AddListener has filled it.
    engine::ListenerHandle h2;
    e.AddListener([&] { e.RemoveListener(h2); });
    h2 = e.AddListener([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(second, 0);
}

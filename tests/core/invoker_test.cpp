/*
 * Checks delayed calls that are tied to a game object: how keys replace and cancel them, when they
 * run, and what becomes of them when the object is inactive or destroyed. Each handler adds a
 * letter to `calls`, so the string shows both which calls ran and in what order.
 */
#include "core/invoker.h"

#include <gmock/gmock.h>

#include "core/interval_checker.h"
#include "core/nice_invoker.h"
#include "support/frames.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

struct Invokers : testing::Test {
    ~Invokers() override {
        // A test may have destroyed the object itself, which leaves the handle empty.
        if (object) object->DestroyNow();
    }

    Action Note(std::string text) {
        return [this, text] { calls += text; };
    }

    Handle<GameObject> object = GameObject::Create("host");
    std::string calls;
};

TEST_F(Invokers, AKeyReplacesAndNoKeyStandsForAll) {
    EXPECT_FALSE(Invoker::IsInvoking(*object, std::nullopt));
    Invoker::EndInvoke(*object, "key");
    // Cancelling on an object that has no Invoker must not add one.
    EXPECT_FALSE(object->GetComponent<Invoker>());

    for (const char* text : {"a", "b"}) Invoker::BeginInvoke(*object, "key", 0, Note(text));
    for (const char* text : {"c", "d"}) Invoker::BeginInvoke(*object, std::nullopt, 0, Note(text));
    Invoker::BeginInvoke(*object, "later", 1, Note("e"));
    RunFrames(1, 0);
    EXPECT_EQ(calls, "");
    RunFrames();
    // The call begun last runs first. Under the key, b has replaced a, while c and d have no key
    // and both stay.
    EXPECT_EQ(calls, "dcb");
    EXPECT_FALSE(Invoker::IsInvoking(*object, "key"));
    EXPECT_TRUE(Invoker::IsInvoking(*object, "later"));

    Invoker::EndInvoke(*object, std::nullopt);
    RunFor(2);
    EXPECT_EQ(calls, "dcb");
    EXPECT_FALSE(object->GetComponent<Invoker>()->IsEnabled());
}

TEST_F(Invokers, CallsRunOnRealTimeAndWaitForAnInactiveObject) {
    Time::SetTimeScale(0);
    Invoker::BeginInvoke(*object, "cancelled", 0.5f, Note("x"));
    // Both calls fall due together. The later one runs first and cancels this one, so x must never
    // appear.
    Invoker::BeginInvoke(*object, "cancels", 0.5f, [&] {
        calls += "a";
        Invoker::EndInvoke(*object, std::nullopt);
    });
    object->SetActive(false);
    RunFor(1);
    EXPECT_EQ(calls, "");
    object->SetActive(true);
    RunFrames(3);
    // Cancelling everything leaves the component disabled, and a new call has to enable it again.
    Invoker::BeginInvoke(*object, "wakes it", 0, Note("b"));
    RunFrames();
    EXPECT_EQ(calls, "ab");
}

TEST_F(Invokers, DestructionRunsItsCallbacksOnceAndDropsPendingCalls) {
    Invoker::BeginInvoke(*object, "pending", 0, Note("x"));
    Invoker::AddDestroyInvoke(*object, [&] {
        calls += "a";
        // Added while the destruction callbacks run, so it comes too late to be called.
        Invoker::AddDestroyInvoke(*object, Note("y"));
    });
    Invoker::AddDestroyInvoke(*object, Note("b"));
    object->DestroyNow();
    RunFrames(2);
    EXPECT_EQ(calls, "ab");
}

TEST_F(Invokers, ARegistrationIsArmedAgainAndAgainUntilCancelled) {
    auto& invoker = NiceInvoker::Get(*object);
    RunFrames();
    invoker.SetCall(1, Note("x"));
    invoker.SetCall(1, Note("a"));
    invoker.Call(1, 0);
    RunFrames(2, 0);
    // The first arming has been used up by its one run. This second one is cancelled before a
    // frame passes, so a appears once.
    invoker.Call(1, 0);
    invoker.CancelAllCall();
    RunFrames();
    EXPECT_EQ(calls, "a");

    // Clear drops this very registration while it runs, and the function must still finish and add
    // b. Call 1 is dropped with it, hence the problem logged below.
    invoker.SetCall(2, [&] { invoker.Clear(), calls += "b"; });
    invoker.Call(1, 0.1f);
    invoker.Call(2, 0.2f);
    RunFor(0.3);
    EXPECT_EQ(calls, "aab");
    invoker.Call(1, 0);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("不存在call：1"));
}

TEST(IntervalChecker, MakesUpForMissedIntervalsOnePerCheck) {
    IntervalChecker gate(1);
    AdvanceClock(10.5);
    int openings = 0;
    while (gate.check()) ++openings;
    // Each check uses up one interval, so 10.5 opens the gate 10 times and keeps 0.5, which the
    // next half completes.
    EXPECT_EQ(openings, 10);
    AdvanceClock(0.5);
    EXPECT_TRUE(gate.check());
}

}  // namespace
}  // namespace veltrane::test

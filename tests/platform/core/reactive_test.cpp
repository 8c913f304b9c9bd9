/*
 * Checks values that notify subscribers and the handles that end a subscription. A
 * ReactiveProperty remembers its value and reports changes, while a Subject passes on what it is
 * given and keeps nothing for later subscribers. Both return a Subscription that ends on Dispose
 * or when it is destroyed; the composite and keyed containers hold several. Much of the attention
 * goes to lifetimes: handles that outlive their property, and callbacks that dispose a
 * subscription or destroy the property during a notification.
 */
#include "platform/core/reactive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::CompositeSubscription;
using platform::KeyedSubscriptions;
using platform::ReactiveProperty;
using platform::Subject;
using platform::Subscription;

namespace {

TEST(ReactivePropertyTest, SubscribeDeliversCurrentThenOnlyChanges) {
    ReactiveProperty<int> level{3};
    std::vector<int> seen;
    Subscription s = level.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3}));

    level.SetValue(4);
    level.SetValue(4);  // unchanged: no notification
    level.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));

    // Forcing goes past the comparison with the current value, so the second 5 is heard.
    level.SetValueAndForceNotify(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 5}));
}

TEST(ReactivePropertyTest, SkipFormHearsOnlyLaterChanges) {
    ReactiveProperty<std::string> name{"a"};
    std::vector<std::string> seen;
    Subscription s = name.SubscribeSkipCurrent([&](const std::string& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    name.SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"b"}));
}

TEST(ReactivePropertyTest, DisposedSubscriptionsAreNotCalled) {
    ReactiveProperty<int> value;
    int calls = 0;
    Subscription s = value.SubscribeSkipCurrent([&](const int&) { ++calls; });
    value.SetValue(1);
    s.Dispose();
    EXPECT_FALSE(s.IsActive());
    value.SetValue(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.SubscriberCount(), 0u);

    {
        Subscription scoped = value.SubscribeSkipCurrent([&](const int&) { ++calls; });
        // Moving hands over the single registration and leaves the source inactive. The value 3 is
        // heard through moved, whose end of scope disposes it, so 4 is not heard and the total is
        // 1 + 1 = 2.
        Subscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.IsActive());  // NOLINT(bugprone-use-after-move): moved-from state is defined
        value.SetValue(3);
    }
    value.SetValue(4);
    EXPECT_EQ(calls, 2);
}

TEST(ReactivePropertyTest, DisposalDuringNotificationStopsLaterCallbacks) {
    ReactiveProperty<int> value;
    std::vector<std::string> log;
    // Declared before first so that its callback can capture it, but assigned after first has
    // subscribed. Callbacks run in subscription order, so first runs while second is still waiting
    // in the same pass.
    Subscription second;
    Subscription first = value.SubscribeSkipCurrent([&](const int&) {
        log.push_back("first");
        second.Dispose();
    });
    second = value.SubscribeSkipCurrent([&](const int&) { log.push_back("second"); });
    value.SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(ReactivePropertyTest, PropertyMayDieBeforeItsSubscriptions) {
    // Both handles are declared outside the block so that they outlive the property. Disposing
    // them afterwards must not reach into the destroyed object; the test passes by getting through
    // this without a crash.
    Subscription s;
    CompositeSubscription bag;
    {
        ReactiveProperty<int> value{1};
        s = value.Subscribe([](const int&) {});
        bag.Add(value.Subscribe([](const int&) {}));
    }
    s.Dispose();
    bag.Dispose();
    SUCCEED();
}

TEST(ReactivePropertyTest, SubscriberMayDestroyThePropertyWhileNotified) {
    auto value = std::make_unique<ReactiveProperty<std::string>>("a");
    std::vector<std::string> seen;
    Subscription a = value->SubscribeSkipCurrent([&](const std::string& v) {
        seen.push_back(v);
        // Destroys the property inside its own SetValue. The second callback must still receive
        // "b", so the notification pass cannot depend on members of the property after this point.
        value.reset();
    });
    Subscription b = value->SubscribeSkipCurrent([&](const std::string& v) { seen.push_back(v); });
    value->SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "b"}));
}

TEST(ReactivePropertyTest, CopiesTakeTheValueNotTheSubscribers) {
    ReactiveProperty<int> original{7};
    int calls = 0;
    Subscription s = original.SubscribeSkipCurrent([&](const int&) { ++calls; });
    // Copying subscribers too would make copy.SetValue(8) raise calls, although nobody subscribed
    // to the copy.
    ReactiveProperty<int> copy = original;
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_EQ(copy.SubscriberCount(), 0u);
    copy.SetValue(8);
    EXPECT_EQ(calls, 0);

    // Assignment sets the value, so the target's own subscribers hear it.
    original = copy;
    EXPECT_EQ(original.Value(), 8);
    EXPECT_EQ(calls, 1);
}

TEST(SubjectTest, DeliversEachValueAndNothingOnSubscribe) {
    Subject<int> stream;
    std::vector<int> seen;
    // Sent before anyone listens, so it is lost. The two equal values below both arrive, because a
    // Subject does not compare with the previous one.
    stream.OnNext(1);
    Subscription s = stream.Subscribe([&](const int& v) { seen.push_back(v); });
    stream.OnNext(2);
    stream.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
}

TEST(SubscriptionContainersTest, KeyedFreesOneKeyAtATime) {
    ReactiveProperty<int> value;
    std::vector<std::string> log;
    KeyedSubscriptions<int> keyed;
    keyed.Add(1, value.SubscribeSkipCurrent([&](const int&) { log.push_back("one"); }));
    keyed.Add(2, value.SubscribeSkipCurrent([&](const int&) { log.push_back("two"); }));
    // A second subscription under key 1 joins the first and does not replace it, so Free(1) has to
    // end both.
    keyed.Add(1, value.SubscribeSkipCurrent([&](const int&) { log.push_back("one-b"); }));
    EXPECT_EQ(keyed.Count(1), 2u);

    keyed.Free(1);
    keyed.Free(99);  // never used: nothing happens
    value.SetValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));
    EXPECT_FALSE(keyed.IsEmpty());

    keyed.FreeAll();
    EXPECT_TRUE(keyed.IsEmpty());
    value.SetValue(2);
    // Still the single "two" from before: FreeAll ended the last subscription ahead of this
    // change.
    EXPECT_EQ(log.size(), 1u);
}

TEST(SubscriptionContainersTest, CompositeDisposesEverything) {
    Subject<int> stream;
    int calls = 0;
    CompositeSubscription bag;
    // The bag has to take over the returned handle; a temporary left alone would be destroyed at
    // the end of the statement and end the subscription. One value to two callbacks makes 2 calls.
    bag += stream.Subscribe([&](const int&) { ++calls; });
    bag += stream.Subscribe([&](const int&) { ++calls; });
    stream.OnNext(0);
    bag.Dispose();
    stream.OnNext(0);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(bag.IsEmpty());
}

}  // namespace

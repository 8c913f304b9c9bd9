/*
 * Checks when two delegates count as equal and how an Event uses that equality to remove handlers.
 * An Event calls its handlers in the order they were added, and each Invoke works on the list as
 * it stood at the start. Handlers may therefore add, remove or even destroy the event while it
 * runs. Most tests append to a log or a counter, from which the exact calls can be read.
 */
#include "platform/core/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Delegate;
using platform::Event;

namespace {

// The entry names the object and the member that ran. The log is borrowed and has to outlive the
// listener's calls.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "/other:" + std::to_string(v)); }
};

using IntHandler = Delegate<void(int)>;

TEST(DelegateTest, EqualityByObjectAndMember) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    EXPECT_TRUE(IntHandler::Bind(&a, &Listener::OnValue) == IntHandler::Bind(&a, &Listener::OnValue));
    EXPECT_FALSE(IntHandler::Bind(&a, &Listener::OnValue) == IntHandler::Bind(&b, &Listener::OnValue));
    EXPECT_FALSE(IntHandler::Bind(&a, &Listener::OnValue) == IntHandler::Bind(&a, &Listener::OnOther));

    auto keyed = [](int) {};
    // The object and the name in the key decide equality here; the callable is the same in all
    // three comparisons and plays no part.
    EXPECT_TRUE(IntHandler::WithKey({&a, "x"}, keyed) == IntHandler::WithKey({&a, "x"}, keyed));
    EXPECT_FALSE(IntHandler::WithKey({&a, "x"}, keyed) == IntHandler::WithKey({&a, "y"}, keyed));
    EXPECT_FALSE(IntHandler::WithKey({&a, "x"}, keyed) == IntHandler::WithKey({&b, "x"}, keyed));

    // Two delegates from the same lambda are distinct; a copy is the same delegate.
    auto lambda = [](int) {};
    IntHandler first(lambda);
    IntHandler second(lambda);
    IntHandler copy = first;
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == copy);
    // Empty delegates are not equal, not even to each other.
    EXPECT_FALSE(IntHandler() == IntHandler());
}

struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void Hit(int) { ++calls; }
};
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
// Other comes first, so the Base part normally lies at an offset inside the object. Comparing the
// raw addresses of &d and asBase would then call the same object different.
struct Derived : Other, Base {};

TEST(DelegateTest, SameObjectThroughDifferentBasesIsEqual) {
    Derived d;
    Base* asBase = &d;
    EXPECT_TRUE(IntHandler::Bind(&d, &Base::Hit) == IntHandler::Bind(asBase, &Base::Hit));
}

TEST(EventTest, RemoveTakesOutOnlyTheFirstEqualHandler) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> event;
    event += IntHandler::Bind(&a, &Listener::OnValue);
    event += IntHandler::Bind(&b, &Listener::OnValue);
    event += IntHandler::Bind(&a, &Listener::OnValue);
    ASSERT_EQ(event.Count(), 3u);

    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    // Remove matches by equality, so a freshly bound delegate is enough and the one that was added
    // need not be kept.
    EXPECT_TRUE(event.Remove(IntHandler::Bind(&a, &Listener::OnValue)));
    log.clear();
    event.Invoke(2);
    // The first "a" went; the duplicate after "b" stays and keeps its place.
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2"}));

    EXPECT_TRUE(event.Remove(IntHandler::Bind(&a, &Listener::OnValue)));
    EXPECT_FALSE(event.Remove(IntHandler::Bind(&a, &Listener::OnValue)));
    // The object is known, but this member was never added, so nothing is removed.
    EXPECT_FALSE(event.Remove(IntHandler::Bind(&a, &Listener::OnOther)));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, LambdaHandlersAreRemovedThroughTheirDelegate) {
    int calls = 0;
    Event<> event;
    // The handler is kept in a variable because a lambda can be removed only through the same
    // delegate or a copy of it.
    Delegate<void()> handler([&calls]() { ++calls; });
    event.Add(handler);
    event.Add([&calls]() { calls += 10; });
    event.Invoke();
    EXPECT_EQ(calls, 11);

    // The same source text still makes a new delegate with its own identity, so it matches
    // nothing.
    EXPECT_FALSE(event.Remove(Delegate<void()>([&calls]() { ++calls; })));
    EXPECT_TRUE(event.Remove(handler));
    event.Invoke();
    // Only the second lambda is left: 11 + 10 = 21.
    EXPECT_EQ(calls, 21);

    event.Clear();
    EXPECT_TRUE(event.IsEmpty());
    event.Invoke();
    EXPECT_EQ(calls, 21);
}

// Handlers that change the event while it runs: the call works on the list as it was.
struct SelfRemover {
    Event<int>* event;
    std::vector<std::string>* log;
    std::string name;
    void Once(int v) {
        log->push_back(name + ":" + std::to_string(v));
        event->Remove(IntHandler::Bind(this, &SelfRemover::Once));
    }
};

TEST(EventTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    std::vector<std::string> log;
    Event<int> event;
    SelfRemover once{&event, &log, "once"};
    Listener late{&log, "late"};
    Listener victim{&log, "victim"};

    event += IntHandler::Bind(&once, &SelfRemover::Once);
    event += [&](int) {
        log.push_back("adder");
        // This runs on both invokes. The second one adds "late" again, but that copy is not
        // reached yet, so "late:2" is logged once.
        event += IntHandler::Bind(&late, &Listener::OnValue);
        event -= IntHandler::Bind(&victim, &Listener::OnValue);
    };
    event += IntHandler::Bind(&victim, &Listener::OnValue);

    event.Invoke(1);
    // Removed "victim" was still reached by this call; "late" was added after it began.
    EXPECT_EQ(log, (std::vector<std::string>{"once:1", "adder", "victim:1"}));

    log.clear();
    // "once" removed itself in the first call and "victim" was taken out by the adder, so neither
    // is reached now.
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late:2"}));
}

TEST(EventTest, AHandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // This frees the event in the middle of its own Invoke. The running call has to keep its
    // handler list alive by itself, or the second handler would be read from freed memory.
    event->Add([&]() { event.reset(); });
    event->Add([&]() { ++after; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(EventTest, ReferenceArgumentsReachHandlersUncopied) {
    // The argument type is a reference, so both handlers change the caller's string in turn; with
    // a copy for each handler, text would stay "hi".
    Event<std::string&> event;
    event += [](std::string& text) { text += "!"; };
    event += [](std::string& text) { text += "?"; };
    std::string text = "hi";
    event.Invoke(text);
    EXPECT_EQ(text, "hi!?");
}

}  // namespace

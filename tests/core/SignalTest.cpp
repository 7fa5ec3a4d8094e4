/*
 * Pins down how a Signal orders and guards its handlers: newest first, one entry per object and
 * method, and a defined outcome when a handler changes the list, throws or belongs to a destroyed
 * object. Handlers append names to a Calls vector owned by the test, so a dispatch is judged by
 * comparing that vector with the expected names. Listener stands for plain objects, and its action
 * lets a handler act on the signal in the middle of a dispatch. Subscriber stands for components,
 * whose lifetime the runtime decides.
 */
#include "core/Signal.hpp"

#include <gtest/gtest.h>

#include "runtime/Component.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A subscriber that notes its name when called and then runs an optional action.
struct Listener {
    std::string name;
    // Not owned and not checked: it must point to a live vector before a handler runs.
    std::vector<std::string>* calls = nullptr;
    std::function<void(Listener&)> action;

    void Handle() {
        // The name is noted before the action runs, so a handler whose action throws still appears
        // in the calls.
        calls->push_back(name);
        if (action) action(*this);
    }
    void Other() { calls->push_back(name + ".Other"); }
};

using Calls = std::vector<std::string>;

// A component that subscribes to a signal it is given, as level objects do.
struct Subscriber : rt::Component {
    // Null until Subscribe runs, which lets a test tell a fresh component from a used one. Nothing
    // in this type unsubscribes when the component goes away.
    Signal* signal = nullptr;
    Calls* calls = nullptr;
    std::string name;
    void Subscribe(Signal& s, Calls& c, std::string n) {
        signal = &s;
        calls = &c;
        name = std::move(n);
        s.Subscribe(this, &Subscriber::Handle);
    }
    void Handle() { calls->push_back(name); }
};

}  // namespace

TEST(Signal, TheSameHandlerIsHeldOnce) {
    Signal signal;
    Calls calls;
    Listener a{"A", &calls};
    Listener b{"B", &calls};

    EXPECT_TRUE(signal.Subscribe(&a, &Listener::Handle));
    EXPECT_FALSE(signal.Subscribe(&a, &Listener::Handle));
    // Another method of the same object, and the same method of another object, are other handlers.
    EXPECT_TRUE(signal.Subscribe(&a, &Listener::Other));
    EXPECT_TRUE(signal.Subscribe(&b, &Listener::Handle));
    // Four attempts, one of them refused.
    EXPECT_EQ(signal.Count(), 3);
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"B", "A.Other", "A"}));

    // Removal matches object and method together: A.Other stays although it belongs to the same
    // object.
    EXPECT_TRUE(signal.Unsubscribe(&a, &Listener::Handle));
    EXPECT_FALSE(signal.Unsubscribe(&a, &Listener::Handle));  // absent: nothing happens
    EXPECT_EQ(signal.Count(), 2);
    calls.clear();
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"B", "A.Other"}));
}

TEST(Signal, DispatchRunsNewestFirstAndEmptySignalsDoNothing) {
    Signal signal;
    // No handler has been added yet, so this must simply return.
    signal.Dispatch();
    EXPECT_EQ(signal.Count(), 0);

    Calls calls;
    Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls};
    for (Listener* l : {&a, &b, &c}) signal.Subscribe(l, &Listener::Handle);
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"C", "B", "A"}));
}

TEST(Signal, ChangesMadeByHandlersDuringADispatch) {
    struct Case {
        const char* name;
        // What the middle handler B does while it runs; `d` is a listener not yet subscribed.
        std::function<void(Signal&, Listener& self, Listener& a, Listener& c, Listener& d)> duringB;
        // Names expected from the dispatch in which B makes its change, then from the one after
        // it.
        Calls firstDispatch;
        Calls secondDispatch;
    };
    const std::vector<Case> cases = {
        {"B unsubscribes itself: the older A still runs",
         [](Signal& s, Listener& self, Listener&, Listener&, Listener&) { s.Unsubscribe(&self, &Listener::Handle); },
         {"C", "B", "A"}, {"C", "A"}},
        {"B subscribes D: D waits for the next dispatch",
         [](Signal& s, Listener&, Listener&, Listener&, Listener& d) { s.Subscribe(&d, &Listener::Handle); },
         {"C", "B", "A"}, {"D", "C", "B", "A"}},
        {"B unsubscribes the older A: A is not called",
         [](Signal& s, Listener&, Listener& a, Listener&, Listener&) { s.Unsubscribe(&a, &Listener::Handle); },
         {"C", "B"}, {"C", "B"}},
        {"B unsubscribes the newer C, which has already run",
         [](Signal& s, Listener&, Listener&, Listener& c, Listener&) { s.Unsubscribe(&c, &Listener::Handle); },
         {"C", "B", "A"}, {"B", "A"}},
        {"B clears the signal and subscribes itself again, as a new level object does",
         [](Signal& s, Listener& self, Listener&, Listener&, Listener&) {
             // A is gone before its turn, and the new entry for B waits for the next dispatch, so
             // B appears once in the first list and alone in the second.
             s.Clear();
             s.Subscribe(&self, &Listener::Handle);
         },
         {"C", "B"}, {"B"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Signal signal;
        Calls calls;
        Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls}, d{"D", &calls};
        // B makes its change in the first dispatch only. The second one then shows the list that
        // change left behind, without altering it again.
        bool once = true;
        b.action = [&](Listener& self) {
            if (!once) return;
            once = false;
            k.duringB(signal, self, a, c, d);
        };
        for (Listener* l : {&a, &b, &c}) signal.Subscribe(l, &Listener::Handle);

        signal.Dispatch();
        EXPECT_EQ(calls, k.firstDispatch);
        // Each remaining handler runs once, so the count must already equal the length of the next
        // dispatch: 4 after B subscribes D, 1 after B clears the signal and returns.
        EXPECT_EQ(signal.Count(), static_cast<int>(k.secondDispatch.size()));
        calls.clear();
        signal.Dispatch();
        EXPECT_EQ(calls, k.secondDispatch);
    }
}

TEST(Signal, ClearThenSubscribeLeavesOnlyTheNewestLevelsHandler) {
    Signal onCloseShop;
    Calls calls;
    // Sized up front because the signal is given the address of an element. Growing the vector
    // later could move the listeners and leave those addresses dangling.
    std::vector<Listener> levels(4);
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = Listener{"level" + std::to_string(i), &calls};
        // Without this the count would climb to i + 1, and the dispatch below would call all four
        // levels.
        onCloseShop.Clear();
        EXPECT_TRUE(onCloseShop.Subscribe(&levels[i], &Listener::Handle));
        EXPECT_EQ(onCloseShop.Count(), 1);
    }
    onCloseShop.Dispatch();
    EXPECT_EQ(calls, (Calls{"level3"}));
}

TEST(Signal, AFailingHandlerStopsItsDispatchOnly) {
    Signal signal;
    Calls calls;
    Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls};
    bool fail = true;
    b.action = [&](Listener&) {
        if (fail) throw std::runtime_error("handler failed");
    };
    for (Listener* l : {&a, &b, &c}) signal.Subscribe(l, &Listener::Handle);

    // The exception must come out of Dispatch to the caller and not be swallowed.
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"C", "B"}));  // the older A is not called

    // The signal works as before: removals take effect at once and dispatch reaches everyone.
    fail = false;
    calls.clear();
    // The count is read right after this removal, so a signal that still behaved as if the failed
    // dispatch were running would show a wrong value.
    EXPECT_TRUE(signal.Unsubscribe(&c, &Listener::Handle));
    EXPECT_EQ(signal.Count(), 2);
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"B", "A"}));
}

TEST(Signal, HandlersOfDestroyedObjectsAreNeverCalled) {
    rt::Runtime runtime;
    Signal signal;
    Calls calls;
    runtime.createObject("kept").addComponent<Subscriber>().Subscribe(signal, calls, "kept");
    rt::GameObject& gone = runtime.createObject("gone");
    gone.addComponent<Subscriber>().Subscribe(signal, calls, "gone");
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"gone", "kept"}));

    // The object is removed at the end of the frame without unsubscribing.
    runtime.destroy(gone);
    // The component is freed here, so `gone` must not be used after this line.
    runtime.step(1.0f / 60.0f);
    // The dead handler is out of the count before any further dispatch.
    EXPECT_EQ(signal.Count(), 1);
    calls.clear();
    signal.Dispatch();  // under the address sanitizer a call here is a use after free
    EXPECT_EQ(calls, (Calls{"kept"}));

    // A new object, possibly at the freed address, subscribes like any other.
    for (int i = 0; i < 3; ++i) {
        rt::GameObject& next = runtime.createObject("next");
        EXPECT_TRUE(next.addComponent<Subscriber>().signal == nullptr);
        next.getComponent<Subscriber>()->Subscribe(signal, calls, "next" + std::to_string(i));
        // The component dies within its own round, so none of the three "next" names may appear
        // below.
        runtime.destroy(next);
        runtime.step(1.0f / 60.0f);
    }
    calls.clear();
    signal.Dispatch();
    EXPECT_EQ(calls, (Calls{"kept"}));
    EXPECT_EQ(signal.Count(), 1);
}

/*
 * Checks named delayed calls on a component, driving game time by hand in steps of 0.1 seconds.
 * Each callback leaves a trace in a local variable, so a call that ran early, late or after
 * cancelling is visible.
 */
#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"

namespace {
struct Host : rt::Component {};
}  // namespace

TEST(DelayedCalls, RunAfterTheirDelayInGameTimeAndCancelByName) {
    rt::Runtime rt;
    auto& o = rt.createObject("o");
    auto& host = o.addComponent<Host>();
    std::vector<std::string> calls;
    host.invoke("look", 2.0f, [&] { calls.push_back("look"); });
    host.invoke("cancelled", 1.0f, [&] { calls.push_back("cancelled"); });
    host.invoke("other", 1.0f, [&] { calls.push_back("other"); });
    host.cancelInvoke("cancelled");
    EXPECT_TRUE(host.isInvoking("look"));
    // Game time reaches about 1.5 s: past the delay of 1, short of the delay of 2.
    for (int i = 0; i < 15; ++i) rt.step(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
    o.setActive(false);  // deactivation does not stop delayed calls
    for (int i = 0; i < 6; ++i) rt.step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "look"}));
    EXPECT_FALSE(host.isInvoking("look"));
}

TEST(DelayedCalls, WaitWhileTimeIsStoppedAndDieWithTheirObject) {
    rt::Runtime rt;
    auto& o = rt.createObject("o");
    auto& host = o.addComponent<Host>();
    int n = 0;
    host.invoke("a", 0.5f, [&] { ++n; });
    rt.time().timeScale = 0.0f;
    // A time scale of zero adds no game time, so the 0.5 s delay does not shrink.
    for (int i = 0; i < 10; ++i) rt.step(0.1f);
    EXPECT_EQ(n, 0);
    rt.time().timeScale = 1.0f;
    host.invoke("b", 0.2f, [&] { n += 10; });
    rt.destroy(o);
    for (int i = 0; i < 10; ++i) rt.step(0.1f);
    EXPECT_EQ(n, 0);
}

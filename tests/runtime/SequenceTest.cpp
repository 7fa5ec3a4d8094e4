/*
 * Drives coroutine sequences with fixed steps of 0.1 seconds and checks when they resume, in what
 * order, and when they end. A component starts a sequence, which runs up to its first wait; later
 * calls to step resume it once that wait is over. Results leave the coroutines through references
 * to locals of the test or through a shared log. Counters held by guard objects inside the
 * coroutines show whether stopping a runner really destroys what was suspended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

namespace {

constexpr float kSequenceDt = 0.1f;

// Mostly a plain runner for sequences. Updates are logged only when a test sets log, which must
// then outlive the stepping.
struct SequenceProbe : rt::Component {
    std::vector<std::string>* log = nullptr;
    void update() override {
        if (log) log->push_back("update");
    }
};

// Kept as a local in a coroutine, it lives as long as the coroutine's frame. The count therefore
// falls back to zero only when every suspended frame has been destroyed, not merely forgotten. A
// copy would lower the count without having raised it, so it must not be copied.
struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() { --*alive; }
};

}  // namespace

TEST(Sequence, TimedWaitsResumeOnTheFirstFrameTheirTimeHasCome) {
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    std::vector<double> resumed;
    // The lambda takes references as parameters and captures nothing: parameters are kept in the
    // coroutine frame, while captures would belong to the temporary lambda, which is gone after
    // this statement. The sequences below do the same.
    c.startSequence([](rt::Runtime& r, std::vector<double>& out) -> rt::Sequence {
        co_await rt::seconds(0.5);
        out.push_back(r.time().time);
        co_await rt::seconds(0.25);
        out.push_back(r.time().time);
    }(rt, resumed));
    for (int i = 0; i < 10; ++i) rt.step(kSequenceDt);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_NEAR(resumed[0], 0.5, 1e-6);
    EXPECT_NEAR(resumed[1], 0.8, 1e-6);  // 0.75 falls between frames: the next frame resumes it
}

TEST(Sequence, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsGoOn) {
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    bool scaledDone = false, realDone = false;
    c.startSequence([](bool& done) -> rt::Sequence { co_await rt::seconds(0.3); done = true; }(scaledDone));
    c.startSequence([](bool& done) -> rt::Sequence { co_await rt::realSeconds(0.3); done = true; }(realDone));
    rt.time().timeScale = 0.0f;
    // Five frames make 0.5 real seconds, past the 0.3 wait, while game time does not move.
    for (int i = 0; i < 5; ++i) rt.step(kSequenceDt);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    rt.time().timeScale = 1.0f;
    // Three frames at full scale add the 0.3 game seconds that the other wait still lacks in full.
    for (int i = 0; i < 3; ++i) rt.step(kSequenceDt);
    EXPECT_TRUE(scaledDone);
}

TEST(Sequence, FrameAwaitablesKeepTheFrameOrder) {
    rt::Runtime rt;
    std::vector<std::string> log;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    c.log = &log;
    rt.step(kSequenceDt);  // start and first update
    log.clear();
    c.startSequence([](std::vector<std::string>& out) -> rt::Sequence {
        co_await rt::nextPhysicsStep();
        out.push_back("physics");
        co_await rt::nextFrame();
        out.push_back("next frame");
        co_await rt::endOfFrame();
        out.push_back("end of frame");
    }(log));
    rt.step(kSequenceDt);
    rt.step(kSequenceDt);
    // A next-frame wait issued in a physics step of frame 2 resumes after the updates of frame 3.
    const std::vector<std::string> expected = {"physics", "update", "update", "next frame", "end of frame"};
    EXPECT_EQ(log, expected);
}

TEST(Sequence, AwaitingAnotherSequenceResumesWhenItEnds) {
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>& out) -> rt::Sequence {
        out.push_back("child start");
        co_await rt::seconds(0.2);
        out.push_back("child end");
    };
    // makeChild is taken by value, so a copy of it stays in the frame for the second call, long
    // after this statement has ended.
    c.startSequence([](rt::Component& runner, std::vector<std::string>& out, auto makeChild) -> rt::Sequence {
        co_await makeChild(out);  // nested
        out.push_back("after nested");
        co_await rt::waitFor(runner.startSequence(makeChild(out)));  // started on the runner
        out.push_back("after started");
    }(c, log, child));
    for (int i = 0; i < 6; ++i) rt.step(kSequenceDt);
    const std::vector<std::string> expected = {"child start", "child end", "after nested", "child start", "child end",
                                               "after started"};
    EXPECT_EQ(log, expected);
}

TEST(Sequence, LongChainsDoNotDeepenTheStackAndStopAsAWhole) {
    // Each link waits a frame, starts the next link and waits for it, like the match's rounds.
    struct Chain {
        static rt::Sequence link(rt::Component& runner, int& links, int& alive) {
            Counted guard(&alive);
            ++links;
            co_await rt::nextFrame();
            co_await rt::waitFor(runner.startSequence(link(runner, links, alive)));
        }
    };
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    int links = 0, alive = 0;
    c.startSequence(Chain::link(c, links, alive));
    for (int i = 0; i < 3000; ++i) rt.step(kSequenceDt);
    // The first link runs when it is started, before any step, and each step lets the newest link
    // start one more: 1 + 3000 = 3001. All are still alive because each waits for its successor.
    EXPECT_EQ(links, 3001);
    EXPECT_EQ(alive, 3001);
    c.stopAllSequences();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(rt.sequences().countRunning(&c), 0);
}

TEST(Sequence, AChainEndingAtOnceResumesItsLinksOneAfterAnother) {
    // 100,000 links each waiting for the next: when the last ends, the whole chain unwinds
    // without nesting calls.
    struct Chain {
        static rt::Sequence link(rt::Component& runner, int depth, int& ended) {
            co_await rt::nextFrame();
            if (depth > 0) co_await rt::waitFor(runner.startSequence(link(runner, depth - 1, ended)));
            ++ended;
        }
    };
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    int ended = 0;
    c.startSequence(Chain::link(c, 100000, ended));
    // Depths 100000 down to 0 make 100,001 links, each taking one frame before it goes on. The
    // last one resumes in step 100,001 and the whole chain must end there; two steps are spare.
    for (int i = 0; i < 100003; ++i) rt.step(kSequenceDt);
    EXPECT_EQ(ended, 100001);
}

TEST(Sequence, StoppingOneDeactivatingAndDestroyingEndTheRunnersSequences) {
    struct Case {
        const char* name;
        // Every action gets the same four arguments and uses what it needs. The lambdas capture
        // nothing, so they convert to a plain function pointer.
        void (*act)(rt::Runtime&, rt::GameObject&, rt::Component&, rt::SequenceHandle);
    };
    const Case cases[] = {
        {"stop one", [](rt::Runtime&, rt::GameObject&, rt::Component& c, rt::SequenceHandle h) { c.stopSequence(h); }},
        {"stop all", [](rt::Runtime&, rt::GameObject&, rt::Component& c, rt::SequenceHandle) { c.stopAllSequences(); }},
        {"deactivate", [](rt::Runtime&, rt::GameObject& o, rt::Component&, rt::SequenceHandle) { o.setActive(false); }},
        {"deactivate parent",
         [](rt::Runtime&, rt::GameObject& o, rt::Component&, rt::SequenceHandle) { o.parent()->setActive(false); }},
        {"destroy", [](rt::Runtime& r, rt::GameObject& o, rt::Component&, rt::SequenceHandle) { r.destroy(o); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rt::Runtime rt;
        auto& parent = rt.createObject("parent");
        auto& o = rt.createObject("o", &parent);
        auto& c = o.addComponent<SequenceProbe>();
        int alive = 0;
        bool finished = false;
        const rt::SequenceHandle h = c.startSequence([](int& a, bool& done) -> rt::Sequence {
            Counted guard(&a);
            co_await rt::seconds(1.0);
            done = true;
        }(alive, finished));
        // Only 0.1 of the 1.0 second has passed, so the action meets the sequence in the middle of
        // its wait.
        rt.step(kSequenceDt);
        EXPECT_EQ(alive, 1);
        k.act(rt, o, c, h);
        // Twenty frames are two seconds, enough for a surviving sequence to finish and set the
        // flag. The object and component are not touched after the action, since one case destroys
        // them.
        for (int i = 0; i < 20; ++i) rt.step(kSequenceDt);
        EXPECT_EQ(alive, 0);
        EXPECT_FALSE(finished);
    }
}

TEST(Sequence, ASequenceThatStopsItsOwnRunnerEndsAtItsNextWait) {
    rt::Runtime rt;
    auto& c = rt.createObject("o").addComponent<SequenceProbe>();
    int steps = 0;
    c.startSequence([](rt::Component& runner, int& n) -> rt::Sequence {
        ++n;
        runner.stopAllSequences();
        ++n;  // runs on to the next wait
        co_await rt::nextFrame();
        ++n;
    }(c, steps));
    for (int i = 0; i < 3; ++i) rt.step(kSequenceDt);
    // The increments before and after the stop ran, but the one behind the wait did not.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(rt.sequences().countRunning(&c), 0);
}

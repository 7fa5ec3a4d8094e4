/*
 * Checks how the three singleton bases find, create, keep and replace their instance. Small
 * manager types differ in whether their creation handler registers them, which decides if Instance
 * answers from the registration or has to search the runtime's objects. Instance takes no
 * argument, so a test builds a Runtime first and reads are answered from it; a new Runtime starts
 * without the instance or quit state of an earlier one. Tables of lambdas returning rt::Component*
 * run the same checks over different manager types, and the captured log shows whether a read
 * complained.
 */
#include "core/Singleton.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/SingletonDestroy.hpp"
#include "core/SingletonDontDestroy.hpp"
#include "runtime/Runtime.hpp"

// Declared outside any namespace so its full name is the plain type name, as for the game's managers.
class TestManager : public Singleton<TestManager> {
public:
    using Singleton<TestManager>::onApplicationQuit;  // lets a test run the quit handler on its own
};

namespace singleton_test {

// The namespace becomes part of the created object's name, as in "(singleton)
// singleton_test::NamespacedManager".
class NamespacedManager : public Singleton<NamespacedManager> {};

// Declares its own creation handler without the base one, as the game manager does: it is
// registered by the lookup in Instance.
class LookupOnlyManager : public Singleton<LookupOnlyManager> {
protected:
    // Leaving out the base handler is the point: after creation nothing is registered, so the
    // first read must search.
    void awake() override {}
};

// Reads Instance from inside its creation handler, with and without registering first.
class ReentrantManager : public Singleton<ReentrantManager> {
public:
    // Stays null if the creation handler has not run, so comparing it with the instance also
    // proves that it ran.
    ReentrantManager* seenInAwake = nullptr;

protected:
    void awake() override {
        // Registers this component first, so the read on the next line can return it directly.
        Singleton<ReentrantManager>::awake();
        seenInAwake = Instance();
    }
};
class ReentrantLookupManager : public Singleton<ReentrantLookupManager> {
public:
    ReentrantLookupManager* seenInAwake = nullptr;

protected:
    // Nothing is registered yet, so the read has to find a component that is still being created.
    // If it failed to, it would have to make a second object.
    void awake() override { seenInAwake = Instance(); }
};

// An instance made on demand goes away with its scene. Its creation handler registers it, so the
// newest one placed wins.
class SceneBoundManager : public SingletonDestroy<SceneBoundManager> {};
// An instance made on demand survives scene loads. It has no registering creation handler, so one
// placed in a scene is found by the lookup.
class SelfMadeManager : public SingletonDontDestroy<SelfMadeManager> {};

}  // namespace singleton_test

namespace {

using namespace singleton_test;

struct LogLine {
    rt::LogLevel level;
    std::string text;
    // Lets a test compare a whole log with an expected list in one check.
    bool operator==(const LogLine&) const = default;
};

// Everything the runtime logs, in order.
std::vector<LogLine>& CaptureLog(rt::Runtime& runtime, std::vector<LogLine>& lines) {
    // The text arrives as a view, so it is copied into a string that can be read after the call.
    runtime.log().setSink([&lines](rt::LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    return lines;
}

// Objects already marked for destruction but still in the list are left out, so the number is
// right even before the frame ends.
int CountObjectsNamed(const rt::Runtime& runtime, const std::string& name) {
    int n = 0;
    for (const auto& o : runtime.objects())
        if (o->name == name && !o->destroyRequested()) ++n;
    return n;
}

void LoadEmptyScene(rt::Runtime& runtime) {
    // The new scene holds a single object, so a manager found afterwards has either persisted or
    // been created by a later read.
    runtime.loadScene([](rt::Runtime& r) { r.createObject("Level"); });
}

// Compared character for character, including the two spaces before the dash.
const std::string kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might fix it.";

}  // namespace

TEST(Singleton, FirstReadCreatesANamedObjectThatSurvivesSceneLoads) {
    struct Case {
        std::string expectedName;
        std::function<rt::Component*()> read;
    };
    const std::vector<Case> cases = {
        {"(singleton) TestManager", [] { return TestManager::Instance(); }},
        {"(singleton) singleton_test::NamespacedManager", [] { return NamespacedManager::Instance(); }},
        {"(singleton) singleton_test::LookupOnlyManager", [] { return LookupOnlyManager::Instance(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedName);
        // A fresh runtime for each case, so the first read below really is the first.
        rt::Runtime runtime;
        std::vector<LogLine> log;
        CaptureLog(runtime, log);
        rt::Component* first = c.read();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().name, c.expectedName);
        EXPECT_EQ(c.read(), first);

        // Tells survival apart from replacement: it turns false when the component is destroyed,
        // even if a later read creates a new one at the same address. It is therefore checked
        // before the next read.
        const rt::Ref<rt::Component> kept(first);
        LoadEmptyScene(runtime);
        EXPECT_TRUE(kept);
        EXPECT_EQ(c.read(), first);
        EXPECT_EQ(CountObjectsNamed(runtime, c.expectedName), 1);
        EXPECT_EQ(log, std::vector<LogLine>{});
    }
}

TEST(Singleton, AnInstancePlacedInTheSceneIsUsedAndKeptAcrossSceneLoads) {
    struct Case {
        const char* name;
        std::function<rt::Component*(rt::GameObject&)> place;
        std::function<rt::Component*()> read;
    };
    const std::vector<Case> cases = {
        {"registers in its creation handler", [](rt::GameObject& o) { return &o.addComponent<TestManager>(); },
         [] { return TestManager::Instance(); }},
        {"found by the lookup", [](rt::GameObject& o) { return &o.addComponent<LookupOnlyManager>(); },
         [] { return LookupOnlyManager::Instance(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime runtime;
        rt::Component* placed = c.place(runtime.createObject("Placed"));
        // Taken before the first read, because a wrongly created manager would add an object.
        const size_t objects = runtime.objects().size();
        EXPECT_EQ(c.read(), placed);
        EXPECT_EQ(runtime.objects().size(), objects);  // nothing created

        const rt::Ref<rt::Component> kept(placed);
        LoadEmptyScene(runtime);
        EXPECT_TRUE(kept);
        EXPECT_EQ(c.read(), placed);
    }
}

TEST(Singleton, ALaterInstanceTakesOverWithoutComplaint) {
    rt::Runtime runtime;
    std::vector<LogLine> log;
    CaptureLog(runtime, log);
    runtime.createObject("First").addComponent<TestManager>();
    TestManager& second = runtime.createObject("Second").addComponent<TestManager>();
    // The second component's creation handler registers it over the first. The first stays in its
    // object, hence two objects and an empty log.
    EXPECT_EQ(TestManager::Instance(), &second);
    EXPECT_EQ(runtime.objects().size(), 2u);
    EXPECT_EQ(log, std::vector<LogLine>{});
}

TEST(Singleton, TwoActiveInstancesAndNoneRegisteredLogAnErrorAndCreateNothing) {
    rt::Runtime runtime;
    std::vector<LogLine> log;
    CaptureLog(runtime, log);
    LookupOnlyManager& a = runtime.createObject("A").addComponent<LookupOnlyManager>();
    LookupOnlyManager& b = runtime.createObject("B").addComponent<LookupOnlyManager>();

    LookupOnlyManager* found = LookupOnlyManager::Instance();
    // Which of the two is found is left open; it only has to be one of them.
    EXPECT_TRUE(found == &a || found == &b);
    EXPECT_EQ(runtime.objects().size(), 2u);
    EXPECT_EQ(runtime.findObjectsOfType<LookupOnlyManager>().size(), 2u);  // no duplicate removed
    EXPECT_EQ(log, (std::vector<LogLine>{{rt::LogLevel::Error, kTooMany}}));

    // The one found is now the instance: later reads return it quietly.
    EXPECT_EQ(LookupOnlyManager::Instance(), found);
    // Still the single error from the first read: once an instance is registered, the search that
    // complains is not repeated.
    EXPECT_EQ(log.size(), 1u);
}

TEST(Singleton, AfterTheQuitHandlerEveryReadIsNoneWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(rt::Runtime&, TestManager&)> quit;
    };
    const std::vector<Case> cases = {
        {"the application quits", [](rt::Runtime& r, TestManager&) { r.quit(); }},
        {"the handler runs on a live object", [](rt::Runtime&, TestManager& m) { m.onApplicationQuit(); }},
    };
    const std::string warning =
        "[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create again - returning null.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime runtime;
        // Must succeed in the second case too, although the first one ended in the quit state:
        // that state may not carry over to a new runtime.
        TestManager* manager = TestManager::Instance();
        ASSERT_NE(manager, nullptr);
        c.quit(runtime, *manager);

        // Captured from here on, so the log holds just what the reads below cause.
        std::vector<LogLine> log;
        CaptureLog(runtime, log);
        // Compared with itself later and not with a fixed number, so the check does not depend on
        // whether quitting removes the object.
        const int before = CountObjectsNamed(runtime, "(singleton) TestManager");
        for (int read = 0; read < 3; ++read) EXPECT_EQ(TestManager::Instance(), nullptr);
        LoadEmptyScene(runtime);  // quitting is never reset
        EXPECT_EQ(TestManager::Instance(), nullptr);

        // Three reads in the loop and one after the scene load give four warnings, one for each
        // read.
        EXPECT_EQ(log, std::vector<LogLine>(4, {rt::LogLevel::Warning, warning}));
        EXPECT_EQ(CountObjectsNamed(runtime, "(singleton) TestManager"), before);  // nothing created
    }
}

TEST(Singleton, TheCreationHandlerOfACreatedInstanceReadsItself) {
    {
        rt::Runtime runtime;
        ReentrantManager* created = ReentrantManager::Instance();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->seenInAwake, created);
        // One object means the read inside the handler did not create a second manager.
        EXPECT_EQ(runtime.objects().size(), 1u);
    }
    {
        rt::Runtime runtime;
        ReentrantLookupManager* created = ReentrantLookupManager::Instance();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->seenInAwake, created);
        EXPECT_EQ(runtime.objects().size(), 1u);
    }
}

TEST(Singleton, SceneBoundAndSelfMadeBasesFollowTheirPersistenceRules) {
    struct Case {
        const char* name;
        std::function<rt::Component*()> read;
        std::function<rt::Component*(rt::GameObject&)> place;
        // Expected for an instance that Instance creates itself. A placed one is lost with its
        // scene under both bases.
        bool createdPersists;
    };
    const std::vector<Case> cases = {
        {"SingletonDestroy", [] { return SceneBoundManager::Instance(); },
         [](rt::GameObject& o) { return &o.addComponent<SceneBoundManager>(); }, false},
        {"SingletonDontDestroy", [] { return SelfMadeManager::Instance(); },
         [](rt::GameObject& o) { return &o.addComponent<SelfMadeManager>(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime runtime;
        std::vector<LogLine> log;
        CaptureLog(runtime, log);

        // Created on demand: an unnamed object.
        rt::Component* created = c.read();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->gameObject().name, "");
        EXPECT_EQ(c.read(), created);
        const rt::Ref<rt::Component> createdRef(created);
        LoadEmptyScene(runtime);
        EXPECT_EQ(bool(createdRef), c.createdPersists);
        // Read again only when the instance survived. For the scene-bound base this read would
        // create a new one.
        if (c.createdPersists) {
            EXPECT_EQ(c.read(), created);
        }

        // Placed in a scene: used as it is and never marked to persist.
        rt::Runtime placedRuntime;
        rt::Component* placed = c.place(placedRuntime.createObject("Placed"));
        EXPECT_EQ(c.read(), placed);
        const rt::Ref<rt::Component> placedRef(placed);
        LoadEmptyScene(placedRuntime);
        EXPECT_FALSE(placedRef);
        // The placed one is gone, so this read creates an instance, and the rule for created ones
        // applies again.
        rt::Component* replacement = c.read();
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(replacement->gameObject().persistent(), c.createdPersists);

        EXPECT_EQ(log, std::vector<LogLine>{});
    }
}

TEST(Singleton, SceneBoundAndSelfMadeInstancesCanBeReplaced) {
    rt::Runtime runtime;
    auto& sceneA = runtime.createObject("A").addComponent<SceneBoundManager>();
    auto& sceneB = runtime.createObject("B").addComponent<SceneBoundManager>();
    EXPECT_EQ(SceneBoundManager::Instance(), &sceneB);  // the newest creation handler wins
    // An explicit choice beats the registration made by the creation handler, and no object is
    // destroyed for it.
    SceneBoundManager::SetInstance(&sceneA);
    EXPECT_EQ(SceneBoundManager::Instance(), &sceneA);

    auto& selfA = runtime.createObject("C").addComponent<SelfMadeManager>();
    auto& selfB = runtime.createObject("D").addComponent<SelfMadeManager>();
    EXPECT_EQ(SelfMadeManager::Instance(), &selfA);  // no creation handler: the lookup finds the first
    SelfMadeManager::SetInstance(&selfB);
    EXPECT_EQ(SelfMadeManager::Instance(), &selfB);
}

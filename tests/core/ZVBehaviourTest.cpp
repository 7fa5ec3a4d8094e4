/*
 * Checks the shortcuts that behaviours inherit from ZVBehaviour: GM, Cfg, the cached transform and
 * the two pool hooks. Each test gets its own Runtime with preferences kept in a temporary folder.
 * A probe component records its hook calls, so a round trip through the pool can be read back in
 * order.
 */
#include "TempFolder.hpp"
#include "core/ZVBehaviour.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConfigManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "util/POOL.hpp"
#include "util/PoolHelper.hpp"

namespace fs = std::filesystem;

namespace {

struct BehaviourProbe : ZVBehaviour {
    // Hook calls in order. A reused object keeps this list, so it spans several spawns.
    std::vector<std::string> hooks;
    void OnSpawned() override { hooks.push_back("spawned"); }
    void OnDespawned() override { hooks.push_back("despawned"); }
};

class ZVBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempFolder("zvbehaviour");
        auto prefs = rt::Preferences::Open(dir_, prefsErr_);
        // A fatal failure here skips the test body, but TearDown still runs; resetting the empty
        // runtime_ does nothing.
        ASSERT_NE(prefs, nullptr) << prefsErr_.str();
        runtime_ = std::make_unique<rt::Runtime>();
        runtime_->setPreferences(std::move(prefs));
    }
    void TearDown() override {
        // The runtime owns the preferences opened in the folder, so it goes before the folder is
        // deleted.
        runtime_.reset();
        fs::remove_all(dir_);
    }

    // Counts the objects that carry a GameManager, so a second one made by a stray read shows up
    // as 2.
    int GameManagers() const {
        int n = 0;
        for (const auto& o : runtime_->objects())
            if (o->getComponent<GameManager>()) ++n;
        return n;
    }

    fs::path dir_;
    std::ostringstream prefsErr_;
    std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace

TEST_F(ZVBehaviourTest, GMIsTheGameManagerOfTheSceneOnEveryRead) {
    GameManager& placed = runtime_->createObject("GameManager").addComponent<GameManager>();
    BehaviourProbe& first = runtime_->createObject("First").addComponent<BehaviourProbe>();
    BehaviourProbe& second = runtime_->createObject("Second").addComponent<BehaviourProbe>();
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(first.GM(), &placed);
        EXPECT_EQ(second.GM(), &placed);
    }
    EXPECT_EQ(GameManagers(), 1);
}

TEST_F(ZVBehaviourTest, GMCreatesTheGameManagerOnlyOnce) {
    BehaviourProbe& first = runtime_->createObject("First").addComponent<BehaviourProbe>();
    BehaviourProbe& second = runtime_->createObject("Second").addComponent<BehaviourProbe>();
    // Asked through the second behaviour first: the manager it creates must also be the one the
    // first behaviour gets.
    GameManager* gm = second.GM();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().name, "(singleton) GameManager");
    EXPECT_EQ(first.GM(), gm);
    EXPECT_EQ(second.GM(), gm);
    EXPECT_EQ(GameManagers(), 1);
}

TEST_F(ZVBehaviourTest, CachedAccessorsAndPoolHooks) {
    runtime_->createObject("ConfigManager").addComponent<ConfigManager>();
    // The factory the pool uses when it has no idle "Coin" to hand out.
    runtime_->templates().add("Coin", [](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& o = r.createObject("Coin(Clone)");
        o.addComponent<BehaviourProbe>();
        return o;
    });
    rt::Transform& spawned = PoolHelper::Spawn("Coin", POOL::NONE);
    BehaviourProbe& probe = *spawned.gameObject().getComponent<BehaviourProbe>();
    EXPECT_EQ(&probe.CachedTransform(), &spawned);
    EXPECT_EQ(probe.Cfg(), ConfigManager::Instance());

    PoolHelper::Despawn(spawned.gameObject(), POOL::NONE);
    EXPECT_EQ(runtime_->pools().idleCount("Coin"), 1);
    // The same component address shows that the idle object came back and the factory was not
    // asked for another.
    EXPECT_EQ(PoolHelper::Spawn("Coin", POOL::NONE).gameObject().getComponent<BehaviourProbe>(), &probe);  // reused
    // The hook also runs on the very first spawn, when the object has just been made.
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"spawned", "despawned", "spawned"}));
}

/*
 * Prints how the player moves while a bot stands at z = -1.3, step by step and then as trace
 * events; it asserts nothing itself.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "match/MatchFixture.hpp"
#include "app/ConfigManager.hpp"
using match_test::MatchWorld;
TEST(ZZScratch, RunInto) {
    MatchWorld w(1, [](match_test::ContentFolder& f) { f.AllLevels("SQUARE_3X3", 1); });
    w.Build(1);
    w.NoVictory();
    w.Start();
    w.Step();
    Bot* b = w.bots()[0];
    b->transform().setPosition({0, 0, -1.3f});
    b->SetDestination({0, 0, -1.3f});
    w.RunFor(0.2);
    float sp = ConfigManager::Instance()->Game.PlayerSpeed;
    // Dividing by the configured speed makes axis times speed come to -4: a speed of 8 gives an
    // axis of -0.5.
    w.runtime().input().setAxes(0, -4.0f / sp);
    auto* rb = w.player().gameObject().getComponent<rt::RigidBody>();
    for (int i = 0; i < 20; ++i) {
        w.Step();
        auto p = w.player().transform().position();
        std::cout << w.now() << " p=" << p.z << " v=" << rb->velocity().z << " hit=" << b->HitTime() << " bz=" << b->transform().position().z << "\n";
    }
    for (auto& e : w.TraceEvents()) std::cout << e.dump() << "\n";
}

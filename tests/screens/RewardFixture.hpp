#pragma once
// The start scene with the shipped content (preferences in a temporary folder) and a host panel
// built from tests/ui/layouts/ui/reward_host.json, holding a reward panel with its coin counter
// and a gift button. Stepped at the game's frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioWorld.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"
#include "ui/GuiFixture.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/PanelNodes.hpp"

class RewardFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    RewardFixture() {
        gm().Data.Setting.Haptic = 1;
        layout = PanelLayout::Load(TestLayoutsDir(), "reward_host");
        rt::GameObject& layer = rt::createStretchedUIObject(runtime(), "Layer", nullptr);
        nodes = std::make_unique<PanelNodes>(layout->Build(runtime(), layer));
        runtime().haptics().setBackend([this](rt::HapticStyle style, const rt::Rumble&) { felt.push_back(style); });
    }

    rt::Runtime& runtime() { return world.runtime(); }
    static GameManager& gm() { return *GameManager::Instance(); }
    void Step() { world.Step(kDt); }
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) Step();
    }
    const std::string& Text(const char* node) const { return nodes->Get<rt::Label>(node).text(); }
    int Felt(rt::HapticStyle style) const {
        int n = 0;
        for (rt::HapticStyle s : felt) n += s == style ? 1 : 0;
        return n;
    }
    int ObjectsNamed(std::string_view name) {
        int n = 0;
        for (const auto& o : world.runtime().objects()) n += (o->name == name && !o->destroyRequested()) ? 1 : 0;
        return n;
    }

    AudioWorld world;
    std::shared_ptr<const PanelLayout> layout;
    std::unique_ptr<PanelNodes> nodes;
    std::vector<rt::HapticStyle> felt;
};

// Counts signal dispatches and notes their order.
struct SignalLog {
    std::vector<std::string>* order = nullptr;
    int claims = 0;
    int skinChanges = 0;
    void Claim() {
        ++claims;
        if (order) order->push_back("claim");
    }
    void SkinChange() {
        ++skinChanges;
        if (order) order->push_back("skin");
    }
};

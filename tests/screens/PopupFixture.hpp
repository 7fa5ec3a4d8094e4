#pragma once
// The start scene with the shipped content and sounds (audio recorded), and a GUI manager whose
// popups are built from the shipped layouts data/ui/popup_*.json. Frames run at 1/60 s; the
// store page is never opened: the platform's opener only writes down the addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioWorld.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupRate.hpp"
#include "screens/PopupSetting.hpp"
#include "screens/PopupWarning.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"

class PopupFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    PopupFixture() {
        PanelInstance templates;
        const std::filesystem::path data = AudioWorld::ShippedData();
        PopupSetting::AddTemplate(templates, data);
        PopupRate::AddTemplate(templates, data);
        PopupNoInternet::AddTemplate(templates, data);
        PopupWarning::AddTemplate(templates, data);
        gui = &GUIManager::Build(world.runtime(), std::move(templates));
        gui->Init();
        world.runtime().urlOpener().setOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Presses a button as a player would: the press, the release, the click.
    static void Press(rt::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onPointerDown();
        b->onPointerUp();
        b->onPointerClick();
    }
    static bool Active(const UIPanel* panel) { return panel && panel->gameObject().activeSelf(); }
    bool Showing(const UIPanel* panel) const {
        for (const UIPanel* p : gui->ShowingPopups())
            if (p == panel) return true;
        return false;
    }
    // The effects heard since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard = world.backend().effects();
        world.backend().clear();
        return heard;
    }
    GameManager& Gm() { return *GameManager::Instance(); }

    AudioWorld world;
    GUIManager* gui = nullptr;
    std::vector<std::string> opened;
};

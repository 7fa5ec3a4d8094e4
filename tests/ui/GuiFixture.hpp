/*
 * Stub panels count their own lifecycle calls, so a test can tell how often a panel appeared,
 * disappeared or registered its events. The fixture's constructor gathers one template per
 * identifier, moves them into the manager, sets the main-screen hook and then calls Init. Tests
 * open a panel with Show, find it again with Panel and let time pass with Run. The casts to
 * TestPanel hold because each template added here is a TestPanelOf.
 */
#pragma once
// A GUI manager over the test layout: screens Main, Victory, Defeat and Play, popups Shop,
// Setting and Rate, all built from tests/ui/layouts/ui/test_panel.json. The main screen's Show
// opens it through NewPanel and runs its OnAppear, as the game's does.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UIPanel.hpp"

inline std::string TestLayoutsDir() { return std::string(GAME_SOURCE_DIR) + "/tests/ui/layouts"; }

class TestPanel : public UIPanel {
public:
    explicit TestPanel(UI_PANEL id) : id_(id) {}
    UI_PANEL GetID() override { return id_; }
    // The count goes up before the base call, so code that runs inside the base OnAppear already
    // sees it; OnDisappear counts after its base call instead.
    void OnAppear(float dismissTimer) override {
        ++ownAppears;
        UIPanel::OnAppear(dismissTimer);
    }
    void OnDisappear() override {
        UIPanel::OnDisappear();
        ++disappears;
    }
    void RegisterEvent() override {
        UIPanel::RegisterEvent();
        ++registers;
    }
    int ownAppears = 0;
    int disappears = 0;
    int registers = 0;

private:
    UI_PANEL id_;
};

// One class per identifier, as the game's panels are.
template <UI_PANEL Id>
class TestPanelOf : public TestPanel {
public:
    TestPanelOf() : TestPanel(Id) {}
};

class GuiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    GuiFixture() {
        const auto layout = PanelLayout::Load(TestLayoutsDir(), "test_panel");
        const std::vector<PanelLayout::Need> needs{{"CloseButton", PanelLayout::NodeKind::Button}};
        PanelInstance templates;
        templates.Add<TestPanelOf<UI_PANEL::MainScreen>>(UI_PANEL::MainScreen, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::VictoryScreen>>(UI_PANEL::VictoryScreen, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::DefeatScreen>>(UI_PANEL::DefeatScreen, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::PlayScreen>>(UI_PANEL::PlayScreen, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::PopupShop>>(UI_PANEL::PopupShop, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::PopupSetting>>(UI_PANEL::PopupSetting, layout, needs);
        templates.Add<TestPanelOf<UI_PANEL::PopupRate>>(UI_PANEL::PopupRate, layout, needs);
        gui = &GUIManager::Build(runtime, std::move(templates));
        // Set before Init, so that a main screen shown from within Init would be counted too.
        gui->ShowMainScreen = [this] {
            ++mainShows;
            Show(UI_PANEL::MainScreen);
        };
        gui->Init();
    }

    TestPanel* Show(UI_PANEL id, float dismissTimer = 0.0f) {
        // The result is used at once, so the identifier must be one that has a template above.
        auto* panel = static_cast<TestPanel*>(gui->NewPanel(id));
        panel->OnAppear(dismissTimer);
        return panel;
    }
    TestPanel* Panel(UI_PANEL id) const { return static_cast<TestPanel*>(gui->GetPanel(id)); }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.25 s gives 15 frames, and a product that
        // lands just under a whole number does not lose one.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.step(kDt);
    }
    static bool Active(const UIPanel* panel) { return panel->gameObject().activeSelf(); }

    rt::Runtime runtime{7};
    // Points at the manager that Build returns by reference; the fixture does not delete it.
    GUIManager* gui = nullptr;
    int mainShows = 0;
};

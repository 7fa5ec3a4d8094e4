#pragma once
// The game's managers on a fresh data folder and a GUI manager whose result screens are built
// from the game's own layouts (data/ui); the main screen is the test panel, opened by the GUI
// manager's ShowMainScreen. Online unless a test says otherwise; level 7, 250 coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "TempFolder.hpp"
#include "boot/StartScene.hpp"
#include "core/GameDataCodec.hpp"
#include "core/GameManager.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "screens/DefeatScreen.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ReviveScreen.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/AnalyticsRecorder.hpp"
#include "ui/GUIManager.hpp"
#include "ui/GuiFixture.hpp"
#include "ui/PanelInstance.hpp"
#include "ui/PanelLayout.hpp"

class ResultScreenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int32_t kLevel = 7;
    static constexpr int32_t kMoney = 250;

    ResultScreenFixture() : dir_(MakeTempFolder("screens")), runtime_(std::make_unique<rt::Runtime>(3)) {
        runtime_->setPreferences(OpenPrefs());
        analytics_.Install(*runtime_);
        const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
        BuildStartScene(*runtime_, ContentLoader::Load(data));
        runtime_->network().forceOnline(true);
        PanelInstance templates;
        VictoryScreen::AddTemplate(templates, data);
        DefeatScreen::AddTemplate(templates, data);
        ReviveScreen::AddTemplate(templates, data);
        PopupNoInternet::AddTemplate(templates, data);
        PopupWarning::AddTemplate(templates, data);
        templates.Add<TestPanelOf<UI_PANEL::MainScreen>>(UI_PANEL::MainScreen,
                                                         PanelLayout::Load(TestLayoutsDir(), "test_panel"), {});
        gui = &GUIManager::Build(*runtime_, std::move(templates));
        gui->ShowMainScreen = [this] {
            ++mainShows;
            gui->NewPanel(UI_PANEL::MainScreen)->OnAppear(0.0f);
        };
        gui->Init();
        gm = GameManager::Instance();
        gm->Data.User.Level = kLevel;
        gm->Data.User.Money = kMoney;
        // The analytics start-up finishes in the second frame.
        runtime_->step(kDt);
        runtime_->step(kDt);
    }
    ~ResultScreenFixture() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    rt::Runtime& runtime() { return *runtime_; }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_->step(kDt);
    }
    void SetOffline(bool offline) { runtime_->network().forceOffline(offline); }

    // The record as it is on disk, read through a separate connection.
    GameData Stored() {
        const auto text = OpenPrefs()->GetString("GameData");
        EXPECT_TRUE(text);
        const StoredGameData parsed = FromStoredText(text.value_or("null"));
        const auto* record = std::get_if<StoredRecord>(&parsed);
        EXPECT_NE(record, nullptr);
        return record ? record->Data : GameData();
    }
    // The analytics events logged so far, as "name parameter=value" (or "name" alone).
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const RecordedEvent& e : analytics_.Events()) out.push_back(AnalyticsRecorder::Describe(e));
        return out;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : Events()) n += e == event;
        return n;
    }
    static bool Shown(const rt::Component* c) { return c->gameObject().activeInHierarchy(); }

    GUIManager* gui = nullptr;
    GameManager* gm = nullptr;
    int mainShows = 0;

private:
    std::unique_ptr<rt::Preferences> OpenPrefs() {
        std::ostringstream err;
        auto prefs = rt::Preferences::Open(dir_, err);
        EXPECT_NE(prefs, nullptr) << err.str();
        return prefs;
    }

    std::filesystem::path dir_;
    AnalyticsRecorder analytics_;  // outlives the runtime, which reports to it until it is gone
    std::unique_ptr<rt::Runtime> runtime_;
};

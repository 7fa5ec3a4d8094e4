#pragma once
// The skin shop over the shipped data: a runtime with its start scene (game manager, global
// signals, analytics) and preferences in a fresh folder, and a GUI manager whose only template
// is the shop built from data/ui/popup_shop.json and data/shop.json. Frames advance 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "boot/StartScene.hpp"
#include "core/Database.hpp"
#include "core/EventGlobalManager.hpp"
#include "core/GameDataStorage.hpp"
#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/ContentLoader.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/shop/PopupShop.hpp"
#include "screens/shop/ShopButton.hpp"
#include "screens/shop/Tab.hpp"
#include "services/AnalyticsRecorder.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelInstance.hpp"

struct SignalCounter {
    int calls = 0;
    void Heard() { ++calls; }
};

class ShopFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit ShopFixture(uint64_t seed = 5) {
        dir_ = MakeTempFolder("shop_test");
        runtime_ = std::make_unique<rt::Runtime>(seed);
        runtime_->setPreferences(rt::Preferences::Open(dir_, err_));
        analytics.Install(*runtime_);
        BuildStartScene(*runtime_, ContentLoader::Load(DataDir()));
        PanelInstance templates;
        PopupShop::AddTemplate(templates, DataDir());
        PopupWarning::AddTemplate(templates, DataDir());
        PopupNoInternet::AddTemplate(templates, DataDir());
        // The rewarded offers need the network; tests of the offline path say so.
        runtime_->network().forceOnline(true);
        gui = &GUIManager::Build(*runtime_, std::move(templates));
        gui->Init();
        gm = GameManager::Instance();
        hub = EventGlobalManager::Instance();
        std::string error;
        if (!trace_.Open(dir_ / "trace.jsonl", error)) throw std::runtime_error(error);
        gm->trace = &trace_;
        // The analytics start-up finishes in the second frame.
        runtime_->step(kDt);
        runtime_->step(kDt);
    }
    ~ShopFixture() override {
        gm->trace = nullptr;
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    static std::filesystem::path DataDir() { return std::filesystem::path(GAME_SOURCE_DIR) / "data"; }

    rt::Runtime& runtime() { return *runtime_; }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) runtime_->step(kDt);
    }

    // Money and ownership; every skin not listed is locked (DEFAULT is always owned). Every
    // rewarded offer is ready, as for a new player.
    void Start(int32_t money, std::initializer_list<int> owned) {
        RewardGate fresh;
        fresh.rules = gm->Rewards.rules;
        gm->Rewards = fresh;
        gm->Data.User.Money = money;
        auto& status = gm->Data.User.SkinStatus;
        status.assign(kSkinCount, 0);
        status[0] = 1;
        for (const int skin : owned) status[static_cast<std::size_t>(skin)] = 1;
    }
    PopupShop& Open() {
        PopupShop::Show();
        return *PopupShop::Instance();
    }
    // A press as a player makes it: only an interactable button answers.
    static bool Press(rt::Button& button) {
        if (!button.isInteractable()) return false;
        button.click();
        return true;
    }
    static Tab& TabAt(PopupShop& shop, int index) { return *shop.tabs.at(static_cast<std::size_t>(index)); }
    static ShopButton& CellAt(PopupShop& shop, int tab, int cell) {
        return *TabAt(shop, tab).buttons.at(static_cast<std::size_t>(cell));
    }
    static bool Outlined(const ShopButton& cell) { return cell.outline->activeSelf(); }
    static bool Locked(const ShopButton& cell) { return cell.overlay->activeSelf(); }

    GameData Saved() {
        std::ostringstream err;
        const std::optional<GameData> data = LoadStoredGameData(runtime_->preferences(), err);
        if (!data) throw std::runtime_error("nothing saved");
        return *data;
    }
    std::string TraceText() {
        std::fflush(nullptr);
        std::ifstream in(dir_ / "trace.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int Haptics() { return runtime_->haptics().count(); }

    GUIManager* gui = nullptr;
    GameManager* gm = nullptr;
    EventGlobalManager* hub = nullptr;
    AnalyticsRecorder analytics;  // outlives the runtime, which reports to it until it is gone

private:
    std::filesystem::path dir_;
    std::ostringstream err_;
    std::unique_ptr<rt::Runtime> runtime_;
    MatchTrace trace_;
};

#pragma once
// The game as it starts, headless: the GUI manager with every panel template and the loading
// screen, the start scene (whose game manager asks for the gameplay scene), the gameplay scene
// loaded through the scene loader, a seeded runtime at the game's frame time and a trace file.
#include "TempFolder.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/PanelTemplates.hpp"
#include "boot/StartScene.hpp"
#include "core/GameManager.hpp"
#include "core/LoadingManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Canvas.hpp"
#include "screens/MainScreen.hpp"
#include "services/AnalyticsRecorder.hpp"
#include "ui/GUIManager.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UILoading.hpp"

class ScreenWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ScreenWorld(uint64_t seed = 1) : root_(MakeTempFolder("screen_test")) {
        const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
        gameplay_ = GameplayData::Load(data);
        std::string error;
        if (!trace_.Open(root_ / "trace.jsonl", error)) throw std::runtime_error(error);
        runtime_ = std::make_unique<rt::Runtime>(seed);
        runtime_->setPreferences(rt::Preferences::Open(root_ / "saved", prefsLog_));
        GUIManager& gui = GUIManager::Build(*runtime_, LoadPanelTemplates(data));
        gui.ShowMainScreen = [] { MainScreen::Show(); };
        gui.LoadingUI = &UILoading::Build(*runtime_, gui.LayerLoading->gameObject(), *UILoading::LoadLayout(data))
                             .gameObject();
        analytics_.Install(*runtime_);
        BuildStartScene(*runtime_, ContentLoader::Load(data));
        GameManager::Instance()->trace = &trace_;
        LoadingManager::Instance()->SetScene(SCENE_INDEX::Gameplay,
                                             {nullptr, [this](rt::Runtime& r) { BuildGameplayScene(r, gameplay_).trace = &trace_; }});
    }
    ~ScreenWorld() {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    // What the analytics service has handed on (its start-up finishes in the second frame).
    const AnalyticsRecorder& analytics() const { return analytics_; }
    GameManager& gm() { return *GameManager::Instance(); }
    GUIManager& gui() { return *GUIManager::Instance(); }
    void Step() { runtime_->step(kFrame); }
    void RunFor(double seconds) {
        const double until = runtime_->time().time + seconds;
        while (runtime_->time().time + 1e-6 < until) Step();
    }
    // Steps until the loading screen has gone (at most 2 s).
    void RunUntilLoaded() {
        for (int i = 0; i < 120 && LoadingManager::Instance()->IsLoading(); ++i) Step();
    }

    // The trace lines so far with one of these event names, in order.
    std::vector<nlohmann::json> Events(const std::vector<std::string>& names) {
        std::fflush(nullptr);
        std::vector<nlohmann::json> out;
        std::istringstream lines(ReadText(root_ / "trace.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            nlohmann::json event = nlohmann::json::parse(line);
            for (const std::string& name : names)
                if (event["event"] == name) out.push_back(event);
        }
        return out;
    }

private:
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path root_;
    GameplayData gameplay_;
    MatchTrace trace_;
    std::ostringstream prefsLog_;
    AnalyticsRecorder analytics_;  // outlives the runtime, which reports to it until it is gone
    std::unique_ptr<rt::Runtime> runtime_;
};

#pragma once
// A match world for the match tests: the start scene and the gameplay scene built from the
// shipped designer data (or a patched copy of it), a seeded runtime stepped at a fixed frame
// time, and a match trace written to a temporary file.
//
//     MatchWorld world(7, [](ContentFolder& c) { c.Patch("levels.json", ...); });
//     world.Build(1);
//     world.Start();
//     world.RunFor(3.5);
#include "TempFolder.hpp"
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/StartScene.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/Bot.hpp"
#include "match/GameController.hpp"
#include "match/GameplayScene.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "match/Player.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Preferences.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/RigidBody.hpp"

namespace match_test {

namespace fs = std::filesystem;

// The game's own frame time; a test about another frame rate sets its own with SetFrame.
inline constexpr float kFrame = 1.0f / 60.0f;
// The shipped arenas' tiles have their bottoms at this height, and their "Ground" zone its top.
inline constexpr float kTileBottom = -0.5f;
inline constexpr float kGroundZoneTop = -3.0f;

inline fs::path ShippedData() { return fs::path(GAME_SOURCE_DIR) / "data"; }


inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of the shipped designer data in which a test changes a file or two.
class ContentFolder {
public:
    explicit ContentFolder(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir_);
        fs::copy(ShippedData(), dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    const fs::path& dir() const { return dir_; }

    void Patch(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json json = nlohmann::json::parse(ReadText(dir_ / file));
        change(json);
        std::ofstream(dir_ / file) << json.dump(2);
    }
    // Every level becomes `mapType` with `bots` bots (the theme of each level stays).
    void AllLevels(const std::string& mapType, int bots) const {
        Patch("levels.json", [&](nlohmann::json& j) {
            for (auto& level : j["levels"]) {
                level["MapType"] = mapType;
                level["BotAmount"] = bots;
            }
        });
    }

private:
    fs::path dir_;
};

using ContentPatch = std::function<void(ContentFolder&)>;

class MatchWorld {
public:
    explicit MatchWorld(uint64_t seed = 1, const ContentPatch& patch = {}) : root_(MakeTempFolder("match_test")) {
        fs::path contentDir = ShippedData();
        if (patch) {
            ContentFolder folder(root_ / "content");
            patch(folder);
            contentDir = folder.dir();
        }
        data_ = GameplayData::Load(contentDir);
        std::string error;
        if (!trace_.Open(root_ / "trace.jsonl", error)) throw std::runtime_error(error);
        runtime_ = std::make_unique<rt::Runtime>(seed);
        runtime_->setPreferences(rt::Preferences::Open(root_ / "saved", prefsLog_));
        BuildStartScene(*runtime_, ContentLoader::Load(contentDir));
        gc_ = &BuildGameplayScene(*runtime_, data_);
        gc_->trace = &trace_;
        contentDir_ = contentDir;
    }
    ~MatchWorld() {
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    GameController& gc() { return *gc_; }
    Player& player() { return *Player::Instance(); }
    Map& map() { return *gc_->CurrentMap(); }
    const std::vector<Bot*>& bots() { return gc_->Bots(); }
    const GameplayData& data() const { return data_; }
    const fs::path& contentDir() const { return contentDir_; }
    double now() { return runtime_->time().time; }

    // Builds the level and shows it for a frame, as it stands behind the play button.
    void Build(int level) {
        gc_->Init(level);
        Step();
    }
    // Presses play; match times below count from here.
    void Start() {
        gc_->StartGame();
        startedAt_ = now();
    }
    double SinceStart() { return now() - startedAt_; }

    void SetFrame(float seconds) { frame_ = seconds; }
    float frame() const { return frame_; }
    void Step() { runtime_->step(frame_); }
    void RunFor(double seconds) {
        const double until = now() + seconds;
        while (now() + 1e-6 < until) Step();
    }
    // Steps until the match clock (from Start) reaches `t`.
    void RunUntilMatchTime(double t) { RunFor(t - SinceStart()); }
    // Steps until `done` holds or `maxSeconds` have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = now() + maxSeconds;
        while (!done()) {
            if (now() >= until) return false;
            Step();
        }
        return true;
    }

    // The trace lines written so far, as parsed JSON objects.
    std::vector<nlohmann::json> TraceEvents() {
        std::vector<nlohmann::json> events;
        std::istringstream lines(TraceText());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    std::string TraceText() {
        std::fflush(nullptr);
        return ReadText(root_ / "trace.jsonl");
    }
    int CountTraceEvents(const std::string& name) {
        int n = 0;
        for (const auto& e : TraceEvents()) n += e["event"] == name ? 1 : 0;
        return n;
    }

    // Rounds go on whatever happens to the bots: nobody hears that the last one has gone.
    void NoVictory() { gc_->OnKillAllBot.Clear(); }
    // Stands the player still on the middle of `tile`.
    void PutPlayerOn(const Platform& tile) {
        const glm::vec3 centre = tile.transform().position();
        player().transform().setPosition({centre.x, 0.02f, centre.z});
        if (auto* body = player().gameObject().getComponent<rt::RigidBody>()) body->setVelocity(glm::vec3(0.0f));
    }

    // Puts a character just under the tiles where it stands, clear of them and above the void's
    // "Ground" zone (or, grown large, already in it): from there it falls as off a tile's edge.
    void DropIntoVoid(rt::GameObject& character) const {
        const glm::vec3 at = character.transform().position();
        // An upright character is its root capsule; a ragdoll reaches up to its head.
        const rt::Collider* root = character.getComponent<rt::Collider>();
        const float standing = root && !root->enabled() ? data_.rig.standingHeight : data_.rig.root.height;
        const float height = standing * character.transform().lossyScale().y;
        character.transform().setPosition({at.x, kTileBottom - 0.1f - height, at.z});
    }

    // The first tile the current round keeps (it shows the round's sticker), if any.
    Platform* TileThatStays() {
        for (Platform* tile : map().platforms)
            if (!tile->willFall) return tile;
        return nullptr;
    }
    // The tile under a point, if any (by its walkable area).
    Platform* TileUnder(const glm::vec3& point) {
        for (Platform* tile : map().platforms) {
            const rt::Bounds b = tile->gameObject().getComponent<rt::Collider>()->bounds();
            if (point.x >= b.min.x && point.x <= b.max.x && point.z >= b.min.z && point.z <= b.max.z) return tile;
        }
        return nullptr;
    }

private:
    fs::path root_;
    fs::path contentDir_;
    std::ostringstream prefsLog_;
    GameplayData data_;
    MatchTrace trace_;
    std::unique_ptr<rt::Runtime> runtime_;
    GameController* gc_ = nullptr;
    double startedAt_ = 0.0;
    float frame_ = kFrame;
};

}  // namespace match_test

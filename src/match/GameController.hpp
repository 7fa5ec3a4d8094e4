#pragma once
// Turns a level number into a playable match and ends it: builds the arena, backdrop, player
// and bots; runs the chain of sticker rounds; keeps the bots still in play; decides victory or
// defeat once.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Signal.hpp"
#include "core/Singleton.hpp"
#include "core/content/Sticker.hpp"
#include "runtime/Material.hpp"
#include "runtime/Ref.hpp"
#include "runtime/Sprite.hpp"

class Bot;
class Map;
class Background;
class CountDownTimer;
class HitFeel;
class HudPlacer;
struct ArenaLayout;
class MatchTrace;
namespace rt {
class FollowCamera;
class MeshRenderer;
class SpriteRenderer;
}  // namespace rt

class GameController : public Singleton<GameController> {
public:
    // --- designer-set ---
    rt::Material blankMat;
    std::vector<std::string> mapTemplates;  // indexed by MAP_TYPE value
    std::string playerTemplate;
    std::string botTemplate;
    CountDownTimer* countDownTimer = nullptr;
    uint32_t playerLayer = 0;  // layer masks
    uint32_t botLayer = 0;
    rt::Ref<rt::GameObject> tut;
    rt::Ref<rt::GameObject> vCam;
    rt::Ref<rt::GameObject> closeVCam;
    // Presentation of our own: the share of the frame's width the board fills from the main
    // camera, the punch of a shove and the places of the countdown and the kill notice.
    float boardWidthShare = 0.85f;
    // The title the backdrop's board wears while the level waits to be played.
    rt::Sprite titleSprite;
    HitFeel* hitFeel = nullptr;
    HudPlacer* hudPlacer = nullptr;

    // --- run-time ---
    bool isPlatformFalling = false;
    Signal OnKillAllBot;
    rt::FollowCamera* vCamFT = nullptr;
    rt::FollowCamera* closeVCamFT = nullptr;
    float vCamInitDistance = 0.0f;
    float closeVCamInitDistance = 0.0f;
    // Where the match writes what happened (none: nowhere).
    MatchTrace* trace = nullptr;

    void Init(int level);
    void StartGame();
    glm::vec3 GetRandomPos();
    glm::vec3 GetRandomPlatformPos(bool willPlatformFall);
    void RemoveBot(Bot* bot);
    void IncreasePlayerSize();
    rt::Sequence LevelPass(int killCount);
    void LevelFail();
    rt::Sequence RandomSticker();

    // Read-only views for presentation, autoplay and tests.
    Map* CurrentMap() const { return _map.get(); }
    Background* CurrentBackground() const { return _background.get(); }
    const std::vector<Bot*>& Bots() const { return _bots; }
    int RoundCount() const { return _roundCount; }
    bool IsGameStarted() const { return _isGameStart; }
    bool IsLevelPassed() const { return _isLevelPass; }
    const rt::SpriteRenderer* BoardSticker() const { return _boardStickerRend; }
    void TraceEvent(std::string_view event, std::initializer_list<struct TraceField> fields);

protected:
    void start() override;

private:
    // The cameras' partial follow is measured from the arena's centre.
    void AnchorCamerasOnArena();
    // The main camera's distance for this arena, and the countdown and the kill notice placed
    // clear of the board and the backdrop's sticker in that frame.
    void FrameArena(const ArenaLayout& layout);
    void RecordCameraDistances();
    void HideRoundHints();

    rt::MeshRenderer* _boardBgRend = nullptr;
    rt::SpriteRenderer* _boardStickerRend = nullptr;
    bool _isLevelPass = false;
    bool _isGameStart = false;
    bool _showTut = false;
    int _roundCount = 0;
    rt::Ref<Map> _map;
    rt::Ref<Background> _background;
    std::vector<Sticker> _stickers;
    std::vector<Bot*> _bots;
    bool _distancesRecorded = false;
};

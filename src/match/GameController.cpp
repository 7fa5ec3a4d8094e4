#include "match/GameController.hpp"

// Index: build (Init) - start - tile queries - bot list - match end - rounds

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.hpp"
#include "audio/MatchMusic.hpp"
#include "core/ConfigManager.hpp"
#include "core/LayerHooks.hpp"
#include "core/MatchTrace.hpp"
#include "core/content/LevelForNumber.hpp"
#include "match/Background.hpp"
#include "match/Bot.hpp"
#include "match/CountDownTimer.hpp"
#include "match/IKController.hpp"
#include "match/HudPlacer.hpp"
#include "match/arena/BoardFraming.hpp"
#include "match/Map.hpp"
#include "match/Platform.hpp"
#include "match/Player.hpp"
#include "match/RoundRules.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/Collider.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/render/TextureStore.hpp"
#include "runtime/ui/CanvasScaler.hpp"

namespace {
// Placement gives up on a free point after this many draws and takes the last one, so content
// that overfills an arena slows the build instead of hanging it.
constexpr int kMaxPlacementDraws = 10000;
// A random standing point is drawn in the tile's bounding box until it lies on the tile itself
// (a hexagon fills three quarters of its box); after this many misses the tile's centre serves.
constexpr int kMaxTilePointDraws = 64;
// How far above and below the tile's bounds the probe for a drawn point starts and ends.
constexpr float kTileProbeMargin = 1.0f;
// A sticker slot's white border reaches this far beyond its backing, as a share of its size.
constexpr float kBoardBorderReach = 1.12f;
}  // namespace

void GameController::TraceEvent(std::string_view event, std::initializer_list<TraceField> fields) {
    if (trace && trace->Enabled()) trace->Event(runtime().time().time, event, fields);
}

void GameController::start() { RecordCameraDistances(); }

void GameController::AnchorCamerasOnArena() {
    if (!_map || _map->platforms.empty()) return;
    glm::vec3 centre(0.0f);
    for (const Platform* tile : _map->platforms) centre += tile->transform().position();
    centre /= static_cast<float>(_map->platforms.size());
    centre.y = 0.0f;
    for (rt::FollowCamera* camera : {vCamFT, closeVCamFT})
        if (camera) camera->followAnchor = centre;
}

void GameController::FrameArena(const ArenaLayout& layout) {
    if (!vCamFT) return;
    const rt::Camera* camera = vCam ? vCam->getComponent<rt::Camera>() : nullptr;
    FramingView view;
    view.viewDirection = vCamFT->viewDirection;
    if (camera) view.fieldOfView = camera->fieldOfView;
    // Framed for the portrait reference frame the game is made for.
    view.aspect = rt::kReferenceSize.x / rt::kReferenceSize.y;
    vCamFT->distanceScale = 1.0f;
    view.focus = vCamFT->focus();
    const std::vector<glm::vec3> board = BoardOutline(layout);
    view.distance = DistanceFillingWidth(board, view, boardWidthShare);
    vCamFT->distanceScale = view.distance / std::max(vCamFT->cameraDistance, 1e-3f);

    if (!hudPlacer || !_boardBgRend) return;
    // The backdrop's sticker with its white border, as the sticker slot draws it.
    const rt::Transform& slot = _boardBgRend->transform();
    const glm::vec2 half = glm::vec2(_boardBgRend->mesh.size) * 0.5f * kBoardBorderReach;
    std::vector<glm::vec3> sticker;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            sticker.push_back(slot.position() + slot.rotation() * glm::vec3(sx * half.x, sy * half.y, 0.0f));
    hudPlacer->Place(view, sticker, board);
}

void GameController::RecordCameraDistances() {
    if (_distancesRecorded) return;
    _distancesRecorded = true;
    vCamFT = vCam ? vCam->getComponent<rt::FollowCamera>() : nullptr;
    closeVCamFT = closeVCam ? closeVCam->getComponent<rt::FollowCamera>() : nullptr;
    if (vCamFT) vCamInitDistance = vCamFT->cameraDistance;
    if (closeVCamFT) closeVCamInitDistance = closeVCamFT->cameraDistance;
}

// --- build ---

void GameController::Init(int level) {
    RecordCameraDistances();
    rt::Runtime& rt = runtime();
    _isLevelPass = false;
    _isGameStart = false;
    if (tut) tut->setActive(false);
    _showTut = level == 1;

    for (rt::Transform* child : transform().children()) rt.destroy(child->gameObject());
    isPlatformFalling = false;

    const std::vector<LevelConfig>& levels = ConfigManager::Instance()->Levels;
    const LevelConfig& record = LevelForNumber(levels, level);
    const ThemeConfig& theme = record.Theme;

    if (closeVCam) closeVCam->setActive(true);
    if (vCamFT) vCamFT->cameraDistance = vCamInitDistance;
    if (closeVCamFT) closeVCamFT->cameraDistance = closeVCamInitDistance;

    if (countDownTimer) countDownTimer->gameObject().setActive(false);

    stopAllSequences();
    _roundCount = 0;

    rt::GameObject& playerObject = rt.instantiate(playerTemplate, &gameObject());
    if (vCamFT) vCamFT->follow = &playerObject;
    if (closeVCamFT) closeVCamFT->follow = &playerObject;
    Player* player = playerObject.getComponent<Player>();
    player->Init();

    if (_map) rt.destroy(_map->gameObject());
    _map = rt.instantiate(mapTemplates.at(static_cast<size_t>(record.MapType))).getComponent<Map>();
    AnchorCamerasOnArena();

    if (_background) rt.destroy(_background->gameObject());
    _background = rt.instantiate(theme.Background).getComponent<Background>();
    _boardBgRend = _background->boardBgRend;
    _boardStickerRend = _background->boardStickerRend;
    if (_boardBgRend) _boardBgRend->material = blankMat;
    if (_boardStickerRend) _boardStickerRend->sprite = titleSprite;
    FrameArena(ConfigManager::Instance()->content.Arena(record.MapType));

    rt.renderSettings().fogColor = theme.FogColor;

    if (IKController* ik = _background->ikController) {
        ik->lookObj = &playerObject;
        ik->ikActive = true;
        ik->playerFinder = [] {
            Player* current = Player::Instance();
            return current ? &current->gameObject() : nullptr;
        };
    }

    _bots.clear();
    rt::PhysicsWorld& physics = rt.physics();
    for (int i = 0; i < record.BotAmount; ++i) {
        glm::vec3 candidate = playerObject.transform().position() + glm::vec3(0.0f, 0.0f, 1.0f);
        for (int draw = 0; draw < kMaxPlacementDraws; ++draw) {
            const bool nearPlayer = !physics.overlapSphere(candidate, 2.0f, playerLayer).empty();
            const bool nearBot = !physics.overlapSphere(candidate, 0.5f, botLayer).empty();
            if (!nearPlayer && !nearBot) break;
            candidate = GetRandomPos();
        }
        rt::GameObject& botObject = rt.instantiate(botTemplate, candidate, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
        _bots.push_back(botObject.getComponent<Bot>());
    }
    for (Bot* bot : _bots) bot->gameObject().setActive(false);

    _stickers = theme.Stickers;
    // The pictures are read now, with the level, rather than in the frame a round first shows one.
    if (rt::TextureStore* textures = rt.textures())
        for (const Sticker& sticker : _stickers) textures->picture(sticker.Sprite.picture);

    const size_t recordIndex = static_cast<size_t>((std::max(level, 1) - 1) % static_cast<int>(levels.size()));
    TraceEvent("level_build", {{"level", level},
                               {"record", static_cast<int>(recordIndex)},
                               {"map_type", MapTypeName(record.MapType)},
                               {"bots", record.BotAmount}});
}

// --- start ---

void GameController::StartGame() {
    if (_isGameStart) return;
    if (_showTut && tut) tut->setActive(true);
    _isGameStart = true;
    if (closeVCam) closeVCam->setActive(false);
    // The title goes with the main screen: the board is blank until the first round's sticker.
    if (_boardStickerRend) _boardStickerRend->sprite = rt::Sprite{};
    for (Bot* bot : _bots) bot->gameObject().setActive(true);
    TraceEvent("match_start", {});
    MatchMusic::MatchStarted();
    startSequence(RandomSticker());
}

// --- tile queries ---

glm::vec3 GameController::GetRandomPos() {
    rt::Random& random = runtime().random();
    const std::vector<Platform*>& tiles = _map->platforms;
    Platform* tile = tiles[static_cast<size_t>(random.range(0, static_cast<int>(tiles.size())))];
    const rt::Collider* collider = tile->gameObject().getComponent<rt::Collider>();
    const rt::Bounds bounds = collider->bounds();
    rt::PhysicsWorld& physics = runtime().physics();
    const float probeLength = bounds.max.y - bounds.min.y + 2.0f * kTileProbeMargin;
    const glm::vec3 centre = tile->transform().position();
    float x = centre.x;
    float z = centre.z;
    for (int draw = 0; draw < kMaxTilePointDraws; ++draw) {
        const float drawnX = random.rangeFloat(bounds.min.x, bounds.max.x);
        const float drawnZ = random.rangeFloat(bounds.min.z, bounds.max.z);
        // Straight down onto the tiles: the point is on this tile when this tile is what the probe meets.
        const std::optional<rt::RaycastHit> hit =
            physics.raycast({drawnX, bounds.max.y + kTileProbeMargin, drawnZ}, {0.0f, -1.0f, 0.0f}, probeLength,
                            1u << tile->gameObject().layer);
        if (hit && hit->collider == collider) {
            x = drawnX;
            z = drawnZ;
            break;
        }
    }
    const Player* player = Player::Instance();
    const float y = player ? player->transform().position().y : 0.0f;
    return {x, y, z};
}

glm::vec3 GameController::GetRandomPlatformPos(bool willPlatformFall) {
    // Counted, then walked to the drawn one: bots ask whenever they keep bumping into each other,
    // so no list is built for it.
    const std::vector<Platform*>& tiles = _map->platforms;
    const auto matches = [willPlatformFall](const Platform* tile) { return tile->willFall == willPlatformFall; };
    const int matching = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), matches));
    // No tile of the asked kind: stay put on the arena's first tile rather than fail.
    if (matching == 0) return tiles.front()->transform().position();
    int drawn = runtime().random().range(0, matching);
    for (const Platform* tile : tiles)
        if (matches(tile) && drawn-- == 0) return tile->transform().position();
    return tiles.front()->transform().position();  // not reached: the draw is below the count
}

// --- bot list ---

void GameController::RemoveBot(Bot* bot) {
    auto it = std::find(_bots.begin(), _bots.end(), bot);
    if (it == _bots.end()) return;  // already out: a second report changes nothing
    _bots.erase(it);
    if (_bots.empty()) OnKillAllBot.Dispatch();
}

void GameController::IncreasePlayerSize() {
    AudioAssistant::Shot(TYPE_SOUND::KILL);
    if (Player* player = Player::Instance()) player->IncreaseSize();
}

// --- match end ---

rt::Sequence GameController::LevelPass(int killCount) {
    if (_isLevelPass) co_return;
    _isLevelPass = true;
    if (closeVCam) closeVCam->setActive(true);
    HideRoundHints();
    stopAllSequences();
    TraceEvent("match_end", {{"result", "victory"}, {"kills", killCount}});
    AudioAssistant::Shot(TYPE_SOUND::VICTORY);
    MatchMusic::MatchEnded();
    co_await rt::seconds(1.0);
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.showVictory) hooks.showVictory(killCount);
}

// Neither the tutorial hint nor a countdown the ended round left standing stays over the result
// screens.
void GameController::HideRoundHints() {
    if (tut) tut->setActive(false);
    if (countDownTimer) countDownTimer->gameObject().setActive(false);
}

void GameController::LevelFail() {
    if (_isLevelPass) return;
    _isLevelPass = true;
    if (closeVCam) closeVCam->setActive(true);
    HideRoundHints();
    stopAllSequences();
    const Player* player = Player::Instance();
    TraceEvent("match_end", {{"result", "defeat"}, {"kills", player ? player->KillCount() : 0}});
    AudioAssistant::Shot(TYPE_SOUND::DEFEAT);
    MatchMusic::MatchEnded();
    if (const LayerHooks& hooks = LayerHooks::Of(runtime()); hooks.showDefeat) hooks.showDefeat();
}

// --- rounds ---

// Each round ends by starting the next round as a new sequence and awaiting it. Calling
// RandomSticker() only makes the next round's suspended frame, which the frame loop resumes later,
// so this is no recursion and the chain never deepens the call stack; clang's check cannot tell.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
rt::Sequence GameController::RandomSticker() {
    rt::Random& random = runtime().random();
    co_await rt::seconds(2.0);

    _roundCount += 1;
    const int k = _roundCount;
    std::vector<Platform*> candidates = _map->platforms;
    std::vector<Sticker> stickers = _stickers;
    const int s = random.range(0, static_cast<int>(stickers.size()));
    const Sticker roundSticker = stickers[static_cast<size_t>(s)];
    if (_boardBgRend) _boardBgRend->material = roundSticker.Material;
    if (_boardStickerRend) _boardStickerRend->sprite = roundSticker.Sprite;

    const int tileCount = static_cast<int>(_map->platforms.size());
    const int keep = random.range(RoundRules::MinimumKeep(tileCount, k), RoundRules::MaximumKeep(tileCount) + 1);
    const int others = RoundRules::Others(keep);

    auto draw = [&random](auto& list) {
        const auto index = static_cast<size_t>(random.range(0, static_cast<int>(list.size())));
        auto value = list[index];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return value;
    };
    for (int i = 0; i < keep; ++i) {
        if (candidates.empty()) break;
        Platform* tile = draw(candidates);
        tile->stickerBgRend->material = roundSticker.Material;
        tile->stickerRend->sprite = roundSticker.Sprite;
        tile->willFall = false;
    }
    stickers.erase(stickers.begin() + s);
    for (int i = 0; i < others; ++i) {
        if (stickers.empty()) break;
        const Sticker& wrong = stickers[static_cast<size_t>(random.range(0, static_cast<int>(stickers.size())))];
        if (candidates.empty()) continue;
        Platform* tile = draw(candidates);
        tile->stickerBgRend->material = wrong.Material;
        tile->stickerRend->sprite = wrong.Sprite;
        tile->willFall = true;
    }
    TraceEvent("round_setup", {{"k", k}, {"keep", keep}, {"others", others}, {"sticker", s}});

    co_await rt::seconds(1.5);

    int wrongBots = 0;
    for (Bot* bot : _bots) {
        const bool wrong = RoundRules::GoesWrong(random.range(0, RoundRules::WrongDrawCount(k)));
        wrongBots += wrong ? 1 : 0;
        bot->SetDestination(GetRandomPlatformPos(wrong));
    }
    TraceEvent("bots_sent", {{"total", static_cast<int>(_bots.size())}, {"wrong", wrongBots}});

    if (countDownTimer) {
        countDownTimer->gameObject().setActive(true);
        countDownTimer->SetTimer(3);
    }
    co_await rt::seconds(1.0);
    if (countDownTimer) countDownTimer->SetTimer(2);
    co_await rt::seconds(1.0);
    if (countDownTimer) countDownTimer->SetTimer(1);
    co_await rt::seconds(1.0);

    if (countDownTimer) countDownTimer->gameObject().setActive(false);
    int dropped = 0;
    for (Platform* tile : _map->platforms) {
        if (!tile->willFall) continue;
        tile->Fall();
        ++dropped;
    }
    isPlatformFalling = true;
    TraceEvent("tiles_drop", {{"count", dropped}});
    if (dropped > 0) AudioAssistant::Shot(TYPE_SOUND::TILES_DROP);

    co_await rt::seconds(2.0);

    if (_boardBgRend) _boardBgRend->material = blankMat;
    if (_boardStickerRend) _boardStickerRend->sprite = rt::Sprite{};
    for (Platform* tile : _map->platforms) {
        tile->stickerBgRend->material = blankMat;
        tile->stickerRend->sprite = rt::Sprite{};
        if (tile->willFall) tile->Show();
        tile->willFall = true;
    }
    TraceEvent("tiles_reset", {});
    for (Bot* bot : _bots) bot->SetRandomDestination();
    isPlatformFalling = false;

    co_await rt::waitFor(startSequence(RandomSticker()));
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include "match/GameplayScene.hpp"

// Index: data - templates - cameras and presentation - the controller

#include <algorithm>
#include <string>

#include "app/ConfigManager.hpp"
#include "match/AutoDestroy.hpp"
#include "match/Bot.hpp"
#include "match/BotHead.hpp"
#include "match/CountDownTimer.hpp"
#include "match/GameController.hpp"
#include "match/KillNotif.hpp"
#include "match/Player.hpp"
#include "match/Tut.hpp"
#include "match/arena/ArenaBuilder.hpp"
#include "match/arena/BackdropBuilder.hpp"
#include "match/character/CharacterBuilder.hpp"
#include "match/character/RigLoader.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/physics/PhysicsWorld.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/FollowCamera.hpp"
#include "runtime/render/HighlightEffect.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {
constexpr const char* kPlayerTemplate = "Player";
constexpr const char* kBotTemplate = "Bot";
constexpr const char* kHitFxTemplate = "HitFx";
constexpr int kUILayer = 5;
constexpr float kKillDepthBelowFall = 10.0f;

std::string arenaTemplateName(MAP_TYPE type) { return "Arena/" + std::string(MapTypeName(type)); }

rt::ParticleEffect& addEffect(rt::GameObject& parent, const char* name, const char* style, const EffectSettings& s) {
    rt::ParticleEffect& fx = parent.runtime().createObject(name, &parent).addComponent<rt::ParticleEffect>();
    fx.style = style;
    fx.color = s.color;
    fx.duration = s.seconds;
    return fx;
}

rt::GameObject& uiObject(rt::Runtime& rt, const char* name, rt::GameObject* parent, glm::vec2 position, glm::vec2 size) {
    rt::GameObject& o = rt.createObject(name, parent);
    o.layer = kUILayer;
    auto& rect = o.addComponent<rt::RectTransform>();
    rect.anchoredPosition = position;
    rect.size = size;
    o.transform().localPosition = {position.x, position.y, 0.0f};
    return o;
}

// --- templates ---

void registerTemplates(rt::Runtime& rt, const Content& content, const GameplayData& data) {
    const RigData& rig = data.rig;
    const MatchSettings& settings = data.settings;

    CharacterLooks playerLooks;
    for (int i = 0; i < kSkinCount; ++i) playerLooks.emplace_back(static_cast<SKIN>(i), content.playerLooks[static_cast<size_t>(i)]);
    rt.templates().add(kPlayerTemplate, [&rig, &settings, playerLooks](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& root = BuildCharacter(r, rig, playerLooks, true);
        root.name = "Player";
        Player& player = root.addComponent<Player>();
        player.confettiFx = &addEffect(root, "Confetti", "confetti", settings.victoryEffect);
        player.buffFx = &addEffect(root, "Buff", "buff", settings.growEffect);
        return root;
    });

    CharacterLooks botLooks;
    for (size_t i = 0; i < content.botLooks.size(); ++i) botLooks.emplace_back(static_cast<SKIN>(i), content.botLooks[i]);
    rt.templates().add(kBotTemplate, [&rig, &settings, botLooks](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& root = BuildCharacter(r, rig, botLooks, false,
                                              [](rt::GameObject& head) { head.addComponent<BotHead>(); });
        root.name = "Bot";
        Bot& bot = root.addComponent<Bot>();
        bot.hitFx = kHitFxTemplate;
        auto& flash = root.addComponent<rt::HighlightEffect>();
        flash.flashColor = settings.botFlashColor;
        flash.flashIntensity = settings.botFlashIntensity;
        flash.fadeOut = settings.botFlashFadeOut;
        bot.highlightEffect = &flash;
        return root;
    });

    rt.templates().add(kHitFxTemplate, [&settings](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& o = r.createObject(kHitFxTemplate);
        auto& fx = o.addComponent<rt::ParticleEffect>();
        fx.style = "hit";
        fx.color = settings.hitEffect.color;
        fx.duration = settings.hitEffect.seconds;
        fx.play();
        auto& remove = o.addComponent<AutoDestroy>();
        remove.typeDestroy = TYPE_DESTROY::DESTROY;
        remove.timeOut = settings.hitEffect.seconds;
        return o;
    });

    for (int i = 0; i < kMapTypeCount; ++i) {
        const auto type = static_cast<MAP_TYPE>(i);
        const ArenaLayout& layout = content.Arena(type);
        rt.templates().add(arenaTemplateName(type),
                           [&layout](rt::Runtime& r) -> rt::GameObject& { return BuildArena(r, layout); });
    }
    for (const auto& [name, backdrop] : content.backdrops) {
        const BackdropTemplate& b = backdrop;
        rt.templates().add(name, [&b, &rig](rt::Runtime& r) -> rt::GameObject& { return BuildBackdrop(r, b, rig); });
    }
}

// --- cameras and presentation ---

rt::GameObject& makeCamera(rt::Runtime& rt, const char* name, const CameraSettings& s, int priority) {
    rt::GameObject& o = rt.createObject(name);
    auto& camera = o.addComponent<rt::Camera>();
    camera.priority = priority;
    auto& follow = o.addComponent<rt::FollowCamera>();
    follow.cameraDistance = s.distance;
    follow.viewDirection = s.viewDirection;
    follow.damping = s.damping;
    follow.targetOffset = s.framedPoint;
    follow.followShare = s.followShare;
    follow.priority = priority;
    return o;
}

CountDownTimer& makeCountdown(rt::Runtime& rt, rt::GameObject& canvas) {
    rt::GameObject& o = uiObject(rt, "CountDown", &canvas, {0.0f, 420.0f}, {360.0f, 360.0f});
    auto& label = o.addComponent<rt::Label>();
    auto& timer = o.addComponent<CountDownTimer>();
    timer.text = &label;
    o.setActive(false);
    return timer;
}

KillNotif& makeKillNotice(rt::Runtime& rt, rt::GameObject& canvas, int pictures) {
    rt::GameObject& o = uiObject(rt, "KillNotif", &canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    o.addComponent<rt::CanvasGroup>();
    KillNotif& notice = o.addComponent<KillNotif>();
    rt::GameObject& graphic = uiObject(rt, "Graphic", &o, {0.0f, 600.0f}, {600.0f, 200.0f});
    notice.graphicTrans = &graphic.transform();
    notice.startTrans = &uiObject(rt, "Start", &o, {-700.0f, 600.0f}, {1.0f, 1.0f}).transform();
    notice.endTrans = &uiObject(rt, "End", &o, {0.0f, 600.0f}, {1.0f, 1.0f}).transform();
    for (int i = 1; i <= pictures; ++i) {
        rt::GameObject& image = uiObject(rt, ("Kill" + std::to_string(i)).c_str(), &graphic, {0.0f, 0.0f}, {600.0f, 200.0f});
        image.addComponent<rt::Label>().setText(i == pictures ? std::to_string(i) + "+ KILLS" : std::to_string(i) + (i == 1 ? " KILL" : " KILLS"));
        image.setActive(false);
        notice.killImages.push_back(&image);
    }
    return notice;
}

}  // namespace

GameplayData GameplayData::Load(const std::filesystem::path& contentDir) {
    return {MatchSettings::Load(contentDir), RigLoader::Load(contentDir)};
}

// --- the controller ---

GameController& BuildGameplayScene(rt::Runtime& rt, const GameplayData& data) {
    const Content& content = ConfigManager::Instance()->content;
    registerTemplates(rt, content, data);

    // Whatever falls this far below the void's fall zone has left the match and the camera: physics stops
    // simulating it (fallen ragdolls would otherwise cost most of a match's physics time).
    float lowestFall = 0.0f;
    for (const ArenaLayout& arena : content.arenas) lowestFall = std::min(lowestFall, arena.position.y + arena.fall.Bottom());
    rt.physics().setKillHeight(lowestFall - kKillDepthBelowFall);
    rt.renderSettings().cameraBlendSeconds = data.settings.cameraBlendSeconds;

    rt::GameObject& mainCamera = makeCamera(rt, "Main Camera", data.settings.mainCamera, 0);
    rt::GameObject& closeCamera = makeCamera(rt, "Close Camera", data.settings.closeCamera, 10);

    rt::GameObject& canvas = uiObject(rt, "Match Canvas", nullptr, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    CountDownTimer& countdown = makeCountdown(rt, canvas);
    makeKillNotice(rt, canvas, data.settings.killNoticePictures);
    rt::GameObject& tut = uiObject(rt, "Tut", &canvas, {0.0f, -500.0f}, {800.0f, 300.0f});
    tut.addComponent<rt::Label>().setText("Drag to move. Shove the bots off!");
    tut.addComponent<Tut>();
    tut.setActive(false);

    rt::GameObject& o = rt.createObject("GameController");
    GameController& gc = o.addComponent<GameController>();
    gc.blankMat = rt::Material{"blank", data.settings.blankSticker, ""};
    for (int i = 0; i < kMapTypeCount; ++i) gc.mapTemplates.push_back(arenaTemplateName(static_cast<MAP_TYPE>(i)));
    gc.playerTemplate = kPlayerTemplate;
    gc.botTemplate = kBotTemplate;
    gc.countDownTimer = &countdown;
    gc.playerLayer = 1u << static_cast<unsigned>(data.rig.player.layer);
    gc.botLayer = 1u << static_cast<unsigned>(data.rig.bot.layer);
    gc.tut = &tut;
    gc.vCam = &mainCamera;
    gc.closeVCam = &closeCamera;
    return gc;
}

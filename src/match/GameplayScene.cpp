/*
 * Assembles a match's scene from loaded data without starting a level. It first registers
 * templates, which are recipes that run when something instantiates them by name, as
 * GameController::Init does for the player, arena, backdrop and bots. It then creates the cameras,
 * the canvas pieces and last the controller, which is handed pointers to the pieces made before
 * it. The recipes hold references into the content and the GameplayData, so both must stay alive
 * and in place for as long as anything can be instantiated.
 */
#include "match/GameplayScene.hpp"

// Index: data - templates - cameras and presentation - the controller

#include <algorithm>
#include <string>

#include "core/ConfigManager.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "match/AutoDestroy.hpp"
#include "match/Bot.hpp"
#include "match/BotHead.hpp"
#include "match/CountDownTimer.hpp"
#include "match/FallStreak.hpp"
#include "match/GameController.hpp"
#include "match/HitFeel.hpp"
#include "match/HudPlacer.hpp"
#include "match/SquashAndStretch.hpp"
#include "match/KillNotif.hpp"
#include "match/Player.hpp"
#include "match/PlayerScreenTrace.hpp"
#include "match/Tut.hpp"
#include "match/TutHand.hpp"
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
#include "runtime/ui/BuiltinSprites.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/OnScreenJoystick.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"

namespace {
// These names are the keys that tie a registration to its later use: the same constants go to the
// controller and to each bot, so a template is renamed in one place.
constexpr const char* kPlayerTemplate = "Player";
constexpr const char* kBotTemplate = "Bot";
constexpr const char* kHitFxTemplate = "HitFx";
// The margin leaves a falling body room to pass through the fall zone before physics gives it up.
constexpr float kKillDepthBelowFall = 10.0f;
// The countdown's box, in font sizes: room for the widest digit with its outline and shadow.
constexpr glm::vec2 kCountdownBoxPerFontSize{2.0f, 1.4f};

// Both the registration and the controller's mapTemplates take their key from here, so the two
// lists cannot drift apart.
std::string arenaTemplateName(MAP_TYPE type) { return "Arena/" + std::string(MapTypeName(type)); }

// Hangs an effect under the parent as a child object of its own and does not start it; whoever
// holds the returned reference decides when it plays.
rt::ParticleEffect& addEffect(rt::GameObject& parent, const char* name, const char* style, const EffectSettings& s) {
    rt::ParticleEffect& fx = parent.runtime().createObject(name, &parent).addComponent<rt::ParticleEffect>();
    fx.style = style;
    fx.color = s.color;
    fx.duration = s.seconds;
    return fx;
}

// --- templates ---

void registerTemplates(rt::Runtime& rt, const Content& content, const GameplayData& data) {
    // The recipes below capture these by reference, and they point into the caller's data rather
    // than into this function.
    const RigData& rig = data.rig;
    const MatchSettings& settings = data.settings;

    CharacterLooks playerLooks;
    // The content needs a look for each of the kSkinCount skins, as the index is used without a
    // check.
    for (int i = 0; i < kSkinCount; ++i) playerLooks.emplace_back(static_cast<SKIN>(i), content.playerLooks[static_cast<size_t>(i)]);
    // The looks are a local list, so the recipe takes its own copy; a reference would dangle once
    // this function returns.
    rt.templates().add(kPlayerTemplate, [&rig, &settings, playerLooks](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& root = BuildCharacter(r, rig, playerLooks, true);
        root.name = "Player";
        Player& player = root.addComponent<Player>();
        player.confettiFx = &addEffect(root, "Confetti", "confetti", settings.victoryEffect);
        player.buffFx = &addEffect(root, "Buff", "buff", settings.growEffect);
        return root;
    });

    CharacterLooks botLooks;
    // Here the content decides how many skins there are, and a look's place in the list becomes
    // its SKIN value.
    for (size_t i = 0; i < content.botLooks.size(); ++i) botLooks.emplace_back(static_cast<SKIN>(i), content.botLooks[i]);
    rt.templates().add(kBotTemplate, [&rig, &settings, botLooks](rt::Runtime& r) -> rt::GameObject& {
        // The callback marks the head with BotHead, the component FallStreak later searches the
        // bot's children for to learn what its trail should follow.
        rt::GameObject& root = BuildCharacter(r, rig, botLooks, false,
                                              [](rt::GameObject& head) { head.addComponent<BotHead>(); });
        root.name = "Bot";
        Bot& bot = root.addComponent<Bot>();
        // This is a template name, not an object. Its registration may come further down because
        // this recipe runs only when a bot is instantiated.
        bot.hitFx = kHitFxTemplate;
        auto& flash = root.addComponent<rt::HighlightEffect>();
        flash.flashColor = settings.botFlashColor;
        flash.flashIntensity = settings.botFlashIntensity;
        flash.fadeOut = settings.botFlashFadeOut;
        bot.highlightEffect = &flash;
        bot.squash = &root.addComponent<SquashAndStretch>();
        auto& streak = root.addComponent<FallStreak>();
        // FallStreak sizes its sample ring from these settings in start, so they are filled in
        // while the bot is being built.
        streak.settings = settings.fallStreak;
        streak.bot = &bot;
        return root;
    });

    rt.templates().add(kHitFxTemplate, [&settings](rt::Runtime& r) -> rt::GameObject& {
        rt::GameObject& o = r.createObject(kHitFxTemplate);
        auto& fx = o.addComponent<rt::ParticleEffect>();
        fx.style = "hit";
        fx.color = settings.hitEffect.color;
        fx.duration = settings.hitEffect.seconds;
        // Unlike the player's two effects, this one plays as soon as it is created.
        fx.play();
        auto& remove = o.addComponent<AutoDestroy>();
        remove.typeDestroy = TYPE_DESTROY::DESTROY;
        // The removal time equals the effect's duration, so the object lasts as long as its burst
        // and needs no owner to clean it up.
        remove.timeOut = settings.hitEffect.seconds;
        return o;
    });

    for (int i = 0; i < kMapTypeCount; ++i) {
        const auto type = static_cast<MAP_TYPE>(i);
        // The recipe captures the layout by reference, so what Arena returns has to stay in place
        // after this loop ends.
        const ArenaLayout& layout = content.Arena(type);
        rt.templates().add(arenaTemplateName(type),
                           [&layout](rt::Runtime& r) -> rt::GameObject& { return BuildArena(r, layout); });
    }
    for (const auto& [name, backdrop] : content.backdrops) {
        // A plain reference to the entry in the content gives the lambda an ordinary name to
        // capture instead of a structured binding. The entry's key is the name a theme's
        // Background is instantiated by.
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
    // GameController records this distance once, before its first build, and puts it back on each
    // Init, so it is the starting distance of every level.
    follow.cameraDistance = s.distance;
    follow.viewDirection = s.viewDirection;
    follow.damping = s.damping;
    follow.targetOffset = s.framedPoint;
    follow.followShare = s.followShare;
    follow.priority = priority;
    return o;
}

// --- the match's canvas ---

rt::GameObject& centred(rt::Runtime& rt, const char* name, rt::GameObject* parent, glm::vec2 position, glm::vec2 size) {
    // The anchor is the middle of the parent, so the positions passed in are offsets from its
    // centre.
    return rt::createUIObject(rt, name, parent, {0.5f, 0.5f}, position, size);
}

rt::Image& addImage(rt::GameObject& o, const char* sprite, glm::vec4 color) {
    auto& image = o.addComponent<rt::Image>();
    image.sprite.picture = sprite;
    image.color = color;
    image.raycastTarget = false;  // the match's pieces never catch the pointer
    // A sprite with borders is drawn sliced, which keeps its corners in shape when the box is
    // stretched; one with zero borders keeps the image's default type.
    const glm::vec4 borders = rt::BuiltinSprites::bordersOf(sprite);
    if (borders != glm::vec4(0.0f)) {
        image.type = rt::Image::Type::Sliced;
        image.borders = borders;
    }
    return image;
}

rt::Label& addLabel(rt::GameObject& o, std::string_view text, float fontSize, glm::vec4 color) {
    auto& label = o.addComponent<rt::Label>();
    label.setText(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

void makeJoystick(rt::Runtime& rt, rt::GameObject& canvas, const JoystickSettings& s) {
    rt::GameObject& o = rt::createStretchedUIObject(rt, "Joystick", &canvas);
    auto& joystick = o.addComponent<rt::OnScreenJoystick>();
    joystick.range = s.range;
    joystick.deadZone = s.deadZone;
    joystick.startArea = s.startArea;
    rt::GameObject& base = rt::createUIObject(rt, "Base", &o, {0.0f, 0.0f}, {0.0f, 0.0f}, glm::vec2(s.baseSize));
    addImage(base, "@circle", s.baseColor);
    // A light rim and a dark fill, so the base reads over light tiles and over a dark void alike.
    addImage(rt::createStretchedUIObject(rt, "Rim", &base), "@ring", s.baseRingColor);
    // The knob is a child of the base and is made after the rim, so it is drawn over the rim and
    // is hidden together with the base.
    rt::GameObject& knob = centred(rt, "Knob", &base, {0.0f, 0.0f}, glm::vec2(s.knobSize));
    addImage(knob, "@circle", s.knobColor);
    joystick.base = &base;
    joystick.knob = &knob;
    base.setActive(false);
}

CountDownTimer& makeCountdown(rt::Runtime& rt, rt::GameObject& canvas, const CountdownLook& look) {
    // The box grows with the font: size 100 gives 200 by 140.
    rt::GameObject& o = centred(rt, "CountDown", &canvas, look.position, kCountdownBoxPerFontSize * look.fontSize);
    rt::Label& label = addLabel(o, "", look.fontSize, look.color);
    label.wrap = false;
    label.outlineColor = look.outlineColor;
    label.outlineWidth = look.outlineWidth;
    label.shadowColor = look.shadowColor;
    label.shadowOffset = look.shadowOffset;
    label.drawFromPicture = look.drawFromPicture;
    auto& timer = o.addComponent<CountDownTimer>();
    timer.text = &label;
    // Each round switches the object on just before SetTimer(3) and off again when the last second
    // is over.
    o.setActive(false);
    return timer;
}

// Picks the wording for a count. With 3 pictures, 1 gives kKillOne, 2 gives kKillMany and 3 gives
// kKillAll; with a single picture, 1 is also the full count but still reads as kKillOne, because
// kKillAll asks for more than one.
std::string killText(int count, int pictures) {
    const std::string_view key = count == pictures && count > 1 ? code_text::kKillAll
                                 : count == 1                   ? code_text::kKillOne
                                                                : code_text::kKillMany;
    return StringTable::Game().Text(key, {{"count", std::to_string(count)}});
}

// One badge per kill count: the bright badge, its icon at the left and the count filling the rest.
rt::GameObject& makeKillBadge(rt::Runtime& rt, rt::GameObject& graphic, int count, int pictures, const KillNoticeLook& look) {
    rt::GameObject& badge = centred(rt, ("Kill" + std::to_string(count)).c_str(), &graphic, {0.0f, 0.0f}, look.size);
    addImage(badge, "@button", look.color);
    // The text takes the space from the icon's right edge to the badge's, measured from the
    // badge's centre. For a badge 400 wide with an 80 wide icon at -140, that is -100 to 200: a
    // box 300 wide centred at 50.
    const float textLeft = look.iconPosition.x + look.iconSize * 0.5f;
    const float textRight = look.size.x * 0.5f;
    rt::GameObject& text = centred(rt, "Text", &badge, {(textLeft + textRight) * 0.5f, 0.0f}, {textRight - textLeft, look.size.y});
    // The wording is looked up once, here, so each badge keeps the text it was built with.
    rt::Label& label = addLabel(text, killText(count, pictures), look.fontSize, look.textColor);
    label.wrap = false;
    label.outlineColor = look.outlineColor;
    label.outlineWidth = look.outlineWidth;
    rt::GameObject& icon = centred(rt, "Icon", &badge, look.iconPosition, glm::vec2(look.iconSize));
    addImage(icon, look.icon.c_str(), glm::vec4(1.0f));
    badge.setActive(false);
    return badge;
}

KillNotif& makeKillNotice(rt::Runtime& rt, rt::GameObject& canvas, int pictures, const KillNoticeLook& look) {
    rt::GameObject& o = rt::createStretchedUIObject(rt, "KillNotif", &canvas);
    // The group lets the pointer through, so the notice, which stretches over the whole canvas,
    // does not block the joystick beneath it.
    o.addComponent<rt::CanvasGroup>().blocksRaycasts = false;
    KillNotif& notice = o.addComponent<KillNotif>();
    rt::GameObject& graphic = centred(rt, "Graphic", &o, look.position, look.size);
    notice.graphicTrans = &graphic.transform();
    // Start and End are bare marks beside Graphic rather than inside it, so moving Graphic leaves
    // them where they are. Start lies flyFrom to the side of the resting place, at the same
    // height.
    notice.startTrans = &centred(rt, "Start", &o, {look.position.x + look.flyFrom, look.position.y}, glm::vec2(1.0f)).transform();
    notice.endTrans = &centred(rt, "End", &o, look.position, glm::vec2(1.0f)).transform();
    // Counts start at 1 and the list at 0, so the badge for n kills is at index n - 1.
    for (int i = 1; i <= pictures; ++i) notice.killImages.push_back(&makeKillBadge(rt, graphic, i, pictures, look));
    return notice;
}

rt::GameObject& makeTutorial(rt::Runtime& rt, rt::GameObject& canvas, const TutorialLook& look) {
    rt::GameObject& tut = centred(rt, "Tut", &canvas, look.position, look.backSize);
    addImage(tut, "@rounded", look.backColor);
    addLabel(tut, look.text, look.fontSize, look.color);
    tut.addComponent<Tut>();
    // The hand swings where the thumb goes, as if dragging the joystick.
    rt::GameObject& hand = centred(rt, "Hand", &tut, look.handPosition, glm::vec2(look.handSize));
    addImage(hand, look.handPicture.c_str(), glm::vec4(1.0f));
    auto& swing = hand.addComponent<TutHand>();
    swing.travel = look.handTravel;
    swing.seconds = look.handSeconds;
    // Hiding the hint hides its hand too. StartGame shows it only on level 1, and either end of
    // the match hides it again.
    tut.setActive(false);
    return tut;
}

}  // namespace

GameplayData GameplayData::Load(const std::filesystem::path& contentDir) {
    // The braces fill the struct's members by position, so this order must match their
    // declaration. The caller keeps the result alive, as the templates refer to it.
    return {MatchSettings::Load(contentDir), RigLoader::Load(contentDir), HudSettings::Load(contentDir)};
}

// --- the controller ---

GameController& BuildGameplayScene(rt::Runtime& rt, const GameplayData& data) {
    // The configuration must be loaded by now, since the templates and the kill height are both
    // taken from it.
    const Content& content = ConfigManager::Instance()->content;
    registerTemplates(rt, content, data);

    // Whatever falls this far below the void's fall zone has left the match and the camera: physics stops
    // simulating it (fallen ragdolls would otherwise cost most of a match's physics time).
    float lowestFall = 0.0f;
    // The search starts from 0 and keeps the lowest bottom: arenas ending at -6 and -9 give -9,
    // which puts the kill height at -19.
    for (const ArenaLayout& arena : content.arenas) lowestFall = std::min(lowestFall, arena.position.y + arena.fall.Bottom());
    rt.physics().setKillHeight(lowestFall - kKillDepthBelowFall);
    rt.physics().setSolverIterations(data.settings.solverIterations);
    rt.renderSettings().cameraBlendSeconds = data.settings.cameraBlendSeconds;
    rt.renderSettings().slowFrameScale = data.settings.slowFrameScale;
    rt.renderSettings().sceneHandOverTriangles = data.settings.sceneHandOverTriangles;

    rt::GameObject& mainCamera = makeCamera(rt, "Main Camera", data.settings.mainCamera, 0);
    // It ranks above the main camera, 10 against 0, and the controller changes the view by
    // switching this one alone: on in Init and at the match's end, off in StartGame.
    rt::GameObject& closeCamera = makeCamera(rt, "Close Camera", data.settings.closeCamera, 10);

    // The match's canvas on the lowest layer, under every screen: the joystick first (drawn
    // under the rest), then the hint, the countdown and the kill notice.
    rt::GameObject& canvas = rt.createObject("Match Canvas");
    canvas.layer = rt::kUILayer;
    canvas.addComponent<rt::Canvas>().layer = rt::CanvasLayer::UI;
    makeJoystick(rt, canvas, data.hud.joystick);
    rt::GameObject& tut = makeTutorial(rt, canvas, data.hud.tutorial);
    CountDownTimer& countdown = makeCountdown(rt, canvas, data.hud.countdown);
    KillNotif& killNotice = makeKillNotice(rt, canvas, data.settings.killNoticePictures, data.hud.killNotice);
    // The placer needs both the notice and the countdown, so it comes after them. The controller
    // calls it from FrameArena, once a level's board and backdrop are known.
    auto& hud = canvas.addComponent<HudPlacer>();
    hud.notice = &killNotice;
    hud.badgeSize = data.hud.killNotice.size;
    hud.badgeFallback = data.hud.killNotice.position;
    hud.flyFrom = data.hud.killNotice.flyFrom;
    hud.countdown = &countdown;
    hud.countdownFontSize = data.hud.countdown.fontSize;
    auto& hitFeel = mainCamera.addComponent<HitFeel>();
    hitFeel.settings = data.settings.hitFeel;
    // makeCamera has just added this component, so the lookup finds it.
    hitFeel.camera = mainCamera.getComponent<rt::FollowCamera>();

    rt::GameObject& o = rt.createObject("GameController");
    // The fields are filled in after the component is added, so Init must wait until this function
    // has returned.
    GameController& gc = o.addComponent<GameController>();
    o.addComponent<PlayerScreenTrace>();
    gc.blankMat = rt::Material{"blank", data.settings.blankSticker, ""};
    gc.titleSprite = rt::Sprite{data.settings.titlePicture};
    // Init indexes this list by the level's MapType value, so the names must go in by ascending
    // MAP_TYPE.
    for (int i = 0; i < kMapTypeCount; ++i) gc.mapTemplates.push_back(arenaTemplateName(static_cast<MAP_TYPE>(i)));
    gc.playerTemplate = kPlayerTemplate;
    gc.botTemplate = kBotTemplate;
    gc.countDownTimer = &countdown;
    // The rig gives a layer's index, while the overlap queries in Init take a bit mask: layer 8
    // becomes 256.
    gc.playerLayer = 1u << static_cast<unsigned>(data.rig.player.layer);
    gc.botLayer = 1u << static_cast<unsigned>(data.rig.bot.layer);
    gc.tut = &tut;
    gc.vCam = &mainCamera;
    gc.closeVCam = &closeCamera;
    gc.boardWidthShare = data.settings.boardWidthShare;
    gc.hitFeel = &hitFeel;
    gc.hudPlacer = &hud;
    // There is still no arena, player or bot at this point; they appear when Init is called with a
    // level.
    return gc;
}

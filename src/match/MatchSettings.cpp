/*
 * Turns match.json into a MatchSettings value, checking fields as they are read. Load parses the
 * file, wraps it in a JsonNode and passes nested objects to small readers, or reads them in place
 * when they hold only a few fields. Before reading an object, the code hands ExpectOnly the field
 * names it knows, so a new setting needs both an entry in that list and a line that reads it. A
 * broken rule ends in Fail on the node at fault, and Load returns its value only after the last
 * check has passed.
 */
#include "match/MatchSettings.hpp"

#include "core/content/detail/PictureFile.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

#include <string>

using content_detail::JsonNode;

namespace {
constexpr const char* kMatchFile = "match.json";

CameraSettings readCamera(const JsonNode& node) {
    node.ExpectOnly({"distance", "viewDirection", "damping", "framedPoint", "followShare"});
    CameraSettings c;
    c.distance = node.At("distance").PositiveNumber();
    c.viewDirection = node.At("viewDirection").Vec3();
    // A zero vector gives the camera no side to look from. The comparison is exact, so a very
    // short vector passes; the length is stored as written, not normalised here.
    if (c.viewDirection == glm::vec3(0.0f)) node.At("viewDirection").Fail("must not be the zero vector");
    c.damping = node.At("damping").Number();
    if (c.damping < 0.0f) node.At("damping").Fail("must not be negative");
    c.framedPoint = node.At("framedPoint").Vec3();
    c.followShare = node.At("followShare").Vec3();
    // Shares are checked per axis: (1, 0, 0.5) passes, while 1.2 on one axis refuses the whole
    // field.
    for (int axis = 0; axis < 3; ++axis)
        if (c.followShare[axis] < 0.0f || c.followShare[axis] > 1.0f)
            node.At("followShare").Fail("each share must be between 0 and 1");
    return c;
}

EffectSettings readEffect(const JsonNode& node) {
    node.ExpectOnly({"color", "seconds"});
    // The braces fill EffectSettings by position, so this order must match the order in which the
    // struct declares its members.
    return {node.At("color").Color(), node.At("seconds").PositiveNumber()};
}
// A hit-stop longer than this reads as a stutter rather than a blow.
constexpr float kMaxHitStopSeconds = 0.25f;

// Zero passes here, unlike with PositiveNumber, so a designer can switch off a hit stop, a shake
// or a squash by writing 0.
float nonNegative(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f) node.Fail("must not be negative");
    return value;
}

HitFeelSettings readHitFeel(const JsonNode& node) {
    node.ExpectOnly({"hitStopSeconds", "shakePerStrength", "maxShake", "shakeSeconds", "squash", "squashSeconds"});
    HitFeelSettings h;
    h.hitStopSeconds = nonNegative(node.At("hitStopSeconds"));
    // The message spells the limit out as text, so it has to change together with
    // kMaxHitStopSeconds.
    if (h.hitStopSeconds > kMaxHitStopSeconds) node.At("hitStopSeconds").Fail("must be at most 0.25");
    h.shakePerStrength = nonNegative(node.At("shakePerStrength"));
    h.maxShake = nonNegative(node.At("maxShake"));
    h.shakeSeconds = node.At("shakeSeconds").PositiveNumber();
    h.squash = nonNegative(node.At("squash"));
    // The squash is a share of the bot's height: 0.35 takes away 35 percent, and 1 would leave no
    // height at all.
    if (h.squash >= 1.0f) node.At("squash").Fail("must be below 1");
    h.squashSeconds = node.At("squashSeconds").PositiveNumber();
    return h;
}

FallStreakSettings readFallStreak(const JsonNode& node) {
    node.ExpectOnly({"color", "width", "seconds", "belowTiles"});
    // Filled by position as well: color, width, seconds, belowTiles. A depth of 0 is allowed and
    // means level with the tile tops.
    return {node.At("color").Color(), node.At("width").PositiveNumber(), node.At("seconds").PositiveNumber(),
            nonNegative(node.At("belowTiles"))};
}
// More passes than this cost much time and change nothing a player sees.
constexpr int kMaxSolverIterations = 50;
// The largest whole number the designer data holds.
constexpr int kMostHandOverTriangles = 10000;

}  // namespace

MatchSettings MatchSettings::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kMatchFile);
    const JsonNode root(json, kMatchFile);
    root.ExpectOnly({"blankSticker", "mainCamera", "closeCamera", "cameraBlend", "hitEffect", "victoryEffect",
                     "growEffect", "botFlash", "killNotice", "boardFraming", "hitFeel", "fallStreak", "titlePicture",
                     "physics", "slowFrameScale", "sceneHandOverTriangles"});
    MatchSettings s;
    s.blankSticker = root.At("blankSticker").Color();
    s.mainCamera = readCamera(root.At("mainCamera"));
    s.closeCamera = readCamera(root.At("closeCamera"));
    s.cameraBlendSeconds = root.At("cameraBlend").Number();
    if (s.cameraBlendSeconds < 0.0f) root.At("cameraBlend").Fail("must not be negative");
    // The scale multiplies both width and height, so 0.5 draws a quarter of the pixels. 1 keeps
    // the full size even while frames run long.
    s.slowFrameScale = root.At("slowFrameScale").PositiveNumber();
    if (s.slowFrameScale > 1.0f) root.At("slowFrameScale").Fail("must be at most 1");
    s.sceneHandOverTriangles = root.At("sceneHandOverTriangles").Integer();
    // 0 is a valid choice with its own meaning, the scene handed over whole, so only negative
    // counts are refused at the lower end.
    if (s.sceneHandOverTriangles < 0 || s.sceneHandOverTriangles > kMostHandOverTriangles)
        root.At("sceneHandOverTriangles").Fail("must be a whole number from 0 to " + std::to_string(kMostHandOverTriangles));
    s.hitEffect = readEffect(root.At("hitEffect"));
    s.victoryEffect = readEffect(root.At("victoryEffect"));
    s.growEffect = readEffect(root.At("growEffect"));
    const JsonNode flash = root.At("botFlash");
    flash.ExpectOnly({"color", "intensity", "fadeOut"});
    s.botFlashColor = flash.At("color").Color();
    s.botFlashIntensity = flash.At("intensity").Number();
    if (s.botFlashIntensity < 0.0f || s.botFlashIntensity > 1.0f) flash.At("intensity").Fail("must be between 0 and 1");
    s.botFlashFadeOut = flash.At("fadeOut").PositiveNumber();
    const JsonNode notice = root.At("killNotice");
    notice.ExpectOnly({"pictures"});
    s.killNoticePictures = notice.At("pictures").Integer();
    // The last picture serves all higher kill counts, so there has to be at least one to fall back
    // on.
    if (s.killNoticePictures < 1) notice.At("pictures").Fail("must be at least 1");
    const JsonNode framing = root.At("boardFraming");
    framing.ExpectOnly({"widthShare"});
    s.boardWidthShare = framing.At("widthShare").PositiveNumber();
    if (s.boardWidthShare > 1.0f) framing.At("widthShare").Fail("must be at most 1");
    s.hitFeel = readHitFeel(root.At("hitFeel"));
    s.fallStreak = readFallStreak(root.At("fallStreak"));
    s.titlePicture = content_detail::ReadPictureName(root.At("titlePicture"), contentDir);
    const JsonNode physics = root.At("physics");
    physics.ExpectOnly({"solverIterations"});
    s.solverIterations = physics.At("solverIterations").Integer();
    if (s.solverIterations < 1 || s.solverIterations > kMaxSolverIterations)
        physics.At("solverIterations").Fail("must be from 1 to " + std::to_string(kMaxSolverIterations));
    return s;
}

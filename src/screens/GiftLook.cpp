/*
 * Reads the gift's motion settings from its JSON file and checks their ranges before the animation
 * uses them. Load takes the shake and glow objects in turn and returns a filled GiftLook. A new
 * setting needs a member, a name in the matching ExpectOnly list and a line that reads it.
 */
#include "screens/GiftLook.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

using content_detail::JsonNode;

namespace {

constexpr const char* kGiftFile = "gift.json";

float Opacity(const JsonNode& node) {
    const float v = node.Number();
    // Both ends are allowed, so a glow may fade out fully.
    if (v < 0.0f || v > 1.0f) node.Fail("must lie between 0 and 1");
    return v;
}

float NotNegativeGiftNumber(const JsonNode& node) {
    const float v = node.Number();
    if (v < 0.0f) node.Fail("must not be negative");
    return v;
}

}  // namespace

GiftLook GiftLook::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kGiftFile);
    const JsonNode root(json, kGiftFile);
    root.ExpectOnly({"shake", "glow"});
    GiftLook look;
    const JsonNode shake = root.At("shake");
    shake.ExpectOnly({"offset", "swings", "swingSeconds", "bounceScale", "bounceSeconds", "restSeconds"});
    look.shakeOffset = NotNegativeGiftNumber(shake.At("offset"));
    look.shakeSwings = shake.At("swings").Integer();
    // Zero is accepted: Shake then skips its swing loop and only bounces.
    if (look.shakeSwings < 0) shake.At("swings").Fail("must not be negative");
    look.shakeSwingSeconds = shake.At("swingSeconds").PositiveNumber();
    look.shakeBounceScale = shake.At("bounceScale").PositiveNumber();
    // With no swings and no rest the bounce is the only wait in Shake's endless loop, so it has to
    // take some time.
    look.shakeBounceSeconds = shake.At("bounceSeconds").PositiveNumber();
    look.shakeRestSeconds = NotNegativeGiftNumber(shake.At("restSeconds"));
    const JsonNode glow = root.At("glow");
    glow.ExpectOnly({"smallScale", "largeScale", "dimAlpha", "brightAlpha", "halfSeconds"});
    look.glowSmallScale = glow.At("smallScale").PositiveNumber();
    look.glowLargeScale = glow.At("largeScale").PositiveNumber();
    look.glowDimAlpha = Opacity(glow.At("dimAlpha"));
    look.glowBrightAlpha = Opacity(glow.At("brightAlpha"));
    look.glowHalfSeconds = glow.At("halfSeconds").PositiveNumber();
    return look;
}

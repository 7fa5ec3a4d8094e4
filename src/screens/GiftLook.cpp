#include "screens/GiftLook.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

using content_detail::JsonNode;

namespace {

constexpr const char* kFile = "gift.json";

float Opacity(const JsonNode& node) {
    const float v = node.Number();
    if (v < 0.0f || v > 1.0f) node.Fail("must lie between 0 and 1");
    return v;
}

float NotNegative(const JsonNode& node) {
    const float v = node.Number();
    if (v < 0.0f) node.Fail("must not be negative");
    return v;
}

}  // namespace

GiftLook GiftLook::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kFile);
    const JsonNode root(json, kFile);
    root.ExpectOnly({"shake", "glow"});
    GiftLook look;
    const JsonNode shake = root.At("shake");
    shake.ExpectOnly({"offset", "swings", "swingSeconds", "bounceScale", "bounceSeconds", "restSeconds"});
    look.shakeOffset = NotNegative(shake.At("offset"));
    look.shakeSwings = shake.At("swings").Integer();
    if (look.shakeSwings < 0) shake.At("swings").Fail("must not be negative");
    look.shakeSwingSeconds = shake.At("swingSeconds").PositiveNumber();
    look.shakeBounceScale = shake.At("bounceScale").PositiveNumber();
    look.shakeBounceSeconds = shake.At("bounceSeconds").PositiveNumber();
    look.shakeRestSeconds = NotNegative(shake.At("restSeconds"));
    const JsonNode glow = root.At("glow");
    glow.ExpectOnly({"smallScale", "largeScale", "dimAlpha", "brightAlpha", "halfSeconds"});
    look.glowSmallScale = glow.At("smallScale").PositiveNumber();
    look.glowLargeScale = glow.At("largeScale").PositiveNumber();
    look.glowDimAlpha = Opacity(glow.At("dimAlpha"));
    look.glowBrightAlpha = Opacity(glow.At("brightAlpha"));
    look.glowHalfSeconds = glow.At("halfSeconds").PositiveNumber();
    return look;
}

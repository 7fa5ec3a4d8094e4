/*
 * Turns hud.json into the four look structs, checking values as they are read. Load reads the file
 * once and hands each section to its own reader, which first lists the keys it accepts and then
 * fetches the fields through JsonNode, so a failure is raised on the node that caused it. Picture
 * names and the hint's string key are also checked against other content, which is why two of the
 * readers take the content folder.
 */
#include "match/HudSettings.hpp"

#include "core/content/StringTable.hpp"
#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "core/content/detail/PictureFile.hpp"

using content_detail::JsonNode;

namespace {
constexpr const char* kHudFile = "hud.json";

// For shares of a whole: 0 and 0.12 pass, 1 fails.
float fraction(const JsonNode& node) {
    const float v = node.Number();
    if (v < 0.0f || v >= 1.0f) node.Fail("must be at least 0 and below 1");
    return v;
}

JoystickSettings readJoystick(const JsonNode& node) {
    // A new joystick field needs its key in this list as well as a read below. All the struct's
    // fields are assigned here, so its defaults hold only for an instance built without this
    // reader.
    node.ExpectOnly({"range", "deadZone", "startArea", "baseSize", "knobSize", "baseColor", "baseRingColor", "knobColor"});
    JoystickSettings s;
    s.range = node.At("range").PositiveNumber();
    s.deadZone = fraction(node.At("deadZone"));
    s.startArea = fraction(node.At("startArea"));
    s.baseSize = node.At("baseSize").PositiveNumber();
    s.knobSize = node.At("knobSize").PositiveNumber();
    s.baseColor = node.At("baseColor").Color();
    s.baseRingColor = node.At("baseRingColor").Color();
    s.knobColor = node.At("knobColor").Color();
    return s;
}

// A picture name whose art file is a usable picture, so a misspelt name or a broken file stops
// loading instead of drawing nothing.
std::string picture(const JsonNode& node, const std::filesystem::path& contentDir) {
    return content_detail::ReadPictureName(node, contentDir);
}

// Zero passes, so an outline may have no width and the hint's hand may stay still.
float notNegative(const JsonNode& node) {
    const float v = node.Number();
    if (v < 0.0f) node.Fail("must not be negative");
    return v;
}

CountdownLook readCountdown(const JsonNode& node) {
    node.ExpectOnly({"position", "fontSize", "color", "outlineColor", "outlineWidth", "shadowColor", "shadowOffset",
                     "drawFromPicture"});
    CountdownLook s;
    s.position = node.At("position").Vec2();
    s.fontSize = node.At("fontSize").PositiveNumber();
    s.color = node.At("color").Color();
    s.outlineColor = node.At("outlineColor").Color();
    s.outlineWidth = notNegative(node.At("outlineWidth"));
    s.shadowColor = node.At("shadowColor").Color();
    s.shadowOffset = node.At("shadowOffset").Vec2();
    // Optional, unlike the fields above: when the key is left out, the struct's default, false,
    // stays.
    if (const auto picture = node.Find("drawFromPicture")) s.drawFromPicture = picture->Boolean();
    return s;
}

KillNoticeLook readKillNotice(const JsonNode& node, const std::filesystem::path& contentDir) {
    node.ExpectOnly({"position", "flyFrom", "size", "color", "icon", "iconSize", "iconPosition", "fontSize", "textColor",
                     "outlineColor", "outlineWidth"});
    KillNoticeLook s;
    s.position = node.At("position").Vec2();
    s.flyFrom = node.At("flyFrom").Number();
    // Zero is refused too, because the badge would then start where it lands and not fly at all.
    if (s.flyFrom >= 0.0f) node.At("flyFrom").Fail("must be negative (left of where the badge lands)");
    s.size = node.At("size").PositiveVec2();
    s.color = node.At("color").Color();
    s.icon = picture(node.At("icon"), contentDir);
    s.iconSize = node.At("iconSize").PositiveNumber();
    s.iconPosition = node.At("iconPosition").Vec2();
    // Both edges are measured from the badge's centre. With the struct's defaults the icon ends at
    // -150 + 55 = -95 and the badge at 200, leaving 295 for the text; an icon ending exactly at
    // 200 is refused.
    if (s.iconPosition.x + s.iconSize * 0.5f >= s.size.x * 0.5f)
        node.At("iconPosition").Fail("leaves no room for the text between the icon and the badge's right end");
    s.fontSize = node.At("fontSize").PositiveNumber();
    s.textColor = node.At("textColor").Color();
    s.outlineColor = node.At("outlineColor").Color();
    s.outlineWidth = notNegative(node.At("outlineWidth"));
    return s;
}

TutorialLook readTutorial(const JsonNode& node, const std::filesystem::path& contentDir) {
    node.ExpectOnly({"key", "position", "fontSize", "color", "backSize", "backColor", "handPicture", "handSize",
                     "handPosition", "handTravel", "handSeconds"});
    TutorialLook s;
    const JsonNode key = node.At("key");
    const std::string* text = StringTable::Game().Find(key.NonEmptyString());
    // Fail has to throw here, because the next line dereferences the pointer without another
    // check.
    if (!text) key.Fail("unknown string key \"" + key.String() + "\" (not in strings/en.json)");
    // The hint keeps the looked-up text, not the key, so whoever draws it needs no string table.
    s.text = *text;
    s.position = node.At("position").Vec2();
    s.fontSize = node.At("fontSize").PositiveNumber();
    s.color = node.At("color").Color();
    s.backSize = node.At("backSize").PositiveVec2();
    s.backColor = node.At("backColor").Color();
    s.handPicture = picture(node.At("handPicture"), contentDir);
    s.handSize = node.At("handSize").PositiveNumber();
    s.handPosition = node.At("handPosition").Vec2();
    s.handTravel = notNegative(node.At("handTravel"));
    s.handSeconds = node.At("handSeconds").PositiveNumber();
    return s;
}
}  // namespace

HudSettings HudSettings::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kHudFile);
    const JsonNode root(json, kHudFile);
    root.ExpectOnly({"joystick", "countdown", "killNotice", "tutorial"});
    // The braces fill HudSettings in declaration order, so its members and these calls must be
    // reordered together. They also run left to right, so with several bad sections the first in
    // this order is the one reported.
    return {readJoystick(root.At("joystick")), readCountdown(root.At("countdown")), readKillNotice(root.At("killNotice"), contentDir),
            readTutorial(root.At("tutorial"), contentDir)};
}

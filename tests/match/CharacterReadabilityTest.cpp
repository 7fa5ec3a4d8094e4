// The player reads apart at a glance, read from the shipped data: its marker stands out on every
// surface it can lie on (tile bodies and sticker backings of every theme) and wears a colour no
// backing and no bot has; the default look is unlike every bot look.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/content/Content.hpp"
#include "core/content/ContentLoader.hpp"
#include "match/character/RigData.hpp"
#include "match/character/RigLoader.hpp"

namespace {

namespace fs = std::filesystem;

fs::path ShippedDataDir() { return fs::path(GAME_SOURCE_DIR) / "data"; }

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(const glm::vec4& c) {
    return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}

// Contrast ratio of two colours, from 1 (the same) to 21 (black on white).
float Contrast(const glm::vec4& a, const glm::vec4& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// CIE L*a*b* (D65 white).
glm::vec3 Lab(const glm::vec4& c) {
    const glm::vec3 rgb(Linear(c.x), Linear(c.y), Linear(c.z));
    const glm::vec3 xyz(glm::dot(rgb, {0.4124f, 0.3576f, 0.1805f}) / 0.95047f,
                        glm::dot(rgb, {0.2126f, 0.7152f, 0.0722f}),
                        glm::dot(rgb, {0.0193f, 0.1192f, 0.9505f}) / 1.08883f);
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const glm::vec3 g(f(xyz.x), f(xyz.y), f(xyz.z));
    return {116.0f * g.y - 16.0f, 500.0f * (g.x - g.y), 200.0f * (g.y - g.z)};
}

// Colour difference (CIE 1976); about 2 is just noticeable, 20 reads as another colour.
float DeltaE(const glm::vec4& a, const glm::vec4& b) { return glm::distance(Lab(a), Lab(b)); }

// Hue angle in degrees of a colour's a*b* plane.
float Hue(const glm::vec3& lab) { return glm::degrees(std::atan2(lab.z, lab.y)); }

std::string Hex(const glm::vec4& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.x * 255.0f)),
                  static_cast<int>(std::lround(c.y * 255.0f)), static_cast<int>(std::lround(c.z * 255.0f)));
    return text;
}

class CharacterReadability : public ::testing::Test {
protected:
    Content content_ = ContentLoader::Load(ShippedDataDir());
    RigData rig_ = RigLoader::Load(ShippedDataDir());
};

}  // namespace

TEST_F(CharacterReadability, TheMarkerStandsOutOnEveryTileAndBacking) {
    struct Surface {
        std::string what;
        glm::vec4 color;
        bool backing;
    };
    std::vector<Surface> surfaces;
    for (const ThemeConfig& theme : content_.themes)
        for (const Sticker& sticker : theme.Stickers)
            surfaces.push_back({theme.Name + " backing", sticker.Material.color, true});
    for (const ArenaLayout& arena : content_.arenas)
        for (const glm::vec4& color : arena.platformColors) surfaces.push_back({"tile body", color, false});
    ASSERT_GT(surfaces.size(), 10u);

    const RigMarker& marker = rig_.marker;
    for (const Surface& s : surfaces) {
        SCOPED_TRACE(s.what + " " + Hex(s.color));
        // One of the band and its edge always stands clear of what lies under it.
        EXPECT_GE(std::max(Contrast(marker.color, s.color), Contrast(marker.outlineColor, s.color)), 3.0f);
        // The band, the marker's own colour, is no sticker's backing colour.
        if (s.backing) {
            EXPECT_GE(DeltaE(marker.color, s.color), 20.0f);
        }
    }
    // The band and its edge stand apart from each other, so the ring reads whatever it lies on.
    EXPECT_GE(Contrast(marker.color, marker.outlineColor), 7.0f);
}

TEST_F(CharacterReadability, NoBotWearsTheMarkersColour) {
    for (const CharacterLook& bot : content_.botLooks) {
        SCOPED_TRACE(bot.name);
        for (const glm::vec4& color : {bot.body, bot.head, bot.limbs})
            EXPECT_GE(DeltaE(rig_.marker.color, color), 20.0f) << Hex(color);
        if (bot.accessory) {
            EXPECT_GE(DeltaE(rig_.marker.color, bot.accessory->color), 20.0f);
        }
    }
}

// The default look's body is of another hue family than every bot's (at least 30 degrees of
// hue apart), or clearly lighter or darker (the bots' greys).
TEST_F(CharacterReadability, TheDefaultLookIsUnlikeEveryBotLook) {
    const glm::vec3 player = Lab(content_.PlayerLook(SKIN::DEFAULT).body);
    for (const CharacterLook& bot : content_.botLooks) {
        SCOPED_TRACE(bot.name + " " + Hex(bot.body));
        const glm::vec3 other = Lab(bot.body);
        float hueApart = std::abs(Hue(player) - Hue(other));
        hueApart = std::min(hueApart, 360.0f - hueApart);
        const float chroma = std::min(std::hypot(player.y, player.z), std::hypot(other.y, other.z));
        const bool otherHue = chroma > 15.0f && hueApart >= 30.0f;
        const bool otherLightness = std::abs(player.x - other.x) >= 25.0f;
        EXPECT_TRUE(otherHue || otherLightness) << "hue " << hueApart << " degrees apart, lightness "
                                                << std::abs(player.x - other.x) << " apart";
    }
}

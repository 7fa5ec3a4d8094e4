/*
 * Checks the loading of the match, autoplay and HUD settings from both sides. The shipped data
 * must load and satisfy a few relations between its values. A table of single edits, each applied
 * to a temporary content folder of its own, must then make loading fail with a ContentError whose
 * text starts with the file, the field and usually the problem. Both tests need only the loaders,
 * without a running match.
 */
#include "TempFolder.hpp"
#include <gtest/gtest.h>

#include "MatchFixture.hpp"
#include "boot/autoplay/AutoplaySettings.hpp"
#include "core/content/ContentError.hpp"
#include "match/HudSettings.hpp"
#include "match/MatchSettings.hpp"

using match_test::ContentFolder;

namespace {
std::string loadError(const std::filesystem::path& dir) {
    try {
        MatchSettings::Load(dir);
        AutoplaySettings::Load(dir);
        HudSettings::Load(dir);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(SceneSettings, ShippedFilesLoad) {
    // The path is built from the source directory given at compile time, so the test reads the
    // real data whatever the working directory is.
    const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "data";
    const MatchSettings match = MatchSettings::Load(data);
    // Compares two blocks of the same file. The broken cases below don't cover this relation, so
    // it is held for the shipped values only here.
    EXPECT_GT(match.mainCamera.distance, match.closeCamera.distance);
    EXPECT_GE(match.killNoticePictures, 1);
    EXPECT_LE(match.slowFrameScale, 1.0f);
    const AutoplaySettings pilot = AutoplaySettings::Load(data);
    // The same order that the loader demands of reactionSeconds, where [1.0, 0.5] is rejected
    // below.
    EXPECT_LE(pilot.reactionMin, pilot.reactionMax);
    EXPECT_LE(pilot.misreadChancePerWrongTile, 1.0f);
    const HudSettings hud = HudSettings::Load(data);
    // The loader's own limit as well: a dead zone of exactly 1.0 is one of the broken cases.
    EXPECT_LT(hud.joystick.deadZone, 1.0f);
    // The knob may be as large as its base but not larger.
    EXPECT_GE(hud.joystick.baseSize, hud.joystick.knobSize);
    EXPECT_FALSE(hud.tutorial.text.empty());
    EXPECT_TRUE(hud.countdown.drawFromPicture);  // its outline is stamped once per digit
}

TEST(SceneSettings, BrokenFieldsNameTheFileTheFieldAndTheProblem) {
    struct Case {
        const char* file;
        // Edits the parsed JSON of the file in place. A patch may set a value, replace a whole
        // array or erase a key, which covers wrong, malformed and absent fields alike.
        std::function<void(nlohmann::json&)> patch;
        // Where the text stops after the field and its colon, the wording of the problem is left
        // open and only the place is pinned.
        const char* expected;  // start of the message
    };
    // Many values sit just past a limit: squash of 1 must be below 1, and solverIterations of 0 is
    // under the range 1 to 50. The fractional 2.5 lies inside its ranges and fails for not being
    // whole. The misspelled key "colour" expects only "hud.json: countdown", with no colon after
    // it, so the message may name the block or something inside it. To cover a new rule, add a
    // row; the loop needs no change.
    const Case cases[] = {
        {"match.json", [](nlohmann::json& j) { j["mainCamera"]["distance"] = 0; }, "match.json: mainCamera.distance: "},
        {"match.json", [](nlohmann::json& j) { j["closeCamera"]["viewDirection"] = {0, 0, 0}; },
         "match.json: closeCamera.viewDirection: must not be the zero vector"},
        {"match.json", [](nlohmann::json& j) { j["cameraBlend"] = -1; }, "match.json: cameraBlend: must not be negative"},
        {"match.json", [](nlohmann::json& j) { j["slowFrameScale"] = 0; }, "match.json: slowFrameScale: "},
        {"match.json", [](nlohmann::json& j) { j["slowFrameScale"] = 1.5; }, "match.json: slowFrameScale: must be at most 1"},
        {"match.json", [](nlohmann::json& j) { j["sceneHandOverTriangles"] = -1; },
         "match.json: sceneHandOverTriangles: must be a whole number from 0 to 10000"},
        {"match.json", [](nlohmann::json& j) { j["sceneHandOverTriangles"] = 2.5; }, "match.json: sceneHandOverTriangles: "},
        {"match.json", [](nlohmann::json& j) { j["mainCamera"]["followShare"] = {0, 2, 0}; },
         "match.json: mainCamera.followShare: each share must be between 0 and 1"},
        {"match.json", [](nlohmann::json& j) { j["mainCamera"].erase("framedPoint"); }, "match.json: mainCamera.framedPoint: "},
        {"match.json", [](nlohmann::json& j) { j["botFlash"]["intensity"] = 3; },
         "match.json: botFlash.intensity: must be between 0 and 1"},
        {"match.json", [](nlohmann::json& j) { j["killNotice"]["pictures"] = 0; },
         "match.json: killNotice.pictures: must be at least 1"},
        {"match.json", [](nlohmann::json& j) { j["boardFraming"]["widthShare"] = 1.5; },
         "match.json: boardFraming.widthShare: must be at most 1"},
        {"match.json", [](nlohmann::json& j) { j["hitFeel"]["hitStopSeconds"] = 0.5; },
         "match.json: hitFeel.hitStopSeconds: must be at most 0.25"},
        {"match.json", [](nlohmann::json& j) { j["hitFeel"]["squash"] = 1; }, "match.json: hitFeel.squash: must be below 1"},
        {"match.json", [](nlohmann::json& j) { j["fallStreak"].erase("color"); }, "match.json: fallStreak.color: "},
        {"match.json", [](nlohmann::json& j) { j["physics"]["solverIterations"] = 0; },
         "match.json: physics.solverIterations: must be from 1 to 50"},
        {"match.json", [](nlohmann::json& j) { j["physics"]["solverIterations"] = 2.5; },
         "match.json: physics.solverIterations: "},
        {"match.json", [](nlohmann::json& j) { j.erase("physics"); }, "match.json: physics: "},
        {"autoplay.json", [](nlohmann::json& j) { j["reactionSeconds"] = {1.0, 0.5}; },
         "autoplay.json: reactionSeconds: must be [min, max] with 0 <= min <= max"},
        {"autoplay.json", [](nlohmann::json& j) { j["maxMisreadChance"] = 1.5; },
         "autoplay.json: maxMisreadChance: must be between 0 and 1"},
        {"hud.json", [](nlohmann::json& j) { j["joystick"]["deadZone"] = 1.0; },
         "hud.json: joystick.deadZone: must be at least 0 and below 1"},
        {"hud.json", [](nlohmann::json& j) { j["joystick"]["range"] = 0; }, "hud.json: joystick.range: "},
        {"hud.json", [](nlohmann::json& j) { j["killNotice"]["flyFrom"] = 100; },
         "hud.json: killNotice.flyFrom: must be negative"},
        {"hud.json", [](nlohmann::json& j) { j["tutorial"]["text"] = ""; }, "hud.json: tutorial.text: "},
        {"hud.json", [](nlohmann::json& j) { j["countdown"]["colour"] = "#FFFFFF"; }, "hud.json: countdown"},
        {"hud.json", [](nlohmann::json& j) { j["countdown"]["drawFromPicture"] = "yes"; }, "hud.json: countdown.drawFromPicture: "},
        {"hud.json", [](nlohmann::json& j) { j["countdown"]["outlineWidth"] = -1; },
         "hud.json: countdown.outlineWidth: must not be negative"},
        {"hud.json", [](nlohmann::json& j) { j["killNotice"]["icon"] = "Star.png"; }, "hud.json: killNotice.icon: "},
        {"hud.json", [](nlohmann::json& j) { j["killNotice"]["iconPosition"] = {200, 0}; },
         "hud.json: killNotice.iconPosition: leaves no room for the text"},
        {"hud.json", [](nlohmann::json& j) { j["tutorial"]["backSize"] = {600, 0}; }, "hud.json: tutorial.backSize: "},
        {"hud.json", [](nlohmann::json& j) { j["tutorial"]["handPicture"] = "ui_hnad"; },
         "hud.json: tutorial.handPicture: no picture art/ui_hnad.png"},
    };
    for (const Case& c : cases) {
        // The rows share one loop, so the expected text is attached to a failure to tell which row
        // it came from.
        SCOPED_TRACE(c.expected);
        // A new folder for each row keeps the edits apart; in a shared one an earlier broken field
        // would be reported in place of the later one.
        ContentFolder folder(MakeTempFolder("scene_settings"));
        folder.Patch(c.file, c.patch);
        // rfind with position 0 can match only at the very start, so it returns 0 for a right
        // prefix and npos otherwise. If nothing was thrown the message is empty, which gives npos
        // too and fails the row.
        EXPECT_EQ(loadError(folder.dir()).rfind(c.expected, 0), 0u) << loadError(folder.dir());
        // Reached even after a mismatch, because the check above is an EXPECT and doesn't leave
        // the loop.
        std::filesystem::remove_all(folder.dir());
    }
}

/*
 * Reads the "screens" part of the settings file into a rule list per panel and checks each value
 * on the way, so ScreenPilot can use the rules without checking them again. The order in the file
 * is kept, since the pilot walks rules in that order and `after` is stored as an index into the
 * list.
 */
#include "boot/autoplay/ScreenPilotSettings.hpp"

#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"

using content_detail::JsonNode;

namespace {
constexpr const char* kPilotSettingsFile = "autoplay.json";

ScreenPilotSettings::Rule ReadRule(const JsonNode& node, UI_PANEL panel,
                                   const std::vector<ScreenPilotSettings::Rule>& earlier) {
    node.ExpectOnly({"press", "chance", "once", "minMoney", "optional", "after", "when"});
    ScreenPilotSettings::Rule rule;
    const JsonNode press = node.At("press");
    std::string error;
    const auto path = ParsePanelPath(press.NonEmptyString(), error);
    if (!path) press.Fail(error);
    // ScreenPilot looks rules up by the panel on top, so a button of another panel could not be
    // pressed from this list.
    if (path->panel != panel) press.Fail("must be a button of the panel it is listed under");
    rule.button = *path;
    if (auto v = node.Find("chance")) {
        rule.chance = v->Number();
        if (rule.chance < 0.0f || rule.chance > 1.0f) v->Fail("must be between 0 and 1");
    }
    if (auto v = node.Find("once")) rule.once = v->Boolean();
    if (auto v = node.Find("optional")) rule.optional = v->Boolean();
    if (auto v = node.Find("minMoney")) {
        rule.minMoney = v->Integer();
        if (rule.minMoney < 0) v->Fail("must be 0 or more");
    }
    if (auto v = node.Find("after")) {
        const std::string button = v->NonEmptyString();
        // The search runs to the end, so the latest match wins: if rules 0 and 2 press the same
        // button, `after` becomes 2.
        for (size_t i = 0; i < earlier.size(); ++i)
            if (earlier[i].button.ToString() == button) rule.after = static_cast<int>(i);
        if (rule.after < 0) v->Fail("must name the button of an earlier rule of the panel");
    }
    if (auto v = node.Find("when")) {
        const auto when = ParsePanelPath(v->NonEmptyString(), error);
        if (!when) v->Fail(error);
        if (when->panel != panel) v->Fail("must be a node of the panel it is listed under");
        rule.when = *when;
    }
    return rule;
}
}  // namespace

ScreenPilotSettings ScreenPilotSettings::Load(const std::filesystem::path& contentDir) {
    const nlohmann::json json = content_detail::ReadJsonFile(contentDir, kPilotSettingsFile);
    const JsonNode screens = JsonNode(json, kPilotSettingsFile).At("screens");
    screens.ExpectOnly({"delaySeconds", "stuckSeconds", "panels"});
    ScreenPilotSettings s;
    const JsonNode delay = screens.At("delaySeconds");
    const glm::vec2 range = delay.Vec2();
    // Equal ends are accepted and give a fixed pause; [0, 0] means none.
    if (range.x < 0.0f || range.y < range.x) delay.Fail("must be [min, max] with 0 <= min <= max");
    s.delayMin = range.x;
    s.delayMax = range.y;
    s.stuckSeconds = screens.At("stuckSeconds").PositiveNumber();
    for (const auto& [name, rules] : screens.At("panels").Members()) {
        const auto id = ParsePanelName(name);
        if (!id) rules.Fail("\"" + name + "\" is not a panel's UI_PANEL name");
        // A panel listed with no rules still gets an entry, so the pilot reports it as stuck,
        // while it ignores a panel that is not listed.
        std::vector<Rule>& list = s.panels[*id];
        // `list` holds just the rules read so far, so `after` can point only backwards.
        for (const JsonNode& rule : rules.Elements()) list.push_back(ReadRule(rule, *id, list));
    }
    return s;
}

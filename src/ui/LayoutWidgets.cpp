/*
 * Reads the widget members of one layout node into plain data and creates no components;
 * PanelLayout does that once the object tree exists. A member that is absent leaves its optional
 * empty, and a field the member does not know is refused. Node names in a toggle are filled from
 * the repeat's scope here, but whether those nodes exist is checked later.
 */
#include "ui/LayoutWidgets.hpp"

#include <array>
#include <utility>

#include "core/content/detail/JsonNode.hpp"
#include "ui/LayoutRepeat.hpp"

using content_detail::JsonNode;

namespace {

using ANIM = UITweener::ANIM;

// The words a step's anim may have. The array's size is written out, so a new entry needs it
// raised.
constexpr std::array<std::pair<std::string_view, ANIM>, 6> kAnims{{
    {"MOVE_LEFT", ANIM::MOVE_LEFT},
    {"MOVE_RIGHT", ANIM::MOVE_RIGHT},
    {"MOVE_UP", ANIM::MOVE_UP},
    {"MOVE_DOWN", ANIM::MOVE_DOWN},
    {"SCALE", ANIM::SCALE},
    {"FADE", ANIM::FADE},
}};

float NotNegative(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f) node.Fail("must not be negative");
    return value;
}

// Keeps the steps in file order. A step must give anim, duration, from and to; without a delay it
// keeps the default of AnimUISetup.
LayoutWidgets::Tweener ReadTweener(const JsonNode& node) {
    node.ExpectOnly({"autoPlay", "hideInFinish", "steps"});
    LayoutWidgets::Tweener tweener;
    if (auto v = node.Find("autoPlay")) tweener.autoPlay = v->Boolean();
    if (auto v = node.Find("hideInFinish")) tweener.hideInFinish = v->Boolean();
    const JsonNode steps = node.At("steps");
    for (const JsonNode& s : steps.Elements()) {
        s.ExpectOnly({"anim", "delay", "duration", "from", "to"});
        UITweener::AnimUISetup step;
        step.Anim = s.At("anim").OneOf("step", kAnims);
        if (auto v = s.Find("delay")) step.Delay = NotNegative(*v);
        // A duration must be above zero, while a delay may be zero and from and to may have either
        // sign.
        step.Duration = s.At("duration").PositiveNumber();
        step.ValueFrom = s.At("from").Number();
        step.ValueTo = s.At("to").Number();
        tweener.steps.push_back(step);
    }
    if (tweener.steps.empty()) steps.Fail("a tweener needs at least one step");
    return tweener;
}

}  // namespace

LayoutWidgets LayoutWidgets::Read(const JsonNode& node, const LayoutScope& scope, std::string_view nodeName) {
    LayoutWidgets widgets;
    if (auto v = node.Find("tweener")) widgets.tweener = ReadTweener(*v);
    if (auto v = node.Find("typeWriter")) {
        v->ExpectOnly({"duration", "autoStart"});
        TypeWriter writer;
        writer.duration = v->At("duration").PositiveNumber();
        if (auto a = v->Find("autoStart")) writer.autoStart = a->Boolean();
        widgets.typeWriter = writer;
    }
    if (auto v = node.Find("toggleGroup")) {
        v->ExpectOnly({"scaleDiff"});
        const auto scale = v->Find("scaleDiff");
        // The optional being set means that the node is a group, and its value is scaleDiff. An
        // empty object thus gives a group with false, which differs from no group at all.
        widgets.toggleGroup = scale ? scale->Boolean() : false;
    }
    if (auto v = node.Find("toggle")) {
        v->ExpectOnly({"group", "shows"});
        Toggle toggle;
        // Filled so that a repeated toggle can join the group of its own copy: "Tabs{tab}" with
        // tab = 1 names "Tabs1".
        toggle.group = scope.Fill(v->At("group"), nodeName);
        if (auto shows = v->Find("shows"))
            for (const JsonNode& name : shows->Elements()) toggle.shows.push_back(scope.Fill(name, nodeName));
        widgets.toggle = std::move(toggle);
    }
    return widgets;
}

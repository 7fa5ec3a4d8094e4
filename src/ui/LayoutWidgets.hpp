#pragma once
// The widgets a layout node may carry beside its primitives, read from the node's members:
//   "tweener":     {"autoPlay", "hideInFinish", "steps": [{"anim", "delay", "duration", "from", "to"}]}
//                  steps played on the node's own canvas group (its place, size and opacity)
//   "typeWriter":  {"duration", "autoStart"}  reveals the node's label word by word
//   "toggleGroup": {"scaleDiff"}              keeps one of its toggles on
//   "toggle":      {"group", "shows": [...]}  one of a group (a node with "toggleGroup"); pressing
//                  its button turns it on, which shows the listed nodes and hides the others'
// Node names take the placeholders of a repeated node. What they name is checked once the whole
// layout is read, naming the file and the node.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UITweener.hpp"

class LayoutScope;
namespace content_detail {
class JsonNode;
}

struct LayoutWidgets {
    struct Tweener {
        bool autoPlay = false;
        bool hideInFinish = false;
        std::vector<UITweener::AnimUISetup> steps;
    };
    struct TypeWriter {
        float duration = 0.0f;
        bool autoStart = true;
    };
    struct Toggle {
        std::string group;
        std::vector<std::string> shows;
    };

    std::optional<Tweener> tweener;
    std::optional<TypeWriter> typeWriter;
    std::optional<bool> toggleGroup;  // its scaleDiff
    std::optional<Toggle> toggle;

    bool Any() const { return tweener || typeWriter || toggleGroup || toggle; }

    // The members of a layout node that hold widgets.
    static constexpr std::string_view kMembers[] = {"tweener", "typeWriter", "toggleGroup", "toggle"};
    // Reads the widget members of layout node `nodeName`.
    static LayoutWidgets Read(const content_detail::JsonNode& node, const LayoutScope& scope, std::string_view nodeName);
};

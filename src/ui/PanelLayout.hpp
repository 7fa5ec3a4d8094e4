#pragma once
// A panel's layout as designer data (ui/<name>.json under the data folder): a tree of named
// nodes built from the interface primitives (rectangle, image, label, button, canvas group,
// canvas), the widgets placed on them (tweeners, type-writers, toggles) and the panel's
// animation settings. A node may be written once and repeated (LayoutRepeat); labels take their
// texts from the game's string table by key, so the table is installed first. Reading checks the
// whole file; a problem throws a ContentError naming the file, the field and what is wrong. The
// game reads every layout at start-up and each panel states the nodes it needs, so a layout
// lacking one stops the start.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/TYPE_SOUND.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/ANIM_IN.hpp"
#include "ui/ANIM_OUT.hpp"
#include "ui/LayoutWidgets.hpp"
#include "ui/PanelNodes.hpp"

namespace rt {
class Runtime;
}
class UIPanel;

class PanelLayout {
public:
    enum class NodeKind : uint8_t { Any, Canvas, Image, Label, Button, CanvasGroup };
    struct Need {
        std::string_view node;
        NodeKind kind = NodeKind::Any;
    };

    struct ImageData {
        std::string sprite;
        glm::vec4 color{1.0f};
        rt::Image::Type type = rt::Image::Type::Simple;
        glm::vec4 borders{0.0f};
        float fillAmount = 1.0f;
        bool raycastTarget = true;
    };
    struct LabelData {
        std::string text;
        float fontSize = 44.0f;
        glm::vec4 color{1.0f};
        rt::Label::HAlign hAlign = rt::Label::HAlign::Center;
        rt::Label::VAlign vAlign = rt::Label::VAlign::Middle;
        bool wrap = true;
        glm::vec4 outlineColor{0.0f};
        float outlineWidth = 0.0f;
        glm::vec4 shadowColor{0.0f};
    };
    struct GroupData {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct Node {
        std::string name;
        bool active = true;
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 size{100.0f};
        glm::vec2 position{0.0f};
        bool canvas = false;
        std::optional<ImageData> image;
        std::optional<LabelData> label;
        std::optional<bool> button;  // its interactable flag
        std::optional<GroupData> group;
        LayoutWidgets widgets;
        std::vector<Node> children;
    };
    struct Settings {
        std::string root;         // node with the canvas that moves
        std::string rootGraphic;  // node with the group that fades; "" for none
        bool unscaleTime = false;
        ANIM_IN animIn = ANIM_IN::NONE;
        float animInTime = 0.5f;
        float delayAnimIn = 0.0f;
        ANIM_OUT animOut = ANIM_OUT::NONE;
        float animOutTime = 0.5f;
        TYPE_SOUND openSound = TYPE_SOUND::OPEN_POPUP;
    };

    // Reads ui/<name>.json under dataDir.
    static std::shared_ptr<const PanelLayout> Load(const std::filesystem::path& dataDir, std::string_view name);

    // The file as named in messages ("ui/main_screen.json").
    const std::string& File() const { return file_; }
    const Node& RootNode() const { return root_; }
    const Settings& PanelSettings() const { return settings_; }
    const Node* FindNode(std::string_view name) const;

    // Throws a ContentError for the first need the layout does not meet.
    void Require(const std::vector<Need>& needs) const;

    // Builds the node tree under `parent`; the tree's top object is the first node's.
    PanelNodes Build(rt::Runtime& runtime, rt::GameObject& parent) const;
    // Gives the panel the layout's animation settings.
    void Apply(UIPanel& panel) const;

private:
    std::string file_;
    Node root_;
    Settings settings_;
};

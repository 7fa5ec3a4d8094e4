/*
 * Reads a panel's JSON file into a tree of plain node data and builds runtime objects from that
 * tree whenever asked. Load does the reading and checking: ReadNode and ReadChildren call each
 * other down the tree, and references between nodes are checked once it is complete. Build goes
 * over the tree twice, first BuildNode for objects and primitives, then AddWidgets for widgets,
 * and last ties toggles to their groups. Nodes are found by name alone in all these steps, so a
 * name must be unique in the whole panel. Apply copies the animation and sound settings onto the
 * panel component.
 */
#include "ui/PanelLayout.hpp"

#include <array>
#include <functional>
#include <set>
#include <utility>

#include "core/content/ContentError.hpp"
#include "core/content/StringTable.hpp"
#include "core/content/detail/JsonFile.hpp"
#include "core/content/detail/JsonNode.hpp"
#include "core/content/detail/PictureFile.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"
#include "ui/LayoutRepeat.hpp"
#include "ui/UILabel.hpp"
#include "ui/UIPanel.hpp"
#include "ui/UIToggle.hpp"
#include "ui/UIToggleGroup.hpp"
#include "ui/UITypeWriter.hpp"

using content_detail::JsonNode;

namespace {

// These tables hold the words a layout file may use for each enum, as matched by OneOf. Their
// sizes are written out and must grow with a new entry.
constexpr std::array<std::pair<std::string_view, ANIM_IN>, 7> kAnimInNames{{
    {"NONE", ANIM_IN::NONE},
    {"FROM_TOP", ANIM_IN::FROM_TOP},
    {"FROM_LEFT", ANIM_IN::FROM_LEFT},
    {"FROM_RIGHT", ANIM_IN::FROM_RIGHT},
    {"FROM_BOT", ANIM_IN::FROM_BOT},
    {"FADE_ALPHA", ANIM_IN::FADE_ALPHA},
    {"FROM_SCALE", ANIM_IN::FROM_SCALE},
}};
constexpr std::array<std::pair<std::string_view, ANIM_OUT>, 7> kAnimOutNames{{
    {"NONE", ANIM_OUT::NONE},
    {"TO_TOP", ANIM_OUT::TO_TOP},
    {"TO_LEFT", ANIM_OUT::TO_LEFT},
    {"TO_RIGHT", ANIM_OUT::TO_RIGHT},
    {"TO_BOT", ANIM_OUT::TO_BOT},
    {"FADE_ALPHA", ANIM_OUT::FADE_ALPHA},
    {"TO_SCALE", ANIM_OUT::TO_SCALE},
}};
constexpr std::array<std::pair<std::string_view, rt::Image::Type>, 3> kImageTypes{{
    {"simple", rt::Image::Type::Simple},
    {"sliced", rt::Image::Type::Sliced},
    {"filled", rt::Image::Type::Filled},
}};
constexpr std::array<std::pair<std::string_view, rt::Label::HAlign>, 3> kHAligns{{
    {"left", rt::Label::HAlign::Left},
    {"center", rt::Label::HAlign::Center},
    {"right", rt::Label::HAlign::Right},
}};
constexpr std::array<std::pair<std::string_view, rt::Label::VAlign>, 3> kVAligns{{
    {"top", rt::Label::VAlign::Top},
    {"middle", rt::Label::VAlign::Middle},
    {"bottom", rt::Label::VAlign::Bottom},
}};

// Both ends are allowed, so 0 and 1 pass.
float Fraction(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f || value > 1.0f) node.Fail("must lie between 0 and 1");
    return value;
}
glm::vec2 FractionPair(const JsonNode& node) {
    const glm::vec2 value = node.Vec2();
    if (value.x < 0.0f || value.x > 1.0f || value.y < 0.0f || value.y > 1.0f) node.Fail("must lie between 0 and 1");
    return value;
}
float NonNegative(const JsonNode& node) {
    const float value = node.Number();
    if (value < 0.0f) node.Fail("must not be negative");
    return value;
}
// Exactly four numbers, stored in file order: left in x, bottom in y, right in z and top in w.
glm::vec4 Borders(const JsonNode& node) {
    const std::vector<JsonNode> parts = node.Elements();
    if (parts.size() != 4) node.Fail("expected [left, bottom, right, top]");
    return {NonNegative(parts[0]), NonNegative(parts[1]), NonNegative(parts[2]), NonNegative(parts[3])};
}

// A colour, which in a repeated node may come from a placeholder ("{color}").
glm::vec4 ReadColor(const JsonNode& node, const LayoutScope& scope, std::string_view nodeName) {
    // Outside a repeat the colour is read directly. Inside one the field is filled as text first,
    // and the result is wrapped in a node with the same file and path, so that an error still
    // points at the field in the layout.
    if (scope.Empty()) return node.Color();
    const nlohmann::json filled = scope.Fill(node, nodeName);
    return JsonNode(filled, node.File(), node.Path()).Color();
}

using Names = std::set<std::string, std::less<>>;

// What the reading of one panel file has seen.
struct Reading {
    // A reference to the path given to Load, so a Reading must not outlive that call.
    const std::filesystem::path& dataDir;
    Names names;     // of the nodes: each is unique in a panel
    Names pictures;  // checked already (a panel often shows one picture many times)
};

// Sprites whose name starts with "@" are drawn by the game itself; every other names a picture
// of the art folder, checked now.
PanelLayout::ImageData ReadImage(const JsonNode& node, Reading& reading, const LayoutScope& scope, std::string_view nodeName) {
    node.ExpectOnly({"sprite", "color", "type", "borders", "fillAmount", "raycastTarget"});
    // Fields missing from the file keep the defaults of ImageData.
    PanelLayout::ImageData image;
    if (auto v = node.Find("sprite")) {
        image.sprite = scope.Fill(*v, nodeName);
        // The insert succeeds only the first time a name is seen, so each picture is checked once
        // per panel, at the first node that shows it. Names with "@" stop the condition early and
        // are never recorded.
        if (!image.sprite.starts_with("@") && reading.pictures.insert(image.sprite).second)
            content_detail::RequirePicture(*v, image.sprite, reading.dataDir);
    }
    if (auto v = node.Find("color")) image.color = ReadColor(*v, scope, nodeName);
    if (auto v = node.Find("type")) image.type = v->OneOf("image type", kImageTypes);
    if (auto v = node.Find("borders")) image.borders = Borders(*v);
    if (auto v = node.Find("fillAmount")) image.fillAmount = Fraction(*v);
    if (auto v = node.Find("raycastTarget")) image.raycastTarget = v->Boolean();
    return image;
}

// A label's text is a key of the string table ("key") or, for what is no word (digits that
// the code replaces, signs), written out ("text").
std::string ReadText(const JsonNode& node, const LayoutScope& scope, std::string_view nodeName) {
    const auto key = node.Find("key");
    const auto text = node.Find("text");
    if (key && text) key->Fail("give either key or text");
    if (text) return scope.Fill(*text, nodeName);
    // A label with neither field is valid and starts empty, for a text that is set later.
    if (!key) return {};
    // The key may hold placeholders: "tab_{i}" with i = 2 looks up "tab_2". The lookup happens
    // while the layout is read, so the string table must have its entries by then, and the layout
    // keeps its own copy of the text.
    const std::string name = scope.Fill(*key, nodeName);
    const std::string* found = StringTable::Game().Find(name);
    if (!found) key->Fail("node \"" + std::string(nodeName) + "\": unknown string key \"" + name + "\" (not in strings/en.json)");
    return *found;
}

// Of the three colours only color takes placeholders; outlineColor and shadowColor are read as
// written.
PanelLayout::LabelData ReadLabel(const JsonNode& node, const LayoutScope& scope, std::string_view nodeName) {
    node.ExpectOnly({"text", "key", "fontSize", "color", "hAlign", "vAlign", "wrap", "outlineColor", "outlineWidth",
                     "shadowColor"});
    PanelLayout::LabelData label;
    label.text = ReadText(node, scope, nodeName);
    if (auto v = node.Find("fontSize")) label.fontSize = v->PositiveNumber();
    if (auto v = node.Find("color")) label.color = ReadColor(*v, scope, nodeName);
    if (auto v = node.Find("hAlign")) label.hAlign = v->OneOf("horizontal alignment", kHAligns);
    if (auto v = node.Find("vAlign")) label.vAlign = v->OneOf("vertical alignment", kVAligns);
    if (auto v = node.Find("wrap")) label.wrap = v->Boolean();
    if (auto v = node.Find("outlineColor")) label.outlineColor = v->Color();
    if (auto v = node.Find("outlineWidth")) label.outlineWidth = NonNegative(*v);
    if (auto v = node.Find("shadowColor")) label.shadowColor = v->Color();
    return label;
}

PanelLayout::GroupData ReadGroup(const JsonNode& node) {
    node.ExpectOnly({"alpha", "interactable", "blocksRaycasts"});
    PanelLayout::GroupData group;
    if (auto v = node.Find("alpha")) group.alpha = Fraction(*v);
    if (auto v = node.Find("interactable")) group.interactable = v->Boolean();
    if (auto v = node.Find("blocksRaycasts")) group.blocksRaycasts = v->Boolean();
    return group;
}

// Declared ahead because ReadNode and ReadChildren call each other.
PanelLayout::Node ReadNode(const JsonNode& node, Reading& reading, const LayoutCopy& copy);

// The children of a node, each repeated node once per copy.
void ReadChildren(const JsonNode& list, Reading& reading, const LayoutScope& scope, std::vector<PanelLayout::Node>& out) {
    for (const JsonNode& child : list.Elements()) {
        const auto repeat = child.Find("repeat");
        if (!repeat) {
            // A child without repeat is read as a single copy: the parent's scope, no offset and
            // no replacement position.
            out.push_back(ReadNode(child, reading, {scope}));
            continue;
        }
        // The name as written, with its placeholders unfilled, since it only serves the messages
        // about the repeat.
        const std::string templateName = child.At("name").NonEmptyString();
        // The same JSON is read again for each copy with that copy's scope. "Cell{i}" with count 3
        // yields the siblings Cell0, Cell1 and Cell2, in the place where the repeated node was
        // written.
        for (const LayoutCopy& copy : layout_repeat::Read(*repeat, scope, templateName))
            out.push_back(ReadNode(child, reading, copy));
    }
}

// Reads one copy of a node and then its children. The name comes first because the messages of the
// later fields use it. The members that depend on each other are compared only after both have
// been read.
PanelLayout::Node ReadNode(const JsonNode& node, Reading& reading, const LayoutCopy& copy) {
    // "repeat" is allowed here because a copy is read from the very node that carries it;
    // ReadChildren has already acted on it.
    node.ExpectOnly({"name", "repeat", "active", "anchor", "anchorMin", "anchorMax", "pivot", "size", "position",
                     "canvas", "image", "label", "button", "canvasGroup", "children", "tweener", "typeWriter",
                     "toggleGroup", "toggle"});
    PanelLayout::Node out;
    const JsonNode name = node.At("name");
    const std::string written = name.NonEmptyString();
    // The final name does not exist yet, so messages about filling it use the written one.
    out.name = copy.scope.Fill(name, written);
    // A written name such as "{t}" can still turn out empty, when the copy's value for t is an
    // empty text. The slash below is likewise looked for in the filled name, so one brought in by
    // a value is found.
    if (out.name.empty()) name.Fail("node \"" + written + "\": the name is empty once its placeholders are filled");
    if (out.name.find('/') != std::string::npos) name.Fail("a node name must not contain \"/\"");
    // The set is shared by the whole file, so two nodes under different parents clash as well.
    // FindNode and PanelNodes know a node by its name only and could not tell them apart.
    if (!reading.names.insert(out.name).second)
        name.Fail("another node already has the name \"" + out.name + "\"" +
                  (copy.scope.Empty() ? "" : " (the copies of a repeated node need a placeholder in their name, such as {i})"));
    if (auto v = node.Find("active")) out.active = v->Boolean();
    // The short form sets both anchors and the pivot to one point: [0.5, 1] stands for anchorMin,
    // anchorMax and pivot all at [0.5, 1]. Combined with one of the long fields it would be
    // unclear which should win, so that is refused.
    if (auto v = node.Find("anchor")) {
        if (node.Find("anchorMin") || node.Find("anchorMax") || node.Find("pivot"))
            v->Fail("give either anchor or anchorMin, anchorMax and pivot");
        out.anchorMin = out.anchorMax = out.pivot = FractionPair(*v);
    }
    if (auto v = node.Find("anchorMin")) out.anchorMin = FractionPair(*v);
    if (auto v = node.Find("anchorMax")) out.anchorMax = FractionPair(*v);
    if (auto v = node.Find("pivot")) out.pivot = FractionPair(*v);
    if (auto v = node.Find("size")) out.size = v->Vec2();
    if (auto v = node.Find("position")) out.position = v->Vec2();
    // The copy's position replaces the node's, and the offset is added to whichever is used. A
    // node at [10, 0] with step [20, 0] puts copy 2 at [50, 0].
    out.position = copy.position.value_or(out.position) + copy.offset;
    if (auto v = node.Find("canvas")) out.canvas = v->Boolean();
    if (auto v = node.Find("image")) out.image = ReadImage(*v, reading, copy.scope, out.name);
    if (auto v = node.Find("label")) out.label = ReadLabel(*v, copy.scope, out.name);
    if (out.image && out.label) node.Fail("a node has an image or a label, not both (put the label in a child)");
    if (auto v = node.Find("button")) {
        v->ExpectOnly({"interactable"});
        const auto interactable = v->Find("interactable");
        // Being set marks the node as a button, and the value tells whether it can be pressed. An
        // empty object gives a button that can.
        out.button = interactable ? interactable->Boolean() : true;
    }
    if (auto v = node.Find("canvasGroup")) out.group = ReadGroup(*v);
    out.widgets = LayoutWidgets::Read(node, copy.scope, out.name);
    // AddWidgets relies on these two checks: it hands the node's canvas group to the tweener and
    // reads the label's text without testing for it.
    if (out.widgets.tweener && !out.group) node.At("tweener").Fail("a tweener plays on the node's canvasGroup, which it lacks");
    if (out.widgets.typeWriter && !out.label) node.At("typeWriter").Fail("a type-writer reveals the node's label, which it lacks");
    // Children get the copy's placeholders but not its offset, because their positions are
    // relative to this node, which has already been moved.
    if (auto v = node.Find("children")) ReadChildren(*v, reading, copy.scope, out.children);
    return out;
}

// Only root is required; other fields keep the defaults of Settings when absent. The node names
// are taken as they are here and looked up by Load against the finished tree. Animation times must
// be above zero, while the delay may be zero.
PanelLayout::Settings ReadSettings(const JsonNode& node) {
    node.ExpectOnly({"root", "rootGraphic", "unscaleTime", "animIn", "animInTime", "delayAnimIn", "animOut",
                     "animOutTime", "openSound"});
    PanelLayout::Settings settings;
    settings.root = node.At("root").NonEmptyString();
    if (auto v = node.Find("rootGraphic")) settings.rootGraphic = v->NonEmptyString();
    if (auto v = node.Find("unscaleTime")) settings.unscaleTime = v->Boolean();
    if (auto v = node.Find("animIn")) settings.animIn = v->OneOf("entrance", kAnimInNames);
    if (auto v = node.Find("animInTime")) settings.animInTime = v->PositiveNumber();
    if (auto v = node.Find("delayAnimIn")) settings.delayAnimIn = NonNegative(*v);
    if (auto v = node.Find("animOut")) settings.animOut = v->OneOf("exit", kAnimOutNames);
    if (auto v = node.Find("animOutTime")) settings.animOutTime = v->PositiveNumber();
    if (auto v = node.Find("openSound")) settings.openSound = v->OneOf("sound", kTypeSoundNames);
    return settings;
}

// Searches depth first, the node itself before its children. As names are unique, the first match
// is the only one. The pointer leads into the layout's tree and is valid as long as the layout is.
const PanelLayout::Node* FindIn(const PanelLayout::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const PanelLayout::Node& child : node.children)
        if (const PanelLayout::Node* found = FindIn(child, name)) return found;
    return nullptr;
}

bool Carries(const PanelLayout::Node& node, PanelLayout::NodeKind kind) {
    switch (kind) {
        case PanelLayout::NodeKind::Any: return true;
        case PanelLayout::NodeKind::Canvas: return node.canvas;
        case PanelLayout::NodeKind::Image: return node.image.has_value();
        case PanelLayout::NodeKind::Label: return node.label.has_value();
        // Asks whether the node has a button, not whether it can be pressed: one with interactable
        // false counts too.
        case PanelLayout::NodeKind::Button: return node.button.has_value();
        case PanelLayout::NodeKind::CanvasGroup: return node.group.has_value();
    }
    return false;
}

// Every node a toggle names exists, and its group carries a toggleGroup.
void CheckWidgets(const PanelLayout& layout, const PanelLayout::Node& node) {
    if (const auto& toggle = node.widgets.toggle) {
        // Searches the whole layout, since a toggle may name nodes that come later in the file.
        // The group test looks at whether toggleGroup is set, so a group with scaleDiff false
        // passes.
        const PanelLayout::Node* group = layout.FindNode(toggle->group);
        if (!group || !group->widgets.toggleGroup)
            throw ContentError(layout.File(), "node \"" + node.name + "\": its toggle's group \"" + toggle->group +
                                                  "\" is no node with a toggleGroup");
        for (const std::string& shown : toggle->shows)
            if (!layout.FindNode(shown))
                throw ContentError(layout.File(), "node \"" + node.name + "\": its toggle shows \"" + shown + "\", which is no node");
    }
    for (const PanelLayout::Node& child : node.children) CheckWidgets(layout, child);
}

// Adds the widgets once the whole tree is built, since toggles reach other nodes. A tweener
// is set up while its object is inactive: enabling it plays it.
void AddWidgets(const PanelLayout::Node& data, const PanelNodes& nodes, std::vector<std::pair<UIToggle*, std::string>>& toggles) {
    const LayoutWidgets& w = data.widgets;
    // Works with the objects BuildNode registered, so it must not run before the whole tree has
    // been built.
    rt::GameObject& o = nodes.Node(data.name);
    if (w.tweener) {
        // The node's own flag is put back afterwards, so a node the layout marks inactive stays
        // inactive.
        const bool wasActive = o.activeSelf();
        o.setActive(false);
        auto& tweener = o.addComponent<UITweener>();
        tweener.Root = o.getComponent<rt::CanvasGroup>();
        tweener.Anims = w.tweener->steps;
        tweener.AutoPlay = w.tweener->autoPlay;
        tweener.HideInFinish = w.tweener->hideInFinish;
        // The tweener's origin is the position from the layout, with the copy's offset already in
        // it.
        tweener.originPos = glm::vec3(data.position, 0.0f);
        o.setActive(wasActive);
    }
    if (w.typeWriter) {
        UILabel* label = o.getComponent<UILabel>();
        // BuildNode gives a label node only the plain rt::Label, so the UILabel that the
        // type-writer works on is added here and pointed at it.
        if (!label) {
            label = &o.addComponent<UILabel>();
            label->plainText = o.getComponent<rt::Label>();
        }
        auto& writer = o.addComponent<UITypeWriter>();
        writer.Label = label;
        writer.Init(data.label->text, w.typeWriter->duration);
        writer.AutoStart = w.typeWriter->autoStart;
    }
    // The condition asks whether the node is a group; the value assigned is its scaleDiff, which
    // may be false.
    if (w.toggleGroup) o.addComponent<UIToggleGroup>().ScaleDiff = *w.toggleGroup;
    if (w.toggle) {
        auto& toggle = o.addComponent<UIToggle>();
        // Node finds each name because CheckWidgets has already refused a layout whose toggle
        // shows an unknown node.
        for (const std::string& shown : w.toggle->shows) toggle.toggleObj.emplace_back(&nodes.Node(shown));
        // A toggle on a node without a button gets no press handler. The handler refers to the
        // toggle component directly, which relies on both being on the same object.
        if (auto* button = o.getComponent<rt::Button>()) button->addClickHandler([&toggle] { toggle.Select(); });
        // The group is only noted by name, because its node may come later in the walk and not
        // have its UIToggleGroup yet. Build connects them afterwards.
        toggles.emplace_back(&toggle, w.toggle->group);
    }
    for (const PanelLayout::Node& child : data.children) AddWidgets(child, nodes, toggles);
}

// The words match the layout's member names, so a message tells the writer of the file which
// member to add.
std::string_view KindName(PanelLayout::NodeKind kind) {
    switch (kind) {
        case PanelLayout::NodeKind::Any: return "node";
        case PanelLayout::NodeKind::Canvas: return "canvas";
        case PanelLayout::NodeKind::Image: return "image";
        case PanelLayout::NodeKind::Label: return "label";
        case PanelLayout::NodeKind::Button: return "button";
        case PanelLayout::NodeKind::CanvasGroup: return "canvasGroup";
    }
    return "node";
}

// Creates the object for one node, then its children beneath it. Components are added only for the
// primitives the node has, which is why later steps can ask for them with getComponent.
void BuildNode(rt::Runtime& runtime, const PanelLayout::Node& data, rt::GameObject& parent, PanelNodes& nodes) {
    rt::GameObject& o = runtime.createObject(data.name, &parent);
    o.layer = rt::kUILayer;
    // Even a node without primitives gets a rectangle, so it can serve as a placed container for
    // its children.
    auto& rect = o.addComponent<rt::RectTransform>();
    rect.anchorMin = data.anchorMin;
    rect.anchorMax = data.anchorMax;
    rect.pivot = data.pivot;
    rect.size = data.size;
    rect.setAnchoredPosition(data.position);
    if (data.canvas) o.addComponent<rt::Canvas>();
    if (data.group) {
        auto& group = o.addComponent<rt::CanvasGroup>();
        group.alpha = data.group->alpha;
        group.interactable = data.group->interactable;
        group.blocksRaycasts = data.group->blocksRaycasts;
    }
    if (data.image) {
        auto& image = o.addComponent<rt::Image>();
        // Only the name is handed over; ReadImage has already checked the picture behind it.
        image.sprite.picture = data.image->sprite;
        image.color = data.image->color;
        image.type = data.image->type;
        image.borders = data.image->borders;
        image.fillAmount = data.image->fillAmount;
        image.raycastTarget = data.image->raycastTarget;
    }
    if (data.label) {
        auto& label = o.addComponent<rt::Label>();
        label.setText(data.label->text);
        label.fontSize = data.label->fontSize;
        label.color = data.label->color;
        label.hAlign = data.label->hAlign;
        label.vAlign = data.label->vAlign;
        label.wrap = data.label->wrap;
        label.outlineColor = data.label->outlineColor;
        label.outlineWidth = data.label->outlineWidth;
        label.shadowColor = data.label->shadowColor;
    }
    if (data.button) o.addComponent<rt::Button>().interactable = *data.button;
    nodes.Add(data.name, o);
    for (const PanelLayout::Node& child : data.children) BuildNode(runtime, child, o, nodes);
    // Switched off last, when the node's components and children are in place. AddWidgets later
    // reads this flag and keeps it.
    if (!data.active) o.setActive(false);
}

}  // namespace

// Reads, checks and returns the layout for ui/<name>.json. The layout is filled while it is still
// modifiable and handed out as const, so that it can be shared by the panels built from it.
std::shared_ptr<const PanelLayout> PanelLayout::Load(const std::filesystem::path& dataDir, std::string_view name) {
    auto layout = std::make_shared<PanelLayout>();
    layout->file_ = "ui/" + std::string(name) + ".json";
    const nlohmann::json json = content_detail::ReadJsonFile(dataDir, layout->file_);
    const JsonNode top(json, layout->file_);
    top.ExpectOnly({"panel", "root"});
    // New for each file, so two panels may use the same node names.
    Reading reading{dataDir, {}, {}};
    const JsonNode root = top.At("root");
    // A layout holds exactly one root. ReadNode accepts the member without acting on it, so
    // without this check a repeat on the root would be silently ignored.
    if (auto repeat = root.Find("repeat")) repeat->Fail("the root node cannot repeat");
    // An empty copy: no placeholders, no offset and no replacement position.
    layout->root_ = ReadNode(root, reading, {});
    layout->settings_ = ReadSettings(top.At("panel"));
    // These settings may name a node at any depth, so they can be checked only now that the tree
    // is complete. rootGraphic is optional and is checked only when given.
    layout->Require({{layout->settings_.root, NodeKind::Canvas}});
    if (!layout->settings_.rootGraphic.empty()) layout->Require({{layout->settings_.rootGraphic, NodeKind::CanvasGroup}});
    CheckWidgets(*layout, layout->root_);
    return layout;
}

const PanelLayout::Node* PanelLayout::FindNode(std::string_view name) const { return FindIn(root_, name); }

// Throws at the first need that is not met. Load uses it for the settings, and PanelInstance::Add
// for the nodes a panel class binds, so a lack shows up before the panel is ever built.
void PanelLayout::Require(const std::vector<Need>& needs) const {
    for (const Need& need : needs) {
        const Node* node = FindNode(need.node);
        if (!node) throw ContentError(file_, "missing node \"" + std::string(need.node) + "\"");
        if (!Carries(*node, need.kind))
            throw ContentError(file_, "node \"" + std::string(need.node) + "\" has no " + std::string(KindName(need.kind)));
    }
}

// Leaves the layout unchanged, so each call makes a separate set of objects under the given
// parent.
PanelNodes PanelLayout::Build(rt::Runtime& runtime, rt::GameObject& parent) const {
    PanelNodes nodes(file_, settings_.root, settings_.rootGraphic);
    BuildNode(runtime, root_, parent, nodes);
    std::vector<std::pair<UIToggle*, std::string>> toggles;
    AddWidgets(root_, nodes, toggles);
    // Each group lists its toggles in layout order.
    for (const auto& [toggle, groupName] : toggles) {
        // CheckWidgets has made sure that the group exists, and AddWidgets has given it the
        // component by now. The link is made in both directions: the toggle knows its group and
        // the group lists the toggle.
        auto& group = nodes.Get<UIToggleGroup>(groupName);
        toggle->group = &group;
        group.listToggle.emplace_back(toggle);
    }
    return nodes;
}

// PanelInstance::Add calls this after its prepare step and before Bind, so the layout's values
// overwrite what prepare may have put into these fields, and Bind already sees them. root and
// rootGraphic are not copied here; they reach the panel through PanelNodes.
void PanelLayout::Apply(UIPanel& panel) const {
    panel.unscaleTime = settings_.unscaleTime;
    panel.animIn = settings_.animIn;
    panel.animInTime = settings_.animInTime;
    panel.delayAnimIn = settings_.delayAnimIn;
    panel.animOut = settings_.animOut;
    panel.animOutTime = settings_.animOutTime;
    panel.typeOpenSound = settings_.openSound;
}

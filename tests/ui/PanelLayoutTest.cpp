/*
 * Checks that a panel described in JSON becomes the right tree of UI objects, and that faulty
 * descriptions are reported in a form a person can act on. Load parses and validates a layout,
 * Require compares it with a list of needed nodes, and Build creates the objects under a parent
 * and returns a lookup by node name. The error tests write a bad layout into a temporary folder,
 * load it and compare the text of the ContentError with the expected start. Errors begin with the
 * layout's path relative to the content folder.
 */
#include "ui/PanelLayout.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"
#include "ui/GuiFixture.hpp"

namespace {

using NodeKind = PanelLayout::NodeKind;

TEST(PanelLayout, BuildsTheNamedNodeTreeFromTheLayout) {
    rt::Runtime runtime{7};
    // The short name passed here becomes the path "ui/test_panel.json", which is also the prefix
    // the error messages below carry.
    const auto layout = PanelLayout::Load(TestLayoutsDir(), "test_panel");
    EXPECT_EQ(layout->File(), "ui/test_panel.json");
    EXPECT_EQ(layout->PanelSettings().root, "Window");
    rt::GameObject& parent = runtime.createObject("Layer");
    const PanelNodes nodes = layout->Build(runtime, parent);

    rt::GameObject& top = nodes.Node("TestPanel");
    EXPECT_EQ(top.parent(), &parent);
    EXPECT_EQ(top.layer, rt::kUILayer);
    // Anchors from 0 to 1 on both axes stretch the top node over its whole parent.
    const auto& topRect = nodes.Get<rt::RectTransform>("TestPanel");
    EXPECT_EQ(topRect.anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(topRect.anchorMax, glm::vec2(1.0f));
    // The alpha is written as 128/255 because the comparison is exact; a rounded 0.5 would not
    // match.
    EXPECT_EQ(nodes.Get<rt::Image>("TestPanel").color, glm::vec4(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));

    EXPECT_EQ(nodes.Node("Window").parent(), &top);
    // The results are dropped on purpose. Get throws a ContentError when the node or the component
    // is absent, so the call itself is the check.
    nodes.Get<rt::Canvas>("Window");
    nodes.Get<rt::CanvasGroup>("Window");
    const auto& window = nodes.Get<rt::Image>("Window");
    EXPECT_EQ(window.type, rt::Image::Type::Sliced);
    EXPECT_EQ(window.borders, glm::vec4(24.0f));

    const auto& title = nodes.Get<rt::Label>("Title");
    EXPECT_EQ(title.text(), "HELLO");
    EXPECT_FLOAT_EQ(title.fontSize, 60.0f);
    EXPECT_EQ(nodes.Get<rt::RectTransform>("Title").anchoredPosition(), glm::vec2(0.0f, 200.0f));

    const auto& close = nodes.Get<rt::RectTransform>("CloseButton");
    EXPECT_EQ(close.anchorMin, glm::vec2(1.0f));
    EXPECT_EQ(close.pivot, glm::vec2(1.0f));
    EXPECT_EQ(close.size, glm::vec2(80.0f));
    EXPECT_TRUE(nodes.Get<rt::Button>("CloseButton").interactable);

    EXPECT_FALSE(nodes.Node("Hint").activeSelf());
}

TEST(PanelLayout, AskingForWhatTheLayoutLacksNamesTheLayoutAndTheNode) {
    rt::Runtime runtime{7};
    const auto layout = PanelLayout::Load(TestLayoutsDir(), "test_panel");
    struct Case {
        std::vector<PanelLayout::Need> needs;
        std::string message;
    };
    // The first case lists a need that is met before one that is not, so the message must come
    // from the second entry. The other two name nodes that exist but lack the requested component,
    // which is worded differently from a missing node.
    const Case cases[] = {
        {{{"CloseButton", NodeKind::Button}, {"PlayButton", NodeKind::Button}},
         "ui/test_panel.json: missing node \"PlayButton\""},
        {{{"Title", NodeKind::Button}}, "ui/test_panel.json: node \"Title\" has no button"},
        {{{"CloseButton", NodeKind::Label}}, "ui/test_panel.json: node \"CloseButton\" has no label"},
    };
    for (const Case& c : cases) {
        try {
            layout->Require(c.needs);
            // Reached only if Require accepted the needs; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Any asks just for the node to exist, whatever components it carries.
    EXPECT_NO_THROW(
        layout->Require({{"Title", NodeKind::Label}, {"Window", NodeKind::Canvas}, {"Hint", NodeKind::Any}}));

    // The built nodes refuse the same requests with the same exception type, so a caller that
    // skipped Require still gets a ContentError instead of a null component.
    const PanelNodes nodes = layout->Build(runtime, runtime.createObject("Layer"));
    EXPECT_THROW(nodes.Node("PlayButton"), ContentError);
    EXPECT_THROW(nodes.Get<rt::Button>("Title"), ContentError);
}

class PanelLayoutErrors : public ::testing::Test {
protected:
    // Returns the error text of loading the given JSON. A layout that loads yields "(loaded)",
    // which matches none of the expected prefixes and therefore fails the calling test.
    std::string LoadError(const std::string& text) {
        std::filesystem::create_directories(dir / "ui");
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before Load opens it.
        std::ofstream(dir / "ui" / "bad.json") << text;
        try {
            PanelLayout::Load(dir, "bad");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(loaded)";
    }
    // googletest builds a new fixture for each test, so each one gets its own call to
    // MakeTempFolder, and the destructor deletes the folder again.
    std::filesystem::path dir = MakeTempFolder("panel_layout");
    ~PanelLayoutErrors() override { std::filesystem::remove_all(dir); }
};

TEST_F(PanelLayoutErrors, BadLayoutsFailWithOneLineNamingFileFieldAndProblem) {
    // A valid panel section with its trailing comma. Putting it between "{" and a root section
    // gives a complete document whose one fault lies in the root.
    const std::string panel = R"("panel": {"root": "R"}, )";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // start of the message
    };
    // The cases run from syntax through missing fields and bad values to references between
    // sections. The last kind matters most: "rootGraphic" naming a node without a canvasGroup is
    // rejected while loading, before anything is built.
    const Case cases[] = {
        {"not JSON", "{", "ui/bad.json: line 1"},
        {"no root", R"({"panel": {"root": "R"}})", "ui/bad.json: root: missing required field"},
        {"no panel", R"({"root": {"name": "R", "canvas": true}})", "ui/bad.json: panel: missing required field"},
        {"unnamed node", "{" + panel + R"("root": {"canvas": true})" + "}", "ui/bad.json: root.name: missing required field"},
        {"twice the same name", "{" + panel + R"("root": {"name": "R", "canvas": true, "children": [{"name": "R"}]})" + "}",
         "ui/bad.json: root.children[0].name: another node already has the name \"R\""},
        {"unknown field", "{" + panel + R"("root": {"name": "R", "canvas": true, "colour": "#fff"})" + "}",
         "ui/bad.json: root"},
        {"anchor out of range", "{" + panel + R"("root": {"name": "R", "canvas": true, "anchor": [0.5, 2]})" + "}",
         "ui/bad.json: root.anchor: must lie between 0 and 1"},
        {"bad colour", "{" + panel + R"("root": {"name": "R", "canvas": true, "image": {"color": "red"}})" + "}",
         "ui/bad.json: root.image.color"},
        {"unknown entrance", R"({"panel": {"root": "R", "animIn": "SPIN"}, "root": {"name": "R", "canvas": true}})",
         "ui/bad.json: panel.animIn: unknown entrance \"SPIN\""},
        {"root without canvas", "{" + panel + R"("root": {"name": "R"})" + "}",
         "ui/bad.json: node \"R\" has no canvas"},
        {"fading node without group",
         R"({"panel": {"root": "R", "rootGraphic": "R"}, "root": {"name": "R", "canvas": true}})",
         "ui/bad.json: node \"R\" has no canvasGroup"},
        {"image and label on one node",
         "{" + panel + R"("root": {"name": "R", "canvas": true, "image": {}, "label": {}})" + "}",
         "ui/bad.json: root: a node has an image or a label"},
    };
    for (const Case& c : cases) {
        const std::string message = LoadError(c.text);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected text.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
    }
}

TEST_F(PanelLayoutErrors, AMissingLayoutNamesItsFile) {
    // This call also creates the "ui" folder, so the load below fails for the absent file and not
    // for an absent folder.
    EXPECT_EQ(LoadError("{}").rfind("ui/bad.json", 0), 0u);
    try {
        PanelLayout::Load(dir, "absent");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("ui/absent.json: cannot open the file", 0), 0u) << e.what();
    }
}

}  // namespace

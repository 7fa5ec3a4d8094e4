/*
 * Checks the widgets that a layout attaches to its nodes: tweeners, type-writers and toggles with
 * their groups. A test writes a layout, loads it, builds it under a new layer object and steps the
 * runtime, then reads transforms, texts or active states through the returned PanelNodes. One
 * frame runs after Build before anything is checked or clicked. The malformed layouts fail while
 * loading, so they are never built.
 */
#include "ui/LayoutWidgets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UIToggleGroup.hpp"

namespace {

constexpr float kWidgetFrame = 1.0f / 60.0f;

// A layout whose root holds `children`, read from a temporary data folder.
class LayoutWidgetsTest : public ::testing::Test {
protected:
    // A ContentError goes straight to the caller: it fails a test that expects a good layout, and
    // LoadError turns it into text.
    std::shared_ptr<const PanelLayout> Load(const std::string& children) {
        std::filesystem::create_directories(dir_ / "ui");
        std::ofstream(dir_ / "ui" / "w.json")
            << R"({"panel": {"root": "R"}, "root": {"name": "R", "canvas": true, "children": [)" << children << "]}}";
        return PanelLayout::Load(dir_, "w");
    }
    std::string LoadError(const std::string& children) {
        try {
            Load(children);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    void RunFor(float seconds) {
        // The small margin absorbs rounding in the sum: sixty frames may add up to just under 1 s,
        // and without it a 61st frame would run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kWidgetFrame) runtime_.step(kWidgetFrame);
    }
    ~LayoutWidgetsTest() override { std::filesystem::remove_all(dir_); }

    rt::Runtime runtime_{3};

private:
    std::filesystem::path dir_ = MakeTempFolder("layout_widgets");
};

TEST_F(LayoutWidgetsTest, ATweenerPlaysItsStepsOnTheNodeWhenItIsShown) {
    // MOVE_DOWN counts downwards, so from -100 starts the title at 90 + 100 = 190, and to 0 ends
    // it at the layout's own 90.
    const auto layout = Load(R"({"name": "Title", "position": [0, 90], "canvasGroup": {},
        "tweener": {"autoPlay": true, "steps": [{"anim": "SCALE", "duration": 0.5, "from": 0.2, "to": 1},
                                               {"anim": "MOVE_DOWN", "delay": 0.25, "duration": 0.25, "from": -100, "to": 0}]}})");
    const PanelNodes nodes = layout->Build(runtime_, runtime_.createObject("Layer"));
    rt::GameObject& title = nodes.Node("Title");
    // One frame is enough to put both steps at their start values. The scale may have grown a
    // little from 0.2, hence the bound of 0.3, while y is still exactly at its start because that
    // step has a delay.
    runtime_.step(kWidgetFrame);
    EXPECT_LT(title.transform().localScale().x, 0.3f) << "starts small";
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, 190.0f) << "starts 100 above its place";
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(title.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, 90.0f) << "ends where the layout puts it";
    // No step fades, so the group must still be fully opaque at the end.
    EXPECT_FLOAT_EQ(nodes.Get<rt::CanvasGroup>("Title").alpha, 1.0f);
}

TEST_F(LayoutWidgetsTest, ATypeWriterRevealsItsLabelWordByWord) {
    const auto layout = Load(R"({"name": "Hint", "typeWriter": {"duration": 1.5}, "label": {"key": "defeat_hint"}})");
    const PanelNodes nodes = layout->Build(runtime_, runtime_.createObject("Layer"));
    // A reference to the live label, so each check below reads the text as it is at that moment.
    const rt::Label& label = nodes.Get<rt::Label>("Hint");
    runtime_.step(kWidgetFrame);
    // While words are still being revealed the text has a leading space; the finished text has
    // none.
    EXPECT_EQ(label.text(), " Try");
    RunFor(0.2f);
    EXPECT_EQ(label.text(), " Try again");
    // Brings the total to about 1.72 s, past the duration of 1.5 s, so the whole text must be
    // there.
    RunFor(1.5f);
    EXPECT_EQ(label.text(), "Try again or skip this level.");
}

TEST_F(LayoutWidgetsTest, PressingAToggleTurnsItOnAndTheOthersOfItsGroupOff) {
    // The toggles name pages that come later in the file, and "Page{i}" is filled in per copy, so
    // Tab1 shows Page1.
    const auto layout = Load(R"({"name": "Tabs", "toggleGroup": {"scaleDiff": true}},
        {"name": "Tab{i}", "repeat": {"count": 3}, "image": {}, "button": {}, "toggle": {"group": "Tabs", "shows": ["Page{i}"]}},
        {"name": "Page{i}", "repeat": {"count": 3}})");
    const PanelNodes nodes = layout->Build(runtime_, runtime_.createObject("Layer"));
    // The group node lists no toggles itself; the three copies join it through their "group"
    // field.
    EXPECT_EQ(nodes.Get<UIToggleGroup>("Tabs").listToggle.size(), 3u);
    runtime_.step(kWidgetFrame);
    nodes.Get<rt::Button>("Tab1").click();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Only the pressed tab's page is active. With scaleDiff the tab that is on has scale 1 and
        // the others 0.8.
        EXPECT_EQ(nodes.Node("Page" + n).activeSelf(), i == 1) << n;
        EXPECT_FLOAT_EQ(nodes.Node("Tab" + n).transform().localScale().x, i == 1 ? 1.0f : 0.8f) << n;
    }
}

TEST_F(LayoutWidgetsTest, BadWidgetsNameTheFileAndTheNode) {
    struct Case {
        const char* what;
        std::string children;
        std::string message;  // start of the message
    };
    // Some messages are cut short on purpose, such as the one for a zero duration, which ends
    // after the field's path. The last two name the node without a path, as they concern links
    // between nodes.
    const Case cases[] = {
        {"a tweener without a canvas group", R"({"name": "A", "tweener": {"steps": [{"anim": "FADE", "duration": 1, "from": 0, "to": 1}]}})",
         "ui/w.json: root.children[0].tweener: a tweener plays on the node's canvasGroup, which it lacks"},
        {"a tweener without steps", R"({"name": "A", "canvasGroup": {}, "tweener": {"steps": []}})",
         "ui/w.json: root.children[0].tweener.steps: a tweener needs at least one step"},
        {"an unknown step", R"({"name": "A", "canvasGroup": {}, "tweener": {"steps": [{"anim": "SPIN", "duration": 1, "from": 0, "to": 1}]}})",
         "ui/w.json: root.children[0].tweener.steps[0].anim: unknown step \"SPIN\""},
        {"a step of no time", R"({"name": "A", "canvasGroup": {}, "tweener": {"steps": [{"anim": "FADE", "duration": 0, "from": 0, "to": 1}]}})",
         "ui/w.json: root.children[0].tweener.steps[0].duration: "},
        {"a type-writer without a label", R"({"name": "A", "typeWriter": {"duration": 1}})",
         "ui/w.json: root.children[0].typeWriter: a type-writer reveals the node's label, which it lacks"},
        {"a toggle of no group", R"({"name": "A", "toggle": {"group": "G"}})",
         "ui/w.json: node \"A\": its toggle's group \"G\" is no node with a toggleGroup"},
        {"a toggle showing no node", R"({"name": "G", "toggleGroup": {}}, {"name": "A", "toggle": {"group": "G", "shows": ["B"]}})",
         "ui/w.json: node \"A\": its toggle shows \"B\", which is no node"},
    };
    for (const Case& c : cases) {
        const std::string message = LoadError(c.children);
        // Searching backwards from position 0 can match only at the very start, so 0 means that
        // the message begins with the expected text. A layout that loads without error gives an
        // empty message and fails too.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
}

}  // namespace

/*
 * Checks how repeat blocks expand into named, placed nodes, and the exact error for each malformed
 * one. Each case writes a small JSON layout to a temporary folder, loads it, and compares the
 * flattened node tree or the text of the ContentError. An empty string stands for a load without
 * error, so good and bad cases share the same helper. Nothing is built in a runtime; the tests
 * look at the parsed tree alone.
 */
#include "ui/LayoutRepeat.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "core/content/ContentError.hpp"
#include "ui/PanelLayout.hpp"

namespace {

// Loads a layout whose root's children are `children` (JSON); collects every node below the
// root as "name@x,y" (its position) or the error's message.
class LayoutRepeat : public ::testing::Test {
protected:
    // Both lists are optional and are appended to, not cleared, so pass a fresh one for each load.
    // They are filled only after a successful load; on an error they stay as they were.
    std::string Load(const std::string& children, std::vector<std::string>* nodes = nullptr,
                     std::vector<std::string>* texts = nullptr) {
        std::filesystem::create_directories(dir_ / "ui");
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before Load opens it.
        std::ofstream(dir_ / "ui" / "rep.json")
            << R"({"panel": {"root": "R"}, "root": {"name": "R", "canvas": true, "children": [)" << children << "]}}";
        try {
            const auto layout = PanelLayout::Load(dir_, "rep");
            // A std::function, because the lambda has to call itself by name. A parent is listed
            // before its children, and the root itself is left out.
            std::function<void(const PanelLayout::Node&)> walk = [&](const PanelLayout::Node& node) {
                for (const PanelLayout::Node& child : node.children) {
                    // The position is relative to the parent and is cut to whole numbers, so cases
                    // should use whole coordinates.
                    if (nodes)
                        nodes->push_back(child.name + "@" + std::to_string(static_cast<int>(child.position.x)) + "," +
                                         std::to_string(static_cast<int>(child.position.y)));
                    // For a label given by key this is the looked-up string, not the key. A node
                    // with both a label and an image adds the label's text first.
                    if (texts && child.label) texts->push_back(child.label->text);
                    if (texts && child.image) texts->push_back(child.image->sprite);
                    walk(child);
                }
            };
            walk(layout->RootNode());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Takes the whole root node as JSON, for cases where the fault lies in the root, which Load
    // writes itself.
    std::string LoadRoot(const std::string& root) {
        std::filesystem::create_directories(dir_ / "ui");
        std::ofstream(dir_ / "ui" / "rep.json") << R"({"panel": {"root": "R"}, "root": )" << root << "}";
        try {
            // The layout is dropped; only the error matters here.
            PanelLayout::Load(dir_, "rep");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Runs after each test, even one whose expectations failed, since every test gets its own
    // fixture object.
    ~LayoutRepeat() override { std::filesystem::remove_all(dir_); }

private:
    std::filesystem::path dir_ = MakeTempFolder("layout_repeat");
};

TEST_F(LayoutRepeat, CopiesTakeTheirNamesAndPlacesFromTheRepeat) {
    // The expected nodes are in walking order: each copy is followed by its own children before
    // the next copy comes.
    struct Case {
        const char* what;
        std::string children;
        std::vector<std::string> nodes;
    };
    // In the grid, index 3 with 2 columns is column 1, row 1: x = -50 + 100 = 50 and y = 25 - 50 =
    // -25. The index starts at 0 unless "from" says otherwise, and is called i unless "index"
    // names it. In the nested case the inner step moves Cell1 to 1,0, yet its icon stays at 0,0
    // because positions are relative to the parent.
    const Case cases[] = {
        {"a count, names from the index",
         R"({"name": "Cell{i}", "repeat": {"count": 3}, "position": [5, 6]})",
         {"Cell0@5,6", "Cell1@5,6", "Cell2@5,6"}},
        {"a step per copy",
         R"({"name": "Dot{i}", "repeat": {"count": 3, "step": [10, -2]}, "position": [100, 0]})",
         {"Dot0@100,0", "Dot1@110,-2", "Dot2@120,-4"}},
        {"a grid: x per column, y per row",
         R"({"name": "C{i}", "repeat": {"count": 5, "columns": 2, "step": [100, -50]}, "position": [-50, 25]})",
         {"C0@-50,25", "C1@50,25", "C2@-50,-25", "C3@50,-25", "C4@-50,-75"}},
        {"positions from a list",
         R"({"name": "P{n}", "repeat": {"index": "n", "positions": [[1, 2], [3, 4]], "count": 2}})",
         {"P0@1,2", "P1@3,4"}},
        {"numbers from 1",
         R"({"name": "Star{n}", "repeat": {"index": "n", "from": 1, "count": 2}})",
         {"Star1@0,0", "Star2@0,0"}},
        {"a list of values, the index and the copy's own placeholders",
         R"({"name": "Tab{side}{i}", "repeat": {"each": [{"side": "Left"}, {"side": "Right"}]}})",
         {"TabLeft0@0,0", "TabRight1@0,0"}},
        {"a repeat inside a repeat sees the outer index, children take the placeholders",
         R"({"name": "Tab{tab}", "repeat": {"index": "tab", "count": 2}, "children": [
              {"name": "Tab{tab}Cell{i}", "repeat": {"count": 2, "step": [1, 0]}, "children": [
                  {"name": "Tab{tab}Cell{i}Icon"}]}]})",
         {"Tab0@0,0", "Tab0Cell0@0,0", "Tab0Cell0Icon@0,0", "Tab0Cell1@1,0", "Tab0Cell1Icon@0,0", "Tab1@0,0",
          "Tab1Cell0@0,0", "Tab1Cell0Icon@0,0", "Tab1Cell1@1,0", "Tab1Cell1Icon@0,0"}},
        {"neighbours of a repeated node stay as written",
         R"({"name": "Before"}, {"name": "X{i}", "repeat": {"count": 2}}, {"name": "After"})",
         {"Before@0,0", "X0@0,0", "X1@0,0", "After@0,0"}},
    };
    for (const Case& c : cases) {
        // A new list for each case, as Load only appends.
        std::vector<std::string> nodes;
        EXPECT_EQ(Load(c.children, &nodes), "") << c.what;
        EXPECT_EQ(nodes, c.nodes) << c.what;
    }
}

// Colours are not collected: that the load succeeds shows that "{c}" was filled in before the
// colour was parsed, since the bare placeholder is no colour.
TEST_F(LayoutRepeat, TextsPicturesColoursAndKeysTakeThePlaceholders) {
    std::vector<std::string> texts;
    // The values 7 and 8 are JSON numbers that end up as text inside "{n}/{i}".
    EXPECT_EQ(Load(R"({"name": "L{i}", "repeat": {"each": [{"n": 7, "c": "#FF0000"}, {"n": 8, "c": "#00FF00"}]},
                       "label": {"text": "{n}/{i}", "color": "{c}"}},
                      {"name": "T{i}", "repeat": {"count": 2}, "label": {"key": "shop_tab_{i}"}},
                      {"name": "I{i}", "repeat": {"count": 1}, "image": {"sprite": "@shape{i}"}})",
                   nullptr, &texts),
              "");
    // In walking order: two labels with value and index, then the strings found under shop_tab_0
    // and shop_tab_1, then the sprite name of the single copy.
    EXPECT_EQ(texts, (std::vector<std::string>{"7/0", "8/1", "COMMON", "RARE", "@shape0"}));
}

// The path in a message points at the node as written in the file, while the quoted name may be
// that of a copy. With count 4, the missing key shop_tab_3 is reported for node "A3" but still at
// root.children[0].
TEST_F(LayoutRepeat, BadRepeatsNameTheFileTheFieldAndTheNode) {
    struct Case {
        const char* what;
        std::string children;
        std::string message;  // the whole message
    };
    // The two count cases sit just outside the allowed range of 1 to 256. The case of the hidden
    // index names no index in either repeat, so both would be i. A wrong colour is quoted as
    // filled in, "red", and not as "{c}".
    const Case cases[] = {
        {"no count", R"({"name": "A{i}", "repeat": {}})",
         R"(ui/rep.json: root.children[0].repeat: repeat of node "A{i}": give count or each)"},
        {"count zero", R"({"name": "A{i}", "repeat": {"count": 0}})",
         R"(ui/rep.json: root.children[0].repeat.count: repeat of node "A{i}": count must lie between 1 and 256)"},
        {"count too large", R"({"name": "A{i}", "repeat": {"count": 257}})",
         R"(ui/rep.json: root.children[0].repeat.count: repeat of node "A{i}": count must lie between 1 and 256)"},
        {"count and each disagree", R"({"name": "A{i}", "repeat": {"count": 3, "each": [{}, {}]}})",
         R"(ui/rep.json: root.children[0].repeat.count: repeat of node "A{i}": count is 3 but each has 2 entries)"},
        {"too few positions", R"({"name": "A{i}", "repeat": {"count": 3, "positions": [[0, 0]]}})",
         R"(ui/rep.json: root.children[0].repeat.positions: repeat of node "A{i}": positions has 1 entries for 3 copies)"},
        {"step and positions", R"({"name": "A{i}", "repeat": {"count": 1, "step": [1, 1], "positions": [[0, 0]]}})",
         R"(ui/rep.json: root.children[0].repeat.positions: repeat of node "A{i}": give either step or positions)"},
        {"columns without a step", R"({"name": "A{i}", "repeat": {"count": 2, "columns": 2}})",
         R"(ui/rep.json: root.children[0].repeat.columns: repeat of node "A{i}": columns need a step)"},
        {"unknown field", R"({"name": "A{i}", "repeat": {"count": 2, "rows": 2}})",
         R"(ui/rep.json: root.children[0].repeat.rows: unknown field (expected one of count, index, from, each, step, columns, positions))"},
        {"the copies share a name", R"({"name": "A", "repeat": {"count": 2}})",
         R"(ui/rep.json: root.children[0].name: another node already has the name "A" (the copies of a repeated node need a placeholder in their name, such as {i}))"},
        {"an unknown placeholder", R"({"name": "A{j}", "repeat": {"count": 2}})",
         R"(ui/rep.json: root.children[0].name: node "A{j}": unknown placeholder {j} (placeholders here: i))"},
        {"a placeholder outside any repeat", R"({"name": "A{i}"})",
         R"(ui/rep.json: root.children[0].name: node "A{i}": unknown placeholder {i} (placeholders here: none))"},
        {"a broken brace", R"({"name": "A{i", "repeat": {"count": 2}})",
         R"(ui/rep.json: root.children[0].name: node "A{i": "{" must open a placeholder such as {name} (lower-case letters, digits and _), not "{i" (placeholders here: i))"},
        {"an inner index hides an outer one",
         R"({"name": "A{i}", "repeat": {"count": 2}, "children": [{"name": "B{i}", "repeat": {"count": 2}}]})",
         R"(ui/rep.json: root.children[0].children[0].repeat: repeat of node "B{i}": placeholder {i} is already given (by this repeat's index or an outer repeat))"},
        {"a value that is neither text nor whole number", R"({"name": "A{i}", "repeat": {"each": [{"v": [1]}]}})",
         R"(ui/rep.json: root.children[0].repeat.each[0].v: repeat of node "A{i}": a placeholder value is a text or a whole number)"},
        {"a colour that is no colour once filled",
         R"({"name": "A{i}", "repeat": {"each": [{"c": "red"}]}, "image": {"color": "{c}"}})",
         R"(ui/rep.json: root.children[0].image.color: "red" is not a colour (expected "#RRGGBB" or "#RRGGBBAA"))"},
        {"an unknown string key outside a repeat", R"({"name": "A", "label": {"key": "nope"}})",
         R"(ui/rep.json: root.children[0].label.key: node "A": unknown string key "nope" (not in strings/en.json))"},
        {"a key and a text", R"({"name": "A", "label": {"key": "play", "text": "1"}})",
         R"(ui/rep.json: root.children[0].label.key: give either key or text)"},
        {"an unknown string key", R"({"name": "A{i}", "repeat": {"count": 4}, "label": {"key": "shop_tab_{i}"}})",
         R"(ui/rep.json: root.children[0].label.key: node "A3": unknown string key "shop_tab_3" (not in strings/en.json))"},
    };
    // Compared in full, so a change of wording in the loader has to be made here too. EXPECT lets
    // the remaining cases run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(Load(c.children), c.message) << c.what;
}

// The name has its placeholder and the count is in range, so the place of the repeat is all that
// can be refused.
TEST_F(LayoutRepeat, TheRootCannotRepeat) {
    EXPECT_EQ(LoadRoot(R"({"name": "R{i}", "canvas": true, "repeat": {"count": 2}})"),
              "ui/rep.json: root.repeat: the root node cannot repeat");
}

}  // namespace

/*
 * Builds the table of backdrops, keyed by name, from a list of entries that each hold a board, an
 * optional figure and optional props. A small reader per part checks its keys and values, and the
 * figure's appearance goes through the shared ReadLook. An error in one part throws and abandons
 * the whole table, so callers get all backdrops or none.
 */
#include "core/content/detail/BackdropReader.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "core/content/detail/LookReader.hpp"

namespace content_detail {

namespace {

constexpr std::array<std::pair<std::string_view, PROP_SHAPE>, 3> kPropShapes{{
    {"box", PROP_SHAPE::BOX},
    {"sphere", PROP_SHAPE::SPHERE},
    {"cylinder", PROP_SHAPE::CYLINDER},
}};

// The steepest lean that still shows the board's face to a camera behind the arena.
constexpr float kMaxBoardTilt = 80.0f;

// Only position and size are required; the other members keep the BackdropBoard defaults when left
// out.
BackdropBoard ReadBoard(const JsonNode& node) {
    node.ExpectOnly({"position", "size", "tilt", "frameColor", "frameWidth"});
    BackdropBoard board;
    board.position = node.At("position").Vec3();
    board.size = node.At("size").PositiveVec2();
    if (const auto tilt = node.Find("tilt")) {
        board.tilt = tilt->Number();
        // Both ends are allowed, so 0 and 80 pass. The failure is raised on the tilt node to put
        // that field in the message.
        if (board.tilt < 0.0f || board.tilt > kMaxBoardTilt) tilt->Fail(fmt::format("must be between 0 and {}", kMaxBoardTilt));
    }
    if (const auto colour = node.Find("frameColor")) board.frameColor = colour->Color();
    if (const auto width = node.Find("frameWidth")) {
        board.frameWidth = width->Number();
        // Zero is a legal width, which is why this does not use PositiveNumber.
        if (board.frameWidth < 0.0f) width->Fail("must not be negative");
    }
    return board;
}

BackdropFigure ReadFigure(const JsonNode& node) {
    node.ExpectOnly({"position", "scale", "look"});
    // The values fill the struct by position, so their order must match the member order of
    // BackdropFigure.
    return {node.At("position").Vec3(), node.At("scale").PositiveNumber(), ReadLook(node.At("look"))};
}

BackdropProp ReadProp(const JsonNode& node) {
    node.ExpectOnly({"shape", "position", "size", "color"});
    BackdropProp prop;
    prop.shape = node.At("shape").OneOf("shape", kPropShapes);
    prop.position = node.At("position").Vec3();
    prop.size = node.At("size").PositiveVec3();
    prop.color = node.At("color").Color();
    return prop;
}

}  // namespace

BackdropMap ReadBackdrops(const JsonNode& root) {
    root.ExpectOnly({"backdrops"});
    BackdropMap backdrops;
    for (const JsonNode& node : root.At("backdrops").Elements()) {
        node.ExpectOnly({"name", "board", "figure", "props"});
        const JsonNode nameNode = node.At("name");
        const std::string name = nameNode.Identifier();
        // Checked explicitly because emplace would silently keep the first entry and drop the
        // second.
        if (backdrops.contains(name)) nameNode.Fail(fmt::format("backdrop \"{}\" is defined twice", name));
        BackdropTemplate backdrop;
        backdrop.board = ReadBoard(node.At("board"));
        if (const auto figure = node.Find("figure")) backdrop.figure = ReadFigure(*figure);
        if (const auto props = node.Find("props")) {
            for (const JsonNode& prop : props->Elements()) backdrop.props.push_back(ReadProp(prop));
        }
        // Inserted only once complete; the template is moved from here and a fresh one starts with
        // the next entry.
        backdrops.emplace(name, std::move(backdrop));
    }
    return backdrops;
}

}  // namespace content_detail

/*
 * Reads the sticker table from JSON and checks each field as it is read. LoadStickerTable takes
 * the style first, then the pictures, with TableReader's helpers doing the type and range tests.
 * Each helper receives the field's path as text beside its node, so a message can name the exact
 * place. A failed check ends in fail, which throws, so the caller gets a complete table or none.
 */
#include "StickerTable.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>

#include "ColourText.hpp"

namespace {

using nlohmann::json;

struct TableReader {
    std::string file;

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, field, problem));
    }

    // The result refers into `node`, so the parsed root must outlive it. A node that is not an
    // object is reported as lacking the field, which lets callers pass unchecked list elements.
    const json& member(const json& node, const std::string& name, const std::string& path) const {
        if (!node.is_object() || !node.contains(name)) fail(path, fmt::format("missing \"{}\"", name));
        return node.at(name);
    }

    // The minimum itself is allowed. An upper limit is the caller's job, as with silhouetteAlpha.
    float number(const json& node, const std::string& path, float minimum) const {
        if (!node.is_number()) fail(path, "expected a number");
        const float value = node.get<float>();
        if (value < minimum) fail(path, fmt::format("must be at least {}", minimum));
        return value;
    }

    std::string pictureName(const json& node, const std::string& path) const {
        if (!node.is_string()) fail(path, "expected a picture name");
        const std::string name = node.get<std::string>();
        // The name later becomes part of an output path, and this set holds no dots or separators.
        // "a_2" passes; "2a" and "A" do not. Testing for empty first keeps name[0] from being
        // judged on an empty name.
        bool valid = !name.empty() && name[0] >= 'a' && name[0] <= 'z';
        for (char c : name) valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        if (!valid) fail(path, fmt::format("\"{}\" is not a picture name (a-z, 0-9 and _, starting with a letter)", name));
        return name;
    }

    char32_t codePoint(const json& node, const std::string& path) const {
        const std::string text = node.is_string() ? node.get<std::string>() : std::string();
        size_t used = 0;
        unsigned long value = 0;
        if (text.size() > 2 && text.compare(0, 2, "U+") == 0) {
            try {
                // `used` counts the characters read after "U+". "U+1F600" gives 5, and 5 + 2 is
                // the whole length of 7; "U+1F6zz" stops at 3 and fails the length test below.
                value = std::stoul(text.substr(2), &used, 16);
            } catch (const std::exception&) {
                // stoul throws when it finds no digits or the value overflows; zero makes the test
                // below report both like any other bad text.
                used = 0;
            }
        }
        if (used == 0 || used + 2 != text.size() || value > 0x10FFFF) fail(path, "expected a code point \"U+XXXX\"");
        return static_cast<char32_t>(value);
    }

    std::vector<StickerCircle> circles(const json& node, const std::string& path) const {
        if (!node.is_array()) fail(path, "expected a list of circles {\"centre\": [x, y], \"radius\": r}");
        std::vector<StickerCircle> out;
        for (size_t i = 0; i < node.size(); ++i) {
            const std::string at = fmt::format("{}[{}]", path, i);
            const json& centre = member(node[i], "centre", at);
            if (!centre.is_array() || centre.size() != 2) fail(at + ".centre", "expected [x, y]");
            // Centres may be negative, so a circle can reach in from beyond the left or top edge;
            // a radius may not.
            out.push_back({{number(centre[0], at + ".centre[0]", -1000.0f), number(centre[1], at + ".centre[1]", -1000.0f)},
                           number(member(node[i], "radius", at), at + ".radius", 0.0f)});
        }
        return out;
    }
};

}  // namespace

StickerTable LoadStickerTable(const std::filesystem::path& file) {
    const TableReader reader{file.filename().string()};
    std::ifstream in(file);
    if (!in) reader.fail("(file)", "cannot be read");
    json root;
    try {
        root = json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's own text, which tells where it stopped, becomes the problem.
        reader.fail("(file)", e.what());
    }
    StickerTable table;
    const json& style = reader.member(root, "style", "style");
    // The cast drops a fraction after the minimum is checked: 160.9 becomes 160.
    table.style.size = static_cast<int>(reader.number(reader.member(style, "size", "style"), "style.size", 16.0f));
    table.style.border = reader.number(reader.member(style, "border", "style"), "style.border", 0.0f);
    const json& offset = reader.member(style, "shadowOffset", "style");
    if (!offset.is_array() || offset.size() != 2) reader.fail("style.shadowOffset", "expected [x, y]");
    table.style.shadow.offset = {reader.number(offset[0], "style.shadowOffset[0]", -64.0f),
                                 reader.number(offset[1], "style.shadowOffset[1]", -64.0f)};
    table.style.shadow.blur = reader.number(reader.member(style, "shadowBlur", "style"), "style.shadowBlur", 0.0f);
    const json& colour = reader.member(style, "shadowColor", "style");
    // The type test runs first because get<std::string>() on another JSON type would throw without
    // naming the field. ParseColour writes straight into the style.
    if (!colour.is_string() || !ParseColour(colour.get<std::string>(), table.style.shadow.colour)) {
        reader.fail("style.shadowColor", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const json& pictures = reader.member(root, "pictures", "pictures");
    if (!pictures.is_array()) reader.fail("pictures", "expected a list");
    std::set<std::string> names;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string path = fmt::format("pictures[{}]", i);
        EmojiPicture picture;
        picture.name = reader.pictureName(reader.member(pictures[i], "name", path), path + ".name");
        picture.codePoint = reader.codePoint(reader.member(pictures[i], "codePoint", path), path + ".codePoint");
        const json& entry = pictures[i];
        // Absent optional fields keep StickerShape's defaults: no bites, no holes, an alpha of
        // 0.5.
        if (entry.contains("bites")) picture.shape.bites = reader.circles(entry.at("bites"), path + ".bites");
        if (entry.contains("holes")) picture.shape.holes = reader.circles(entry.at("holes"), path + ".holes");
        if (entry.contains("silhouetteAlpha")) {
            // The limit stays above 0 because the silhouette takes alpha >= this value; at 0 even
            // clear pixels would belong to it.
            picture.shape.silhouetteAlpha = reader.number(entry.at("silhouetteAlpha"), path + ".silhouetteAlpha", 0.01f);
            if (picture.shape.silhouetteAlpha > 1.0f) reader.fail(path + ".silhouetteAlpha", "must be at most 1");
        }
        // Names become file names and map keys in the generator, where a second entry would
        // replace the first.
        if (!names.insert(picture.name).second) reader.fail(path + ".name", fmt::format("\"{}\" is listed twice", picture.name));
        table.pictures.push_back(picture);
    }
    return table;
}

/*
 * Turns a bad picture into a problem text, and that text into a failure on the JSON node that
 * named it. PictureProblem knows only the file; RequirePicture builds the path, calls it and hands
 * any text to node.Fail; ReadPictureName takes the name from the node first and returns it once
 * the check has passed. The decoded pixels are thrown away, so each check costs a full decode.
 */
#include "core/content/detail/PictureFile.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <climits>
#include <memory>

#include "core/content/detail/JsonNode.hpp"
#include "util/BoundedFile.hpp"

namespace content_detail {

std::string PictureProblem(const std::filesystem::path& file) {
    std::string bytes;
    const std::string problem = util::ReadBoundedFile(file, kLargestPictureFile, util::FileKind::RegularOnly, bytes);
    if (!problem.empty()) return problem;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The cast fits: the read is limited to kLargestPictureFile, 16 * 1024 * 1024 = 16777216
    // bytes, well inside an int.
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header first, so a huge declared size is refused before any memory is given to it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fmt::format("is not a picture that can be read ({})", stbi_failure_reason());
    if (width < 1 || height < 1 || width > kLargestPictureSide || height > kLargestPictureSide)
        return fmt::format("is {} x {} pixels; a picture is 1 to {} pixels a side", width, height, kLargestPictureSide);
    // A full decode finds damage behind a good header. With 4 channels forced, the largest result
    // is 4096 * 4096 * 4 = 67108864 bytes.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                         stbi_image_free);
    if (!pixels) return fmt::format("cannot be decoded ({})", stbi_failure_reason());
    return {};
}

void RequirePicture(const JsonNode& node, const std::string& name, const std::filesystem::path& contentDir) {
    const std::string relative = "art/" + name + ".png";
    std::error_code ec;
    // With an error_code, a lookup that fails gives false instead of throwing, so it is reported
    // on the node as a missing picture.
    if (!std::filesystem::exists(contentDir / relative, ec)) node.Fail(fmt::format("no picture {} in the data folder", relative));
    if (const std::string problem = PictureProblem(contentDir / relative); !problem.empty())
        node.Fail(fmt::format("picture {}: {}", relative, problem));
}

std::string ReadPictureName(const JsonNode& node, const std::filesystem::path& contentDir) {
    std::string name = node.Identifier();
    RequirePicture(node, name, contentDir);
    return name;
}

}  // namespace content_detail

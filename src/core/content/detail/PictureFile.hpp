#pragma once
// Pictures named by designer data (art/<name>.png under the data folder) are checked when the
// data is read: the file is there, is a regular file, decodes as an image and has a sane size.
// A missing or broken picture stops the start instead of drawing as a white square later.
#include <filesystem>
#include <string>

namespace content_detail {

class JsonNode;

// Largest picture file read, and the side lengths a picture may have.
inline constexpr std::size_t kLargestPictureFile = 16 * 1024 * 1024;
inline constexpr int kLargestPictureSide = 4096;

// What is wrong with the picture file, or "" when it is usable.
std::string PictureProblem(const std::filesystem::path& file);

// The node's picture name (a lower-case identifier) after checking art/<name>.png under
// contentDir; fails naming the node and the file otherwise.
std::string ReadPictureName(const JsonNode& node, const std::filesystem::path& contentDir);
// The same check for a name already read.
void RequirePicture(const JsonNode& node, const std::string& name, const std::filesystem::path& contentDir);

}  // namespace content_detail

/*
 * Walks the chunks of a RIFF/WAVE file held in memory and returns the first problem found, or an
 * empty text. The format chunk has to come before the data chunk, and its block alignment is kept
 * so that the end can tell whether the data holds at least one whole frame. Only sizes and format
 * fields are judged; the sample values are not looked at.
 */
#include "core/content/detail/SoundFile.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

#include "util/BoundedFile.hpp"

namespace content_detail {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint32_t kLowestRate = 8000;
constexpr uint32_t kHighestRate = 192000;

// Goes from the highest byte down, so the bytes 10 01 00 00 (hex) give 0x110 = 272. The unsigned
// char cast stops bytes from 0x80 up from sign-extending. The caller must make sure that four
// bytes are there.
uint32_t Little32(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}
uint16_t Little16(std::string_view bytes, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

std::string SoundProblem(const std::filesystem::path& file) {
    std::string text;
    const std::string problem = util::ReadBoundedFile(file, kLargestSoundFile, util::FileKind::RegularOnly, text);
    if (!problem.empty()) return problem;
    const std::string_view bytes = text;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "is not a WAV file (no RIFF/WAVE header)";
    bool haveFormat = false;
    uint32_t dataBytes = 0;
    uint16_t blockAlign = 0;
    // Chunks: a four-letter id, a 32-bit size, the body padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = Little32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap,
        // while body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return fmt::format("its {} chunk runs past the end of the file", id);
        if (id == "fmt ") {
            // The fields read below end at body + 16, so this check keeps those reads inside the
            // chunk.
            if (size < 16) return "its format chunk is too short";
            const uint16_t format = Little16(bytes, body);
            const uint16_t channels = Little16(bytes, body + 2);
            const uint32_t rate = Little32(bytes, body + 4);
            blockAlign = Little16(bytes, body + 12);
            const uint16_t bits = Little16(bytes, body + 14);
            if (format != kPcm && format != kFloat && format != kExtensible)
                return fmt::format("holds sound format {}, not uncompressed PCM", format);
            if (channels < 1 || channels > 2) return fmt::format("has {} channels (1 or 2)", channels);
            if (rate < kLowestRate || rate > kHighestRate)
                return fmt::format("has {} samples a second ({} to {})", rate, kLowestRate, kHighestRate);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return fmt::format("has {} bits a sample", bits);
            // One frame holds a sample for each channel: 2 channels of 16 bits need 2 * 16 / 8 = 4
            // bytes.
            if (blockAlign != channels * bits / 8) return "its format chunk does not add up";
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "its sound comes before its format";
            dataBytes = size;
        }
        // The pad byte is not counted in size: a chunk at 12 with size 5 has its body at 20 and
        // the next chunk at 26. Chunks with other ids are skipped the same way.
        at = body + size + (size % 2);
    }
    if (!haveFormat) return "has no format chunk";
    // Less than one frame counts as silence: 3 bytes of data with a block alignment of 4 are
    // refused.
    if (dataBytes == 0 || dataBytes < blockAlign) return "holds no sound";
    return {};
}

}  // namespace content_detail

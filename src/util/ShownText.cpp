/*
 * Walks the text one UTF-8 sequence at a time and appends either the sequence itself or an escape
 * for it, until the text or the byte budget ends.
 */
#include "util/ShownText.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace util {

// `pos` must lie inside the text. Narrowed second-byte ranges refuse overlong forms (after E0 and
// F0), surrogates (after ED) and values above U+10FFFF (after F4).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    if (pos + length > text.size()) return 0;
    if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
    return length;
}

std::string ShownText(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    shown.reserve(std::min(text.size(), maxBytes) + 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        const auto c = static_cast<unsigned char>(text[pos]);
        std::string piece;
        if (length == 0) piece = fmt::format("\\x{:02X}", static_cast<unsigned>(c));
        else if (c == '\n') piece = "\\n";
        else if (c < 0x20 || c == 0x7F) piece = fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        else piece.assign(text.substr(pos, length));
        // A piece goes in whole or not at all, so neither a character nor an escape is split. With
        // a limit of 4, "ab€" stops after "ab" and ends as "ab... (5 bytes)"; the ending is not
        // counted in the limit.
        if (shown.size() + piece.size() > maxBytes) break;
        shown += piece;
        // A bad byte is skipped alone, so a valid sequence right after it is still recognised.
        pos += length == 0 ? 1 : length;
    }
    if (pos < text.size()) shown += fmt::format("... ({} bytes)", text.size());
    return shown;
}

}  // namespace util

/*
 * Turns designers' hex text into a colour in floats, and leaves the output untouched when the text
 * is refused.
 */
#include "ColourText.hpp"

#include <cctype>

bool ParseColour(const std::string& text, glm::vec4& colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Must come before the conversion: std::stoi throws on letters like "zz".
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    const auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    colour = glm::vec4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
    return true;
}

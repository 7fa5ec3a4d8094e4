#pragma once
// Colours as designers write them: "#RRGGBB" or "#RRGGBBAA".
#include <glm/vec4.hpp>

#include <string>

// False when the text is not such a colour.
bool ParseColour(const std::string& text, glm::vec4& colour);

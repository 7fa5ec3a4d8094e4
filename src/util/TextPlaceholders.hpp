#pragma once
// Texts with named placeholders: "CLAIM {amount}", "Tab{tab}Cell{i}". A placeholder is "{", a
// name of lower-case letters, digits and "_" starting with a letter, and "}". Every other brace
// is an error, so a mistyped placeholder never reaches the screen.
#include <functional>
#include <string>
#include <string_view>

namespace util {

// Lower-case letters, digits and "_", starting with a letter: a placeholder's name.
bool IsPlaceholderName(std::string_view name);

// The value of a placeholder by its name; nullptr when there is none of that name.
using PlaceholderValue = std::function<const std::string*(std::string_view name)>;

// Writes `text` into `out` with every placeholder replaced by its value. On a malformed
// placeholder or one without a value, returns false and says why in `problem`.
bool FillPlaceholders(std::string_view text, const PlaceholderValue& value, std::string& out, std::string& problem);

// Calls `visit` with the name of every placeholder of `text`, in order. Returns false and says
// why in `problem` on a malformed one.
bool ForEachPlaceholder(std::string_view text, const std::function<void(std::string_view name)>& visit,
                        std::string& problem);

}  // namespace util

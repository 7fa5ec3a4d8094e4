#pragma once
// Standard base64 with padding, as HTTP basic authentication uses it.
#include <string>
#include <string_view>

namespace util {

std::string Base64(std::string_view bytes);

}  // namespace util

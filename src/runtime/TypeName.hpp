#pragma once
// The name of a type as written in the code ("GameManager", "ns::Thing").
#include <string_view>

namespace rt {

template <class T>
constexpr std::string_view typeName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto begin = pretty.find(marker) + marker.size();
    constexpr auto end = pretty.find_first_of(";]", begin);
    return pretty.substr(begin, end - begin);
}

}  // namespace rt

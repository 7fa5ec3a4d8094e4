#pragma once
// Reads a character look: {"name", "body", "head", "limbs", "accessory": {"kind", "color"}}.
// `extraKeys` are further members the caller reads itself (a player look's "skin").
#include <initializer_list>
#include <string_view>

#include "core/content/CharacterLook.hpp"
#include "core/content/detail/JsonNode.hpp"

namespace content_detail {

CharacterLook ReadLook(const JsonNode& node, std::initializer_list<std::string_view> extraKeys = {});

}  // namespace content_detail

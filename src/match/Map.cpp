#include "match/Map.hpp"

#include <algorithm>

#include "match/Platform.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"

void Map::start() { SetRandomPlatformsColor(); }

bool Map::IsAtArenaHeight(float y) const {
    if (platforms.empty()) return false;
    float lowestTop = platforms.front()->RestTop();
    for (const Platform* tile : platforms) lowestTop = std::min(lowestTop, tile->RestTop());
    return y >= lowestTop - Platform::kShowDrop;
}

void Map::SetRandomPlatformsColor() {
    if (platformColors.empty()) return;
    const int i = runtime().random().range(0, static_cast<int>(platformColors.size()));
    const glm::vec4& color = platformColors[static_cast<size_t>(i)];
    // The body renderer sits on the tile object itself; the sticker slot's renderers are on
    // its children and keep their own materials.
    for (Platform* tile : platforms)
        if (auto* body = tile->gameObject().getComponent<rt::MeshRenderer>()) body->material.color = color;
}

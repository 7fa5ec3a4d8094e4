#pragma once
// Builds an arena from its designer layout: the root (with the Map) at the layout's position,
// one tile per layout entry in list order, and the void's two trigger zones below them.
namespace rt {
class GameObject;
class Runtime;
}  // namespace rt
struct ArenaLayout;

// Tiles carry tag "Platform", layer Platform::kLayer, a kinematic rigid body, a collider whose
// bounds are the top face's bounding box (a box, or the hull of a hexagonal prism), the body
// mesh, and a square sticker slot lying on the top face.
rt::GameObject& BuildArena(rt::Runtime& runtime, const ArenaLayout& layout);

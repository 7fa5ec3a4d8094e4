#pragma once
// The components drawing reads every frame, kept in lists as they wake and are destroyed, so a
// frame walks them directly instead of searching every object. A listed component may be
// disabled or on an inactive object: readers check.
#include <algorithm>
#include <vector>

namespace rt {

class BlobShadow;
class Camera;
class HighlightEffect;
class MeshRenderer;
class ParticleEffect;
class SpriteRenderer;

struct DrawRegistry {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleEffect*> particles;
    std::vector<HighlightEffect*> highlights;
    std::vector<Camera*> cameras;
    std::vector<BlobShadow*> shadows;

    // Keeps the order of the rest (drawing order stays the order of waking).
    template <class T>
    static void remove(std::vector<T*>& list, T* item) {
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    }
};

}  // namespace rt

#include "runtime/render/BlobShadow.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace rt {

const GameObject& BlobShadow::caster() const {
    for (const Ref<GameObject>& c : casters)
        if (const GameObject* o = c.get(); o && o->activeInHierarchy()) return *o;
    return gameObject();
}

void BlobShadow::awake() { runtime().drawRegistry().shadows.push_back(this); }
void BlobShadow::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().shadows, this); }

}  // namespace rt

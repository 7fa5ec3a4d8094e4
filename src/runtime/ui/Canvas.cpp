/*
 * Keeps a list of woken canvases per runtime, which the layout walks to find the roots.
 */
#include "runtime/ui/Canvas.hpp"

#include <algorithm>
#include <typeindex>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

namespace rt {

namespace {
struct CanvasRegistry {
    std::vector<Canvas*> canvases;
    uint64_t created = 0;
};

CanvasRegistry& registry(Runtime& runtime) { return runtime.typeStates().get<CanvasRegistry>(typeid(CanvasRegistry)); }
}  // namespace

bool Canvas::isRoot() const {
    const GameObject* parent = gameObject().parent();
    // The search starts at the parent, since this object would find its own canvas.
    return !parent || !parent->getComponentInParent<Canvas>();
}

const std::vector<Canvas*>& Canvas::all(Runtime& runtime) { return registry(runtime).canvases; }

void Canvas::awake() {
    CanvasRegistry& r = registry(runtime());
    // The counter does not go down when a canvas is destroyed, so orders stay unique and the list
    // stays sorted by them.
    order_ = r.created++;
    r.canvases.push_back(this);
}

void Canvas::onDestroy() {
    auto& list = registry(runtime()).canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace rt

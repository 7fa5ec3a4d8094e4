/*
 * Asks the UI raycaster what lies at the current pointer position and looks for a hit on the
 * interface layer; without a raycaster the answer is false.
 */
#include "util/PointerHandler.hpp"

#include <vector>

#include "runtime/Runtime.hpp"
#include "runtime/ui/UIRaycaster.hpp"

namespace {
constexpr int kUILayer = 5;
}

bool PointerHandler::IsPointerOverUI() {
    rt::Runtime& runtime = rt::Runtime::current();
    rt::UIRaycaster* raycaster = runtime.uiRaycaster();
    if (!raycaster) return false;
    std::vector<rt::GameObject*> hits;
    raycaster->raycast(runtime.input().pointerPosition(), hits);
    for (const rt::GameObject* hit : hits)
        if (hit->layer == kUILayer) return true;
    return false;
}

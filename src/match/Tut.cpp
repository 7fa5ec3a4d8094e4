#include "match/Tut.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "util/PointerHandler.hpp"

void Tut::update() {
    if (runtime().input().pointerPressedThisFrame() && !PointerHandler::IsPointerOverUI()) gameObject().setActive(false);
}

#include "match/Tut.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Input.hpp"
#include "runtime/Runtime.hpp"
#include "util/PointerHandler.hpp"

void Tut::update() {
    const rt::Input& input = runtime().input();
    const bool touched = input.pointerPressedThisFrame() && !PointerHandler::IsPointerOverUI();
    // Keys and a controller's stick move the player without a touch: the first move counts too.
    const bool moved = input.axis("Horizontal") != 0.0f || input.axis("Vertical") != 0.0f;
    if (touched || moved) gameObject().setActive(false);
}

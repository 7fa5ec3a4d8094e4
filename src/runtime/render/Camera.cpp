/*
 * Keeps each camera in the draw registry from awake to destruction, even while disabled.
 */
#include "runtime/render/Camera.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

void Camera::awake() { runtime().drawRegistry().cameras.push_back(this); }
void Camera::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().cameras, this); }

}  // namespace rt

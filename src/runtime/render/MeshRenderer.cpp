/*
 * Puts a raw pointer in the mesh draw list on awake, so onDestroy must remove it.
 */
#include "runtime/render/MeshRenderer.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

void MeshRenderer::awake() { runtime().drawRegistry().meshes.push_back(this); }
void MeshRenderer::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().meshes, this); }

}  // namespace rt

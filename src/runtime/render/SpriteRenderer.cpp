/*
 * Puts a raw pointer in the sprite draw list on awake, so onDestroy must remove it.
 */
#include "runtime/render/SpriteRenderer.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

void SpriteRenderer::awake() { runtime().drawRegistry().sprites.push_back(this); }
void SpriteRenderer::onDestroy() { DrawRegistry::remove(runtime().drawRegistry().sprites, this); }

}  // namespace rt

/*
 * Checks that the lists drawing reads from hold exactly the components that have woken and not yet
 * been destroyed. One object carries a component of each drawn kind, and a second, inactive one
 * shows that waking, not creation, puts a component on its list. Switching things off must leave
 * the lists alone; only destruction followed by a step shortens them.
 */
#include "runtime/render/DrawRegistry.hpp"

#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/HighlightEffect.hpp"
#include "runtime/render/MeshRenderer.hpp"
#include "runtime/render/ParticleEffect.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

// Looks for this very object by address, so an equal component elsewhere does not count.
template <class T>
bool listed(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Drawing finds its components in lists kept as they wake and go: one that never woke is not
// there, a disabled or hidden one stays (drawing checks), a destroyed one leaves at the frame's end.
TEST(DrawRegistry, ComponentsAreListedFromWakingToDestruction) {
    rt::Runtime runtime(1);
    rt::DrawRegistry& registry = runtime.drawRegistry();
    rt::GameObject& shown = runtime.createObject("Shown");
    auto& mesh = shown.addComponent<rt::MeshRenderer>();
    auto& sprite = shown.addComponent<rt::SpriteRenderer>();
    auto& particles = shown.addComponent<rt::ParticleEffect>();
    auto& flash = shown.addComponent<rt::HighlightEffect>();
    auto& camera = shown.addComponent<rt::Camera>();
    rt::GameObject& asleep = runtime.createObject("Asleep");
    // Made inactive before the renderer is added, so that the renderer does not wake on being
    // added.
    asleep.setActive(false);
    auto& sleeping = asleep.addComponent<rt::MeshRenderer>();

    // No step has run yet: adding a component to an active object must list it at once.
    EXPECT_TRUE(listed(registry.meshes, &mesh));
    EXPECT_TRUE(listed(registry.sprites, &sprite));
    EXPECT_TRUE(listed(registry.particles, &particles));
    EXPECT_TRUE(listed(registry.highlights, &flash));
    EXPECT_TRUE(listed(registry.cameras, &camera));
    EXPECT_FALSE(listed(registry.meshes, &sleeping)) << "never woke";

    asleep.setActive(true);
    EXPECT_TRUE(listed(registry.meshes, &sleeping));
    asleep.setActive(false);
    mesh.setEnabled(false);
    EXPECT_TRUE(listed(registry.meshes, &sleeping));
    EXPECT_TRUE(listed(registry.meshes, &mesh));

    runtime.destroy(shown);
    // The destroyed object's components leave during this step, the disabled mesh among them.
    runtime.step(1.0f / 60.0f);
    EXPECT_TRUE(registry.sprites.empty());
    EXPECT_TRUE(registry.particles.empty());
    EXPECT_TRUE(registry.highlights.empty());
    EXPECT_TRUE(registry.cameras.empty());
    // Asserted first because front() needs a non-empty list. A size of one also shows that the
    // renderer was not listed twice.
    ASSERT_EQ(registry.meshes.size(), 1u);
    EXPECT_EQ(registry.meshes.front(), &sleeping);
}

}  // namespace

/*
 * Picks a character's first look on waking, then changes looks by switching whole groups of
 * objects off and on. Both awake and the shop's signal go through SetSkin, which dispatches
 * OnSkinChange last, so listeners find currentSkinGroup already on the new look. The hub's signal
 * carries no skin: the handler reads the saved one again, so it must be stored before the signal
 * is sent. A bot leaves awake before subscribing and keeps its look.
 */
#include "match/SkinManager.hpp"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Random.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {

// The animator values a change of look carries over.
constexpr std::array<std::string_view, 3> kCarried{"Speed", "RandomPose", "Dancing"};

SKIN SavedSkin() {
    const GameManager* game = GameManager::Instance();
    return game ? game->Data.User.CurrentSkin : SKIN::DEFAULT;
}

}  // namespace

SKIN StartSkin(bool isPlayer, std::size_t lookCount, rt::Random& random, const std::string& owner) {
    const SKIN saved = SavedSkin();
    if (isPlayer) return saved;
    // A single look could equal the player's skin forever; bots need a second one to differ.
    if (lookCount < 2) throw std::logic_error("bot \"" + owner + "\" needs at least two looks to differ from the player");
    SKIN skin = saved;
    do {
        // The draw is a SKIN value, not a position in skinGroups. With three looks and a saved
        // value of 1, a 1 is drawn again, while 0 or 2 ends the loop.
        skin = static_cast<SKIN>(random.range(0, static_cast<int>(lookCount)));
    } while (skin == saved);
    return skin;
}

std::size_t GroupShowing(const std::vector<SkinManager::SkinGroup>& groups, SKIN skin) {
    // Zero doubles as the fallback, and an empty list gives it too, so callers must have a group
    // before indexing with the result.
    std::size_t shown = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].skin == skin) shown = i;
    return shown;
}

void SkinManager::awake() {
    if (skinGroups.empty()) throw std::logic_error("SkinManager on \"" + gameObject().name + "\" has no looks");
    SetSkin(startSkin ? *startSkin : StartSkin(isPlayer, skinGroups.size(), runtime().random(), gameObject().name),
            true);
    if (!isPlayer) return;
    // The previous level's player is gone: only this one follows the shop from now on.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        hub->OnChangeSkin.Clear();
        hub->OnChangeSkin.Subscribe(this, &SkinManager::OnChangeSkin);
    }
}

void SkinManager::OnChangeSkin() { SetSkin(SavedSkin(), false); }

void SkinManager::SetSkin(SKIN skin, bool init) {
    // Stays all zero on a fresh start or when the old look has no animator; the new animator is
    // then set to zeros.
    std::array<float, kCarried.size()> carried{};
    if (!init && currentSkinGroup && currentSkinGroup->animator) {
        for (std::size_t i = 0; i < kCarried.size(); ++i) carried[i] = currentSkinGroup->animator->getFloat(kCarried[i]);
    }
    for (SkinGroup& group : skinGroups)
        for (const rt::Ref<rt::GameObject>& object : group.objects)
            if (object) object->setActive(false);
    currentSkinGroup = &skinGroups[GroupShowing(skinGroups, skin)];
    // Must run before the lines below, which use the objects and animator it fills in. The
    // exchange empties `build` before the call, so showing this look again does not build it
    // twice.
    if (currentSkinGroup->build) std::exchange(currentSkinGroup->build, {})(*currentSkinGroup);
    for (const rt::Ref<rt::GameObject>& object : currentSkinGroup->objects)
        if (object) object->setActive(true);
    if (currentSkinGroup->changeMaterial && currentSkinGroup->renderer)
        currentSkinGroup->renderer->material = currentSkinGroup->material;
    if (rt::Animator* animator = currentSkinGroup->animator) {
        for (std::size_t i = 0; i < kCarried.size(); ++i) animator->setFloat(kCarried[i], carried[i]);
    }
    OnSkinChange.Dispatch();
}

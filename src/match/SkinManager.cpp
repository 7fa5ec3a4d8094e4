#include "match/SkinManager.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

#include "core/EventGlobalManager.hpp"
#include "core/GameManager.hpp"
#include "runtime/Animator.hpp"
#include "runtime/GameObject.hpp"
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

void SkinManager::awake() {
    if (skinGroups.empty()) throw std::logic_error("SkinManager on \"" + gameObject().name + "\" has no looks");
    if (isPlayer) {
        SetSkin(SavedSkin(), true);
        // The previous level's player is gone: only this one follows the shop from now on.
        if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
            hub->OnChangeSkin.Clear();
            hub->OnChangeSkin.Subscribe(this, &SkinManager::OnChangeSkin);
        }
        return;
    }
    // A single look could equal the player's skin forever; bots need a second one to differ.
    if (skinGroups.size() < 2)
        throw std::logic_error("bot \"" + gameObject().name + "\" needs at least two looks to differ from the player");
    const SKIN saved = SavedSkin();
    SKIN skin = saved;
    do {
        skin = static_cast<SKIN>(runtime().random().range(0, static_cast<int>(skinGroups.size())));
    } while (skin == saved);
    SetSkin(skin, true);
}

void SkinManager::OnChangeSkin() { SetSkin(SavedSkin(), false); }

void SkinManager::SetSkin(SKIN skin, bool init) {
    std::array<float, kCarried.size()> carried{};
    if (!init && currentSkinGroup && currentSkinGroup->animator) {
        for (std::size_t i = 0; i < kCarried.size(); ++i) carried[i] = currentSkinGroup->animator->getFloat(kCarried[i]);
    }
    currentSkinGroup = &skinGroups.front();
    for (SkinGroup& group : skinGroups) {
        for (const rt::Ref<rt::GameObject>& object : group.objects)
            if (object) object->setActive(false);
        if (group.skin == skin) currentSkinGroup = &group;
    }
    for (const rt::Ref<rt::GameObject>& object : currentSkinGroup->objects)
        if (object) object->setActive(true);
    if (currentSkinGroup->changeMaterial && currentSkinGroup->renderer)
        currentSkinGroup->renderer->material = currentSkinGroup->material;
    if (rt::Animator* animator = currentSkinGroup->animator) {
        for (std::size_t i = 0; i < kCarried.size(); ++i) animator->setFloat(kCarried[i], carried[i]);
    }
    OnSkinChange.Dispatch();
}

#pragma once
// The alternative looks of a character, each a rig of its own with its own animator; exactly
// one is shown. The player shows its saved skin and follows every change of it; a bot shows a
// random look that differs from the player's saved skin. A look may be built only when first
// shown: most are never worn in a match.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SKIN.hpp"
#include "core/Signal.hpp"
#include "runtime/Component.hpp"
#include "runtime/Material.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class Animator;
class GameObject;
class MeshRenderer;
class Random;
class Transform;
}  // namespace rt

class SkinManager : public rt::Component {
public:
    SkinManager() : rt::Component(false) {}  // no per-frame work
    struct SkinGroup {
        SKIN skin = SKIN::DEFAULT;
        std::vector<rt::Ref<rt::GameObject>> objects;  // everything shown for this look
        rt::Transform* hipTrans = nullptr;             // the ragdoll's reference bone
        rt::Animator* animator = nullptr;
        bool changeMaterial = false;
        rt::MeshRenderer* renderer = nullptr;  // receives `material` when changeMaterial is set
        rt::Material material;
        // Builds the look's objects (filling objects, hipTrans and animator) the first time it is
        // shown; none once built.
        std::function<void(SkinGroup&)> build;
    };

    // Designer-set, never empty (a bot's holds at least two looks); the first is the fallback.
    // Not resized once the object exists: currentSkinGroup points into it.
    std::vector<SkinGroup> skinGroups;
    bool isPlayer = false;
    SkinGroup* currentSkinGroup = nullptr;
    // The look shown on waking when chosen already (by a builder that builds that look alone);
    // otherwise chosen on waking.
    std::optional<SKIN> startSkin;
    Signal OnSkinChange;

    // Shows `skin` (the first group when none carries it). `init`: a fresh start, the animator
    // parameters "Speed", "RandomPose" and "Dancing" start at 0; otherwise they carry over.
    void SetSkin(SKIN skin, bool init = false);

protected:
    void awake() override;

private:
    void OnChangeSkin();
};

// The look a character starts with: the player's saved skin; a bot's a random one of its
// `lookCount` looks (0 to lookCount - 1) that differs from the saved skin. Throws when a bot has
// fewer than two looks (`owner` names it).
SKIN StartSkin(bool isPlayer, std::size_t lookCount, rt::Random& random, const std::string& owner);

// The group `skin` shows: the last that carries it, else the first.
std::size_t GroupShowing(const std::vector<SkinManager::SkinGroup>& groups, SKIN skin);

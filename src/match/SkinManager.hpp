#pragma once
// The alternative looks of a character, each a rig of its own with its own animator; exactly
// one is shown. The player shows its saved skin and follows every change of it; a bot shows a
// random look that differs from the player's saved skin.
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
    };

    // Designer-set, never empty (a bot's holds at least two looks); the first is the fallback.
    // Not resized once the object exists: currentSkinGroup points into it.
    std::vector<SkinGroup> skinGroups;
    bool isPlayer = false;
    SkinGroup* currentSkinGroup = nullptr;
    Signal OnSkinChange;

    // Shows `skin` (the first group when none carries it). `init`: a fresh start, the animator
    // parameters "Speed", "RandomPose" and "Dancing" start at 0; otherwise they carry over.
    void SetSkin(SKIN skin, bool init = false);

protected:
    void awake() override;

private:
    void OnChangeSkin();
};

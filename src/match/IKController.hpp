#pragma once
// Makes the backdrop figure look at the player: sets its animator's look-at weight and position
// every frame; the figure's pose driver then turns the head. The figure is built with this
// component before the pose driver on the animator's object, so the look-at pass (lateUpdate)
// runs before the pose driver applies it in the same frame.
#include <functional>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class Animator;
class GameObject;
}  // namespace rt

class IKController : public rt::Component {
public:
    bool ikActive = false;
    rt::Ref<rt::GameObject> lookObj;  // what the head turns to: the player
    // How SetLookTarget finds the player; set by the match controller. Without it SetLookTarget
    // keeps the current lookObj.
    std::function<rt::GameObject*()> playerFinder;

    // Look at the player from now on.
    void SetLookTarget();

protected:
    void start() override;
    // The inverse-kinematics pass.
    void lateUpdate() override;

private:
    rt::Animator* _animator = nullptr;
};

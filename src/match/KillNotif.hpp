#pragma once
// The notice that flies in when a bot's fall counts as the player's kill.
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace rt

class KillNotif : public rt::Component {
public:
    std::vector<rt::GameObject*> killImages;  // entry 1 for the first kill; the last serves every higher count
    rt::Transform* graphicTrans = nullptr;
    rt::Transform* startTrans = nullptr;
    rt::Transform* endTrans = nullptr;

    static KillNotif* Instance();
    void SetKillNotif(int killCount);
    float Alpha() const;

protected:
    void start() override;

private:
    rt::CanvasGroup* _canvasGroup = nullptr;
    static rt::Ref<KillNotif>& instanceSlot();
};

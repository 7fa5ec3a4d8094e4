#pragma once
// One skin cell of the shop: its icon, the lock cover shown while the skin is not owned, and
// the highlight frame of the selected skin or of the skin under the roll's highlight.
#include "core/ZVBehaviour.hpp"
#include "core/content/SkinConfig.hpp"
#include "runtime/Ref.hpp"

namespace rt {
class Button;
class Image;
}  // namespace rt

class ShopButton : public ZVBehaviour {
public:
    // Designer-set.
    rt::Ref<rt::GameObject> outline;  // highlight frame
    rt::Ref<rt::GameObject> overlay;  // lock cover
    SkinConfig skinConfig;
    rt::Ref<rt::Image> icon;
    rt::Ref<rt::Button> button;  // the cell's own button

    // Shows the skin's icon and its lock state; run once when the cell is built.
    void Init();
    // The lock cover is shown exactly while the skin is not owned.
    void UpdateStatus();
    void SetOutline(bool enable);
    // Owned in the saved record.
    bool Owned() const;
};

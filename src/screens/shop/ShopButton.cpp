/*
 * Shows one skin's state from the player's saved record. The cover is worked out only when
 * UpdateStatus runs, so it must run again after SkinStatus changes.
 */
#include "screens/shop/ShopButton.hpp"

#include <cstddef>

#include "core/GameManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/ui/Image.hpp"

void ShopButton::Init() {
    if (rt::Image* image = icon.get()) image->sprite = skinConfig.Icon;
    UpdateStatus();
}

void ShopButton::UpdateStatus() {
    if (rt::GameObject* cover = overlay.get()) cover->setActive(!Owned());
}

void ShopButton::SetOutline(bool enable) {
    if (rt::GameObject* frame = outline.get()) frame->setActive(enable);
}

bool ShopButton::Owned() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const auto& status = gm->Data.User.SkinStatus;
    // A negative ID becomes a huge index here, so the size check below turns it away too.
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(skinConfig.ID));
    return index < status.size() && status[index] == 1;
}

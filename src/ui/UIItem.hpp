#pragma once
// An item cell: an icon picked by the item's picture name and a quantity. The button and index
// are for the panel that owns the cell.
#include <cstdint>
#include <string>

#include "core/ZVBehaviour.hpp"
#include "runtime/Ref.hpp"

namespace rt { class Button; }
class UISprite;
class UILabel;

class UIItem : public ZVBehaviour {
public:
    UIItem() = default;

    rt::Ref<UISprite> ItemIcon;
    rt::Ref<UILabel> QuantityLb;
    rt::Ref<rt::Button> Interaction;
    std::string CodeName;
    int32_t ItemIndex = 0;
    bool PixelPerfect = false;

    virtual void Init(std::string codeName, int64_t quantity);
};

/*
 * Fills an item cell in one call; an unset label or icon is skipped, while CodeName is stored
 * either way.
 */
#include "ui/UIItem.hpp"

#include "ui/UILabel.hpp"
#include "ui/UISprite.hpp"
#include "util/Utils.hpp"

void UIItem::Init(std::string codeName, int64_t quantity) {
    CodeName = std::move(codeName);
    if (UILabel* label = QuantityLb.get()) label->setText(Utils::ToFormatString(quantity));
    if (UISprite* icon = ItemIcon.get()) {
        icon->SetSprite(CodeName);
        if (PixelPerfect) icon->MakePixelPerfect();
    }
}

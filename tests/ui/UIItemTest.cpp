/*
 * Fills an inventory cell through UIItem and looks at what reaches the screen: Init passes the
 * code name to the sprite, which finds the picture in the atlas, and the formatted quantity to the
 * label.
 */
#include "ui/UIItem.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "WidgetFixture.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "ui/SpriteAtlas.hpp"
#include "ui/UILabel.hpp"
#include "ui/UISprite.hpp"
#include "util/Utils.hpp"

TEST_F(WidgetFixture, AnItemCellShowsItsIconAndGroupedQuantity) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Add("gift", "icon_gift", {128.0f, 128.0f});
    rt::GameObject& icon = makeUI("Icon");
    rt::Image& image = icon.addComponent<rt::Image>();
    auto& sprite = icon.addComponent<UISprite>();
    sprite.Atlas = atlas;
    // No frame is stepped in this test, so the image is wired by hand instead of being found at
    // start.
    sprite.image = &image;

    rt::GameObject& cell = makeUI("Cell");
    auto& item = cell.addComponent<UIItem>();
    rt::Label& quantityText = makeUI("Quantity", &cell).addComponent<rt::Label>();
    auto& quantity = cell.addComponent<UILabel>();
    quantity.plainText = &quantityText;
    item.QuantityLb = &quantity;
    item.ItemIcon = &sprite;
    // With this flag Init also resizes the icon to the atlas entry's 128 by 128.
    item.PixelPerfect = true;
    item.Init("gift", 12345);
    EXPECT_EQ(item.CodeName, "gift");
    EXPECT_EQ(quantityText.text(), Utils::ToFormatString(12345));  // digit groups in the user's format
    EXPECT_EQ(image.sprite.picture, "icon_gift");
    EXPECT_EQ(image.getComponent<rt::RectTransform>()->size, glm::vec2(128.0f));

    auto& bare = makeUI("Bare").addComponent<UIItem>();  // no icon, no label: only the name
    bare.Init("coin", 3);
    EXPECT_EQ(bare.CodeName, "coin");
}

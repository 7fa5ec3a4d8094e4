/*
 * Tests a sprite component that finds the image on its own object at start and changes it by name
 * through an atlas. The atlas supplies both the picture and its native size; tint, opacity and
 * visibility go straight to the image.
 */
#include "ui/UISprite.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "WidgetFixture.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "ui/SpriteAtlas.hpp"

class UISpriteTest : public WidgetFixture {
protected:
    void SetUp() override {
        auto made = std::make_shared<SpriteAtlas>();
        made->Add("coin", "icon_coin", {96.0f, 80.0f});
        made->Add("gift", "icon_gift", {128.0f, 128.0f});
        atlas = made;
        rt::GameObject& o = makeUI("Icon");
        image = &o.addComponent<rt::Image>();
        // This picture is not in the atlas, which the native size test uses as its unknown case.
        image->sprite.picture = "placeholder";
        image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        sprite = &o.addComponent<UISprite>();
        sprite->Atlas = atlas;
        // The image is looked up at start, so a frame has to pass before the tests use the sprite.
        runtime.step(kDt);
    }
    std::shared_ptr<const SpriteAtlas> atlas;
    rt::Image* image = nullptr;
    UISprite* sprite = nullptr;
};

TEST_F(UISpriteTest, FindsItsImageAtStartAndPicksPicturesByName) {
    ASSERT_EQ(sprite->image.get(), image);
    struct Case {
        const char* name;
        const char* picture;
    };
    // A name the atlas lacks clears the picture instead of keeping the previous one.
    const Case cases[] = {{"coin", "icon_coin"}, {"gift", "icon_gift"}, {"unknown", ""}};
    for (const Case& c : cases) {
        sprite->SetSprite(c.name);
        EXPECT_EQ(image->sprite.picture, c.picture) << c.name;
    }
    sprite->Atlas = nullptr;
    sprite->SetSprite("coin");
    EXPECT_EQ(image->sprite.picture, "");  // without an atlas nothing changes
}

TEST_F(UISpriteTest, AlphaKeepsTheTintAndPixelPerfectTakesTheNativeSize) {
    sprite->SetAlpha(0.5f);
    // Setting the opacity replaces the fourth component and leaves the three colour channels
    // alone.
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    sprite->SetColor({1, 1, 1, 1});
    EXPECT_EQ(image->color, glm::vec4(1.0f));

    auto* rect = image->getComponent<rt::RectTransform>();
    sprite->MakePixelPerfect();  // a picture the atlas does not know: size unchanged
    EXPECT_EQ(rect->size, glm::vec2(100.0f));
    sprite->SetSprite("coin");
    sprite->MakePixelPerfect();
    EXPECT_EQ(rect->size, glm::vec2(96.0f, 80.0f));

    sprite->Hide();
    EXPECT_FALSE(image->enabled());
    sprite->Show();
    EXPECT_TRUE(image->enabled());
}

// The shop opened over the main screen: what it spends shows on the main screen's balance
// once it closes.
#include <gtest/gtest.h>

#include "screens/ScreenWorld.hpp"
#include "core/GameManager.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/Label.hpp"
#include "screens/MainScreen.hpp"
#include "screens/shop/PopupShop.hpp"
#include "util/Utils.hpp"

TEST(ShopOverMainScreen, ClosingTheShopShowsWhatItSpentOnTheMainScreensBalance) {
    ScreenWorld world;
    world.RunUntilLoaded();
    ASSERT_TRUE(MainScreen::Instance());
    world.gm().Data.User.Money = 1000;
    MainScreen::Instance()->UpdateText();
    ASSERT_EQ(MainScreen::Instance()->money->text(), "1,000");

    PopupShop::Show();
    PopupShop* shop = PopupShop::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->unlockButton->isInteractable());
    shop->unlockButton->click();
    const int32_t left = world.gm().Data.User.Money;
    ASSERT_LT(left, 1000);
    EXPECT_EQ(MainScreen::Instance()->money->text(), "1,000");  // behind the shop, until it closes
    shop->Close();
    world.RunFor(0.5);
    EXPECT_EQ(PopupShop::Instance(), nullptr);
    EXPECT_EQ(MainScreen::Instance()->money->text(), Utils::ToFormatString(left));
}

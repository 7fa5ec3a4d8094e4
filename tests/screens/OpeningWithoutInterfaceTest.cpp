// Runs without an interface (headless matches, tools) build no GUI manager: every screen and
// popup asked to open there does nothing, and none of them makes a manager of its own.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/Runtime.hpp"
#include "screens/PopupNoInternet.hpp"
#include "screens/PopupSetting.hpp"
#include "screens/PopupWarning.hpp"
#include "screens/ReviveScreen.hpp"
#include "screens/shop/PopupShop.hpp"
#include "ui/GUIManager.hpp"

TEST(OpeningWithoutInterface, EveryPanelAskedToOpenDoesNothing) {
    rt::Runtime runtime(5);
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"revive screen", [] { ReviveScreen::Show(true); }},
        {"settings", [] { EXPECT_EQ(PopupSetting::Show(), nullptr); }},
        {"no internet", [] { PopupNoInternet::Show(); }},
        {"warning", [] { PopupWarning::Show("message"); }},
        {"shop", [] { PopupShop::Show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.show());
        EXPECT_EQ(GUIManager::Existing(), nullptr);
    }
    EXPECT_EQ(ReviveScreen::Instance(), nullptr);
    EXPECT_EQ(PopupSetting::Instance(), nullptr);
    EXPECT_EQ(PopupShop::Instance(), nullptr);
}

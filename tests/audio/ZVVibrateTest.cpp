#include "audio/ZVVibrate.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AudioWorld.hpp"

namespace {

// Each kind reaches the platform as the rumble the data sets for it, only while the vibration
// switch is on.
TEST(ZVVibrateTest, EachKindRumblesAsSetInDataWhileTheSwitchIsOn) {
    AudioWorld world;
    std::vector<std::pair<rt::HapticStyle, rt::Rumble>> felt;
    world.runtime().haptics().setBackend([&](rt::HapticStyle style, const rt::Rumble& r) { felt.emplace_back(style, r); });

    for (const auto& [name, kind] : kHapticKindNames) {
        SCOPED_TRACE(name);
        felt.clear();
        GameManager::Instance()->Data.Setting.Haptic = 1;
        ZVVibrate::Haptic(kind);
        ASSERT_EQ(felt.size(), 1u);
        EXPECT_EQ(static_cast<int>(felt[0].first), static_cast<int>(kind));
        EXPECT_EQ(felt[0].second, world.data().rumbles[static_cast<size_t>(kind)]);

        GameManager::Instance()->Data.Setting.Haptic = 0;
        ZVVibrate::Haptic(kind);
        EXPECT_EQ(felt.size(), 1u);
    }
    EXPECT_EQ(world.runtime().haptics().count(), static_cast<int>(kHapticKindNames.size()));
}

}  // namespace

/*
 * Checks the helpers behind the game's number texts, counting labels, panel kinds and pool names.
 * The format tests compare the invariant form, named locales and the user's own locale. The
 * counting tests start a count on a label of a fresh runtime, step it in frames of a sixtieth of a
 * second and read the label as they go. The name tests are tables of a key and its expected
 * result.
 */
#include "util/Utils.hpp"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"
#include "runtime/ui/Label.hpp"
#include "util/GameHelper.hpp"
#include "util/NumberFormat.hpp"
#include "util/PoolHelper.hpp"

namespace {

// Asks the system for the numeric part of the locale; newlocale returns null when it is not
// installed. The object is freed at once, since only its existence matters.
bool LocaleInstalled(const char* name) {
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc) return false;
    freelocale(loc);
    return true;
}

// Format writes into a string given by the caller; returning that string lets a check fit in one
// expression.
std::string Formatted(const NumberFormat& format, int64_t value) {
    std::string out;
    format.Format(value, out);
    return out;
}

}  // namespace

// --- number texts ---

TEST(Utils, ToFormatStringGroupsThousandsInTheInvariantForm) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Groups are counted from the right, and the minus sign is not a digit: -999 gets no comma.
    // The lowest int64_t has no positive counterpart, so code that simply negated it would
    // overflow.
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-12345, "-12,345"},
        {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    const NumberFormat invariant = NumberFormat::Invariant();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Formatted(invariant, c.value), c.text);
        // Locales that are not installed, and C / POSIX, read as the invariant form.
        EXPECT_EQ(Formatted(NumberFormat::ForLocale("C"), c.value), c.text);
        EXPECT_EQ(Formatted(NumberFormat::ForLocale("xx_NOWHERE.UTF-8"), c.value), c.text);
    }
}

TEST(Utils, ToFormatStringUsesTheUsersLocaleSeparator) {
    // The user's format is the one the game's texts use; it agrees with the locale it was read from.
    EXPECT_EQ(Utils::ToFormatString(12345), Formatted(NumberFormat::User(), 12345));
    EXPECT_EQ(Utils::ToFormatString(0), "0");

    // The skip stands after the checks that hold in any locale, so those run even where the German
    // one is absent.
    if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    const NumberFormat german = NumberFormat::ForLocale("de_DE.UTF-8");
    EXPECT_EQ(Formatted(german, 1000), "1.000");
    EXPECT_EQ(Formatted(german, -12345), "-12.345");
    EXPECT_EQ(Formatted(german, 999), "999");
}

TEST(Utils, ToFormatStringIntoABufferKeepsItsStorage) {
    std::string out;
    out.reserve(64);
    const char* storage = out.data();
    const size_t capacity = out.capacity();
    // The longest value takes 26 characters with one-byte separators and 38 bytes with three-byte
    // ones, so the 64 reserved are enough and the pointer and capacity must not change. Going from
    // long to short also shows that old text is replaced, not appended to.
    for (int64_t value : {int64_t{0}, int64_t{1000}, std::numeric_limits<int64_t>::min(), int64_t{42}}) {
        Utils::ToFormatString(value, out);
        EXPECT_EQ(out, Utils::ToFormatString(value));
        EXPECT_EQ(out.data(), storage);
        EXPECT_EQ(out.capacity(), capacity);
    }
}

// --- counting tweens ---

TEST(Utils, ChangeTextCountsInWholeNumbersAndRunsOnRealTime) {
    rt::Runtime runtime;
    rt::Label& label = runtime.createObject("Coins").addComponent<rt::Label>();
    label.setText("-");
    runtime.time().timeScale = 0.0f;  // a popup has stopped the game: the count goes on
    Utils::ChangeText(label, 0, 150, 1.0f);

    std::vector<int> values;
    // The count takes 60 frames; ten more show that it stays on its end value.
    for (int frame = 0; frame < 70; ++frame) {
        runtime.step(1.0f / 60.0f);
        const std::string& text = label.text();
        ASSERT_FALSE(text.empty());
        // The first step must already have replaced the "-", and a decimal point or a sign would
        // fail here.
        ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        values.push_back(std::stoi(text));
    }
    EXPECT_EQ(label.text(), "150");
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_GT(values.size(), 10u);
    // Index 70 / 3 = 23 is read after 24 frames, 0.4 s into the count.
    EXPECT_LT(values[values.size() / 3], 150);  // it counts, it does not jump to the end
}

TEST(Utils, ChangeTextEndsExactlyOnAnyThirtyTwoBitValue) {
    struct Case {
        int32_t start, end;
    };
    // 16777217 is 2^24 + 1, the first whole number a float can't hold, so a count done in float
    // would miss it. The span between the lowest and highest values does not fit in 32 bits. The
    // lowest is written as a subtraction because 2147483648 is not an int literal.
    const Case cases[] = {
        {0, 2147483647}, {0, 16777217}, {16777215, 16777217}, {2147483647, 0},
        {-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        rt::Runtime runtime;
        rt::Label& label = runtime.createObject("Coins").addComponent<rt::Label>();
        Utils::ChangeText(label, c.start, c.end, 0.5f);
        int64_t previous = c.start;
        for (int frame = 0; frame < 40; ++frame) {
            runtime.step(1.0f / 60.0f);
            // Read as 64 bits, so that an overshoot past the int32_t range fails the checks below
            // and does not throw.
            const int64_t shown = std::stoll(label.text());
            EXPECT_GE(shown, std::min(c.start, c.end));
            EXPECT_LE(shown, std::max(c.start, c.end));
            EXPECT_TRUE(c.end >= c.start ? shown >= previous : shown <= previous) << shown;
            previous = shown;
        }
        EXPECT_EQ(label.text(), std::to_string(c.end));
    }
}

TEST(Utils, AfterChangeTextTweensWithoutATimeModeIgnoreTheTimeScale) {
    rt::Runtime runtime;
    rt::Label& label = runtime.createObject("Level").addComponent<rt::Label>();
    rt::GameObject& owner = runtime.createObject("Bar");
    rt::TweenManager& tweens = runtime.tweens();
    float unchosen = -1.0f;
    float onGameTime = -1.0f;
    auto startTween = [&](float& value, rt::TimeMode mode) {
        rt::TweenSpec tween;
        tween.target = &value;
        tween.guard = owner.lifeToken();
        tween.duration = 0.5f;
        tween.timeMode = mode;
        tween.setter = [&value](float v) { value = v; };
        tweens.start(std::move(tween));
    };

    // The count must start first: the test is about the tweens started after it, of which the one
    // with the default mode then runs on real time.
    Utils::ChangeText(label, 0, 10, 0.1f);
    startTween(unchosen, rt::TimeMode::Default);
    startTween(onGameTime, rt::TimeMode::Game);
    runtime.time().timeScale = 0.0f;
    for (int frame = 0; frame < 40; ++frame) runtime.step(1.0f / 60.0f);

    EXPECT_EQ(unchosen, 1.0f);
    EXPECT_EQ(label.text(), "10");
    // At most 0 accepts both the untouched -1 and a setter called with a start value of 0.
    EXPECT_LE(onGameTime, 0.0f);  // a tween that chose game time still waits
}

// --- panel layers and pool names ---

TEST(Utils, GetPanelTypeByKey) {
    struct Case {
        const char* key;
        PANEL_TYPE type;
    };
    // When a key holds two of the words, Screen wins over Popup and Popup over Noti, whatever
    // their order in the key.
    const std::vector<Case> cases = {
        {"MainScreen", PANEL_TYPE::SCREEN},       {"PopupSetting", PANEL_TYPE::POPUP},
        {"KillNoti", PANEL_TYPE::NOTIFICATION},   {"NotiReward", PANEL_TYPE::NOTIFICATION},
        {"NONE", PANEL_TYPE::NONE},               {"", PANEL_TYPE::NONE},
        {"ScreenPopup", PANEL_TYPE::SCREEN},      {"PopupScreen", PANEL_TYPE::SCREEN},
        {"PopupNoti", PANEL_TYPE::POPUP},         {"mainscreen", PANEL_TYPE::NONE},  // case matters
        {"notification", PANEL_TYPE::NONE},       {"Loading", PANEL_TYPE::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(GameHelper::GetPanelType(c.key), c.type) << c.key;
}

TEST(Utils, PoolNames) {
    struct Case {
        const char* name;
        std::string despawnPool;
        std::string spawnPool;
    };
    // The despawn name is cut at the first bracket, so "Fx(1)(Clone)" goes to the pool "Fx"; the
    // spawn name is kept whole.
    const std::vector<Case> cases = {
        {"Coin(Clone)", "Coin", "Coin(Clone)"},
        {"Coin", "Coin", "Coin"},
        {"(x)", "(x)", "(x)"},  // the bracket at position 0 does not cut
        {"Fx(1)(Clone)", "Fx", "Fx(1)(Clone)"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PoolHelper::DespawnPoolName(c.name, POOL::NONE), c.despawnPool);
        EXPECT_EQ(PoolHelper::SpawnPoolName(c.name, POOL::NONE), c.spawnPool);
    }
}

/*
 * Checks that a toggle group keeps one toggle on, using three tabs that each own a marker object.
 * Select on a toggle goes through its group, which switches the markers, scales the tabs and
 * raises the chosen toggle's event. A toggle without a group switches its own marker.
 */
#include "ui/UIToggleGroup.hpp"

#include <gtest/gtest.h>

#include <array>

#include "WidgetFixture.hpp"
#include "ui/UIToggle.hpp"

TEST_F(WidgetFixture, SelectingOneToggleTurnsTheOthersOff) {
    for (const bool scaleDiff : {true, false}) {
        auto& group = makeUI("Tabs").addComponent<UIToggleGroup>();
        group.ScaleDiff = scaleDiff;
        std::array<UIToggle*, 3> toggles{};
        std::array<rt::GameObject*, 3> marks{};
        std::array<int, 3> events{};
        for (size_t i = 0; i < toggles.size(); ++i) {
            rt::GameObject& tab = makeUI("Tab");
            marks[i] = &makeUI("Selected", &tab);
            toggles[i] = &tab.addComponent<UIToggle>();
            toggles[i]->group = &group;
            // The null entry checks that empty slots in the list are skipped.
            toggles[i]->toggleObj = {marks[i], nullptr};
            // The index is captured by value, since the loop variable changes; the counters are
            // captured by reference so the test sees the increments.
            toggles[i]->OnToggleEvent.push_back([&events, i] { ++events[i]; });
            group.listToggle.push_back(toggles[i]);
        }
        toggles[1]->Select();
        EXPECT_EQ(events, (std::array<int, 3>{0, 1, 0}));
        for (size_t i = 0; i < toggles.size(); ++i) {
            const bool on = i == 1;
            EXPECT_EQ(marks[i]->activeSelf(), on) << i;
            // A tab shrinks only if the group marks the difference by scale and the tab is off;
            // otherwise it keeps full size.
            const float scale = scaleDiff && !on ? UIToggle::kOffScale : 1.0f;
            EXPECT_EQ(toggles[i]->transform().localScale(), glm::vec3(scale)) << i << scaleDiff;
        }
        toggles[2]->Select();
        // The second toggle's count stays at 1: being switched off by another choice raises no
        // event.
        EXPECT_EQ(events, (std::array<int, 3>{0, 1, 1}));
        EXPECT_FALSE(marks[1]->activeSelf());
        EXPECT_TRUE(marks[2]->activeSelf());
    }
}

TEST_F(WidgetFixture, AToggleWithoutAGroupStillShowsItsObjects) {
    rt::GameObject& tab = makeUI("Tab");
    rt::GameObject& mark = makeUI("Selected", &tab);
    auto& toggle = tab.addComponent<UIToggle>();
    toggle.toggleObj = {&mark};
    toggle.Select();  // no group: nothing to select in
    EXPECT_TRUE(mark.activeSelf());
    toggle.Toggle(false);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(tab.transform().localScale(), glm::vec3(1.0f));
}

#pragma once
// A headless runtime stepped at the game's frame time, with helpers to make interface objects.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/UIObject.hpp"

class WidgetFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Steps whole frames covering `seconds` of game time.
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) runtime.step(kDt);
    }
    rt::GameObject& makeUI(const char* name, rt::GameObject* parent = nullptr, glm::vec2 size = {100.0f, 100.0f}) {
        return rt::createUIObject(runtime, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    }

    rt::Runtime runtime{7};
};

/*
 * Sets up small UI scenes for tests without a window: makeCanvas gives a root object, makeBox
 * hangs coloured images under it, tap drives the pointer, and draw returns the list that the
 * canvas system builds for a given window size.
 */
#pragma once
// A runtime with the canvas system installed (headless: no textures unless a test gives some).
#include <gtest/gtest.h>

#include <string>

#include "runtime/Runtime.hpp"
#include "runtime/render/DrawList2D.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasSystem.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/UIObject.hpp"

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    rt::GameObject& makeCanvas(const char* name, rt::CanvasLayer layer = rt::CanvasLayer::UI, int order = 0) {
        rt::GameObject& o = runtime.createObject(name);
        o.layer = rt::kUILayer;
        auto& canvas = o.addComponent<rt::Canvas>();
        canvas.layer = layer;
        canvas.sortingOrder = order;
        return o;
    }
    // A centred element with a plain image of the given colour.
    rt::GameObject& makeBox(const char* name, rt::GameObject& parent, glm::vec2 position, glm::vec2 size,
                            glm::vec4 color = glm::vec4(1.0f)) {
        rt::GameObject& o = rt::createUIObject(runtime, name, &parent, {0.5f, 0.5f}, position, size);
        o.addComponent<rt::Image>().color = color;
        return o;
    }
    // Builds from the scene as it stands and does not step the runtime, so a test that needs time
    // to pass must step it first.
    rt::DrawList2D draw(glm::ivec2 window = {1080, 1920}) {
        rt::DrawList2D list;
        system.build(runtime, window, list);
        return list;
    }
    // Press and release each get a step of their own, so they reach the UI in separate frames.
    void tap(glm::vec2 at) {
        runtime.input().pressPointer(at);
        runtime.step(kDt);
        runtime.input().releasePointer(at);
        runtime.step(kDt);
    }

    // Must stay declared before system, whose initialiser installs into it.
    rt::Runtime runtime{7};
    rt::CanvasSystem& system = rt::CanvasSystem::install(runtime, std::string(GAME_SOURCE_DIR) + "/data");
};

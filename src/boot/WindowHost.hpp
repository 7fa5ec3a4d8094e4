#pragma once
// Runs the game in a window, one frame per call to `frame` (nothing blocks inside the runtime, so
// another host, such as a browser's animation callback, can drive the same frames): the window's
// events, the runtime's step with drawing, the frame figures, the swap and the frame-rate cap (none
// with a fixed frame time: such runs go as fast as they can).
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/LaunchOptions.hpp"

namespace rt {
class Runtime;
namespace gl {
class GlRenderer;
}
namespace sdl {
class SdlWindow;
}
}  // namespace rt

class WindowHost {
public:
    WindowHost(rt::Runtime& runtime, const LaunchOptions& options);
    ~WindowHost();
    // False, with `error` saying why, when no window with a GL context can be opened.
    bool open(std::string& error);
    // One frame; false once the window has been closed.
    bool frame();
    // After the last frame: writes the screenshot and prints the figures the options ask for.
    // Returns false when the screenshot cannot be written.
    bool finish();
    // Writes the last drawn frame to `file` as PNG; false, with `error`, when it cannot.
    bool saveScreenshot(const std::filesystem::path& file, std::string& error);
    rt::sdl::SdlWindow& window() { return *window_; }

private:
    using Clock = std::chrono::steady_clock;
    void waitForFrameCap(Clock::time_point frameStart) const;

    rt::Runtime& runtime_;
    const LaunchOptions& options_;
    std::unique_ptr<rt::sdl::SdlWindow> window_;
    std::unique_ptr<rt::gl::GlRenderer> renderer_;
    Clock::time_point lastFrame_;
    bool firstFrame_ = true;
};

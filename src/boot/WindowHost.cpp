/*
 * Owns the window and the GL renderer and drives the runtime from them. `open` must succeed before
 * `frame` is called, because `frame` uses both without checking them. Each frame takes its step
 * length from the clock or from the fixed setting, steps the runtime, then measures itself twice:
 * once before the swap for the work alone, once after the cap for the whole frame. `finish` comes
 * last and relies on the renderer still being there for the screenshot.
 */
#include "boot/WindowHost.hpp"

#include <iostream>
#include <thread>

#include "runtime/FrameDriver.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/gl/GlRenderer.hpp"
#include "runtime/sdl/SdlWindow.hpp"

namespace {
double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

// Both are held by reference, so the runtime and the options must outlive the host.
WindowHost::WindowHost(rt::Runtime& runtime, const LaunchOptions& options) : runtime_(runtime), options_(options) {}

WindowHost::~WindowHost() {
    // The runtime outlives the renderer, so it is detached first; the renderer then goes before
    // the window, whose GL context it draws with.
    if (renderer_) renderer_->detach(runtime_);
    renderer_.reset();
    window_.reset();
}

bool WindowHost::open(std::string& error) {
    rt::sdl::WindowOptions w;
    w.size = {options_.windowWidth, options_.windowHeight};
    // A fixed frame time does not follow the clock, so such runs go as fast as they can.
    w.vsync = !options_.fixedDtGiven;
    window_ = rt::sdl::SdlWindow::open(w, error);
    if (!window_) return false;
    renderer_ = std::make_unique<rt::gl::GlRenderer>(options_.contentDir / "art", std::cerr);
    if (!renderer_->init(runtime_, error)) {
        // Puts the host back to its unopened state, so `saveScreenshot` reports an error and the
        // destructor has nothing to detach.
        renderer_.reset();
        window_.reset();
        return false;
    }
    window_->describeTo(runtime_.screen());
    return true;
}

bool WindowHost::frame() {
    const Clock::time_point start = Clock::now();
    // The first frame has no earlier one to measure from, so it uses `fixedDt` too. Later, frames
    // that start 20 ms apart give 0.02.
    const float dt = firstFrame_ || options_.fixedDtGiven ? options_.fixedDt
                                                          : static_cast<float>(millis(start - lastFrame_) / 1000.0);
    firstFrame_ = false;
    lastFrame_ = start;

    // Events come before the step so that it acts on this frame's input; a close request ends the
    // run without another step.
    window_->pumpEvents(runtime_);
    if (window_->closeRequested()) return false;
    renderer_->setPixels(window_->drawableSize());
    runtime_.step(dt);
    renderer_->finishFrame();
    const double workMs = millis(Clock::now() - start);
    window_->swap();
    waitForFrameCap(start);
    const double frameMs = millis(Clock::now() - start);
    runtime_.frameStats().record(frameMs, workMs, renderer_->lastDrawCalls());
    // A fixed frame time makes a run repeatable: the measured times do not change its pictures.
    if (!options_.fixedDtGiven) renderer_->recordFrame(frameMs, workMs);
    return true;
}

void WindowHost::waitForFrameCap(Clock::time_point frameStart) const {
    const int cap = runtime_.screen().targetFrameRate;
    // Zero or a negative rate means no cap.
    if (cap <= 0 || options_.fixedDtGiven || rt::HostPacesFrames()) return;
    // Counted from the frame's start, so work already done shortens the wait: a cap of 60 gives
    // 16666 microseconds, and after 10 ms of work about 6.7 ms remain.
    const Clock::time_point due = frameStart + std::chrono::microseconds(1000000 / cap);
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

bool WindowHost::saveScreenshot(const std::filesystem::path& file, std::string& error) {
    if (!renderer_) {
        error = "no window to take it from";
        return false;
    }
    // The scene has not changed since the last frame: drawing it again gives that frame.
    renderer_->draw(runtime_);
    if (renderer_->savePng(file)) return true;
    error = "cannot write " + file.string();
    return false;
}

bool WindowHost::finish() {
    bool ok = true;
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!saveScreenshot(options_.screenshot, error)) {
            std::cerr << "game: --screenshot: " << error << "\n";
            ok = false;
        }
    }
    // Printed even when the screenshot failed; that failure only changes the return value.
    if (options_.stats) std::cout << runtime_.frameStats().summary() << std::endl;
    return ok;
}

#include "runtime/FrameDriver.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace rt {

#ifdef __EMSCRIPTEN__
namespace {
// The page hides its loading bar once the game has drawn, and notes when that was.
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

void BrowserFrame(void* frame) {
    static bool first = true;
    if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
    if (first) TellPageFirstFrame();
    first = false;
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Lives as long as the page: the callback keeps calling it after this function has left.
    static std::function<bool()> current;
    current = std::move(frame);
    // 0 frames per second: the browser's animation callback sets the pace. The last argument
    // leaves this call without returning, keeping the caller's objects in place for the frames.
    emscripten_set_main_loop_arg(&BrowserFrame, &current, 0, 1);
}

bool HostPacesFrames() { return true; }
#else
void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool HostPacesFrames() { return false; }
#endif

}  // namespace rt

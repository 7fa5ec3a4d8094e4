#include "runtime/FrameDriver.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdint>
#include <utility>

namespace rt {

#ifdef __EMSCRIPTEN__
// The stack pointer, as the C runtime's own stack functions read and set it.
extern "C" uintptr_t stackSave();
extern "C" void stackRestore(uintptr_t pointer);

namespace {
// The page hides its loading bar once the game has drawn, and notes when that was.
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

struct BrowserLoop {
    std::function<bool()> frame;
    uintptr_t frameStack = 0;  // where each frame's calls start on the stack
    bool first = true;
};

void BrowserFrame(void* state) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(state);
    // Leaving RunFrames without returning hands the stack above this point back to the page, so
    // the frames' calls start below the objects RunFrames's callers keep for them.
    const uintptr_t entry = stackSave();
    stackRestore(loop.frameStack);
    const bool more = loop.frame();
    stackRestore(entry);
    if (!more) emscripten_cancel_main_loop();
    if (loop.first) TellPageFirstFrame();
    loop.first = false;
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Lives as long as the page: the callback keeps calling it after this function has left.
    static BrowserLoop loop;
    loop.frame = std::move(frame);
    loop.frameStack = (stackSave() - 256) & ~uintptr_t{15};
    // 0 frames per second: the browser's animation callback sets the pace. The last argument
    // leaves this call without returning (nor destroying its callers' objects), so what follows
    // it never runs.
    emscripten_set_main_loop_arg(&BrowserFrame, &loop, 0, 1);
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

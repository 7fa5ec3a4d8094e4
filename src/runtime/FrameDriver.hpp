#pragma once
// Runs the window's frames, one call of `frame` each, until it returns false. On the desktop that
// is a plain loop. In the browser the page's animation callback makes each call, once per display
// refresh, and RunFrames does not return: the page's lifetime is the game's, so what follows the
// call never runs there.
#include <functional>

namespace rt {

void RunFrames(std::function<bool()> frame);

// True where the host paces the frames (the browser's animation callback), so the game waits for
// no frame-rate cap of its own.
bool HostPacesFrames();

}  // namespace rt

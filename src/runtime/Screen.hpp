#pragma once
// Display settings the game asks for. The window backend applies them; headless records them.
namespace rt {

struct Screen {
    int width = 1080;
    int height = 1920;
    int targetFrameRate = 60;
    bool fullScreen = true;
    // Requested render resolution.
    int resolutionWidth = 1080;
    int resolutionHeight = 1920;

    void setResolution(int w, int h, bool full) {
        resolutionWidth = w;
        resolutionHeight = h;
        fullScreen = full;
    }
};

}  // namespace rt

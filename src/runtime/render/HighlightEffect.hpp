#pragma once
// An outline highlight with a hit flash: the flash lights the outline in its colour and fades
// out over `fadeOut` seconds.
#include <glm/vec4.hpp>

#include "runtime/Component.hpp"

namespace rt {

class HighlightEffect : public Component {
public:
    HighlightEffect() : Component(false) {}
    glm::vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float flashIntensity = 1.0f;
    float fadeOut = 0.25f;

    void hitFlash();
    int flashes() const { return flashes_; }
    // Current flash strength in [0, flashIntensity].
    float flashLevel() const;

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;

private:
    int flashes_ = 0;
    double flashedAt_ = -1.0;
};

}  // namespace rt

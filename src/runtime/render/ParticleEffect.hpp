#pragma once
// A burst of particles. The game plays it; drawing animates it. Headless runs keep the count.
#include <glm/vec4.hpp>
#include <string>

#include "runtime/Component.hpp"

namespace rt {

class ParticleEffect : public Component {
public:
    ParticleEffect() : Component(false) {}
    std::string style;   // "confetti", "buff", "hit"...
    glm::vec4 color{1.0f};
    float duration = 1.0f;

    void play();
    int timesPlayed() const { return timesPlayed_; }
    double lastPlayedAt() const { return lastPlayedAt_; }
    bool playing() const;

    // Listed for drawing while it exists.
    void awake() override;
    void onDestroy() override;

private:
    int timesPlayed_ = 0;
    double lastPlayedAt_ = -1.0;
};

}  // namespace rt

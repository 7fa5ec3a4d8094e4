#pragma once
// The moment a shoved bot goes over the arena's edge: once the bot, while its fall would count as
// the player's kill, sinks below the tile tops, a trail of fading puffs follows its head down,
// so the kill the fall zone counts later reads as earned.
#include <glm/vec3.hpp>

#include <vector>

#include "match/MatchSettings.hpp"
#include "runtime/Component.hpp"

class Bot;
namespace rt {
class MeshRenderer;
class Transform;
}  // namespace rt

class FallStreak : public rt::Component {
public:
    FallStreakSettings settings;
    Bot* bot = nullptr;
    const rt::Transform* head = nullptr;  // what the trail follows (none: the worn skin's head)

    bool Streaking() const { return _streaking; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void SizeRing();
    void Begin();
    void Draw();
    // The trail's samples, newest first, in a ring reused from frame to frame.
    struct Sample {
        glm::vec3 position;
        float age;
    };
    const Sample& PathAt(size_t i) const { return _ring[(_first + i) % _ring.size()]; }
    void PushNewest(const Sample& s);

    bool _streaking = false;
    std::vector<Sample> _ring;  // every slot is storage; the live ones are _count from _first on
    size_t _first = 0;
    size_t _count = 0;
    std::vector<rt::MeshRenderer*> _puffs;
};

#pragma once
// The moment a shoved bot goes over the arena's edge: once the bot, while its fall would count as
// the player's kill, sinks below the tile tops, a trail of fading puffs follows its head down,
// so the kill the fall zone counts later reads as earned.
#include <glm/vec3.hpp>

#include <deque>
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
    void update() override;

private:
    void Begin();
    void Draw();

    bool _streaking = false;
    struct Sample {
        glm::vec3 position;
        float age;
    };
    std::deque<Sample> _path;
    std::vector<rt::MeshRenderer*> _puffs;
};

#include "match/FallStreak.hpp"

#include <algorithm>
#include <string>

#include "audio/AudioAssistant.hpp"
#include "match/Bot.hpp"
#include "match/BotHead.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/render/MeshRenderer.hpp"

namespace {
// Puffs along the trail: enough to read as one streak at the trail's length.
constexpr int kPuffCount = 10;
// Tile tops lie at the arena's height, y 0.
constexpr float kTileTop = 0.0f;
}  // namespace

// Built with the bot, so the puffs always go with it when it is destroyed.
void FallStreak::awake() {
    for (int i = 0; i < kPuffCount; ++i) {
        rt::GameObject& puff = runtime().createObject("Streak" + std::to_string(i), &gameObject());
        auto& mesh = puff.addComponent<rt::MeshRenderer>();
        mesh.mesh = {rt::MeshShape::Sphere, glm::vec3(1.0f)};
        mesh.unlit = 1.0f;
        puff.setActive(false);
        _puffs.push_back(&mesh);
    }
}

void FallStreak::update() {
    // The head of the skin the bot wears (the others are switched off).
    if (!head)
        if (const BotHead* found = gameObject().getComponentInChildren<BotHead>()) head = &found->transform();
    const glm::vec3 here = head ? head->position() : transform().position();
    if (!_streaking) {
        if (bot && bot->FallWouldCount() && here.y < kTileTop - settings.belowTiles) Begin();
        if (!_streaking) return;
    }
    const float dt = runtime().time().deltaTime;
    for (Sample& s : _path) s.age += dt;
    if (dt > 0.0f || _path.empty()) _path.push_front({here, 0.0f});
    while (!_path.empty() && _path.back().age > settings.seconds) _path.pop_back();
    Draw();
}

// The moment a shoved bot goes over the edge: the streak starts and the whoosh plays, once.
void FallStreak::Begin() {
    _streaking = true;
    AudioAssistant::Shot(TYPE_SOUND::WHOOSH);
}

void FallStreak::Draw() {
    for (size_t i = 0; i < _puffs.size(); ++i) {
        // Each puff sits at its share of the trail's length back along the path.
        const float age = settings.seconds * static_cast<float>(i) / static_cast<float>(_puffs.size());
        auto it = std::find_if(_path.begin(), _path.end(), [age](const Sample& s) { return s.age >= age; });
        rt::GameObject& puff = _puffs[i]->gameObject();
        if (it == _path.end()) {
            puff.setActive(false);
            continue;
        }
        const float fade = 1.0f - age / settings.seconds;
        puff.setActive(true);
        puff.transform().setPosition(it->position);
        puff.transform().localScale = glm::vec3(settings.width * (0.3f + 0.7f * fade));
        _puffs[i]->material.color = {settings.color.x, settings.color.y, settings.color.z, settings.color.w * fade};
    }
}

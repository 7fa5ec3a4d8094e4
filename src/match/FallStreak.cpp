#include "match/FallStreak.hpp"

#include <algorithm>
#include <cmath>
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
// Samples a second the trail's ring is first sized for: one a frame at the game's frame rate.
constexpr float kSamplesPerSecond = 60.0f;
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
    for (size_t i = 0; i < _count; ++i) _ring[(_first + i) % _ring.size()].age += dt;
    if (dt > 0.0f || _count == 0) PushNewest({here, 0.0f});
    while (_count > 0 && PathAt(_count - 1).age > settings.seconds) --_count;
    if (runtime().showsFrames()) Draw();
}

// Room for the trail's whole length, made before play so that a fall draws without growing it.
void FallStreak::start() { SizeRing(); }

void FallStreak::SizeRing() {
    _ring.resize(std::max<size_t>(_ring.size(), static_cast<size_t>(std::ceil(settings.seconds * kSamplesPerSecond)) + 2));
}

// The moment a shoved bot goes over the edge: the streak starts and the whoosh plays, once.
void FallStreak::Begin() {
    _streaking = true;
    SizeRing();  // settings changed since the start may want more
    AudioAssistant::Shot(TYPE_SOUND::WHOOSH);
}

void FallStreak::PushNewest(const Sample& s) {
    if (_count == _ring.size()) {  // a faster frame rate than the ring was sized for: widen it
        std::vector<Sample> wider(std::max<size_t>(4, _ring.size() * 2));
        for (size_t i = 0; i < _count; ++i) wider[i] = PathAt(i);
        _ring = std::move(wider);
        _first = 0;
    }
    _first = (_first + _ring.size() - 1) % _ring.size();
    _ring[_first] = s;
    ++_count;
}

void FallStreak::Draw() {
    for (size_t i = 0; i < _puffs.size(); ++i) {
        // Each puff sits at its share of the trail's length back along the path.
        const float age = settings.seconds * static_cast<float>(i) / static_cast<float>(_puffs.size());
        size_t at = 0;
        while (at < _count && PathAt(at).age < age) ++at;
        rt::GameObject& puff = _puffs[i]->gameObject();
        if (at == _count) {
            puff.setActive(false);
            continue;
        }
        const float fade = 1.0f - age / settings.seconds;
        puff.setActive(true);
        puff.transform().setPosition(PathAt(at).position);
        puff.transform().setLocalScale(glm::vec3(settings.width * (0.3f + 0.7f * fade)));
        _puffs[i]->material.color = {settings.color.x, settings.color.y, settings.color.z, settings.color.w * fade};
    }
}

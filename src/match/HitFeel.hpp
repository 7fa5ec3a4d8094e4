#pragma once
// The punch of a shove, on top of its forces: a hit-stop (game time stands still for a moment
// of real time), a jolt of the main camera scaled by the shove's strength, and the squash of the
// hit bot (played by the bot's SquashAndStretch).
#include "match/MatchSettings.hpp"
#include "runtime/Component.hpp"
#include "runtime/Sequence.hpp"

class SquashAndStretch;
namespace rt {
class FollowCamera;
}

class HitFeel : public rt::Component {
public:
    HitFeelSettings settings;
    rt::FollowCamera* camera = nullptr;

    // A shove of `strength` landed. A hit during a running hit-stop starts it over (the freeze
    // never stacks past one hit-stop's length).
    // `squash`, when given, is the hit bot's.
    void Play(float strength, SquashAndStretch* squash = nullptr);
    bool Stopping() const { return _stopping; }

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    rt::Sequence HitStop();
    void Resume();

    bool _stopping = false;
    float _scaleBefore = 1.0f;
    rt::SequenceHandle _hitStop;
};

#pragma once
// The tutorial hand of the first level's hint: it swings left and right like a thumb dragging
// the joystick, `travel` reference pixels each way, one swing every `seconds`.
#include "runtime/Component.hpp"

class TutHand : public rt::Component {
public:
    float travel = 170.0f;
    float seconds = 1.6f;

protected:
    void onEnable() override;
    void update() override;

private:
    float _time = 0.0f;
    float _baseX = 0.0f;
    bool _hasBase = false;
};

#pragma once
// The round countdown number: pops in from nothing each time it changes.
#include "runtime/Component.hpp"

namespace rt {
class Label;
}

class CountDownTimer : public rt::Component {
public:
    rt::Label* text = nullptr;

    void SetTimer(int timer);
};

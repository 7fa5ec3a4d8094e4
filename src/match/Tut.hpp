#pragma once
// The first level's tutorial hint; it goes at the first touch outside the interface or the
// first move by keys or stick.
#include "runtime/Component.hpp"

class Tut : public rt::Component {
protected:
    void update() override;
};

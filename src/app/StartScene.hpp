#pragma once
// The first scene: the persistent managers, created in the order their start-ups need
// (configuration and event hub before the game manager, which boots the game).
#include "app/content/Content.hpp"

namespace rt {
class Runtime;
}

void BuildStartScene(rt::Runtime& runtime, Content content);

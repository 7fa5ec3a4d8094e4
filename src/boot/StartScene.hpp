#pragma once
// The first scene: the persistent managers, created in the order their start-ups need
// (configuration, event hub and scene loader before the game manager, which boots the game and
// asks for the gameplay scene). The GUI manager with its loading screen is built before it.
#include "core/content/Content.hpp"

namespace rt {
class Runtime;
}

void BuildStartScene(rt::Runtime& runtime, Content content);

#pragma once
// The first scene: the persistent managers, created in the order their start-ups need
// (configuration, event hub and scene loader before the game manager, which boots the game and
// asks for the gameplay scene). The GUI manager with its loading screen is built before it.
#include "core/content/Content.hpp"

namespace rt {
class Runtime;
}

// Connects the layers first (ConnectLayers), then builds the managers.
void BuildStartScene(rt::Runtime& runtime, Content content);
// Fills in the runtime's layer hooks: the game manager, the scene loader and the match reach the
// interface, the screens and the analytics service through them. Each looks its target up when
// called, so the order things are built in does not matter.
void ConnectLayers(rt::Runtime& runtime);

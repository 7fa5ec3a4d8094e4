#pragma once
// The canvas layer that draws the panels of a kind: UI at the bottom, then screens, popups,
// notifications and the loading overlay on top.
#include "runtime/ui/CanvasLayer.hpp"
#include "util/PANEL_TYPE.hpp"

// NONE and unknown values draw with the UI layer.
rt::CanvasLayer PanelLayer(PANEL_TYPE type);

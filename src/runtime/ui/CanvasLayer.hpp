#pragma once
// The five canvas layers, in draw order: each is drawn above the ones before it.
#include <cstdint>

namespace rt {

enum class CanvasLayer : uint8_t { UI, Screen, Popup, Notification, Loading };

}  // namespace rt

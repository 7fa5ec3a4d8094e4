#pragma once
#include <cstdint>

// The canvas layer a panel lives on.
enum class PANEL_TYPE : int32_t { NONE = 0, UI = 1, SCREEN = 2, POPUP = 3, NOTIFICATION = 4, LOADING = 5 };

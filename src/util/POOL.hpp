#pragma once
#include <cstdint>

// Named object pools. NONE means the pool named after the object itself.
enum class POOL : int32_t { NONE = 0 };

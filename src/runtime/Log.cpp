/*
 * Passes a message to the sink if there is one, and otherwise filters it by level and prints it.
 */
#include "runtime/Log.hpp"

#include <cstdio>

namespace rt {

void Log::write(LogLevel level, std::string_view message) const {
    if (sink_) {
        sink_(level, message);
        return;
    }
    if (level != LogLevel::Error && !verbose_) return;
    // The length is given because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace rt

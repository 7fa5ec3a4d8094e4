/*
 * Keeps the last match result in the current runtime's per-type state.
 */
#include "screens/MatchResult.hpp"

#include "runtime/Runtime.hpp"

std::optional<MatchResult>& LastMatchResult() {
    return rt::Runtime::current().typeStates().get<std::optional<MatchResult>>(typeid(MatchResult));
}

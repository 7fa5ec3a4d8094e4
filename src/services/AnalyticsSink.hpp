#pragma once
// Where accepted analytics calls go on from the game: a named event with its properties, or the
// user's traits (the delivery queue); the service holds none by default. Each call comes with
// the id of the session it belongs to, which the service start-up's session rule decides.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Track(const std::string& event, const std::vector<std::pair<std::string, std::string>>& properties,
                       int64_t sessionId) = 0;
    virtual void Identify(const std::vector<std::pair<std::string, std::string>>& traits, int64_t sessionId) = 0;
};

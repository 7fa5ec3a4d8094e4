#pragma once
// Where accepted analytics calls go on from the game: a named event with its properties, or the
// user's traits (the delivery queue); the service holds none by default.
#include <string>
#include <utility>
#include <vector>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Track(const std::string& event, const std::vector<std::pair<std::string, std::string>>& properties) = 0;
    virtual void Identify(const std::vector<std::pair<std::string, std::string>>& traits) = 0;
};

#pragma once
// A developer overlay of figures (frame times, draw calls...) over everything else, shown and
// hidden with the F3 key. The figures come from a function given at wiring time, read a few
// times a second while shown.
#include <functional>
#include <string>

#include "runtime/Component.hpp"

namespace rt {

class GameObject;
class Label;

class StatsOverlay : public Component {
public:
    static constexpr const char* kToggleKey = "f3";
    static constexpr float kRefreshSeconds = 0.25f;  // real time between readings

    // Makes the overlay on a persistent top-most canvas, hidden until the key is pressed.
    static StatsOverlay& install(Runtime& runtime, std::function<std::string()> figures);

    std::function<std::string()> figures;
    GameObject* panel = nullptr;
    Label* text = nullptr;

    bool shown() const;

protected:
    void update() override;

private:
    void refresh();
    float sinceRefresh_ = 0.0f;
};

}  // namespace rt

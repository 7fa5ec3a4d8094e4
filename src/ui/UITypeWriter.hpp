#pragma once
// Reveals a text word by word into a label. The reveal writes one more word per interval of
// Duration / (words x 1.5) seconds of game time; the last word comes with the full text, so a
// reveal ends after about two thirds of Duration.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Component.hpp"
#include "runtime/Ref.hpp"

class UILabel;

class UITypeWriter : public rt::Component {
public:
    // Words per nominal second are stretched by this: the reveal ends before Duration is over.
    static constexpr float kPaceFactor = 1.5f;

    UITypeWriter() : Component(false) {}

    bool AutoStart = false;
    std::string Content;
    float Duration = 0.0f;
    bool IsFinished = true;
    rt::Ref<UILabel> Label;
    std::vector<std::string> Words;

    void Init(std::string content, float duration);
    void StartEffect();
    // Shows the full text at once and ends the reveal; may be called at any time.
    void FinishEffect();
    void AddCharacter();

protected:
    void start() override;

private:
    void write(const std::string& text);
    void scheduleNext();

    int32_t wordIndex = 0;
    std::string curStr;
    double revealStart_ = 0.0;
    float interval_ = 0.0f;
    int32_t calls_ = 0;
};

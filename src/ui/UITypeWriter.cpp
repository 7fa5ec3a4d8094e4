/*
 * Splits the content at spaces and drives the reveal as a chain of delayed calls: StartEffect
 * resets the shared state and shows the first step, then scheduleNext queues one AddCharacter call
 * that queues the next. IsFinished is what stops the chain.
 */
#include "ui/UITypeWriter.hpp"

#include "runtime/Runtime.hpp"
#include "ui/UILabel.hpp"

namespace {
constexpr const char* kRevealCall = "AddCharacter";

std::vector<std::string> splitAtSpaces(const std::string& text) {
    // Starting with one empty word keeps the result non-empty, so the division by Words.size() in
    // StartEffect has no zero divisor.
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}
}  // namespace

void UITypeWriter::Init(std::string content, float duration) {
    Content = std::move(content);
    Duration = duration;
}

void UITypeWriter::start() {
    if (AutoStart) StartEffect();
}

void UITypeWriter::StartEffect() {
    if (Duration <= 0.0f) {
        FinishEffect();
        return;
    }
    // A call left over from an earlier reveal would otherwise run a second chain on the same
    // wordIndex and curStr.
    cancelInvoke(kRevealCall);
    Words = splitAtSpaces(Content);
    IsFinished = false;
    wordIndex = 0;
    curStr.clear();
    interval_ = Duration / (static_cast<float>(Words.size()) * kPaceFactor);
    revealStart_ = runtime().time().time;
    calls_ = 0;
    AddCharacter();
    // A one-word text is already finished by the call above.
    if (!IsFinished) scheduleNext();
}

// Each call is due at a whole number of intervals from the start, so frame rounding never adds up.
void UITypeWriter::scheduleNext() {
    ++calls_;
    const double due = revealStart_ + static_cast<double>(calls_) * interval_;
    invoke(kRevealCall, static_cast<float>(due - runtime().time().time), [this] {
        AddCharacter();
        if (!IsFinished) scheduleNext();
    });
}

void UITypeWriter::AddCharacter() {
    if (wordIndex >= static_cast<int32_t>(Words.size()) - 1) {
        FinishEffect();
        return;
    }
    curStr += ' ';
    curStr += Words[static_cast<size_t>(wordIndex)];
    ++wordIndex;
    write(curStr);
}

void UITypeWriter::FinishEffect() {
    IsFinished = true;
    write(Content);
    wordIndex = 0;
    curStr.clear();
    cancelInvoke(kRevealCall);
}

void UITypeWriter::write(const std::string& text) {
    if (UILabel* label = Label.get()) label->setText(text);
}

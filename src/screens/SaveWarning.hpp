#pragma once
// Tells the player when a save fails: each failed save opens the warning popup, saying that the
// progress is not stored yet and that the game tries again (the next save point writes it). It
// lives beside the GUI manager for the whole session.
#include <string_view>

#include "runtime/Component.hpp"

class SaveWarning : public rt::Component {
public:
    static constexpr float kSeconds = 3.0f;

protected:
    // The signal hub is made with the start scene, after this: it is joined at the first frame.
    void start() override;
    void onDestroy() override;

private:
    void Warn();
};

#pragma once
// The calls the framework and the match make into the layers above them: the interface, the
// screens and the analytics service. The start scene fills them in; a call left unset does
// nothing, as in runs without an interface. One set per runtime, so every test starts clean.
#include <cstdint>
#include <functional>
#include <string>

#include "core/PushNotificationType.hpp"

namespace rt {
class Component;
class Runtime;
}  // namespace rt

struct LayerHooks {
    // Prepares the GUI manager's layers and panels.
    std::function<void()> startInterface;
    // Opens the main screen, which builds the level behind it.
    std::function<void()> showMainScreen;
    // Opens the rating popup.
    std::function<void()> askForRating;
    // The loading overlay shown while a scene loads; none when there is no interface.
    std::function<rt::Component*()> loadingScreen;
    // Lets the loading overlay go: it stops catching presses at once and fades out. Unset, the
    // overlay is simply hidden.
    std::function<void()> fadeOutLoadingScreen;
    // Open the result screens at the end of a match.
    std::function<void(int32_t killCount)> showVictory;
    std::function<void()> showDefeat;
    // Hands one event with its one parameter to the analytics service.
    std::function<void(const std::string& event, const std::string& parameter, const std::string& value)> logEvent;

    // The notification part: the first start's request, and cancelling and scheduling a kind.
    std::function<void()> startNotificationRequest;
    std::function<void(PushNotificationType type)> cancelNotification;
    std::function<void(PushNotificationType type, const std::string& content, int32_t seconds)> scheduleNotification;

    static LayerHooks& Of(rt::Runtime& runtime);
};

#pragma once
// Registers the game's notification channel and schedules, cancels and remembers its local
// notifications. It has no fields of its own: what it remembers lives in the saved settings
// (RequestedPN, EnablePN, AndroidPNIndexes). Main thread only, during the start-up.
#include <cstdint>
#include <string>

#include "core/PushNotificationType.hpp"
#include "core/Singleton.hpp"

class PushNotificationManager : public Singleton<PushNotificationManager> {
public:
    // The first start: remembers that the request was made, then registers the channel.
    void StartRequest();
    void RequestAuthorization();
    // Registers the channel, enables scheduling and schedules the come-back reminder.
    void RequestNotificationChannelForAndroid();
    // Schedules one notification `timer` seconds from now while scheduling is enabled, and
    // remembers its identifier under `type` unless one is remembered already.
    void ScheduleNotification(PushNotificationType type, const std::string& content, int32_t timer);
    // Cancels the remembered notification of kind `noti` and forgets it; the record is saved by
    // the schedule that follows.
    void CancelNotification(PushNotificationType noti);
};

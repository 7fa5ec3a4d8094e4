#pragma once
// The platform's local-notification service: channels, notifications scheduled on them, and
// cancelling by identifier.
#include <cstdint>
#include <optional>

#include "services/NotificationChannel.hpp"

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification`; its identifier, or none when the service could not keep it.
    virtual std::optional<int32_t> SendNotification(const GameNotification& notification) = 0;
    // Removes the notification `id`, scheduled or shown; an unknown id is ignored.
    virtual void CancelNotification(int32_t id) = 0;
};

#pragma once
// Settings and notification bookkeeping part of the saved record.
// Members keep the order of the stored form.
#include <cstdint>
#include <map>

#include "core/PushNotificationType.hpp"

struct SettingData {
    // 1 = sound on, 0 = off.
    int32_t Sound = 1;
    // 1 = vibration on, 0 = off.
    int32_t Haptic = 1;
    // 1 = 60 frames per second at full resolution; any other value = 30 at half resolution.
    int32_t HighPerformance = 1;
    // The notification channel has been registered.
    bool EnablePN = false;
    // Notification permission has been requested once.
    bool RequestedPN = false;
    // Identifier the notification service returned per scheduled kind, kept for cancelling.
    std::map<PushNotificationType, int32_t> AndroidPNIndexes;
};

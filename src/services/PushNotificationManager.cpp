/*
 * Turns notification requests into calls on the platform's local-notification service and records
 * the outcome in the saved settings. StartRequest leads through RequestAuthorization to the
 * channel registration, which switches EnablePN on; ScheduleNotification does nothing until then.
 * The identifiers kept by type in AndroidPNIndexes are what CancelNotification later uses to find
 * a notification.
 */
#include "services/PushNotificationManager.hpp"

#include <chrono>

#include "core/Database.hpp"
#include "core/GameManager.hpp"
#include "core/MatchTrace.hpp"
#include "core/ZVDebug.hpp"
#include "services/LocalNotificationService.hpp"
#include "services/ServicePlatform.hpp"
#include "util/UtcTimestamp.hpp"

namespace {
constexpr const char* kSmallIcon = "icon_0";
constexpr const char* kLargeIcon = "icon_1";

void Trace(rt::Runtime& runtime, std::string_view event, std::initializer_list<TraceField> fields) {
    if (MatchTrace* trace = ServicePlatform::Of(runtime).trace; trace && trace->Enabled())
        trace->Event(runtime.time().time, event, fields);
}
}  // namespace

void PushNotificationManager::StartRequest() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Data.Setting.RequestedPN = true;
    Database::SaveData();
    RequestAuthorization();
}

void PushNotificationManager::RequestAuthorization() {
    RequestNotificationChannelForAndroid();
    ZVDebug::Log("PSN >Request for Push Notification", ZVColor::orange);
}

void PushNotificationManager::RequestNotificationChannelForAndroid() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A run without a notification service skips the registration but is still marked as enabled.
    if (LocalNotificationService* service = ServicePlatform::Of(runtime()).notifications)
        service->RegisterChannel(GameChannel());
    // Must be set before SetupOfflinePN, because ScheduleNotification returns at once while it is
    // false.
    gm->Data.Setting.EnablePN = true;
    Database::SaveData();
    gm->SetupOfflinePN();
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type, const std::string& content, int32_t timer) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->Data.Setting.EnablePN) return;
    ZVDebug::Log("PSN >Set Notification: " + content + " - After " + std::to_string(timer) + " secs", ZVColor::orange);
    ServicePlatform& platform = ServicePlatform::Of(runtime());
    // Needed for nowMs, which is called below; it does not supply a notification service, so that
    // is checked separately.
    platform.CompleteWithDesktop();
    LocalNotificationService* service = platform.notifications;
    if (!service) return;
    GameNotification notification;
    notification.Text = content;
    notification.SmallIcon = kSmallIcon;
    notification.LargeIcon = kLargeIcon;
    // The clock is in milliseconds and the timer in seconds: now = 10000 and timer = 60 give a
    // fire time of 70000 ms.
    notification.FireTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(platform.nowMs())) +
                            std::chrono::seconds(timer);
    notification.Channel = GameChannel().Id;
    const std::optional<int32_t> id = service->SendNotification(notification);
    // Without an identifier there is nothing to cancel later, so nothing is traced or remembered.
    if (!id) return;
    const auto fireAt = std::chrono::time_point_cast<std::chrono::seconds>(notification.FireTime);
    Trace(runtime(), "notification_scheduled", {{"id", *id}, {"fire_at", util::FormatUtcMillis(fireAt)}});
    auto& indexes = gm->Data.Setting.AndroidPNIndexes;
    if (indexes.count(type)) return;
    indexes.emplace(type, *id);
    Database::SaveData();
}

void PushNotificationManager::CancelNotification(PushNotificationType noti) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto& indexes = gm->Data.Setting.AndroidPNIndexes;
    const auto it = indexes.find(noti);
    if (it == indexes.end()) return;
    // Copied out because erasing the entry invalidates the iterator, and the trace below still
    // needs the identifier.
    const int32_t id = it->second;
    if (LocalNotificationService* service = ServicePlatform::Of(runtime()).notifications) service->CancelNotification(id);
    indexes.erase(it);
    Trace(runtime(), "notification_cancelled", {{"id", id}});
}

/*
 * Brings up messaging, analytics and attribution, and keeps their state in one object. start()
 * fills the platform's gaps, then launches the analytics check and the attribution service one
 * after the other. The check's answer travels from its own thread through the main thread's queue
 * to OnDependencyChecked, which creates the analytics object and calls SetupAnalytics. Callbacks
 * hold an rt::Ref rather than a plain pointer, so an answer that arrives after this object is gone
 * does nothing.
 */
#include "services/GameServices.hpp"

#include <cctype>
#include <ctime>
#include <string_view>

#include "core/GameManager.hpp"
#include "core/ZVDebug.hpp"
#include "runtime/Runtime.hpp"
#include "services/AnalyticManager.hpp"
#include "services/AnalyticsApp.hpp"
#include "services/ServicePlatform.hpp"

namespace {

// A developer key is 22 letters and digits.
bool WellFormedKey(std::string_view key) {
    // The length is exact, so a key pasted with a trailing space (23 characters) is refused.
    if (key.size() != 22) return false;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    for (const char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The local date's day of the year, 1 to 366, at `nowMs` (milliseconds since 1970).
int DayOfYear(int64_t nowMs) {
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_yday counts from 0: 1 February gives 31, so the result is 32.
    return local.tm_yday + 1;
}

}  // namespace

// Constructor and destructor are defined here because app_ is a unique_ptr to AnalyticsApp, which
// the header only declares; deleting it needs the complete type.
GameServices::GameServices() = default;
GameServices::~GameServices() = default;  // a check still under way finishes first

bool GameServices::AnalyticsInited() {
    const GameServices* services = Existing();
    // The flag alone is not enough: SetupAnalytics raises it even when there is no application
    // object.
    return services && services->analyticsInited && services->analyticsApp;
}

void GameServices::start() {
    ServicePlatform& platform = ServicePlatform::Of(runtime());
    // Must come first, since messaging and attribution are used below without a null check.
    platform.CompleteWithDesktop();
    // No step waits for another: the dependency check answers after all three have run.
    platform.messaging->SetTokenRegistrationOnInitEnabled(true);
    InitAnalytics();
    StartAttribution();
}

void GameServices::InitAnalytics() {
    // One check per object: its owner pointer is moved out of the platform below, and a second run
    // would replace a check that may still be working.
    if (checkStarted_) return;
    ServicePlatform& platform = ServicePlatform::Of(runtime());
    platform.CompleteWithDesktop();
    checkStarted_ = true;
    dependencyCheck_ = std::move(platform.dependencyCheck);
    const rt::Ref<GameServices> self(this);
    // Fetched here on the calling thread, so the callback needs nothing from this object on the
    // check's thread. The queue is held by reference and must outlive the check.
    rt::MainThreadQueue& mainThread = runtime().mainThread();
    dependencyCheck_->Start([self, &mainThread](DependencyStatus status) {
        // Posted even if the check answers on the calling thread, so the set-up takes the same
        // path either way.
        mainThread.post([self, status] {
            if (GameServices* services = self.get()) services->OnDependencyChecked(status);
        });
    });
}

void GameServices::OnDependencyChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        // Analytics stays off for the rest of the run; there is no retry.
        runtime().log().error("[GameServices] Could not resolve all analytics dependencies: " +
                              std::string(DependencyStatusName(status)));
        return;
    }
    if (analyticsApp) return;
    app_ = std::make_unique<AnalyticsApp>(runtime());
    // app_ owns the object and analyticsApp only points to it; both are set before SetupAnalytics,
    // which skips sending when the pointer is null.
    analyticsApp = app_.get();
    SetupAnalytics();
}

void GameServices::SetupAnalytics() {
    // Guards against subscribing the messaging handlers twice.
    if (analyticsInited) return;
    analyticsInited = true;
    ServicePlatform& platform = ServicePlatform::Of(runtime());
    platform.CompleteWithDesktop();
    const GameManager* gm = GameManager::Instance();
    AnalyticManager::SetAnalyticsUserProperty("last_login", std::to_string(DayOfYear(platform.nowMs())));
    AnalyticManager::SetAnalyticsUserProperty("app_version", gm ? gm->GameSetting.GameVersion : std::string());
    // Without a game manager the version is sent as an empty text and the level as 0.
    AnalyticManager::SetAnalyticsUserProperty("current_level", std::to_string(gm ? gm->Data.User.Level : 0));
    if (analyticsApp) {
        analyticsApp->SendUserProperties();
        analyticsApp->SetSessionTimeoutDuration(kSessionTimeout);
    }
    const rt::Ref<GameServices> self(this);
    platform.messaging->OnTokenReceived([self](const MessagingService& sender, const TokenReceivedEventArgs& token) {
        if (GameServices* services = self.get()) services->OnTokenReceived(sender, token);
    });
    platform.messaging->OnMessageReceived(
        [self](const MessagingService& sender, const MessageReceivedEventArgs& message) {
            if (GameServices* services = self.get()) services->OnMessageReceived(sender, message);
        });
}

void GameServices::OnTokenReceived(const MessagingService&, const TokenReceivedEventArgs& token) {
    messagingToken = token.Token;
}

void GameServices::OnMessageReceived(const MessagingService&, const MessageReceivedEventArgs&) {}

void GameServices::StartAttribution() {
    ServicePlatform& platform = ServicePlatform::Of(runtime());
    // The key itself is never written: these lines say only whether there is a usable one.
    if (platform.attributionKey.empty()) {
        ZVDebug::Log(std::string("Attribution: no developer key (") + kAttributionKeyVariable + "); not started");
        return;
    }
    if (!WellFormedKey(platform.attributionKey)) {
        ZVDebug::Log(std::string("Attribution: the developer key in ") + kAttributionKeyVariable +
                     " is not 22 letters and digits; not started");
        return;
    }
    platform.attribution->SetIsDebug(false);
    platform.attribution->InitSDK(platform.attributionKey, "");
    platform.attribution->StartSDK();
}
